/*
 * Builds the world that the configuration tests share and steps it. A test first writes the
 * built-in files and serves an answer, then starts the manager, which reads what it finds, and
 * then steps frames until the check has ended. Paths, network state, command line and write faults
 * are process-wide, so set-up puts them in a known state and tear-down resets them.
 */
#include "ConfigFixture.h"

#include <zip.h>

void ConfigFixture::SetUp() {
    EngineFixture::SetUp();
    packageDir = DataDir() / "package";
    std::filesystem::create_directories(packageDir / "Configuration");
    engine::Paths::SetPackageDir(packageDir);
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::CommandLine::Clear();
    Analytic::StartApplication({analytics});
}

void ConfigFixture::TearDown() {
    // The write fault is lifted first, so it can't disturb the rest of the tear-down. The base
    // class goes last, after the overrides laid on top of it are gone.
    engine::Files::SetWriteFaultForTests(nullptr);
    engine::Network::SetOverride(std::nullopt);
    engine::CommandLine::Clear();
    engine::Paths::SetPackageDir({});
    EngineFixture::TearDown();
}

engine::Json ConfigFixture::ValidTags(engine::Json extra) {
    engine::Json tags = {
        {"game_settings", {{"LevelUps", {{{"Xp", 10}}, {{"Xp", 20}}}}, {"Rooms", {{{"Level", 1}}}}}},
        {"games", {{{"Name", "Room1"}, {"Scene", {{"Name", "Room1"}, {"AssetBundleUrl", "https://cdn.example/room1.bundle"}}}}}},
        {"lobby", {{"Name", "Lobby"}, {"Scene", {{"Name", "Lobby"}, {"AssetBundleUrl", "https://cdn.example/lobby.bundle"}}}}},
    };
    // Extra tags replace whole top-level values and are not merged into them. Passing
    // game_settings with only LevelUps therefore drops Rooms as well.
    for (auto it = extra.begin(); it != extra.end(); ++it) tags[it.key()] = it.value();
    return tags;
}

void ConfigFixture::WriteBuild(int builtInVersion, const engine::Json& tags, const std::string& serverBase) {
    engine::Json configuration = {{"configVersion", builtInVersion}, {"configServer", serverBase}};
    // A failed ASSERT leaves only this helper, not the calling test, so TagConfig.json is not
    // written if the first file fails.
    ASSERT_TRUE(engine::Files::WriteText(packageDir / "Configuration" / "Configuration.json", configuration.dump()));
    ASSERT_TRUE(engine::Files::WriteText(packageDir / "Configuration" / "TagConfig.json", tags.dump()));
}

std::vector<uint8_t> ConfigFixture::Zip(const std::string& entryName, const std::string& content) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &error);
    // The archive takes over the source and zip_close releases it. This extra reference keeps the
    // finished bytes readable afterwards, and zip_source_free at the end gives it back.
    zip_source_keep(source);
    // The entry borrows the text without copying it, and libzip reads it only in zip_close, so
    // content has to live until then.
    zip_source_t* file = zip_source_buffer_create(content.data(), content.size(), 0, &error);
    zip_file_add(archive, entryName.c_str(), file, ZIP_FL_OVERWRITE);
    zip_close(archive);
    std::vector<uint8_t> bytes;
    zip_source_open(source);
    zip_source_seek(source, 0, SEEK_END);
    bytes.resize(static_cast<size_t>(zip_source_tell(source)));
    zip_source_seek(source, 0, SEEK_SET);
    zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    zip_source_free(source);
    return bytes;
}

void ConfigFixture::ServeConfig(int version, const std::string& configText, const std::string& path) {
    // The version goes out as a string and the path without a leading slash, because the server's
    // base address already ends in one.
    engine::Json versions = {{"AndroidConfigVersion", std::to_string(version)}, {"AndroidConfigPath", path}};
    server.Serve("/config.json", versions.dump(), 200, "application/json");
    auto zip = Zip("config.json", configText);
    server.Serve("/" + path, std::string(zip.begin(), zip.end()), 200, "application/zip");
}

ResourcesManager* ConfigFixture::StartManager() {
    return engine::GameObject::Create("ResourcesManager")->AddComponent<ResourcesManager>();
}

bool ConfigFixture::FramesUntil(const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        // The limit is real time, not engine time, because the download runs against a real
        // server. The condition is tested first, so one that already holds passes without a frame.
        if (std::chrono::steady_clock::now() > deadline) return false;
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void ConfigFixture::FinishCheck(ResourcesManager* manager) {
    // One frame gives a due check the chance to begin. Without it IsLoading could still be false
    // from before, and the wait would end at once.
    Frames(1);
    ASSERT_TRUE(FramesUntil([&] { return !manager->Provider()->IsLoading(); }));
}

std::string ConfigFixture::StoredConfigText() const {
    std::string raw;
    // A missing file and a text that can't be decrypted both give an empty result, so callers that
    // need to tell them apart must also look at the file.
    if (!engine::Files::ReadText(StoredConfigPath(), raw)) return "";
    return LocalCrypt::Decrypt(raw).value_or("");
}
