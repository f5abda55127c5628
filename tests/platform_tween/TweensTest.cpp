/*
 * Drives the static Tweens functions through frames of simulated time and checks what the
 * callbacks and transforms hold afterwards. A test starts tweens or delayed calls, advances the
 * clock with Seconds or Frames, then reads locals that the lambdas captured by reference, so
 * nothing changes between two clock steps except through a direct call such as a kill. The waits
 * usually stop a little before or after a due time, because updates arrive in whole frames.
 * Grouping by target, the choice of clock, easing, loops, splines and failing callbacks are
 * covered in turn.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/BezierSpline.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TweensTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Tweens::Init();
    }
};

TEST_F(TweensTest, DelayedCallRunsOnceAfterItsTime) {
    int calls = 0;
    TweenHandle h = Tweens::DelayedCall(1.0f, [&] { ++calls; });
    // The waits bracket the 1 s due time: 0.9 s is still early, and 0.9 + 0.15 = 1.05 s is past it
    // by a small margin. The 2 s after that would expose a call that repeats.
    Seconds(0.9);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Tweens::IsActive(h));
    Seconds(0.15);
    EXPECT_EQ(calls, 1);
    Seconds(2.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Tweens::IsActive(h));
    EXPECT_FALSE(Tweens::Kill(h));  // an ended call is harmless to cancel
}

TEST_F(TweensTest, DelayedCallsAreCancelledByHandleAndByTarget) {
    GameObject* pointer = GameObject::Create("Pointer");
    GameObject* other = GameObject::Create("Other");
    int mine = 0, theirs = 0, viaHandle = 0;
    float alpha = 0;
    TweenHandle h = Tweens::DelayedCall(0.5f, [&] { ++viaHandle; });
    Tweens::DelayedCall(0.5f, [&] { ++mine; }, {.target = pointer});
    Tweens::DelayedCall(0.5f, [&] { ++mine; }, {.target = pointer->transform()});  // a component counts for its object
    Tweens::DelayedCall(0.5f, [&] { ++theirs; }, {.target = other});
    Tweens::Float(0, 1, 0.5f, [&](float a) { alpha = a; }, {.target = pointer});

    EXPECT_TRUE(Tweens::Kill(h));
    // Three remain for pointer: two delayed calls, one of them registered through its transform,
    // and the value tween. The call killed by handle never had this target, and the last call
    // belongs to other.
    EXPECT_EQ(Tweens::CountFor(pointer), 3);
    EXPECT_EQ(Tweens::CancelDelayedCalls(pointer), 2);
    EXPECT_EQ(Tweens::CountFor(pointer), 1);  // its value tween is not a call
    Seconds(1.0);
    EXPECT_EQ(viaHandle, 0);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(theirs, 1);
    // Reaching 1 shows that cancelling the calls left the value tween of the same target running
    // to its end.
    EXPECT_FLOAT_EQ(alpha, 1.0f);
}

TEST_F(TweensTest, KillAllForATargetAndCompletingOnKill) {
    GameObject* box = GameObject::Create("Box");
    float value = 0;
    int completed = 0, called = 0;
    Tweens::Float(0, 10, 2.0f, [&](float v) { value = v; }, {.target = box, .onComplete = [&] { ++completed; }});
    Tweens::DelayedCall(5.0f, [&] { ++called; }, {.target = box});
    Seconds(0.5);
    EXPECT_GT(value, 0.0f);
    // Passing true finishes what it kills. The value tween is only 0.5 s into 2 s, yet it delivers
    // 10 and its completion, and the call with 4.5 s left runs at once. The result counts both.
    EXPECT_EQ(Tweens::KillAll(box, true), 2);
    EXPECT_FLOAT_EQ(value, 10.0f);  // jumped to the end
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Tweens::CountFor(box), 0);

    TweenHandle h = Tweens::Float(0, 10, 2.0f, [&](float v) { value = v; }, {.target = box});
    Seconds(0.5);
    // Without the flag, a kill leaves the value at its last update, so this snapshot must still
    // match after another 0.5 s.
    float at = value;
    EXPECT_EQ(Tweens::KillAll(box), 1);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(value, at);
    EXPECT_FALSE(Tweens::IsActive(h));
}

TEST_F(TweensTest, TweensOfADestroyedTargetEndQuietly) {
    GameObject* coin = GameObject::Create("Coin");
    int called = 0, completed = 0;
    Tweens::DelayedCall(0.2f, [&] { ++called; }, {.target = coin});
    // No target is given in the options here: the moved transform itself ties the tween to the
    // coin.
    Tweens::MoveTo(coin->transform(), {5, 0, 0}, 0.2f, {.onComplete = [&] { ++completed; }});
    // Destroyed before a single frame runs. The 0.5 s wait passes both 0.2 s due times, so a tween
    // that outlived its target would have reported by then.
    Destroy(coin);
    Seconds(0.5);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweensTest, GameTimeTweensFreezeAtTimeScaleZeroRealTimeOnesDoNot) {
    float game = 0, real = 0;
    int gameCalls = 0, realCalls = 0;
    Tweens::Float(0, 1, 1.0f, [&](float v) { game = v; });
    Tweens::Float(0, 1, 1.0f, [&](float v) { real = v; }, {.clock = TweenClock::RealTime});
    Tweens::DelayedCall(0.5f, [&] { ++gameCalls; });
    Tweens::DelayedCall(0.5f, [&] { ++realCalls; }, {.clock = TweenClock::RealTime});
    Seconds(0.25);
    Time::SetTimeScale(0.0f);
    // Game time stands at 0.25 s while real time goes on to 1.25 s, enough to finish the real-time
    // tween and its 0.5 s call.
    Seconds(1.0);
    EXPECT_NEAR(game, 0.25f, 0.02f);
    EXPECT_FLOAT_EQ(real, 1.0f);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_EQ(realCalls, 1);
    Time::SetTimeScale(1.0f);
    // Game time resumes from 0.25 s instead of starting over: 0.25 + 0.8 = 1.05 s, just past the 1
    // s end.
    Seconds(0.8);
    EXPECT_FLOAT_EQ(game, 1.0f);
    EXPECT_EQ(gameCalls, 1);
}

TEST_F(TweensTest, PhysicsStepTweensAdvanceByFixedSteps) {
    float v = 0;
    Tweens::Float(0, 1, 1.0f, [&](float x) { v = x; }, {.clock = TweenClock::PhysicsStep});
    Frames(1, 0.05);  // two fixed steps of 0.02 s, the rest carried over
    // A tween driven by the frame time would read 0.05 here. The tight tolerance tells the two
    // apart.
    EXPECT_NEAR(v, 0.04f, 1e-5f);
}

TEST_F(TweensTest, EasingShapesTheValueAndTheEndIsExact) {
    for (EaseMethod ease : {EaseMethod::Linear, EaseMethod::EaseIn, EaseMethod::EaseOut, EaseMethod::EaseInOut,
                            EaseMethod::BounceOut}) {
        // The locals are fresh for each ease, so completed counts one tween only. Each tween ends
        // within the 1.1 s of its pass, before the variables its lambdas refer to go out of scope.
        float v = -1;
        int completed = 0;
        Tweens::Float(2, 12, 1.0f, [&](float x) { v = x; }, {.ease = ease, .onComplete = [&] { ++completed; }});
        Seconds(0.5);
        // Linear, for example, expects 2 + 10 * 0.5 = 7. The tolerance leaves room for a frame
        // that doesn't land exactly on the half second.
        EXPECT_NEAR(v, 2 + 10 * Easing::Apply(ease, 0.5f), 0.15f) << static_cast<int>(ease);
        Seconds(0.6);
        EXPECT_FLOAT_EQ(v, 12.0f) << static_cast<int>(ease);
        EXPECT_EQ(completed, 1);
    }
    // A curve shapes the eased factor: here it overshoots and comes back.
    float v = 0;
    // The middle key gives a factor of 1.5 at half time, so the value is 0 + 10 * 1.5 = 15, beyond
    // the end value. The last key brings the factor back to 1.
    AnimationCurve overshoot{{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}};
    Tweens::Float(0, 10, 1.0f, [&](float x) { v = x; }, {.curve = overshoot});
    Seconds(0.5);
    EXPECT_NEAR(v, 15.0f, 0.5f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(v, 10.0f);
}

TEST_F(TweensTest, VectorAndColourTweensReachTheirEnds) {
    Vector3 p;
    Color c;
    Tweens::Vector({0, 0, 0}, {2, 4, -6}, 0.5f, [&](Vector3 x) { p = x; });
    Tweens::Colour(Color::black(), Color(1, 0.5f, 0, 0), 0.5f, [&](Color x) { c = x; });
    Seconds(0.25);
    EXPECT_NEAR(p.y, 2.0f, 0.1f);
    // Alpha is blended like the other channels: it runs from 1 to 0 and is at 0.5 halfway.
    EXPECT_NEAR(c.a, 0.5f, 0.05f);
    Seconds(0.3);
    EXPECT_EQ(p, Vector3(2, 4, -6));
    EXPECT_EQ(c, Color(1, 0.5f, 0, 0));
}

TEST_F(TweensTest, LoopsAndYoyo) {
    float v = 0;
    int completed = 0;
    // With yoyo the second loop runs backwards: 0 to 1 in the first second, 1 to 0 in the next. It
    // therefore ends on its start value, and completion is reported once after both loops, not
    // after each.
    Tweens::Float(0, 1, 1.0f, [&](float x) { v = x; }, {.loops = 2, .yoyo = true, .onComplete = [&] { ++completed; }});
    Seconds(1.5);
    EXPECT_NEAR(v, 0.5f, 0.02f);  // on the way back
    Seconds(0.6);
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_EQ(completed, 1);

    TweenHandle forever = Tweens::Float(0, 1, 0.5f, [&](float x) { v = x; }, {.loops = -1});
    // 10.25 s is 20.5 passes of 0.5 s, so without yoyo the value is halfway through the 21st pass.
    Seconds(10.25);
    EXPECT_TRUE(Tweens::IsActive(forever));
    EXPECT_NEAR(v, 0.5f, 0.05f);
}

TEST_F(TweensTest, TransformTweensStartFromWhereTheObjectIsAfterTheDelay) {
    GameObject* go = GameObject::Create("Mover");
    Tweens::MoveTo(go->transform(), {10, 0, 0}, 1.0f, {.delay = 0.5f});
    Seconds(0.25);
    go->transform()->SetPosition({0, 4, 0});  // moved by something else while waiting
    // One second has now passed: 0.5 s of delay and half of the 1 s move. Halfway from (0, 4, 0)
    // to (10, 0, 0) is (5, 2, 0); a start taken when MoveTo was called would leave y at 0.
    Seconds(0.75);
    EXPECT_NEAR(go->transform()->Position().x, 5.0f, 0.1f);
    EXPECT_NEAR(go->transform()->Position().y, 2.0f, 0.1f);
    Seconds(1.0);
    EXPECT_EQ(go->transform()->Position(), Vector3(10, 0, 0));
    EXPECT_EQ(Tweens::CountFor(go), 0);

    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({100, 0, 0});
    go->transform()->SetParent(parent->transform(), false);
    // The target is in the parent's space. Read as a world position it would give a local x of 1 -
    // 100 = -99. The scale tween runs beside it on the same transform, and neither ends the other.
    Tweens::MoveLocalTo(go->transform(), {1, 1, 1}, 0.2f);
    Tweens::ScaleTo(go->transform(), {2, 2, 2}, 0.2f);
    Seconds(0.3);
    EXPECT_EQ(go->transform()->LocalPosition(), Vector3(1, 1, 1));
    EXPECT_EQ(go->transform()->LocalScale(), Vector3(2, 2, 2));
}

TEST_F(TweensTest, MoveAlongASplineKeepsAnEvenSpeed) {
    GameObject* pathObject = GameObject::Create("Path");
    pathObject->transform()->SetPosition({0, 0, 5});
    // The middle handles bunch up near the start, so the plain parameter would race at the end.
    auto* spline = pathObject->AddComponent<BezierSpline>(
        std::vector<Vector3>{{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}, {10, 0, 0}});
    GameObject* coin = GameObject::Create("Coin");
    Tweens::MoveAlong(coin->transform(), spline, 1.0f);
    Seconds(0.5);
    // Half the time means half the length, so x is 5. The plain curve parameter at 0.5 would give
    // only 0.375 * 0.1 + 0.375 * 0.2 + 0.125 * 10 = 1.36. The z of 5 comes from the path object,
    // as the spline's points are local to it.
    EXPECT_NEAR(coin->transform()->Position().x, 5.0f, 0.2f);
    EXPECT_NEAR(coin->transform()->Position().z, 5.0f, 1e-5f);
    Seconds(0.6);
    EXPECT_NEAR(coin->transform()->Position().x, 10.0f, 1e-4f);
}

TEST_F(TweensTest, CallbacksMayKillAndStartTweensAndAFailingOneIsLogged) {
    Log::Capture log;
    float a = 0, b = 0;
    int later = 0;
    TweenHandle second = Tweens::Float(0, 1, 1.0f, [&](float v) { b = v; });
    Tweens::DelayedCall(0.1f, [&] {
        Tweens::Kill(second);
        Tweens::DelayedCall(0.1f, [&] { ++later; });
        // Thrown last, so the kill and the nested call have already taken effect. The tween
        // started below must still reach its end in spite of it.
        throw std::runtime_error("content bug");
    });
    Tweens::Float(0, 1, 0.5f, [&](float v) { a = v; });
    Seconds(0.6);
    EXPECT_FLOAT_EQ(a, 1.0f);
    // Killed at about 0.1 s, so b stops near 0.1. The nested call falls due about 0.1 s later,
    // well inside the 0.6 s.
    EXPECT_LT(b, 0.2f);
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(log.Contains("content bug"));
}

TEST_F(TweensTest, EngineResetDropsEveryTween) {
    int called = 0;
    Tweens::DelayedCall(0.1f, [&] { ++called; });
    Engine::Reset();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Tweens::DelayedCall(0.1f, [&] { ++called; });  // the package sets itself up again
    Seconds(0.2);
    // A count of 2 would mean that the call made before the reset had survived it.
    EXPECT_EQ(called, 1);
}

}  // namespace
