/*
 * Tests the Animator, which runs an AnimatorController's layers of states, takes transitions
 * between them, and applies the clips to the object's components. Most tests build a controller in
 * code, put it on a fresh object with Make, step the engine with Frames, and then read the current
 * state, its normalized time, the gauge's fill or the logged clip events. Frames without a length
 * run at 60 a second, so 30 of them are half of a 1 s clip. Later tests cover clips that drive
 * children and widgets, layers, unknown names and controllers read from JSON.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AnimTestKit.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/UISprite.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace animtest;
using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;

namespace {

class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Gauge::RegisterProperties();
    }

    // An object with a Gauge, a message log and an animator playing `controller`.
    Animator* Make(std::shared_ptr<AnimatorController> controller, std::vector<std::string> messages = {}) {
        // Each call points gauge and log at the newest object. A test with several animators has
        // to keep the earlier pointers itself.
        GameObject* go = GameObject::Create("animated");
        gauge = go->AddComponent<Gauge>();
        log = go->AddComponent<MessageLog>(std::move(messages));
        return go->AddComponent<Animator>(std::move(controller));
    }
    // Time in the current state as a fraction of its length. It isn't wrapped, so it goes above 1
    // after the end or on later loops.
    static float Nt(const Animator* a, int layer = 0) { return a->GetCurrentAnimatorStateInfo(layer).normalizedTime; }
    static std::string Current(const Animator* a, int layer = 0) { return a->GetCurrentAnimatorStateInfo(layer).name; }

    Gauge* gauge = nullptr;
    MessageLog* log = nullptr;
};

// Idle (default, no clip) and Fill (1 s, fill 0 -> 10, once).
std::shared_ptr<AnimatorController> IdleAndFill() {
    auto c = std::make_shared<AnimatorController>();
    auto& base = c->AddLayer("Base Layer");
    base.AddState("Idle").loop = 1;
    base.AddState("Fill", FillClip("Fill", 1, 0, 10));
    return c;
}

TEST_F(AnimatorTest, PlaysStatesAndReportsNormalizedTime) {
    Animator* a = Make(IdleAndFill());
    Frames(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // A state answers to its short name and to its name with the layer in front.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));

    a->Play("Fill");
    EXPECT_EQ(Current(a), "Fill") << "Play acts at once";
    EXPECT_FLOAT_EQ(Nt(a), 0);
    Frames(30);
    EXPECT_NEAR(Nt(a), 0.5f, 1e-4f);
    EXPECT_NEAR(gauge->fill, 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 1.0f);

    // With the 30 frames before, 70 frames have passed, about 1.17 lengths of the clip.
    Frames(40);
    EXPECT_GT(Nt(a), 1.0f) << "a state that doesn't loop runs past its end";
    EXPECT_FLOAT_EQ(gauge->fill, 10.0f) << "and holds its last pose";

    a->Play("Fill");
    EXPECT_GT(Nt(a), 1.0f) << "without a time the current state goes on";
    a->Play("Fill", 0, 0);
    EXPECT_FLOAT_EQ(Nt(a), 0);
    // Play only sets the time; the zero-length Update then applies the pose at 0.5 without moving
    // the clock.
    a->Play("Fill", 0, 0.5f);
    a->Update(0);
    EXPECT_FLOAT_EQ(gauge->fill, 5.0f);

    a->SetSpeed(2);
    a->Play("Fill", 0, 0);
    // 15 frames are 0.25 s, which speed 2 turns into half of the clip.
    Frames(15);
    EXPECT_NEAR(Nt(a), 0.5f, 1e-4f);
}

// Down -(trigger Rise)-> Rising (0.5 s) -(exit time)-> Up
std::shared_ptr<AnimatorController> Walls() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Rise", Type::Trigger);
    auto& base = c->AddLayer("Base Layer");
    // The transition names Rising before that state is added, so targets may be declared in any
    // order.
    base.AddState("Down").AddTransition("Rising").When("Rise");
    // Exit time is a fraction of the state's length: 1 is the end of the 0.5 s clip.
    base.AddState("Rising", FillClip("Rising", 0.5f, 0, 1)).AddTransition("Up").ExitTime(1);
    base.AddState("Up").loop = 1;
    return c;
}

TEST_F(AnimatorTest, TriggerStartsTransitionAndIsConsumed) {
    Animator* a = Make(Walls());
    Frames(5);
    EXPECT_EQ(Current(a), "Down");
    a->SetTrigger("Rise");
    // GetBool also reads a trigger and shows whether it is still pending.
    EXPECT_TRUE(a->GetBool("Rise"));
    Frames(1);
    EXPECT_EQ(Current(a), "Rising");
    EXPECT_FALSE(a->GetBool("Rise")) << "taking the transition uses the trigger up";

    // A trigger nobody uses waits; ResetTrigger takes it back.
    Frames(40);
    ASSERT_EQ(Current(a), "Up");
    // Up has no transitions, so nothing can consume this trigger and it stays set over the frames.
    a->SetTrigger("Rise");
    Frames(3);
    EXPECT_TRUE(a->GetBool("Rise"));
    a->ResetTrigger("Rise");
    EXPECT_FALSE(a->GetBool("Rise"));
}

TEST_F(AnimatorTest, ExitTimeTransitionFollowsTheEndOfTheState) {
    Animator* a = Make(Walls());
    a->SetTrigger(Animator::StringToHash("Rise"));
    Frames(1);
    ASSERT_EQ(Current(a), "Rising");
    int frames = 0;
    // The limit of 100 frames ends the loop if the state never finishes, so the test fails instead
    // of hanging.
    while (Current(a) == "Rising" && Nt(a) < 1.0f && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 30) << "0.5 s at 60 frames a second";
    EXPECT_EQ(Current(a), "Up") << "the exit time takes it on in the frame it reaches the end";
    EXPECT_FLOAT_EQ(gauge->fill, 1.0f) << "the rising clip ended at its last pose";
    // The transition has no duration, so it completes in the frame that takes it and leaves no
    // fade behind.
    EXPECT_FALSE(a->IsInTransition(0));
}

TEST_F(AnimatorTest, ConditionsOnBoolsFloatsAndIntegers) {
    struct Case {
        const char* what;
        Type type;
        Mode mode;
        float threshold;
        std::function<void(Animator&)> set;
        bool moves;
    };
    // Greater is strict: 0.5 against 0.5 and 2 against 2 both stay in A. In the last row an
    // accepted 5 would pass the threshold of 0, so staying in A shows that SetFloat left the
    // integer parameter alone.
    const Case cases[] = {
        {"bool true", Type::Bool, Mode::If, 0, [](Animator& a) { a.SetBool("p", true); }, true},
        {"bool left false", Type::Bool, Mode::If, 0, [](Animator&) {}, false},
        {"bool not set", Type::Bool, Mode::IfNot, 0, [](Animator&) {}, true},
        {"float above", Type::Float, Mode::Greater, 0.5f, [](Animator& a) { a.SetFloat("p", 0.6f); }, true},
        {"float equal is not above", Type::Float, Mode::Greater, 0.5f, [](Animator& a) { a.SetFloat("p", 0.5f); }, false},
        {"float below", Type::Float, Mode::Less, 0.5f, [](Animator& a) { a.SetFloat("p", 0.2f); }, true},
        {"int equals", Type::Int, Mode::Equals, 3, [](Animator& a) { a.SetInteger("p", 3); }, true},
        {"int differs", Type::Int, Mode::Equals, 3, [](Animator& a) { a.SetInteger("p", 4); }, false},
        {"int not equal", Type::Int, Mode::NotEqual, 0, [](Animator& a) { a.SetInteger("p", 1); }, true},
        {"int above", Type::Int, Mode::Greater, 2, [](Animator& a) { a.SetInteger("p", 2); }, false},
        {"wrong type is ignored", Type::Int, Mode::Greater, 0, [](Animator& a) { a.SetFloat("p", 5); }, false},
    };
    for (const auto& c : cases) {
        // A fresh controller for each row, since the type of "p" and the condition differ.
        auto controller = std::make_shared<AnimatorController>();
        controller->AddParameter("p", c.type);
        auto& base = controller->AddLayer("Base Layer");
        base.AddState("A").AddTransition("B").When("p", c.mode, c.threshold);
        base.AddState("B");
        Log::Capture quiet;
        Animator* a = Make(controller);
        c.set(*a);
        // One frame is enough to test the condition and, as the transition has no duration, to
        // arrive in B.
        Frames(1);
        EXPECT_EQ(Current(a), c.moves ? "B" : "A") << c.what;
        Destroy(a->gameObject());
    }
}

// The state is taken by value: the coroutine outlives the caller's temporary.
Routine PlayAndWait(Animator* a, std::string state, bool* done) {
    a->Play(state, 0, 0);
    co_await NextFrame();
    // The name is checked as well as the time: once another state is current, its normalized time
    // says nothing about the awaited one. The done flag is written through a pointer, so it has to
    // outlive the routine.
    while (a->GetCurrentAnimatorStateInfo(0).IsName(state) && a->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f)
        co_await NextFrame();
    *done = true;
}

// Adds nothing to Behaviour; it gives the tests a component that can run routines and listen for
// messages.
class Host : public Behaviour {};

TEST_F(AnimatorTest, UnscaledModeRunsWhileGameTimeIsPaused) {
    Animator* scaled = Make(IdleAndFill());
    Animator* unscaled = Make(IdleAndFill());
    // The second Make has pointed gauge at the unscaled object; the name keeps that clear for the
    // last check.
    Gauge* unscaledGauge = gauge;
    unscaled->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    bool done = false;
    Time::SetTimeScale(0);
    scaled->Play("Fill");
    // The routine runs on the unscaled animator's own object and gets through its waits while the
    // time scale is 0.
    unscaled->gameObject()->AddComponent<Host>()->StartRoutine(PlayAndWait(unscaled, "Fill", &done));
    Frames(30);
    EXPECT_FLOAT_EQ(Nt(scaled), 0) << "game time stands still";
    EXPECT_NEAR(Nt(unscaled), 0.5f, 1e-4f);
    EXPECT_FALSE(done);
    // This brings the total to 61 frames, one more than the 60 the clip lasts.
    Frames(31);
    EXPECT_TRUE(done) << "a popup waiting for its show state gets to the end";
    EXPECT_FLOAT_EQ(unscaledGauge->fill, 10.0f);
}

// A controller whose only state starts by itself, so a clip runs without a call to Play.
std::shared_ptr<AnimatorController> OneClip(std::shared_ptr<AnimationClip> clip) {
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base Layer").AddState("Clip", std::move(clip));
    return c;
}

// Every row runs for at least 2 s, well past the 1 s clip, in steps of different size. The order
// and number of events must not depend on the step: the event at 0 and the one exactly at the end
// both fire, and events at the same time keep the order in which they were added.
TEST_F(AnimatorTest, ClipEventsFireOnceEachAlsoWhenSeveralFallInOneFrame) {
    struct Case {
        const char* what;
        double frame;
        int frames;
        bool unscaled;
    };
    const Case cases[] = {
        {"small frames", 1.0 / 60.0, 120, false},
        {"frames of 0.3 s", 0.3, 7, false},
        {"frames landing on the event times", 0.25, 8, false},
        {"one frame over the whole clip", 5.0, 1, true},
    };
    for (const auto& c : cases) {
        auto clip = FillClip("Clip", 1, 0, 1);
        // The event at 1.5 s lies beyond the clip's length. The rows run past that time, yet it
        // must not fire.
        for (auto e : {ClipEvent(0, "A"), ClipEvent(0.25f, "B"), ClipEvent(0.5f, "C1"), ClipEvent(0.5f, "C2"), ClipEvent(1, "D"), ClipEvent(1.5f, "Never")})
            clip->AddEvent(e);
        Animator* a = Make(OneClip(clip), {"A", "B", "C1", "C2", "D", "Never"});
        if (c.unscaled) a->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
        Frames(c.frames, c.frame);
        EXPECT_EQ(log->Names(), (std::vector<std::string>{"A", "B", "C1", "C2", "D"})) << c.what;
        Destroy(a->gameObject());
        Frames(1);
    }
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsAtEveryPassIncludingTheWrap) {
    // 2.4 s cover two full passes and 0.4 of a third. At each wrap the End of one pass comes
    // before the Start of the next, and the third Mid at 2.5 isn't reached.
    const std::vector<std::string> expected{"Start", "Mid", "End", "Start", "Mid", "End", "Start"};
    for (bool oneFrame : {false, true}) {
        auto clip = FillClip("Loop", 1, 0, 1, WrapMode::Loop);
        for (auto e : {ClipEvent(0, "Start"), ClipEvent(0.5f, "Mid"), ClipEvent(1, "End")}) clip->AddEvent(e);
        Animator* a = Make(OneClip(clip), {"Start", "Mid", "End"});
        if (oneFrame) {
            a->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
            Frames(1, 2.4);
        } else {
            Frames(8, 0.3);
        }
        EXPECT_EQ(log->Names(), expected) << (oneFrame ? "one frame" : "frames of 0.3 s");
        // The normalized time keeps counting passes, while the pose uses only the part within the
        // pass: 2.4 gives a fill of 0.4.
        EXPECT_NEAR(Nt(a), 2.4f, 1e-3f);
        EXPECT_NEAR(gauge->fill, 0.4f, 1e-3f);
        Destroy(a->gameObject());
        Frames(1);
    }
}

TEST_F(AnimatorTest, EventCarriesItsStringAndMayRestartTheState) {
    auto clip = FillClip("Clip", 1, 0, 1);
    clip->AddEvent(ClipEvent(0.5f, "Say", "hello"));
    Animator* a = Make(OneClip(clip), {"Say"});
    // The handler holds a Ref instead of a raw pointer, as it is stored on another component and
    // called later.
    Ref<Animator> handle(a);
    // Both the log and this handler listen for "Say", so the message is recorded and the state
    // restarted from within the same event.
    a->gameObject()->AddComponent<Host>()->OnMessage("Say", [handle] { handle->Play("Clip", 0, 0); });
    // The event is due after 30 frames; the extra one makes sure it has been passed.
    Frames(31);
    ASSERT_EQ(log->entries.size(), 1u);
    EXPECT_EQ(log->entries[0].arg, "hello");
    EXPECT_LT(Nt(a), 0.1f) << "the handler's Play took effect";
    Frames(30);
    EXPECT_EQ(log->entries.size(), 2u) << "a new pass fires the event again";
}

// Both clips are constant, 0 and 10, so the fill shows the weight of the blend directly.
TEST_F(AnimatorTest, CrossfadeBlendsAndReportsTransition) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Go", Type::Trigger);
    auto& base = c->AddLayer("Base Layer");
    base.AddState("Low", FillClip("Low", 1, 0, 0, WrapMode::Loop)).AddTransition("High").When("Go").Duration(0.5f);
    base.AddState("High", FillClip("High", 1, 10, 10, WrapMode::Loop));
    Animator* a = Make(c);
    Frames(2);
    a->SetTrigger("Go");
    Frames(1);
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(Current(a), "Low") << "the source stays current while fading";
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("High"));
    // The fade lasts 0.5 s, or 30 frames. After 15 more frames it is half done and the fill is 5;
    // the frame that took the trigger adds no progress of its own.
    Frames(15);
    EXPECT_NEAR(gauge->fill, 5.0f, 0.01f);
    Frames(15);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(Current(a), "High");
    EXPECT_FLOAT_EQ(gauge->fill, 10.0f);
    // With no transition running, the next state's info is empty.
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "");
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStillAndStartsOverWhenEnabled) {
    Animator* a = Make(IdleAndFill());
    a->Play("Fill");
    Frames(6);
    a->SetEnabled(false);
    // 6 frames of the 1 s clip, so about 0.1; a disabled animator must still report it unchanged.
    const float nt = Nt(a);
    Frames(20);
    EXPECT_FLOAT_EQ(Nt(a), nt);
    a->SetEnabled(true);
    EXPECT_EQ(Current(a), "Idle") << "enabling goes back to the default state";

    a->SetKeepStateOnDisable(true);
    a->Play("Fill");
    Frames(6);
    // Here the whole object is switched off and on. No frame passes in between, so both the state
    // and its time of 6 / 60 = 0.1 must be as they were.
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    EXPECT_EQ(Current(a), "Fill");
    EXPECT_NEAR(Nt(a), 0.1f, 1e-4f);
}

TEST_F(AnimatorTest, ClipsDrivePositionsActiveFlagsAndEnabledFlagsOfChildren) {
    GameObject* root = GameObject::Create("root");
    GameObject* panel = GameObject::Create("Panel", root->transform());
    GameObject* icon = GameObject::Create("Icon", panel->transform());
    GameObject* badge = GameObject::Create("Badge", panel->transform());
    Gauge* g = root->AddComponent<Gauge>();
    auto clip = std::make_shared<AnimationClip>("Show", 1);
    clip->SetCurve("Panel/Icon", "Transform", "m_LocalPosition.x", AnimationCurve::Linear(0, 0, 1, 100));
    // A flag is driven by a curve of 0 and 1. The step tangent keeps it at 0 until 0.5 s, and then
    // the badge is switched on; the Gauge's curve below does the opposite.
    clip->SetCurve("Panel/Badge", "GameObject", "m_IsActive",
                   AnimationCurve({Keyframe(0, 0, 0, kStepTangent), Keyframe(0.5f, 1, 0, 0)}));
    clip->SetCurve("", "Gauge", "m_Enabled", AnimationCurve({Keyframe(0, 1, 0, kStepTangent), Keyframe(0.5f, 0, 0, 0)}));
    // No child has this path. The curve is skipped with a warning, and the others still have to
    // work.
    clip->SetCurve("Nope", "Transform", "m_LocalPosition.y", AnimationCurve::Linear(0, 0, 1, 1));
    // Capturing starts before the animator exists, so a warning given while it is being set up is
    // counted too.
    Log::Capture capture;
    Animator* a = root->AddComponent<Animator>(OneClip(clip));
    Frames(15);
    EXPECT_NEAR(icon->transform()->LocalPosition().x, 25.0f, 1e-3f);
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_TRUE(g->Enabled());
    // 45 frames in all make 0.75 s, past the switch at 0.5 s. The badge comes on although it was
    // inactive, so an inactive child can still be driven.
    Frames(30);
    EXPECT_NEAR(icon->transform()->LocalPosition().x, 75.0f, 1e-3f);
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_FALSE(g->Enabled());
    EXPECT_EQ(capture.Lines(Log::Level::Warning).size(), 1u) << "the missing child is reported once";
    EXPECT_TRUE(capture.Contains("Nope"));
    EXPECT_TRUE(a->IsActiveAndEnabled());
}

TEST_F(AnimatorTest, ClipsDriveWidgetFillAndAlpha) {
    GameObject* bar = GameObject::Create("bar");
    UISprite* sprite = bar->AddComponent<UISprite>();
    auto clip = std::make_shared<AnimationClip>("Fill", 1);
    clip->SetCurve("", "UISprite", "fillAmount", AnimationCurve::Linear(0, 0, 1, 1));
    // The alpha is addressed through the UIWidget type although the component on the object is a
    // UISprite.
    clip->SetCurve("", "UIWidget", "color.a", AnimationCurve::Linear(0, 1, 1, 0));
    EXPECT_TRUE(AnimatedProperty::IsRegistered("UIPanel", "alpha"));
    EXPECT_FALSE(AnimatedProperty::IsRegistered("UISprite", "wobble"));
    bar->AddComponent<Animator>(OneClip(clip));
    // At 0.25 s the fill has risen to 0.25 and the alpha has fallen from 1 to 0.75.
    Frames(15);
    EXPECT_NEAR(sprite->FillAmount(), 0.25f, 1e-4f);
    EXPECT_NEAR(sprite->Alpha(), 0.75f, 1e-4f);
}

TEST_F(AnimatorTest, LayersPlayByHashAndHigherLayersOverride) {
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base Layer").AddState("Idle", FillClip("Idle", 1, 1, 1, WrapMode::Loop));
    auto& overlay = c->AddLayer("Overlay");
    // The overlay starts in a state without a clip, so it writes nothing and the base layer's
    // value of 1 shows through.
    overlay.AddState("Empty");
    overlay.AddState("Flash", FillClip("Flash", 1, 7, 7));
    Animator* a = Make(c);
    Frames(1);
    EXPECT_FLOAT_EQ(gauge->fill, 1.0f);
    EXPECT_EQ(a->LayerCount(), 2);
    EXPECT_EQ(a->GetLayerIndex("Overlay"), 1);
    EXPECT_TRUE(a->HasState(1, Animator::StringToHash("Flash")));
    EXPECT_FALSE(a->HasState(0, Animator::StringToHash("Flash")));
    // Layer -1 leaves the layer open: the state is looked up by its hash and found on layer 1, the
    // only one with a Flash.
    a->Play(Animator::StringToHash("Flash"), -1, 0);
    Frames(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Overlay.Flash"));
    EXPECT_EQ(Current(a, 0), "Idle");
    EXPECT_FLOAT_EQ(gauge->fill, 7.0f);
    // At half weight the overlay blends over the base: 1 + (7 - 1) * 0.5 = 4.
    a->SetLayerWeight(1, 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(gauge->fill, 4.0f);
}

TEST_F(AnimatorTest, UnknownNamesAreWarnedAboutOnce) {
    Animator* a = Make(Walls());
    Log::Capture capture;
    a->Play("Nope");
    a->Play("Nope");
    a->SetTrigger("Missing");
    a->SetBool("Rise", true);  // a trigger set as a bool is still a trigger
    EXPECT_EQ(Current(a), "Down");
    // A layer index out of range gives an empty info and no transition. Neither call adds a
    // warning to the count below.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(7).name, "");
    EXPECT_FALSE(a->IsInTransition(7));
    // One for "Nope" despite two calls, one for "Missing", and one for setting the trigger as a
    // bool.
    EXPECT_EQ(capture.Lines(Log::Level::Warning).size(), 3u);
    Frames(1);
    EXPECT_EQ(Current(a), "Rising");
}

TEST_F(AnimatorTest, ControllerFromJson) {
    // Up is listed first but "default" names Down, so the start state doesn't depend on the order.
    // The condition gives no mode, which is enough for a trigger.
    const char* text = R"({
      "clips": {"Rise": {"length": 0.5, "curves": [{"type": "Gauge", "property": "fill", "keys": [[0, 0, 0, 2], [0.5, 1, 2, 0]]}],
                         "events": [{"time": 0.5, "function": "Risen", "string": "up"}]}},
      "parameters": [{"name": "Rise", "type": "Trigger"}, {"name": "speed", "type": "Float", "default": 1.5}],
      "layers": [{"name": "Base Layer", "default": "Down", "states": [
        {"name": "Up", "loop": true},
        {"name": "Down", "transitions": [{"to": "Rise", "conditions": [{"parameter": "Rise"}]}]},
        {"name": "Rise", "clip": "Rise", "transitions": [{"to": "Up", "exitTime": 1}]}
      ]}]})";
    std::string error;
    auto c = AnimatorController::FromJson(Json::parse(text), &error);
    ASSERT_NE(c, nullptr) << error;
    ASSERT_EQ(c->AnimationClips().size(), 1u);
    EXPECT_EQ(c->AnimationClips()[0]->Name(), "Rise");
    Animator* a = Make(c, {"Risen"});
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 1.5f);
    Frames(1);
    EXPECT_EQ(Current(a), "Down");
    a->SetTrigger("Rise");
    // One frame takes the trigger, 30 play the 0.5 s clip, and one is to spare.
    Frames(32);
    EXPECT_EQ(Current(a), "Up");
    // The event sits exactly at the clip's end, where the exit time also leaves the state. It must
    // still fire, and only once.
    EXPECT_EQ(log->Count("Risen"), 1);
    EXPECT_FLOAT_EQ(gauge->fill, 1.0f);

    // In turn: layers that aren't an array, a state with an unknown clip, a transition without a
    // target, and an unknown parameter type. Each must give null and an error text, not a partly
    // built controller.
    for (const char* bad : {R"({"layers": 3})", R"({"layers": [{"states": [{"name": "A", "clip": "missing"}]}]})",
                            R"({"layers": [{"states": [{"name": "A", "transitions": [{"conditions": []}]}]}]})",
                            R"({"parameters": [{"name": "p", "type": "Colour"}], "layers": []})"}) {
        EXPECT_EQ(AnimatorController::FromJson(Json::parse(bad), &error), nullptr) << bad;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
