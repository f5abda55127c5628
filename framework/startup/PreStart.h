#pragma once
// The boot scene's only content: it loads the scene of the managers, replacing itself.
#include "platform/engine/GameObject.h"

class PreStart : public engine::Behaviour {
public:
    static constexpr int NextSceneIndex = 1;

protected:
    void Start() override;
};
