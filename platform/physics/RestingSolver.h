#pragma once
// The contact solver, with sleeping bodies held still: an awake coin lying on a sleeping one
// is carried as if by the table. (Bullet would solve the sleeping one as movable and then not
// move it, so the awake coin slowly sinks into it.) Meant for one solver group holding every
// contact, so that contacts between an awake and a sleeping body are always solved (such a
// group comes with every manifold, triggers' too: those are left out here).
//
// A body spinning too fast to sleep also meets rolling friction at its deepest contact with
// each body it touches: nothing else takes the spin out of a coin rolling round on its rim,
// which keeps circling for seconds after the pile has stopped.
#include <vector>

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine {

class RestingSolver : public btSequentialImpulseConstraintSolver {
public:
    // rolling: the rolling friction's coefficient (0: none); spin: how fast a body turns that
    // meets it.
    RestingSolver(float rolling, float spin) : rolling_(rolling), spin2_(spin * spin) {}

    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                        btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                        btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;

private:
    struct Held {
        btRigidBody* body;
        btScalar mass;
        btVector3 inertia;
    };
    void Roll(btPersistentManifold* manifold) const;

    float rolling_;
    float spin2_;
    std::vector<Held> held_;
    std::vector<btPersistentManifold*> responding_;
};

}  // namespace engine
