/*
 * Stores a local pose per transform and derives the world pose from it on demand. Setters write
 * local values and call MarkDirty, which flags the whole subtree; the next world read runs
 * Recompute, which pulls the parent's world pose first. World setters convert through the parent
 * into local values. The hierarchy methods keep parent_ and the parent's children_ list in step,
 * and SetParent can also rework the local pose so the object stays where it was.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace engine {

Transform::~Transform() = default;

// Does not stop at a child that is already dirty, because version_ has to rise for each change.
// The cost of a setter therefore grows with the size of the subtree.
void Transform::MarkDirty() {
    dirty_ = true;
    ++version_;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::Recompute() const {
    if (!dirty_) return;
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // The parent's getters recompute it when needed, so a read deep in the tree climbs through its
    // dirty ancestors. Rotation is composed separately instead of being extracted from the matrix,
    // which keeps scale out of it.
    if (parent_) {
        world_ = parent_->LocalToWorldMatrix() * local;
        worldRotation_ = (parent_->Rotation() * localRotation_).Normalized();
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    worldPosition_ = {world_.at(0, 3), world_.at(1, 3), world_.at(2, 3)};
    dirty_ = false;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q.Normalized();
    MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::Position() const {
    Recompute();
    return worldPosition_;
}

Quaternion Transform::Rotation() const {
    Recompute();
    return worldRotation_;
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    Recompute();
    return world_;
}

void Transform::SetPosition(Vector3 p) {
    // With an unrotated parent at x = 10 and scale 2, world x = 14 becomes local x = 2.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkDirty();
}

void Transform::SetRotation(Quaternion q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    localRotation_ = parent_ ? (parent_->Rotation().Inverse() * q).Normalized() : q.Normalized();
    MarkDirty();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    // Multiplies per axis and ignores rotation: (1, 2, 1) under a parent of (2, 2, 2) gives (2, 4,
    // 2).
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    // A local delta is only rotated, not scaled, so its length is in world units.
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 e, bool worldSpace) {
    Quaternion q = Quaternion::Euler(e);
    if (worldSpace)
        SetRotation(q * Rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(Vector3 target, Vector3 up) { SetRotation(Quaternion::LookRotation(target - Position(), up)); }

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < ChildCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

// Walks one name per step: "Arm/Hand" looks for "Arm" here, then "Hand" below it. The first child
// with a matching name is taken without backtracking, so a later sibling of the same name is not
// tried. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->Name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as its own child, so SetParent's cycle check also refuses parenting to
// itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the erase, when the list is one shorter: moving A to 5 in [A, B, C] clamps to
    // 2 and gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
    // SetParent erases from children_, so the loop needs its own copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // World values and the scene must be read while the old parent is still linked.
    Vector3 wp = Position();
    Quaternion wr = Rotation();
    Vector3 ws = LossyScale();
    GameObject* go = gameObject();
    int oldScene = go->SceneHandle();
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::find(s.begin(), s.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    else go->scene_ = oldScene;
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
        localRotation_ = parent_ ? (parent_->Rotation().Inverse() * wr).Normalized() : wr;
        Vector3 ps = parent_ ? parent_->LossyScale() : Vector3::one();
        // Divides out the new parent's scale: world 4 under a parent of 2 gives local 2. An axis
        // where the parent's scale is 0 gets 0 instead of a division by zero.
        localScale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
    }
    MarkDirty();
    go->RefreshActive();
}

}  // namespace engine
