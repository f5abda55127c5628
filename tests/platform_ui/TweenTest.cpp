// The tween core: easing values, repetition styles, directions, finish lists, clocks; and the
// widget tweens built on it.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/tweens/TweenAlpha.h"
#include "platform/ui/tweens/TweenColor.h"
#include "platform/ui/tweens/TweenFill.h"
#include "platform/ui/tweens/TweenPosition.h"
#include "platform/ui/tweens/TweenRotation.h"
#include "platform/ui/tweens/TweenScale.h"
#include "platform/ui/tweens/TweenWidth.h"
#include "platform/ui/UISprite.h"

using namespace engine;

namespace {
// Records what the tween hands to OnUpdate. Factor() reads the tween's own progress, mFactor, so a
// test can check progress separately from the last value delivered.
struct Probe : Tweener {
    // Starts below the 0 to 1 range, so a probe that was never updated can't look like one that
    // sits at its start.
    float last = -1;
    bool finished = false;
    int samples = 0;
    void OnUpdate(float f, bool isFinished) override {
        last = f;
        finished = isFinished;
        ++samples;
    }
    float Factor() const { return mFactor; }
};
}  // namespace

// The tests that call Step by hand run no engine frames, so the probe moves only by the deltas
// they pass in.
class TweenTest : public UiFixture {
protected:
    Probe* NewProbe(float duration = 1, Tweener::Style style = Tweener::Style::Once) {
        auto* p = GameObject::Create("probe")->AddComponent<Probe>();
        p->duration = duration;
        p->style = style;
        return p;
    }
    // Steps on a clock of our own: `time` starts at 0 and moves by `dt` each step.
    static void StepBy(Probe* p, float dt, int steps, float& time) {
        // `time` is advanced before Step sees it, and it is a reference, so later calls carry on
        // along the same clock.
        for (int i = 0; i < steps; ++i) p->Step(dt, time += dt);
    }
};

TEST(EasingTest, MethodsGiveTheirShapes) {
    struct Case {
        EaseMethod method;
        bool steeper;
        float factor, expected;
    };
    using M = EaseMethod;
    // The expected values follow from the curves. Plain EaseIn at 0.5 is 1 - sin(45°) = 0.2929;
    // steeper squares it to 0.25. Plain EaseInOut at 0.25 is 0.25 - 1/(2π) = 0.0908. BounceOut
    // mirrors the bounce: 1 - 0.765625 = 0.234375. The last two rows hold factors outside 0 to 1,
    // which are clamped first.
    const std::vector<Case> cases = {
        {M::Linear, false, 0.3f, 0.3f},       {M::EaseIn, false, 0.5f, 0.2928932f}, {M::EaseOut, false, 0.5f, 0.7071068f},
        {M::EaseInOut, false, 0.25f, 0.0908451f}, {M::EaseInOut, true, 0.5f, 0.5f},  {M::EaseInOut, true, 0.25f, 0.125f},
        {M::EaseIn, true, 0.5f, 0.25f},       {M::EaseOut, true, 0.5f, 0.75f},      {M::BounceOut, false, 0.5f, 0.234375f},
        {M::BounceIn, false, 0.545454f, 0.75f}, {M::BounceIn, false, 0.9545454f, 0.984375f}, {M::BounceIn, false, 1.0f, 1.0f},
        {M::Linear, false, 1.5f, 1.0f},       {M::EaseOut, false, -1.0f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Easing::Apply(c.method, c.factor, c.steeper), c.expected, 1e-5)
            << "method " << static_cast<int>(c.method) << " at " << c.factor;
    // The arcs meet at 1.
    for (float join : {0.363636f, 0.727272f, 0.90909f}) {
        // Each join belongs to one arc and the float just below it to the arc before, so the two
        // checks catch a jump between them.
        EXPECT_NEAR(Easing::Bounce(join), 1.0f, 1e-5);
        EXPECT_NEAR(Easing::Bounce(std::nextafter(join, 0.0f)), 1.0f, 1e-5);
    }
}

TEST_F(TweenTest, StylesRunOnceLoopOrGoBackAndForth) {
    struct Case {
        Tweener::Style style;
        int steps;  // of 0.25 s on a 1 s tween, after the starting step
        float factor;
        bool enabled;
    };
    using S = Tweener::Style;
    // Loop keeps the fraction, so 5 steps make 1.25 and give 0.25. PingPong folds at the ends:
    // 1.25 gives 0.75, 2.0 gives 0 and 2.25 gives 0.25. Quarters are exact in binary, so four
    // steps land on 1 with no rounding past it.
    const std::vector<Case> cases = {
        {S::Once, 4, 1.0f, true},     // exactly at the end: one more step finishes it
        {S::Once, 5, 1.0f, false},    // past it: clamped, finished, disabled
        {S::Loop, 5, 0.25f, true},    {S::Loop, 9, 0.25f, true},
        {S::PingPong, 5, 0.75f, true}, {S::PingPong, 8, 0.0f, true}, {S::PingPong, 9, 0.25f, true},
    };
    for (const auto& c : cases) {
        auto* p = NewProbe(1, c.style);
        float t = 0;
        // The starting step has a zero delta: it sets the start time without moving the factor, so
        // the step counts in the table stay exact.
        p->Step(0, t);
        StepBy(p, 0.25f, c.steps, t);
        EXPECT_NEAR(p->Factor(), c.factor, 1e-5) << "style " << static_cast<int>(c.style) << " steps " << c.steps;
        EXPECT_EQ(p->Enabled(), c.enabled) << "style " << static_cast<int>(c.style) << " steps " << c.steps;
    }
}

TEST_F(TweenTest, PingPongTurnsAroundAtBothEnds) {
    auto* p = NewProbe(1, Tweener::Style::PingPong);
    float t = 0;
    p->Step(0, t);
    StepBy(p, 0.25f, 5, t);
    EXPECT_EQ(p->direction(), Tweener::Direction::Reverse);
    StepBy(p, 0.25f, 4, t);  // 0.75 -> 0.5 -> 0.25 -> 0 -> -0.25 folds to 0.25
    EXPECT_NEAR(p->Factor(), 0.25f, 1e-5);
    EXPECT_EQ(p->direction(), Tweener::Direction::Forward);
}

TEST_F(TweenTest, PlayingInReverseFinishesAtZeroAndCanRunAgainFromTheStart) {
    auto* p = NewProbe(1);
    float t = 0;
    p->Step(0, t);
    // Four steps reach 1 and the fifth goes past it, which is what finishes the tween.
    StepBy(p, 0.25f, 5, t);
    ASSERT_TRUE(p->finished);
    ASSERT_NEAR(p->last, 1.0f, 1e-6);

    p->PlayReverse();
    p->Step(0, t);  // a new start time after the re-enable
    // The mirror of the forward run: 1 falls to 0 in four steps, and the fifth reaches -0.25, is
    // clamped to 0 and finishes.
    StepBy(p, 0.25f, 5, t);
    EXPECT_TRUE(p->finished);
    EXPECT_NEAR(p->last, 0.0f, 1e-6);
    EXPECT_FALSE(p->Enabled());

    // Forward again after finishing at 1 needs a reset to run the whole way.
    p->PlayForward();
    p->ResetToBeginning();
    EXPECT_NEAR(p->Factor(), 0.0f, 1e-6);
    p->Step(0, t);
    StepBy(p, 0.25f, 2, t);
    EXPECT_NEAR(p->Factor(), 0.5f, 1e-5);
}

TEST_F(TweenTest, ZeroDurationLandsOnTheEndAtTheFirstStep) {
    auto* p = NewProbe(0);
    // A zero duration gets a fixed, very high rate instead of a division by zero. The 0.016 s step
    // below then adds 16, far past the end.
    EXPECT_FLOAT_EQ(p->amountPerDelta(), 1000.0f);
    p->Step(0.016f, 0);
    EXPECT_TRUE(p->finished);
    EXPECT_FLOAT_EQ(p->last, 1.0f);
    EXPECT_FALSE(p->Enabled());
}

TEST_F(TweenTest, DelayHoldsTheStartAndDurationChangesKeepTheDirection) {
    auto* p = NewProbe(1);
    p->delay = 0.5f;
    // With the delay, motion may begin at 10.0 + 0.5 = 10.5. The step at 10.45 is dropped whole;
    // the one at 10.55 counts its full 0.1 delta, not just the 0.05 s since 10.5.
    p->Step(0, 10.0f);  // the first step takes the start time
    p->Step(0.1f, 10.45f);
    EXPECT_FLOAT_EQ(p->Factor(), 0.0f);
    p->Step(0.1f, 10.55f);  // moving from 0.5 s after the first step on
    EXPECT_NEAR(p->Factor(), 0.1f, 1e-4);

    auto* r = NewProbe(2);
    r->PlayReverse();
    r->duration = 4;
    // The rate follows the new duration, 1/4 a second, and keeps the minus sign that PlayReverse
    // gave it.
    EXPECT_FLOAT_EQ(r->amountPerDelta(), -0.25f);
}

TEST_F(TweenTest, ToggleTurnsTheDirection) {
    auto* p = NewProbe(1);
    p->PlayReverse();
    p->SetTweenFactor(0);
    p->Toggle();
    EXPECT_EQ(p->direction(), Tweener::Direction::Forward);
    p->SetTweenFactor(0.4f);
    p->Toggle();
    EXPECT_EQ(p->direction(), Tweener::Direction::Reverse);
    p->Toggle();
    EXPECT_EQ(p->direction(), Tweener::Direction::Forward);
}

TEST_F(TweenTest, FinishListsRunOneShotsOnceAndKeepTheRest) {
    auto* p = NewProbe(0.5f);
    std::vector<std::string> calls;
    Tweener* seen = nullptr;
    int removed = 0;
    p->AddOnFinished([&] {
        calls.push_back("always");
        seen = Tweener::current;
        // `removed` is captured by reference: it gets its real handle further down, after this
        // callback is registered but before the list runs.
        p->RemoveOnFinished(removed);  // taken out while the list runs: it doesn't run
        p->AddOnFinished([&] { calls.push_back("added"); }, true);
    });
    p->AddOnFinished([&] { calls.push_back("once"); }, true);
    removed = p->AddOnFinished([&] { calls.push_back("removed"); });

    auto* receiver = GameObject::Create("receiver");
    struct Receiver : Behaviour {
        Tweener* got = nullptr;
        void Awake() override {
            // any_cast needs the exact stored type, so the message must carry a Tweener*; a Probe*
            // would throw.
            OnMessage("Done", [this](const MessageArg& a) { got = std::any_cast<Tweener*>(a); });
        }
    };
    auto* r = receiver->AddComponent<Receiver>();
    p->eventReceiver = receiver;
    p->callWhenFinished = "Done";

    auto run = [&] {
        p->ResetToBeginning();
        p->PlayForward();
        float t = 0;
        p->Step(0, t);
        // Two steps of 0.3 s on a 0.5 s tween give 0.6 and then 1.2, so the second one finishes
        // it.
        StepBy(p, 0.3f, 2, t);
    };
    run();
    EXPECT_EQ(calls, (std::vector<std::string>{"always", "once"}));
    EXPECT_EQ(seen, p);
    EXPECT_EQ(Tweener::current, nullptr);
    EXPECT_EQ(r->got, p);
    calls.clear();
    run();
    // The one-shot added during the first run waited for this one. It comes before "always"
    // because lasting entries go back on the list after the run, behind anything added meanwhile.
    EXPECT_EQ(calls, (std::vector<std::string>{"added", "always"}));
}

TEST_F(TweenTest, BeginReusesTheGroupZeroTween) {
    auto* go = GameObject::Create("thing", root->transform());
    auto* grouped = go->AddComponent<TweenScale>();
    grouped->tweenGroup = 2;
    auto* first = TweenScale::Begin(go, 1, {2, 2, 2});
    // The existing tween is in group 2, so Begin passes over it and adds its own; the next Begin
    // finds that one and only retargets it.
    EXPECT_NE(first, grouped);
    EXPECT_EQ(TweenScale::Begin(go, 1, {3, 3, 3}), first);
    EXPECT_EQ(go->GetComponents<TweenScale>().size(), 2u);
    EXPECT_EQ(first->to, (Vector3{3, 3, 3}));
}

TEST_F(TweenTest, TheThreeClocksAdvanceOnTheirOwnTime) {
    auto make = [&](TweenClock clock) {
        // At 100 s the tween can't finish during the test, and the factor times 100 reads as
        // seconds elapsed.
        auto* p = NewProbe(100);
        p->SetClock(clock);
        return p;
    };
    auto* game = make(TweenClock::GameTime);
    auto* real = make(TweenClock::RealTime);
    auto* physics = make(TweenClock::PhysicsStep);
    long long stepsBefore = Time::FixedStepCount();
    Seconds(1);
    // Game time and real time went together; the physics tween moved by whole fixed steps.
    EXPECT_NEAR(game->Factor() * 100, Time::GameTime(), 1e-3);
    EXPECT_NEAR(real->Factor() * 100, Time::UnscaledTime(), 1e-3);
    EXPECT_NEAR(physics->Factor() * 100, (Time::FixedStepCount() - stepsBefore) * 0.02, 1e-3);
    EXPECT_GT(physics->Factor(), 0.0f);

    float g = game->Factor(), p = physics->Factor(), r = real->Factor();
    Time::SetTimeScale(0);  // a popup paused the game
    Seconds(1);
    EXPECT_FLOAT_EQ(game->Factor(), g);
    EXPECT_FLOAT_EQ(physics->Factor(), p);
    EXPECT_NEAR((real->Factor() - r) * 100, 1.0, 0.02);
}

TEST_F(TweenTest, APhysicsTweenOnRealTimeAddsTheFrameDeltaAtEachStep) {
    auto* p = NewProbe(100);
    // Physics steps decide when this tween moves, but real time decides by how much: the whole
    // frame delta at each step. Two steps in a 0.05 s frame add 0.1 s, where fixed steps would add
    // 0.04 s.
    p->updateOn = Tweener::UpdateOn::PhysicsStep;
    p->ignoreTimeScale = true;
    Frames(1, 0.02);  // start
    float before = p->Factor();
    long long steps = Time::FixedStepCount();
    Frames(1, 0.05);  // two physics steps in this frame
    // An assert, since the expected value below is built on exactly two steps.
    ASSERT_EQ(Time::FixedStepCount() - steps, 2);
    EXPECT_NEAR((p->Factor() - before) * 100, 2 * 0.05, 1e-4);
}

TEST_F(TweenTest, WidgetTweensMoveTheirTargetsOverTime) {
    auto* w = AddRect("w", root, {0, 0}, 100, 20);
    auto* t = TweenPosition::Begin(w->gameObject(), 1, {200, 0, 0});
    int finished = 0;
    t->AddOnFinished([&] { ++finished; });
    Seconds(0.5);
    // The tolerance of 4 units is 0.02 s of travel at 200 units a second.
    EXPECT_NEAR(w->transform()->LocalPosition().x, 100, 4);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(w->transform()->LocalPosition().x, 200);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(t->Enabled());
}

TEST_F(TweenTest, EveryWidgetTweenReachesItsEnd) {
    auto* panel = AddPanel("panel", 1);
    auto* w = AddRect("w", panel->gameObject(), {0, 0}, 100, 20);
    auto* go = w->gameObject();
    w->SetType(UIBasicSprite::Type::Filled);
    // With zero duration Begin applies the end value before it returns, so the checks down to the
    // fill need no frame.
    TweenScale::Begin(go, 0, {2, 3, 1});
    EXPECT_EQ(go->transform()->LocalScale(), (Vector3{2, 3, 1}));
    TweenRotation::Begin(go, 0, Quaternion::Euler(0, 0, 90));
    EXPECT_NEAR(go->transform()->LocalEulerAngles().z, 90, 1e-3);
    TweenAlpha::Begin(go, 0, 0.25f);
    EXPECT_FLOAT_EQ(w->Alpha(), 0.25f);
    TweenAlpha::Begin(panel->gameObject(), 0, 0.5f);
    EXPECT_FLOAT_EQ(panel->Alpha(), 0.5f);
    TweenWidth::Begin(go, 0, 333);
    EXPECT_EQ(w->Width(), 333);
    TweenColor::Begin(go, 0, Color::red());
    EXPECT_EQ(w->GetColor(), Color::red());
    TweenFill::Begin(go, 0, 0.4f);
    EXPECT_FLOAT_EQ(w->FillAmount(), 0.4f);

    // Starts from the widget's current fill, the 0.4 left by the call above.
    auto* fill = TweenFill::Begin(go, 1, 0.0f);
    fill->method = EaseMethod::EaseIn;
    Seconds(0.5);
    // Halfway, EaseIn has covered 0.2929 of the way, so about 0.283 is left. A linear tween would
    // be at 0.2, outside the tolerance.
    EXPECT_NEAR(w->FillAmount(), 0.4f - 0.4f * 0.2928932f, 0.03f);
}
