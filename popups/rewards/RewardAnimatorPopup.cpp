/*
 * Fills and sizes the reward rows at each showing. The order matters: the base popup shows first,
 * then the rows are filled and counted, and the adjuster gets the count before it is told that the
 * popup is showing. Hiding notifies the adjuster twice, at the start and after the animation.
 */
#include "popups/rewards/RewardAnimatorPopup.h"

#include <string>

#include "game_core/features/FeatureService.h"
#include "game_core/player/Player.h"
#include "platform/engine/GameObject.h"

namespace {
engine::UILabel* FirstLabel(engine::GameObject* row) {
    return row ? row->GetComponentInChildren<engine::UILabel>(true) : nullptr;
}
}  // namespace

void RewardAnimatorPopup::OnCreated() {
    AnimatorPopup::OnCreated();
    coinLabel = FirstLabel(CoinsObj.Get());
    goldLabel = FirstLabel(GoldsObj.Get());
    boostLabel = FirstLabel(BoostsObj.Get());
    adjWidth = CreateAdjuster();
}

// Stores the reward and sets the icon; the numbers and rows follow at the next Show.
void RewardAnimatorPopup::SetReward(const Reward& value) {
    reward = value;
    auto* sprite = BoostSprite.Get();
    if (!sprite) return;
    // Experience and boosters share one row, and experience wins: with 50 experience and 2 boosts
    // the row shows the XP icon and 50.
    if (value.Experience > 0)
        sprite->SetSpriteName(XP);
    else if (value.Boosts > 0 && EnumText::IsDefined(value.Booster))
        sprite->SetSpriteName(std::string(EnumText::Of(value.Booster)));
}

void RewardAnimatorPopup::Show() {
    AnimatorPopup::Show();
    InitializeReward();
    if (adjWidth) adjWidth->ShowAfter();
}

void RewardAnimatorPopup::Hide() {
    AnimatorPopup::Hide();
    if (adjWidth) adjWidth->HideAfter();
}

void RewardAnimatorPopup::HideAnimationFinished() {
    if (adjWidth) adjWidth->Hided();
    // Moved out before it runs, so the field is already empty and the executor may set a new one.
    if (auto executor = std::move(postExecutor)) executor->Execute();
}

void RewardAnimatorPopup::InitializeReward() {
    // A generated reward is stored too, so a later showing without a new SetReward repeats it.
    if (!reward) {
        Player* player = Player::Instance();
        std::optional<Reward> made = player && player->Info ? FeatureService::GenerateReward(player->Level()) : std::nullopt;
        // Nothing to make it from (no game settings): an empty reward rather than none.
        SetReward(made.value_or(Reward()));
    }
    const Reward& r = *reward;
    if (auto* label = coinLabel.Get()) label->SetText(std::to_string(r.Coins));
    if (auto* label = goldLabel.Get()) label->SetText(std::to_string(r.Golds));
    if (auto* label = boostLabel.Get()) label->SetText(std::to_string(r.Experience > 0 ? r.Experience : r.Boosts));
    // Rows are switched before the grid is laid out and its children counted, so both steps see
    // this reward's rows.
    if (auto* row = CoinsObj.Get()) row->SetActive(r.Coins != 0);
    if (auto* row = GoldsObj.Get()) row->SetActive(r.Golds != 0);
    if (auto* row = BoostsObj.Get()) row->SetActive(r.Boosts != 0 || r.Experience > 0);
    int rows = 0;
    if (auto* layout = grid.Get()) {
        layout->Reposition();
        rows = static_cast<int>(layout->GetChildList().size());
    }
    if (adjWidth) adjWidth->SetRewards(rows);
}
