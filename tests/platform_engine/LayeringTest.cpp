// The source tree keeps its shape: nothing under platform/ includes a game folder, and no folder
// grows past what a reader can take in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::string Lines(const std::vector<std::string>& items) {
    std::string all;
    for (const auto& i : items) all += i + "\n";
    return all;
}
}  // namespace

TEST(LayeringTest, PlatformIncludesOnlyPlatformAndSystemHeaders) {
    const fs::path root = fs::path(COINPUSHER_SOURCE_CONTENT).parent_path();
    ASSERT_TRUE(fs::is_directory(root / "platform")) << root;
    const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> offending;
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "platform")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        ++files;
        std::ifstream in(entry.path());
        int lineNo = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNo;
            std::smatch m;
            if (!std::regex_search(line, m, quoted)) continue;
            const std::string target = m[1];
            // A path from the source root must stay in platform/; a bare name is a neighbour.
            bool fromRoot = target.find('/') != std::string::npos;
            if (fromRoot && target.rfind("platform/", 0) != 0)
                offending.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(lineNo) + " " + target);
        }
    }
    EXPECT_GT(files, 100u);
    EXPECT_TRUE(offending.empty()) << Lines(offending);
}

// A folder past about 30 classes at one level hides the design; split it by topic instead.
TEST(LayeringTest, NoSourceFolderHoldsMoreThanSixtyFilesAtOneLevel) {
    const fs::path root = fs::path(COINPUSHER_SOURCE_CONTENT).parent_path();
    std::vector<std::string> crowded;
    for (const char* top : {"platform", "framework", "game_core", "popups", "screens", "offers", "store", "ads",
                            "services", "app"}) {
        ASSERT_TRUE(fs::is_directory(root / top)) << top;
        std::vector<fs::path> folders{root / top};
        for (const auto& entry : fs::recursive_directory_iterator(root / top))
            if (entry.is_directory()) folders.push_back(entry.path());
        for (const auto& folder : folders) {
            size_t files = 0;
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.is_regular_file()) ++files;
            if (files > 60) crowded.push_back(fs::relative(folder, root).string() + ": " + std::to_string(files));
        }
    }
    EXPECT_TRUE(crowded.empty()) << Lines(crowded);
}
