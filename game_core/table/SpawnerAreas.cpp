/*
 * Finds the room's box areas by name in Awake and keeps them in static references, from which
 * random spawn points are drawn. Ledge points take the same path after a random choice of ledge.
 * With no area found yet, a point is the origin.
 */
#include "game_core/table/SpawnerAreas.h"

#include "framework/log/Logger.h"
#include "framework/MathUtility.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"

namespace Tollgrove {

namespace {

engine::BoxCollider* findArea(const char* name) {
    engine::GameObject* object = engine::Engine::Find(name);
    return object ? object->GetComponent<engine::BoxCollider>() : nullptr;
}

float uniform(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(MathUtility::NextDouble());
}

}  // namespace

void SpawnerAreas::Awake() {
    first_ = findArea("First");
    third_ = findArea("Third");
    fourth_ = findArea("Fourth");
    if (!first_.Get() || !third_.Get() || !fourth_.Get())
        Logger::LogError("The room lacks a spawn area First, Third or Fourth", "THRONGLE");
    ledgeLeft_ = findArea("LedgeLeft");
    ledgeRight_ = findArea("LedgeRight");
    ledgeFar_ = findArea("LedgeFar");
}

engine::Vector3 SpawnerAreas::GeneratePosition(engine::BoxCollider* area) {
    if (!area) area = First();
    if (!area) return {};
    engine::Vector3 s = area->bounds().size();
    // Offsets run half the size to either side of the area's transform: a width of 4.5 gives x
    // from -2.25 to 2.25, which TransformPoint then carries into world space.
    engine::Vector3 offset{0.5f * uniform(-s.x, s.x), 0.5f * uniform(-s.y, s.y), 0.5f * uniform(-s.z, s.z)};
    return area->transform()->TransformPoint(offset);
}

engine::Vector3 SpawnerAreas::GeneratePositionLedge() {
    switch (MathUtility::SelectRandomValue(positions)) {
        case 0: return GeneratePositionLedgeLeft();
        case 1: return GeneratePositionLedgeRight();
        default: return GeneratePositionLedgeFar();
    }
}

}  // namespace Tollgrove
