#include "popups/ESCHandler.h"

#include "platform/engine/Input.h"
#include "popups/PopupsManager.h"

void ESCHandler::Update() {
    if (!engine::Input::GetKeyDown("escape")) return;
    auto* manager = PopupsManager::Instance();
    if (!manager) return;
    if (auto* popup = manager->GetLastPopup())
        popup->OnBackKey();
    else
        manager->Show(Tollgrove::Enums::PopupType::ExitConfirmation);
}
