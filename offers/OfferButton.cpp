/*
 * Keeps a button's look in step with whether its offer location can show something, and opens that
 * location on a click. Both kinds of button lead to the same handler.
 */
#include "offers/OfferButton.h"

#include "framework/SceneObjectUtility.h"
#include "offers/OffersManager.h"
#include "platform/engine/Time.h"
#include "popups/PopupsManager.h"
#include "popups/widgets/AnimatedButton.h"

void OfferButton::Awake() {
    if (!button) button = gameObject()->GetComponent<AnimatedButton>();
    if (AnimatedButton* animated = button.Get()) clicked_ = animated->Clicked.Subscribe([this] { Clicked(); });
    if (engine::UIButton* ui = uiButton.Get()) SceneObjectUtility::SetEventDelegate(ui, [this] { Clicked(); });
}

void OfferButton::Update() {
    if (engine::Time::GameTime() - lastCheckTime > OFFER_CHECK_TIME_INTERVAL) Check();
}

void OfferButton::Check() {
    // Stamped before asking, so a check from OnEnable also restarts the interval for Update.
    lastCheckTime = static_cast<float>(engine::Time::GameTime());
    OffersManager* offers = OffersManager::Instance();
    // Without a manager the button shows as having no offer.
    const bool enabled = offers && offers->CanShowOffer(offerLocation);
    if (engine::GameObject* on = enableState.Get()) on->SetActive(enabled);
    if (engine::GameObject* off = disabledState.Get()) off->SetActive(!enabled);
    if (AnimatedButton* animated = button.Get()) animated->SetIsEnabled(enabled);
}

void OfferButton::Clicked() {
    // Closes the last popup, often the button's own, before the offer takes the screen.
    if (PopupsManager* popups = PopupsManager::Instance()) popups->CloseLast();
    if (OffersManager* offers = OffersManager::Instance()) offers->EnterToOfferLocation(offerLocation, nullptr);
}
