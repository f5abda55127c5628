#pragma once
// Shrinks its object uniformly on screens narrower than `aspectX`:`aspectY`; on wider screens it
// keeps its size.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

class UIHorizontalScale : public engine::Behaviour {
public:
    float aspectX = 4;
    float aspectY = 3;

    // The scale for a screen of this width / height.
    float Factor(float screenAspect) const;

protected:
    void Start() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
    engine::Ref<engine::Transform> cachedTransform;
};
