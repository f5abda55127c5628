#pragma once
// An OK/Cancel dialog; the caller reads the answer in its Hided handler. The close button and the
// back key answer Cancel; once the dialog is hiding its answer no longer changes.
#include "popups/AnimatorPopup.h"

class DialogPopup : public AnimatorPopup {
public:
    enum class Result { Ok = 0, Cancel = 1 };

    // Set in the template.
    engine::Ref<engine::UIButton> okButton;

    // The last answer given on this popup object.
    Result DialogResult() const { return dialogResult_; }
    void OkButton_OnClick();
    // Every showing starts unanswered: a dismissal without an answer reads as Cancel.
    void Show() override;

protected:
    virtual void OnStarted();
    void OnClickCloseButton() override;
    void Start() override { OnStarted(); }

private:
    Result dialogResult_ = Result::Cancel;
};
