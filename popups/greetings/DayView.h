#pragma once
// One day cell of the daily bonus: its locked, today and unlocked looks (exactly one on), the icon
// of its reward's kind and the amount.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/UILabel.h"

class DayView : public engine::Behaviour {
public:
    enum class State { Locked = 0, Today = 1, Unlocked = 2 };
    enum class RewardType { Coin = 0, GoldBar = 1, Spin = 2 };
    struct DayReward {
        DayView::RewardType Type = DayView::RewardType::Coin;  // "RewardType" in the configuration
        int Amount = 0;
        template <class V>
        void Members(V& v) {
            v("RewardType", Type);
            v("Amount", Amount);
        }
    };

    // Set in the template.
    engine::Ref<engine::GameObject> lockedState;
    engine::Ref<engine::GameObject> todayState;
    engine::Ref<engine::GameObject> unlockedState;
    engine::Ref<engine::GameObject> spinsIcon;
    engine::Ref<engine::GameObject> coinsIcon;
    engine::Ref<engine::GameObject> goldBarsIcon;
    engine::Ref<engine::UILabel> amountLabel;

    const DayReward& Reward() const { return reward; }
    State CurrentState() const { return state; }
    // Throws std::out_of_range naming "reward" / "state" for a kind outside the enumeration.
    void UpdateReward(const DayReward& value);
    void UpdateState(State value);

private:
    DayReward reward;
    State state = State::Locked;
};
