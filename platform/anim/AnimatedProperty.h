#pragma once
// Named float properties of components that clips can drive, registered by component type name
// and property name ("Transform"/"m_LocalPosition.x", "UISprite"/"fillAmount").
// Built in: Transform m_LocalPosition.{x,y,z}, m_LocalScale.{x,y,z}, m_LocalEulerAngles.{x,y,z}
// (alias localEulerAnglesRaw), GameObject m_IsActive, and m_Enabled on every registered type that
// is a Behaviour; the widget toolkit's (UiAnimatedProperties). Booleans read a value above 0.5 as true.
// Modules register their components' properties once, before content binds clips to them.
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"

namespace engine {

class AnimatedProperty {
public:
    using Setter = std::function<void(Component&, float)>;
    using Getter = std::function<float(const Component&)>;
    using Finder = std::function<Component*(const GameObject&)>;

    // Makes a component type known by name (for m_Enabled and for properties).
    template <class T>
    static void RegisterType(const std::string& typeName) {
        RegisterFinder(typeName, [](const GameObject& g) -> Component* { return g.GetComponent<T>(); },
                       std::is_base_of_v<Behaviour, T>);
    }
    template <class T>
    static void Register(const std::string& typeName, const std::string& property, std::function<void(T&, float)> set,
                         std::function<float(const T&)> get = {}) {
        RegisterType<T>(typeName);
        Getter g;
        if (get) g = [get](const Component& c) { return get(static_cast<const T&>(c)); };
        RegisterSetter(typeName, property, [set](Component& c, float v) { set(static_cast<T&>(c), v); }, std::move(g));
    }
    static bool IsRegistered(const std::string& typeName, const std::string& property);

    // A property resolved on one object: the path from the root ("" for the root itself, or
    // "Child/Grandchild"), the component type and the property.
    class Binding {
    public:
        bool Valid() const;
        void Set(float value) const;
        // The current value (0 when the property can't be read).
        float Get() const;

    private:
        friend class AnimatedProperty;
        Ref<GameObject> object_;  // set for GameObject m_IsActive only
        Ref<Component> component_;
        Setter set_;
        Getter get_;
    };
    // An invalid binding (with a warning line) when the path, component or property is missing.
    static Binding Bind(const GameObject& root, const std::string& path, const std::string& typeName,
                        const std::string& property);

private:
    static void RegisterFinder(const std::string& typeName, Finder finder, bool isBehaviour);
    static void RegisterSetter(const std::string& typeName, const std::string& property, Setter set, Getter get);
};

}  // namespace engine
