#pragma once
// The rigid-body world on Bullet: bodies, a 32x32 layer collision matrix, a fixed step,
// contact and trigger reports (enter/stay/exit) after each step, and ray casts.
// Single-threaded and deterministic: the same calls in the same order give the same poses.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/PhysicsSettings.h"

class btDiscreteDynamicsWorld;
class btDynamicsWorld;

namespace engine { class ShapeCache; }

namespace engine {

class PhysicsWorld {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr int LayerCount = 32;

    explicit PhysicsWorld(const PhysicsSettings& settings = PhysicsSettings{});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const PhysicsSettings& Settings() const { return settings_; }
    float FixedTimeStep() const { return settings_.fixedTimeStep; }
    Vector3 Gravity() const;
    void SetGravity(Vector3 gravity);

    // The world owns its bodies; a pointer stays valid until DestroyBody.
    PhysicsBody* CreateBody(const BodyDesc& desc);
    // Raises the exits the body owes, then frees it.
    void DestroyBody(PhysicsBody* body);
    // Bodies in creation order.
    const std::vector<std::unique_ptr<PhysicsBody>>& Bodies() const { return bodies_; }

    // One fixed step, then the contact reports. Not re-entrant: a listener must not step.
    void Step();
    // Runs as many fixed steps as the elapsed time holds, keeping the rest for next time.
    int Simulate(float elapsed);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const;

    bool Raycast(const Ray& ray, BodyHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                 uint32_t layerMask = AllLayers, bool hitTriggers = true) const;

    // Called after the simulation of each step, before its contact reports (poses are final).
    void SetStepListener(std::function<void()> listener) { stepListener_ = std::move(listener); }

    // Called for every contact and trigger event: after each step in pair order, and at once
    // for the exits of a body that is disabled or destroyed.
    using ContactListener = std::function<void(const ContactEvent&)>;
    void SetContactListener(ContactListener listener) { listener_ = std::move(listener); }

    // A fingerprint of every body's pose, bit for bit, in creation order: runs that went the
    // same way give the same value.
    uint64_t PoseFingerprint() const;

    // Dynamic bodies in the simulation that are not sleeping.
    int AwakeCount() const;
    int StepCount() const { return steps_; }

    btDiscreteDynamicsWorld* Native() const;

private:
    friend class PhysicsBody;
    struct Impl;
    struct Pair {
        uint64_t key;
        PhysicsBody* a;
        PhysicsBody* b;
        bool trigger;
        bool announced;  // its enter has been delivered
        int firstPoint;
        int pointCount;
    };
    struct Pending {
        ContactPhase phase;
        uint64_t key;
        PhysicsBody* a;
        PhysicsBody* b;
        uint32_t epochA;
        uint32_t epochB;
        bool trigger;
        bool done;
        int firstPoint;
        int pointCount;
        Vector3 relativeVelocity;
    };

    void AddToSimulation(PhysicsBody& body);
    void RemoveFromSimulation(PhysicsBody& body);
    void Attach(PhysicsBody& body);   // into Bullet, no reports
    void Detach(PhysicsBody& body);   // out of Bullet, no reports
    void Refilter(PhysicsBody& body);
    void RaiseExitsOf(PhysicsBody& body);
    void CollectPairs();
    void DiffAndDispatch();
    Pair* FindPair(uint64_t key);
    void Deliver(const Pending& pending);
    static void PreTick(btDynamicsWorld* world, float timeStep);

    PhysicsSettings settings_;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<ShapeCache> shapes_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    uint32_t nextId_ = 1;
    uint32_t layerMasks_[LayerCount];
    ContactListener listener_;
    std::function<void()> stepListener_;

    std::vector<Pair> pairs_;     // sorted by key: what touched after the last step
    std::vector<Pair> current_;   // scratch for the step being reported
    std::vector<ContactPoint> points_;
    std::vector<Pending> pending_;
    std::vector<std::unique_ptr<PhysicsBody>> graveyard_;  // destroyed while reporting
    bool stepping_ = false;
    bool dispatching_ = false;
    size_t cursor_ = 0;  // next pending event while dispatching
    float accumulator_ = 0;
    int steps_ = 0;
    int attached_ = 0;  // bodies in Bullet
};

}  // namespace engine
