#pragma once
// What an animator layer reports about a state it plays.
#include <string>

namespace engine {

struct AnimatorStateInfo {
    std::string name;        // empty when the layer plays nothing
    std::string layerName;
    int shortNameHash = 0;   // Animator::StringToHash(name)
    int fullPathHash = 0;    // Animator::StringToHash(layerName + "." + name)
    float normalizedTime = 0;  // passes played: 0.5 halfway through the first, 1 at its end
    float length = 0;        // seconds of one pass at speed 1
    float speed = 1;
    bool loop = false;

    // Matches the state's name or its "Layer.State" path.
    bool IsName(const std::string& n) const { return !name.empty() && (n == name || n == layerName + "." + name); }
};

}  // namespace engine
