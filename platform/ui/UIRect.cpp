/*
 * Keeps the list of enabled rects, turns anchor targets into side positions, and works out
 * inherited alpha and corner positions. UpdateAnchors brings the targets' corners into the
 * parent's space and passes the resulting sides to OnAnchor, where a subclass applies them.
 * FinalAlpha climbs the parent rects and, between BeginPassCache and EndPassCache, stores each
 * result under the current stamp.
 */
#include "platform/ui/UIRect.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiAnimatedProperties.h"

namespace engine {

// Clips can drive the toolkit's properties once any of its animatable parts exists.
UIRect::UIRect() { UiAnimatedProperties::Register(); }

namespace {
std::vector<UIRect*>& liveRects() {
    static std::vector<UIRect*> v;
    return v;
}
long long passStamp = -1;  // >= 0 while the pass caches
// Grows with each pass, so a stamp left in a rect by an earlier pass can't match and needs no
// clearing.
long long nextStamp = 0;

// The sides of a target in world space: (left, bottom, right, top) corners' extremes along the
// parent's axes are taken after the caller transforms them.
std::array<Vector3, 4> targetWorldCorners(Transform* target) {
    if (auto* rect = target->gameObject()->GetComponent<UIRect>()) return rect->WorldCorners();
    // A target without a rect counts as a point: its width and height are zero, so `relative` has
    // no effect and only `absolute` shifts the side.
    Vector3 p = target->Position();
    return {p, p, p, p};
}
}  // namespace

// Returns the list itself, not a copy, so a loop over it must not enable or disable rects.
const std::vector<UIRect*>& UIRect::Live() { return liveRects(); }

void UIRect::BeginPassCache() { passStamp = nextStamp++; }
void UIRect::EndPassCache() { passStamp = -1; }

void UIRect::OnEnable() {
    UISystem::EnsureInstalled();
    if (!registered_) {
        registered_ = true;
        liveRects().push_back(this);
    }
}

void UIRect::OnDisable() {
    if (!registered_) return;
    registered_ = false;
    auto& v = liveRects();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool UIRect::IsAnchored() const {
    return leftAnchor.target || rightAnchor.target || bottomAnchor.target || topAnchor.target;
}

void UIRect::SetAnchor(Transform* target, float left, float bottom, float right, float top) {
    leftAnchor.Set(target, 0, left);
    bottomAnchor.Set(target, 0, bottom);
    rightAnchor.Set(target, 1, right);
    topAnchor.Set(target, 1, top);
    UpdateAnchors();
}

void UIRect::ResetAnchors() {
    leftAnchor.target.Reset();
    rightAnchor.target.Reset();
    bottomAnchor.target.Reset();
    topAnchor.target.Reset();
}

void UIRect::UpdateAnchors() {
    if (!IsAnchored()) return;
    Transform* parent = transform()->Parent();
    Matrix4x4 toParent = parent ? parent->WorldToLocalMatrix() : Matrix4x4::Identity();
    const AnchorPoint* anchors[4] = {&leftAnchor, &bottomAnchor, &rightAnchor, &topAnchor};
    float sides[4] = {0, 0, 0, 0};
    bool set[4] = {false, false, false, false};
    for (int i = 0; i < 4; ++i) {
        Transform* t = anchors[i]->target.Get();
        // A side with no target, or anchored to this very rect, keeps 0 with its `set` flag false,
        // so OnAnchor must check the flag before using the number.
        if (!t || t == transform()) continue;
        auto corners = targetWorldCorners(t);
        float lo = 1e30f, hi = -1e30f;
        int axis = (i % 2 == 0) ? 0 : 1;  // left/right along x, bottom/top along y
        for (auto& c : corners) {
            Vector3 p = toParent.MultiplyPoint(c);
            lo = std::min(lo, p[axis]);
            hi = std::max(hi, p[axis]);
        }
        // A target spanning 100 to 300 with relative 1 and absolute -10 gives 290; with relative
        // 0.5 it gives 190.
        sides[i] = lo + (hi - lo) * anchors[i]->relative + anchors[i]->absolute;
        set[i] = true;
    }
    OnAnchor(sides, set);
}

void UIRect::Move(Vector3 delta) {
    transform()->SetLocalPosition(transform()->LocalPosition() + delta);
    // The offsets shift with the position; otherwise the next UpdateAnchors would compute the old
    // sides again.
    if (leftAnchor.target) leftAnchor.absolute += delta.x;
    if (rightAnchor.target) rightAnchor.absolute += delta.x;
    if (bottomAnchor.target) bottomAnchor.absolute += delta.y;
    if (topAnchor.target) topAnchor.absolute += delta.y;
}

UIRect* UIRect::ParentRect() const {
    for (Transform* t = transform()->Parent(); t; t = t->Parent())
        if (auto* r = t->gameObject()->GetComponent<UIRect>(); r && r->IsActiveAndEnabled()) return r;
    return nullptr;
}

float UIRect::FinalAlpha() const {
    // Within one pass the first result stands, so an alpha changed after that shows in the next
    // pass.
    if (passStamp >= 0 && alphaStamp_ == passStamp) return alphaCache_;
    UIRect* parent = ParentRect();
    float a = Alpha() * (parent ? parent->FinalAlpha() : 1.0f);
    if (passStamp >= 0) {
        alphaStamp_ = passStamp;
        alphaCache_ = a;
    }
    return a;
}

std::array<Vector3, 4> UIRect::WorldCorners() const {
    auto c = LocalCorners();
    const Matrix4x4& m = transform()->LocalToWorldMatrix();
    for (auto& p : c) p = m.MultiplyPoint(p);
    return c;
}

std::array<Vector3, 4> UIRect::GetSides(const Transform* relativeTo) const {
    auto c = WorldCorners();
    if (relativeTo) {
        Matrix4x4 m = relativeTo->WorldToLocalMatrix();
        for (auto& p : c) p = m.MultiplyPoint(p);
    }
    // The order here is left, top, right, bottom, unlike the left, bottom, right, top order that
    // OnAnchor receives.
    return {(c[0] + c[1]) * 0.5f, (c[1] + c[2]) * 0.5f, (c[2] + c[3]) * 0.5f, (c[3] + c[0]) * 0.5f};
}

}  // namespace engine
