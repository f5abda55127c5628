/*
 * Drives bodies directly through the physics world, with no game objects involved, and checks
 * their motion after a set number of fixed steps of 0.02 s. Forces, frozen axes and gravity are
 * tested on single bodies, and coins are then dropped, pushed, carried and rolled. Each test
 * builds its own world, which holds the bodies its pointers refer to. Expected values come from
 * simple mechanics, with tolerances for what the solver and friction add.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsTestWorld.h"

using namespace physics_test;

TEST(PhysicsBody, DroppedCoinComesToRestFlatOnTheTableAndSleeps) {
    PhysicsTestWorld t;
    t.AddTable();
    PhysicsBody* coin = t.AddCoin({0.3f, 2.5f, -1.0f});
    t.Run(4.0f);
    EXPECT_TRUE(coin->IsSleeping());
    EXPECT_NEAR(coin->Position().y, 0.05f, 0.006f);  // half its thickness, not sunk
    EXPECT_NEAR(coin->Position().x, 0.3f, 0.05f);
    // Exactly zero, not merely small: a sleeping body must not report leftover speed.
    EXPECT_EQ(coin->Velocity(), Vector3{});
    // Lying flat: its axis points up.
    Vector3 axis = coin->Rotation() * Vector3::up();
    EXPECT_GT(axis.y, 0.999f);
    EXPECT_EQ(t.world.AwakeCount(), 0);
}

TEST(PhysicsBody, ForcesChangeVelocityByMode) {
    struct Case {
        ForceMode mode;
        Vector3 input;
        Vector3 expected;  // velocity after one step, mass 2, no gravity
    };
    const float dt = 0.02f;
    // With mass 2, the impulse of 4 gives 4 / 2 = 2 and the velocity change gives 4 whatever the
    // mass. The force of 100 gives 100 / 2 * 0.02 = 1 over one step, and the acceleration of 100
    // gives 100 * 0.02 = 2.
    const Case cases[] = {
        {ForceMode::Impulse, {4, 0, -2}, {2, 0, -1}},
        {ForceMode::VelocityChange, {4, 0, -2}, {4, 0, -2}},
        {ForceMode::Force, {100, 0, 0}, {100 / 2.0f * dt, 0, 0}},
        {ForceMode::Acceleration, {100, 0, 0}, {100 * dt, 0, 0}},
    };
    for (const Case& c : cases) {
        PhysicsTestWorld t;
        t.world.SetGravity({});
        BodyDesc d;
        d.shape = PhysicsShape::Box({0.5f, 0.5f, 0.5f});
        d.mass = 2.0f;
        d.angularDrag = 0;
        PhysicsBody* body = t.world.CreateBody(d);
        // Put to sleep first, so the test also shows that a force in any of the modes wakes the
        // body before the step.
        body->Sleep();
        body->AddForce(c.input, c.mode);
        EXPECT_FALSE(body->IsSleeping()) << static_cast<int>(c.mode);
        t.world.Step();
        Vector3 v = body->Velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f) << static_cast<int>(c.mode);
    }
}

// The angular velocity is read without a step in between, so both modes must act at once.
TEST(PhysicsBody, TorqueImpulseUsesInertiaAndVelocityChangeDoesNot) {
    PhysicsTestWorld t;
    t.world.SetGravity({});
    BodyDesc d;
    d.shape = PhysicsShape::Sphere(0.5f);
    d.mass = 2.0f;
    d.angularDrag = 0;
    PhysicsBody* ball = t.world.CreateBody(d);
    ball->AddTorque({0, 1, 0}, ForceMode::Impulse);
    // This comes to 0.2, so a unit impulse should give 1 / 0.2 = 5 radians per second.
    const float inertia = 0.4f * 2.0f * 0.25f;  // solid sphere: 2/5 m r^2
    EXPECT_NEAR(ball->AngularVelocity().y, 1.0f / inertia, 1e-3f);
    ball->AddTorque({0, 0, 3}, ForceMode::VelocityChange);
    EXPECT_NEAR(ball->AngularVelocity().z, 3.0f, 1e-5f);
}

TEST(PhysicsBody, FrozenAxesDoNotMove) {
    PhysicsTestWorld t;
    t.world.SetGravity({});
    BodyDesc d;
    d.shape = PhysicsShape::Box({0.5f, 0.5f, 0.5f});
    PhysicsBody* body = t.world.CreateBody(d);
    // Only x and the rotation are frozen. The push along z stays free and covers about 5 * 0.5 =
    // 2.5 units, which shows that the body was not simply held still.
    body->SetConstraints(FreezePositionX | FreezeRotation);
    body->AddForce({5, 0, 5}, ForceMode::VelocityChange);
    body->AddTorque({1, 1, 1}, ForceMode::VelocityChange);
    t.Run(0.5f);
    EXPECT_FLOAT_EQ(body->Position().x, 0.0f);
    EXPECT_GT(body->Position().z, 2.0f);
    EXPECT_EQ(body->AngularVelocity(), Vector3{});
}

TEST(PhysicsBody, GravityCanBeSwitchedOffPerBody) {
    PhysicsTestWorld t;
    BodyDesc d;
    d.shape = PhysicsShape::Sphere(0.2f);
    d.position = {0, 5, 0};
    d.useGravity = false;
    PhysicsBody* floating = t.world.CreateBody(d);
    d.useGravity = true;
    d.position = {2, 5, 0};
    PhysicsBody* falling = t.world.CreateBody(d);
    // A free fall of half a second covers about 0.5 * 9.81 * 0.25 = 1.2 units, from 5 to below 4.
    // The same bound serves later, when the floating body starts to fall from rest.
    t.Run(0.5f);
    EXPECT_FLOAT_EQ(floating->Position().y, 5.0f);
    EXPECT_LT(falling->Position().y, 4.0f);
    floating->SetUseGravity(true);
    t.Run(0.5f);
    EXPECT_LT(floating->Position().y, 4.0f);
}

// The coins stand 0.8 apart and are 0.7 wide, so they do not touch each other, and the box reaches
// 2.5 to each side, past the outermost coins at 1.6.
TEST(PhysicsBody, KinematicBoxSweepingARowOfCoinsPushesThem) {
    PhysicsTestWorld t;
    t.AddTable();
    std::vector<PhysicsBody*> coins;
    for (int i = 0; i < 5; ++i) coins.push_back(t.AddCoin({-1.6f + 0.8f * i, 0.1f, -1.0f}));
    t.Run(1.0f);
    BodyDesc d;
    d.type = BodyType::Kinematic;
    d.shape = PhysicsShape::Box({2.5f, 0.3f, 0.5f});
    d.position = {0, 0.28f, 0.2f};  // a little into the table, so nothing slips under it
    PhysicsBody* pusher = t.world.CreateBody(d);
    for (int i = 0; i < 100; ++i) {  // 2 s forward at 1 unit/s
        Vector3 p = pusher->Position();
        // Each step asks for 0.02 more than the pose reached so far. A hundred steps take the
        // centre from 0.2 to -1.8, and the velocity is 0.02 / 0.02 = 1 unit per second toward
        // negative z.
        pusher->MovePosition({p.x, p.y, p.z - 0.02f});
        t.world.Step();
        if (i == 50) {
            // Bullet derived the pusher's velocity from the move.
            EXPECT_NEAR(pusher->Velocity().z, -1.0f, 1e-3f);
        }
    }
    EXPECT_NEAR(pusher->Position().z, -1.8f, 1e-3f);
    const float front = pusher->Position().z - 0.5f;
    for (PhysicsBody* coin : coins) {
        Vector3 p = coin->Position();
        // A coin pushed by its rim has its centre 0.35 ahead of the front face; 0.3 leaves a
        // little room for overlap.
        EXPECT_LT(p.z, front - 0.3f) << "coin left behind or run over";
        EXPECT_LT(p.y, 0.2f) << "coin climbed onto the pusher";
        EXPECT_GT(p.y, 0.0f);
    }
}

// A kinematic top with a coin on it, slid along x by 0.01 a step.
struct CoinOnKinematicTop {
    CoinOnKinematicTop() {
        BodyDesc d;
        d.type = BodyType::Kinematic;
        d.shape = PhysicsShape::Box({2, 0.25f, 2});
        top = t.world.CreateBody(d);
        // The top's upper face is at y 0.25, so a centre at 0.3 puts the coin's lower face right
        // on it with no drop.
        coin = t.AddCoin({0, 0.3f, 0});
    }
    // With steps of 0.02 s this is a speed of 0.01 / 0.02 = 0.5 units per second.
    void Slide(int steps) {
        for (int i = 0; i < steps; ++i) {
            top->MovePosition(top->Position() + Vector3{0.01f, 0, 0});
            t.world.Step();
        }
    }
    // Declared ahead of the pointers because it owns the bodies they refer to, and it is ready
    // before the constructor's body adds them.
    PhysicsTestWorld t;
    PhysicsBody* top;
    PhysicsBody* coin;
};

TEST(PhysicsBody, CoinOnAMovingKinematicTopIsCarriedByFriction) {
    CoinOnKinematicTop s;
    s.t.Run(0.5f);
    s.Slide(25);
    // 25 steps of 0.01 move the top by 0.25; the tolerance allows for a little slip while the coin
    // picks up speed.
    EXPECT_NEAR(s.coin->Position().x, 0.25f, 0.03f);
}

TEST(PhysicsBody, StoppedKinematicTopSleepsWithTheCoinOnItAndAMoveWakesBoth) {
    CoinOnKinematicTop s;
    s.Slide(25);
    s.t.Run(1.5f);  // well past the time to sleep, twice over: the top's, then the coin's
    EXPECT_TRUE(s.top->IsSleeping());
    EXPECT_TRUE(s.coin->IsSleeping());
    EXPECT_EQ(s.t.world.AwakeCount(), 0);

    const float before = s.coin->Position().x;
    // One step only, so waking has to happen with the first move and not some steps later.
    s.Slide(1);
    EXPECT_FALSE(s.top->IsSleeping());
    EXPECT_FALSE(s.coin->IsSleeping());
    EXPECT_NEAR(s.top->Velocity().x, 0.5f, 1e-3f);  // from the last pose, not from where it fell asleep
    s.Slide(24);
    EXPECT_NEAR(s.coin->Position().x - before, 0.25f, 0.03f);
}

TEST(PhysicsBody, CoinRollingOnItsRimSlowsToRestOnTheTable) {
    PhysicsTestWorld t;
    t.AddTable();
    PhysicsBody* coin = t.AddCoin({0, 0.36f, -3.0f});
    coin->SetRotation(Quaternion::Euler(0, 0, 90));  // on its rim, its axis along x
    coin->SetVelocity({0, 0, 1.5f});
    // Speed divided by radius, about 4.29 radians per second, so the rim's lowest point is at rest
    // on the table and the coin rolls from the start without skidding.
    coin->SetAngularVelocity({1.5f / 0.35f, 0, 0});  // rolling toward +z
    float farthest = coin->Position().z;
    for (int i = 0; i < 250; ++i) {
        t.world.Step();
        // The largest z is kept because the coin may turn or topple back before it stops.
        // Unslowed, it would cover 1.5 * 5 = 7.5 units in these 250 steps and reach z 4.5.
        farthest = std::max(farthest, coin->Position().z);
    }
    EXPECT_TRUE(coin->IsSleeping());
    EXPECT_GT(coin->Position().y, 0.0f);
    EXPECT_LT(farthest, 0.0f);  // a few units of rolling, not on toward the table's far end
}
