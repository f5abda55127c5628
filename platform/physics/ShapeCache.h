#pragma once
// Builds Bullet shapes from shape descriptions with the world's margins, and shares one shape
// between bodies that look alike (a table holds hundreds of identical coins).
#include <map>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsShape.h"

class btCollisionShape;

namespace engine {

class ShapeCache {
public:
    explicit ShapeCache(const PhysicsSettings& settings) : settings_(settings) {}

    std::shared_ptr<btCollisionShape> Get(const PhysicsShape& shape);

    // The thinnest half size of a shape: what continuous collision must not skip over.
    static float ThinnestHalfSize(const PhysicsShape& shape);

private:
    std::unique_ptr<btCollisionShape> Build(const PhysicsShape& shape) const;
    std::unique_ptr<btCollisionShape> BuildPrism(float radius, float height, int axis) const;

    PhysicsSettings settings_;
    std::map<std::vector<float>, std::weak_ptr<btCollisionShape>> shapes_;
};

}  // namespace engine
