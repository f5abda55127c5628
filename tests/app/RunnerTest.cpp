/*
 * Starts the built game with different command lines and judges it from outside, by its exit code,
 * its output and the files it leaves. Runs that need a known state get a temporary data folder,
 * and only that folder carries anything from one launch to the next. Together the tests cover the
 * run line, autoplay, analytics across launches and the refusal of bad options.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>
#include <string>

#include "GameProcess.h"
#include "platform/data/Json.h"

namespace {

test::GameRun run(const std::string& args) { return test::RunGame(args); }

std::string tempDir() {
    // mkdtemp fills in the X characters and creates the folder, so parallel runs do not share one.
    // The caller removes it.
    std::string t = (std::filesystem::temp_directory_path() / "coinpusher-run-XXXXXX").string();
    return mkdtemp(t.data());
}

TEST(RunnerTest, HeadlessRunEndsWithOneJsonLine) {
    std::string dir = tempDir();
    test::GameRun r = run("--headless --frames 120 --data-dir " + dir);
    ASSERT_EQ(r.exitCode, 0);
    engine::Json j;
    ASSERT_TRUE(engine::ParseJson(r.out, j)) << r.out;
    EXPECT_EQ(j["frames"], 120);
    // A headless run steps at 60 frames a second, so 120 frames make 2.0 seconds of game time. The
    // tolerance allows for rounding in the summed steps.
    EXPECT_NEAR(j["seconds"].get<double>(), 2.0, 1e-6);
    EXPECT_EQ(j["scene"], "Lobby");  // a fresh folder opens on the lobby after the consent gate
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "log.txt"));
    std::filesystem::remove_all(dir);
}

TEST(RunnerTest, AutoplayEntersARoomFromTheLobbyAndTapsTheTable) {
    std::string dir = tempDir();
    // The fixed seed is there to make the run repeatable. Room1 as the final scene shows that
    // autoplay left the lobby, where a fresh folder starts.
    test::GameRun r = run("--headless --seconds 30 --autoplay 3 --seed 1 --data-dir " + dir);
    ASSERT_EQ(r.exitCode, 0);
    engine::Json j;
    ASSERT_TRUE(engine::ParseJson(r.out, j)) << r.out;
    EXPECT_EQ(j["scene"], "Room1");
    // Taps dropped coins: fewer than the start balance with the first day's bonus (50) collected.
    EXPECT_LT(j["coins"].get<int>(), 150);
    std::filesystem::remove_all(dir);
}

TEST(RunnerTest, EveryLaunchSendsItsLaunchEvents) {
    std::string dir = tempDir();
    const char* launchEvents[] = {"app_open", "2_times_play", "3_times_play", "4_times_play"};
    // The analytics log grows across launches in the same folder, so this counts the records
    // already checked. If the first launch leaves 10 records, the second is judged from index 10
    // on, and an event sent only by the first cannot satisfy it.
    size_t seen = 0;
    for (const char* expected : launchEvents) {
        ASSERT_EQ(run("--headless --frames 60 --data-dir " + dir).exitCode, 0);
        std::vector<engine::Json> records;
        std::ifstream in(std::filesystem::path(dir) / "analytics.log");
        for (std::string line; std::getline(in, line);) {
            engine::Json record;
            if (engine::ParseJson(line, record)) records.push_back(record);
        }
        std::set<std::string> launch;
        // Names of events and of user properties go into one set, since the expected list mixes
        // them. A set counts a name at most once, so the check below asks whether it was sent, not
        // how often. Records of other SDKs are skipped.
        for (size_t i = seen; i < records.size(); ++i) {
            const auto& r = records[i];
            if (r.value("sdk", "") != "mobile_analytics") continue;
            if (r.contains("event")) launch.insert(r["event"].get<std::string>());
            if (r.contains("user_property")) launch.insert(r["user_property"].get<std::string>());
        }
        seen = records.size();
        for (const char* name : {expected, "first_launch", "day", "purchaser"}) EXPECT_EQ(launch.count(name), 1u) << name;
    }
    std::filesystem::remove_all(dir);
}

// The list covers an unknown option, a missing value, values of the wrong kind or range, an option
// refused on its own, and server addresses with a wrong or missing scheme. Output must stay empty,
// so a script cannot mistake a refusal for a finished run.
TEST(RunnerTest, BadOptionsExitNonZero) {
    for (const char* args : {"--bogus", "--frames", "--frames abc", "--seconds -1", "--seed x", "--realtime",
                             "--config-server", "--config-server ftp://127.0.0.1/", "--config-server 127.0.0.1:8000"}) {
        test::GameRun r = run(args);
        EXPECT_NE(r.exitCode, 0) << args;
        EXPECT_TRUE(r.out.empty()) << args;
    }
    EXPECT_EQ(run("--help").exitCode, 0);
    // A well-formed address is accepted even if the server does not answer; the game must still
    // run and exit with 0.
    EXPECT_EQ(run("--headless --frames 2 --config-server http://127.0.0.1:9").exitCode, 0);
}

}  // namespace
