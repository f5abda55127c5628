/*
 * Wires the shop and video buttons and, at each showing, asks the offers manager whether the
 * location of the concrete popup has an offer. The answer sets the look of the video button, and
 * an available offer is reported to analytics. Both clicks do nothing once hiding has begun, so a
 * double tap acts once.
 */
#include "popups/rewards/OutOfCurrencyPopup.h"

#include "framework/SceneObjectUtility.h"
#include "offers/OffersManager.h"
#include "popups/PopupsManager.h"
#include "services/analytics/Analytic.h"
#include "services/analytics/AnalyticHelper.h"

void OutOfCurrencyPopup::OnCreated() {
    AnimatorPopup::OnCreated();
    if (auto* button = ShopButton.Get()) SceneObjectUtility::SetEventDelegate(button, [this] { OnClickShop(); });
    if (auto* button = VideoButton.Get()) SceneObjectUtility::SetEventDelegate(button, [this] { OnClickVideo(); });
}

void OutOfCurrencyPopup::Show() {
    AnimatorPopup::Show();
    OfferItem offer;
    OffersManager* offers = OffersManager::Instance();
    bool canShow = offers && offers->CanShowOffer(Location(), offer);
    if (auto* look = videoButtonEnabled.Get()) look->SetActive(canShow);
    if (auto* look = videoButtonDisabled.Get()) look->SetActive(!canShow);
    if (!canShow) return;
    // The offer is reported under its first ad provider; one without providers is not reported.
    if (auto ad = offer.AdData(); ad && ad->adProviders && !ad->adProviders->empty()) {
        const auto& first = ad->adProviders->front();
        Analytic::AdOffer(true, AnalyticHelper::Convert(first.provider), first.placement);
    }
}

void OutOfCurrencyPopup::OnClickShop() {
    if (IsHiding()) return;
    if (auto* popups = PopupsManager::Instance()) popups->ShowOnTop(popups->SpawnShop(), true);
    Hide();
}

void OutOfCurrencyPopup::OnClickVideo() {
    if (IsHiding()) return;
    Hide();
    // Entered whichever look the button has, since that look dates from the moment of showing.
    if (auto* offers = OffersManager::Instance()) offers->EnterToOfferLocation(Location());
}
