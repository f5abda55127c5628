/*
 * Turns shape descriptions into Bullet collision shapes and gives equal descriptions the same
 * shape. Get flattens a description into a list of floats, looks that up, and calls Build only
 * when no live shape is found. The map holds weak pointers, so a shape lives as long as its users
 * hold it, not as long as the cache. Margins and contact features come from settings_, which stays
 * the same for the whole cache and so is not in the key.
 */
#include "platform/physics/ShapeCache.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/CoinShape.h"

namespace engine {
namespace {

// The kind comes first, so two kinds never compare equal even when their sizes match. A sphere of
// radius 0.5 at the origin gives the kind, 0, 0, 0, 0.5. Any new field that changes the built
// shape must be added here, or different shapes would share one entry.
std::vector<float> KeyOf(const PhysicsShape& s) {
    std::vector<float> key{static_cast<float>(s.kind), s.center.x, s.center.y, s.center.z};
    switch (s.kind) {
        case PhysicsShape::Kind::Box:
            key.insert(key.end(), {s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
            break;
        case PhysicsShape::Kind::Sphere:
            key.push_back(s.radius);
            break;
        case PhysicsShape::Kind::Capsule:
        case PhysicsShape::Kind::Cylinder:
            key.insert(key.end(), {s.radius, s.height, static_cast<float>(s.axis)});
            break;
        case PhysicsShape::Kind::ConvexHull:
            for (const Vector3& p : s.points) key.insert(key.end(), {p.x, p.y, p.z});
            break;
    }
    return key;
}

// Keeps a compound wrapper and its child alive together behind one shared pointer.
struct Offset {
    // Declared before the compound so that it is destroyed after it: the compound keeps only a raw
    // pointer to its child.
    std::unique_ptr<btCollisionShape> child;
    std::unique_ptr<btCompoundShape> outer;
};

// Floor for box half extents, radii and cylinder heights, so a zero or negative size still builds
// a solid shape.
constexpr float kMinSize = 1e-4f;

}  // namespace

std::shared_ptr<btCollisionShape> ShapeCache::Get(const PhysicsShape& shape) {
    std::vector<float> key = KeyOf(shape);
    auto it = shapes_.find(key);
    if (it != shapes_.end()) {
        // An expired entry falls through, and the rebuilt shape overwrites it under the same key.
        if (auto alive = it->second.lock()) return alive;
    }
    PhysicsShape local = shape;
    local.center = {};
    std::shared_ptr<btCollisionShape> built;
    if (shape.center == Vector3{}) {
        built = std::shared_ptr<btCollisionShape>(Build(local));
    } else {
        auto holder = std::make_shared<Offset>();
        holder->child = Build(local);
        holder->outer = std::make_unique<btCompoundShape>(false, 1);
        btTransform t = btTransform::getIdentity();
        t.setOrigin({shape.center.x, shape.center.y, shape.center.z});
        holder->outer->addChildShape(t, holder->child.get());
        // Shares ownership of the holder but points at the compound, so the last release frees
        // both.
        built = std::shared_ptr<btCollisionShape>(holder, holder->outer.get());
    }
    shapes_[std::move(key)] = built;
    return built;
}

std::unique_ptr<btCollisionShape> ShapeCache::Build(const PhysicsShape& s) const {
    const float margin = settings_.convexMargin;
    switch (s.kind) {
        case PhysicsShape::Kind::Box: {
            Vector3 h = Vector3::Max(s.halfExtents, {kMinSize, kMinSize, kMinSize});
            // The cap follows the thinnest half extent: half extents 0.3, 0.3, 0.03 allow a margin
            // of at most 0.01.
            auto box = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
            // A box keeps its margin inside; never let it eat more than a third of a side.
            box->setMargin(std::min(margin, std::min({h.x, h.y, h.z}) / 3.0f));
            if (settings_.polyhedralContacts) box->initializePolyhedralFeatures();
            return box;
        }
        case PhysicsShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, kMinSize));
        case PhysicsShape::Kind::Capsule: {
            float r = std::max(s.radius, kMinSize);
            // The height includes both round caps, while Bullet wants only the straight part:
            // height 2 with radius 0.5 gives 1. A height below the diameter gives 0, which is a
            // sphere.
            float middle = std::max(0.0f, s.height - 2.0f * r);
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, middle);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, middle);
            return std::make_unique<btCapsuleShape>(r, middle);
        }
        case PhysicsShape::Kind::Cylinder: {
            float r = std::max(s.radius, kMinSize);
            float h = std::max(s.height, kMinSize);
            if (settings_.cylinderSides >= 3) return BuildPrism(r, h, s.axis);
            btVector3 half(r, r, r);
            // The axis must be 0, 1 or 2. Radius 0.5 and height 0.1 along axis 0 give half extents
            // 0.05, 0.5, 0.5.
            half[s.axis] = h * 0.5f;
            std::unique_ptr<btCylinderShape> c;
            if (s.axis == 0) c = std::make_unique<btCylinderShapeX>(half);
            else if (s.axis == 2) c = std::make_unique<btCylinderShapeZ>(half);
            else c = std::make_unique<btCylinderShape>(half);
            c->setMargin(std::min(margin, std::min(r, h * 0.5f) / 2.0f));
            return c;
        }
        case PhysicsShape::Kind::ConvexHull: {
            auto hull = std::make_unique<btConvexHullShape>();
            // Passing false puts off the bounds update, which recalcLocalAabb then does once for
            // all points.
            for (const Vector3& p : s.points) hull->addPoint({p.x, p.y, p.z}, false);
            if (s.points.empty()) {
                Log::Warning("Convex hull collider without points; using a small box");
                return std::make_unique<btBoxShape>(btVector3(0.05f, 0.05f, 0.05f));
            }
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            hull->setMargin(margin);
            if (settings_.polyhedralContacts) hull->initializePolyhedralFeatures();
            return hull;
        }
    }
    return std::make_unique<btSphereShape>(0.5f);
}

// A cylinder as a convex prism whose outer size stays the one asked for.
std::unique_ptr<btCollisionShape> ShapeCache::BuildPrism(float radius, float height, int axis) const {
    // Half of the smaller half size is the ceiling: radius 0.5 and height 0.1 allow at most 0.025.
    const float margin = std::min(settings_.convexMargin, std::min(radius, height * 0.5f) * 0.5f);
    const int sides = std::clamp(settings_.cylinderSides, 3, 64);
    auto hull = std::make_unique<CoinShape>(radius, height, axis, sides, margin);
    if (settings_.polyhedralContacts) hull->initializePolyhedralFeatures();
    return hull;
}

// Reads the description as given, without the minimum sizes Build applies. A cylinder of radius
// 0.5 and height 0.1 gives 0.05; a hull is measured by its axis-aligned bounds, and one without
// points matches the small box Build puts in its place.
float ShapeCache::ThinnestHalfSize(const PhysicsShape& s) {
    switch (s.kind) {
        case PhysicsShape::Kind::Box:
            return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
        case PhysicsShape::Kind::Sphere:
        case PhysicsShape::Kind::Capsule:
            return s.radius;
        case PhysicsShape::Kind::Cylinder:
            return std::min(s.radius, s.height * 0.5f);
        case PhysicsShape::Kind::ConvexHull: {
            if (s.points.empty()) return 0.05f;
            Vector3 lo = s.points[0], hi = s.points[0];
            for (const Vector3& p : s.points) {
                lo = Vector3::Min(lo, p);
                hi = Vector3::Max(hi, p);
            }
            Vector3 half = (hi - lo) * 0.5f;
            return std::min({half.x, half.y, half.z});
        }
    }
    return 0.05f;
}

}  // namespace engine
