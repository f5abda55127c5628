#pragma once
// What GameObject, Component and Templates need of the engine's registry; game code uses Engine.h.
#include <memory>

#include "platform/engine/Engine.h"

namespace engine {

struct EngineInternal {
    static void Register(GameObject* object, std::unique_ptr<GameObject> owned);
    static void BehaviourBecameLive(Behaviour* b);
    static void BehaviourLeftLive(Behaviour* b);
    static void Awaken(Component* c);
    static void QueueDestroy(Object* object, double delay = 0);
    static void DestroyNow(GameObject* object);
    static void DestroyComponentNow(Component* component);

    // Frame steps, run by Engine.
    static void RunFixedSteps();
    static void RunPhase(FramePhase phase);
    static void FlushStarts();
    static void ProcessDestroyQueue();
    static void Compact();
    // Calls `call(b)` on every started live behaviour, logging what throws as "<object>.<what>".
    template <class F> static void ForEachStarted(const char* what, F&& call);
    // Destroys every object, roots first, until none is left (objects made by OnDestroy included).
    static void DestroyAll();
};

}  // namespace engine
