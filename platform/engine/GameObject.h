#pragma once
// A named object with a transform, components, an active flag, a layer and a tag.
// The engine owns every GameObject; game code keeps Ref<> handles or pointers it knows outlive it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace engine {

class GameObject : public Object {
public:
    // A new, active object in the active scene (or under `parent`).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    // Build index of the scene that holds the object (-1: kept across loads; -2: a template).
    int SceneHandle() const;
    bool IsPrototype() const { return prototype_; }
    // Name of the template this object was made from, empty for plain objects.
    const std::string& TemplateName() const { return templateName_; }
    bool IsDestroyed() const { return destroyed_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto owned = std::unique_ptr<T>(new T(std::forward<A>(args)...));
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !prototype_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->Children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->transform_->Parent() ? g->transform_->Parent()->gameObject() : nullptr)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Calls the named message on every behaviour of this object; returns whether anyone handled it.
    bool SendMessage(const std::string& name, const MessageArg& arg = {}) const;
    // The same on this object and every descendant.
    bool BroadcastMessage(const std::string& name, const MessageArg& arg = {}) const;

private:
    friend class Engine;
    friend struct EngineInternal;
    friend class Transform;
    friend class Component;
    friend class Behaviour;
    friend class Templates;
    friend void DontDestroyOnLoad(GameObject* object);
    GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActive();  // recomputes activeInHierarchy here and below, running callbacks
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && !prototype_) return;
        auto mine = GetComponents<T>();
        out.insert(out.end(), mine.begin(), mine.end());
        for (Transform* child : transform_->Children()) child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool constructing_ = false;  // being built from a template: not active until built
    bool prototype_ = false;     // a template's dormant copy: never awoken or updated
    bool destroyPending_ = false;
    bool destroyed_ = false;
    int layer_ = 0;
    int scene_ = 0;              // scene id of a root object
    std::string tag_ = "Untagged";
    std::string templateName_;
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return gameObject_->GetComponentsInChildren<T>(inc);
}

// Destroys at the end of the frame (objects and components); the handles read as empty from then on.
void Destroy(Object* object);
void Destroy(GameObject* object, double delaySeconds);
void DestroyImmediate(Object* object);
// Keeps a root object (or the root of the given object) across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
