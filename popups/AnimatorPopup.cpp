/*
 * Runs a popup's opening and closing as routines on its animator. Show() activates the view and
 * starts a routine that plays the show state, waits for its end and raises OnShowed. Hide()
 * switches touches off, then either waits for that routine or starts hiding at once. The animated
 * and the forced way out both finish in FinishPopupShowing, which tells the integration manager
 * before the listeners of Hided.
 */
#include "popups/AnimatorPopup.h"

#include "framework/Utiltity/AnimatorUtility.h"
#include "framework/Utiltity/EventUtility.h"
#include "game_core/audio/AudioManager.h"
#include "game_core/flow/TimeManager.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIButton.h"

using Utiltity::AnimatorUtility;
using Utiltity::EventUtility;

AnimatorPopup::AnimatorPopup() : HideAnimation("Hide"), ShowAnimation("Show") {}

AnimatorPopup::~AnimatorPopup() {
    // A popup destroyed while it holds the pause must not leave the game frozen.
    RestoreTime();
}

void AnimatorPopup::PauseTime() {
    TimeManager::PauseTime(this);
    holdsPause_ = true;
}

void AnimatorPopup::RestoreTime() {
    // The flag lets a pause be given back once only, so the destructor does nothing after a normal
    // hide.
    if (!holdsPause_) return;
    holdsPause_ = false;
    TimeManager::RestoreTime(this);
}

void AnimatorPopup::Awake() { OnCreated(); }

void AnimatorPopup::OnCreated() {
    isInitialized_ = false;
    onShowedSubscription_ = OnShowed.Subscribe([this](AnimatorPopup* popup) { ShowingAnimationFinished(popup); });
    if (!isInitialized_) InitializeOnce();
}

void AnimatorPopup::InitializeOnce() {
    transformCached_ = transform();
    if (auto* v = view.Get()) animator_ = v->GetComponent<engine::Animator>();
    hideCor_ = {};
    if (auto* button = closeButton.Get()) button->onClick.Set([this] { OnClickCloseButton(); });
    isInitialized_ = true;
    // Gathered once here; colliders added to the popup afterwards aren't switched by
    // SetCollidersEnabled.
    colliders_.clear();
    for (auto* c : gameObject()->GetComponentsInChildren<engine::UIBoxCollider>(true)) colliders_.emplace_back(c);
}

void AnimatorPopup::Initialize(std::shared_ptr<PopupsIntegrationManager> integrationManager) {
    // The manager gets pointers into this popup. The settings member is declared before
    // integrationManager_, so it is destroyed after it.
    integrationManager_ = std::make_unique<PopupIntegrationManager>(std::move(integrationManager), this, &settings);
    isInitializedPublic_ = true;
}

void AnimatorPopup::SetCollidersEnabled(bool enabled) {
    for (auto& c : colliders_)
        if (auto* collider = c.Get()) collider->SetEnabled(enabled);
}

void AnimatorPopup::Show() {
    if (pauseTime) PauseTime();
    if (!isInitialized_) InitializeOnce();
    isShowing_ = true;
    if (integrationManager_) integrationManager_->PrepareForShowing();
    auto* v = view.Get();
    if (!v) return;
    bool cancelsHide = hiding_;
    // A view already open and not hiding is left alone, so a repeated Show() doesn't restart the
    // animation.
    if (v->ActiveSelf() && !cancelsHide) return;
    // A show during a hide takes the hide back: the popup stays open and takes touches again.
    hiding_ = false;
    if (cancelsHide) EnableColliders();
    v->SetActive(true);
    StopAllRoutines();  // a hide still in progress is abandoned
    hideCor_ = {};
    hideRunning_ = {};
    if (!SoundShow.empty()) AudioManager::PlaySound(SoundShow, 1.0f);
    showingRoutine_ = StartRoutine(ShowWithRoutine());
}

void AnimatorPopup::OnBackKey() {
    if (hiding_) return;
    // A disabled close button blocks the key; a missing one doesn't.
    if (auto* button = closeButton.Get(); button && !button->IsEnabled()) return;
    OnClickCloseButton();
}

engine::Routine AnimatorPopup::WaitForCurrentState() {
    // One frame passes before the first look, so that the state just started by Play is the one
    // measured.
    co_await engine::NextFrame();
    while (true) {
        auto* anim = animator_.Get();
        if (!anim || anim->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f) break;
        co_await engine::NextFrame();
    }
}

engine::Routine AnimatorPopup::ShowWithRoutine() {
    auto* anim = animator_.Get();
    if (!anim) co_return;
    anim->Play(ShowAnimation, 0, 0);
    co_await WaitForCurrentState();
    // Raised inside the routine, so whoever waits for showingRoutine_ to end runs after the
    // OnShowed listeners.
    EventUtility::Rise(OnShowed, this);
}

void AnimatorPopup::Hide() {
    auto* v = view.Get();
    if (!v || !v->ActiveSelf()) {
        isShowing_ = false;
        return;
    }
    // No answer or reward may change once the popup is on its way out.
    if (!hiding_) {
        hiding_ = true;
        DisableColliders();
    }
    if (AnimatorUtility::IsPlaying(animator_.Get(), ShowAnimation)) {
        // Further Hide() calls during the show animation find this waiter running and don't add a
        // second one.
        if (!hideCor_.IsRunning()) hideCor_ = StartRoutine(WaitShowThenHide());
    } else if (AnimatorUtility::IsPlaying(animator_.Get(), HideAnimation) || hideRunning_.IsRunning()) {
        // hiding is under way
    } else {
        StartHide();
    }
}

void AnimatorPopup::StartHide() { hideRunning_ = StartRoutine(HideRoutine()); }

engine::Routine AnimatorPopup::WaitShowThenHide() {
    // Waiting for the routine, not just the animation, keeps StartShowing ahead of StartHidding on
    // the integration manager.
    co_await engine::WaitWhile([this] { return showingRoutine_.IsRunning(); });
    hideCor_ = {};
    StartHide();
}

engine::Routine AnimatorPopup::HideRoutine() {
    PlaySoundHideAnimation();
    if (integrationManager_) integrationManager_->StartHidding();
    if (auto* anim = animator_.Get(); anim && !HideAnimation.empty()) {
        anim->Play(HideAnimation, 0, 0);
        co_await WaitForCurrentState();
    }
    if (auto* v = view.Get()) v->SetActive(false);
    // Cleared before Hided is raised, so listeners find IsHiding() false and the view inactive,
    // while IsShowing() is still true and a pause is still held.
    hiding_ = false;
    FinishPopupShowing();
    isShowing_ = false;
    if (pauseTime) RestoreTime();
}

void AnimatorPopup::HideForce() {
    PlaySoundHideAnimation();
    if (integrationManager_) integrationManager_->StartHidding();
    hiding_ = false;
    if (auto* v = view.Get()) {
        v->SetActive(false);
        FinishPopupShowing();
    }
    isShowing_ = false;
    if (pauseTime) RestoreTime();
}

void AnimatorPopup::ShowingAnimationFinished(AnimatorPopup*) {
    if (integrationManager_) integrationManager_->StartShowing();
}

void AnimatorPopup::OnClickCloseButton() {
    EventUtility::Rise(clickCloseButton_, this);
    Hide();
}

void AnimatorPopup::PlaySoundHideAnimation() {
    // The opening sound is cut off first, so that it doesn't run on under the closing one.
    if (!SoundShow.empty()) AudioManager::StopSound(SoundShow);
    if (!SoundHide.empty()) AudioManager::PlaySound(SoundHide, 1.0f);
}

void AnimatorPopup::FinishPopupShowing() {
    if (integrationManager_) integrationManager_->FinishHidding();
    EventUtility::Rise(hided_, static_cast<IPopup*>(this), GetPopupType());
    HideAnimationFinished();
}
