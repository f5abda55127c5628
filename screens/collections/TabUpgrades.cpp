/*
 * Fills the upgrades grid with an item for each feature that names an atlas, and keeps locks,
 * levels and the bottle count current. Items are built once, on the first UpdateView that finds
 * the settings and the grid; later calls only refresh them. An upgrade or a landed potion updates
 * the bottle label through subscriptions held from Awake until OnDestroy. When the tab is enabled
 * again, a routine makes sure something is selected.
 */
#include "screens/collections/TabUpgrades.h"

#include <string>

#include "framework/Atlases.h"
#include "game_core/features/FeatureService.h"
#include "game_core/features/FeatureTypeExtensions.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/player/Player.h"
#include "game_core/features/ScoreMagicPotion.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIToggle.h"
#include "platform/ui/UITools.h"
#include "screens/collections/DetailedView.h"
#include "screens/collections/ImageOfFeature.h"
#include "screens/collections/ItemOfFeature.h"
#include "framework/MathUtility.h"

void TabUpgrades::Awake() {
    // Only the bottle label is refreshed here; the upgraded item passed along isn't used.
    subscriptions_ += DetailedView::FeatureUpgraded.Subscribe([this](ItemOfFeature*) { ShowBottles(); });
    subscriptions_ += ScoreMagicPotion::FlyMagicPotionFinished.Subscribe([this] { PotionArrived(); });
    if (auto* toggle = TabUpgradesButton.Get())
        toggle->onChange.Add([this] {
            if (auto* t = TabUpgradesButton.Get(); t && t->Value()) UpdateView();
        });
}

void TabUpgrades::OnDestroy() { subscriptions_.Clear(); }

void TabUpgrades::ShowBottles() {
    Player* player = Player::Instance();
    if (auto* label = Bottles.Get(); label && player && player->Info) label->SetText(std::to_string(player->Bottles()));
}

void TabUpgrades::CreateItems() {
    items.clear();
    atlases = gameObject()->GetComponentInChildren<Atlases>(true);
    const auto& settings = GameContext::GameSettings();
    auto* grid = Grid.Get();
    // Leaves initialized false, so the next UpdateView tries again instead of keeping an empty
    // tab.
    if (!settings || !grid) return;
    for (const Feature& feature : settings->Features) {
        if (feature.Atlas.empty()) continue;
        engine::GameObject* copy = engine::UITools::AddChild(grid->gameObject(), itemTemplate);
        auto* item = copy ? copy->GetComponent<ItemOfFeature>() : nullptr;
        if (!item) continue;
        // Only the first item created starts toggled on; features skipped above don't count,
        // because items is still empty then.
        if (items.empty())
            if (auto* toggle = item->ToggleUnlockedItem.Get()) toggle->startsActive = true;
        item->Type = feature.Type;
        // An atlas the tab doesn't hold leaves the sprite as it was (logged by the registry).
        std::shared_ptr<engine::Atlas> atlas = atlases ? atlases->GetAtlas(feature.Atlas) : nullptr;
        // The true includes inactive children, so a look that is hidden now gets the right picture
        // too.
        for (auto* image : copy->GetComponentsInChildren<ImageOfFeature>(true))
            if (engine::UISprite* sprite = image->GetSprite(); sprite && atlas) {
                sprite->SetAtlas(atlas);
                sprite->SetSpriteName("feature-" + FeatureTypeExtensions::AsString(feature.Type));
            }
        items.emplace_back(item);
    }
    grid->Reposition();
    initialized = true;
}

void TabUpgrades::UpdateView() {
    if (!initialized) CreateItems();
    ShowBottles();
    Player* player = Player::Instance();
    // Without a player the level counts as 1, so features with a higher minimum show as locked.
    const int level = player && player->Info ? player->Level() : 1;
    for (auto& ref : items) {
        ItemOfFeature* item = ref.Get();
        if (!item) continue;
        const Feature* feature = ItemOfFeature::FeatureOf(item->Type);
        item->SetLock(feature && level < feature->MinLevel);
        const int featureLevel = FeatureService::GetLevel(item->Type);
        item->SetLevel(std::to_string(featureLevel));
        if (FeatureService::IsMaxLevel(item->Type, featureLevel))
            if (auto* max = item->MaxLabel.Get()) max->SetActive(true);
    }
    // Each refresh returns the selection to the first feature, after its lock and level are set.
    if (!items.empty() && items.front()) items.front()->Select();
}

void TabUpgrades::OnEnable() {
    // Before the first UpdateView there are no items to select, and that call selects the first
    // one itself.
    if (initialized) StartRoutine(SelectFirstWhenNothingIs());
}

engine::Routine TabUpgrades::SelectFirstWhenNothingIs() {
    co_await engine::NextFrame();  // the page's items and detail are awake now
    auto* detail = detailedView.Get();
    if (!detail || detail->SelectedItem() || items.empty() || !items.front()) co_return;
    // The first feature may still be locked: its look that shows comes up selected, so the
    // detail has something to show.
    ItemOfFeature* first = items.front().Get();
    if (auto* toggle = first->IsLock() ? first->ToggleLockedItem.Get() : first->ToggleUnlockedItem.Get()) toggle->Set(true, true);
}

void TabUpgrades::PotionArrived() {
    Player* player = Player::Instance();
    if (!player || !player->Info) return;
    // Stored before ShowBottles reads it back, so the label shows the new bottle at once.
    player->SetBottles(MathUtility::AddClamped(player->Bottles(), 1, 0));
    ShowBottles();
    if (auto* counter = BottlesCounter.Get()) counter->SetTrigger("AddBottle");
    if (auto* detail = detailedView.Get()) detail->SelectDefaultItem();
}
