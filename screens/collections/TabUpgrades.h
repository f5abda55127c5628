#pragma once
// The upgrades tab: one item per feature with an atlas, locked below the feature's minimum level,
// the player's bottles, and the detail view of the selected feature.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {
class Animator;
class GameObject;
class UIGrid;
class UILabel;
class UIToggle;
}  // namespace engine
class Atlases;
class DetailedView;
class ItemOfFeature;

class TabUpgrades : public engine::Behaviour {
public:
    engine::Ref<DetailedView> detailedView;
    engine::Ref<engine::UILabel> Bottles;
    engine::Ref<engine::Animator> BottlesCounter;
    engine::Ref<engine::UIGrid> Grid;
    const engine::GameObject* itemTemplate = nullptr;
    engine::Ref<engine::UIToggle> TabUpgradesButton;

    void UpdateView();
    // The bottle a magic potion brings when its flight into this tab ends.
    void PotionArrived();
    const std::vector<engine::Ref<ItemOfFeature>>& Items() const { return items; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void CreateItems();
    engine::Routine SelectFirstWhenNothingIs();
    void ShowBottles();

    bool initialized = false;
    engine::Ref<Atlases> atlases;
    std::vector<engine::Ref<ItemOfFeature>> items;
    engine::SubscriptionSet subscriptions_;
};
