#pragma once
// Lets animation events play and stop sound groups; silent while the object is only preloaded.
#include <string>

#include "platform/engine/GameObject.h"

class AudioAnimation : public engine::Behaviour {
public:
    bool Preload = false;

    void PlayAudio(const std::string& soundGroup);
    void StopSound(const std::string& soundGroup);

protected:
    void Awake() override;
};
