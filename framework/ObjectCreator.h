#pragma once
// Puts a copy of an object template under this scene object when the scene starts, so content
// shared by several scenes is made in one place.
#include <string>

#include "platform/engine/GameObject.h"

class ObjectCreator : public engine::Behaviour {
public:
    // Set in the scene.
    bool generateOnAwake = true;
    std::string path;  // the template's name

    // Makes a new copy and remembers it (an earlier copy stays); none when the template is missing.
    engine::GameObject* Generate();
    engine::GameObject* Object() const { return object.Get(); }

protected:
    void Awake() override {
        if (generateOnAwake) Generate();
    }

private:
    engine::Ref<engine::GameObject> object;
};
