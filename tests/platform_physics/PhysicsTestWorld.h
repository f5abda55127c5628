/*
 * Owns one physics world whose contact listener copies each event into a vector, so a test can
 * step the world first and query the record afterwards. Run advances the world in whole fixed
 * steps, and the two lookups match events by body id. The record grows until a test clears it, so
 * a count covers everything since the last clear.
 */
#pragma once
// A small physics world with a table top and helpers to drop coins and collect events.
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace physics_test {

using namespace engine;

inline constexpr int kCoinLayer = 20;

struct RecordedEvent {
    ContactPhase phase;
    bool trigger;
    uint32_t a, b;
    std::vector<ContactPoint> points;
    Vector3 relativeVelocity;
};

class PhysicsTestWorld {
public:
    // The listener captures this, so the object must stay where it was built; a copy or move would
    // keep recording into the old one.
    explicit PhysicsTestWorld(const PhysicsSettings& settings = PhysicsSettings{}) : world(settings) {
        world.SetContactListener([this](const ContactEvent& e) {
            // Ids and copied points are kept instead of the event's pointers, so a record stays
            // readable after a body is destroyed.
            events.push_back({e.phase, e.trigger, e.a->Id(), e.b->Id(), {e.points.begin(), e.points.end()},
                              e.relativeVelocity});
        });
    }

    // A table top 6 wide and 10 deep with its surface at y 0.
    PhysicsBody* AddTable(int layer = 0) {
        BodyDesc d;
        d.type = BodyType::Static;
        d.shape = PhysicsShape::Box({3, 0.25f, 5});
        // The box takes half sizes, so a centre at -0.25 with half height 0.25 puts the top at 0.
        d.position = {0, -0.25f, 0};
        d.layer = layer;
        return world.CreateBody(d);
    }

    PhysicsBody* AddCoin(Vector3 at, int layer = kCoinLayer) {
        BodyDesc d;
        d.shape = PhysicsShape::Cylinder(0.35f, 0.1f);
        d.position = at;
        d.mass = 0.9f;
        d.layer = layer;
        d.continuous = true;
        return world.CreateBody(d);
    }

    // A kinematic pusher box 5 wide sitting 0.02 into the table.
    PhysicsBody* AddPusher(Vector3 at = {0, 0.28f, 1.5f}) {
        BodyDesc d;
        d.type = BodyType::Kinematic;
        d.shape = PhysicsShape::Box({2.5f, 0.3f, 0.5f});
        d.position = at;
        return world.CreateBody(d);
    }

    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest step, so a quotient of 49.99 gives 50 steps and not 49.
        int steps = static_cast<int>(seconds / world.FixedTimeStep() + 0.5f);
        for (int i = 0; i < steps; ++i) world.Step();
    }

    // The pair matches in either order, so callers need not know which body the world reports as
    // a.
    int Count(ContactPhase phase, bool trigger, const PhysicsBody* x, const PhysicsBody* y) const {
        int n = 0;
        for (const auto& e : events)
            if (e.phase == phase && e.trigger == trigger &&
                ((e.a == x->Id() && e.b == y->Id()) || (e.a == y->Id() && e.b == x->Id())))
                ++n;
        return n;
    }

    const RecordedEvent* First(ContactPhase phase, const PhysicsBody* x, const PhysicsBody* y) const {
        for (const auto& e : events)
            if (e.phase == phase && ((e.a == x->Id() && e.b == y->Id()) || (e.a == y->Id() && e.b == x->Id())))
                return &e;
        return nullptr;
    }

    PhysicsWorld world;
    std::vector<RecordedEvent> events;
};

// Positions and rotations of the bodies, flattened, to compare runs exactly.
inline std::vector<float> Poses(const std::vector<PhysicsBody*>& bodies) {
    std::vector<float> poses;
    for (PhysicsBody* b : bodies) {
        Vector3 p = b->Position();
        Quaternion q = b->Rotation();
        poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return poses;
}

}  // namespace physics_test
