// The physics-stepped tweener's clock and shaping, the position tween on a body, and the press
// animations on top of the toolkit.
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/TweenScale.h"
#include "popups/widgets/AnimatedButton.h"
#include "popups/widgets/PhysicsTweener.h"
#include "popups/widgets/PressedButton.h"
#include "popups/widgets/StartTweenOnPress.h"
#include "popups/widgets/TweenPositionPhysics.h"
#include "popups/widgets/TweenRotationZ.h"
#include "support/EngineFixture.h"

namespace {

class RecordingTween : public PhysicsTweener {
public:
    float last = -1;
    int finishedSamples = 0;
    float Raw() const { return mFactor; }
    void SetRaw(float f) { mFactor = f; }

protected:
    void OnUpdate(float factor, bool isFinished) override {
        last = factor;
        finishedSamples += isFinished;
    }
};

class PhysicsTweenTest : public EngineFixture {
protected:
    RecordingTween* Make(float duration, bool realTime) {
        auto* tween = engine::GameObject::Create("Tween")->AddComponent<RecordingTween>();
        tween->duration = duration;
        tween->ignoreTimeScale = realTime;
        return tween;
    }
};

TEST_F(PhysicsTweenTest, ZeroDurationLandsOnTheEndAtTheFirstStep) {
    auto* tween = Make(0, false);
    EXPECT_EQ(tween->amountPerDelta(), 1000);
    Frames(1);
    EXPECT_EQ(tween->tweenFactor(), 1);
    EXPECT_EQ(tween->finishedSamples, 1);
    EXPECT_FALSE(tween->Enabled());
}

TEST_F(PhysicsTweenTest, StepsByTheFramesRealDeltaOrTheFixedStep) {
    struct Case {
        bool realTime;
        float expected;  // after one frame of 0.04 s holding two physics steps
    };
    for (Case c : {Case{true, 0.08f}, Case{false, 0.04f}}) {
        auto* tween = Make(1, c.realTime);
        Frames(1, 0.04);  // the start step takes the start time
        float before = tween->tweenFactor();
        Frames(1, 0.04);
        EXPECT_NEAR(tween->tweenFactor() - before, c.expected, 1e-4) << (c.realTime ? "real time" : "game time");
    }
}

TEST_F(PhysicsTweenTest, DelayHoldsTheFactorAndPauseStopsIt) {
    auto* tween = Make(1, true);
    tween->delay = 0.5f;
    Frames(1, 0.02);
    Seconds(0.45, 0.02);
    EXPECT_EQ(tween->tweenFactor(), 0);
    Seconds(0.2, 0.02);
    EXPECT_GT(tween->tweenFactor(), 0);
    float held = tween->tweenFactor();
    engine::Time::SetTimeScale(0);
    Seconds(0.5, 0.02);
    EXPECT_EQ(tween->tweenFactor(), held) << "no physics steps while game time is paused";
    engine::Time::SetTimeScale(1);
}

TEST_F(PhysicsTweenTest, RepeatStylesFoldTheFactor) {
    struct Case {
        PhysicsTweener::Style style;
        float start, step, expected;
        int direction;
    };
    for (Case c : {Case{PhysicsTweener::Style::PingPong, 0.95f, 0.3f, 0.75f, -1},
                   Case{PhysicsTweener::Style::PingPong, 0.05f, -0.3f, 0.25f, 1},
                   Case{PhysicsTweener::Style::Loop, 0.95f, 0.3f, 0.25f, 1}}) {
        auto* tween = Make(1, false);
        tween->style = c.style;
        Frames(1, 0.02);
        tween->SetRaw(c.start);
        tween->duration = 0.02f / std::fabs(c.step);  // one fixed step moves by |step|
        if (c.step < 0) {
            tween->SetRaw(c.start - c.step);
            tween->PlayReverse();  // runs one step at once
        }
        ASSERT_NEAR(tween->Raw(), c.start, 1e-5);
        tween->SetRaw(c.start);
        Frames(1, 0.02);
        EXPECT_NEAR(tween->tweenFactor(), c.expected, 1e-4);
        EXPECT_EQ(tween->direction(), c.direction);
    }
}

TEST_F(PhysicsTweenTest, OnceInReverseFinishesAtZero) {
    auto* tween = Make(0.1f, false);
    int finished = 0;
    tween->AddOnFinished([&] { ++finished; });
    tween->AddOnFinished([&] { finished += 10; }, true);
    Frames(1);
    tween->SetTweenFactor(1);
    tween->PlayReverse();
    Seconds(0.3);
    EXPECT_EQ(tween->tweenFactor(), 0);
    EXPECT_EQ(finished, 11);
    tween->PlayForward();
    Seconds(0.3);
    EXPECT_EQ(finished, 12) << "the one-shot callback ran once";
    EXPECT_EQ(tween->onFinished.Size(), 1u);
}

TEST_F(PhysicsTweenTest, DurationChangeKeepsTheDirectionAndToggleFlipsIt) {
    auto* tween = Make(2, false);
    tween->PlayReverse();
    EXPECT_NEAR(tween->amountPerDelta(), -0.5f, 1e-6);
    tween->duration = 4;
    EXPECT_NEAR(tween->amountPerDelta(), -0.25f, 1e-6);
    tween->SetTweenFactor(0);
    tween->Toggle();
    EXPECT_EQ(tween->direction(), 1);
    tween->SetTweenFactor(0.4f);
    tween->Toggle();
    EXPECT_EQ(tween->direction(), -1);
    tween->Toggle();
    EXPECT_EQ(tween->direction(), 1);
}

TEST(PhysicsTweenEasing, BounceSegmentsMeetAndEasingsHitTheirMarks) {
    for (float x : {0.363636f, 0.727272f, 0.90909f}) {
        EXPECT_NEAR(PhysicsTweener::Bounce(x - 1e-6f), 1, 1e-4) << x;
        EXPECT_NEAR(PhysicsTweener::Bounce(x + 1e-6f), 1, 1e-4) << x;
    }
    EXPECT_NEAR(PhysicsTweener::Bounce(0.545454f), 0.75f, 1e-5);
    EXPECT_NEAR(PhysicsTweener::Bounce(0.9545454f), 0.984375f, 1e-5);
    EXPECT_NEAR(PhysicsTweener::Bounce(1), 1, 1e-5);
    using M = PhysicsTweener::Method;
    EXPECT_NEAR(PhysicsTweener::Ease(M::BounceOut, false, 0.5f), 0.234375f, 1e-5);
    EXPECT_NEAR(PhysicsTweener::Ease(M::EaseInOut, true, 0.5f), 0.5f, 1e-6);
    EXPECT_NEAR(PhysicsTweener::Ease(M::EaseIn, false, 1), 1, 1e-6);
    EXPECT_NEAR(PhysicsTweener::Ease(M::EaseOut, true, 0.5f), 0.75f, 1e-6);
}

TEST_F(PhysicsTweenTest, BeginReusesGroupZeroAndPreparesAFreshRun) {
    auto* go = engine::GameObject::Create("Mover");
    auto* grouped = go->AddComponent<TweenPositionPhysics>();
    grouped->tweenGroup = 3;
    grouped->SetEnabled(false);
    auto* tween = PhysicsTweener::Begin<TweenPositionPhysics>(go, 0.5f);
    EXPECT_NE(tween, grouped);
    EXPECT_EQ(PhysicsTweener::Begin<TweenPositionPhysics>(go, 0.25f), tween);
    EXPECT_NEAR(tween->amountPerDelta(), 4, 1e-5);
    tween->from = {0, 0, 0};
    tween->to = {2, 0, 0};
    tween->ignoreTimeScale = false;
    Seconds(0.5);
    EXPECT_EQ(tween->tweenFactor(), 1);
    EXPECT_NEAR(go->transform()->LocalPosition().x, 2, 1e-4);
}

TEST_F(PhysicsTweenTest, RotationZBeginsAtTheCurrentAngle) {
    auto* go = engine::GameObject::Create("Dial");
    go->transform()->SetLocalEulerAngles({0, 0, 30});
    auto* tween = TweenRotationZ::Begin(go, 0, 90);
    EXPECT_NEAR(tween->from, 30, 1e-3);
    EXPECT_NEAR(go->transform()->LocalEulerAngles().z, 90, 1e-3) << "no duration: at the end at once";
}

TEST_F(PhysicsTweenTest, PressTweensAlternateStrictly) {
    auto* go = engine::GameObject::Create("Pressable");
    auto* down = go->AddComponent<engine::TweenScale>();
    down->to = {0.9f, 0.9f, 1};
    down->duration = 0.1f;
    down->SetEnabled(false);
    auto* up = go->AddComponent<engine::TweenScale>();
    up->to = {1, 1, 1};
    up->duration = 0.1f;
    up->SetEnabled(false);
    auto* press = go->AddComponent<StartTweenOnPress>();
    press->tweensToPressed = {down, nullptr};
    press->tweensToUnpressed = {up};
    Frames(1);
    press->OnPress(false);
    EXPECT_FALSE(up->Enabled()) << "a release without a press changes nothing";
    press->OnPress(true);
    Seconds(0.2);
    EXPECT_NEAR(go->transform()->LocalScale().x, 0.9f, 1e-4);
    press->OnPress(true);
    press->OnPress(false);
    EXPECT_FALSE(down->Enabled());
    Seconds(0.2);
    EXPECT_NEAR(go->transform()->LocalScale().x, 1, 1e-4);
    EXPECT_EQ(press->TweensToPressed().size(), 1u);
}

TEST_F(PhysicsTweenTest, AnimatedButtonAppliesOnlyChangesAndReportsClicks) {
    auto* go = engine::GameObject::Create("Offer");
    auto* toolkit = go->AddComponent<engine::UIButton>();
    auto* button = go->AddComponent<AnimatedButton>();
    EXPECT_TRUE(button->IsEnabled()) << "taken from the toolkit button";
    button->SetIsEnabled(false);
    EXPECT_FALSE(toolkit->IsEnabled());
    button->SetIsEnabled(false);
    int clicked = 0;
    auto sub = button->Clicked.Subscribe([&] { ++clicked; });
    toolkit->onClick.Execute();
    EXPECT_EQ(clicked, 1);
}

TEST_F(PhysicsTweenTest, PressedButtonRunsItsClickListOnPressDown) {
    auto* button = engine::GameObject::Create("Hold")->AddComponent<PressedButton>();
    int runs = 0;
    button->onClick.Add([&] { ++runs; });
    Frames(1);
    button->OnPress(true);
    button->OnPress(false);
    button->OnClick();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(engine::UIButton::current, nullptr);
}

}  // namespace
