#pragma once
// The animated base of nearly every popup: its view opens by playing the animator state "Show"
// and closes with "Hide"; it may pause game time while open, plays a sound on opening and on
// closing, wires its close button and reports the end of hiding through Hided, on which the
// popup manager takes it back.
//
// The template sets view, closeButton, settings, destroyOnHide, pauseTime, the sound names and
// the view's animator. A popup that pauses game time needs an animator on unscaled time.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "popups/IPopup.h"
#include "popups/PopupIntegrationManager.h"
#include "popups/PopupSettings.h"

#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIButton.h"

class AnimatorPopup : public engine::Behaviour, public Tollgrove::Popups::IPopup {
public:
    using IPopup = Tollgrove::Popups::IPopup;
    using PopupType = Tollgrove::Enums::PopupType;

    AnimatorPopup();
    ~AnimatorPopup() override;

    // Raised when the show animation has reached its end.
    engine::Event<AnimatorPopup*> OnShowed;

    bool destroyOnHide = false;
    bool pauseTime = false;
    engine::Ref<engine::UIButton> closeButton;
    PopupSettings settings;
    std::string HideAnimation;
    std::string ShowAnimation;
    std::string SoundHide;
    std::string SoundShow;  // callers may set it before showing
    engine::Ref<engine::GameObject> view;

    // IPopup.
    bool DestroyOnHide() const final { return destroyOnHide; }
    engine::Event<IPopup*, PopupType>& Hided() final { return hided_; }
    engine::Event<IPopup*>& ClickCloseButton() final { return clickCloseButton_; }
    PopupType GetPopupType() const override = 0;
    void Show() override;
    engine::Transform* GetTransform() const final { return transformCached_ ? transformCached_ : transform(); }
    void DisableColliders() final { SetCollidersEnabled(false); }
    void EnableColliders() final { SetCollidersEnabled(true); }
    void Hide() override;
    bool IsInitialized() const final { return isInitializedPublic_; }
    void Initialize(std::shared_ptr<PopupsIntegrationManager> integrationManager) final;

    engine::Animator* Animator() const { return animator_.Get(); }
    void SetAnimator(engine::Animator* animator) { animator_ = animator; }
    bool IsShowing() const { return isShowing_; }
    // From the moment a hide is asked for until it has finished (or a new Show cancels it).
    bool IsHiding() const { return hiding_; }
    // What the close button does, unless that button is switched off or the popup is hiding.
    void OnBackKey() override;
    // Hides at once, without animation.
    void HideForce();

    // Empty hook; popups that move between parents override it.
    virtual void ChangeParent(engine::Transform* parent, engine::Vector3 localPosition) {}

protected:
    // The creation step; overriders call the base first.
    virtual void OnCreated();
    virtual void ShowingAnimationFinished(AnimatorPopup* popup);
    // Called after hiding has finished and Hided was raised.
    virtual void HideAnimationFinished() {}
    virtual void OnClickCloseButton();
    virtual engine::Routine HideRoutine();

    void PlaySoundHideAnimation();
    void FinishPopupShowing();
    void SetIsShowing(bool showing) { isShowing_ = showing; }
    PopupIntegrationManager* integrationManager() const { return integrationManager_.get(); }

    void Awake() override;

private:
    void InitializeOnce();
    void SetCollidersEnabled(bool enabled);
    void StartHide();
    engine::Routine ShowWithRoutine();
    engine::Routine WaitShowThenHide();
    // Waits a frame, then frame by frame while layer 0 plays its state below normalized time 1.
    engine::Routine WaitForCurrentState();

    engine::Event<IPopup*, PopupType> hided_;
    engine::Event<IPopup*> clickCloseButton_;
    engine::Subscription onShowedSubscription_;
    engine::Ref<engine::Animator> animator_;
    engine::Transform* transformCached_ = nullptr;
    std::vector<engine::Ref<engine::UIBoxCollider>> colliders_;
    engine::RoutineHandle hideCor_;
    engine::RoutineHandle hideRunning_;
    engine::RoutineHandle showingRoutine_;
    bool isInitialized_ = false;
    std::unique_ptr<PopupIntegrationManager> integrationManager_;
    bool isShowing_ = false;
    bool isInitializedPublic_ = false;
    bool holdsPause_ = false;
    bool hiding_ = false;

    void PauseTime();
    void RestoreTime();
};
