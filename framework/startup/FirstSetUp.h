#pragma once
// First-scene set-up outside the managers: the tween package, then the music playlist.
#include <string>

#include "platform/engine/GameObject.h"

class FirstSetUp : public engine::Behaviour {
public:
    static constexpr const char* Playlist = "Music";

    // Scene content; nothing reads it.
    std::string note;

protected:
    void Awake() override;
    void Start() override;

private:
    static engine::Routine StartMusic();
};
