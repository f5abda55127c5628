/*
 * Drives the frame loop and owns each registered GameObject through one World that the functions
 * here share. Frame advances the clocks, runs hooks, starts, fixed steps, updates and routines,
 * and only near its end destroys what was queued and compacts the live list. Behaviours join and
 * leave that list as their objects are enabled and disabled; leaving only nulls a slot, so a loop
 * already walking the list keeps its indexes. Lifecycle callbacks and hooks run under a guard that
 * logs exceptions, so one that throws doesn't stop the rest of the frame.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineInternal.h"
#include "platform/engine/Input.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

struct Hook {
    int id;
    FramePhase phase;
    int order;
    std::function<void()> fn;
};

// Holds the token instead of the object's address, so an entry can outlive its object; due is a
// point on the Time::GameTime() clock.
struct PendingDestroy {
    std::shared_ptr<ObjectToken> token;
    double due;
};

struct World {
    std::list<std::unique_ptr<GameObject>> objects;
    // List iterators stay valid while other elements come and go, so DestroyNow can erase an
    // object without searching the list.
    std::unordered_map<const GameObject*, std::list<std::unique_ptr<GameObject>>::iterator> index;
    std::vector<Behaviour*> live;  // tombstoned with nullptr, compacted at frame end
    std::vector<Ref<Behaviour>> pendingStart;
    std::vector<Hook> hooks;
    std::vector<PendingDestroy> destroyQueue;
    int nextHookId = 1;
    int activeScene = 1;
    // Scaled time not yet used up by fixed steps; the remainder carries over to the next frame.
    double fixedAccumulator = 0;
    bool inFrame = false;
};

// Allocated on first use and never deleted, so it stays usable during static destruction at
// program exit.
World& world() {
    static World* w = new World();
    return *w;
}

// The one catch-and-log path; `where` is asked for only when the call threw.
template <class F, class W>
void guarded(F&& call, W&& where) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("exception in " + where() + ": " + e.what());
    } catch (...) {
        Log::Error("exception in " + where());
    }
}

template <class F>
void guarded(const char* what, const std::string& owner, F&& call) {
    guarded(std::forward<F>(call), [&] { return owner + "." + what; });
}

}  // namespace

void Engine::Guard(const char* what, const std::function<void()>& action) {
    guarded(action, [what] { return std::string(what); });
}

void EngineInternal::Register(GameObject* object, std::unique_ptr<GameObject> owned) {
    World& w = world();
    w.objects.push_back(std::move(owned));
    w.index[object] = std::prev(w.objects.end());
}

// The flag is set before the call, so an Awake that throws or leads back here isn't run twice. It
// also decides later whether the component gets OnDestroy.
void EngineInternal::Awaken(Component* c) {
    if (c->awoken_ || c->destroyPending_) return;
    c->awoken_ = true;
    guarded("Awake", c->gameObject()->Name(), [c] { c->Awake(); });
}

// slot_ records the position in World::live so that leaving needs no search. A behaviour switched
// off and on before its Start is queued twice; FlushStarts skips the second entry because started_
// is set by then.
void EngineInternal::BehaviourBecameLive(Behaviour* b) {
    World& w = world();
    b->live_ = true;
    b->slot_ = static_cast<int>(w.live.size());
    w.live.push_back(b);
    if (!b->started_) w.pendingStart.emplace_back(b);
}

void EngineInternal::BehaviourLeftLive(Behaviour* b) {
    World& w = world();
    b->live_ = false;
    // The slot is cleared only if it still holds this behaviour, so a stale index can't remove
    // another one.
    if (b->slot_ >= 0 && b->slot_ < static_cast<int>(w.live.size()) && w.live[static_cast<size_t>(b->slot_)] == b)
        w.live[static_cast<size_t>(b->slot_)] = nullptr;
    b->slot_ = -1;
}

// The list is already sorted, so the stable sort only moves the new hook: with orders 0 and 10
// present, another 0 lands between them. Ids keep counting across Reset, so an old id doesn't
// match a newer hook.
int Engine::AddHook(FramePhase phase, std::function<void()> hook, int order) {
    World& w = world();
    int id = w.nextHookId++;
    w.hooks.push_back({id, phase, order, std::move(hook)});
    std::stable_sort(w.hooks.begin(), w.hooks.end(), [](const Hook& a, const Hook& b) { return a.order < b.order; });
    return id;
}

void Engine::RemoveHook(int id) {
    auto& h = world().hooks;
    h.erase(std::remove_if(h.begin(), h.end(), [id](const Hook& x) { return x.id == id; }), h.end());
}

void EngineInternal::RunPhase(FramePhase phase) {
    // Because this is a copy, a hook removed by an earlier one still runs this time, and an added
    // one waits for the next run of its phase.
    auto hooks = world().hooks;  // a hook may add or remove hooks
    for (auto& h : hooks)
        if (h.phase == phase) Engine::Guard("frame hook", h.fn);
}

// A Start may bring further behaviours to life; they collect in the emptied pendingStart and get
// their turn in the next round. After eight rounds the rest wait for the next flush, which keeps
// endless spawning from hanging the frame.
void EngineInternal::FlushStarts() {
    World& w = world();
    for (int round = 0; round < 8 && !w.pendingStart.empty(); ++round) {
        auto pending = std::move(w.pendingStart);
        w.pendingStart.clear();
        for (auto& ref : pending) {
            Behaviour* b = ref.Get();
            if (!b || b->started_ || !b->live_) continue;  // a disabled one starts when enabled again
            // Set before the call, so a Start that throws isn't repeated.
            b->started_ = true;
            guarded("Start", b->gameObject()->Name(), [b] { b->Start(); });
        }
    }
}

template <class F>
void EngineInternal::ForEachStarted(const char* what, F&& call) {
    auto& live = world().live;  // may grow while we call; what became live this frame waits
    const size_t n = live.size();
    for (size_t i = 0; i < n; ++i) {
        // Read from the vector on each pass, since an earlier call may have nulled this slot or
        // made the vector reallocate.
        Behaviour* b = live[i];
        if (!b || !b->started_) continue;
        guarded([&] { call(b); }, [&] { return b->gameObject()->Name() + "." + what; });
    }
}

// Spends the accumulated time in whole steps. With a fixed delta of 0.02 and 0.05 accumulated, two
// steps run and 0.01 stays for the next frame. The step length is read once, so a change made
// during a step applies from the next frame.
void EngineInternal::RunFixedSteps() {
    World& w = world();
    w.fixedAccumulator += Time::delta_;
    const double dt = Time::fixedDelta_;
    // The 1e-9 slack lets a step run when rounding leaves the accumulator a hair short of dt. A dt
    // of zero or less runs no steps, where it would otherwise loop forever.
    while (dt > 0 && w.fixedAccumulator + 1e-9 >= dt) {
        w.fixedAccumulator -= dt;
        Time::inFixedStep_ = true;
        Time::fixedTime_ += dt;
        ++Time::fixedSteps_;
        ForEachStarted("FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); });
        RunPhase(FramePhase::FixedStep);
        RoutineScheduler::Instance().ResumeFixedWaits();
        RunPhase(FramePhase::AfterFixedStep);
        Time::inFixedStep_ = false;
    }
}

void Engine::Frame(double realDelta) {
    World& w = world();
    if (realDelta < 0) realDelta = 0;
    w.inFrame = true;
    ++Time::frameCount_;
    Time::unscaledDelta_ = static_cast<float>(realDelta);
    Time::unscaledTime_ += realDelta;
    Time::realtime_ += realDelta;
    // The cap applies before scaling and only to game time. With maxDelta_ at 0.1 and timeScale_
    // at 0.5, a real delta of 1.0 gives 0.05 scaled, while the unscaled clocks advance by 1.0.
    double scaled = std::min(realDelta, static_cast<double>(Time::maxDelta_)) * Time::timeScale_;
    Time::delta_ = static_cast<float>(scaled);
    Time::time_ += scaled;

    SceneManager::Tick();
    EngineInternal::RunPhase(FramePhase::EarlyUpdate);
    EngineInternal::FlushStarts();
    EngineInternal::RunFixedSteps();
    EngineInternal::RunPhase(FramePhase::PreUpdate);
    // Second flush, so behaviours that came alive in the fixed steps or PreUpdate hooks get Start
    // before this frame's Update.
    EngineInternal::FlushStarts();
    EngineInternal::ForEachStarted("Update", [](Behaviour* b) { b->Update(); });
    RoutineScheduler::Instance().ResumeFrameWaits();
    EngineInternal::RunPhase(FramePhase::PostUpdate);
    EngineInternal::ForEachStarted("LateUpdate", [](Behaviour* b) { b->LateUpdate(); });
    EngineInternal::RunPhase(FramePhase::Render);
    RoutineScheduler::Instance().ResumeEndOfFrame();
    EngineInternal::RunPhase(FramePhase::EndOfFrame);
    EngineInternal::ProcessDestroyQueue();
    EngineInternal::Compact();
    Input::EndFrame();
    w.inFrame = false;
}

void Engine::Step(int frames, double delta) {
    for (int i = 0; i < frames; ++i) Frame(delta);
}

// Rounds to the nearest whole number of frames: 0.26 seconds at a delta of 0.1 gives 2.6 + 0.5 =
// 3.1, so 3 frames. The delta must be above zero.
void Engine::StepSeconds(double seconds, double delta) {
    int frames = static_cast<int>(seconds / delta + 0.5);
    Step(frames, delta);
}

void EngineInternal::QueueDestroy(Object* object, double delay) {
    if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("a Transform can't be destroyed; destroy its GameObject");
            return;
        }
    }
    world().destroyQueue.push_back({object->Token(), Time::GameTime() + delay});
}

// Entries not yet due go back into the queue before anything is destroyed, because OnDestroy may
// queue more. Those are taken in the next round if due; whatever remains after eight rounds waits
// for the next frame.
void EngineInternal::ProcessDestroyQueue() {
    World& w = world();
    for (int round = 0; round < 8 && !w.destroyQueue.empty(); ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& d : w.destroyQueue) (d.due <= Time::GameTime() ? due : later).push_back(d);
        w.destroyQueue = std::move(later);
        if (due.empty()) break;
        for (auto& d : due) {
            Object* o = d.token->object;
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
        }
    }
}

// Marks the component first, so a callback that destroys it again returns at once. OnDisable is
// sent only if it was live and OnDestroy only if it was awoken; erasing the owning pointer at the
// end frees it.
void EngineInternal::DestroyComponentNow(Component* c) {
    if (!c || c->destroyPending_ || dynamic_cast<Transform*>(c)) return;
    GameObject* go = c->gameObject();
    c->destroyPending_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        RoutineScheduler::Instance().StopAll(b);
        if (b->live_) {
            BehaviourLeftLive(b);
            guarded("OnDisable", go->Name(), [b] { b->OnDisable(); });
        }
    }
    if (c->awoken_) guarded("OnDestroy", go->Name(), [c] { c->OnDestroy(); });
    c->Invalidate();
    auto& comps = go->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == c) {
            comps.erase(it);
            break;
        }
}

void EngineInternal::DestroyNow(GameObject* go) {
    if (!go || go->destroyed_ || go->destroyPending_) return;
    World& w = world();
    go->destroyPending_ = true;
    // Disable first, so every OnDisable runs before any OnDestroy.
    go->destroyed_ = true;
    // With destroyed_ set, this computes inactive for the object and passes that down to its
    // descendants.
    go->RefreshActive();
    // A copy, since each destroyed child erases itself from this object's list of children.
    auto children = go->transform_->Children();
    for (Transform* child : children) DestroyNow(child->gameObject());
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (auto* b = dynamic_cast<Behaviour*>(c)) RoutineScheduler::Instance().StopAll(b);
        if (c->awoken_ && !dynamic_cast<Transform*>(c)) guarded("OnDestroy", go->Name(), [c] { c->OnDestroy(); });
        c->destroyPending_ = true;
    }
    if (Transform* p = go->transform_->Parent()) {
        auto& s = p->children_;
        s.erase(std::find(s.begin(), s.end(), go->transform_));
        go->transform_->parent_ = nullptr;
    }
    for (auto& c : go->components_) c->Invalidate();
    go->Invalidate();
    auto it = w.index.find(go);
    if (it != w.index.end()) {
        // Ownership is moved out first, so the destructor runs only when the list and the index no
        // longer know the object.
        auto owned = std::move(*it->second);
        w.objects.erase(it->second);
        w.index.erase(it);
        owned.reset();
    }
}

// Closes the gaps and renumbers: [A, null, C] becomes [A, C] and C's slot goes from 2 to 1. It
// must not run inside ForEachStarted, whose indexes would then point at other behaviours.
void EngineInternal::Compact() {
    World& w = world();
    auto& live = w.live;
    size_t j = 0;
    for (size_t i = 0; i < live.size(); ++i)
        if (live[i]) {
            live[i]->slot_ = static_cast<int>(j);
            live[j++] = live[i];
        }
    live.resize(j);
}

std::vector<GameObject*> Engine::RootObjects(int sceneId) {
    std::vector<GameObject*> out;
    for (auto& o : world().objects)
        if (!o->destroyed_ && !o->transform_->Parent() && o->scene_ == sceneId) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Engine::AllObjects() {
    std::vector<GameObject*> out;
    out.reserve(world().objects.size());
    for (auto& o : world().objects)
        if (!o->destroyed_) out.push_back(o.get());
    return out;
}

// Scans in order of registration across all scenes and returns the first active match; inactive
// objects and templates are passed over.
GameObject* Engine::Find(const std::string& name) {
    for (auto& o : world().objects)
        if (!o->destroyed_ && !o->prototype_ && o->activeInHierarchy_ && o->Name() == name) return o.get();
    return nullptr;
}

int Engine::ActiveSceneId() { return world().activeScene; }
void Engine::SetActiveSceneId(int id) { world().activeScene = id; }

void Engine::DestroyScene(int sceneId) {
    // RootObjects returns a separate vector, so DestroyNow can erase from World::objects during
    // the loop.
    for (GameObject* g : RootObjects(sceneId)) EngineInternal::DestroyNow(g);
}

// A behaviour still waiting for its Start doesn't get the notification, because ForEachStarted
// skips it.
void Engine::SendApplicationPause(bool paused) {
    EngineInternal::ForEachStarted("OnApplicationPause", [paused](Behaviour* b) { b->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
    EngineInternal::ForEachStarted("OnApplicationFocus", [focused](Behaviour* b) { b->OnApplicationFocus(focused); });
}

void EngineInternal::DestroyAll() {
    World& w = world();
    // Objects created by an OnDestroy are picked up in the next round, up to four rounds in all.
    for (int round = 0; round < 4 && !w.objects.empty(); ++round) {
        std::vector<GameObject*> roots;
        for (auto& o : w.objects)
            if (!o->transform_->Parent()) roots.push_back(o.get());
        for (GameObject* g : roots) DestroyNow(g);
    }
    RoutineScheduler::Instance().Clear();
}

void Engine::Shutdown() {
    EngineInternal::ForEachStarted("OnApplicationQuit", [](Behaviour* b) { b->OnApplicationQuit(); });
    EngineInternal::DestroyAll();
    EngineInternal::Compact();
}

void Engine::Reset() {
    World& w = world();
    Resetting.Raise();
    // Comes before the lists are cleared, because OnDisable and OnDestroy callbacks can still add
    // to them.
    EngineInternal::DestroyAll();
    w.live.clear();
    w.pendingStart.clear();
    w.destroyQueue.clear();
    w.hooks.clear();
    w.fixedAccumulator = 0;
    w.activeScene = 1;
    Templates::Clear();
    SceneManager::Reset();
    Time::Reset();
    Input::Reset();
    Application::ResetForTests();
}

}  // namespace engine
