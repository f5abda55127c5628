#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/data/Json.h"

namespace {

struct RunResult {
    int exitCode = -1;
    std::string out;
};

RunResult run(const std::string& args) {
    std::string cmd = std::string(COINPUSHER_BINARY_DIR) + "/coinpusher " + args + " 2>/dev/null";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string tempDir() {
    std::string t = (std::filesystem::temp_directory_path() / "coinpusher-run-XXXXXX").string();
    return mkdtemp(t.data());
}

TEST(RunnerTest, HeadlessRunEndsWithOneJsonLine) {
    std::string dir = tempDir();
    RunResult r = run("--headless --frames 120 --data-dir " + dir);
    ASSERT_EQ(r.exitCode, 0);
    engine::Json j;
    ASSERT_TRUE(engine::ParseJson(r.out, j)) << r.out;
    EXPECT_EQ(j["frames"], 120);
    EXPECT_NEAR(j["seconds"].get<double>(), 2.0, 1e-6);
    EXPECT_EQ(j["scene"], "Lobby");  // a fresh folder opens on the lobby after the consent gate
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "log.txt"));
    std::filesystem::remove_all(dir);
}

TEST(RunnerTest, AutoplayEntersARoomFromTheLobbyAndTapsTheTable) {
    std::string dir = tempDir();
    RunResult r = run("--headless --seconds 30 --autoplay 3 --seed 1 --data-dir " + dir);
    ASSERT_EQ(r.exitCode, 0);
    engine::Json j;
    ASSERT_TRUE(engine::ParseJson(r.out, j)) << r.out;
    EXPECT_EQ(j["scene"], "Room1");
    EXPECT_LT(j["coins"].get<int>(), 100);  // taps dropped coins
    std::filesystem::remove_all(dir);
}

TEST(RunnerTest, BadOptionsExitNonZero) {
    for (const char* args : {"--bogus", "--frames", "--frames abc", "--seconds -1", "--seed x", "--realtime",
                             "--config-server", "--config-server ftp://127.0.0.1/", "--config-server 127.0.0.1:8000"}) {
        RunResult r = run(args);
        EXPECT_NE(r.exitCode, 0) << args;
        EXPECT_TRUE(r.out.empty()) << args;
    }
    EXPECT_EQ(run("--help").exitCode, 0);
    EXPECT_EQ(run("--headless --frames 2 --config-server http://127.0.0.1:9").exitCode, 0);
}

}  // namespace
