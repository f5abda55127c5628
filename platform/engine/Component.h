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
    // Called once, when the object is first active (at once if it is added to an active one).
    // At this point the components before it on the object have had Awake and OnEnable; the ones
    // after it and the children have not (an object built from a template has all of them already).
    virtual void Awake() {}
    // Called when the component or its object is destroyed, after every OnDisable of that destruction.
    // At this point the children are already gone; nothing is called on this component afterwards.
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    friend struct EngineInternal;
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

    // Lifecycle, in the order the engine calls them. An exception thrown by any of them is logged
    // and the frame goes on.
    // Called each time the behaviour becomes enabled on an active object. At this point Awake has run.
    virtual void OnEnable() {}
    // Called at the start of a frame, before the first FixedUpdate or Update. At this point every
    // component of every active object has had its Awake.
    virtual void Start() {}
    // Called in each fixed step, before the physics step. At this point Start has run.
    virtual void FixedUpdate() {}
    // Called once a frame. At this point the frame's fixed steps, physics included, have run.
    virtual void Update() {}
    // Called once a frame. At this point every Update, routine, widget tween and animator of the frame has run.
    virtual void LateUpdate() {}
    // Called when the behaviour is disabled, or its object deactivated or destroyed. At this point it
    // gets no more updates (its routines stop too unless only the behaviour was disabled).
    virtual void OnDisable() {}
    // Called on every started behaviour when the application goes to or comes back from the background.
    virtual void OnApplicationPause(bool paused) {}
    // Called on every started behaviour when the window gains or loses focus.
    virtual void OnApplicationFocus(bool focused) {}
    // Called once on every started behaviour as the runner shuts down. At this point every object still exists.
    virtual void OnApplicationQuit() {}
    // Physics, called in the fixed step right after the world stepped, on both objects' behaviours.
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}

private:
    friend class Engine;
    friend struct EngineInternal;
    friend class GameObject;
    bool enabled_ = true;
    bool live_ = false;      // OnEnable called and OnDisable not yet
    bool started_ = false;
    int slot_ = -1;          // index in the engine's live list
    std::unordered_map<std::string, std::function<void(const MessageArg&)>> messages_;
};

}  // namespace engine
