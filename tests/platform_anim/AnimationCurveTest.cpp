/*
 * Checks curve evaluation, key editing, JSON reading and the shared curve assets. The curve tests
 * build small curves in memory and compare them with values worked out by hand. The asset tests go
 * through CurveAsset::Load, which keeps loaded assets in a cache for the whole process. Their
 * fixture therefore empties that cache and resets the package directory around each test, so a
 * curve changed by one test can't reach the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/CurveAsset.h"
#include "platform/core/Log.h"
#include "platform/storage/Paths.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

// Takes the curve by value, so the shared ramp in the table keeps its own wrap modes.
AnimationCurve withWrap(AnimationCurve c, WrapMode pre, WrapMode post) {
    c.preWrapMode = pre;
    c.postWrapMode = post;
    return c;
}

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndWrapModes) {
    const AnimationCurve ramp = AnimationCurve::Linear(0, 0, 1, 10);
    // dt = 2, s = 0.25: h01 = 0.15625, h11 = -0.046875 -> 0.15625 * 4 - 0.046875 * 2 * 3
    const AnimationCurve tangentIn({Keyframe(0, 0, 0, 0), Keyframe(2, 4, 3, 0)});
    // s = 0.5: h00 = h01 = 0.5, h10 = 0.125 -> 1 + 0.125 * 1 * 2
    const AnimationCurve tangentOut({Keyframe(0, 1, 0, 2), Keyframe(1, 1, 0, 0)});
    // The step tangent on the first key holds 5 up to, but not including, the second key's time.
    const AnimationCurve step({Keyframe(0, 5, 0, kStepTangent), Keyframe(1, 9, 0, 0)});
    const AnimationCurve threeKeys({Keyframe(0, 0, 0, 10), Keyframe(1, 10, 10, -10), Keyframe(2, 0, -10, 0)});
    // Wrapped times fold back into the ramp's 0 to 1 range. Loop takes -0.25 to 0.75, which gives
    // 7.5. Ping-pong mirrors the second pass, so 1.25 reads 2 - 1.25 = 0.75, and 2.25 runs forward
    // again at 0.25. The ease at a quarter is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    const CurveCase cases[] = {
        {"linear inside", ramp, 0.25f, 2.5f},
        {"linear at the last key", ramp, 1.0f, 10.0f},
        {"clamped before", ramp, -1.0f, 0.0f},
        {"clamped after", ramp, 3.0f, 10.0f},
        {"in tangent", tangentIn, 0.5f, 0.34375f},
        {"out tangent", tangentOut, 0.5f, 1.25f},
        {"ease in-out midpoint", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease in-out quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"step holds the first value", step, 0.99f, 5.0f},
        {"step reaches the second key", step, 1.0f, 9.0f},
        {"second segment", threeKeys, 1.5f, 5.0f},
        {"loop after", withWrap(ramp, WrapMode::Loop, WrapMode::Loop), 1.25f, 2.5f},
        {"loop before", withWrap(ramp, WrapMode::Loop, WrapMode::Loop), -0.25f, 7.5f},
        {"ping-pong after", withWrap(ramp, WrapMode::PingPong, WrapMode::PingPong), 1.25f, 7.5f},
        {"ping-pong second return", withWrap(ramp, WrapMode::PingPong, WrapMode::PingPong), 2.25f, 2.5f},
        {"single key is constant", AnimationCurve({Keyframe(3, 7)}), -5.0f, 7.0f},
        {"no keys is zero", AnimationCurve(), 1.0f, 0.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurveTest, KeysStaySortedWhenAddedOrMoved) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(1, 10), 0);
    // The returned index is the key's place after sorting: time 0 goes in front of time 1 and gets
    // index 0.
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(0, 3), -1) << "a second key at the same time is refused";
    // Moving the key from time 0 to time 2 takes it past the one at time 1, so its index changes
    // from 0 to 1. Callers must go on with the returned index.
    EXPECT_EQ(c.MoveKey(0, Keyframe(2, 20)), 1);
    ASSERT_EQ(c.Length(), 2);
    EXPECT_EQ(c[0].time, 1);
    EXPECT_EQ(c[1].value, 20);
    EXPECT_EQ(c.MoveKey(5, Keyframe()), -1);
    // Replacing the last key's value keeps its time and tangents (the flight curves do this).
    AnimationCurve flight({Keyframe(0, 0, 0, 0), Keyframe(1, 3, 0.5f, 0.25f), Keyframe(2, 8, 1, 2)});
    Keyframe last = flight[2];
    last.value = 5;
    flight.MoveKey(2, last);
    EXPECT_EQ(flight[2], Keyframe(2, 5, 1, 2));
}

// A key may be an array of time, value, in tangent and out tangent, or an object with named
// fields.
TEST(AnimationCurveTest, ReadsJsonAndRejectsBrokenCurves) {
    AnimationCurve c;
    ASSERT_TRUE(AnimationCurve::FromJson(
        Json::parse(R"({"keys": [[0, 0, 0, 1], {"time": 1, "value": 2, "inTangent": "inf"}], "postWrapMode": "Loop"})"), c));
    EXPECT_EQ(c.Length(), 2);
    EXPECT_TRUE(std::isinf(c[1].inTangent));
    EXPECT_EQ(c.postWrapMode, WrapMode::Loop);
    // The first key's out tangent is finite; the infinite in tangent of the second key alone is
    // enough to hold the value 0.
    EXPECT_NEAR(c.Evaluate(0.5f), 0.0f, 1e-6f) << "an infinite tangent makes a step";

    std::string error;
    // On the first pass c still holds the two keys read above, so a length of 0 shows that a
    // failed read clears the output.
    for (const char* bad : {R"({"keys": 3})", R"({"keys": [[0]]})", R"({"keys": [["a", 1]]})", R"({"points": []})",
                            R"({"keys": [[0, 1, "steep"]]})"}) {
        EXPECT_FALSE(AnimationCurve::FromJson(Json::parse(bad), c, &error)) << bad;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(c.Length(), 0) << "a broken curve leaves nothing behind";
    }
}

class CurveAssetTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Has to come before a test's first Load, or an asset cached under another package
        // directory could be returned.
        CurveAsset::ClearCache();
    }
    void TearDown() override {
        CurveAsset::ClearCache();
        Paths::SetPackageDir({});
        EngineFixture::TearDown();
    }
};

TEST_F(CurveAssetTest, SharedFlightCurvesLoadOnceFromThePackage) {
    Paths::SetPackageDir(COINPUSHER_CONTENT_OUT);
    auto asset = CurveAsset::Load("Marlpit/AnimationCurves");
    ASSERT_NE(asset, nullptr);
    for (const char* name : {"Curve", "CurveAmulet", "CurvePoison"}) {
        auto curve = asset->Get(name);
        ASSERT_NE(curve, nullptr) << name;
        EXPECT_GE(curve->Length(), 2) << name;
    }
    EXPECT_EQ(asset->Get("Nope"), nullptr);
    // The same pointer comes back, so the second load is served from the cache.
    EXPECT_EQ(CurveAsset::Load("Marlpit/AnimationCurves"), asset);
    // Shared: a change through one holder shows through the next load.
    auto curve = asset->Get("Curve");
    Keyframe last = (*curve)[curve->Length() - 1];
    last.value = 42;
    // Only the value changes, so the key keeps its time and stays last.
    curve->MoveKey(curve->Length() - 1, last);
    EXPECT_EQ(CurveAsset::Load("Marlpit/AnimationCurves")->Get("Curve")->Keys().back().value, 42);
}

TEST_F(CurveAssetTest, MissingOrBrokenAssetIsAnErrorLineAndNull) {
    Paths::SetPackageDir(DataDir());
    std::filesystem::create_directories(DataDir() / "Curves");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before Load reads it. This one is valid JSON with a bad key; the next isn't JSON at all.
    std::ofstream(DataDir() / "Curves" / "Broken.json") << R"({"curves": {"A": {"keys": [[0, "x"]]}}})";
    std::ofstream(DataDir() / "Curves" / "NotJson.json") << "{curves";
    Log::Capture capture;
    EXPECT_EQ(CurveAsset::Load("Curves/Missing"), nullptr);
    EXPECT_EQ(CurveAsset::Load("Curves/Broken"), nullptr);
    EXPECT_EQ(CurveAsset::Load("Curves/NotJson"), nullptr);
    EXPECT_EQ(capture.Lines().size(), 3u);
    EXPECT_TRUE(capture.Contains("Curves/Broken"));
}

}  // namespace
