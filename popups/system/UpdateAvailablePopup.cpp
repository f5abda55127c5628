/*
 * Connects the update button at start to a handler that opens the store's update page and leaves
 * the popup showing.
 */
#include "popups/system/UpdateAvailablePopup.h"

#include "framework/ResourcesManager.h"
#include "framework/SceneObjectUtility.h"
#include "services/StoreOpenningUtility.h"

void UpdateAvailablePopup::Start() {
    SceneObjectUtility::SetEventDelegate(updateButton.Get(), [this] { UpdateButton_Click(); });
}

void UpdateAvailablePopup::UpdateButton_Click() { StoreOpenningUtility::OpenUpdatePage(ResourcesManager::Instance()); }
