/*
 * Enables the button only while the scenes manager reports a game scene; a click closes any
 * previous popup in favour of the boosts.
 */
#include "screens/hud/BoostsButton.h"

#include "framework/startup/ScenesManager.h"
#include "popups/PopupsManager.h"

void BoostsButton::Refresh() {
    OnCreated();
    ScenesManager* scenes = ScenesManager::Instance();
    if (auto* b = button.Get()) b->SetIsEnabled(scenes && scenes->IsGame());
}

void BoostsButton::Click() {
    Button::Click();
    PopupsManager* popups = PopupsManager::Instance();
    if (!popups) return;
    popups->ShowAndClosePreviousIfExist(popups->Spawn(Tollgrove::Enums::PopupType::Boosts));
}
