#pragma once
// One prize of the list: a holder per prize colour, each with the count of that colour.
#include <map>

#include "game_core/catalog/Sort.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ItemOfPrize : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ObjectOfBundle;
    std::map<Tollgrove::Enums::Sort, engine::Ref<engine::Transform>> ColorToTransform;

protected:
    void Awake() override;
};
