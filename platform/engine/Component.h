#pragma once
// Components live on a GameObject; behaviours are components with an enabled flag and callbacks.
#include <any>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;   // physics layer
class Collision;  // physics layer

using MessageArg = std::any;

class Component : public Object {
public:
    ~Component() override;
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    bool CompareTag(const std::string& tag) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

protected:
    Component() = default;
    // Called once when the component's object is first active (or at once when added to an active one).
    virtual void Awake() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Behaviour;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool destroyPending_ = false;
};

class Behaviour : public Component {
public:
    ~Behaviour() override;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Named messages ("OnSpawned", clip events, callWhenFinished); a message nobody handles is fine.
    void OnMessage(const std::string& name, std::function<void(const MessageArg&)> handler);
    void OnMessage(const std::string& name, std::function<void()> handler);
    bool ReceiveMessage(const std::string& name, const MessageArg& arg);

    // Lifecycle, in the order the engine calls them.
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    // Physics.
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}

private:
    friend class Engine;
    friend class GameObject;
    bool enabled_ = true;
    bool live_ = false;      // OnEnable called and OnDisable not yet
    bool started_ = false;
    int slot_ = -1;          // index in the engine's live list
    std::unordered_map<std::string, std::function<void(const MessageArg&)>> messages_;
};

}  // namespace engine
