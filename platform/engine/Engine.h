#pragma once
// The frame loop and the registry of live objects.
//
// One frame: input is already fed; Start for new behaviours; fixed steps for the scaled time that
// passed (each: FixedUpdate, the physics step with its contact callbacks, fixed-step waits);
// Update; routines; LateUpdate; render; end-of-frame waits; destruction of what was destroyed.
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace engine {

enum class FramePhase {
    EarlyUpdate,      // before Start/Update: touch routing, queued main-thread work
    FixedStep,        // inside each fixed step, after FixedUpdate: the physics step
    AfterFixedStep,   // after each fixed step's waits: physics-stepped tweens
    PreUpdate,        // before Update, after the fixed steps
    PostUpdate,       // after Update and routines, before LateUpdate: widget tweens, animators
    Render,           // after LateUpdate
    EndOfFrame,       // after end-of-frame waits
};

class Engine {
public:
    // Runs one frame given the real time that passed since the last one.
    static void Frame(double realDeltaSeconds);
    // Frames on a simulated clock; tests and the headless runner use these.
    static void Step(int frames = 1, double delta = 1.0 / 60.0);
    static void StepSeconds(double seconds, double delta = 1.0 / 60.0);

    // Hooks run in a phase in the order of `order`, then of registration.
    static int AddHook(FramePhase phase, std::function<void()> hook, int order = 0);
    static void RemoveHook(int id);

    // Sends OnApplicationQuit, then destroys everything; the runner calls it once at the end.
    static void Shutdown();
    // Destroys every object, routine, scene, hook and template and zeroes the clock (tests).
    // Modules that keep state of their own clear it on `Resetting` and register their hooks again.
    static void Reset();
    inline static Event<> Resetting;

    // All live (not destroyed) root objects, and every live object.
    static std::vector<GameObject*> RootObjects(int sceneId);
    static std::vector<GameObject*> AllObjects();
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (GameObject* g : AllObjects()) {
            if (g->IsPrototype() || (!includeInactive && !g->ActiveInHierarchy())) continue;
            for (auto& c : g->Components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    template <class T> static T* FindObjectOfType(bool includeInactive = false) {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    static GameObject* Find(const std::string& name);

    // Sends the application notifications to every live behaviour.
    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);

    // Runs `action`, logging an exception instead of letting it escape (every callback goes through it).
    static void Guard(const char* what, const std::function<void()>& action);

    // Scene ids: kept objects live in this one.
    static constexpr int kDontDestroyOnLoadScene = -1;
    static constexpr int kPrototypeScene = -2;
    static int ActiveSceneId();
    static void SetActiveSceneId(int id);
    // Destroys now every root of the scene (scene unload).
    static void DestroyScene(int sceneId);
};

}  // namespace engine
