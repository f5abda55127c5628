#pragma once
// A lobby of room portals and its scene.
#include <memory>
#include <string>

#include "game_core/flow/Scene.h"

class Lobby {
public:
    std::string Name;
    std::shared_ptr<::Scene> Scene;

    template <class V>
    void Members(V& v) {
        v("Name", Name);
        v("Scene", Scene);
    }
};
