#pragma once
// The drop slots: every dropped coin empties the last loaded one; once a slot is empty, after
// the drop-interval upgrade's seconds of game time, slots are loaded again 0.3 s apart.
#include <vector>

#include "platform/engine/GameObject.h"

namespace Tollgrove::Manager {

class CoinSlotView;

class CoinLimiterManager : public engine::Behaviour {
public:
    enum class State { Full = 0, Timer = 1, AddCoins = 2 };

    std::vector<engine::Ref<CoinSlotView>> slots;

    static CoinLimiterManager* Instance() { return instance_.Get(); }

    bool HasCoinToDrop() const;
    void DropCoin();
    State CurrentState() const { return currentState_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    inline static engine::Ref<CoinLimiterManager> instance_;
    State currentState_ = State::Full;
    float startTimerTime_ = 0;
    float waitTimerTime_ = 0;
    float lastAddCoinsTime_ = 0;
    int addedCoins_ = 0;
    bool hasFreeSotsToGenerateCoin_ = false;
};

}  // namespace Tollgrove::Manager
