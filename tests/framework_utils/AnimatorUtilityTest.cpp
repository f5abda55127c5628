/*
 * Checks the animator helpers: whether a state is still playing, waiting for it to end, setting
 * floats, finding clips and moving a curve key, and that the shared curves load once. Make builds
 * a fresh animator with two one-second states, and the tests advance frames or seconds before
 * asking about it. Null animators, inactive objects, missing layers and bad key indexes are passed
 * on purpose, because the helpers have to answer those calls quietly.
 */
#include <gtest/gtest.h>

#include "framework/AnimationCurves.h"
#include "framework/Utiltity/AnimatorUtility.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Time.h"
#include "platform/storage/Paths.h"
#include "support/EngineFixture.h"

using namespace engine;
using Utiltity::AnimatorUtility;

namespace {

class AnimatorUtilityTest : public EngineFixture {
protected:
    // "Show" (1 s, once) is the default state; "Idle" loops.
    Animator* Make() {
        // Both clips last one second, so the times in the tests below can be read as passes
        // through a state.
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("Speed", AnimatorController::ParameterType::Float);
        auto& base = c->AddLayer("Base Layer");
        base.AddState("Show", std::make_shared<AnimationClip>("ShowClip", 1.0f)).loop = 0;
        base.AddState("Idle", std::make_shared<AnimationClip>("IdleClip", 1.0f)).loop = 1;
        return GameObject::Create("popup")->AddComponent<Animator>(c);
    }
};

TEST_F(AnimatorUtilityTest, PlayingMeansTheRightStateBeforeItsEnd) {
    Animator* a = Make();
    Frames(1);
    EXPECT_TRUE(AnimatorUtility::IsPlaying(a, "Show"));
    EXPECT_FALSE(AnimatorUtility::IsPlaying(a, "Idle"));
    EXPECT_FALSE(AnimatorUtility::IsPlaying(a, "Show", 1));   // no such layer
    EXPECT_FALSE(AnimatorUtility::IsPlaying(a, "Show", -1));
    EXPECT_FALSE(AnimatorUtility::IsPlaying(nullptr, "Show"));
    // A disabled animator counts as not playing, even with "Show" as its state.
    a->SetEnabled(false);
    EXPECT_FALSE(AnimatorUtility::IsPlaying(a, "Show"));
    a->SetEnabled(true);
    // Restarts the state at time 0, so the 1.1 s below are measured from its beginning.
    a->Play("Show", 0, 0);
    Seconds(1.1);
    // Still the current state, but played to its end.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Show");
    EXPECT_FALSE(AnimatorUtility::IsPlaying(a, "Show"));
    // A looping state past its first pass counts as done too.
    a->Play("Idle", 0, 0);
    // At 1.5 s the one-second loop is halfway through its second pass, yet it is reported as not
    // playing.
    Seconds(1.5);
    EXPECT_FALSE(AnimatorUtility::IsPlaying(a, "Idle"));
}

// Writes down the frame in which the wait lets go; the caller's counter must outlive the routine.
Routine Waiter(Ref<Animator> a, const char* state, long long& endFrame) {
    co_await AnimatorUtility::WaitWhilePlaing(a, state, 0);
    endFrame = Time::FrameCount();
}

// "Idle" is not the current state, so its wait ends on the next frame. "Show" has a second to run
// and holds its waiter for more than 50 frames.
TEST_F(AnimatorUtilityTest, WaitingEndsOneFrameLaterOrWhenTheStateEnds) {
    Animator* a = Make();
    Frames(1);
    long long notPlaying = -1, show = -1;
    long long start = Time::FrameCount();
    a->StartRoutine(Waiter(a, "Idle", notPlaying));
    a->StartRoutine(Waiter(a, "Show", show));
    Frames(1);
    EXPECT_EQ(notPlaying, start + 1);
    EXPECT_EQ(show, -1);
    Seconds(1.2);
    EXPECT_GT(show, start + 50);
}

TEST_F(AnimatorUtilityTest, FloatsOnlyReachActiveAnimators) {
    Animator* a = Make();
    AnimatorUtility::SetFloat(a, "Speed", 2.0f);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 2.0f);
    a->gameObject()->SetActive(false);
    AnimatorUtility::SetFloat(a, "Speed", 5.0f);
    // The 5 was dropped while the object was inactive, so the earlier 2 still stands.
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 2.0f);
    AnimatorUtility::SetFloat(nullptr, "Speed", 5.0f);  // nothing to do, nothing fails
}

TEST_F(AnimatorUtilityTest, ClipsByName) {
    Animator* a = Make();
    ASSERT_NE(AnimatorUtility::GetAnimationClip(a, "IdleClip"), nullptr);
    EXPECT_EQ(AnimatorUtility::GetAnimationClip(a, "IdleClip")->Name(), "IdleClip");
    // An unknown clip name and a null animator both give null, so callers must check the result.
    EXPECT_EQ(AnimatorUtility::GetAnimationClip(a, "Nope"), nullptr);
    EXPECT_EQ(AnimatorUtility::GetAnimationClip(nullptr, "IdleClip"), nullptr);
}

TEST(AnimatorUtilityCurveTest, AdjustPositionMovesOneKeysValue) {
    AnimationCurve curve({Keyframe{0, 0, 1, 2}, Keyframe{0.5f, 1, 3, 4}, Keyframe{1, 2, 5, 6}});
    // Only the x of the vector is used, as the key's new value: key 2 goes from value 2 to 5,
    // while its time 1 and its last two numbers stay.
    AnimationCurve& same = AnimatorUtility::AdjustPosition(curve, 2, Vector3(5, 7, 9));
    EXPECT_EQ(&same, &curve);
    EXPECT_EQ(curve[2], (Keyframe{1, 5, 5, 6}));
    EXPECT_EQ(curve[1], (Keyframe{0.5f, 1, 3, 4}));
    // The curve has keys 0 to 2, so -1 and 3 lie just outside on either side and must change
    // nothing.
    for (int bad : {-1, 3}) {
        AnimatorUtility::AdjustPosition(curve, bad, Vector3(9, 9, 9));
        EXPECT_EQ(curve.Length(), 3);
        EXPECT_EQ(curve[2].value, 5);
    }
    AnimationCurve empty;
    EXPECT_TRUE(AnimatorUtility::AdjustPosition(empty, 0, Vector3(1, 0, 0)).Empty());
}

TEST_F(AnimatorUtilityTest, SharedCurvesLoadOnce) {
    // The package folder has to be set before Instance is first asked for the curves.
    Paths::SetPackageDir(COINPUSHER_SOURCE_CONTENT);
    AnimationCurves* curves = AnimationCurves::Instance();
    ASSERT_NE(curves, nullptr);
    EXPECT_EQ(AnimationCurves::Instance(), curves);
    for (auto* c : {curves->Curve.get(), curves->CurveAmulet.get(), curves->CurvePoison.get()}) {
        ASSERT_NE(c, nullptr);
        EXPECT_GE(c->Length(), 2);
    }
    // Paths holds its folder for the whole process, so it is put back for the tests that follow.
    Paths::SetPackageDir({});
}

}  // namespace
