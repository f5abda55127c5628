#pragma once
// The tag configuration: one JSON object of named tags. At construction it takes the newer of the
// stored copy ("config.data", version in the preference "ConfigVersion") and the built-in one;
// Load() asks the configuration server for a newer version and, when there is one, downloads,
// checks, stores and takes it, then raises Changed.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/config/ITagConfigProvider.h"
#include "platform/engine/GameObject.h"

class TagConfigProvider : public ITagConfigProvider {
public:
    static constexpr const char* FILE_NAME = "config.data";
    static constexpr const char* LAST_CONFIG_VERSION_KEY = "ConfigVersion";
    static constexpr const char* OLD_CONFIG_KEY = "TagConfig";
    static constexpr const char* BUILT_IN_CONFIG = "Configuration/TagConfig";
    // The largest configuration an archive may unpack to.
    static constexpr uint64_t MAX_CONFIG_BYTES = 16u << 20;
    // What the server may send: the version answer is a line of JSON, the archive is compressed.
    static constexpr uint64_t MAX_VERSION_ANSWER_BYTES = 64u << 10;
    static constexpr uint64_t MAX_ARCHIVE_BYTES = 4u << 20;
    // A server that doesn't answer within this long counts as failed.
    static constexpr double REQUEST_TIMEOUT_SECONDS = 30;

    // Tells whether a configuration is fit to be kept; false with the reason otherwise.
    using Validator = std::function<bool(const engine::Json& tags, std::string& error)>;

    struct ConfigData {
        int ConfigVersion = 0;
        std::string ConfigPath;
    };

    // contextBehaviour runs the server checks; builtInVersion is the built-in copy's version.
    TagConfigProvider(engine::Behaviour* contextBehaviour, std::string configServer, int builtInVersion,
                      Validator validator = {});
    // Stops the checks still running, so none resumes into a provider that is gone.
    ~TagConfigProvider() override;

    engine::Subscription SubscribeChanged(std::function<void()> handler) override { return Changed.Subscribe(std::move(handler)); }
    std::string ConfigServer() const override { return configServer_; }
    void SetConfigServer(const std::string& server) override { configServer_ = server; }
    const engine::Json* FindTag(const std::string& key) const override;

    // Starts a server check; nothing is asked when no server is set.
    void Load();
    bool IsLoading() const { return isLoading_; }
    // The version of the server's last answer.
    int ServerConfigVersion() const { return configVersion_; }
    const engine::Json& Tags() const { return tags_; }

    engine::Event<> Changed;

private:
    void SetTagsFromLastConfig();
    std::optional<engine::Json> ReadStoredConfig();
    void TakeBuiltInConfig(int storedVersion);
    bool SaveConfig(const std::string& text, int version);
    int StoredVersion() const;
    bool Acceptable(const engine::Json& tags, std::string& error) const;

    engine::Routine LoadVersions();
    engine::Routine LoadArchive(std::string url, int version);
    void ReportError(const std::string& text);
    void OnChanged();

    engine::Ref<engine::Behaviour> contextBehaviour_;
    Validator validator_;
    int builtInVersion_;
    int configVersion_ = 0;
    engine::Json tags_ = engine::Json::object();
    std::string configServer_;
    bool isLoading_ = false;
    std::vector<engine::RoutineHandle> routines_;
};
