/*
 * Static helpers over the object tree: they add children, switch them on and off, set layers and
 * measure widgets. The AddChild variants differ in where the child comes from and share one
 * placing step. The bounds functions gather widget corners into one box, which AddWidgetCollider
 * then uses as a touch area.
 */
#include "platform/ui/UITools.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Templates.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIWidget.h"

namespace engine {

namespace {
// Drops whatever pose the child came with, since a copy may carry its prototype's. Layer 0 is a
// real choice, so only a negative number means the parent's layer.
void placeUnder(GameObject* child, GameObject* parent, int layer) {
    Transform* t = child->transform();
    t->SetLocalPosition({});
    t->SetLocalRotation(Quaternion::identity());
    t->SetLocalScale({1, 1, 1});
    child->SetLayer(layer >= 0 ? layer : parent->Layer());
}
}  // namespace

// With no parent the child is made at the top level and neither its pose nor its layer is touched.
GameObject* UITools::AddChild(GameObject* parent, const std::string& name) {
    GameObject* child = GameObject::Create(name, parent ? parent->transform() : nullptr);
    if (parent) placeUnder(child, parent, -1);
    return child;
}

GameObject* UITools::AddChild(GameObject* parent, const GameObject* original, int layer) {
    if (!original) return nullptr;
    GameObject* child = Instantiate(original, parent ? parent->transform() : nullptr);
    if (child && parent) placeUnder(child, parent, layer);
    return child;
}

GameObject* UITools::AddChildFromTemplate(GameObject* parent, const std::string& templateName, int layer) {
    GameObject* child = Templates::Instantiate(templateName, parent ? parent->transform() : nullptr);
    if (child && parent) placeUnder(child, parent, layer);
    return child;
}

void UITools::SetActive(GameObject* object, bool active) {
    if (!object) return;
    if (!active) {
        object->SetActive(false);
        return;
    }
    object->SetActive(true);
    Transform* t = object->transform();
    if (t->ChildCount() == 0) return;
    // One child that is on means the mix was chosen, so it is left alone. With two children both
    // off, both are woken, and the same test runs again below each.
    for (Transform* c : t->Children())
        if (c->gameObject()->ActiveSelf()) return;
    for (Transform* c : t->Children()) SetActive(c->gameObject(), true);
}

// Sets every level below `t` but not the object of `t` itself.
void UITools::SetChildLayer(Transform* t, int layer) {
    for (Transform* c : t->Children()) {
        c->gameObject()->SetLayer(layer);
        SetChildLayer(c, layer);
    }
}

Bounds UITools::CalculateRelativeWidgetBounds(const Transform* relativeTo, const Transform* content, bool includeInactive) {
    if (!content) return {};
    Matrix4x4 toLocal = relativeTo ? relativeTo->WorldToLocalMatrix() : Matrix4x4::Identity();
    bool any = false;
    Bounds b;
    for (UIWidget* w : content->gameObject()->GetComponentsInChildren<UIWidget>(includeInactive)) {
        if (!includeInactive && !w->Enabled()) continue;
        // All four corners are converted, since under rotation any of them can be the outermost.
        for (const Vector3& c : w->WorldCorners()) {
            Vector3 p = toLocal.MultiplyPoint(c);
            if (!any) {
                // The box starts at the first corner, not from a default box, whose own position
                // would otherwise be counted in.
                b = Bounds(p, {});
                any = true;
            } else {
                b.Encapsulate(p);
            }
        }
    }
    // With no widgets the answer is a box of no size at the content's position.
    if (!any) return Bounds(toLocal.MultiplyPoint(content->Position()), {});
    return b;
}

Bounds UITools::CalculateAbsoluteWidgetBounds(const Transform* content) { return CalculateRelativeWidgetBounds(nullptr, content); }

UIBoxCollider* UITools::AddWidgetCollider(GameObject* object) {
    if (!object) return nullptr;
    auto* box = object->GetComponent<UIBoxCollider>();
    if (!box) box = object->AddComponent<UIBoxCollider>();
    // The collider's centre and size are local, so the bounds are taken in the object's own space.
    Bounds b = CalculateRelativeWidgetBounds(object->transform(), object->transform());
    box->center = b.center;
    box->size = {b.size().x, b.size().y, 0};
    return box;
}

Vector2 UITools::ScreenSize() { return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }

std::string UITools::GetHierarchy(const GameObject* object) {
    if (!object) return {};
    std::string path = object->Name();
    for (const Transform* t = object->transform()->Parent(); t; t = t->Parent()) path = t->gameObject()->Name() + "/" + path;
    return path;
}

}  // namespace engine
