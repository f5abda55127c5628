/*
 * Runs value tweens and delayed calls from one process-wide registry. The public starters pack
 * their work into a Tween record of callbacks, which Add numbers and stores; two engine hooks then
 * step the records, one after Update and one after fixed steps. A record ends through its done
 * flag, set when its time is up, it is killed or its target is gone, and StepAll erases flagged
 * records after its pass. Callbacks may start or kill tweens, so the loops that run them walk a
 * copy of the list.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/BezierSpline.h"

namespace engine {
namespace {

// One tween or delayed call. A call leaves begin, apply and duration unset and keeps its callback
// in options.onComplete.
struct Tween {
    int id = 0;
    bool isCall = false;
    bool done = false;
    bool started = false;
    float duration = 0;
    double elapsed = 0;  // on the tween's clock, delay included
    TweenOptions options;
    // Tells a tween that never had a target from one whose target is gone, as the Ref is empty in
    // both cases.
    bool hasTarget = false;
    Ref<Object> target;
    std::function<void()> begin;        // reads start values once the delay is over
    std::function<void(float)> apply;   // shaped factor
};

struct Registry {
    std::vector<std::shared_ptr<Tween>> tweens;
    // Keeps counting across engine resets, so a handle kept from before a reset does not match a
    // newer tween.
    int nextId = 1;
    bool hooksInstalled = false;
    bool resetSubscribed = false;
};

Registry& registry() {
    static Registry r;
    return r;
}

// A null target owns nothing, so KillAll(nullptr) leaves even the tweens without a target running.
bool Owns(const Tween& t, const Object* target) {
    if (!t.hasTarget || !target) return false;
    Object* mine = t.target.Get();
    if (mine == target) return true;
    // A tween on a component belongs to its object too.
    auto* component = dynamic_cast<Component*>(mine);
    return component && component->gameObject() == target;
}

// The easing runs first and the curve, if there is one, is sampled at the eased value, not at the
// raw time.
float Shape(const TweenOptions& o, float raw) {
    float v = Easing::Apply(o.ease, raw, o.steeper);
    return o.curve.Empty() ? v : o.curve.Evaluate(v);
}

// Where a tween ends: back at the start after an even number of yoyo runs.
float EndFactor(const TweenOptions& o) { return Shape(o, o.yoyo && o.loops > 1 && o.loops % 2 == 0 ? 0.0f : 1.0f); }

// Shaped factor of a value tween `seconds` after its start; `finished` once it is over.
float FactorAt(const Tween& t, double seconds, bool& finished) {
    const TweenOptions& o = t.options;
    // A tween without duration is over on its first step after the delay; returning here also
    // avoids dividing by zero below.
    finished = t.duration <= 0;
    if (finished) return EndFactor(o);
    double runs = seconds / t.duration + 1e-6;  // a run that ends on a frame ends on that frame
    int run = static_cast<int>(std::floor(runs));
    // A negative loop count runs on without end, and 0 counts as one run.
    if (o.loops >= 0 && run >= std::max(o.loops, 1)) {
        finished = true;
        return EndFactor(o);
    }
    // The allowance added above can push run to the next whole number a hair early, which makes
    // this difference slightly negative, hence the clamp. Example: duration 0.5 and 0.7 seconds
    // give run 1 and raw 0.4, which a yoyo turns into 0.6 on its way back.
    float raw = static_cast<float>(std::min(1.0, std::max(0.0, seconds / t.duration - run)));
    if (o.yoyo && run % 2 == 1) raw = 1 - raw;
    return Shape(o, raw);
}

void Finish(Tween& t) {
    // Set before the callback runs, so a Kill or IsActive on this tween's own handle from inside
    // it already finds it gone.
    t.done = true;
    if (t.options.onComplete) Engine::Guard("tween completion", t.options.onComplete);
}

void StepOne(Tween& t, float delta) {
    if (t.done) return;
    if (t.hasTarget && !t.target) {  // its object is gone: the tween goes quietly
        t.done = true;
        return;
    }
    t.elapsed += delta;
    if (t.elapsed + 1e-6 < t.options.delay) return;
    if (t.isCall) {
        Finish(t);
        return;
    }
    if (!t.started) {
        t.started = true;
        if (t.begin) Engine::Guard("tween start", t.begin);
    }
    bool finished = false;
    // Time past the delay counts as progress: with a delay of 1 and 1.05 elapsed, the first value
    // is the one for 0.05 seconds.
    float f = FactorAt(t, t.elapsed - t.options.delay, finished);
    if (t.apply) Engine::Guard("tween step", [&] { t.apply(f); });
    if (finished) Finish(t);
}

// Steps either the physics tweens or the frame tweens. The copy shares ownership, so a record
// outlives a registry cleared by a callback, and a tween added by a callback waits for a later
// pass.
void StepAll(bool physicsStep) {
    auto snapshot = registry().tweens;  // callbacks may start or kill tweens
    for (auto& t : snapshot) {
        bool physics = t->options.clock == TweenClock::PhysicsStep;
        if (physics != physicsStep) continue;
        float delta = physics ? Time::FixedDeltaTime()
                      : t->options.clock == TweenClock::RealTime ? Time::UnscaledDeltaTime()
                                                                 : Time::DeltaTime();
        StepOne(*t, delta);
    }
    auto& all = registry().tweens;
    // Works on the registry and not on the copy, so tweens added during the pass stay. Killed
    // tweens also wait here for removal, since a kill only sets the flag.
    std::erase_if(all, [](const std::shared_ptr<Tween>& t) { return t->done; });
}

TweenHandle Add(std::shared_ptr<Tween> t) {
    Tweens::Init();
    Registry& r = registry();
    t->id = r.nextId++;
    t->hasTarget = t->options.target != nullptr;
    t->target = t->options.target;
    r.tweens.push_back(t);
    return {t->id};
}

TweenHandle AddValue(float duration, std::function<void(float)> apply, std::function<void()> begin,
                     TweenOptions options) {
    auto t = std::make_shared<Tween>();
    // A negative duration is taken as 0, which jumps to the end value on the first step.
    t->duration = std::max(0.0f, duration);
    t->options = std::move(options);
    t->apply = std::move(apply);
    t->begin = std::move(begin);
    return Add(std::move(t));
}

// Ended tweens can still be in the list until the next sweep, so they are skipped. The pointer is
// borrowed from the registry.
Tween* Find(TweenHandle h) {
    for (auto& t : registry().tweens)
        if (t->id == h.id && !t->done) return t.get();
    return nullptr;
}

// Jumps to the end (a call is made) and ends the tween.
void End(Tween& t, bool complete) {
    if (t.done) return;
    // When the target is gone, even a completing kill applies no value and makes no call.
    if (!complete || (t.hasTarget && !t.target)) {
        t.done = true;
        return;
    }
    if (!t.isCall) {
        // A tween killed during its delay has not read its start value yet. The end may need it: a
        // yoyo of 2 loops ends at factor 0, which is the start.
        if (!t.started && t.begin) Engine::Guard("tween start", t.begin);
        t.started = true;
        float end = EndFactor(t.options);
        if (t.apply) Engine::Guard("tween step", [&] { t.apply(end); });
    }
    Finish(t);
}

int EndWhere(const std::function<bool(const Tween&)>& match, bool complete) {
    auto snapshot = registry().tweens;
    int n = 0;
    // The flag is checked as each record is reached, because a completion callback may have ended
    // later ones; those are not counted.
    for (auto& t : snapshot)
        if (!t->done && match(*t)) {
            End(*t, complete);
            ++n;
        }
    return n;
}

// The default target lets KillAll find the tween by its object and ends the tween once that object
// is gone.
TweenOptions OwnedBy(TweenOptions options, Transform* transform) {
    if (!options.target && transform) options.target = transform->gameObject();
    return options;
}

}  // namespace

void Tweens::Init() {
    Registry& r = registry();
    // The subscription outlives resets and is made once, while the hooks must go in again after
    // each reset; hence two separate flags.
    if (!r.resetSubscribed) {
        r.resetSubscribed = true;
        // The engine drops its hooks on reset; the package's go in again with the next tween.
        Engine::Resetting.SubscribeForever([] {
            // Tweens dropped by a reset end without their completion callbacks.
            registry().tweens.clear();
            registry().hooksInstalled = false;
        });
    }
    if (r.hooksInstalled) return;
    r.hooksInstalled = true;
    Engine::AddHook(FramePhase::PostUpdate, [] { StepAll(false); });
    Engine::AddHook(FramePhase::AfterFixedStep, [] { StepAll(true); });
}

TweenHandle Tweens::Float(float from, float to, float duration, std::function<void(float)> apply, TweenOptions options) {
    // The lerp is unclamped so that a factor outside 0 to 1 overshoots: from 0 to 10, a factor of
    // 1.1 gives 11.
    return AddValue(duration, [=](float f) { if (apply) apply(Mathf::LerpUnclamped(from, to, f)); }, nullptr,
                    std::move(options));
}

TweenHandle Tweens::Vector(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> apply,
                           TweenOptions options) {
    return AddValue(duration, [=](float f) { if (apply) apply(Vector3::LerpUnclamped(from, to, f)); }, nullptr,
                    std::move(options));
}

TweenHandle Tweens::Colour(Color from, Color to, float duration, std::function<void(Color)> apply, TweenOptions options) {
    return AddValue(duration, [=](float f) { if (apply) apply(from + (to - from) * f); }, nullptr, std::move(options));
}

namespace {

// A transform tween: `read` takes the start value when the tween starts, `write` sets each value.
TweenHandle TransformTween(Transform* transform, Vector3 to, float duration, TweenOptions options,
                           Vector3 (Transform::*read)() const, void (Transform::*write)(Vector3)) {
    if (!transform) return {};
    Ref<Transform> ref(transform);
    // Shared because the two lambdas below are stored separately, yet the value read by the second
    // must reach the first. The value read here is replaced when the tween starts.
    auto from = std::make_shared<Vector3>((transform->*read)());
    return AddValue(
        duration,
        [=](float f) {
            // The options may name another target, so the transform can die while the tween lives
            // on; it is looked up again at each step.
            if (Transform* t = ref.Get()) (t->*write)(Vector3::LerpUnclamped(*from, to, f));
        },
        [=] {
            if (Transform* t = ref.Get()) *from = (t->*read)();
        },
        OwnedBy(std::move(options), transform));
}

}  // namespace

TweenHandle Tweens::MoveTo(Transform* transform, Vector3 worldPosition, float duration, TweenOptions options) {
    return TransformTween(transform, worldPosition, duration, std::move(options), &Transform::Position,
                          &Transform::SetPosition);
}

TweenHandle Tweens::MoveLocalTo(Transform* transform, Vector3 localPosition, float duration, TweenOptions options) {
    return TransformTween(transform, localPosition, duration, std::move(options), &Transform::LocalPosition,
                          &Transform::SetLocalPosition);
}

TweenHandle Tweens::ScaleTo(Transform* transform, Vector3 localScale, float duration, TweenOptions options) {
    return TransformTween(transform, localScale, duration, std::move(options), &Transform::LocalScale,
                          &Transform::SetLocalScale);
}

TweenHandle Tweens::MoveAlong(Transform* transform, BezierSpline* spline, float duration, TweenOptions options) {
    if (!transform || !spline) return {};
    Ref<Transform> mover(transform);
    Ref<BezierSpline> path(spline);
    return AddValue(
        duration,
        [=](float f) {
            Transform* t = mover.Get();
            BezierSpline* s = path.Get();
            // The length is read at each step, so the distance follows a spline that changes
            // meanwhile. At length 20, a factor of 0.25 is distance 5.
            if (t && s) t->SetPosition(s->WorldPointAtDistance(f * s->Length()));
        },
        nullptr, OwnedBy(std::move(options), transform));
}

TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> callback, TweenOptions options) {
    auto t = std::make_shared<Tween>();
    t->isCall = true;
    // These two lines replace a delay or completion callback given in the options. Negative
    // seconds make the call on the next step of its clock.
    options.delay = std::max(0.0f, seconds);
    options.onComplete = std::move(callback);
    t->options = std::move(options);
    return Add(std::move(t));
}

bool Tweens::Kill(TweenHandle handle, bool complete) {
    Tween* t = Find(handle);
    if (!t) return false;
    End(*t, complete);
    return true;
}

int Tweens::KillAll(const Object* target, bool complete) {
    return EndWhere([target](const Tween& t) { return Owns(t, target); }, complete);
}

// Ends the calls without making them, and leaves the target's value tweens running.
int Tweens::CancelDelayedCalls(const Object* target) {
    return EndWhere([target](const Tween& t) { return t.isCall && Owns(t, target); }, false);
}

void Tweens::KillAll() { EndWhere([](const Tween&) { return true; }, false); }

bool Tweens::IsActive(TweenHandle handle) {
    Tween* t = Find(handle);
    return t && !(t->hasTarget && !t->target);
}

int Tweens::CountFor(const Object* target) {
    int n = 0;
    for (auto& t : registry().tweens)
        if (!t->done && Owns(*t, target)) ++n;
    return n;
}

// Still counts a tween whose target is gone until a step flags it, unlike IsActive.
int Tweens::ActiveCount() {
    int n = 0;
    for (auto& t : registry().tweens)
        if (!t->done) ++n;
    return n;
}

}  // namespace engine
