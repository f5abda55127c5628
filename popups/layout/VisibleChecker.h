#pragma once
// Keeps a child on while its object's world x lies within [minX, maxX].
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

class VisibleChecker : public engine::Behaviour {
public:
    float maxX = 0;
    float minX = 0;
    engine::Ref<engine::GameObject> child;

    bool Active() const { return isActive; }
    void SetActive(bool active);

protected:
    void Start() override;
    void Update() override;

private:
    bool isActive = false;
    engine::Ref<engine::Transform> myTransform;
};
