/*
 * Starts from the tuned in-class values and overwrites the chosen knobs, so a field not assigned
 * here, such as gravity or contactOffset, keeps its tuned value.
 */
#include "platform/physics/PhysicsSettings.h"

namespace engine {

PhysicsSettings PhysicsSettings::Default() {
    PhysicsSettings s;
    s.solverIterations = 10;
    s.contactErp = 0.2f;
    s.splitImpulse = true;
    s.splitImpulsePenetrationThreshold = -0.04f;
    s.frictionDirectionCaching = false;
    s.linearSleepThreshold = 0.8f;
    s.angularSleepThreshold = 1.0f;
    s.timeToSleep = 2.0f;
    // At 0 the settling branch is skipped, so settleSpeed and settleSpin have no effect.
    s.settleDamping = 0.0f;
    s.rollingResistance = 0.0f;
    s.contactIslands = false;
    s.rollingFriction = 0.0f;
    s.convexMargin = 0.04f;
    s.cylinderSides = 0;
    s.multipointIterations = 0;
    s.polyhedralContacts = false;
    s.coinContacts = false;
    s.coinParallelDegrees = 20.0f;
    s.narrowphaseThreads = 1;
    s.broadphase = Broadphase::Dbvt;
    s.updateAllAabbs = true;
    return s;
}

}  // namespace engine
