#pragma once
// A named sound: one of its variations (WAV files) plays each time the group is played.
#include <string>
#include <vector>

namespace engine {

struct SoundGroup {
    std::string name;
    std::vector<std::string> variations;  // clip paths
    float volume = 1.0f;
    bool loop = false;
    // A new voice beyond this many stops the group's oldest one (a pile of coins lands at once).
    int maxVoices = 8;
    // 3D sounds: full volume up to minDistance from the listener, silent from maxDistance on.
    float minDistance = 5.0f;
    float maxDistance = 60.0f;
};

}  // namespace engine
