#pragma once
// The table's surfaces and zones react to the coin layer only.
#include "platform/engine/GameObject.h"

struct TableLayers {
    static constexpr int Coin = 20;
    static bool IsCoin(const engine::GameObject* object) { return object && object->Layer() == Coin; }
};
