/*
 * Makes the OK button, where the template has one, hide the box.
 */
#include "popups/system/MessageDefault.h"

#include "framework/SceneObjectUtility.h"

void MessageDefault::OnCreated() {
    AnimatorPopup::OnCreated();
    if (auto* button = ButtonOK.Get()) SceneObjectUtility::SetEventDelegate(button, [this] { Hide(); });
}
