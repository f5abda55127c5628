// The SDL2_mixer backend on SDL's dummy device: real mixing, no speakers needed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/audio/MixerAudioBackend.h"
#include "platform/core/Log.h"

using namespace engine;

namespace {

// A real clip from the built content, so the content has to be built before these tests run.
const std::string kLoop = (std::filesystem::path(COINPUSHER_CONTENT_OUT) / "Sounds/Coin_Move/0.wav").string();

class MixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        backend = MixerAudioBackend::Open(&error);
        // Cleared before the skip below, which returns from SetUp at once, so that the driver
        // choice does not leak into other tests in the process.
        unsetenv("SDL_AUDIODRIVER");
        if (!backend) GTEST_SKIP() << "no dummy audio device: " << error;
    }
    std::unique_ptr<MixerAudioBackend> backend;
};

// Both voices loop so that neither can end by itself between checks. Id 0 means nothing was
// played, and an id that was never handed out simply counts as not playing.
TEST_F(MixerBackendTest, VoicesPlayPauseAndStop) {
    int a = backend->Play(kLoop, 0.5f, 1.0f, -0.5f, true);
    int b = backend->Play(kLoop, 1.0f, 1.5f, 0.0f, true);  // a resampled copy
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(backend->IsPlaying(a));
    backend->SetVolume(a, 0.2f, 1.0f);
    backend->SetPaused(a, true);
    EXPECT_TRUE(backend->IsPlaying(a));  // paused still counts
    backend->SetPaused(a, false);
    backend->Stop(a);
    backend->Update(0.016f);
    EXPECT_FALSE(backend->IsPlaying(a));
    EXPECT_TRUE(backend->IsPlaying(b));
    backend->Stop(b);
    EXPECT_FALSE(backend->IsPlaying(b));
    EXPECT_FALSE(backend->IsPlaying(12345));
}

TEST_F(MixerBackendTest, AClipThatWillNotLoadIsReportedOnceAndPlaysNothing) {
    Log::Capture log;
    EXPECT_EQ(backend->Play("/no/such/clip.wav", 1, 1, 0, false), 0);
    // The second try asks for another pitch, so the report is remembered by clip and not by clip
    // and pitch.
    EXPECT_EQ(backend->Play("/no/such/clip.wav", 1, 1.5f, 0, false), 0);
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
