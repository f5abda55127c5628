#pragma once
// Plays one sound group when an animation or UI event asks for it.
#include <string>

#include "platform/engine/GameObject.h"

class PlaySound : public engine::Behaviour {
public:
    std::string sound;
    void Play();
};
