/*
 * Turns what the player, the store or an ad network does with an offer into a result raised
 * through OnProcessed. Constructors bind the buttons and labels that the action's context names,
 * Show or a button starts the ad or purchase, and subscriptions bring back the outcome. Dispose
 * drops those subscriptions, so a late event no longer reaches an action whose view is going away.
 * Rewards travel as JSON: the selling and ad actions only report them, and ConfirmAction pays them
 * out.
 */
#include "offers/OfferActions.h"

#include <cmath>

#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "game_core/economy/GameEventHandler.h"
#include "game_core/economy/RewardUtility.h"
#include "game_core/player/Player.h"
#include "game_core/flow/RulecoreAdapter.h"
#include "services/analytics/AcquisitionType.h"
#include "services/analytics/Analytic.h"
#include "services/analytics/AnalyticHelper.h"
#include "store/PurchaseLedger.h"

namespace {
// {"Coins": 1500} gives 1500 for "Coins"; a missing key, a fraction such as 1.5 or a reward that
// is not an object gives 0.
int IntEntry(const engine::Json& reward, const char* key) {
    if (!reward.is_object()) return 0;
    auto it = reward.find(key);
    return it != reward.end() && it->is_number_integer() ? it->get<int>() : 0;
}
}  // namespace

CloseAction::CloseAction(Offers::ActionData d, Elements e) : OfferPopupAction(std::move(d), std::move(e)) {
    InitializeButton("ButtonId", [this] { Close(); });
}

// Reports the same result as the button; returning true also stops the manager from asking the
// remaining actions.
bool CloseAction::OnBackKey() {
    Close();
    return true;
}

ConfirmAction::ConfirmAction(Offers::ActionData d, Elements e, engine::Json r, std::optional<std::string> paid)
    : OfferPopupAction(std::move(d), std::move(e)), reward(std::move(r)), paidProduct(std::move(paid)) {
    InitializeRewardView(reward);
    InitializeButton("ButtonId", [this] { Close(); });
}

void ConfirmAction::CollectReward(const engine::Json& reward) { RewardUtility::CollectReward(reward); }

// The ledger is asked first and the test short-circuits: when Grant succeeds, the JSON reward is
// not collected as well.
void ConfirmAction::Close() {
    // A purchase's reward went into the save with the purchase: paid from there, once.
    if (!(paidProduct && PurchaseLedger::Grant(*paidProduct)) && !reward.is_null()) CollectReward(reward);
    // The zeros do not mark a failure here: while a confirmation is on screen, the manager's
    // NextPopup ends the flow without reading the result.
    OnProcessed({nullptr, 0, 0, false, std::nullopt});
}

BuyCoinsAction::BuyCoinsAction(Offers::ActionData d, Elements e, ProductInfo p)
    : OfferPopupAction(std::move(d), std::move(e)), product(std::move(p)) {
    paymentManager = PaymentManager::Instance();
    skuKey = product.real_product_is.value_or("");
    // The reward stays null unless the context holds an object; IntEntry then gives 0 for both
    // amounts in Buy.
    if (data.context.is_object() && data.context.contains("Reward") && data.context["Reward"].is_object())
        reward = data.context["Reward"];
    button = InitializeButton("ButtonId", [this] { Buy(); });
    PaymentManager* payments = paymentManager.Get();
    // Without a payment manager the price labels are set to empty text.
    auto price = [payments](const std::string& id) { return payments ? payments->GetProductPriceById(id) : ""; };
    InitializeLabel("RealProductIsLabelId", price(skuKey));
    // The context may replace the product's former price id; a key that is present but not text
    // gives an empty id, not the product's own.
    std::string was = data.context.contains("RealProductWas") ? ContextText(data.context, "RealProductWas")
                                                              : product.real_product_was.value_or("");
    InitializeLabel("RealProductWasLabelId", price(was));
    InitializeLabel("VirtualGainPercentsLabelId", std::to_string(product.virtual_gain_percents) + "%");
    InitializeLabel("VirtualGainMorePercentsLabelId", "+" + std::to_string(product.virtual_gain_more_percents) + "%");
    Player* player = Player::Instance();
    if (data.context.contains("LavelLabelId") && player && player->Info)
        InitializeLabel("LavelLabelId", std::to_string(RulecoreAdapter::CurrentLevel()));
}

// Subscribes before calling Purchase, so a result raised during that call is still caught. The
// handlers compare product ids because the manager's events are not limited to this action's pack.
void BuyCoinsAction::Buy() {
    PaymentManager* payments = paymentManager.Get();
    if (!payments || !payments->IsInitialized()) return;
    succeeded = payments->PurchaseSucceeded.Subscribe([this](const PurchaseArgs& e) {
        if (e.ProductId == skuKey) OnProcessed({reward, 1, 1, false, product});
    });
    // (1, 0) means the player acted but nothing was bought: Succesfull is false, so the flow moves
    // on to the next queued offer.
    failed = payments->PurchaseError.Subscribe([this](const PurchaseErrorArgs& e) {
        if (e.ProductId == skuKey) OnProcessed({nullptr, 1, 0, false, product});
    });
    // The ledger must know the amounts before the purchase starts, as ConfirmAction later grants a
    // paid product from there.
    PurchaseLedger::Expect(skuKey, IntEntry(reward, "Coins"), IntEntry(reward, "GoldBars"));
    payments->Purchase(skuKey, PurchaseSource::Offer);
}

// Called by the manager's UpdateTimer when the countdown ends. A view that names a
// "DisabledButtonId" element swaps it in for the buy button; otherwise the buy button stays
// visible but disabled.
void BuyCoinsAction::TimeOut() {
    if (engine::GameObject* disabled = GetSceneObjectFromContext("DisabledButtonId")) {
        disabled->SetActive(true);
        if (auto* b = button.Get()) b->gameObject()->SetActive(false);
    } else if (auto* b = button.Get()) {
        b->SetIsEnabled(false);
    }
}

void BuyCoinsAction::Dispose() {
    succeeded.Reset();
    failed.Reset();
}

InterstitialAdAction::InterstitialAdAction(Offers::ActionData d, IAdProvider* p, std::string pl, RoutineStarter s,
                                           RoutineStopper st, float timeOut)
    : AdAction(std::move(d), {}, p), placement(std::move(pl)), start(std::move(s)), stop(std::move(st)), adTimeOut(timeOut) {}

void InterstitialAdAction::Show() {
    if (!provider) {
        OnProcessed({nullptr, 0, 0, false, std::nullopt});
        return;
    }
    // Both subscriptions and the timeout are in place before the ad is requested, so an ad that
    // starts or closes at once is still noticed.
    adStarted = provider->AdStarted().Subscribe([this] { started = true; });
    closeAd = provider->CloseAd().Subscribe([this](const AdClosedEventArgs& e) {
        stop(adTimeOutRoutine);
        // A click counts as action and conversion: a clicked ad reports (1, 1), an ignored one (0,
        // 0), after which the next offer is tried.
        int clicked = e.WasClick ? 1 : 0;
        OnProcessed({nullptr, clicked, clicked, false, std::nullopt});
    });
    adTimeOutRoutine = start(TimeOutRoutine());
    provider->ShowInterstitial(placement);
}

// Waits in real time because the manager pauses game time during a flow. If AdStarted has not come
// by one frame after the timeout, an empty result lets the flow go on instead of waiting for
// CloseAd.
engine::Routine InterstitialAdAction::TimeOutRoutine() {
    co_await engine::WaitForSecondsRealtime(adTimeOut);
    co_await engine::NextFrame{};
    if (!started) OnProcessed({nullptr, 0, 0, false, std::nullopt});
}

void InterstitialAdAction::Dispose() {
    closeAd.Reset();
    adStarted.Reset();
}

RewardedVideoAdAction::RewardedVideoAdAction(Offers::ActionData d, Elements e, IAdProvider* p, std::string network,
                                             std::string pl, const engine::Json& rewardContext, RoutineStarter s,
                                             RoutineStopper st, float timeOut)
    : AdAction(std::move(d), std::move(e), p), adTimeOut(timeOut), adNetwork(std::move(network)), placement(std::move(pl)),
      start(std::move(s)), stop(std::move(st)) {
    if (!provider) return;
    closeAd = provider->CloseAd().Subscribe([this](const AdClosedEventArgs& e) {
        stop(adTimeOutRoutine);
        if (e.WasTerminated) OnProcessed({nullptr, 0, 1, true, std::nullopt});
        else OnProcessed({reward, 1, 1, false, std::nullopt});
    });
    reward = GetReward(&data, rewardContext);
    // Without a button the player could not start the video, so Show plays it at once.
    if (InitializeButton("ButtonId", [this] { Watch(); })) InitializeRewardView(reward);
    else skipPopup = true;
}

// "Reward" wins over "Multiplier" even when it is not an object, and the result is then null. The
// multiplier is only stored in the copied reward; no amount is multiplied here.
engine::Json RewardedVideoAdAction::GetReward(const Offers::ActionData* d, engine::Json initialReward) {
    if (!d || !d->context.is_object()) return nullptr;
    if (auto it = d->context.find("Reward"); it != d->context.end()) return it->is_object() ? *it : engine::Json();
    auto it = d->context.find("Multiplier");
    if (it == d->context.end()) return nullptr;
    double multiplier = 0;
    if (it->is_number()) {
        multiplier = it->get<double>();
    } else {
        try {
            size_t used = 0;
            std::string text = it->is_string() ? it->get<std::string>() : it->dump();
            multiplier = std::stod(text, &used);
            // The whole text must be a number: "2" gives 2.0, but for "2x" stod uses one character
            // of two and the reward is null.
            if (used != text.size()) return nullptr;
        } catch (const std::exception&) {
            return nullptr;
        }
    }
    if (!initialReward.is_object()) return nullptr;
    initialReward["Multiplier"] = multiplier;
    return initialReward;
}

void RewardedVideoAdAction::Show() {
    if (!provider) {
        OnProcessed({nullptr, 0, 0, false, std::nullopt});
        return;
    }
    if (skipPopup) {
        Watch();
        return;
    }
    // Reached only when the view waits for a click, so videos that play at once are not reported
    // as an offer.
    Analytic::AdOffer(true, AnalyticHelper::Convert(adNetwork), placement);
}

void RewardedVideoAdAction::Watch() {
    if (!provider) return;
    adStarted = provider->AdStarted().Subscribe([this] { started = true; });
    adTimeOutRoutine = start(TimeOutRoutine());
    provider->ShowRewardedVideo(placement);
}

engine::Routine RewardedVideoAdAction::TimeOutRoutine() {
    co_await engine::WaitForSecondsRealtime(adTimeOut);
    co_await engine::NextFrame{};
    if (!started) OnProcessed({nullptr, 0, 0, false, std::nullopt});
}

void RewardedVideoAdAction::Dispose() {
    closeAd.Reset();
    adStarted.Reset();
}

OfferWallAdAction::OfferWallAdAction(Offers::ActionData d, IAdProvider* p, std::string pl)
    : AdAction(std::move(d), {}, p), placement(std::move(pl)) {}

void OfferWallAdAction::Show() {
    if (!provider) return;
    closeWall = provider->CloseOfferWall().Subscribe([this](const OfferWallClosedEventArgs& e) {
        if (e.RewardCoins > 0) OnProcessed({GetReward(&data, e.RewardCoins), 1, 1, false, std::nullopt});
        else OnProcessed({nullptr, 0, 0, false, std::nullopt});
    });
    provider->ShowOfferWall(placement);
}

void OfferWallAdAction::Dispose() { closeWall.Reset(); }

engine::Json OfferWallAdAction::GetReward(const Offers::ActionData* d, int amount) {
    if (!d || !d->context.is_object() || !d->context.contains("Reward") || !d->context["Reward"].is_object())
        return nullptr;
    // Works on a copy, leaving the configuration as it is: {"Coins": 2} with an amount of 250
    // becomes {"Coins": 500}.
    engine::Json reward = d->context["Reward"];
    for (auto& [key, value] : reward.items())
        value = value.is_number_integer() ? engine::Json(value.get<long long>() * amount) : engine::Json();
    return reward;
}
