/*
 * Runs the base button's click, then shows the shop without queueing it.
 */
#include "screens/hud/AddCoinButton.h"

#include "popups/PopupsManager.h"

void AddCoinButton::Click() {
    Button::Click();
    if (PopupsManager* popups = PopupsManager::Instance()) popups->ShowOnTop(popups->SpawnShop(), false);
}
