/*
 * Replaces the buying click, so this entry needs no price.
 */
#include "screens/boosts/GoldBarBoostProduct.h"

#include "popups/PopupsManager.h"

void GoldBarBoostProduct::Click() {
    if (PopupsManager* popups = PopupsManager::Instance()) popups->ShowOnTop(popups->SpawnShop(), false);
}
