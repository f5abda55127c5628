#pragma once
// What the world reports: contact and trigger pairs after each step, and ray hits.
#include <span>

#include "platform/core/Math.h"

namespace engine {

class PhysicsBody;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;      // points from the pair's b toward its a
    float separation = 0;  // negative when the shapes overlap
};

enum class ContactPhase { Enter, Stay, Exit };

struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    bool trigger = false;       // one of the two is a trigger: no points, no response
    PhysicsBody* a = nullptr;   // the body with the lower id
    PhysicsBody* b = nullptr;
    std::span<const ContactPoint> points;  // valid during the callback only; empty on exit
    Vector3 relativeVelocity;   // b's velocity minus a's, taken before the step resolved it
};

struct BodyHit {
    PhysicsBody* body = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

}  // namespace engine
