/*
 * Keeps the list of enabled touch boxes for UI cameras to search, and tests points against a box.
 * Enabling appends a box to the list and disabling takes it out.
 */
#include "platform/ui/UIBoxCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/ui/UISystem.h"

namespace engine {

namespace {
std::vector<UIBoxCollider*>& liveColliders() {
    static std::vector<UIBoxCollider*> v;
    return v;
}
}  // namespace

const std::vector<UIBoxCollider*>& UIBoxCollider::Live() { return liveColliders(); }

void UIBoxCollider::OnEnable() {
    UISystem::EnsureInstalled();
    // The flag keeps a box from being listed twice.
    if (registered_) return;
    registered_ = true;
    liveColliders().push_back(this);
}

void UIBoxCollider::OnDisable() {
    if (!registered_) return;
    registered_ = false;
    auto& v = liveColliders();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool UIBoxCollider::Contains(Vector3 worldPoint) const {
    // The touch ray of a UI camera runs along z: test on the collider's own plane.
    Vector3 origin = transform()->Position();
    worldPoint.z = origin.z;
    Vector3 local = transform()->InverseTransformPoint(worldPoint);
    // Edges count as inside. Only x and y are compared, so size.z and center.z have no effect.
    return std::fabs(local.x - center.x) <= size.x * 0.5f && std::fabs(local.y - center.y) <= size.y * 0.5f;
}

}  // namespace engine
