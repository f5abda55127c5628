// The physics-stepped tweener's clock, the position tween on a body, and the press
// animations on top of the toolkit.
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/tweens/TweenScale.h"
#include "popups/widgets/AnimatedButton.h"
#include "popups/widgets/PhysicsTweener.h"
#include "popups/widgets/PressedButton.h"
#include "popups/widgets/StartTweenOnPress.h"
#include "popups/widgets/TweenPositionPhysics.h"
#include "popups/widgets/TweenRotationZ.h"
#include "support/EngineFixture.h"

namespace {

// A tween that moves nothing: it exposes the bare factor handed to OnUpdate, so the clock can be
// tested without a transform or a body.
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
    // Gives each tween an object of its own. The fields are set after AddComponent but before any
    // frame runs, so the first physics step already sees them. The delay keeps its default unless
    // a test sets it.
    RecordingTween* Make(float duration, bool realTime) {
        auto* tween = engine::GameObject::Create("Tween")->AddComponent<RecordingTween>();
        tween->duration = duration;
        tween->ignoreTimeScale = realTime;
        return tween;
    }
};

TEST_F(PhysicsTweenTest, StepsByTheFramesRealDeltaOrTheFixedStep) {
    struct Case {
        bool realTime;
        float expected;  // after one frame of 0.04 s holding two physics steps
    };
    // With a duration of 1 the factor grows by the seconds counted. A frame of 0.04 s holds two
    // physics steps: in real time each adds the whole frame's delta, 2 x 0.04 = 0.08; in game time
    // each adds the fixed step, 2 x 0.02 = 0.04.
    for (Case c : {Case{true, 0.08f}, Case{false, 0.04f}}) {
        auto* tween = Make(1, c.realTime);
        Frames(1, 0.04);  // the start step takes the start time
        // The baseline is read after the first frame, because one of that frame's steps only takes
        // the start time and would make the gain too small.
        float before = tween->tweenFactor();
        Frames(1, 0.04);
        EXPECT_NEAR(tween->tweenFactor() - before, c.expected, 1e-4) << (c.realTime ? "real time" : "game time");
    }
}

TEST_F(PhysicsTweenTest, DelayHoldsTheFactorAndPauseStopsIt) {
    auto* tween = Make(1, true);
    tween->delay = 0.5f;
    Frames(1, 0.02);
    // About 0.47 s have passed by now, just short of the 0.5 s delay; the next 0.2 s carry the
    // tween past it.
    Seconds(0.45, 0.02);
    EXPECT_EQ(tween->tweenFactor(), 0);
    Seconds(0.2, 0.02);
    EXPECT_GT(tween->tweenFactor(), 0);
    float held = tween->tweenFactor();
    // The tween ignores the time scale, yet it is driven by physics steps, and a scale of 0
    // produces none. So it has to hold its factor here as well.
    engine::Time::SetTimeScale(0);
    Seconds(0.5, 0.02);
    EXPECT_EQ(tween->tweenFactor(), held) << "no physics steps while game time is paused";
    // The scale belongs to the engine and not to this tween, so the test puts it back itself.
    engine::Time::SetTimeScale(1);
}

TEST_F(PhysicsTweenTest, BeginReusesGroupZeroAndPreparesAFreshRun) {
    auto* go = engine::GameObject::Create("Mover");
    auto* grouped = go->AddComponent<TweenPositionPhysics>();
    grouped->tweenGroup = 3;
    // Switched off so that it cannot write the same position as the tween started below. Its group
    // 3 must also keep Begin from picking it.
    grouped->SetEnabled(false);
    auto* tween = PhysicsTweener::Begin<TweenPositionPhysics>(go, 0.5f);
    EXPECT_NE(tween, grouped);
    EXPECT_EQ(PhysicsTweener::Begin<TweenPositionPhysics>(go, 0.25f), tween);
    // The second Begin replaced the duration: 1 / 0.25 = 4 per second, where the first one's 0.5
    // would give 2.
    EXPECT_NEAR(tween->amountPerDelta(), 4, 1e-5);
    tween->from = {0, 0, 0};
    tween->to = {2, 0, 0};
    tween->ignoreTimeScale = false;
    // Twice the duration, so the factor has to stop at exactly 1 and not run on to 2.
    Seconds(0.5);
    EXPECT_EQ(tween->tweenFactor(), 1);
    EXPECT_NEAR(go->transform()->LocalPosition().x, 2, 1e-4);
}

TEST_F(PhysicsTweenTest, AKinematicMoveLandsInTheSameStep) {
    auto* go = engine::GameObject::Create("Pusher");
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetKinematic(true);
    go->AddComponent<engine::BoxCollider>();
    auto* tween = PhysicsTweener::Begin<TweenPositionPhysics>(go, 1.0f);
    tween->worldSpace = true;
    tween->ignoreTimeScale = false;
    tween->from = {0, 0, 0};
    tween->to = {0, 0, 10};
    Frames(1, 0.02);
    for (int step = 0; step < 5; ++step) {
        Frames(1, 0.02);  // one fixed step each
        // The transform is compared after every single step. At an even pace one step covers 10 x
        // 0.02 = 0.2 units, so a body that followed one step late would miss the tolerance by far.
        EXPECT_NEAR(go->transform()->Position().z, tween->value().z, 1e-4) << "moved within the step it was tweened in";
    }
    // Without this check the loop would also pass if the tween and the body both stayed at 0.
    EXPECT_GT(go->transform()->Position().z, 0.05f);
}

TEST_F(PhysicsTweenTest, RotationZBeginsAtTheCurrentAngle) {
    auto* go = engine::GameObject::Create("Dial");
    go->transform()->SetLocalEulerAngles({0, 0, 30});
    // Begin gets only the end angle, 90; the start has to be read from the transform before the
    // zero duration moves it there.
    auto* tween = TweenRotationZ::Begin(go, 0, 90);
    EXPECT_NEAR(tween->from, 30, 1e-3);
    EXPECT_NEAR(go->transform()->LocalEulerAngles().z, 90, 1e-3) << "no duration: at the end at once";
}

TEST_F(PhysicsTweenTest, PressTweensAlternateStrictly) {
    auto* go = engine::GameObject::Create("Pressable");
    auto* down = go->AddComponent<engine::TweenScale>();
    down->to = {0.9f, 0.9f, 1};
    down->duration = 0.1f;
    // Both tweens start switched off, so that the scale changes only when a press or release
    // starts one.
    down->SetEnabled(false);
    auto* up = go->AddComponent<engine::TweenScale>();
    up->to = {1, 1, 1};
    up->duration = 0.1f;
    up->SetEnabled(false);
    auto* press = go->AddComponent<StartTweenOnPress>();
    // The null entry stands for an unset slot. It must not break the press, and the list is
    // expected to hold one tween at the end.
    press->tweensToPressed = {down, nullptr};
    press->tweensToUnpressed = {up};
    Frames(1);
    press->OnPress(false);
    EXPECT_FALSE(up->Enabled()) << "a release without a press changes nothing";
    press->OnPress(true);
    Seconds(0.2);
    EXPECT_NEAR(go->transform()->LocalScale().x, 0.9f, 1e-4);
    // A second press without a release between. The release that follows must leave the down tween
    // off, or both tweens would write the same scale.
    press->OnPress(true);
    press->OnPress(false);
    EXPECT_FALSE(down->Enabled());
    Seconds(0.2);
    EXPECT_NEAR(go->transform()->LocalScale().x, 1, 1e-4);
    EXPECT_EQ(press->TweensToPressed().size(), 1u);
}

TEST_F(PhysicsTweenTest, AnimatedButtonAppliesOnlyChangesAndReportsClicks) {
    auto* go = engine::GameObject::Create("Offer");
    // Added before AnimatedButton, which takes its first enabled state from the toolkit button on
    // the same object.
    auto* toolkit = go->AddComponent<engine::UIButton>();
    auto* button = go->AddComponent<AnimatedButton>();
    EXPECT_TRUE(button->IsEnabled()) << "taken from the toolkit button";
    button->SetIsEnabled(false);
    EXPECT_FALSE(toolkit->IsEnabled());
    button->SetIsEnabled(false);
    int clicked = 0;
    auto sub = button->Clicked.Subscribe([&] { ++clicked; });
    // The toolkit button is switched off by now. Running its click list directly does not ask for
    // that state, so the click still comes through once.
    toolkit->onClick.Execute();
    EXPECT_EQ(clicked, 1);
}

TEST_F(PhysicsTweenTest, PressedButtonRunsItsClickListOnPressDown) {
    auto* button = engine::GameObject::Create("Hold")->AddComponent<PressedButton>();
    int runs = 0;
    button->onClick.Add([&] { ++runs; });
    Frames(1);
    // One whole touch: press, release and click. The list may run for just one of the three calls.
    button->OnPress(true);
    button->OnPress(false);
    button->OnClick();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(engine::UIButton::current, nullptr);
}

}  // namespace
