#include "platform/physics/RestingSolver.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

btScalar RestingSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                   int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                   const btContactSolverInfo& info, btIDebugDraw* debugDrawer, btDispatcher* dispatcher) {
    held_.clear();
    for (int i = 0; i < numBodies; ++i) {
        btRigidBody* body = btRigidBody::upcast(bodies[i]);
        if (!body || body->getActivationState() != ISLAND_SLEEPING || body->getInvMass() == 0) continue;
        held_.push_back({body, 1.0f / body->getInvMass(), body->getLocalInertia()});
        body->setMassProps(0, btVector3(0, 0, 0));  // the solver treats it as fixed
    }
    responding_.clear();
    for (int i = 0; i < numManifolds; ++i) {
        btPersistentManifold* m = manifolds[i];
        if (m->getNumContacts() > 0 && (!dispatcher || dispatcher->needsResponse(m->getBody0(), m->getBody1())))
            responding_.push_back(m);
    }
    btScalar result = btSequentialImpulseConstraintSolver::solveGroup(
        bodies, numBodies, responding_.data(), static_cast<int>(responding_.size()), constraints, numConstraints, info,
        debugDrawer, dispatcher);
    for (const Held& h : held_) {
        h.body->setMassProps(h.mass, h.inertia);
        h.body->updateInertiaTensor();
    }
    return result;
}

}  // namespace engine
