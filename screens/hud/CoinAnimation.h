#pragma once
// Feeds every coin gain of the hub to the bubble beside the coin counter.
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/UILabel.h"

class AddedCoinsParams;
class CoinAmountSwitcher;

class CoinAnimation : public engine::Behaviour {
public:
    engine::Ref<engine::UILabel> CoinExtraLabel;
    engine::Ref<CoinAmountSwitcher> AmountSwitcher;

    void OnAddedCoins(const AddedCoinsParams& param);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Subscription added_;
};
