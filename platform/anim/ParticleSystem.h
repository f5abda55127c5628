#pragma once
// A simple particle emitter: emission over time and in bursts, start lifetime, speed, size and
// colour ranges, gravity, size and alpha over the lifetime. It simulates without any renderer;
// a renderer draws the particles of ActiveSystems() as billboards (world positions, sizes, colours).
//
// A system plays for `duration` seconds (again and again when looping). After Stop, or at the end
// of a system that doesn't loop, it finishes once its particles have died and then runs its stop
// action: with Despawn the object goes back to its pool (the pool module installs the handler).
// Simulate advances by a time step at once and leaves the system paused, for real-time drivers.
#include <functional>
#include <random>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace engine {

class ParticleSystem : public Behaviour {
public:
    enum class StopAction { None, Disable, Destroy, Callback, Despawn };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    struct Range {
        float min = 0, max = 0;
        constexpr Range() = default;
        constexpr Range(float v) : min(v), max(v) {}
        constexpr Range(float lo, float hi) : min(lo), max(hi) {}
    };
    struct MainModule {
        float duration = 5;
        bool loop = true;
        float startDelay = 0;
        Range startLifetime{5};
        Range startSpeed{5};
        Range startSize{1};
        Color startColor = Color::white();
        float gravityModifier = 0;
        int maxParticles = 1000;
        bool playOnAwake = true;       // plays whenever the object becomes active
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
        StopAction stopAction = StopAction::None;
        unsigned randomSeed = 0;       // 0: seeded from the object's id (runs stay deterministic)
    };
    struct Burst {
        float time = 0;
        int count = 10;
        int cycles = 1;
        float interval = 0.01f;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;
        std::vector<Burst> bursts;
    };
    // Particles leave from a disc of `radius` around the object, within `angle` degrees of the
    // object's `direction` (local space).
    struct ShapeModule {
        Vector3 direction = Vector3::up();
        float angle = 25;
        float radius = 0;
    };
    struct OverLifetime {
        float endSize = 1;   // multiplier of the start size at the end of a particle's life
        float endAlpha = 1;  // multiplier of the start alpha
    };
    struct Particle {
        Vector3 position, velocity;
        float startSize = 1, size = 1;
        Color startColor, color;
        float lifetime = 1, age = 0;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    OverLifetime overLifetime;

    // The With-children forms act on every particle system below this object as well.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    void Emit(int count);

    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }
    bool IsStopped() const { return state_ == State::Stopped; }
    bool IsEmitting() const { return state_ == State::Playing && emitting_; }
    // Still emitting or holding live particles (the children too, with children).
    bool IsAlive(bool withChildren = true) const;
    float GetTime() const { return static_cast<float>(time_); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }

    // Systems on active objects, for renderers.
    static std::vector<ParticleSystem*> ActiveSystems();
    // Returns a finished object to its pool; true when handled. Without a handler, or when it
    // declines, a Despawn stop action deactivates the object.
    static void SetDespawnHandler(std::function<bool(GameObject&)> handler);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };
    std::vector<ParticleSystem*> Family(bool withChildren);
    void Advance(double dt);
    void EmitWindow(double from, double to);
    void StepParticles(float dt);
    void Restart();
    void CheckFinished();
    void RunStopAction();
    float Random(Range r);

    std::vector<Particle> particles_;
    State state_ = State::Stopped;
    bool emitting_ = false;
    bool finishPending_ = false;  // played since activation; the stop action is still due
    double time_ = 0;             // seconds into the current cycle (after the start delay)
    double delayLeft_ = 0;
    double rateCarry_ = 0;
    std::mt19937 rng_;
    bool seeded_ = false;
};

}  // namespace engine
