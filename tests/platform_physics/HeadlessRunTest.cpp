// The game's own headless run, twice with one seed: the same balances and the same poses of
// everything on the table.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/data/Json.h"

namespace {

// Returns what the game printed. Its error stream is dropped so that log lines cannot mix with the
// JSON. A pipe that cannot be opened gives an empty string.
std::string RunGame(const std::string& args) {
    std::string cmd = std::string(COINPUSHER_BINARY_DIR) + "/coinpusher " + args + " 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = pclose(p);
    // The added text makes the output fail to parse, so the caller's check stops and shows the
    // status.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "exit status " + std::to_string(status) + ": " + out;
    return out;
}

TEST(HeadlessRun, SameSeedGivesTheSameBalancesAndTablePosesTwiceInARow) {
    ASSERT_TRUE(std::filesystem::exists(std::string(COINPUSHER_BINARY_DIR) + "/coinpusher"))
        << "build the game first";
    engine::Json runs[2];
    for (engine::Json& run : runs) {
        std::string dir = (std::filesystem::temp_directory_path() / "coinpusher-physics-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place. Each run gets its own
        // directory, so files from the first cannot affect the second.
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
        std::string out = RunGame("--headless --seconds 60 --autoplay 3 --seed 7 --data-dir " + dir);
        // Removed before the parse is checked, as a failed check leaves the test at once.
        std::filesystem::remove_all(dir);
        ASSERT_TRUE(engine::ParseJson(out, run)) << out;
    }
    ASSERT_TRUE(runs[0].contains("physics_poses")) << runs[0].dump();
    ASSERT_TRUE(runs[0].contains("coins")) << runs[0].dump();
    // Two runs in which nothing happened would also be equal, so some coins must have been won.
    EXPECT_GT(runs[0]["collected"].get<int>(), 0) << "the autoplayer should have won coins: " << runs[0].dump();
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
