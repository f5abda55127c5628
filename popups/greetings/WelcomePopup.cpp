/*
 * Shows the regenerated coins, puts either a video offer or the shop on its button, and pays the
 * coins when the popup has hidden. Initialize sets up everything that depends on the count and on
 * the offer, so it must run before each showing. The click handlers don't pay: the video and shop
 * buttons just hide the popup, and HideAnimationFinished raises the event for them too.
 */
#include "popups/greetings/WelcomePopup.h"

#include <string>

#include "framework/SceneObjectUtility.h"
#include "framework/Utiltity/EventUtility.h"
#include "game_core/features/FeatureService.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameSettings.h"
#include "offers/OfferActions.h"
#include "offers/OffersManager.h"
#include "popups/rewards/CoinRegenerationRates.h"
#include "popups/PopupsManager.h"
#include "services/analytics/Analytic.h"
#include "services/analytics/AnalyticHelper.h"

namespace {
// The coins of the offer's first rewarded-video action that names any; empty for none.
std::string FreeCoins(const OfferItem& offer) {
    auto ui = offer.UIData();
    if (!ui || !ui->actionsData) return "";
    for (const Offers::ActionData& action : *ui->actionsData) {
        if (action.name != "RewardedVideo") continue;
        engine::Json reward = RewardedVideoAdAction::GetReward(&action, nullptr);
        if (!reward.is_object()) continue;
        auto it = reward.find("Coins");
        // An action whose reward has no coins doesn't end the search; a later video action may
        // name some.
        if (it == reward.end()) continue;
        // The label needs text whatever the JSON type: the number 50 and the string "50" both give
        // 50, and another type is shown as its JSON text.
        return it->is_number_integer() ? std::to_string(it->get<long long>()) : it->is_string() ? it->get<std::string>() : it->dump();
    }
    return "";
}
}  // namespace

void WelcomePopup::OnCreated() {
    AnimatorPopup::OnCreated();
    if (auto* button = WatchVideoButton.Get()) SceneObjectUtility::SetEventDelegate(button, [this] { OnClickWatchVideo(); });
    if (auto* button = ShopButton.Get()) SceneObjectUtility::SetEventDelegate(button, [this] { OnClickShop(); });
    if (auto* button = ShowTipButton.Get()) SceneObjectUtility::SetEventDelegate(button, [this] { OnClickShowTip(); });
}

void WelcomePopup::Initialize(int generatedCoins) {
    coins = generatedCoins;
    offersManager = OffersManager::Instance();
    // A count of 0 means nothing was earned, so the limit message takes the place of the coin
    // message.
    bool earned = coins > 0;
    if (auto* look = earnedMessage.Get()) look->SetActive(earned);
    if (auto* look = regenLimitReachedMessage.Get()) look->SetActive(!earned);
    if (earned)
        if (auto* label = CoinsCounterLabel.Get()) label->SetText(std::to_string(coins));

    OfferItem offer;
    OffersManager* offers = offersManager.Get();
    bool canShow = offers && offers->CanShowOffer(LOCATION, offer);
    if (canShow) {
        std::string free = FreeCoins(offer);
        // With no amount found, the label keeps the text it already has.
        if (auto* label = FreeCoinsLabel.Get(); label && !free.empty()) label->SetText(free);
    }
    // Exactly one of the two buttons is active: the video when its offer can be shown, else the
    // shop.
    if (auto* button = WatchVideoButton.Get()) button->gameObject()->SetActive(canShow);
    if (auto* button = ShopButton.Get()) button->gameObject()->SetActive(!canShow);
    // The offer is reported to analytics here, when it is put before the player and not on the
    // click, under the first provider in its list.
    if (canShow)
        if (auto ad = offer.AdData(); ad && ad->adProviders && !ad->adProviders->empty())
            Analytic::AdOffer(true, AnalyticHelper::Convert(ad->adProviders->front().provider), ad->adProviders->front().placement);
}

void WelcomePopup::OnClickWatchVideo() {
    if (IsHiding()) return;
    if (auto* offers = offersManager.Get()) offers->EnterToOfferLocation(LOCATION);
    Hide();
}

void WelcomePopup::OnClickShop() {
    if (IsHiding()) return;
    // The shop is opened before this popup starts to hide.
    if (auto* popups = PopupsManager::Instance()) popups->ShowOnTop(popups->SpawnShop(), true);
    Hide();
}

void WelcomePopup::OnClickShowTip() {
    if (IsHiding()) return;
    auto* popups = PopupsManager::Instance();
    // The cast gives null when there is no popup or it is of another type, and the tip is then
    // left out.
    auto* rates = popups ? dynamic_cast<CoinRegenerationRates*>(popups->Spawn(PopupType::CoinRegenerationRates)) : nullptr;
    if (!rates) return;
    const auto& settings = GameContext::GameSettings();
    rates->CoinRegenLimit = FeatureService::GetIntValue(FeatureType::RegenLimit);
    rates->OfflineLimit = settings ? settings->GenerationOfflineTime / 60 : 0;
    rates->OnlineLimit = FeatureService::GetIntValue(FeatureType::NextInCoin);
    // The tip opens over this popup, which stays open; its coins are still paid when it is closed
    // later.
    popups->ShowOnTop(rates, false);
}

void WelcomePopup::HideAnimationFinished() {
    AnimatorPopup::HideAnimationFinished();
    // The count isn't cleared after paying, so a popup shown again without Initialize would pay
    // the same coins once more.
    if (coins > 0) Utiltity::EventUtility::Rise(CollectRegenCoins, Tollgrove::Popups::Reward(coins, 0, 0));
}
