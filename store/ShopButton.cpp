/*
 * Spawns the shop on a click and shows it, when a manager exists.
 */
#include "store/ShopButton.h"

#include "popups/PopupsManager.h"

void ShopButton::Click() {
    Button::Click();
    PopupsManager* popups = PopupsManager::Instance();
    if (auto* shop = popups ? popups->SpawnShop() : nullptr) popups->ShowOnTop(shop, false);
}
