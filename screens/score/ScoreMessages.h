#pragma once
// The three anchors of the score popups and messages, under the popup manager: flying messages
// start at Center, the popups beside the table at Left and Right.
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class ScoreMessages : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> Right, Left, Center;

    // The anchors object under `parent` (the popup manager's root), placed for the portrait layout.
    static ScoreMessages* Create(engine::Transform* parent);
};
