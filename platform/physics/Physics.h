#pragma once
// The engine's physics world and the queries game code makes of it. The world is stepped in
// every fixed step of the engine, after FixedUpdate (so never while the time scale is 0):
// colliders that were moved are carried over, bodies write their poses back to their
// Transforms, then contact and trigger callbacks go to the behaviours of both objects.
#include <cstdint>
#include <limits>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;
class PhysicsWorld;
struct ContactEvent;

class Physics {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycastLayer);

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                        uint32_t layerMask = DefaultRaycastLayers);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    // Carries moved Transforms over to their colliders now (a step does it by itself).
    static void SyncTransforms();

    // Puts the physics step into every fixed step. The runner calls it at start; an engine reset
    // takes the step out again, so a test that needs physics calls it after each reset.
    static void Install();
    // The world, made on first use; an engine reset starts a new one.
    static PhysicsWorld& World();

private:
    friend class Collider;
    static void Register(Collider* collider);
    static void Unregister(Collider* collider);
    static void Step();
    static void Deliver(const ContactEvent& event);
};

}  // namespace engine
