#pragma once
// Every sound of the game goes through here: effects play only while the player's Sound switch
// is on, and the two switches become the audio package's master and playlist volumes.
#include <string>

#include "game_core/audio/ElementEvent.h"

namespace engine {
class Transform;
}
namespace Tollgrove::Entity {
class Gift;
}

class AudioManager {
public:
    // Plays the group once; any failure (no player yet, a broken group) is logged and swallowed.
    static void PlaySound(const std::string& key, float volumePercentage);
    static void StopSound(const std::string& soundKey);
    static void StopAllOfSound(const std::string& key);
    static void ApplySettings(bool sound, bool music);
    static void PauseSound();
    static void RestoreSound();
    static void ChangePlaylist(const std::string& playlist);
    // The object's carry sound, placed at and tied to the transform.
    static void PlaySound3DAtTransformAndForget(const Tollgrove::Entity::Gift& entity, ElementEvent evnt,
                                                engine::Transform* transform);

private:
    static bool SoundOn();
};
