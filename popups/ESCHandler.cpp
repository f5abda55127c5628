#include "popups/ESCHandler.h"

#include <algorithm>

#include "platform/engine/Input.h"
#include "platform/sdk/AdsAd.h"
#include "platform/sdk/StoreService.h"
#include "popups/PopupsManager.h"

void ESCHandler::AddTarget(engine::Behaviour* owner, Layer layer, std::function<bool()> take) {
    RemoveTarget(owner);
    targets_.push_back({engine::Ref<engine::Behaviour>(owner), layer, std::move(take)});
}

void ESCHandler::RemoveTarget(engine::Behaviour* owner) {
    std::erase_if(targets_, [owner](const Target& t) { return !t.owner || t.owner.Get() == owner; });
}

bool ESCHandler::Offer(Layer layer) {
    std::erase_if(targets_, [](const Target& t) { return !t.owner; });
    // A copy: taking the key may load a scene and so add or remove targets.
    const std::vector<Target> targets = targets_;
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        engine::Behaviour* owner = it->owner.Get();
        if (it->layer == layer && owner && owner->IsActiveAndEnabled() && it->take()) return true;
    }
    return false;
}

void ESCHandler::Press() {
    auto* manager = PopupsManager::Instance();
    if (!manager) return;
    // The store's purchase sheet and a playing ad cover the whole game: the key is theirs.
    if (engine::StoreService::BackKey() || engine::AdsAd::BackKey()) return;
    if (Offer(Layer::OverPopups)) return;
    if (auto* popup = manager->GetLastPopup()) {
        popup->OnBackKey();
        return;
    }
    if (Offer(Layer::UnderPopups)) return;
    manager->Show(Tollgrove::Enums::PopupType::ExitConfirmation);
}

void ESCHandler::Update() {
    if (engine::Input::GetKeyDown("escape")) Press();
}
