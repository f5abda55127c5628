#pragma once
// Gives its panel a clip region the size of the screen in UI units, wider by what the object's
// widgets reach beyond `usefulContent`.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

class FillPanelClip : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> usefulContent;

protected:
    void Start() override;
};
