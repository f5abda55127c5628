// The built content must carry a sound for every group name the game plays.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/WavInfo.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/storage/Paths.h"
#include "support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The manifest, groups.json, and the files counted by the size check are both looked for below
// this folder.
const fs::path kSounds = fs::path(COINPUSHER_CONTENT_OUT) / "Sounds";

// Table sounds are "<element>_<event>" for every element and event the table knows.
const char* const kElements[] = {"Coin",     "SilverCoin",     "CoinShower", "GoldBar", "CoinBig",
                                 "CoinMegaThrongle", "CoinWall", "CoinXP", "GiantCoin", "SecretBonusBox",
                                 "Amfora",   "Amulet",         "Crystal",    "Puzzle"};
const char* const kEvents[] = {"Carry", "Move", "Down", "Drop", "Score"};

const char* const kNamedSounds[] = {
    "no_score", "CoinLandLow", "CoinLandMed", "CoinLandHigh", "CoinCantDrop", "Coins_Counter_Regen_Change",
    "Shake1", "Shake2", "Shake3", "Booster_Coin_Spawn", "Coin_Gold_Mega_Touch_Table", "Mega_Coin_Effect_Activate",
    "Mega_Throngle_Effect_Activate", "Mega_Throngle_Pusher_Return", "Coin_Score", "Double_Coin_Score",
    "Triple_Coin_Score", "Coin_Attack_Score", "Coins_Counter_Change", "Gold_Bars_Counter_Change",
    "Shake_Counter_Change", "Lobby_Button_Play_Click", "Lobby_Dot_Appear", "Lobby_Locked_Portal_Click",
    "Lobby_You_Are_Here", "Boosts_Click_Buy", "Feature_Click", "Puzzle_Slide", "Reward_Of_Completed_Puzzle",
    "Reward_Of_Amulet_Show", "PopupShowing", "PopupHiding"};

// These names have to occur in the lists above as well, because the loop check looks them up
// without testing for null.
const char* const kLoops[] = {"Coin_Move", "Coin_Carry", "GoldBar_Carry", "Mega_Throngle_Effect_Activate"};

// Joins the 32 fixed names with 14 x 5 = 70 table names. Coin_Score comes from both sources and is
// just checked twice. A new element or event therefore needs a sound for each new combination, or
// the content test fails.
std::vector<std::string> AllGameSounds() {
    std::vector<std::string> names(std::begin(kNamedSounds), std::end(kNamedSounds));
    for (const char* e : kElements)
        for (const char* ev : kEvents) names.push_back(std::string(e) + "_" + ev);
    return names;
}

class SoundContentTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests can rely on a loaded
    // library.
    void SetUp() override { ASSERT_TRUE(library.Load(kSounds / "groups.json")) << "manifest missing in " << kSounds; }
    SoundLibrary library;
};

TEST_F(SoundContentTest, EveryGameSoundHasPlayableClips) {
    for (const std::string& name : AllGameSounds()) {
        const SoundGroup* g = library.FindGroup(name);
        ASSERT_NE(g, nullptr) << name;
        ASSERT_FALSE(g->variations.empty()) << name;
        for (const std::string& clip : g->variations) {
            // The clip is opened exactly as the library returns it, so loading must already have
            // turned it into a usable path.
            auto info = WavInfo::Read(clip);
            ASSERT_TRUE(info.has_value()) << clip;
            // The bounds catch clips that are practically empty as well as effects long enough to
            // be music, and they apply to the looping sounds too.
            EXPECT_GT(info->Seconds(), 0.03) << clip;
            EXPECT_LT(info->Seconds(), 2.0) << clip;
        }
    }
    // The loop above stops the test at the first missing group, so these lookups cannot return
    // null.
    for (const char* loop : kLoops) EXPECT_TRUE(library.FindGroup(loop)->loop) << loop;
    EXPECT_FALSE(library.FindGroup("Coin_Drop")->loop);
}

TEST_F(SoundContentTest, BothPlaylistsHaveMusicAndTheWholeSetStaysSmall) {
    for (const char* name : {"Music", "LobbyMusic"}) {
        const Playlist* p = library.FindPlaylist(name);
        ASSERT_NE(p, nullptr) << name;
        for (const std::string& clip : p->clips) {
            auto info = WavInfo::Read(clip);
            ASSERT_TRUE(info.has_value()) << clip;
            EXPECT_GT(info->Seconds(), 4.0) << clip;
        }
    }
    uintmax_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSounds))
        if (entry.is_regular_file()) bytes += entry.file_size();
    // The limit is 3 MiB for every regular file below the folder, manifest included.
    EXPECT_LT(bytes, 3u * 1024 * 1024);
}

// Leaves Audio unstarted so that the tests can watch it start. The package folder is global state
// and is reset before the base teardown, so it does not carry over to later tests.
class AudioStartTest : public EngineFixture {
protected:
    void TearDown() override {
        Paths::SetPackageDir({});
        EngineFixture::TearDown();
    }
};

TEST_F(AudioStartTest, FirstCallStartsSilentlyWhenHeadlessWithTheContentGroups) {
    // The folder is set before the first Audio call, since that call starts the package and loads
    // its groups from there.
    Paths::SetPackageDir(COINPUSHER_CONTENT_OUT);
    EXPECT_FALSE(Audio::IsStarted());
    SoundVoice v = Audio::Play("Coin_Drop");
    ASSERT_TRUE(v.Played()) << v.error;
    EXPECT_STREQ(Audio::Backend()->Name(), "silent");
    EXPECT_TRUE(Audio::StartPlaylist("LobbyMusic"));
    // The silent backend knows the real clip lengths.
    auto* silent = dynamic_cast<SilentAudioBackend*>(Audio::Backend());
    ASSERT_NE(silent, nullptr);
    EXPECT_NEAR(silent->FindVoice(v.id)->length, WavInfo::Read(silent->FindVoice(v.id)->clip)->Seconds(), 1e-9);
}

TEST_F(AudioStartTest, WindowRunWithoutASoundDeviceCarriesOnSilently) {
    Application::SetHeadless(false);
    // SDL knows no driver of this name, so opening the device fails even on a machine with
    // speakers. Start has to log that and fall back to the silent backend, with sounds still
    // accepted.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Paths::SetPackageDir(COINPUSHER_CONTENT_OUT);
    Log::Capture log;
    Audio::Start();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_STREQ(Audio::Backend()->Name(), "silent");
    EXPECT_TRUE(log.Contains("no sound device"));
    EXPECT_TRUE(Audio::Play("CoinCantDrop").Played());
}

TEST(SoundLibraryTest, BrokenManifestsAndEntriesAreReportedAndSkipped) {
    Log::Capture log;
    SoundLibrary lib;
    EXPECT_FALSE(lib.LoadText("{ not json", "/base", "broken.json"));
    EXPECT_FALSE(lib.LoadText("[1, 2]", "/base", "list.json"));
    // One line for text that is not JSON and one for JSON whose root is a list instead of an
    // object. Both make the load return false.
    EXPECT_EQ(log.Lines().size(), 2u);

    log.Clear();
    EXPECT_TRUE(lib.LoadText(R"({"groups": {
        "Good": {"variations": ["Good/0.wav", "/abs/x.wav"], "volume": 2, "loop": true, "maxVoices": 0},
        "NoClips": {"variations": []}, "NotAList": {"variations": "x.wav"}, "Mixed": {"variations": ["a", 3]},
        "Number": 4 },
      "playlists": {"Tune": {"clips": ["t.wav"], "loop": false}, "Empty": {}}})",
                             "/base", "mixed.json"));
    // The five reports are NoClips, NotAList, Mixed, Number and the playlist Empty. One entry that
    // is not a string drops the whole Mixed group. Bad entries do not fail the load, which still
    // returns true and keeps the rest.
    EXPECT_EQ(log.Lines().size(), 5u);
    ASSERT_NE(lib.FindGroup("Good"), nullptr);
    const SoundGroup& good = *lib.FindGroup("Good");
    // Relative clips are joined to the base folder, absolute ones stay as they are.
    EXPECT_EQ(good.variations, (std::vector<std::string>{"/base/Good/0.wav", "/abs/x.wav"}));
    // Out-of-range numbers are clamped without a report: volume 2 becomes 1, and maxVoices 0
    // becomes 1 so that the group can still play.
    EXPECT_FLOAT_EQ(good.volume, 1.0f);
    EXPECT_TRUE(good.loop);
    EXPECT_EQ(good.maxVoices, 1);
    EXPECT_EQ(lib.Groups().size(), 1u);
    ASSERT_NE(lib.FindPlaylist("Tune"), nullptr);
    EXPECT_FALSE(lib.FindPlaylist("Tune")->loop);
    EXPECT_EQ(lib.FindPlaylist("Empty"), nullptr);
    EXPECT_FALSE(lib.Load("/no/such/manifest.json"));
}

}  // namespace
