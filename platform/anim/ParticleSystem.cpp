/*
 * Simulates particles on the CPU, with a state machine around them that decides when a system
 * emits, pauses and finishes. Play and Simulate start a cycle through Restart; each Update then
 * runs Advance, which emits for the elapsed part of the cycle and moves the particles, and
 * CheckFinished, which runs the stop action when all is over. Stopping ends emission only, so
 * particles already out go on moving until they die. Enabled systems are listed in a shared
 * registry.
 */
#include "platform/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

constexpr float kGravity = -9.81f;

std::vector<ParticleSystem*>& active() {
    static auto* v = new std::vector<ParticleSystem*>();
    return *v;
}

std::function<bool(GameObject&)>& despawnHandler() {
    static auto* h = new std::function<bool(GameObject&)>();
    return *h;
}

// Two unit vectors perpendicular to d and to each other.
void basis(Vector3 d, Vector3& u, Vector3& v) {
    // The cross product of d with a parallel helper is zero, so a nearly vertical d is paired with
    // the right vector instead of up.
    Vector3 helper = std::fabs(d.y) < 0.99f ? Vector3::up() : Vector3::right();
    u = Vector3::Cross(d, helper).Normalized();
    v = Vector3::Cross(d, u);
}

}  // namespace

std::vector<ParticleSystem*> ParticleSystem::ActiveSystems() { return active(); }

void ParticleSystem::SetDespawnHandler(std::function<bool(GameObject&)> handler) { despawnHandler() = std::move(handler); }

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    auto all = gameObject()->GetComponentsInChildren<ParticleSystem>();
    // This system belongs to its own family even if the component search doesn't return it.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
    return all;
}

void ParticleSystem::OnEnable() {
    active().push_back(this);
    // Seeded on the first activation only; enabling the system again continues the random sequence
    // instead of repeating it.
    if (!seeded_) {
        rng_.seed(main.randomSeed ? main.randomSeed : static_cast<unsigned>(GetInstanceID()));
        seeded_ = true;
    }
    if (main.playOnAwake) {
        particles_.clear();
        state_ = State::Stopped;
        // Without children, because each child system goes through its own OnEnable.
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    auto& v = active();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // An inactive system keeps nothing running and owes no stop action.
    particles_.clear();
    state_ = State::Stopped;
    emitting_ = false;
    finishPending_ = false;
}

void ParticleSystem::Restart() {
    time_ = 0;
    delayLeft_ = main.startDelay;
    rateCarry_ = 0;
    emitting_ = true;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        // Only a stopped system starts over. A paused one goes on from its place in the cycle,
        // with the delay and rate carry it had.
        if (ps->state_ == State::Stopped) ps->Restart();
        ps->state_ = State::Playing;
        ps->finishPending_ = true;
    }
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) {
        // finishPending_ is left set, so CheckFinished still runs the stop action once the
        // remaining particles have died.
        ps->emitting_ = false;
        ps->state_ = State::Stopped;
        if (behavior == StopBehavior::StopEmittingAndClear) ps->particles_.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren))
        if (ps->state_ == State::Playing) ps->state_ = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->particles_.clear();
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (restart) {
            ps->particles_.clear();
            ps->Restart();
        } else if (ps->state_ == State::Stopped && !ps->finishPending_) {
            ps->Restart();
        }
        ps->state_ = State::Playing;
        ps->finishPending_ = true;
        ps->Advance(std::max(0.0f, seconds));
        ps->CheckFinished();
        // Paused makes the Advance in Update return at once, so frame time isn't added to the time
        // simulated here.
        if (ps->state_ == State::Playing) ps->state_ = State::Paused;
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem* ps) {
        // emitting_ is already true during the start delay, so a system that waits to begin counts
        // as alive.
        return !ps->particles_.empty() || (ps->state_ != State::Stopped && ps->emitting_);
    };
    if (alive(this)) return true;
    if (!withChildren) return false;
    for (auto* ps : gameObject()->GetComponentsInChildren<ParticleSystem>())
        if (alive(ps)) return true;
    return false;
}

void ParticleSystem::Update() {
    Advance(main.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    CheckFinished();
}

void ParticleSystem::Advance(double dt) {
    if (state_ == State::Paused) return;
    dt *= main.simulationSpeed;
    if (dt <= 0) return;
    double remaining = dt;
    if (state_ == State::Playing && delayLeft_ > 0) {
        double d = std::min(delayLeft_, remaining);
        delayLeft_ -= d;
        remaining -= d;
    }
    // The lower bound keeps the loop below moving: with a duration of zero, a looping system would
    // take steps of zero forever.
    const double duration = std::max(1e-3f, main.duration);
    while (state_ == State::Playing && emitting_ && remaining > 0) {
        // A step that crosses the end of a cycle is split there. With duration 5, time 4.9 and 0.3
        // s left, a looping system emits for 4.9 to 5 and then for 0 to 0.2.
        double step = std::min(remaining, duration - time_);
        EmitWindow(time_, time_ + step);
        time_ += step;
        remaining -= step;
        if (time_ >= duration - 1e-9) {
            if (main.loop) time_ = 0;
            else emitting_ = false;
        }
    }
    // Takes the whole dt, not what remains of it, because live particles also age during the start
    // delay and after emission has ended.
    StepParticles(static_cast<float>(dt));
}

// Emission over [from, to) of the current cycle, so consecutive steps never emit twice.
void ParticleSystem::EmitWindow(double from, double to) {
    if (!emission.enabled) return;
    // The fraction is carried over so that short steps don't lose particles: at rate 10, two steps
    // of 0.25 s give 2.5 and then 3.0, which emits 2 and then 3.
    rateCarry_ += emission.rateOverTime * (to - from);
    int n = static_cast<int>(std::floor(rateCarry_));
    rateCarry_ -= n;
    for (const Burst& b : emission.bursts)
        for (int c = 0; c < std::max(1, b.cycles); ++c) {
            double t = b.time + c * b.interval;
            if (t >= from && t < to) n += b.count;
        }
    Emit(n);
}

float ParticleSystem::Random(Range r) {
    if (r.max <= r.min) return r.min;
    return std::uniform_real_distribution<float>(r.min, r.max)(rng_);
}

void ParticleSystem::Emit(int count) {
    // At the limit new particles are dropped and old ones stay; the difference can be negative,
    // which the next check catches.
    count = std::min(count, main.maxParticles - static_cast<int>(particles_.size()));
    if (count <= 0 || !gameObject()) return;
    Transform* t = transform();
    const Quaternion rot = t->Rotation();
    const Vector3 origin = t->Position();
    const Vector3 dir = shape.direction.Normalized().SqrMagnitude() > 0 ? shape.direction.Normalized() : Vector3::up();
    Vector3 u, v;
    basis(dir, u, v);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        const float theta = unit(rng_) * shape.angle * Mathf::Deg2Rad;
        const float phi = unit(rng_) * 2 * Mathf::PI;
        const Vector3 side = u * std::cos(phi) + v * std::sin(phi);
        const Vector3 local = dir * std::cos(theta) + side * std::sin(theta);
        // The square root spreads particles evenly over the disc's area: half of them fall within
        // about 0.71 of the radius, where half the area lies.
        const float r = shape.radius * std::sqrt(unit(rng_));
        Particle p;
        // The same side vector sets the offset and the tilt, so particles lean away from the
        // centre of the disc.
        p.position = origin + rot * (side * r);
        p.velocity = rot * local * Random(main.startSpeed);
        p.startSize = p.size = Random(main.startSize);
        p.startColor = p.color = main.startColor;
        p.lifetime = std::max(1e-3f, Random(main.startLifetime));
        particles_.push_back(p);
    }
}

void ParticleSystem::StepParticles(float dt) {
    const Vector3 gravity{0, kGravity * main.gravityModifier, 0};
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float k = Mathf::Clamp01(p.age / p.lifetime);
        // Size and alpha are worked out from the start values, so nothing compounds over frames.
        // With endSize 0.5, a particle at half its life has 0.75 of its start size.
        p.size = p.startSize * Mathf::LerpUnclamped(1, overLifetime.endSize, k);
        p.color = p.startColor;
        p.color.a *= Mathf::LerpUnclamped(1, overLifetime.endAlpha, k);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::CheckFinished() {
    if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
    // The effect is over when this system and the ones below it have nothing left.
    if (state_ != State::Stopped || !finishPending_ || IsAlive(true)) return;
    // Cleared before the action runs, because a callback may call Play, which sets the flag again
    // for the new run.
    finishPending_ = false;
    RunStopAction();
}

void ParticleSystem::RunStopAction() {
    GameObject* go = gameObject();
    switch (main.stopAction) {
        case StopAction::None: break;
        case StopAction::Disable: go->SetActive(false); break;
        case StopAction::Destroy: Destroy(go); break;
        case StopAction::Callback: go->SendMessage("OnParticleSystemStopped"); break;
        case StopAction::Despawn:
            if (!despawnHandler() || !despawnHandler()(*go)) go->SetActive(false);
            break;
    }
}

}  // namespace engine
