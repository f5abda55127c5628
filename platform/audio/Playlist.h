#pragma once
// Music: clips played one after the other, from the start again when `loop` is set.
#include <string>
#include <vector>

namespace engine {

struct Playlist {
    std::string name;
    std::vector<std::string> clips;  // clip paths
    float volume = 1.0f;
    bool loop = true;
};

}  // namespace engine
