/*
 * Implements the parts of components and behaviours that depend on their object, the routine
 * scheduler or the engine. Enabling separates the wanted state, enabled_, from the actual one,
 * live_, and calls back only when the two differ on an active object. Routines are started with
 * the behaviour as owner, and messages go through a map of handlers by name.
 */
#include "platform/engine/Component.h"

#include "platform/engine/EngineInternal.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineScheduler.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

bool Component::CompareTag(const std::string& tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

Behaviour::~Behaviour() = default;

bool Behaviour::IsActiveAndEnabled() const { return live_; }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject* go = gameObject();
    // The flag is already stored, so on an inactive object the call changes only enabled_ and runs
    // no callback.
    if (!go || !go->ActiveInHierarchy() || destroyPending_) return;
    if (enabled && !live_) {
        EngineInternal::BehaviourBecameLive(this);
        Engine::Guard("OnEnable", [this] { OnEnable(); });
    } else if (!enabled && live_) {
        EngineInternal::BehaviourLeftLive(this);
        Engine::Guard("OnDisable", [this] { OnDisable(); });
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // An inactive object can't host routines, as on the phone engine.
    if (!gameObject() || !gameObject()->ActiveInHierarchy()) return RoutineHandle{};
    return RoutineScheduler::Instance().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) { RoutineScheduler::Instance().Stop(handle); }

// Finds the routines by the owner that StartRoutine passed in.
void Behaviour::StopAllRoutines() { RoutineScheduler::Instance().StopAll(this); }

void Behaviour::OnMessage(const std::string& name, std::function<void(const MessageArg&)> handler) {
    // Both overloads share one map, so a second handler for a name replaces the first.
    messages_[name] = std::move(handler);
}

void Behaviour::OnMessage(const std::string& name, std::function<void()> handler) {
    // Wraps the handler to drop the argument, so that both forms are stored as one type.
    messages_[name] = [h = std::move(handler)](const MessageArg&) { h(); };
}

bool Behaviour::ReceiveMessage(const std::string& name, const MessageArg& arg) {
    auto it = messages_.find(name);
    if (it == messages_.end()) return false;
    auto handler = it->second;  // the handler may replace itself
    Engine::Guard(name.c_str(), [&] { handler(arg); });
    // True means a handler was found; how its run ended is not reported.
    return true;
}

}  // namespace engine
