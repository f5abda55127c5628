// The game binary's --screenshot under a virtual X server (skipped when xvfb-run is missing).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/render/Texture.h"

namespace fs = std::filesystem;

namespace {

// Both tests shell out to the built game through RunGame and then inspect what it left in dir_:
// the picture, the exit code and the captured output.
class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
        binary_ = fs::path(COINPUSHER_BINARY_DIR) / "coinpusher";
        if (!fs::exists(binary_)) GTEST_SKIP() << "the game isn't built at " << binary_;
        // The process id keeps test programs running at the same time out of each other's folder.
        // Tests in one process reuse the name, which works because TearDown removes the folder.
        dir_ = fs::temp_directory_path() / ("screenshot-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // TearDown runs even after a skip in SetUp, when dir_ is still empty.
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    // Runs the game in a window on a virtual screen; returns its exit code and keeps its output.
    int RunGame(const std::string& args) {
        // -a lets xvfb-run pick a free display number, and the 1024x1024 screen has room for the
        // 540x960 window.
        std::string command = "xvfb-run -a -s '-screen 0 1024x1024x24' '" + binary_.string() + "' --data-dir '" +
                              (dir_ / "data").string() + "' " + args + " >'" + (dir_ / "out.txt").string() + "' 2>&1";
        int status = std::system(command.c_str());
        std::ifstream in(dir_ / "out.txt");
        std::stringstream text;
        text << in.rdbuf();
        output_ = text.str();
        // std::system gives a wait status, not the exit code, so it has to be unpacked. -1 marks
        // an abnormal end and can't pass for success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path binary_, dir_;
    std::string output_;
};

}  // namespace

TEST_F(ScreenshotTest, WritesTheLastFrameOfTheWindowAsAPng) {
    fs::path shot = dir_ / "shot.png";
    ASSERT_EQ(RunGame("--seconds 1 --screenshot '" + shot.string() + "'"), 0) << output_;
    auto picture = engine::Texture::LoadPng(shot.string());
    ASSERT_TRUE(picture) << output_;
    EXPECT_EQ(picture->Width(), 540);  // the portrait window
    EXPECT_EQ(picture->Height(), 960);
    // Alpha is byte 3 of each four, at 3, 7, 11 and so on. ASSERT stops at the first bad one
    // instead of reporting up to 518400 pixels.
    for (size_t i = 3; i < picture->Pixels().size(); i += 4) ASSERT_EQ(picture->Pixels()[i], 255) << "see-through pixel";
}

TEST_F(ScreenshotTest, NoFrameMeansNoFileAndAFailedRun) {
    fs::path shot = dir_ / "none.png";
    EXPECT_NE(RunGame("--frames 0 --screenshot '" + shot.string() + "'"), 0);
    EXPECT_FALSE(fs::exists(shot));
    EXPECT_NE(output_.find("no screenshot written"), std::string::npos) << output_;
}
