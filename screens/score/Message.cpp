/*
 * Plays the show clip on a view object below this one and hides that view once the clip ends, or
 * when the popup manager reports a popup. OnCreated must run before Show, since it finds the
 * animation and the view. Hide and HideForce read hideRoutine_ to know whether a wait-and-hide is
 * running, and the hiding paths end in HideView.
 */
#include "screens/score/Message.h"

#include "framework/Utiltity/EventUtility.h"
#include "game_core/IgnoreTimeScaleAnimation.h"
#include "game_core/flow/TimeManager.h"
#include "platform/anim/AnimationClip.h"
#include "popups/PopupsManager.h"

using Utiltity::EventUtility;

void Message::OnCreated() {
    anim_ = GetComponentInChildren<IgnoreTimeScaleAnimation>(true);
    if (auto* a = anim_.Get()) view_ = a->gameObject();
    transformCached_ = transform();
    popupShown_ = PopupsManager::PopupShown.Subscribe([this](IPopup*) {
        if (auto* v = view_.Get(); v && v->ActiveInHierarchy()) HideForce();
    });
}

void Message::OnDestroy() { popupShown_.Reset(); }

void Message::Initialize(std::shared_ptr<PopupsIntegrationManager> stack) {
    integrationManager_ = std::make_unique<PopupIntegrationManager>(std::move(stack), this, nullptr);
}

void Message::Show() {
    if (integrationManager_) integrationManager_->PrepareForShowing();
    auto* v = view_.Get();
    if (!v || v->ActiveSelf()) return;
    v->SetActive(true);
    // A wait left from an earlier showing must not hide this one.
    StopAllRoutines();
    hideRoutine_ = {};
    if (auto* a = anim_.Get()) a->Play(ShowAnimation, TimeManager::IsTimePaused());
}

void Message::ShowAndClose() {
    Show();
    hideRoutine_ = StartRoutine(WaitAndHide());
}

engine::Routine Message::WaitAndHide() {
    while (IsPlaying(ShowAnimation)) co_await engine::NextFrame();
    HideView();
    hideRoutine_ = {};
}

// Hides when the clip ends rather than at once. With the clip not playing, or a wait already
// running, it does nothing.
void Message::Hide() {
    auto* v = view_.Get();
    if (v && v->ActiveSelf() && IsPlaying(ShowAnimation) && !hideRoutine_.IsRunning())
        hideRoutine_ = StartRoutine(WaitAndHide());
}

void Message::HideForce() {
    const bool waiting = hideRoutine_.IsRunning();
    if (IsPlaying(ShowAnimation)) StopAnimation();
    // A running wait-and-hide hides the view on its next frame; without one, nothing else would.
    if (!waiting) HideView();
}

// The view is off before Hided is raised, so listeners find the message already gone; the
// integration manager is told last.
void Message::HideView() {
    if (auto* v = view_.Get()) v->SetActive(false);
    EventUtility::Rise(hided_, static_cast<IPopup*>(this), GetPopupType());
    HideAnimationFinished();
    if (integrationManager_) integrationManager_->FinishHidding();
}

void Message::StopAnimation() {
    if (auto* a = anim_.Get()) a->Stop();
}

bool Message::IsPlaying(const std::string& clip) {
    auto* a = anim_.Get();
    // Realtime playback counts as playing whatever clip is asked for.
    return a && (a->IsRealtimePlaying() || a->IsPlaying(clip));
}

std::shared_ptr<engine::AnimationClip> Message::GetAnimationClip(const std::string& clip) {
    auto* a = anim_.Get();
    return a ? a->GetAnimationClip(clip) : nullptr;
}

void Message::OnClickCloseButton(IPopup* popup) { EventUtility::Rise(clickCloseButton_, popup); }
