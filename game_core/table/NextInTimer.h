#pragma once
// Coin regeneration on real time: while the balance is under the regeneration limit, one coin
// every NextInCoin + 1 one-second steps, counted down on the label ("Next coin in 07").
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace engine {
class UILabel;
}
class Player;

class NextInTimer : public engine::Behaviour {
public:
    static constexpr const char* NEXT_IN = "Next coin in {0}";
    static constexpr char ZERO = '0';
    static constexpr const char* COINS_COUNTER_REGEN_CHANGE = "Coins_Counter_Regen_Change";

    inline static engine::Event<int> AddedCounsByTime;
    // Seconds to the next coin, or -1 while none regenerates; four times a second.
    inline static engine::Event<int> OnRefreshTime;

    bool CanRegenCoin() const;
    void RefreshTime();
    void SetTimer();
    int Duration() const { return duration_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OneSecondStep();
    void UpdateLabel();

    int duration_ = 0;
    int middleValue_ = -1;
    engine::UILabel* uiLabel_ = nullptr;
    engine::Ref<Player> player_;
    double lastRefreshTime_ = 0;
    double lastOneSecondTick_ = 0;
};
