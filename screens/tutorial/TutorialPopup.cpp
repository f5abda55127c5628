/*
 * Runs the shown callback when the popup appears in a loaded room; elsewhere it discards the
 * callback and hides the popup a frame later, so the step's flag stays set.
 */
#include "screens/tutorial/TutorialPopup.h"

#include <utility>

#include "framework/startup/ScenesManager.h"

void TutorialPopup::Show() {
    AnimatorPopup::Show();
    ScenesManager* scenes = ScenesManager::Instance();
    if (scenes && (!scenes->IsGame() || scenes->IsLoading())) {
        shown = nullptr;
        StartRoutine(HideOutsideTheRoom());  // the manager lists it once Show returns
        return;
    }
    // The member is emptied before the call, so the callback cannot run again at a later showing.
    if (auto call = std::exchange(shown, nullptr)) call();
}

engine::Routine TutorialPopup::HideOutsideTheRoom() {
    co_await engine::NextFrame();
    HideForce();
}
