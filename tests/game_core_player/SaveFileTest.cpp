/*
 * Checks how GameInfoHelper writes and reads the player's record, above all after damage or an
 * interrupted write. A write scrambles the JSON, moves the main file to the backup, writes a
 * temporary file and renames it into place. A load tries the main file, then the backup, and
 * starts a new record when neither holds one. Tests arm hooks that return false to stop a write at
 * a chosen step, and they must clear them before the next good save. Background writes run on the
 * shared pool, so it is drained before files are inspected.
 */
#include <gtest/gtest.h>

#include <future>

#include "GameCoreFixture.h"
#include "framework/persistence/CryptUtility.h"
#include "platform/core/Log.h"
#include "platform/core/ThreadPool.h"
#include "platform/storage/Files.h"

using engine::Files;

class SaveFileTest : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        settings_ = Install(SettingsJson());
    }
    void TearDown() override {
        // Clears the fault even when a failed assertion left the test early, so it cannot break
        // the writes of the next test.
        Files::SetWriteFaultForTests(nullptr);
        GameCoreFixture::TearDown();
    }
    static void Drain() { engine::ThreadPool::Shared().WaitIdle(); }
    // Writes a record with `coins` as the main file, the way a finished save leaves it.
    void SaveCoins(int coins) {
        // Each call also shifts the previous main file into the backup, so saving 10 and then 20
        // leaves 20 in the main file and 10 in the backup.
        GameInfo info(*settings_);
        info.Coins = coins;
        ASSERT_TRUE(GameInfoHelper::Save(info, true));
    }
    // Reads exactly one file without falling back to the backup, and returns -1 when it holds no
    // record.
    static int CoinsIn(const std::filesystem::path& path) {
        auto info = GameInfoHelper::Load(path);
        return info ? info->Coins : -1;
    }
    // Takes the full start-up path with its fallbacks. That path can queue a write of its own, so
    // the pool is drained before the caller touches the files.
    int LoadedCoins() {
        auto info = GameInfoHelper::LoadGameInfo(*settings_);
        Drain();
        return info ? info->Coins : -1;
    }
    std::shared_ptr<Tollgrove::Config::GameSettings> settings_;
};

TEST_F(SaveFileTest, FirstRunWritesTheNewRecordAndTheNextStartReadsIt) {
    engine::Log::Capture log;
    auto first = GameInfoHelper::LoadGameInfo(*settings_);
    ASSERT_TRUE(first);
    // The first record is written in the background, so at this point it may be pending or already
    // finished; testing for only one of the two would be a race.
    EXPECT_TRUE(GameInfoHelper::IsBusy() || Files::Exists(GameInfoHelper::FilePath()));
    Drain();
    EXPECT_FALSE(GameInfoHelper::IsBusy());
    ASSERT_TRUE(Files::Exists(GameInfoHelper::FilePath()));
    // There was no earlier main file to move, so a first write leaves no backup.
    EXPECT_FALSE(Files::Exists(GameInfoHelper::BackupPath()));
    // The file is the scrambled compact JSON and nothing else.
    std::string text;
    ASSERT_TRUE(Files::ReadText(GameInfoHelper::FilePath(), text));
    // The 30 characters end right after "Level", which pins the field order, the start balance and
    // the absence of spaces.
    EXPECT_EQ(CryptUtility::Decrypt(text).substr(0, 30), R"({"Spins":0,"Coins":100,"Level")");

    auto second = GameInfoHelper::LoadGameInfo(*settings_);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Coins, 100);
    EXPECT_EQ(second->Level, 1);
    EXPECT_EQ(second->Statistic->FirstLaunchDay(), first->Statistic->FirstLaunchDay());
    EXPECT_EQ(second->Statistic->GetLaunchDayTime(), now_);  // the date follows its text on reading
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveFileTest, CorruptMainFileFallsBackToTheBackupAndNeverOverwritesIt) {
    SaveCoins(10);
    SaveCoins(20);  // main 20, backup 10
    ASSERT_TRUE(Files::WriteText(GameInfoHelper::FilePath(), "%%% not a save %%%"));
    engine::Log::Capture log;
    EXPECT_EQ(LoadedCoins(), 10);
    auto lines = log.Lines();
    // Exactly one line: the damaged main file is reported, and reading the backup adds nothing.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[LOADER] Failed to load gameInfo"), std::string::npos);

    // The next write replaces the corrupt file and keeps the good backup.
    SaveCoins(30);
    // Moving the damaged file over the backup, as a normal write does with the main file, would
    // have destroyed the only good record.
    EXPECT_EQ(CoinsIn(GameInfoHelper::BackupPath()), 10);
    EXPECT_EQ(CoinsIn(GameInfoHelper::FilePath()), 30);
    // From then on the backup follows the main file again.
    SaveCoins(40);
    EXPECT_EQ(CoinsIn(GameInfoHelper::BackupPath()), 30);
}

TEST_F(SaveFileTest, FilesThatHoldNoRecordAreQuietOrLogged) {
    struct Case {
        const char* what;
        std::string content;
        // Stands for both expectations, the failed flag and the log line. Empty text and JSON null
        // mean that no record is there, which is not treated as damage.
        bool logged;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"json null", CryptUtility::Crypt("null"), false},
        {"not base64", "!!!", true},
        {"not json", CryptUtility::Crypt("{\"Coins\":"), true},
        {"wrong type", CryptUtility::Crypt(R"({"Coins":"many"})"), true},
        {"not an object", CryptUtility::Crypt("[1,2]"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Files::WriteText(GameInfoHelper::FilePath(), c.content));
        engine::Log::Capture log;
        bool failed = false;
        EXPECT_FALSE(GameInfoHelper::Load(GameInfoHelper::FilePath(), &failed));
        EXPECT_EQ(failed, c.logged);
        EXPECT_EQ(log.Lines().size(), c.logged ? 1u : 0u);
    }
}

TEST_F(SaveFileTest, MissingMainFileReadsTheBackupQuietly) {
    SaveCoins(10);
    SaveCoins(20);
    ASSERT_TRUE(Files::Delete(GameInfoHelper::FilePath()));  // a write stopped after its move
    engine::Log::Capture log;
    EXPECT_EQ(LoadedCoins(), 10);
    EXPECT_TRUE(log.Lines().empty());
}

// A crash between any two steps of a write loses at most that write.
TEST_F(SaveFileTest, AWriteStoppedAtAnyStepLeavesTheLastRecordReadable) {
    // Each hook returns false only at its own step, so the steps before it really run and leave
    // their files behind.
    struct Stop {
        const char* where;
        std::function<void()> arm;
    };
    const Stop stops[] = {
        {"after scrambling", [] { GameInfoHelper::SetInterruptForTests([](auto s) { return s != GameInfoHelper::Step::Scrambled; }); }},
        {"after the backup move", [] { GameInfoHelper::SetInterruptForTests([](auto s) { return s != GameInfoHelper::Step::BackupMoved; }); }},
        {"before the temporary file", [] { Files::SetWriteFaultForTests([](auto&, Files::WriteStage s) { return s != Files::WriteStage::Open; }); }},
        {"before the rename", [] { Files::SetWriteFaultForTests([](auto&, Files::WriteStage s) { return s != Files::WriteStage::TempWritten; }); }},
    };
    int coins = 500;  // not the start balance, so a fresh record would show
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.where);
        SaveCoins(coins);
        stop.arm();
        {
            engine::Log::Capture log;
            GameInfo next(*settings_);
            // One more than the saved value, so a write that got through despite the stop would
            // show as 501 instead of 500.
            next.Coins = coins + 1;
            EXPECT_FALSE(GameInfoHelper::Save(next, true));
            EXPECT_TRUE(log.Contains("Failed to save gameInfo"));
        }
        // Both hooks are cleared for every case, since each case arms just one of them and the
        // load and the next SaveCoins need a working writer.
        GameInfoHelper::SetInterruptForTests(nullptr);
        Files::SetWriteFaultForTests(nullptr);
        EXPECT_FALSE(GameInfoHelper::IsBusy());
        // After the scrambling stop the main file still holds the value. After the backup move the
        // main file is gone, and the same value comes from the backup.
        EXPECT_EQ(LoadedCoins(), coins);  // the last good record, from the file or its backup
        // A new value for each round keeps a record left over from the round before from passing
        // as this one.
        coins += 10;
    }
}

TEST_F(SaveFileTest, AQueuedOlderWriteDoesNotReplaceANewerOne) {
    GameInfo info(*settings_);
    info.Coins = 1;
    // Hold the pool busy so the background write is still queued when the forced one runs.
    std::promise<void> release;
    auto gate = release.get_future().share();
    // Two blocked tasks hold up to two pool threads. With a larger pool the older write could run
    // early and the busy check below would fail.
    engine::ThreadPool::Shared().QueueUserWorkItem([gate] { gate.wait(); });
    engine::ThreadPool::Shared().QueueUserWorkItem([gate] { gate.wait(); });
    ASSERT_TRUE(GameInfoHelper::Save(info, false));
    info.Coins = 2;
    // The forced save must not wait for a write that is only queued: the gate opens further down,
    // so waiting here would hang.
    ASSERT_TRUE(GameInfoHelper::Save(info, true));
    EXPECT_TRUE(GameInfoHelper::IsBusy());  // the older write still waits
    release.set_value();
    Drain();
    EXPECT_FALSE(GameInfoHelper::IsBusy());
    // The older write runs last but must give way to the newer one, otherwise the file would end
    // with 1.
    EXPECT_EQ(CoinsIn(GameInfoHelper::FilePath()), 2);
}

TEST_F(SaveFileTest, AFailedBackgroundWriteIsReported) {
    GameInfo info(*settings_);
    Files::SetWriteFaultForTests([](auto&, Files::WriteStage) { return false; });
    engine::Log::Capture log;
    // For a background save, true means only that the write was queued. Its failure shows up later
    // through TakeWriteFailure, which clears the flag as it reports it.
    ASSERT_TRUE(GameInfoHelper::Save(info, false));
    Drain();
    EXPECT_TRUE(GameInfoHelper::TakeWriteFailure());
    EXPECT_FALSE(GameInfoHelper::TakeWriteFailure());  // once
    EXPECT_TRUE(log.Contains("[LOADER] Failed to save gameInfo"));
}

// A record that reads but holds what no save of ours writes is as damaged as unreadable text:
// the backup is loaded, kept, and the damaged file is put aside.
TEST_F(SaveFileTest, RecordsWithImpossibleBalancesAreCorruptAndKeptAside) {
    // The valid remainder of a record, so that in the cases using it the Coins value alone is at
    // fault.
    const std::string rest = R"(,"Level":3,"XP":1,"Golds":2})";
    struct Case {
        const char* what;
        std::string json;
    };
    // The numbers go past the 32-bit limit of 2147483647. Cut down to 32 bits, 4294967301 would
    // pass as a believable 5 and 2^40 as 0, so the range has to be checked before the value is
    // narrowed.
    const Case cases[] = {
        {"2^32 + 5", R"({"Coins":4294967301)" + rest},
        {"3e9", R"({"Coins":3000000000)" + rest},
        {"2^40 as a float", R"({"Coins":1099511627776.0)" + rest},
        {"1e300", R"({"Coins":1e300)" + rest},
        {"text out of range", R"({"Coins":"99999999999")" + rest},
        {"null coins", R"({"Coins":null)" + rest},
        {"no level", R"({"Coins":5,"XP":1,"Golds":2})"},
        {"empty record", "{}"},
        {"too deep", R"({"Coins":5,"Level":3,"XP":1,"Golds":2,"Properties":)" + std::string(200, '[') +
                         std::string(200, ']') + "}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Two saves rebuild the same starting point in every round, whatever the round before
        // left: 30 and 10 become first 10 and 30, then 20 and 10.
        SaveCoins(10);
        SaveCoins(20);  // main 20, backup 10
        ASSERT_TRUE(Files::WriteText(GameInfoHelper::FilePath(), CryptUtility::Crypt(c.json)));
        engine::Log::Capture log;
        EXPECT_EQ(LoadedCoins(), 10);
        EXPECT_TRUE(log.Contains("[LOADER] Failed to load gameInfo"));
        std::string kept;
        ASSERT_TRUE(Files::ReadText(GameInfoHelper::CorruptPath(GameInfoHelper::FilePath()), kept));
        // The set-aside copy holds the damaged record unchanged, so nothing of the player's data
        // is lost by falling back.
        EXPECT_EQ(CryptUtility::Decrypt(kept), c.json);
        SaveCoins(30);
        EXPECT_EQ(CoinsIn(GameInfoHelper::BackupPath()), 10);  // the good backup survived
    }
}

TEST_F(SaveFileTest, BothFilesDamagedStartsANewGameAndKeepsBothAside) {
    ASSERT_TRUE(Files::WriteText(GameInfoHelper::FilePath(), "%%% main %%%"));
    // An empty object is valid JSON but lacks the required fields, so the backup counts as damaged
    // too and the load goes on to a new record.
    ASSERT_TRUE(Files::WriteText(GameInfoHelper::BackupPath(), CryptUtility::Crypt("{}")));
    engine::Log::Capture log;
    EXPECT_EQ(LoadedCoins(), 100);  // the start balance
    std::string text;
    ASSERT_TRUE(Files::ReadText(GameInfoHelper::CorruptPath(GameInfoHelper::FilePath()), text));
    EXPECT_EQ(text, "%%% main %%%");
    ASSERT_TRUE(Files::ReadText(GameInfoHelper::CorruptPath(GameInfoHelper::BackupPath()), text));
    EXPECT_EQ(CryptUtility::Decrypt(text), "{}");
}

// Values that fit their type but lie below the floor are corrected instead of refused. The setters
// do not clamp, so a real save can hold a negative balance, and dropping the whole record for it
// would cost the player everything else.
TEST_F(SaveFileTest, NegativeBalancesAndLevelsAreRaisedToTheirFloorWithALine) {
    ASSERT_TRUE(Files::WriteText(GameInfoHelper::FilePath(),
                                 CryptUtility::Crypt(R"({"Coins":-500,"Level":0,"XP":-1,"Golds":-7,"Bottles":-3})")));
    engine::Log::Capture log;
    auto info = GameInfoHelper::LoadGameInfo(*settings_);
    Drain();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Coins, 0);
    EXPECT_EQ(info->Level, 1);
    EXPECT_EQ(info->XP, 0);
    EXPECT_EQ(info->Golds, 0);
    EXPECT_EQ(info->Bottles, 0);
    EXPECT_TRUE(log.Contains("Saved Coins was -500; set to 0"));
    EXPECT_TRUE(log.Contains("Saved Level was 0; set to 1"));
}

TEST_F(SaveFileTest, TemporariesOfKilledWritesAreRemovedAtStart) {
    SaveCoins(10);
    // Stops each write once its temporary file is complete but not yet renamed, as a killed
    // process would.
    Files::SetWriteFaultForTests([](auto&, Files::WriteStage s) { return s != Files::WriteStage::TempWritten; });
    GameInfo next(*settings_);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(GameInfoHelper::Save(next, true));
    Files::SetWriteFaultForTests(nullptr);
    auto temporaries = [] {
        int n = 0;
        for (const auto& f : Files::ListFiles(GameInfoHelper::FilePath().parent_path()))
            if (f.filename().string().rfind("gameinfo.data.tmp-", 0) == 0) ++n;
        return n;
    };
    // Three stopped writes leave three files, so each attempt uses a name of its own.
    ASSERT_EQ(temporaries(), 3);
    // The first stopped write had already moved the main file away, so the 10 comes from the
    // backup. The same load clears out the temporaries.
    EXPECT_EQ(LoadedCoins(), 10);
    EXPECT_EQ(temporaries(), 0);
}
