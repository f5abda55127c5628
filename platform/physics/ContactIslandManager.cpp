#include "platform/physics/ContactIslandManager.h"

#include <btBulletDynamicsCommon.h>

namespace engine {
namespace {

bool Moving(const btCollisionObject* object) {
    const btRigidBody* body = btRigidBody::upcast(object);
    if (!body || !body->isActive()) return false;
    float lin = body->getLinearSleepingThreshold(), ang = body->getAngularSleepingThreshold();
    return body->getLinearVelocity().length2() > lin * lin || body->getAngularVelocity().length2() > ang * ang;
}

}  // namespace

void ContactIslandManager::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    // Same numbering as Bullet's: only bodies that can move take part in islands.
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    int index = 0;
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* object = objects[i];
        if (!object->isStaticOrKinematicObject()) {
            object->setIslandTag(index++);
            // Bullet marks a body its island woke as ready to sleep at once; it only is after
            // its own time at rest, or a coin lifted off its support would freeze in the air.
            if (object->getActivationState() == WANTS_DEACTIVATION && object->getDeactivationTime() < timeToSleep_)
                object->setActivationState(ACTIVE_TAG);
        }
        object->setCompanionId(-1);
        object->setHitFraction(1.0f);
    }
    initUnionFind(index);

    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (!a->mergesSimulationIslands() || !b->mergesSimulationIslands()) continue;
        if (!a->isActive() && !b->isActive()) continue;
        bool join = Moving(a) || Moving(b);
        for (int j = 0; j < count && !join; ++j) join = m->getContactPoint(j).getDistance() < -pressDepth_;
        if (join) getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
    }
}

}  // namespace engine
