#pragma once
// The HUD's coin counter: single coins move it at once, larger gains count up from the old
// balance; a gain during a running count continues from the number on screen.
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/UILabel.h"

namespace engine {
class Animator;
}
class AddedCoinsParams;
class PercentOfScoreLabel;
class Player;

class CoinLabelController : public engine::Behaviour {
public:
    static constexpr const char* INCREMENT_ANIMATION = "Increment";
    static constexpr const char* EMPTY_ANIMATION = "Empty";

    // Set by the HUD.
    engine::Ref<engine::Animator> anim;
    engine::Ref<PercentOfScoreLabel> percentOfScoreLabel;
    engine::Ref<engine::UILabel> label;

    void GameEventHandler_AddedCoins(const AddedCoinsParams& param);
    void RemovedCoins(int amount);
    void AddCoin(int amount);
    void SetCoins(int value) { coins_ = value; }
    void SetCoinsAndUpdateUI(int value);
    void UpdateUI();
    int Coins() const { return coins_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine RestartCount();

    int coins_ = 0;
    engine::Ref<Player> player_;
    engine::SubscriptionSet subscriptions_;
};
