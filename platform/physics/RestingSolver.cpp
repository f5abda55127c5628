/*
 * Runs Bullet's sequential impulse solver on an edited view of the group: sleeping bodies lose
 * their mass for the length of the call, and only manifolds that have contacts and need a response
 * go in. The order matters: hold, filter and roll, solve, restore. Both lists are members refilled
 * on each call, so one solver can't run two solves at once.
 */
#include "platform/physics/RestingSolver.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

btScalar RestingSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                   int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                   const btContactSolverInfo& info, btIDebugDraw* debugDrawer, btDispatcher* dispatcher) {
    held_.clear();
    for (int i = 0; i < numBodies; ++i) {
        btRigidBody* body = btRigidBody::upcast(bodies[i]);
        // Zero inverse mass is already fixed, and would divide by zero below.
        if (!body || body->getActivationState() != ISLAND_SLEEPING || body->getInvMass() == 0) continue;
        held_.push_back({body, 1.0f / body->getInvMass(), body->getLocalInertia()});
        body->setMassProps(0, btVector3(0, 0, 0));  // the solver treats it as fixed
    }
    responding_.clear();
    for (int i = 0; i < numManifolds; ++i) {
        btPersistentManifold* m = manifolds[i];
        if (m->getNumContacts() == 0 || (dispatcher && !dispatcher->needsResponse(m->getBody0(), m->getBody1())))
            continue;
        responding_.push_back(m);
        Roll(m);
    }
    btScalar result = btSequentialImpulseConstraintSolver::solveGroup(
        bodies, numBodies, responding_.data(), static_cast<int>(responding_.size()), constraints, numConstraints, info,
        debugDrawer, dispatcher);
    // A body left at zero mass would be skipped by the hold loop next time and stay fixed.
    for (const Held& h : held_) {
        h.body->setMassProps(h.mass, h.inertia);
        h.body->updateInertiaTensor();
    }
    return result;
}

// Compares squares: a spin of 3 is passed when length2 exceeds 9.
void RestingSolver::Roll(btPersistentManifold* manifold) const {
    bool spinning = false;
    for (const btCollisionObject* object : {manifold->getBody0(), manifold->getBody1()}) {
        const btRigidBody* body = btRigidBody::upcast(object);
        if (body && !body->isStaticOrKinematicObject() && body->getAngularVelocity().length2() > spin2_)
            spinning = true;
    }
    // One point's worth per pair: Bullet adds three rows for each point that has it.
    int deepest = spinning ? 0 : -1;
    // Distance is negative in penetration: of 0.01, -0.02 and -0.005 the second wins.
    for (int j = 1; spinning && j < manifold->getNumContacts(); ++j)
        if (manifold->getContactPoint(j).getDistance() < manifold->getContactPoint(deepest).getDistance()) deepest = j;
    // Contact points outlive a step, so the others are reset; -1 matches none.
    for (int j = 0; j < manifold->getNumContacts(); ++j)
        manifold->getContactPoint(j).m_combinedRollingFriction = j == deepest ? rolling_ : 0.0f;
}

}  // namespace engine
