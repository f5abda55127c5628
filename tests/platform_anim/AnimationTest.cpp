/*
 * Tests the Animation component, which plays named clips on a GameObject and its children. The
 * fixture builds a small hierarchy with a Gauge and a MessageLog on the root, so the effect of a
 * clip can be read from the gauge, the coin's position or the recorded messages. Tests add clips,
 * start them and step the engine with Frames, or set a state's time and sample without any frame
 * passing.
 */
#include <gtest/gtest.h>

#include "AnimTestKit.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace animtest;

namespace {

class AnimationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Curves name their target by type and property strings, so Gauge's fill has to be
        // registered before a clip can drive it.
        Gauge::RegisterProperties();
        root = GameObject::Create("message");
        // Curve paths are relative to the root and leave its own name out: the coin is
        // "Container/Coin".
        GameObject* container = GameObject::Create("Container", root->transform());
        coin = GameObject::Create("Coin", container->transform());
        gauge = root->AddComponent<Gauge>();
        log = root->AddComponent<MessageLog>(std::vector<std::string>{"Arrived", "Moved"});
    }
    // Automatic play is off unless asked for, so a clip runs only once the test starts it.
    Animation* AddAnimation(bool playAutomatically = false) {
        auto* a = root->AddComponent<Animation>();
        a->SetPlayAutomatically(playAutomatically);
        return a;
    }
    float CoinX() const { return coin->transform()->LocalPosition().x; }

    GameObject* root = nullptr;
    GameObject* coin = nullptr;
    Gauge* gauge = nullptr;
    MessageLog* log = nullptr;
};

TEST_F(AnimationTest, SamplesAClipAtATimeAndFollowsANewCurve) {
    Animation* a = AddAnimation();
    auto clip = std::make_shared<AnimationClip>("Fly", 2);
    clip->SetCurve("Container/Coin", "Transform", "m_LocalPosition.x", AnimationCurve::Linear(0, 0, 2, 100));
    a->AddClip(clip);
    ASSERT_TRUE(a->Play("Fly"));
    AnimationState* s = (*a)["Fly"];
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->Length(), 2.0f);
    // A quarter of the 2 s clip is 0.5 s, where the 0 to 100 line reads 25.
    s->SetNormalizedTime(0.25f);
    a->Sample();
    EXPECT_FLOAT_EQ(CoinX(), 25.0f);

    // The flight curve is bent to end at a target and put back on the clip.
    a->GetClip("Fly")->SetCurve("Container/Coin", "Transform", "m_LocalPosition.x", AnimationCurve::Linear(0, 0, 2, -40));
    // The state's time is still a quarter of the way, so the new curve gives -40 * 0.25 = -10.
    a->Sample();
    EXPECT_FLOAT_EQ(CoinX(), -10.0f);
    EXPECT_EQ(clip->Curves().size(), 1u) << "the curve replaced the one on the same property";

    // The clip is applied straight to the hierarchy here, at a time in seconds and without the
    // component's state.
    clip->SampleAnimation(*root, 2.0f);
    EXPECT_FLOAT_EQ(CoinX(), -40.0f);
}

TEST_F(AnimationTest, PlayStopAndWrapModes) {
    Animation* a = AddAnimation();
    a->AddClip(FillClip("Once", 0.5f, 0, 1));
    a->AddClip(FillClip("Loop", 0.5f, 0, 1, WrapMode::Loop));
    a->AddClip(FillClip("Clamp", 0.5f, 0, 1, WrapMode::ClampForever));
    Log::Capture capture;
    EXPECT_FALSE(a->Play("Missing"));
    EXPECT_TRUE(capture.Contains("Missing"));

    a->Play("Once");
    // 15 frames at 60 a second are 0.25 s, half of the clip.
    Frames(15);
    EXPECT_TRUE(a->IsPlaying("Once"));
    EXPECT_NEAR(gauge->fill, 0.5f, 1e-3f);
    a->Play("Once");
    EXPECT_NEAR((*a)["Once"]->GetTime(), 0.25f, 1e-3f) << "playing a clip that plays doesn't rewind it";
    // Together with the first 15 frames this makes about 0.58 s, past the 0.5 s end.
    Frames(20);
    EXPECT_FALSE(a->IsPlaying("Once"));
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FLOAT_EQ(gauge->fill, 1.0f) << "a finished clip leaves its last pose";
    EXPECT_FLOAT_EQ((*a)["Once"]->GetTime(), 0.0f);

    EXPECT_EQ((*a)["Loop"]->GetWrapMode(), WrapMode::Loop) << "a real-time driver reads the clip's mode here";
    a->Play("Loop");
    // 45 frames are 0.75 s: one full pass and half of the second, so fill is back at 0.5.
    Frames(45);
    EXPECT_TRUE(a->IsPlaying("Loop"));
    EXPECT_NEAR(gauge->fill, 0.5f, 1e-3f);
    a->Play("Clamp");
    EXPECT_FALSE(a->IsPlaying("Loop")) << "playing one clip stops the others";
    // Twice the clip's length: ClampForever holds the last pose and still counts as playing,
    // unlike Once.
    Frames(60);
    EXPECT_TRUE(a->IsPlaying("Clamp"));
    EXPECT_FLOAT_EQ(gauge->fill, 1.0f);
    a->Stop();
    EXPECT_FALSE(a->IsPlaying());
}

TEST_F(AnimationTest, EventsFireOnceEachAndRealTimeModeRunsAtTimeScaleZero) {
    Animation* a = AddAnimation();
    auto clip = FillClip("Show", 1, 0, 1);
    clip->AddEvent(ClipEvent(0.2f, "Moved"));
    clip->AddEvent(ClipEvent(0.9f, "Arrived", "gold"));
    a->AddClip(clip);
    Time::SetTimeScale(0);
    a->Play("Show");
    Frames(90);
    EXPECT_TRUE(log->entries.empty()) << "game time is paused";
    EXPECT_TRUE(a->IsPlaying("Show"));
    // The mode is switched while the clip is already playing; it goes on from time 0, where the
    // paused game clock left it.
    a->SetIgnoreTimeScale(true);
    // Three frames of 0.3 s come to 0.9 s, right at the second event. The 30 short frames after
    // them carry the clip past its end, so rounding at 0.9 doesn't decide the result.
    Frames(3, 0.3);
    Frames(30);
    EXPECT_EQ(log->Names(), (std::vector<std::string>{"Moved", "Arrived"}));
    EXPECT_EQ(log->entries[1].arg, "gold");
    EXPECT_FALSE(a->IsPlaying("Show"));
}

TEST_F(AnimationTest, DefaultClipPlaysWhenTheObjectBecomesActive) {
    // The object is switched off before the component is added, so nothing can start until
    // SetActive(true).
    root->SetActive(false);
    auto* a = root->AddComponent<Animation>();
    auto clip = FillClip("Blink", 1, 0, 1);
    a->SetClip(clip);
    EXPECT_EQ(a->GetClipCount(), 1);
    EXPECT_FALSE(a->IsPlaying());
    root->SetActive(true);
    EXPECT_TRUE(a->IsPlaying("Blink"));
    // Moves the clip to about 0.5 s, so a time of 0 after the next activation can only come from a
    // restart.
    Frames(30);
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_FLOAT_EQ((*a)["Blink"]->GetTime(), 0.0f) << "each activation starts it over";
    // Removing the clip also clears it as the default clip and drops its state.
    a->RemoveClip("Blink");
    EXPECT_EQ(a->Clip(), nullptr);
    EXPECT_EQ(a->GetState("Blink"), nullptr);
}

}  // namespace
