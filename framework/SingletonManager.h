#pragma once
// Scene object that, at creation, copies each listed manager template whose manager doesn't exist yet.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

class SingletonManager : public engine::Behaviour {
public:
    // Template names of the managers, in creation order (scene content).
    std::vector<std::string> singletons;

protected:
    void Awake() override;
};
