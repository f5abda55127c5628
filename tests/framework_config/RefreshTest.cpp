/*
 * Drives the periodic check for newer tags against a loopback server. A check asks for the
 * versions answer, compares it with the version in use, fetches the archive only if the server's
 * is newer, and then verifies, stores and applies it and raises Changed. The tests count requests
 * to see which of these steps ran, and compare the marker tag to see which copy is in use. Other
 * tests cover when a check starts: the interval, network state and a change of server.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ConfigFixture.h"
#include "platform/physics/Physics.h"
#include "platform/core/Log.h"
#include "platform/engine/Time.h"

namespace {

using RefreshTest = ConfigFixture;

TEST_F(RefreshTest, ANewerServerVersionIsFetchedStoredAndRaisesChangedOnce) {
    WriteBuild(1, ValidTags({{"marker", "built-in"}, {"update_config_interval_minutes", 1}}), ServerBase());
    std::string served = ValidTags({{"marker", "server v2"}, {"update_config_interval_minutes", 1}}).dump();
    ServeConfig(2, served);
    // Plants a value under the old preference key, so that the HasKey check below proves the
    // refresh removes it.
    engine::Preferences::SetString("TagConfig", "legacy");
    engine::Log::Capture log;
    ResourcesManager* manager = StartManager();
    int changes = 0;
    long long changedFrame = -1;
    auto sub = manager->SubscribeChanged([&] {
        ++changes;
        changedFrame = engine::Time::FrameCount();
    });
    FinishCheck(manager);

    EXPECT_EQ(changes, 1);
    EXPECT_EQ(manager->GetObjectByTag<std::string>("marker"), "server v2");
    // The comparison is on the exact text, so the file holds what the server sent, not a version
    // written out again from the parsed tags.
    EXPECT_EQ(StoredConfigText(), served);
    EXPECT_EQ(engine::Preferences::GetInt("ConfigVersion", -1), 2);
    EXPECT_FALSE(engine::Preferences::HasKey("TagConfig"));
    auto info = log.Lines(engine::Log::Level::Info);
    // The line starts with the frame number, which the handler recorded for itself. Finding the
    // two together shows that the log line and the event belong to the same frame.
    EXPECT_NE(std::find(info.begin(), info.end(), std::to_string(changedFrame) + " Config Changed"), info.end());
    // Each versions request carries its own token.
    auto requests = server.Requests("/config.json");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].params.count("token"), 1u);

    // The next check, a minute later, finds the same version and fetches nothing.
    Seconds(61);
    // The simulated 61 seconds exceed the one-minute interval, so the versions answer is asked for
    // a second time. The server still says 2 and the tags in use are now 2, so the archive count
    // stays at 1.
    FinishCheck(manager);
    EXPECT_EQ(server.Hits("/config.json"), 2);
    EXPECT_EQ(server.Hits("/configs/tags.zip"), 1);
    EXPECT_EQ(changes, 1);
    // Lines() without a level leaves out information lines, such as the "Config Changed" found
    // above, so this says that no warning or error was logged.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RefreshTest, AnEqualVersionFetchesNothing) {
    WriteBuild(4, ValidTags(), ServerBase());
    ServeConfig(4, ValidTags({{"marker", "never"}}).dump());
    ResourcesManager* manager = StartManager();
    int changes = 0;
    auto sub = manager->SubscribeChanged([&] { ++changes; });
    FinishCheck(manager);
    EXPECT_EQ(server.Hits("/config.json"), 1);
    EXPECT_EQ(server.Hits("/configs/tags.zip"), 0);
    EXPECT_EQ(changes, 0);
    // The server's version is remembered even though it led to no download.
    EXPECT_EQ(manager->Provider()->ServerConfigVersion(), 4);
}

TEST_F(RefreshTest, BrokenOrHostileDownloadsChangeNothing) {
    // 20u << 20 is 20,971,520 spaces. They pack into a very small archive, so the limit has to be
    // applied to the unpacked size and not to the download.
    std::string bomb = ValidTags({{"padding", std::string(20u << 20, ' ')}}).dump();  // unpacks past the limit
    // One row per way a check can fail, ordered by how far it gets: the versions answer, the
    // download, the unpacking, and finally the check of the tags themselves. The error text shows
    // at which stage the row stopped.
    struct Case {
        const char* what;
        std::string versions;     // the versions answer; empty: 404
        std::string archivePath;  // served archive; empty: none (404)
        std::vector<uint8_t> archive;
        const char* error;        // start of the reported text
    } cases[] = {
        {"versions 404", "", "", {}, "Failed to load versions config from url "},
        {"versions not JSON", "<html>", "", {}, "Failed to read versions config "},
        {"version not a whole number", R"({"AndroidConfigVersion":"2.5","AndroidConfigPath":"a.zip"})", "", {},
         "Failed to read versions config "},
        {"no path", R"({"AndroidConfigVersion":"2"})", "", {}, "Failed to read versions config "},
        {"archive 404", R"({"AndroidConfigVersion":2,"AndroidConfigPath":"gone.zip"})", "", {},
         "Failed to load versions config from url "},
        {"not a zip", R"({"AndroidConfigVersion":2,"AndroidConfigPath":"a.zip"})", "/a.zip", {'n', 'o', 'p', 'e'},
         "Failed to read config from zip file "},
        {"not an object", R"({"AndroidConfigVersion":2,"AndroidConfigPath":"a.zip"})", "/a.zip", Zip("c", "[1,2]"),
         "Failed to read config from zip file "},
        {"no game settings", R"({"AndroidConfigVersion":2,"AndroidConfigPath":"a.zip"})", "/a.zip",
         Zip("c", R"({"games":[],"lobby":{}})"), "Failed to read config from zip file "},
        {"unusable game settings", R"({"AndroidConfigVersion":2,"AndroidConfigPath":"a.zip"})", "/a.zip",
         Zip("c", ValidTags({{"game_settings", {{"LevelUps", engine::Json::array()}}}}).dump()),
         "Failed to read config from zip file "},
        {"games not a list", R"({"AndroidConfigVersion":2,"AndroidConfigPath":"a.zip"})", "/a.zip",
         Zip("c", ValidTags({{"games", 5}}).dump()), "Failed to read config from zip file "},
        {"no room opens", R"({"AndroidConfigVersion":2,"AndroidConfigPath":"a.zip"})", "/a.zip",
         Zip("c", ValidTags({{"games", engine::Json::array()}}).dump()), "Failed to read config from zip file "},
        {"rooms without scenes", R"({"AndroidConfigVersion":2,"AndroidConfigPath":"a.zip"})", "/a.zip",
         Zip("c", ValidTags({{"games", {{{"Name", "A"}}, {{"Name", "B"}, {"Scene", {{"Name", ""}}}}}}}).dump()),
         "Failed to read config from zip file "},
        {"a lobby without a scene", R"({"AndroidConfigVersion":2,"AndroidConfigPath":"a.zip"})", "/a.zip",
         Zip("c", ValidTags({{"lobby", engine::Json::object()}}).dump()), "Failed to read config from zip file "},
        {"zip bomb", R"({"AndroidConfigVersion":2,"AndroidConfigPath":"a.zip"})", "/a.zip", Zip("c", bomb),
         "Failed to read config from zip file "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row gets a fresh engine, so physics and analytics are set up again. The recorder
        // is shared by the rows and must be emptied, or the count of one event below would include
        // earlier rows.
        engine::Engine::Reset();
        engine::Physics::Install();
        Analytic::StartApplication({analytics});
        analytics->calls.clear();
        // The server outlives the rows. Old answers are removed because a row with an empty
        // versions or archivePath relies on getting a 404 there.
        server.Remove("/config.json");
        server.Remove("/a.zip");
        if (!c.versions.empty()) server.Serve("/config.json", c.versions);
        if (!c.archivePath.empty()) server.Serve(c.archivePath, std::string(c.archive.begin(), c.archive.end()));
        WriteBuild(1, ValidTags({{"marker", "built-in"}}), ServerBase());
        engine::Log::Capture log;
        ResourcesManager* manager = StartManager();
        int changes = 0;
        auto sub = manager->SubscribeChanged([&] { ++changes; });
        FinishCheck(manager);

        auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        // rfind with position 0 matches only at the start of the line. The rest of the line is
        // left open because it holds details that differ between rows.
        EXPECT_EQ(lines[0].rfind(std::string("[UNGROUPED] ") + c.error, 0), 0u) << lines[0];
        // The same text goes out as an analytics event.
        auto events = analytics->Calls("SendEvent");
        ASSERT_EQ(events.size(), 1u);
        // The prefix "[UNGROUPED] " is 12 characters long, so cutting it off leaves the text that
        // was sent to analytics.
        EXPECT_EQ(events[0], "SendEvent(" + lines[0].substr(12) + ")");
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(manager->GetObjectByTag<std::string>("marker"), "built-in");
        // Neither the file nor the version may be written. A version without its file would make
        // the next start look for a stored copy that isn't there.
        EXPECT_FALSE(engine::Files::Exists(StoredConfigPath()));
        EXPECT_FALSE(engine::Preferences::HasKey("ConfigVersion"));
    }
}

TEST_F(RefreshTest, AFailedStoreKeepsTheOldTagsAndTheNextCheckTriesAgain) {
    WriteBuild(1, ValidTags({{"marker", "built-in"}, {"update_config_interval_minutes", 1}}), ServerBase());
    ServeConfig(2, ValidTags({{"marker", "server"}}).dump());
    // Returning false makes the write fail. Only config.data is refused, so other files are still
    // written and the failure is limited to storing the tags.
    engine::Files::SetWriteFaultForTests([](const std::filesystem::path& target, engine::Files::WriteStage) {
        return target.filename() != "config.data";
    });
    engine::Log::Capture log;
    ResourcesManager* manager = StartManager();
    int changes = 0;
    auto sub = manager->SubscribeChanged([&] { ++changes; });
    FinishCheck(manager);
    EXPECT_TRUE(log.Contains("[UNGROUPED] Failed to save config "));
    EXPECT_EQ(manager->GetObjectByTag<std::string>("marker"), "built-in");
    EXPECT_EQ(changes, 0);
    // Tags, file and version move together. If version 2 were recorded here, the next check would
    // see nothing newer and never try again.
    EXPECT_FALSE(engine::Preferences::HasKey("ConfigVersion"));

    engine::Files::SetWriteFaultForTests(nullptr);
    Seconds(61);
    FinishCheck(manager);
    EXPECT_EQ(manager->GetObjectByTag<std::string>("marker"), "server");
    EXPECT_EQ(changes, 1);
    // The archive is fetched twice because the version in use stayed at 1 after the failed store,
    // so version 2 still counted as newer.
    EXPECT_EQ(server.Hits("/configs/tags.zip"), 2);
}

TEST_F(RefreshTest, TheIntervalRunsOnRealTimeWhileGameTimeIsPaused) {
    WriteBuild(1, ValidTags({{"update_config_interval_minutes", 1}}), ServerBase());
    // The served version equals the built-in one, so the archive is never asked for and its
    // content doesn't matter. Only requests for the versions answer are counted.
    ServeConfig(1, "{}");
    ResourcesManager* manager = StartManager();
    EXPECT_FLOAT_EQ(manager->UpdateIntervalMinutes(), 1.0f);
    FinishCheck(manager);
    // With the scale at 0 game time stands still. The first 59 seconds stay under the one-minute
    // interval and the next 2 bring the total to 61, so a second request can only come from real
    // time.
    engine::Time::SetTimeScale(0);
    Seconds(59);
    EXPECT_EQ(server.Hits("/config.json"), 1);
    Seconds(2);
    FinishCheck(manager);
    EXPECT_EQ(server.Hits("/config.json"), 2);
}

TEST_F(RefreshTest, IntervalTagFallsBackToFiveMinutes) {
    // The second value says whether a complaint is expected. A missing tag is normal and silently
    // gives five minutes, while a value that is present but unusable gives the same five minutes
    // and a log line.
    std::pair<engine::Json, bool> cases[] = {
        {engine::Json::object(), false},                                    // missing: no complaint
        {{{"update_config_interval_minutes", 0}}, true},                    // would ask every frame
        {{{"update_config_interval_minutes", -2}}, true},
        {{{"update_config_interval_minutes", {{"minutes", 1}}}}, true},     // not a number
    };
    for (auto& [extra, complains] : cases) {
        SCOPED_TRACE(extra.dump());
        engine::Engine::Reset();
        engine::Physics::Install();
        WriteBuild(1, ValidTags(extra));
        engine::Log::Capture log;
        // The manager works out the interval when it starts, so no frame is needed before reading
        // it.
        EXPECT_FLOAT_EQ(StartManager()->UpdateIntervalMinutes(), 5.0f);
        EXPECT_EQ(log.Contains("update_config_interval_minutes"), complains);
    }
}

TEST_F(RefreshTest, AnIntervalBelowAMinuteIsRaisedToOne) {
    WriteBuild(1, ValidTags({{"update_config_interval_minutes", 0.0001}}), ServerBase());
    ServeConfig(1, "{}");
    engine::Log::Capture log;
    ResourcesManager* manager = StartManager();
    // 0.0001 minutes is 6 milliseconds. It is a positive number, so it is raised to the minimum of
    // one minute and not replaced by the five-minute fallback, but it is still reported.
    EXPECT_FLOAT_EQ(manager->UpdateIntervalMinutes(), 1.0f);
    EXPECT_TRUE(log.Contains("update_config_interval_minutes"));
    FinishCheck(manager);
    // 20 seconds is far beyond 6 milliseconds and well short of a minute, so a single request
    // shows that the raised value is the one being waited for.
    Seconds(20);
    EXPECT_EQ(server.Hits("/config.json"), 1);
}

TEST_F(RefreshTest, ANewIntervalFromTheServerAppliesToTheNextWait) {
    WriteBuild(1, ValidTags(), ServerBase());
    ServeConfig(2, ValidTags({{"update_config_interval_minutes", 1.5}}).dump());
    ResourcesManager* manager = StartManager();
    FinishCheck(manager);
    EXPECT_FLOAT_EQ(manager->UpdateIntervalMinutes(), 1.5f);
    // 1.5 minutes is 90 seconds, so 91 is just enough. The fallback of 300 seconds would not have
    // run out yet, so the second request proves that the downloaded interval is in force.
    Seconds(91);
    FinishCheck(manager);
    EXPECT_EQ(server.Hits("/config.json"), 2);
}

TEST_F(RefreshTest, WithoutAServerNothingIsAsked) {
    WriteBuild(1, ValidTags());
    ServeConfig(2, ValidTags().dump());
    ResourcesManager* manager = StartManager();
    // 700 seconds covers more than two default intervals of 300. A newer version is being served
    // all the while, so zero requests means that the manager never asked, not that nothing was on
    // offer.
    Seconds(700);
    EXPECT_FALSE(manager->Provider()->IsLoading());
    EXPECT_EQ(server.Hits("/config.json"), 0);
}

TEST_F(RefreshTest, TheCommandLineServerOverridesTheBuildOne) {
    WriteBuild(1, ValidTags({{"marker", "built-in"}}), "http://127.0.0.1:9/");
    ServeConfig(2, ValidTags({{"marker", "local"}}).dump());
    // Set before the manager starts. The build names a different address from the test server's,
    // so the "local" marker can only arrive through the command line.
    engine::CommandLine::Set("config-server", ServerBase());
    ResourcesManager* manager = StartManager();
    EXPECT_EQ(manager->ConfigServer(), ServerBase());
    FinishCheck(manager);
    EXPECT_EQ(manager->GetObjectByTag<std::string>("marker"), "local");
}

TEST_F(RefreshTest, OfflineTheLoopWaitsAndAsksOnceOnline) {
    WriteBuild(1, ValidTags(), ServerBase());
    ServeConfig(1, "{}");
    engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
    ResourcesManager* manager = StartManager();
    // The manager is due to check from the start, but the request is held back while the network
    // is unreachable.
    Seconds(2);
    EXPECT_EQ(server.Hits("/config.json"), 0);
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    // A frame is enough after coming online, as no time is stepped here: the held check goes ahead
    // without waiting for another interval. Carrier data counts as online just like a local
    // network.
    Frames(1);
    FinishCheck(manager);
    EXPECT_EQ(server.Hits("/config.json"), 1);
}

TEST_F(RefreshTest, SwitchingTheServerChecksAtOnce) {
    WriteBuild(1, ValidTags({{"marker", "built-in"}}));
    ServeConfig(2, ValidTags({{"marker", "switched"}}).dump());
    ResourcesManager* manager = StartManager();
    // The build names no server, so nothing has been asked before this call. No time is stepped
    // afterwards, which shows that the check doesn't wait for the interval.
    manager->SetConfigServer(ServerBase());
    FinishCheck(manager);
    EXPECT_EQ(manager->GetObjectByTag<std::string>("marker"), "switched");
    // Setting the same address again asks nothing.
    manager->SetConfigServer(ServerBase());
    // The wait gives a wrongly started check the chance to send its request, so the count of 1
    // below means something.
    FinishCheck(manager);
    EXPECT_EQ(server.Hits("/config.json"), 1);
}

}  // namespace
