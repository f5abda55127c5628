// Configurations served to the running game over loopback: one that would open nothing is refused,
// the stored one and its version stay, and the next start plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameProcess.h"
#include "platform/data/Json.h"
#include "support/LoopbackServer.h"
#include "support/TestBundle.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a caller sees missing and empty files
// alike.
std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// EXPECT is used because gtest's ASSERT macros return without a value, which a function returning
// Json cannot do.
engine::Json shippedTags() {
    engine::Json tags;
    EXPECT_TRUE(engine::ParseJson(read(fs::path(COINPUSHER_CONTENT_OUT) / "Configuration" / "TagConfig.json"), tags));
    return tags;
}

// Each case starts from the shipped configuration and damages only what it names, so a refusal
// comes from that damage. Each also has its own folder and server, which keeps the first case's
// stored files and hit counts out of the second.
TEST(ConfigurationServerTest, AConfigurationThatOpensNothingIsRefusedAndTheNextStartPlays) {
    engine::Json noRooms = shippedTags();
    noRooms["games"] = engine::Json::array();
    engine::Json emptyLobby = shippedTags();
    emptyLobby["lobby"] = engine::Json::object();
    // The rooms stay listed here, but their bundles point at a loopback address where the download
    // is meant to fail. This covers a configuration that looks complete and still opens nothing.
    for (auto& game : emptyLobby["games"]) game["Scene"]["AssetBundleUrl"] = "http://127.0.0.1:9/missing.bundle";
    struct Case {
        const char* what;
        engine::Json tags;
    } cases[] = {{"\"games\": []", noRooms}, {"\"lobby\": {} and rooms whose bundles fail", emptyLobby}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string t = (fs::temp_directory_path() / "coinpusher-config-XXXXXX").string();
        // mkdtemp writes the final name over the six X characters, so it needs a writable string.
        fs::path dir = mkdtemp(t.data());
        test::LoopbackServer server;
        std::string text = c.tags.dump();
        auto zip = test::TestBundle::Zip({{"config.json", std::vector<uint8_t>(text.begin(), text.end())}});
        // The game first reads this small file, then fetches the archive it names; the hit count
        // on /bad.zip below proves that second step happened. Without it, a game that ignored the
        // server would also reach the lobby.
        server.Serve("/config.json", R"({"AndroidConfigVersion": 1000, "AndroidConfigPath": "bad.zip"})");
        server.Serve("/bad.zip", std::string(zip.begin(), zip.end()));
        // Real time gives the loopback downloads three actual seconds to arrive. Both runs use the
        // same arguments, so the second starts on the folder the first left and meets the same bad
        // configuration again.
        std::string args = "--headless --realtime --seconds 3 --config-server " + server.Url("/") + " --data-dir " + dir.string();

        test::GameRun first = test::RunGame(args);
        ASSERT_EQ(first.exitCode, 0) << first.err;
        EXPECT_GE(server.Hits("/bad.zip"), 1);
        EXPECT_NE(first.err.find("Failed to read config from zip file"), std::string::npos) << first.err;
        EXPECT_NE(first.err.find("scene to open"), std::string::npos) << first.err;
        engine::Json prefs;
        engine::ParseJson(read(dir / "prefs.json"), prefs);
        // A stored version would mark the refused configuration as accepted, so version 1000 must
        // leave no trace in the preferences.
        EXPECT_FALSE(prefs.contains("ConfigVersion")) << prefs;

        test::GameRun next = test::RunGame(args);
        ASSERT_EQ(next.exitCode, 0) << next.err;
        engine::Json line;
        ASSERT_TRUE(engine::ParseJson(next.out, line)) << next.out;
        EXPECT_EQ(line["scene"], "Lobby");
        fs::remove_all(dir);
    }
}

}  // namespace
