#pragma once
// Gives every material of its object's renderer the render queue `query`, at creation.
#include "platform/engine/Component.h"

class RenderQueue : public engine::Behaviour {
public:
    int query = 0;

protected:
    void Awake() override;
};
