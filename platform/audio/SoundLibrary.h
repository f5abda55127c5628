#pragma once
// The sound groups and playlists the game can name, read from a JSON manifest:
//   { "groups":    { "Coin_Drop": { "variations": ["Coin_Drop/0.wav"], "volume": 1, "loop": false } },
//     "playlists": { "Music": { "clips": ["Music/0.wav"], "volume": 1, "loop": true } } }
// Clip paths are relative to the manifest's folder.
#include <filesystem>
#include <map>
#include <string>

#include "platform/audio/Playlist.h"
#include "platform/audio/SoundGroup.h"

namespace engine {

class SoundLibrary {
public:
    // Adds what the file defines; a broken file or entry gets an error line and is skipped.
    bool Load(const std::filesystem::path& manifest);
    bool LoadText(const std::string& text, const std::filesystem::path& baseDir, const std::string& source);

    void Define(SoundGroup group) { groups_[group.name] = std::move(group); }
    void Define(Playlist playlist) { playlists_[playlist.name] = std::move(playlist); }
    const SoundGroup* FindGroup(const std::string& name) const;
    const Playlist* FindPlaylist(const std::string& name) const;
    const std::map<std::string, SoundGroup>& Groups() const { return groups_; }
    const std::map<std::string, Playlist>& Playlists() const { return playlists_; }
    void Clear();

private:
    std::map<std::string, SoundGroup> groups_;
    std::map<std::string, Playlist> playlists_;
};

}  // namespace engine
