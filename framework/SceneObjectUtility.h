#pragma once
// Scene-object helpers: one callback for a button or toggle, interface lookups, fades.
#include <functional>

#include "platform/engine/GameObject.h"

namespace engine {
class UIButton;
class UIToggle;
}  // namespace engine

class SceneObjectUtility {
public:
    // Replaces the toggle's change list (the button's click list) with this one callback.
    static void SetEventDelegate(engine::UIToggle* toggle, std::function<void()> callback);
    static void SetEventDelegate(engine::UIButton* button, std::function<void()> callback);

    // The first of the object's own behaviours that implements T, in component order; none otherwise.
    template <class T>
    static T* GetComponentByInterface(const engine::GameObject* object) {
        if (!object) return nullptr;
        for (const auto& component : object->Components())
            if (auto* behaviour = dynamic_cast<engine::Behaviour*>(component.get()))
                if (auto* found = dynamic_cast<T*>(behaviour)) return found;
        return nullptr;
    }

    // Nothing to refresh on this platform.
    static void UpdateRenderers(engine::GameObject*) {}
    // Fades every widget on the object and below (inactive ones too) in from 0 over 1 second.
    static void ShowAlphaAnimation(engine::GameObject* object);
    // Switches the object off and destroys it (it isn't returned to a pool).
    static void PushToPool(engine::GameObject* object);
};
