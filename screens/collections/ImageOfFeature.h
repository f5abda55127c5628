#pragma once
// The picture of a feature in the upgrades list: the sprite on its own object.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class UISprite;
}

class ImageOfFeature : public engine::Behaviour {
public:
    engine::UISprite* GetSprite();

private:
    engine::Ref<engine::UISprite> sprite;
};
