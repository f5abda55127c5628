#pragma once
// Helpers content and game code use on UI hierarchies: adding children (from templates, taking the
// parent's layer), the toolkit's activation, widget bounds, touch areas and screen size.
#include <string>

#include "platform/core/Math.h"

namespace engine {

class GameObject;
class Transform;
class UIBoxCollider;

class UITools {
public:
    // A new empty child with the parent's layer, at the parent's origin.
    static GameObject* AddChild(GameObject* parent, const std::string& name = "GameObject");
    // A copy of a template prototype (or of an object made from a template) under the parent,
    // at its origin with scale one, on the parent's layer (or `layer` when given, >= 0).
    static GameObject* AddChild(GameObject* parent, const GameObject* original, int layer = -1);
    // The same from a template registered by name; nullptr (with an error line) when unknown.
    static GameObject* AddChildFromTemplate(GameObject* parent, const std::string& templateName, int layer = -1);
    // Activating also wakes the children when every one of them is inactive (they were switched off
    // with the parent by an older activation scheme); deactivating switches off the object alone.
    static void SetActive(GameObject* object, bool active);
    static void SetChildLayer(Transform* t, int layer);

    // Bounds of the active widgets under `content` in `relativeTo`'s space (the world when null).
    static Bounds CalculateRelativeWidgetBounds(const Transform* relativeTo, const Transform* content,
                                                bool includeInactive = false);
    static Bounds CalculateAbsoluteWidgetBounds(const Transform* content);
    // A UI box collider on the object matching its widgets' bounds (added when missing).
    static UIBoxCollider* AddWidgetCollider(GameObject* object);

    static Vector2 ScreenSize();
    // "Root/Child/Grandchild".
    static std::string GetHierarchy(const GameObject* object);
};

}  // namespace engine
