#pragma once
// The contact solver, with sleeping bodies held still: an awake coin lying on a sleeping one
// is carried as if by the table. (Bullet would solve the sleeping one as movable and then not
// move it, so the awake coin slowly sinks into it.) Meant for one solver group holding every
// contact, so that contacts between an awake and a sleeping body are always solved (such a
// group comes with every manifold, triggers' too: those are left out here).
#include <vector>

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine {

class RestingSolver : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                        btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                        btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;

private:
    struct Held {
        btRigidBody* body;
        btScalar mass;
        btVector3 inertia;
    };
    std::vector<Held> held_;
    std::vector<btPersistentManifold*> responding_;
};

}  // namespace engine
