#pragma once
// A convex mesh collider: the convex hull of the given points (meshes of table objects are
// small; concave meshes are not supported and are taken as their hull).
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    const std::vector<Vector3>& Points() const { return points_; }
    void SetPoints(std::vector<Vector3> points);
    PhysicsShape LocalShape() const override;

private:
    std::vector<Vector3> points_;
};

}  // namespace engine
