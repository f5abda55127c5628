/*
 * Runs the choice between a video and a single reward, and reports the result through Finished. A
 * tap enters the offer location; if that succeeds the popup stays open until the offers manager
 * reports the end of the offer. The hiding state guards the ways out, so a popup on its way out
 * gives no second answer.
 */
#include "popups/rewards/DoubleYourRewardPopup.h"

#include "framework/SceneObjectUtility.h"
#include "framework/Utiltity/EventUtility.h"
#include "offers/OffersManager.h"

void DoubleYourRewardPopup::Start() {
    SceneObjectUtility::SetEventDelegate(watchVideoButton.Get(), [this] { WatchVideoButton_OnClick(); });
    offersManager = OffersManager::Instance();
    if (auto* offers = offersManager.Get())
        offerFinished_ = offers->OfferFinished.Subscribe([this](OffersManager*, const OffersManager::OfferFinishedEventArgs& e) {
            // An unsuccessful end leaves the popup open.
            if (adLocation && e.Location == *adLocation && e.SuccesfullResult && IsShowing() && !IsHiding()) Finish(true);
        });
}

void DoubleYourRewardPopup::OnDestroy() {
    offerFinished_.Reset();
}

void DoubleYourRewardPopup::WatchVideoButton_OnClick() {
    // Without a location from Initialize the tap does nothing.
    if (!adLocation || IsHiding()) return;
    OffersManager* offers = offersManager.Get();
    // No offers manager or no video to show: the reward is paid single, at once.
    if (offers && offers->EnterToOfferLocation(*adLocation)) return;
    Finish(false);
}

void DoubleYourRewardPopup::OnClickCloseButton() {
    if (IsHiding()) return;
    AnimatorPopup::OnClickCloseButton();
    Utiltity::EventUtility::Rise(Finished, false);
}

void DoubleYourRewardPopup::Finish(bool watched) {
    // Raised before Hide, so listeners run before this method starts the hiding.
    Utiltity::EventUtility::Rise(Finished, watched);
    Hide();
}
