#pragma once
// A world with its own package folder (build configuration and built-in tags written by the test),
// a loopback configuration server and a recording analytics provider.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/persistence/LocalCrypt.h"
#include "framework/ResourcesManager.h"
#include "platform/data/Json.h"
#include "platform/engine/CommandLine.h"
#include "platform/net/Network.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Preferences.h"
#include "services/analytics/Analytic.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/RecordingAnalytic.h"

class ConfigFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Tags the game's own check accepts, plus whatever the test adds.
    static engine::Json ValidTags(engine::Json extra = engine::Json::object());
    // Writes Configuration.json (with this built-in version and server) and TagConfig.json.
    void WriteBuild(int builtInVersion, const engine::Json& tags, const std::string& server = "");
    // The server's base address ("http://127.0.0.1:port/").
    std::string ServerBase() const { return server.Url("/"); }
    // Serves a versions answer and an archive holding this JSON text as its first entry.
    void ServeConfig(int version, const std::string& configText, const std::string& path = "configs/tags.zip");
    static std::vector<uint8_t> Zip(const std::string& entryName, const std::string& content);

    ResourcesManager* StartManager();
    // Steps frames (with a short real pause each) until the condition holds or 10 s have passed.
    bool FramesUntil(const std::function<bool()>& condition);
    // Frames until the manager's current check has ended.
    void FinishCheck(ResourcesManager* manager);

    std::filesystem::path StoredConfigPath() const { return DataDir() / "config.data"; }
    std::string StoredConfigText() const;

    test::LoopbackServer server;
    std::shared_ptr<test::RecordingAnalytic> analytics = std::make_shared<test::RecordingAnalytic>();
    std::filesystem::path packageDir;
};
