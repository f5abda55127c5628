#pragma once
// The room's named box areas over the table where spawned objects appear: "First", "Third",
// "Fourth" (required) and the optional ledges, which fall back to "First".
#include <array>

#include "platform/core/Math.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace Tollgrove {

class SpawnerAreas : public engine::Behaviour {
public:
    static engine::BoxCollider* First() { return first_.Get(); }
    static engine::BoxCollider* Third() { return third_.Get(); }
    static engine::BoxCollider* Fourth() { return fourth_.Get(); }
    static engine::BoxCollider* LedgeLeft() { return ledgeLeft_.Get(); }
    static engine::BoxCollider* LedgeRight() { return ledgeRight_.Get(); }
    static engine::BoxCollider* LedgeFar() { return ledgeFar_.Get(); }

    // A random point of the area in world space; no area means "First".
    static engine::Vector3 GeneratePosition(engine::BoxCollider* area);
    static engine::Vector3 GeneratePositionLedgeLeft() { return GeneratePosition(LedgeLeft()); }
    static engine::Vector3 GeneratePositionLedgeRight() { return GeneratePosition(LedgeRight()); }
    static engine::Vector3 GeneratePositionLedgeFar() { return GeneratePosition(LedgeFar()); }
    // One of the three ledges, uniformly.
    static engine::Vector3 GeneratePositionLedge();

protected:
    void Awake() override;

private:
    inline static const std::array<int, 3> positions{0, 1, 2};
    inline static engine::Ref<engine::BoxCollider> first_, third_, fourth_, ledgeLeft_, ledgeRight_, ledgeFar_;
};

}  // namespace Tollgrove
