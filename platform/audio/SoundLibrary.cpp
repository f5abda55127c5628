/*
 * Turns a JSON manifest into sound groups and playlists held by name. Load reads the file and
 * hands its text to LoadText, which checks each entry, resolves its clip paths through ReadClips,
 * brings its numbers into range and stores it with Define. A bad entry is logged and skipped
 * without losing the others. Clip files are not opened here, so a missing one goes unnoticed at
 * this stage.
 */
#include "platform/audio/SoundLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/data/Json.h"

namespace engine {
namespace {

// A list of clip names as paths under baseDir; false when it is not a list of texts.
bool ReadClips(const Json& list, const std::filesystem::path& baseDir, std::vector<std::string>& out) {
    // On failure `out` may already hold the clips before the bad item, so the caller must discard
    // the whole entry.
    if (!list.is_array()) return false;
    for (const Json& item : list) {
        if (!item.is_string()) return false;
        std::filesystem::path p = item.get<std::string>();
        out.push_back((p.is_absolute() ? p : baseDir / p).lexically_normal().string());
    }
    return true;
}

}  // namespace

bool SoundLibrary::Load(const std::filesystem::path& manifest) {
    std::ifstream in(manifest, std::ios::binary);
    if (!in) {
        Log::Error("Audio: cannot read the sound manifest " + manifest.string());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), manifest.parent_path(), manifest.string());
}

// Returns false only when the root is unusable; skipped entries still give true. Definitions are
// added to those already held, and one with the same name replaces the earlier one.
bool SoundLibrary::LoadText(const std::string& text, const std::filesystem::path& baseDir, const std::string& source) {
    Json root;
    std::string error;
    if (!ParseJson(text, root, &error) || !root.is_object()) {
        Log::Error("Audio: the sound manifest " + source + " is not a JSON object" + (error.empty() ? "" : ": " + error));
        return false;
    }
    const Json groups = JsonValue(root, "groups", Json::object());
    // The is_object test in the condition makes a "groups" value of another kind count as having
    // no entries.
    for (auto it = groups.begin(); groups.is_object() && it != groups.end(); ++it) {
        SoundGroup g;
        g.name = it.key();
        const Json& v = it.value();
        if (!v.is_object() || !ReadClips(JsonValue(v, "variations", Json()), baseDir, g.variations) ||
            g.variations.empty()) {
            Log::Error("Audio: sound group '" + g.name + "' in " + source + " has no list of variations; skipped");
            continue;
        }
        g.volume = Mathf::Clamp01(JsonValue(v, "volume", 1.0f));
        g.loop = JsonValue(v, "loop", false);
        // At least one voice is kept, so a manifest value of 0 or less becomes 1.
        g.maxVoices = std::max(1, JsonValue(v, "maxVoices", g.maxVoices));
        g.minDistance = std::max(0.0f, JsonValue(v, "minDistance", g.minDistance));
        // Raised to minDistance when smaller, so the range never runs backwards: a minDistance of
        // 80 with no maxDistance given lifts the default 60 to 80.
        g.maxDistance = std::max(g.minDistance, JsonValue(v, "maxDistance", g.maxDistance));
        Define(std::move(g));
    }
    const Json playlists = JsonValue(root, "playlists", Json::object());
    for (auto it = playlists.begin(); playlists.is_object() && it != playlists.end(); ++it) {
        Playlist p;
        p.name = it.key();
        const Json& v = it.value();
        if (!v.is_object() || !ReadClips(JsonValue(v, "clips", Json()), baseDir, p.clips) || p.clips.empty()) {
            Log::Error("Audio: playlist '" + p.name + "' in " + source + " has no list of clips; skipped");
            continue;
        }
        p.volume = Mathf::Clamp01(JsonValue(v, "volume", 1.0f));
        // Playlists loop unless told otherwise, while groups default to playing once.
        p.loop = JsonValue(v, "loop", true);
        Define(std::move(p));
    }
    return true;
}

// The pointer refers to the stored entry: defining other names leaves it valid, redefining this
// name changes what it shows, and Clear() leaves it dangling. FindPlaylist works the same way.
const SoundGroup* SoundLibrary::FindGroup(const std::string& name) const {
    auto it = groups_.find(name);
    return it == groups_.end() ? nullptr : &it->second;
}

const Playlist* SoundLibrary::FindPlaylist(const std::string& name) const {
    auto it = playlists_.find(name);
    return it == playlists_.end() ? nullptr : &it->second;
}

void SoundLibrary::Clear() {
    groups_.clear();
    playlists_.clear();
}

}  // namespace engine
