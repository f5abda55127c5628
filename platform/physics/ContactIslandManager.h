#pragma once
// Simulation islands joined by contacts that carry motion, instead of Bullet's islands of
// every overlapping bounding box. In Bullet a pile is one island, so one moving coin (and a
// pusher is always moving) keeps every coin of it awake. Here two bodies share an island only
// while they touch and one of them moves, or they press into each other; a resting coin next
// to a resting coin may sleep while the front row is shoved.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace engine {

class ContactIslandManager : public btSimulationIslandManager {
public:
    ContactIslandManager(float timeToSleep, float pressDepth) : timeToSleep_(timeToSleep), pressDepth_(pressDepth) {}

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;

private:
    float timeToSleep_;
    float pressDepth_;  // penetration beyond this joins two bodies even when neither moves
};

}  // namespace engine
