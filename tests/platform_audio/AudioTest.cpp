/*
 * Checks the Audio front end against a silent backend that records calls and keeps voices with
 * their volume, pan and pause state. Tests act through Audio, then compare what it reports with
 * what reached the backend. Time passes through Frames and Seconds, which end clips, move followed
 * sounds, advance playlists and run fades. The clip names are not real files, so the clips last
 * the default one second, and the waits are set just short of or just beyond that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class AudioTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto backend = std::make_unique<SilentAudioBackend>();
        // The raw pointer is taken before the move, because the local unique_ptr no longer holds
        // the backend once Audio::Start has taken it. The fixture does not own what it points to.
        silent = backend.get();
        Audio::Start(std::move(backend));
        Define("Blip", {"blip.wav"}, 0.5f);
        Define("Loop", {"loop.wav"}, 1.0f, true);
        // The limit of 50 leaves room for the 40 plays of the variation test, which lets no time
        // pass between them. With the default of 8, older voices would be stopped along the way.
        Define("Clinks", {"a.wav", "b.wav", "c.wav"}, 1.0f, false, 50);
        Define("Near", {"near.wav"}, 1.0f, false, 8, 5.0f, 25.0f);
        Audio::Library().Define(Playlist{"Music", {"m0.wav", "m1.wav"}, 0.8f, true});
        Audio::Library().Define(Playlist{"Jingle", {"j0.wav"}, 1.0f, false});
    }

    static void Define(const std::string& name, std::vector<std::string> clips, float volume, bool loop = false,
                       int maxVoices = 8, float minDistance = 5.0f, float maxDistance = 60.0f) {
        SoundGroup g;
        g.name = name;
        g.variations = std::move(clips);
        g.volume = volume;
        g.loop = loop;
        g.maxVoices = maxVoices;
        g.minDistance = minDistance;
        g.maxDistance = maxDistance;
        Audio::Library().Define(g);
    }

    // Looks the voice up in the backend on each call, so the result reflects its current volume
    // and pan. A voice that has ended throws, which fails the test with a message instead of
    // dereferencing null.
    const SilentAudioBackend::Voice& VoiceOf(const SoundVoice& v) const {
        const auto* found = silent->FindVoice(v.id);
        if (!found) throw std::runtime_error("voice is not playing");
        return *found;
    }

    SilentAudioBackend* silent = nullptr;
};

TEST_F(AudioTest, PlayAsksTheBackendForTheGroupsClipAtTheCombinedVolume) {
    Audio::SetMasterVolume(0.8f);
    SoundVoice v = Audio::Play("Blip", 0.5f, 1.25f);
    ASSERT_TRUE(v.Played()) << v.error;
    auto plays = silent->CallsOf("play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "blip.wav");
    // 0.5 x 0.5 x 0.8 makes 0.2.
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f * 0.5f * 0.8f);  // requested x group x master
    EXPECT_FLOAT_EQ(plays[0].pitch, 1.25f);
    EXPECT_FLOAT_EQ(plays[0].pan, 0.0f);
    EXPECT_TRUE(Audio::IsPlaying(v));
    EXPECT_EQ(Audio::PlayingCount("Blip"), 1);
}

TEST_F(AudioTest, UnknownGroupPlaysNothingSaysWhyAndIsLoggedOnce) {
    Log::Capture log;
    SoundVoice first = Audio::Play("Nope");
    SoundVoice second = Audio::PlayAt("Nope", {1, 2, 3});
    EXPECT_FALSE(first.Played());
    EXPECT_FALSE(second.Played());
    EXPECT_NE(first.error.find("Nope"), std::string::npos);
    EXPECT_TRUE(silent->CallsOf("play").empty());
    // Play and PlayAt both fail for the same name, yet one warning is expected, so the record of
    // reported names has to cover both ways of playing.
    EXPECT_EQ(log.Lines(Log::Level::Warning).size(), 1u);
}

TEST_F(AudioTest, VariationsAreAllUsedAndNeverRepeatBackToBack) {
    std::set<std::string> used;
    std::string last;
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(Audio::Play("Clinks").Played());
        // The last backend call is the play just made, since no voice reaches its limit or its end
        // here. The empty starting value of last lets the first comparison pass.
        std::string clip = silent->Calls().back().clip;
        EXPECT_NE(clip, last) << "play " << i;
        used.insert(clip);
        last = clip;
    }
    EXPECT_EQ(used.size(), 3u);
}

TEST_F(AudioTest, AGroupOverItsVoiceLimitStopsItsOldestVoice) {
    Define("Two", {"two.wav"}, 1.0f, false, 2);
    // The limit is 2, so the third play pushes out a, the first one started, and the new sound is
    // still heard.
    SoundVoice a = Audio::Play("Two"), b = Audio::Play("Two"), c = Audio::Play("Two");
    EXPECT_FALSE(Audio::IsPlaying(a));
    EXPECT_TRUE(Audio::IsPlaying(b));
    EXPECT_TRUE(Audio::IsPlaying(c));
    EXPECT_EQ(Audio::PlayingCount("Two"), 2);
}

TEST_F(AudioTest, OneShotsEndWithTheirClipWhileLoopsGoOn) {
    SoundVoice once = Audio::Play("Blip");  // clips that are not files last the default second
    SoundVoice loop = Audio::Play("Loop");
    // The one-second clip is still playing at 0.9 s and over at 1.1 s.
    Seconds(0.9);
    EXPECT_TRUE(Audio::IsPlaying(once));
    Seconds(0.2);
    EXPECT_FALSE(Audio::IsPlaying(once));
    EXPECT_TRUE(Audio::IsPlaying(loop));
    EXPECT_EQ(Audio::PlayingCount("Blip"), 0);
}

TEST_F(AudioTest, SoundAtAPointIsAttenuatedAndPannedFromTheListener) {
    // Without a listener a 3D sound plays at full volume, centred.
    SoundVoice free = Audio::PlayAt("Near", {15, 0, 0});
    EXPECT_FLOAT_EQ(VoiceOf(free).volume, 1.0f);
    EXPECT_FLOAT_EQ(VoiceOf(free).pan, 0.0f);

    GameObject* ears = GameObject::Create("Listener");
    Audio::SetListener(ears->transform());
    struct Case { Vector3 at; float volume; float panSign; };
    // Full volume up to 5 units, silent from 25, linear between.
    const Case cases[] = {{{3, 0, 0}, 1.0f, 1}, {{-15, 0, 0}, 0.5f, -1}, {{0, 0, 20}, 0.25f, 0}, {{30, 0, 0}, 0.0f, 1}};
    for (const Case& c : cases) {
        SoundVoice v = Audio::PlayAt("Near", c.at);
        ASSERT_TRUE(v.Played());
        EXPECT_NEAR(VoiceOf(v).volume, c.volume, 1e-5f) << c.at.x << "," << c.at.z;
        if (c.panSign == 0)
            EXPECT_NEAR(VoiceOf(v).pan, 0.0f, 1e-5f);
        else
            EXPECT_GT(VoiceOf(v).pan * c.panSign, 0.1f);
    }
    // This voice is also at distance 15. It started before there was a listener, and no frame has
    // run since, so its volume changed without waiting for an update. With five voices in the
    // group it is also below the limit of 8.
    EXPECT_NEAR(VoiceOf(free).volume, 0.5f, 1e-5f);  // the listener applies to voices already playing
}

TEST_F(AudioTest, FollowingSoundTracksItsObjectAndStopsWhenItIsGone) {
    GameObject* ears = GameObject::Create("Listener");
    Audio::SetListener(ears->transform());
    GameObject* coin = GameObject::Create("Coin");
    GameObject* other = GameObject::Create("Other");
    coin->transform()->SetPosition({5, 0, 0});
    other->transform()->SetPosition({5, 0, 0});
    SoundVoice onCoin = Audio::PlayFollowing("Near", coin->transform());
    SoundVoice onOther = Audio::PlayFollowing("Near", other->transform());
    EXPECT_FLOAT_EQ(VoiceOf(onCoin).volume, 1.0f);

    coin->transform()->SetPosition({15, 0, 0});
    // The new position reaches the voice with the next frame, not when the transform is set.
    // Distance 15 again gives half volume.
    Frames(1);
    EXPECT_NEAR(VoiceOf(onCoin).volume, 0.5f, 1e-5f);

    Destroy(coin);
    Frames(2);
    EXPECT_FALSE(Audio::IsPlaying(onCoin));
    EXPECT_TRUE(Audio::IsPlaying(onOther));

    other->SetActive(false);  // back in its pool: off the table
    // Deactivating the followed object ends the sound just as destroying it does, which matters
    // for pooled objects that are never destroyed.
    Frames(1);
    EXPECT_FALSE(Audio::IsPlaying(onOther));
    EXPECT_FALSE(Audio::PlayFollowing("Near", nullptr).Played());
}

TEST_F(AudioTest, StoppingByGroupAndByObject) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    SoundVoice blipOnA = Audio::PlayFollowing("Blip", a->transform());
    SoundVoice loopOnA = Audio::PlayFollowing("Loop", a->transform());
    SoundVoice blipOnB = Audio::PlayFollowing("Blip", b->transform());
    SoundVoice flatBlip = Audio::Play("Blip");
    SoundVoice flatLoop = Audio::Play("Loop");
    ASSERT_TRUE(Audio::StartPlaylist("Music"));

    // No frame runs in this test, so a voice that is gone was ended by the call above the check
    // and not by its clip running out. The calls widen step by step: one group on one object,
    // everything on an object, one group everywhere, then all effects.
    Audio::StopGroupOn("Blip", a->transform());
    EXPECT_FALSE(Audio::IsPlaying(blipOnA));
    EXPECT_TRUE(Audio::IsPlaying(loopOnA));
    EXPECT_TRUE(Audio::IsPlaying(blipOnB));
    EXPECT_TRUE(Audio::IsPlaying(flatBlip));

    Audio::StopAllOn(a->transform());
    EXPECT_FALSE(Audio::IsPlaying(loopOnA));
    EXPECT_TRUE(Audio::IsPlaying(flatLoop));

    Audio::StopGroup("Blip");
    EXPECT_FALSE(Audio::IsPlaying(blipOnB));
    EXPECT_FALSE(Audio::IsPlaying(flatBlip));
    EXPECT_TRUE(Audio::IsPlaying(flatLoop));

    Audio::StopAllSounds();
    EXPECT_FALSE(Audio::IsPlaying(flatLoop));
    EXPECT_EQ(Audio::CurrentPlaylist(), "Music");  // music is not a sound effect
    // The one voice left is the playlist's.
    EXPECT_EQ(silent->Voices().size(), 1u);
}

TEST_F(AudioTest, MasterVolumeIsForEffectsAndPlaylistMasterForMusic) {
    SoundVoice effect = Audio::Play("Loop");
    ASSERT_TRUE(Audio::StartPlaylist("Music"));
    // Voices are ordered by id, so the last entry is the newest voice. This works as long as
    // nothing is played after the playlist starts.
    auto music = [&] { return silent->Voices().rbegin()->second.volume; };  // started last
    EXPECT_FLOAT_EQ(music(), 0.8f);

    Audio::SetMasterVolume(0.0f);
    EXPECT_FLOAT_EQ(VoiceOf(effect).volume, 0.0f);
    EXPECT_FLOAT_EQ(music(), 0.8f);

    Audio::SetMasterVolume(1.0f);
    Audio::SetPlaylistMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(VoiceOf(effect).volume, 1.0f);
    // The playlist's own 0.8 times the playlist master of 0.5 gives 0.4. Muting zeroes the output
    // without touching the stored volumes, so the same 0.4 returns afterwards.
    EXPECT_FLOAT_EQ(music(), 0.4f);

    Audio::SetMuted(true);
    EXPECT_FLOAT_EQ(VoiceOf(effect).volume, 0.0f);
    EXPECT_FLOAT_EQ(music(), 0.0f);
    Audio::SetMuted(false);
    EXPECT_FLOAT_EQ(music(), 0.4f);

    Audio::SetMasterVolume(3.0f);  // volumes are 0..1
    EXPECT_FLOAT_EQ(Audio::MasterVolume(), 1.0f);
}

TEST_F(AudioTest, PauseHoldsEveryVoiceIncludingNewOnesUntilResumed) {
    SoundVoice before = Audio::Play("Blip");
    ASSERT_TRUE(Audio::StartPlaylist("Jingle"));
    Seconds(0.5);
    Audio::PauseAll();
    // A voice started during the pause is accepted but begins paused, so its full second is still
    // ahead of it when sounds resume.
    SoundVoice during = Audio::Play("Blip");
    for (const auto& [id, v] : silent->Voices()) EXPECT_TRUE(v.paused) << v.clip;

    // Three seconds would outlast both the effects and the non-looping playlist if paused time
    // counted.
    Seconds(3.0);
    EXPECT_TRUE(Audio::IsPlaying(before));
    EXPECT_TRUE(Audio::IsPlaying(during));
    EXPECT_EQ(Audio::CurrentPlaylist(), "Jingle");

    Audio::ResumeAll();
    // The first voice has now played 0.5 + 0.6 = 1.1 s and is over, the second just 0.6 s. Another
    // 0.5 s finishes that one as well.
    Seconds(0.6);
    EXPECT_FALSE(Audio::IsPlaying(before));  // had half a second left
    EXPECT_TRUE(Audio::IsPlaying(during));
    Seconds(0.5);
    EXPECT_FALSE(Audio::IsPlaying(during));
}

TEST_F(AudioTest, PlaylistPlaysItsClipsInTurnAndLoops) {
    ASSERT_TRUE(Audio::StartPlaylist("Music"));
    auto current = [&] { return silent->CallsOf("play").back().clip; };
    EXPECT_EQ(current(), "m0.wav");
    // The extra 0.05 s carries the test over the clip change. After one more second, 2.05 s in
    // all, the two-clip list has wrapped to its first clip.
    Seconds(1.05);
    EXPECT_EQ(current(), "m1.wav");
    EXPECT_EQ(Audio::CurrentClipIndex(), 1);
    Seconds(1.0);
    EXPECT_EQ(current(), "m0.wav");

    // Asking for the playlist that plays keeps it where it is; another one replaces it.
    size_t plays = silent->CallsOf("play").size();
    EXPECT_TRUE(Audio::StartPlaylist("Music"));
    EXPECT_EQ(silent->CallsOf("play").size(), plays);
    EXPECT_TRUE(Audio::StartPlaylist("Jingle"));
    EXPECT_EQ(current(), "j0.wav");
    // Replacing a playlist stops its voice, so the two never sound together.
    EXPECT_EQ(silent->Voices().size(), 1u);

    // A playlist that does not loop ends after its last clip.
    Seconds(1.1);
    EXPECT_EQ(Audio::CurrentPlaylist(), "");
    EXPECT_TRUE(silent->Voices().empty());
    EXPECT_FALSE(Audio::StartPlaylist("Unknown"));
}

TEST_F(AudioTest, PlaylistFadeRunsOnRealTimeAndANewFadeReplacesIt) {
    ASSERT_TRUE(Audio::StartPlaylist("Music"));
    auto music = [&] { return silent->Voices().rbegin()->second.volume; };
    Time::SetTimeScale(0.0f);  // a popup has stopped game time
    Audio::FadePlaylistVolume(0.0f, 1.0f);
    EXPECT_TRUE(Audio::IsFading());
    Seconds(0.5);
    // Half of a one-second fade from 1 to 0. The tolerance allows for about one frame, which moves
    // the volume by 1/60.
    EXPECT_NEAR(Audio::PlaylistVolume(), 0.5f, 0.02f);
    EXPECT_NEAR(music(), 0.8f * Audio::PlaylistVolume(), 1e-4f);

    Audio::FadePlaylistVolume(1.0f, 0.25f);  // from where the first fade had got to
    Seconds(0.125);
    // The new fade starts at about 0.5 and is halfway to 1 after 0.125 s, hence 0.75. A frame now
    // moves the volume by about 0.033, so the tolerance is wider.
    EXPECT_NEAR(Audio::PlaylistVolume(), 0.75f, 0.04f);
    Seconds(0.2);
    EXPECT_FALSE(Audio::IsFading());
    EXPECT_FLOAT_EQ(Audio::PlaylistVolume(), 1.0f);
    EXPECT_FLOAT_EQ(music(), 0.8f);

    Audio::FadePlaylistVolume(0.3f, 0.0f);  // no time: at once
    EXPECT_FLOAT_EQ(Audio::PlaylistVolume(), 0.3f);
    Audio::FadePlaylistVolume(0.0f, 1.0f);
    Audio::SetPlaylistVolume(0.6f);  // setting the volume cancels the fade
    // Had the fade from 0.3 kept running, the volume would be near 0.15 by now.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Audio::PlaylistVolume(), 0.6f);
}

TEST_F(AudioTest, EngineResetForgetsThePackage) {
    Audio::Play("Loop");
    Engine::Reset();
    EXPECT_FALSE(Audio::IsStarted());
    EXPECT_FALSE(Audio::HasGroup("Loop"));
}

}  // namespace
