/*
 * Decides whether a change of the XP bar is written at once or counted up by the
 * PercentOfScoreLabel on the same object. For a count, StartAnimation sets the range and the
 * trigger starts the animation, while the label's stored value moves to the end at once.
 */
#include "screens/hud/XpLabel.h"

#include "framework/log/Logger.h"
#include "framework/Utiltity/AnimatorUtility.h"
#include "platform/anim/Animator.h"
#include "screens/hud/PercentOfScoreLabel.h"
#include "screens/hud/XpProgressBar.h"

void XpLabel::Awake() {
    HudNumberLabel::Awake();
    percentOfScore_ = GetComponent<PercentOfScoreLabel>();
    animator_ = GetComponent<engine::Animator>();
    changedBar_ = XpProgressBar::OnChangedBar.Subscribe([this](int value) { OnChangedBar(value); });
}

void XpLabel::OnDestroy() { changedBar_.Reset(); }

void XpLabel::OnChangedBar(int value) {
    int shown = GetValue();
    bool counting = Utiltity::AnimatorUtility::IsPlaying(animator_.Get(), PercentOfScoreLabelAnim, 0);
    Logger::LogFormat(XpLog, "XP", value, value - shown, shown, counting);
    // From 10, a change to 11 is written directly and one to 12 is counted. A drop, such as 90 to
    // 5 after a level-up, is also written directly.
    if (value - shown > 1) {
        if (counting)
            StartRoutine(RestartAnimation(value));
        else
            StartAnimation(shown, value);
        if (auto* anim = animator_.Get()) anim->SetTrigger(IncrementTrigger);
        SetValueWithoutUI(value);  // the count writes the text
    } else {
        SetValueWithUI(value);
    }
}

void XpLabel::StartAnimation(int current, int end) {
    if (auto* label = percentOfScore_.Get()) {
        label->SetStartScore(current);
        label->SetEndScore(end);
    }
}

engine::Routine XpLabel::RestartAnimation(int end) {
    if (auto* anim = animator_.Get()) anim->Play(EmptyAnim, 0, 0.0f);
    co_await engine::NextFrame();
    // GetValue already holds the end by now, so the count resumes from CurrentScore, the number
    // last drawn; otherwise it would have nothing left to count.
    StartAnimation(percentOfScore_.Get() ? percentOfScore_->CurrentScore() : GetValue(), end);
}
