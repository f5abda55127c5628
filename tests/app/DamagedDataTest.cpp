// The game's own start-up on a data folder holding damaged files: it plays on, keeps the damaged
// files aside, and loses nothing a good copy still holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameProcess.h"
#include "framework/persistence/CryptUtility.h"
#include "platform/data/Json.h"

namespace fs = std::filesystem;

namespace {

// Adds the parsed run line to the process result, so tests can read its fields by name.
struct GameRun : test::GameRun {
    engine::Json line;
};

// A run line that does not parse is not reported here; the tests notice it through the exit code
// or the missing fields.
GameRun runGame(const std::string& args) {
    GameRun r{test::RunGame(args), {}};
    engine::ParseJson(r.out, r.line);
    return r;
}

class DamagedDataTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so every test damages a folder of its own.
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "coinpusher-damaged-XXXXXX").string();
        dir_ = mkdtemp(t.data());
    }
    void TearDown() override { fs::remove_all(dir_); }
    GameRun play(int frames = 30) {
        return runGame("--headless --frames " + std::to_string(frames) + " --data-dir " + dir_.string());
    }
    // The temporary stream closes at the end of the statement, so the whole text is in the file
    // before the game starts.
    static void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The brackets balance, so this is well-formed JSON of 200,000 characters whose only trouble
    // is a depth of 100,000. A parser that recurses once per level could run out of stack on it.
    static std::string deeplyNested() { return std::string(100000, '[') + std::string(100000, ']'); }
    fs::path dir_;
};

TEST_F(DamagedDataTest, ADeeplyNestedSaveFallsBackToTheBackupAndIsKeptAside) {
    GameRun first = play();
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_TRUE(first.line.contains("coins")) << first.out;
    // The first run's good save becomes the backup, and only the main save is then replaced. That
    // leaves one good copy for the second run to find.
    fs::copy_file(dir_ / "gameinfo.data", dir_ / "gameinfo_old.data", fs::copy_options::overwrite_existing);
    // The damaged text is encrypted like a real save, so decryption succeeds and the failure comes
    // from reading the JSON.
    const std::string damaged = CryptUtility::Crypt(R"({"Coins":)" + deeplyNested() + "}");
    write(dir_ / "gameinfo.data", damaged);

    GameRun second = play();
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // The two defaults differ on purpose: if the field were missing from both runs, -1 against -2
    // would still fail the test.
    EXPECT_EQ(second.line.value("coins", -1), first.line.value("coins", -2));
    EXPECT_EQ(second.line.value("level", -1), first.line.value("level", -2));
    // The set-aside copy must match byte for byte, so nothing of the player's damaged save is
    // lost.
    EXPECT_EQ(read(dir_ / "gameinfo.data.corrupt"), damaged);
    EXPECT_NE(second.err.find("Failed to load gameInfo"), std::string::npos) << second.err;
}

TEST_F(DamagedDataTest, ASaveWithAnOutOfRangeBalanceIsNotReadAsAnotherNumber) {
    GameRun first = play();
    ASSERT_EQ(first.exitCode, 0) << first.err;
    fs::copy_file(dir_ / "gameinfo.data", dir_ / "gameinfo_old.data", fs::copy_options::overwrite_existing);
    engine::Json record = engine::Json::parse(CryptUtility::Decrypt(read(dir_ / "gameinfo.data")));
    // Cut to 32 bits this number would read as 5, a believable balance. The test therefore expects
    // the backup's coins, not merely a run that survives. The rest of the record is left as the
    // game wrote it.
    record["Coins"] = 4294967301ull;  // 2^32 + 5
    write(dir_ / "gameinfo.data", CryptUtility::Crypt(record.dump()));

    GameRun second = play();
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.line.value("coins", -1), first.line.value("coins", -2));
    EXPECT_TRUE(fs::exists(dir_ / "gameinfo.data.corrupt"));
}

TEST_F(DamagedDataTest, DeeplyNestedPreferencesAreMovedAsideAndTheGamePlays) {
    // Preferences are plain text, unlike the save, so the nested text goes in without encryption.
    // The folder is otherwise empty, so this is also the game's first start.
    write(dir_ / "prefs.json", deeplyNested());
    GameRun r = play();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.line.contains("coins")) << r.out;
    EXPECT_EQ(read(dir_ / "prefs.json.corrupt"), deeplyNested());
    EXPECT_NE(r.err.find("is corrupt"), std::string::npos) << r.err;
}

TEST_F(DamagedDataTest, ADeeplyNestedPushFileIsMovedAsideAndTheRestStillApplies) {
    GameRun first = play();
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The first run gives the gold balance to compare with, so the push files are added only after
    // it.
    fs::create_directories(dir_ / "push");
    const std::string hostile = R"({"notificationId":"deep","additionalData":)" + deeplyNested() + "}";
    // The names put the damaged file first in alphabetical order, so a reader that goes by name
    // must get past it to reach the good one.
    write(dir_ / "push" / "a-deep.json", hostile);
    write(dir_ / "push" / "b-good.json", R"({"notificationId":"good","additionalData":{"AddGolds":"3"}})");
    // 240 frames instead of the usual 30 leave the game more time to take in the push files.
    GameRun r = play(240);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(read(dir_ / "push" / "a-deep.json.bad"), hostile);
    // An applied file has to disappear, or its gold could be given again on the next start.
    EXPECT_FALSE(fs::exists(dir_ / "push" / "b-good.json"));
    EXPECT_NE(r.err.find("a-deep.json"), std::string::npos) << r.err;
    // The good file's text value "3" must arrive as exactly three gold; a file applied twice would
    // give six.
    EXPECT_EQ(r.line.value("gold", -1), first.line.value("gold", -2) + 3);
}

TEST_F(DamagedDataTest, ADataFolderThatIsAFileStopsWithAClearMessage) {
    // The file lies inside the test's folder, so TearDown removes it too. play() always passes the
    // folder itself, which is why runGame is called directly.
    fs::path file = dir_ / "not-a-folder";
    write(file, "x");
    GameRun r = runGame("--headless --frames 5 --data-dir " + file.string());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("the data folder is not usable"), std::string::npos) << r.err;
}

}  // namespace
