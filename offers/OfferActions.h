#pragma once
// The six kinds of offer action.
#include <functional>
#include <optional>
#include <string>

#include "ads/IAdProvider.h"
#include "offers/OfferPopupAction.h"
#include "platform/engine/Routine.h"
#include "store/PaymentManager.h"

// Reports (none, 0, 0) when its button is clicked.
class CloseAction : public OfferPopupAction {
public:
    CloseAction(Offers::ActionData data, Elements elements);
    bool OnBackKey() override;

private:
    void Close() { OnProcessed({nullptr, 0, 0, false, std::nullopt}); }
};

// Shows the reward; its button grants it (the only place the offers grant anything) and reports
// (none, 0, 0). A reward that a purchase paid for is granted through the purchase ledger.
class ConfirmAction : public OfferPopupAction {
public:
    ConfirmAction(Offers::ActionData data, Elements elements, engine::Json reward, std::optional<std::string> paidProduct);
    void Show() override {}

    // Pays "Coins" and "GoldBars" of a reward.
    static void CollectReward(const engine::Json& reward);
    bool OnBackKey() override {
        Close();
        return true;
    }

private:
    void Close();
    engine::Json reward;
    std::optional<std::string> paidProduct;
};

// Sells one pack: (reward, 1, 1) when the store reports success for its product, (none, 1, 0)
// on an error.
class BuyCoinsAction : public OfferPopupAction {
public:
    BuyCoinsAction(Offers::ActionData data, Elements elements, ProductInfo product);
    void Dispose() override;
    void TimeOut() override;

private:
    void Buy();
    engine::Ref<PaymentManager> paymentManager;
    ProductInfo product;
    std::string skuKey;
    engine::Ref<engine::UIButton> button;
    engine::Json reward;
    engine::Subscription succeeded, failed;
};

class AdAction : public OfferPopupAction {
public:
    AdAction(Offers::ActionData data, Elements elements, IAdProvider* provider)
        : OfferPopupAction(std::move(data), std::move(elements)), provider(provider) {}

protected:
    IAdProvider* provider;
};

// Starts a routine on the host; the host stops it with the rest of the flow's routines.
using RoutineStarter = std::function<engine::RoutineHandle(engine::Routine)>;
using RoutineStopper = std::function<void(const engine::RoutineHandle&)>;

class InterstitialAdAction : public AdAction {
public:
    InterstitialAdAction(Offers::ActionData data, IAdProvider* provider, std::string placement, RoutineStarter start,
                         RoutineStopper stop, float adTimeOut);
    void Show() override;
    void Dispose() override;

private:
    engine::Routine TimeOutRoutine();
    std::string placement;
    RoutineStarter start;
    RoutineStopper stop;
    float adTimeOut;
    bool started = false;
    engine::RoutineHandle adTimeOutRoutine;
    engine::Subscription adStarted, closeAd;
};

class RewardedVideoAdAction : public AdAction {
public:
    RewardedVideoAdAction(Offers::ActionData data, Elements elements, IAdProvider* provider, std::string adNetwork,
                          std::string placement, const engine::Json& rewardContext, RoutineStarter start,
                          RoutineStopper stop, float adTimeOut);
    void Show() override;
    void Dispose() override;

    // The context's "Reward", or the initial reward with its "Multiplier" set; null for none.
    static engine::Json GetReward(const Offers::ActionData* data, engine::Json initialReward);

private:
    void Watch();
    engine::Routine TimeOutRoutine();
    float adTimeOut;
    std::string adNetwork;
    std::string placement;
    engine::Json reward;
    RoutineStarter start;
    RoutineStopper stop;
    engine::RoutineHandle adTimeOutRoutine;
    bool started = false;
    bool skipPopup = false;
    engine::Subscription adStarted, closeAd;
};

class OfferWallAdAction : public AdAction {
public:
    OfferWallAdAction(Offers::ActionData data, IAdProvider* provider, std::string placement);
    void Show() override;
    void Dispose() override;
    // Each integer entry of the context's "Reward" times the amount; other entries become null.
    static engine::Json GetReward(const Offers::ActionData* data, int rewardFromProvider);

private:
    std::string placement;
    engine::Subscription closeWall;
};
