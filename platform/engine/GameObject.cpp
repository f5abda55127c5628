/*
 * Creates objects and keeps their active state in step with their parents. Create, SetActive and
 * destruction all lead into RefreshActive, which recomputes the state, runs the callbacks for a
 * change and passes it down the tree. Attach does the same for one component added to an already
 * active object. The destroy functions only hand over to EngineInternal.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/EngineInternal.h"
#include "platform/engine/RoutineScheduler.h"

namespace engine {

GameObject::GameObject(std::string name) {
    SetName(std::move(name));
    auto t = std::unique_ptr<Transform>(new Transform());
    t->gameObject_ = this;
    // The transform doesn't go through Attach; marking it awoken keeps Awaken from calling its
    // Awake.
    t->awoken_ = true;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    for (auto& c : components_) c->Invalidate();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->scene_ = Engine::ActiveSceneId();
    // A child of a template becomes part of the template, which keeps it inactive in
    // RefreshActive.
    if (parent && parent->gameObject()->prototype_) {
        go->prototype_ = true;
        go->scene_ = Engine::kPrototypeScene;
    }
    EngineInternal::Register(go, std::move(owned));
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
        go->transform_->MarkDirty();
    }
    go->RefreshActive();
    return go;
}

// Only the root's scene_ counts, since DontDestroyOnLoad changes it there and leaves the
// descendants' values alone.
int GameObject::SceneHandle() const {
    const GameObject* g = this;
    while (g->transform_->Parent()) g = g->transform_->Parent()->gameObject();
    return g->scene_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    // On an inactive object the component just waits; RefreshActive awakens it on activation.
    if (!activeInHierarchy_) return;
    EngineInternal::Awaken(c);
    // Tested after Awake, which may have deactivated the object, disabled the behaviour or already
    // made it live.
    if (auto* b = dynamic_cast<Behaviour*>(c); b && b->Enabled() && !b->live_ && activeInHierarchy_ && !b->destroyPending_) {
        EngineInternal::BehaviourBecameLive(b);
        Engine::Guard("OnEnable", [b] { b->OnEnable(); });
    }
}

void GameObject::RefreshActive() {
    Transform* p = transform_->Parent();
    bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
    bool now = activeSelf_ && parentActive && !constructing_ && !prototype_ && !destroyed_;
    // Children depend only on this flag, so an unchanged value ends the walk here. Setting a child
    // active under an inactive parent, for example, still gives false and runs nothing.
    if (now == activeInHierarchy_) {
        return;
    }
    // Stored before the callbacks, so a component added in Awake is awoken by Attach at once. The
    // loop then meets it again and skips it because it is live.
    activeInHierarchy_ = now;
    if (now) {
        // Index loop: Awake may add components.
        for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
            Component* c = components_[i].get();
            if (c->destroyPending_) continue;
            EngineInternal::Awaken(c);
            auto* b = dynamic_cast<Behaviour*>(c);
            if (b && b->Enabled() && !b->live_ && activeInHierarchy_) {
                EngineInternal::BehaviourBecameLive(b);
                Engine::Guard("OnEnable", [b] { b->OnEnable(); });
            }
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(components_[i].get());
            if (!b) continue;
            RoutineScheduler::Instance().StopAll(b);
            if (b->live_) {
                EngineInternal::BehaviourLeftLive(b);
                Engine::Guard("OnDisable", [b] { b->OnDisable(); });
            }
        }
    }
    // Copied because callbacks may change the list. Children follow the object's own callbacks, so
    // a parent's Awake precedes theirs.
    auto children = transform_->Children();
    for (Transform* child : children) child->gameObject()->RefreshActive();
}

bool GameObject::SendMessage(const std::string& name, const MessageArg& arg) const {
    bool handled = false;
    // Inactive and disabled behaviours receive messages too. ReceiveMessage stands left of the ||,
    // so it is called even when an earlier behaviour has handled the message.
    for (size_t i = 0; i < components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(components_[i].get()); b && !b->destroyPending_)
            handled = b->ReceiveMessage(name, arg) || handled;
    return handled;
}

bool GameObject::BroadcastMessage(const std::string& name, const MessageArg& arg) const {
    bool handled = SendMessage(name, arg);
    auto children = transform_->Children();
    for (Transform* child : children) handled = child->gameObject()->BroadcastMessage(name, arg) || handled;
    return handled;
}

void Destroy(Object* object) {
    if (object) EngineInternal::QueueDestroy(object);
}

void Destroy(GameObject* object, double delaySeconds) {
    if (object) EngineInternal::QueueDestroy(object, delaySeconds);
}

// Runs the callbacks and frees the object before returning, without the wait for the frame's end.
// A Transform is left alone.
void DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) EngineInternal::DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(object)) EngineInternal::DestroyComponentNow(c);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = object->transform()->Root();
    root->gameObject()->scene_ = Engine::kDontDestroyOnLoadScene;
}

}  // namespace engine
