/*
 * Records the player's answer and then hides the dialog, so a handler that runs on hiding can read
 * it.
 */
#include "popups/system/DialogPopup.h"

#include "framework/SceneObjectUtility.h"
#include "framework/Utiltity/EventUtility.h"

void DialogPopup::OnStarted() {
    if (auto* button = okButton.Get()) SceneObjectUtility::SetEventDelegate(button, [this] { OkButton_OnClick(); });
}

void DialogPopup::Show() {
    dialogResult_ = Result::Cancel;
    AnimatorPopup::Show();
}

void DialogPopup::OkButton_OnClick() {
    // A click during hiding is ignored, so the first answer stands.
    if (IsHiding()) return;
    dialogResult_ = Result::Ok;
    Hide();
}

// The answer is in place before Hided is raised.
void DialogPopup::OnClickCloseButton() {
    if (IsHiding()) return;
    Utiltity::EventUtility::Rise(ClickCloseButton(), static_cast<IPopup*>(this));
    dialogResult_ = Result::Cancel;
    Hide();
}
