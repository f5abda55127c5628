/*
 * Resolves a path, component type and property name to a pair of functions that write and read one
 * float. Modules fill a process-wide registry under a mutex, with the Transform axes already in
 * it. Bind looks a property up once and copies its functions into a Binding, so later Set and Get
 * calls need neither the registry nor its lock.
 */
#include "platform/anim/AnimatedProperty.h"

#include <map>
#include <mutex>
#include <utility>

#include "platform/core/Log.h"

namespace engine {

namespace {

// Register sets the finder before it adds a property, so an entry that Bind reaches can be
// searched for its component.
struct TypeEntry {
    AnimatedProperty::Finder finder;
    bool isBehaviour = false;
    std::map<std::string, std::pair<AnimatedProperty::Setter, AnimatedProperty::Getter>> properties;
};

void addTransformAxis(std::map<std::string, TypeEntry>& types, const std::string& name, int axis,
                      Vector3 (Transform::*read)() const, void (Transform::*write)(Vector3)) {
    auto& props = types["Transform"].properties;
    props[name] = {[=](Component& c, float v) {
                       // The transform is read and written as a whole vector, so one axis is
                       // replaced and the other two are written back. With position (1, 2, 3),
                       // axis 1 and value 5 the result is (1, 5, 3), which lets separate curves
                       // drive separate axes.
                       auto& t = static_cast<Transform&>(c);
                       Vector3 p = (t.*read)();
                       p[axis] = v;
                       (t.*write)(p);
                   },
                   [=](const Component& c) { return (static_cast<const Transform&>(c).*read)()[axis]; }};
}

std::map<std::string, TypeEntry>& registry() {
    // Built on first use, so modules may register in any order during start-up, and never deleted,
    // so it outlives other statics. The built-in axes go in through t, because calling registry()
    // from its own initializer would re-enter it.
    static auto* types = [] {
        auto* t = new std::map<std::string, TypeEntry>();
        (*t)["Transform"].finder = [](const GameObject& g) -> Component* { return g.transform(); };
        const char* axes[] = {"x", "y", "z"};
        for (int i = 0; i < 3; ++i) {
            std::string a = axes[i];
            addTransformAxis(*t, "m_LocalPosition." + a, i, &Transform::LocalPosition, &Transform::SetLocalPosition);
            addTransformAxis(*t, "m_LocalScale." + a, i, &Transform::LocalScale, &Transform::SetLocalScale);
            addTransformAxis(*t, "m_LocalEulerAngles." + a, i, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles);
            addTransformAxis(*t, "localEulerAnglesRaw." + a, i, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles);
        }
        return t;
    }();
    return *types;
}

std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

// Registering a type again replaces its finder but keeps its properties; Register relies on this,
// as it comes through here for each property.
void AnimatedProperty::RegisterFinder(const std::string& typeName, Finder finder, bool isBehaviour) {
    std::lock_guard lock(registryMutex());
    auto& e = registry()[typeName];
    e.finder = std::move(finder);
    e.isBehaviour = isBehaviour;
}

void AnimatedProperty::RegisterSetter(const std::string& typeName, const std::string& property, Setter set, Getter get) {
    std::lock_guard lock(registryMutex());
    registry()[typeName].properties[property] = {std::move(set), std::move(get)};
}

bool AnimatedProperty::IsRegistered(const std::string& typeName, const std::string& property) {
    std::lock_guard lock(registryMutex());
    auto it = registry().find(typeName);
    // GameObject isn't a component and needs no registry entry; its single property is answered
    // here, as in Bind.
    if (typeName == "GameObject") return property == "m_IsActive";
    if (it == registry().end()) return false;
    if (property == "m_Enabled") return it->second.isBehaviour;
    return it->second.properties.count(property) > 0;
}

// The references empty when their target is destroyed, so a binding that was valid can stop being
// so. Set then does nothing and Get returns 0.
bool AnimatedProperty::Binding::Valid() const { return (set_ && component_) || object_; }

void AnimatedProperty::Binding::Set(float value) const {
    if (Component* c = component_.Get()) {
        if (set_) set_(*c, value);
    } else if (GameObject* g = object_.Get()) {
        g->SetActive(value > 0.5f);
    }
}

float AnimatedProperty::Binding::Get() const {
    if (Component* c = component_.Get()) return get_ ? get_(*c) : 0.0f;
    if (GameObject* g = object_.Get()) return g->ActiveSelf() ? 1.0f : 0.0f;
    return 0.0f;
}

AnimatedProperty::Binding AnimatedProperty::Bind(const GameObject& root, const std::string& path, const std::string& typeName,
                                                 const std::string& property) {
    Binding b;
    auto fail = [&](const std::string& why) {
        Log::Warning("animation on \"" + root.Name() + "\": " + why + " (" + (path.empty() ? "." : path) + " " + typeName +
                     "." + property + ")");
        return Binding{};
    };
    const GameObject* target = &root;
    // An empty path leaves the root itself as the target.
    if (!path.empty()) {
        Transform* t = root.transform()->Find(path);
        if (!t) return fail("no child at that path");
        target = t->gameObject();
    }
    if (typeName == "GameObject") {
        if (property != "m_IsActive") return fail("unknown property");
        b.object_ = const_cast<GameObject*>(target);
        return b;
    }
    // Held until return, while the finder runs too. The mutex isn't recursive, so a finder must
    // not register types or call IsRegistered or Bind.
    std::lock_guard lock(registryMutex());
    auto it = registry().find(typeName);
    if (it == registry().end()) return fail("unknown component type");
    Component* c = it->second.finder(*target);
    if (!c) return fail("no such component");
    b.component_ = c;
    // Enabled state is handled for any Behaviour type without a registered property. Other names
    // must be in the type's table.
    if (property == "m_Enabled" && it->second.isBehaviour) {
        b.set_ = [](Component& comp, float v) { static_cast<Behaviour&>(comp).SetEnabled(v > 0.5f); };
        b.get_ = [](const Component& comp) { return static_cast<const Behaviour&>(comp).Enabled() ? 1.0f : 0.0f; };
        return b;
    }
    auto p = it->second.properties.find(property);
    if (p == it->second.properties.end()) return fail("unknown property");
    b.set_ = p->second.first;
    b.get_ = p->second.second;
    return b;
}

}  // namespace engine
