/*
 * Holds the preferences as one JSON object in memory, shared by the whole process and guarded by a
 * mutex. The getters, the setters and Save enter through Loaded, which takes the lock and reads
 * the file if that has not happened yet. Changes touch only memory until Save dumps the whole
 * object. Load and Reset take the plain lock instead, because going through Loaded could read the
 * file just before they discard the result.
 */
#include "platform/storage/Preferences.h"

#include <cmath>
#include <filesystem>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/data/Json.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// values stays a JSON object at all times, which the keyed writes and erases below rely on. file
// is fixed when loading, so a later change of data folder does not redirect Save.
struct State {
    std::mutex mutex;
    bool loaded = false;
    fs::path file;
    Json values = Json::object();
};

State& state() {
    static State s;
    return s;
}

// The caller must hold the mutex. loaded is set before reading, so a missing or corrupt file
// counts as loaded and is not tried again on the next access.
void LoadLocked(State& s) {
    s.file = Paths::DataDir() / "prefs.json";
    s.values = Json::object();
    s.loaded = true;
    Files::RemoveStaleTemporaries(s.file);  // left by a write that was killed; we write under this lock
    std::string text;
    if (!Files::ReadText(s.file, text)) return;  // no file yet: first run

    Json parsed;
    std::string error;
    if (ParseJson(text, parsed, &error) && parsed.is_object()) {
        s.values = std::move(parsed);
        return;
    }
    // Text that parses but holds, say, an array leaves no parser message, so one is supplied for
    // the log.
    if (error.empty()) error = "not a JSON object";
    fs::path aside = s.file;
    aside += ".corrupt";
    bool kept = Files::Move(s.file, aside);
    Log::Error("Preferences: " + s.file.string() + " is corrupt (" + error + "); " +
               (kept ? "kept aside as " + aside.string() + ", " : "") + "starting with empty preferences");
}

// Locks and makes sure the values are loaded.
std::unique_lock<std::mutex> Loaded(State& s) {
    // The lock is returned to the caller, which must keep it in a named variable: a discarded
    // result would unlock before the values are touched.
    std::unique_lock lock(s.mutex);
    if (!s.loaded) LoadLocked(s);
    return lock;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
    State& s = state();
    auto lock = Loaded(s);
    return JsonValue<int>(s.values, key, defaultValue);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    State& s = state();
    auto lock = Loaded(s);
    return JsonValue<float>(s.values, key, defaultValue);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    State& s = state();
    auto lock = Loaded(s);
    return JsonValue<std::string>(s.values, key, std::string(defaultValue));
}

void Preferences::SetInt(std::string_view key, int value) {
    State& s = state();
    auto lock = Loaded(s);
    s.values[std::string(key)] = value;
}

void Preferences::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity; written out they would come back as null.
    if (!std::isfinite(value)) {
        Log::Warning("Preferences: refused a non-finite float for " + std::string(key));
        return;
    }
    State& s = state();
    auto lock = Loaded(s);
    // Widening to double is exact, so narrowing back to float gives the same number.
    s.values[std::string(key)] = static_cast<double>(value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    State& s = state();
    auto lock = Loaded(s);
    s.values[std::string(key)] = std::string(value);
}

bool Preferences::HasKey(std::string_view key) {
    State& s = state();
    auto lock = Loaded(s);
    return s.values.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    State& s = state();
    auto lock = Loaded(s);
    s.values.erase(std::string(key));
}

void Preferences::DeleteAll() {
    State& s = state();
    auto lock = Loaded(s);
    // The file keeps its old values until Save.
    s.values = Json::object();
}

bool Preferences::Save() {
    State& s = state();
    auto lock = Loaded(s);  // saving before any read must not wipe the file
    // Invalid UTF-8 in a string is written as U+FFFD instead of throwing.
    return Files::WriteText(s.file, s.values.dump(2, ' ', false, Json::error_handler_t::replace));
}

void Preferences::Load() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
}

void Preferences::Reset() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
    s.file.clear();
    s.values = Json::object();
}

}  // namespace engine
