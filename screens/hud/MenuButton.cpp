/*
 * Counts the offers that can be shown at the configured locations, turns the count into a badge,
 * and opens a settings popup on click. Enabling the button, the timer in Update and the closing of
 * the popup all lead to CheckOffer, which also restarts the timer. The popup is followed through
 * the subscription in hided_, which its closing handler drops.
 */
#include "screens/hud/MenuButton.h"

#include <string>

#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameFlow.h"
#include "offers/OfferItem.h"
#include "offers/OffersManager.h"
#include "platform/engine/Time.h"
#include "popups/PopupsManager.h"

using Tollgrove::Enums::PopupType;

void MenuButton::OnEnable() { CheckOffer(); }

void MenuButton::Update() {
    if (engine::Time::GameTime() - lastCheckTime_ > OFFER_CHECK_TIME_INTERVAL) CheckOffer();
}

void MenuButton::CheckOffer() {
    // Every check restarts the interval, whatever caused it: one made at 100 s puts the next timed
    // one just after 130 s.
    lastCheckTime_ = static_cast<float>(engine::Time::GameTime());
    int count = 0;
    if (OffersManager* offers = OffersManager::Instance())
        for (ScenarioLocation location : offerLocations) {
            OfferItem offer;
            if (offers->CanShowOffer(location, offer)) ++count;
        }
    UpdateNotificationView(count);
}

void MenuButton::UpdateNotificationView(int count) {
    if (auto* icon = notificationIcon.Get()) icon->SetActive(count > 0);
    // At zero only the icon is switched off; the label keeps its last number.
    if (count > 0)
        if (auto* label = notificationLabel.Get()) label->SetText(std::to_string(count));
}

void MenuButton::Click() {
    Button::Click();
    const auto& flow = GameContext::GameFlow();
    // A missing flow is treated like one without lobbies.
    PopupType type = flow && !flow->Lobbies().empty() ? PopupType::Settings : PopupType::SettingsWithoutLobby;
    PopupsManager* popups = PopupsManager::Instance();
    auto* popup = popups ? popups->Show(type) : nullptr;
    if (!popup) return;
    hided_ = popup->Hided().Subscribe([this](Tollgrove::Popups::IPopup* sender, PopupType) { Popup_Hided(sender); });
}

void MenuButton::Popup_Hided(Tollgrove::Popups::IPopup*) {
    hided_.Reset();
    CheckOffer();
}
