#pragma once
// The treasure tab: the player's amulets of each kind, and the trade of complete sets (one of
// each kind) for gold bars.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UIToggle;
}  // namespace engine

class TabTreasure : public engine::Behaviour {
public:
    static constexpr const char* RewardSound = "Reward_Of_Amulet_Show";
    static constexpr const char* Unknown = "?";
    static constexpr int GoldPerSet = 10;

    engine::Ref<engine::UIToggle> TabTreasureButton;
    engine::Ref<engine::UIButton> TradeInAmuletButton;
    engine::Ref<engine::GameObject> NoReward;
    engine::Ref<engine::GameObject> TradeInAmulets;
    engine::Ref<engine::UILabel> CounterOfGold;
    engine::Ref<engine::UILabel> amuletOfPowerLabel, amuletOfLightLabel, amuletOfWisdomLabel;

    void UpdateView();
    void OnClickTradeInAmuletButton();
    int Sets() const { return minCollectionSet; }

protected:
    void Awake() override;

private:
    int minCollectionSet = 0;
};
