#pragma once
// Bullet's discrete world, optionally with contact islands (see ContactIslandManager): the
// island manager is Bullet's own member, so swapping it takes a subclass.
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine {

class BulletWorld : public btDiscreteDynamicsWorld {
public:
    BulletWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* config);
    // Replaces Bullet's islands; the solver should then hold sleeping bodies still.
    void UseContactIslands(float timeToSleep, float pressDepth);
};

}  // namespace engine
