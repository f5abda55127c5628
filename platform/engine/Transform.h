/*
 * Declares a node of the scene hierarchy whose local pose is the source of truth. World reads go
 * through Position, Rotation or LocalToWorldMatrix, which refresh the cache when it is stale; the
 * direction and point helpers build on those three. Code that writes the local fields or parent_
 * directly, as the friends can, must call MarkDirty afterwards, or this transform and its
 * descendants keep serving old world values.
 */
#pragma once
// Position, rotation and scale relative to a parent; the world pose is derived and cached.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace engine {

class Transform : public Component {
public:
    ~Transform() override;

    // Local pose.
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    // Goes through the quaternion, so the angles read back later may differ from those set while
    // meaning the same rotation.
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    // World pose.
    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 LossyScale() const;
    // Refers to the cache itself, so the contents change when a later read recomputes it; copy the
    // matrix to keep a snapshot.
    const Matrix4x4& LocalToWorldMatrix() const;
    // The inverse is not cached and is worked out on each call, so InverseTransformPoint in a loop
    // is better served by one stored matrix.
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

    Vector3 Forward() const { return Rotation() * Vector3::forward(); }
    Vector3 Up() const { return Rotation() * Vector3::up(); }
    Vector3 Right() const { return Rotation() * Vector3::right(); }
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocalMatrix().MultiplyPoint(p); }
    // Rotation only, so length is kept; TransformVector goes through the matrix and takes in scale
    // as well.
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Rotation().Inverse() * d; }
    Vector3 TransformVector(Vector3 v) const { return LocalToWorldMatrix().MultiplyVector(v); }

    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
    void LookAt(Vector3 target, Vector3 up = Vector3::up());

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    // A child by name, or a path of names separated by "/".
    Transform* Find(std::string_view path) const;
    Transform* Root();
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Rises on every change of this transform's world pose (its own or an ancestor's).
    unsigned long long Version() const { return version_; }

private:
    friend class GameObject;
    friend class Engine;
    friend struct EngineInternal;
    friend class Templates;
    void MarkDirty();
    void Recompute() const;

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    // Both links are plain, non-owning pointers. The order of children_ is the sibling order.
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // Starts true so the first read fills the cache. The cached fields are mutable because const
    // getters write them.
    mutable bool dirty_ = true;
    mutable Matrix4x4 world_;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    // Starts at 1, so a caller whose remembered version is 0 sees a change at its first
    // comparison.
    unsigned long long version_ = 1;
};

}  // namespace engine
