// The platform layer stands on its own: nothing under platform/ may include a game folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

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
    EXPECT_TRUE(offending.empty()) << [&] {
        std::string all;
        for (const auto& o : offending) all += o + "\n";
        return all;
    }();
}
