#pragma once
// What a play call hands back: the voice to stop later, or why nothing was played.
#include <string>

namespace engine {

struct SoundVoice {
    int id = 0;
    std::string error;  // empty when the sound started
    bool Played() const { return id != 0; }
    explicit operator bool() const { return Played(); }
};

}  // namespace engine
