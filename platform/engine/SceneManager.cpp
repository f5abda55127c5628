/*
 * Keeps the scene registry and a queue of loads and unloads that Tick works through from the
 * front, one entry at a time. Load calls just copy the registered scene into the queue; the switch
 * happens in activate, which destroys the old scenes for a Single load, runs the new scene's
 * builder, raises sceneLoaded and completes the operation. The functions share one State object,
 * and Engine is told by handle which scene is active. Bundle scenes carry a negative build index.
 */
#include "platform/engine/SceneManager.h"

#include <deque>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace engine {

namespace {

struct Registered {
    int buildIndex = -1;
    std::string name;
    SceneManager::Builder builder;
};

// A queue entry of either kind; an unload uses op and unloadName and leaves the scene fields at
// their defaults.
struct Load {
    std::shared_ptr<AsyncOperation> op;
    Registered scene;  // a copy: registering or forgetting scenes meanwhile can't disturb the load
    LoadSceneMode mode = LoadSceneMode::Single;
    int frames = 0;
    bool unload = false;
    std::string unloadName;
};

struct State {
    std::vector<Registered> registered;
    std::vector<Scene> loaded;
    std::deque<Load> queue;
    int nextHandle = 2;  // 1 is the boot scene that exists before any load
    int activeHandle = 1;
    int loadFrames = 3;
};

State& state() {
    // Never deleted, so it stays usable by code that runs during static destruction.
    static State* s = new State();
    return *s;
}

// The pointer goes into the registered vector, so use it before a scene is added or removed.
const Registered* findByName(const std::string& name) {
    for (auto& r : state().registered)
        if (r.name == name) return &r;
    return nullptr;
}

const Registered* findByIndex(int index) {
    if (index < 0) return nullptr;  // bundle scenes have no build index
    for (auto& r : state().registered)
        if (r.buildIndex == index) return &r;
    return nullptr;
}

std::shared_ptr<AsyncOperation> enqueue(const Registered* scene, LoadSceneMode mode, int frames) {
    auto op = std::make_shared<AsyncOperation>();
    state().queue.push_back(Load{op, *scene, mode, frames, false, {}});
    return op;
}

void activate(Load& load) {
    State& s = state();
    const int oldActive = s.activeHandle;
    if (load.mode == LoadSceneMode::Single) {
        for (auto& sc : s.loaded) {
            Engine::DestroyScene(sc.handle);
            SceneManager::sceneUnloaded.Raise(sc);
        }
        // On the first Single load nothing is in loaded, so the boot scene is destroyed by its
        // handle, 1.
        if (s.loaded.empty()) Engine::DestroyScene(oldActive);
        s.loaded.clear();
    }
    Scene scene{s.nextHandle++, load.scene.buildIndex, load.scene.name, true};
    s.loaded.push_back(scene);
    // The first scene loaded becomes active even when additive.
    if (load.mode == LoadSceneMode::Single || s.loaded.size() == 1) {
        s.activeHandle = scene.handle;
        Engine::SetActiveSceneId(scene.handle);
    }
    // Objects the builder makes belong to the new scene, even when it loads additively.
    const int previous = Engine::ActiveSceneId();
    Engine::SetActiveSceneId(scene.handle);
    Engine::Guard("scene builder", [&] { load.scene.builder(); });
    // An additive load hands the active id back: with scene 2 active, scene 3 is Engine's active
    // scene just while its builder runs.
    Engine::SetActiveSceneId(load.mode == LoadSceneMode::Single ? scene.handle : previous);
    SceneManager::sceneLoaded.Raise(scene, load.mode);
    // Completed last, after the builder and the sceneLoaded handlers have had their turn.
    load.op->Complete();
}

}  // namespace

void SceneManager::Register(int buildIndex, const std::string& name, Builder builder) {
    auto& reg = state().registered;
    // A match on index or name is enough, so a build scene also takes over a bundle scene of the
    // same name.
    for (auto& r : reg)
        if (r.buildIndex == buildIndex || r.name == name) {
            r = Registered{buildIndex, name, std::move(builder)};
            return;
        }
    reg.push_back(Registered{buildIndex, name, std::move(builder)});
}

bool SceneManager::RegisterBundleScene(const std::string& name, Builder builder) {
    auto& reg = state().registered;
    for (auto& r : reg)
        if (r.name == name) {
            if (r.buildIndex >= 0) return false;
            r.builder = std::move(builder);
            return true;
        }
    reg.push_back(Registered{-1, name, std::move(builder)});
    return true;
}

void SceneManager::UnregisterBundleScene(const std::string& name) {
    auto& reg = state().registered;
    for (auto it = reg.begin(); it != reg.end(); ++it)
        if (it->name == name && it->buildIndex < 0) {
            reg.erase(it);
            return;
        }
}

bool SceneManager::Exists(const std::string& name) { return findByName(name) != nullptr; }
bool SceneManager::Exists(int buildIndex) { return findByIndex(buildIndex) != nullptr; }
int SceneManager::SceneCountInBuildSettings() {
    int n = 0;
    for (auto& r : state().registered)
        if (r.buildIndex >= 0) ++n;
    return n;
}

std::string SceneManager::NameOfBuildIndex(int buildIndex) {
    auto* r = findByIndex(buildIndex);
    return r ? r->name : std::string();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto* r = findByName(name);
    if (!r) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    return enqueue(r, mode, state().loadFrames);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto* r = findByIndex(buildIndex);
    if (!r) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it has not been registered");
        return nullptr;
    }
    return enqueue(r, mode, state().loadFrames);
}

// Asks for zero wait frames, but the load still queues behind earlier entries.
void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (auto* r = findByName(name)) enqueue(r, mode, 0);
    else Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (auto* r = findByIndex(buildIndex)) enqueue(r, mode, 0);
    else Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    Load l;
    l.op = op;
    l.unload = true;
    l.unloadName = name;
    // Queued behind earlier loads, so a scene still waiting to load can be unloaded by name. A
    // name that matches nothing still completes the operation.
    state().queue.push_back(l);
    return op;
}

Scene SceneManager::GetActiveScene() {
    State& s = state();
    for (auto& sc : s.loaded)
        if (sc.handle == s.activeHandle) return sc;
    // Stands for the boot scene, which is never in loaded.
    return Scene{1, -1, "", true};
}

std::vector<Scene> SceneManager::LoadedScenes() { return state().loaded; }

void SceneManager::SetLoadFrames(int frames) { state().loadFrames = frames < 0 ? 0 : frames; }

void SceneManager::Tick() {
    State& s = state();
    if (s.queue.empty()) return;
    Load& load = s.queue.front();
    if (load.unload) {
        for (auto it = s.loaded.begin(); it != s.loaded.end(); ++it)
            if (it->name == load.unloadName) {
                // Copied because erase() ends the entry's life before the handlers need it.
                Scene sc = *it;
                Engine::DestroyScene(sc.handle);
                s.loaded.erase(it);
                sceneUnloaded.Raise(sc);
                break;
            }
        auto op = load.op;
        s.queue.pop_front();
        op->Complete();
        return;
    }
    if (load.frames > 0) {
        --load.frames;
        float total = static_cast<float>(std::max(1, s.loadFrames));
        // With the default 3 load frames, three ticks report 0.3, 0.6 and 0.9, and the fourth
        // activates if allowed.
        load.op->SetProgress(0.9f * (1.0f - static_cast<float>(load.frames) / total));
        return;
    }
    load.op->SetProgress(0.9f);
    // A load held back here stays at the front and blocks everything queued after it.
    if (!load.op->AllowSceneActivation()) return;
    // Copied and popped first, so a builder or handler that queues another load finds the queue
    // already past this one.
    Load current = load;
    s.queue.pop_front();
    activate(current);
}

// Drops the bookkeeping without destroying scene objects, raising sceneUnloaded or completing
// queued operations; event subscribers stay.
void SceneManager::Reset() {
    State& s = state();
    s.loaded.clear();
    s.queue.clear();
    s.registered.clear();
    s.activeHandle = 1;
    s.nextHandle = 2;
    s.loadFrames = 3;
}

}  // namespace engine
