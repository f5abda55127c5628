/*
 * Pays in two parts: the event FreeStuffCollected hands the whole reward to its listeners, and a
 * booster is dropped separately. With the popup, the event comes on the tap and the booster after
 * the hide animation; without it, the booster comes first and the event follows at once.
 */
#include "popups/rewards/RewardOfVideo.h"

#include "framework/SceneObjectUtility.h"
#include "framework/Utiltity/EventUtility.h"
#include "game_core/player/Player.h"
#include "game_core/table/Collector.h"
#include "popups/AdjusterWidthPopup.h"
#include "popups/rewards/BoosterDrop.h"
#include "popups/ManualAdjustWidth.h"

void RewardOfVideo::OnCreated() {
    RewardAnimatorPopup::OnCreated();
    if (auto* button = CollectButton.Get()) SceneObjectUtility::SetEventDelegate(button, [this] { OnClickCollectButton(); });
}

std::unique_ptr<IAdjuster> RewardOfVideo::CreateAdjuster() {
    // Both parts come from the template: the width component on the popup's own object and the
    // frame sprite.
    return std::make_unique<ManualAdjustWidth>(gameObject()->GetComponent<AdjusterWidthPopup>(), MainFrame.Get());
}

void RewardOfVideo::CollectReward(const Reward& reward) {
    SpawnPrize(reward);
    Utiltity::EventUtility::Rise(FreeStuffCollected, reward);
}

void RewardOfVideo::OnClickCollectButton() {
    if (IsHiding() || !reward) return;  // paid once per showing
    Utiltity::EventUtility::Rise(FreeStuffCollected, *reward);
    Hide();
}

void RewardOfVideo::OnApplicationQuit() {
    if (!IsShowing() || IsHiding() || !reward) return;
    Utiltity::EventUtility::Rise(FreeStuffCollected, *reward);
    // Cleared so that a late tap or the end of a hide finds nothing more to pay.
    reward.reset();
    // Saved after the event, so that changes its listeners made to the player are included.
    if (Player* player = Player::Instance(); player && player->Info) player->Save(true);
}

void RewardOfVideo::HideAnimationFinished() {
    // The base step runs the post executor, so that comes before the booster lands.
    RewardAnimatorPopup::HideAnimationFinished();
    SpawnPrize(reward);
}

void RewardOfVideo::SpawnPrize(const std::optional<Reward>& reward) {
    // The count is just tested for being positive: 3 boosts still drop one object.
    if (!reward || reward->Boosts <= 0) return;
    if (reward->Booster == Tollgrove::Enums::Sort::Bar)
        BoosterDrop::PresentGoldBar();
    else
        BoosterDrop::Drop(reward->Booster, Tollgrove::Manager::Collector::GetPosition());
}
