/*
 * Checks that an animation clip and a particle system keep running on real time while the game's
 * time scale is 0. A helper builds an object with a clip, three timed events and a recorder; the
 * tests start the clip, let frames or seconds pass through the fixture, then read the recorder,
 * the position and the playing flags. The time scale is shared by the whole engine, so teardown
 * puts it back to 1 for whichever test runs next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_core/IgnoreTimeScaleAnimation.h"
#include "game_core/IgnoreTimeScaleParticleSystem.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Records the clip events that reach its object.
class EventLog : public Behaviour {
public:
    std::vector<std::string> received;

protected:
    void Awake() override {
        // The handler keeps the bare pointer, which stays valid after the loop because it points
        // at a string literal.
        for (const char* name : {"Begin", "Middle", "End"})
            OnMessage(name, [this, name](const MessageArg& a) {
                // The pointer form of the cast yields null for a payload of another type, so such
                // a message is logged with empty text instead of throwing.
                const auto* s = std::any_cast<std::string>(&a);
                received.push_back(std::string(name) + ":" + (s ? *s : ""));
            });
    }
};

}  // namespace

class RealtimeEffectsTest : public EngineFixture {
protected:
    // An object with a one-second clip "Open" sliding x from 0 to 2, and events at 0, 0.5 and 1.
    IgnoreTimeScaleAnimation* MakeAnimated(WrapMode mode) {
        GameObject* g = GameObject::Create("Chest");
        auto clip = std::make_shared<AnimationClip>("Open", 1.0f);
        clip->wrapMode = mode;
        clip->SetCurve("", "Transform", "m_LocalPosition.x", AnimationCurve::Linear(0, 0, 1, 2));
        clip->AddEvent({0.0f, "Begin", "a"});
        clip->AddEvent({0.5f, "Middle", "b"});
        clip->AddEvent({1.0f, "End", "c"});
        auto* animation = g->AddComponent<Animation>();
        animation->SetPlayAutomatically(false);
        animation->AddClip(clip);
        log_ = g->AddComponent<EventLog>();
        return g->AddComponent<IgnoreTimeScaleAnimation>();
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }
    EventLog* log_ = nullptr;
};

TEST_F(RealtimeEffectsTest, AClipRunsToItsEndWhileGameTimeIsPausedAndDeliversEachEventOnce) {
    auto* anim = MakeAnimated(WrapMode::Once);
    Frames(1);
    Time::SetTimeScale(0);
    anim->Play("Open", true);
    Frames(1);
    // The event at time 0 arrives with the first step.
    EXPECT_EQ(log_->received, (std::vector<std::string>{"Begin:a"}));
    Seconds(0.6);
    // The curve climbs 2 units per second, so 0.6 s gives x = 1.2; the tolerance of 0.1 equals
    // 0.05 s of play and absorbs the frame that ran before.
    EXPECT_NEAR(anim->transform()->LocalPosition().x, 1.2f, 0.1f);
    // About 1.6 s have now passed on a clip of 1 s, so the last event is due and x must rest at
    // the curve's end.
    Seconds(1.0);
    EXPECT_EQ(log_->received, (std::vector<std::string>{"Begin:a", "Middle:b", "End:c"}));
    EXPECT_FALSE(anim->IsRealtimePlaying());
    EXPECT_FLOAT_EQ(anim->transform()->LocalPosition().x, 2.0f);
    EXPECT_FALSE(anim->IsPlaying("Open"));
}

TEST_F(RealtimeEffectsTest, ALoopingClipDeliversItsEventsOnlyOnTheFirstPassAndRunsOnGameTimeWithoutDoubling) {
    auto* anim = MakeAnimated(WrapMode::Loop);
    Frames(1);
    // Game time runs too: the animation's own clock must not add events or pace of its own.
    anim->Play("Open", true);
    Seconds(3.2);
    EXPECT_EQ(log_->received, (std::vector<std::string>{"Begin:a", "Middle:b", "End:c"}));
    EXPECT_TRUE(anim->IsRealtimePlaying());
    // After three full passes the progress still has to be below 1, so it wraps with the loop
    // instead of adding up.
    EXPECT_LT(anim->ProgressTime(), 1.0f);
    anim->Stop();
    EXPECT_FALSE(anim->IsPlaying("Open"));
    EXPECT_FALSE(anim->IsRealtimePlaying());
}

TEST_F(RealtimeEffectsTest, WithoutAnAnimationTheRoutineEndsAtOnceAndGameTimePlayIsTheAnimationsOwn) {
    auto* bare = GameObject::Create("Bare")->AddComponent<IgnoreTimeScaleAnimation>();
    Frames(1);
    bare->Play("Open", true);
    Frames(2);
    EXPECT_FALSE(bare->IsRealtimePlaying());
    EXPECT_EQ(bare->GetAnimationClip("Open"), nullptr);

    auto* anim = MakeAnimated(WrapMode::Once);
    Frames(1);
    anim->Play("Open", false);
    EXPECT_TRUE(anim->IsPlaying("Open"));
    EXPECT_NE(anim->GetAnimationClip("Open"), nullptr);
    // The clip was started on game time, so two real seconds at scale 0 leave it playing although
    // it is only one second long.
    Time::SetTimeScale(0);
    Seconds(2);
    EXPECT_TRUE(anim->IsPlaying("Open"));  // game time stands still
}

TEST_F(RealtimeEffectsTest, ANonLoopingParticleSystemOnRealTimeStopsAndClearsAfterItsDuration) {
    GameObject* g = GameObject::Create("Sparks");
    // Kept inactive while it is assembled, so the settings, the second component and the stopped
    // time are in place before activation starts anything.
    g->SetActive(false);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->main.duration = 0.5f;
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    // A lifetime of 2 s outlasts the 0.7 s this test runs, so a count of 0 at the end means the
    // particles were cleared, not that they aged out.
    ps->main.startLifetime = 2.0f;
    ps->emission.rateOverTime = 40;
    g->AddComponent<IgnoreTimeScaleParticleSystem>();
    Time::SetTimeScale(0);
    g->SetActive(true);
    Seconds(0.3);
    EXPECT_GT(ps->ParticleCount(), 0);
    Seconds(0.4);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsStopped());
}
