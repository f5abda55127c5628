/*
 * Keeps one JSON object of tags and replaces it as a whole, first from local copies at
 * construction and later from the server. A server check is a chain of coroutines on the context
 * behaviour: LoadVersions compares version numbers, and LoadArchive fetches, checks, stores and
 * then takes the new tags. The version preference and the stored file belong together, so the file
 * is written before the number. Each way out of a check clears isLoading_, and a failure leaves
 * the current tags in place.
 */
#include "framework/config/TagConfigProvider.h"

#include <charconv>
#include <map>

#include "framework/persistence/JSONDataSerializer.h"
#include "framework/persistence/LocalCrypt.h"
#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "framework/persistence/PersistenceManager.h"
#include "platform/core/Log.h"
#include "platform/data/Guid.h"
#include "platform/data/ZipArchive.h"
#include "platform/engine/Time.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/Network.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Resources.h"
#include "services/analytics/Analytic.h"

namespace {

std::filesystem::path storedConfigPath() { return engine::Paths::DataDir() / TagConfigProvider::FILE_NAME; }

// Why a finished request failed, or "" when it brought a 200 answer.
std::string requestFailure(const engine::HttpRequest& request) {
    // A transport error is looked at before the response code, so a request that got no answer
    // reports its own error text and not a meaningless code.
    if (request.IsNetworkError() || !request.Error().empty()) return request.Error().empty() ? "network error" : request.Error();
    if (request.ResponseCode() != 200) return "HTTP " + std::to_string(request.ResponseCode());
    return "";
}

// The whole text has to be the number: "12" gives 12, while "12a", " 12", "+12", an empty text and
// a value too large for int are refused.
bool parseWholeInt(const std::string& text, int& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

TagConfigProvider::TagConfigProvider(engine::Behaviour* contextBehaviour, std::string configServer, int builtInVersion,
                                     Validator validator)
    : contextBehaviour_(contextBehaviour),
      validator_(std::move(validator)),
      builtInVersion_(builtInVersion),
      configServer_(std::move(configServer)) {
    // Runs in the body because it needs validator_ and builtInVersion_ already set. Changed isn't
    // raised for these first tags.
    SetTagsFromLastConfig();
}

// If the host is already gone there is nothing left to stop it on.
TagConfigProvider::~TagConfigProvider() {
    if (engine::Behaviour* host = contextBehaviour_.Get())
        for (const auto& routine : routines_) host->StopRoutine(routine);
}

const engine::Json* TagConfigProvider::FindTag(const std::string& key) const {
    auto it = tags_.find(key);
    // The pointer leads into tags_ itself, so a reader must not keep it past the next Changed.
    // tags_ is an object from the start and is replaced by objects alone, which this lookup relies
    // on.
    return it == tags_.end() ? nullptr : &*it;
}

// With no stored preference this equals the built-in version, so "nothing stored" and "stored the
// same version" are treated alike.
int TagConfigProvider::StoredVersion() const { return PersistenceManager::GetInt(LAST_CONFIG_VERSION_KEY, builtInVersion_); }

// The object check comes first, so a validator can count on getting an object. Without a validator
// any object will do.
bool TagConfigProvider::Acceptable(const engine::Json& tags, std::string& error) const {
    if (!tags.is_object()) {
        error = "the configuration is not a JSON object";
        return false;
    }
    return !validator_ || validator_(tags, error);
}

void TagConfigProvider::SetTagsFromLastConfig() {
    int storedVersion = StoredVersion();
    // The stored copy must be strictly newer. With built-in 5 and stored 7 the file is read; with
    // stored 5, stored 3 or no preference the built-in copy is taken. An unreadable or unfit file
    // also ends at the built-in copy.
    if (builtInVersion_ < storedVersion) {
        if (auto stored = ReadStoredConfig()) {
            tags_ = std::move(*stored);
            return;
        }
    }
    TakeBuiltInConfig(storedVersion);
}

std::optional<engine::Json> TagConfigProvider::ReadStoredConfig() {
    std::string raw;
    if (!engine::Files::ReadText(storedConfigPath(), raw)) {
        Logger::LogError("SetTagsFromLastConfig error could not read " + storedConfigPath().string(), LoggerGroups::UNGROUPED);
        return std::nullopt;
    }
    std::optional<std::string> text = LocalCrypt::Decrypt(raw);
    engine::Json tags;
    // This text is the reason logged when Decrypt gives nothing, since the parser and the
    // validator are then not reached.
    std::string error = "the stored configuration is empty or not Base64";
    if (text && engine::ParseJson(*text, tags, &error) && Acceptable(tags, error)) return tags;
    Logger::LogError("SetTagsFromLastConfig error " + error + "; using the built-in configuration", LoggerGroups::UNGROUPED);
    return std::nullopt;
}

// Makes the built-in copy current and brings the stored version in line with it. If version 7 was
// stored but its file proved unusable and the built-in one is 5, dropping the preference makes
// StoredVersion answer 5, so the server's 7 counts as newer and is downloaded again.
void TagConfigProvider::TakeBuiltInConfig(int storedVersion) {
    // The stored version falls back to the built-in one until a newer copy is stored.
    PersistenceManager::DeleteKey(LAST_CONFIG_VERSION_KEY);
    PersistenceManager::Save();
    std::optional<std::string> text = engine::Resources::LoadText(BUILT_IN_CONFIG);
    engine::Json tags;
    std::string error = "it is missing";
    // The built-in copy only has to be an object; the validator isn't asked. If even this fails,
    // the tags become an empty object and lookups find nothing.
    if (!text || !engine::ParseJson(*text, tags, &error) || !tags.is_object()) {
        Logger::LogError(std::string("The built-in configuration ") + BUILT_IN_CONFIG + " can't be used: " + error,
                         LoggerGroups::UNGROUPED);
        tags_ = engine::Json::object();
        return;
    }
    tags_ = std::move(tags);
    // Stored only over an older version: with stored 3 and built-in 5 the file is rewritten as 5.
    // With no preference both numbers are equal and nothing is written.
    if (storedVersion < builtInVersion_ && !SaveConfig(*text, builtInVersion_))
        Logger::LogError("Failed to store the built-in configuration", LoggerGroups::UNGROUPED);
}

bool TagConfigProvider::SaveConfig(const std::string& text, int version) {
    // The file goes first. If writing fails, the version stays as it was; the other way round, an
    // old file could pass for the new version at the next start.
    if (!engine::Files::WriteText(storedConfigPath(), LocalCrypt::Crypt(text))) return false;
    PersistenceManager::SetInt(LAST_CONFIG_VERSION_KEY, version);
    PersistenceManager::Save();
    return true;
}

void TagConfigProvider::Load() {
    // The old preference is removed on every call, even when no server is set.
    PersistenceManager::DeleteKey(OLD_CONFIG_KEY);
    PersistenceManager::Save();
    engine::Behaviour* host = contextBehaviour_.Get();
    // No server configured: there is nothing to ask.
    if (configServer_.empty() || !host) return;
    isLoading_ = true;
    // Finished checks are dropped here, otherwise the list would grow by one handle with each
    // call. The running ones stay for the destructor to stop.
    std::erase_if(routines_, [](const engine::RoutineHandle& h) { return h.IsDone(); });
    routines_.push_back(host->StartRoutine(LoadVersions()));
}

engine::Routine TagConfigProvider::LoadVersions() {
    // Being offline ends the check quietly, with neither a log line nor an analytics event.
    if (!engine::Network::IsReachable()) {
        isLoading_ = false;
        co_return;
    }
    // The fresh GUID makes each address different, so a cache keyed by URL can't answer with an
    // old version. The server address is joined as it is and must end with "/".
    auto request = engine::HttpRequest::Get(configServer_ + "config.json?token=" + engine::Guid::NewGuid(),
                                            REQUEST_TIMEOUT_SECONDS, MAX_VERSION_ANSWER_BYTES);
    co_await request;
    if (std::string failure = requestFailure(*request); !failure.empty()) {
        ReportError("Failed to load versions config from url " + request->Url() + " " + failure);
        isLoading_ = false;
        co_return;
    }
    ConfigData data;
    try {
        // Both values are read as strings, so the version still has to pass parseWholeInt.
        // Whatever is thrown in this block ends the check with a report.
        auto versions = JSONDataSerializer().Deserialize<std::map<std::string, std::string>>(request->Text());
        auto version = versions.find("AndroidConfigVersion");
        auto path = versions.find("AndroidConfigPath");
        if (version == versions.end() || path == versions.end())
            throw std::runtime_error("AndroidConfigVersion or AndroidConfigPath is missing");
        if (!parseWholeInt(version->second, data.ConfigVersion))
            throw std::runtime_error("AndroidConfigVersion is not a whole number");
        data.ConfigPath = path->second;
    } catch (const std::exception& e) {
        ReportError(std::string("Failed to read versions config ") + e.what());
        isLoading_ = false;
        co_return;
    }
    // Kept before the comparison, so ServerConfigVersion tells the server's number even when it
    // isn't newer or its archive fails.
    configVersion_ = data.ConfigVersion;
    // With 7 stored, an answer of 7 or 6 ends the check and 8 fetches the archive.
    if (data.ConfigVersion > StoredVersion()) {
        // isLoading_ stays set until the archive check ends.
        co_await LoadArchive(configServer_ + data.ConfigPath, data.ConfigVersion);
        co_return;
    }
    isLoading_ = false;
}

// Replaces the tags only after the download has passed each check and has been saved; until then
// readers keep the old ones.
engine::Routine TagConfigProvider::LoadArchive(std::string url, int version) {
    if (!engine::Network::IsReachable()) {
        isLoading_ = false;
        co_return;
    }
    auto request = engine::HttpRequest::Get(url, REQUEST_TIMEOUT_SECONDS, MAX_ARCHIVE_BYTES);
    co_await request;
    if (std::string failure = requestFailure(*request); !failure.empty()) {
        ReportError("Failed to load versions config from url " + request->Url() + " " + failure);
        isLoading_ = false;
        co_return;
    }
    std::string text, error;
    engine::Json tags;
    // Checked before anything is kept: a bad download must not reach the next start.
    if (!engine::ZipArchive::ReadFirstEntry(request->Bytes(), MAX_CONFIG_BYTES, text, &error) ||
        !engine::ParseJson(text, tags, &error) || !Acceptable(tags, error)) {
        ReportError("Failed to read config from zip file " + error);
        isLoading_ = false;
        co_return;
    }
    if (!SaveConfig(text, version)) {
        // Not taken half-way: the old tags stay, and the next check tries again.
        ReportError("Failed to save config " + storedConfigPath().string());
        isLoading_ = false;
        co_return;
    }
    // The tags and the loading flag are settled before the event, so a handler sees the new
    // configuration and IsLoading() false.
    tags_ = std::move(tags);
    isLoading_ = false;
    OnChanged();
}

// For failures of a server check, which go to analytics as well; trouble with the local copies is
// only logged.
void TagConfigProvider::ReportError(const std::string& text) {
    Logger::LogError(text, LoggerGroups::UNGROUPED);
    Analytic::SendEvent(text);
}

void TagConfigProvider::OnChanged() {
    engine::Log::Info(std::to_string(engine::Time::FrameCount()) + " Config Changed");
    Changed.Raise();
}
