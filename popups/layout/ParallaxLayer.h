#pragma once
// One layer behind a scroll view: it slides by the view's momentum times `factor`, within its limits.
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

struct ParallaxLayer {
    engine::Ref<engine::Transform> transform;
    float factor = 0;
    float minLocalPositionX = 0;
    float maxLocalPositionX = 0;
};
