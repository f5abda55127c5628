#pragma once
// Knobs of the rigid-body world. A default-constructed value holds the values tuned for the
// pusher table (coins 0.7 across and 0.1 thick, gravity in table units); Default() gives
// Bullet's own defaults, kept for comparison in the bench.
#include "platform/core/Math.h"

namespace engine {

struct PhysicsSettings {
    enum class Broadphase { Dbvt, SweepAndPrune };

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    float fixedTimeStep = 0.02f;

    // Solver.
    int solverIterations = 10;
    float contactErp = 0.2f;
    bool splitImpulse = false;
    // Penetration deeper than this (negative) is removed by split impulse, without adding
    // velocity; Bullet's -0.04 is almost half a coin's thickness.
    float splitImpulsePenetrationThreshold = -0.002f;
    bool frictionDirectionCaching = true;
    // Share of last step's contact impulses a contact starts from.
    float warmstartingFactor = 0.85f;

    // Sleeping: a body sleeps after its speeds stayed under both thresholds this long.
    float linearSleepThreshold = 0.2f;
    float angularSleepThreshold = 1.0f;
    float timeToSleep = 0.6f;
    // A body touching another whose speeds are both under these loses this share of them each
    // step: a pile stops creeping and comes to rest instead of slumping for seconds. 0 is off.
    float settleDamping = 0.3f;
    float settleSpeed = 0.2f;
    float settleSpin = 1.0f;
    // Rolling resistance of a body touching another: its weight turns against its spin on a
    // lever this long, so a coin rolling on its rim or wobbling around it slows to rest instead
    // of going on for good. 0 is off.
    float rollingResistance = 0.03f;
    // Islands joined only by contacts that carry motion (or press deeper than pressDepth), so
    // resting coins sleep beside moving ones; Bullet's islands join whatever overlaps.
    bool contactIslands = true;
    float pressDepth = 0.005f;
    // Rolling friction (a length: the torque per unit of contact force) a body spinning faster
    // than angularSleepThreshold meets, with contactIslands: a coin rolling on its rim comes to
    // rest. 0 is off.
    float rollingFriction = 0.05f;

    // Shapes. Convex margin of hulls, boxes and cylinders; a cylinder collider is built as a
    // prism with this many sides (0 keeps Bullet's cylinder, which sinks into boxes at 50 Hz).
    float convexMargin = 0.02f;
    int cylinderSides = 16;
    // Extra contact points found by slightly rotating convex pairs that have fewer than three,
    // so a flat coin gets a full manifold in its first step.
    int multipointIterations = 0;
    // Face clipping for boxes and hulls: a coin lying on a coin or the table touches with its
    // whole face at once, with the face's normal.
    bool polyhedralContacts = false;

    // Coin on coin, and coin against a box face, worked out on the true cylinders when the
    // axes are within this many degrees of parallel (of square, for a coin against a face);
    // other pairs go through GJK on the prisms.
    bool coinContacts = true;
    float coinParallelDegrees = 30.0f;

    // Threads the coin pairs' contacts are worked out on, the stepping one included (0: as
    // many as the machine has cores). The contacts are the same whatever the number.
    int narrowphaseThreads = 0;

    // Contacts closer than this count as touching for the enter/stay/exit reports.
    float contactOffset = 0.01f;

    Broadphase broadphase = Broadphase::SweepAndPrune;
    // Recompute the bounds of sleeping and static bodies every step too (Bullet's default);
    // off, the world refreshes them itself when such a body is placed.
    bool updateAllAabbs = false;

    static PhysicsSettings Default();
};

}  // namespace engine
