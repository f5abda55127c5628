/*
 * Gates the popups beside the table and keeps track of the live ones. CreatePopup asks the derived
 * class for a popup, listens for its hiding and lists it; HideAnimationFinished takes it off the
 * list again. z is a running depth for new popups, which returns to 0 when a hide leaves the list
 * empty.
 */
#include "screens/score/ScorePopupWatcher.h"

#include "platform/engine/Time.h"
#include "popups/AnimatorPopup.h"
#include "popups/PopupsIntegrationManager.h"
#include "popups/PopupsManager.h"

namespace {
long long NowMs() { return static_cast<long long>(engine::Time::RealtimeSinceStartup() * 1000.0); }
}  // namespace

void ScorePopupWatcher::Awake() {
    integrationManager = std::make_shared<PopupsIntegrationManager>(nullptr, nullptr);
    subscriptions += PopupsManager::PopupShown.Subscribe([this](Tollgrove::Popups::IPopup*) { time = NowMs(); });
}

void ScorePopupWatcher::OnDestroy() {
    subscriptions.Clear();
    hided_.clear();
}

void ScorePopupWatcher::CreatePopup() {
    PopupsManager* manager = PopupsManager::Instance();
    if (NowMs() - time < 100 || (manager && manager->IsShowing())) {
        // Clearing the time limits the 100 ms rule to a single object; the next one is held back
        // only by a popup still showing.
        time = 0;
        Skipped();
        return;
    }
    // Lowered before the spawn, so SpawnPopup already sees the new depth: -10 for the first popup,
    // -20 for the second.
    z -= delta;
    AnimatorPopup* popup = SpawnPopup();
    if (!popup) {
        Skipped();
        return;
    }
    int id = popup->GetInstanceID();
    hided_[id] = popup->Hided().Subscribe([this](Tollgrove::Popups::IPopup* sender, Tollgrove::Enums::PopupType) {
        HideAnimationFinished(dynamic_cast<AnimatorPopup*>(sender));
    });
    // The new popup is not listed yet, so an override that walks popups meets only the older ones.
    ResetPosition();
    popups[id] = popup;
}

void ScorePopupWatcher::HideAnimationFinished(AnimatorPopup* sender) {
    if (sender) {
        auto it = popups.find(sender->GetInstanceID());
        if (it != popups.end()) {
            hided_.erase(sender->GetInstanceID());
            popups.erase(it);
        }
    }
    if (popups.empty()) z = 0;
}
