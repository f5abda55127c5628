/*
 * Ties a popup's time on screen to two outside events, either of which ends in HideNow.
 */
#include "screens/score/ScorePopup.h"

#include "framework/startup/ScenesManager.h"
#include "popups/PopupsManager.h"

void ScorePopup::OnCreated() {
    AnimatorPopup::OnCreated();
    subscriptions_ += PopupsManager::PopupShown.Subscribe([this](IPopup* shown) {
        // An announcement of this popup's own showing must not hide it.
        if (shown != this) HideNow();
    });
    if (ScenesManager* scenes = ScenesManager::Instance())
        subscriptions_ += scenes->LevelStartLoading.Subscribe([this] { HideNow(); });
}

void ScorePopup::OnDestroy() { subscriptions_.Clear(); }

void ScorePopup::HideNow() {
    if (IsShowing()) HideForce();
}
