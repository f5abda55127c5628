#pragma once
// The touch area over the table: a press whose ray hit lies between depths -1.9 and 1.9 drops one
// of the player's coins there, when the player has coins and a drop slot is loaded.
#include <string>

#include "game_core/economy/AddedCoinsParams.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIEventHandler.h"

namespace Tollgrove::Manager {
class CoinLimiterManager;
}

class TapZone : public engine::Behaviour, public engine::UIEventHandler {
public:
    inline static engine::Event<> UserDroppedCoin;

    void OnPress(bool pressed) override;
    void CoinsEnded() { noCoins_ = true; }
    void AddedCoins(const AddedCoinsParams&) { noCoins_ = false; }
    bool NoCoins() const { return noCoins_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool noCoins_ = false;
    bool reportedNoPopups_ = false;
    engine::Ref<Tollgrove::Manager::CoinLimiterManager> coinLimiterManager_;
    std::string sound_;
    engine::SubscriptionSet subscriptions_;
};
