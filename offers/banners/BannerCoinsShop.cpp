/*
 * Runs the base button's click, then hands a spawned shop to the popup manager; without a manager
 * or a shop nothing opens.
 */
#include "offers/banners/BannerCoinsShop.h"

#include "popups/PopupsManager.h"

void BannerCoinsShop::Click() {
    Button::Click();
    PopupsManager* popups = PopupsManager::Instance();
    if (auto* shop = popups ? popups->SpawnShop() : nullptr) popups->ShowAndClosePreviousIfExist(shop);
}
