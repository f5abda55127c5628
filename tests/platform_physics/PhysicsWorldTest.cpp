/*
 * Checks the physics world through small scenes: layer filtering, raycasts, contact and trigger
 * events, removal of bodies, repeatability, time stepping and bounds. Most tests build a fresh
 * world, add bodies, run it for a while and then compare body state or the recorded events with
 * values worked out by hand. The event tests rest on one rule: each Enter is answered by a single
 * Exit, even when a body is destroyed or disabled in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestWorld.h"

using namespace physics_test;

TEST(PhysicsWorld, LayerMatrixFiltersCollisions) {
    struct Case {
        int coinLayer;
        bool ignore20And21;
        bool landsOnTable;
    };
    // The table sits on layer 20. Ignoring the pair 20 and 21 drops only the coin on 21; the last
    // case shows that two bodies on layer 20 still collide.
    const Case cases[] = {{20, false, true}, {21, false, true}, {21, true, false}, {20, true, true}};
    for (const Case& c : cases) {
        PhysicsTestWorld t;
        t.AddTable(20);
        if (c.ignore20And21) t.world.IgnoreLayerCollision(20, 21);
        PhysicsBody* coin = t.AddCoin({0, 1, 0}, c.coinLayer);
        // In one second a free coin falls about 4.9, so a coin that passes the table ends far
        // below 0 and the sign of y is enough to tell.
        t.Run(1.0f);
        EXPECT_EQ(coin->Position().y > 0, c.landsOnTable) << c.coinLayer << " " << c.ignore20And21;
        // Asked with the layers swapped, so the setting has to hold in both orders.
        EXPECT_EQ(t.world.GetIgnoreLayerCollision(21, 20), c.ignore20And21);
    }
}

TEST(PhysicsWorld, IgnoringLayersWhileTouchingEndsTheContactAndRestoringBringsItBack) {
    PhysicsTestWorld t;
    PhysicsBody* table = t.AddTable(0);
    // The coin is 0.1 thick, so a centre at 0.06 leaves its bottom 0.01 above the table.
    PhysicsBody* coin = t.AddCoin({0, 0.06f, 0}, 21);
    t.Run(0.5f);
    EXPECT_EQ(t.Count(ContactPhase::Enter, false, table, coin), 1);
    t.world.IgnoreLayerCollision(0, 21);
    // Just one step runs while the pair is ignored. The coin sinks roughly 9.81 * 0.02 * 0.02 =
    // 0.004 in it, so it is still resting near the surface when the contact is restored; a longer
    // gap would let it fall through.
    t.world.Step();
    EXPECT_EQ(t.Count(ContactPhase::Exit, false, table, coin), 1);
    t.world.IgnoreLayerCollision(0, 21, false);
    t.Run(0.1f);
    EXPECT_EQ(t.Count(ContactPhase::Enter, false, table, coin), 2);
    EXPECT_GT(coin->Position().y, 0.0f);
}

TEST(PhysicsWorld, RaycastHonoursLayerMaskDistanceAndTriggers) {
    PhysicsTestWorld t;
    PhysicsBody* table = t.AddTable(0);
    PhysicsBody* coin = t.AddCoin({0, 0.05f, 0});
    coin->SetType(BodyType::Static);
    BodyDesc zone;
    zone.type = BodyType::Static;
    zone.isTrigger = true;
    zone.shape = PhysicsShape::Box({1, 0.25f, 1});
    zone.position = {0, 1, 0};
    zone.layer = 5;
    PhysicsBody* trigger = t.world.CreateBody(zone);
    // From y 3 the ray meets the zone's top at 1.25, the coin's at 0.1 and the table's at 0, which
    // is 1.75, 2.9 and 3 away. No step runs before the casts, so queries must see bodies as soon
    // as they are created.
    Ray down{{0, 3, 0}, {0, -1, 0}};
    struct Case {
        uint32_t mask;
        float distance;
        bool hitTriggers;
        PhysicsBody* expected;
    };
    const Case cases[] = {
        {PhysicsWorld::AllLayers, 10, true, trigger},
        {PhysicsWorld::AllLayers, 10, false, coin},
        {1u << 0, 10, true, table},
        {1u << kCoinLayer, 10, true, coin},
        {1u << kCoinLayer, 2.5f, true, nullptr},  // the coin's top is 2.9 below
        {1u << 7, 10, true, nullptr},
    };
    for (const Case& c : cases) {
        BodyHit hit;
        bool found = t.world.Raycast(down, hit, c.distance, c.mask, c.hitTriggers);
        EXPECT_EQ(found, c.expected != nullptr);
        // After a miss there is no hit to compare, and a wrong result has already been reported by
        // the line above.
        if (!found || !c.expected) continue;
        EXPECT_EQ(hit.body, c.expected);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
        // The ray points straight down from y 3, so the distance is 3 minus the height of the
        // point hit.
        EXPECT_NEAR(hit.distance, 3.0f - hit.point.y, 1e-3f);
    }
    BodyHit onCoin;
    ASSERT_TRUE(t.world.Raycast(down, onCoin, 10, 1u << kCoinLayer));
    EXPECT_NEAR(onCoin.point.y, 0.1f, 0.005f);
}

TEST(PhysicsWorld, LandingReportsNormalTowardTheCoinAndTheImpactSpeed) {
    PhysicsTestWorld t;
    PhysicsBody* table = t.AddTable();
    const float height = 1.0f;  // coin bottom above the table
    PhysicsBody* coin = t.AddCoin({0, height + 0.05f, 0});
    // A fall of 1 takes about 0.45 s, which leaves roughly half a second of resting contact for
    // the Stay count below.
    t.Run(1.0f);
    const RecordedEvent* enter = t.First(ContactPhase::Enter, table, coin);
    ASSERT_NE(enter, nullptr);
    EXPECT_FALSE(enter->trigger);
    ASSERT_FALSE(enter->points.empty());
    // The pair's normals point from b toward a; seen from the coin, up.
    const bool coinIsA = enter->a == coin->Id();
    Vector3 normal = enter->points[0].normal * (coinIsA ? 1.0f : -1.0f);
    EXPECT_GT(normal.y, 0.99f);
    EXPECT_NEAR(enter->points[0].point.y, 0.0f, 0.02f);
    // b's velocity minus a's: the table meets the coin at the speed of the fall.
    Vector3 relative = enter->relativeVelocity * (coinIsA ? 1.0f : -1.0f);
    // The expected speed is the square root of 2 * 9.81 * 1, about 4.43. The tolerance covers the
    // stepping error, as one step of gravity alone changes the speed by about 0.2.
    EXPECT_NEAR(relative.y, std::sqrt(2 * 9.81f * height), 0.35f);
    EXPECT_NEAR(relative.x, 0.0f, 1e-3f);
    // Stays follow while the coin settles; once it sleeps they stop, without an exit.
    EXPECT_GT(t.Count(ContactPhase::Stay, false, table, coin), 0);
    t.Run(3.0f);
    ASSERT_TRUE(coin->IsSleeping());
    // Clearing here limits the counts below to what arrives after the coin fell asleep.
    t.events.clear();
    t.Run(0.5f);
    EXPECT_EQ(t.Count(ContactPhase::Stay, false, table, coin), 0);
    EXPECT_EQ(t.Count(ContactPhase::Exit, false, table, coin), 0);
}

namespace {

PhysicsBody* AddZone(PhysicsTestWorld& t) {
    BodyDesc zone;
    zone.type = BodyType::Static;
    zone.isTrigger = true;
    zone.shape = PhysicsShape::Box({1, 0.5f, 1});
    // Half height 0.5 makes the zone span y 0.5 to 1.5, so a coin dropped from 2 starts above it.
    zone.position = {0, 1, 0};
    return t.world.CreateBody(zone);
}

}  // namespace

TEST(PhysicsWorld, TriggerReportsEnterAndExitAsACoinFallsThrough) {
    PhysicsTestWorld t;
    PhysicsBody* zone = AddZone(t);
    PhysicsBody* coin = t.AddCoin({0, 2, 0});
    t.Run(1.0f);
    EXPECT_LT(coin->Position().y, -1.0f);  // a trigger does not hold it up
    EXPECT_EQ(t.Count(ContactPhase::Enter, true, zone, coin), 1);
    EXPECT_GT(t.Count(ContactPhase::Stay, true, zone, coin), 0);
    EXPECT_EQ(t.Count(ContactPhase::Exit, true, zone, coin), 1);
    EXPECT_EQ(t.Count(ContactPhase::Enter, false, zone, coin), 0);
    // First does not look at the trigger flag, but the count above has shown that no solid Enter
    // exists for this pair.
    const RecordedEvent* enter = t.First(ContactPhase::Enter, zone, coin);
    ASSERT_NE(enter, nullptr);
    EXPECT_TRUE(enter->points.empty());
}

TEST(PhysicsWorld, LeavingTheSimulationRaisesTheExitsABodyOwes) {
    enum class Leave { Destroy, Disable };
    for (Leave how : {Leave::Destroy, Leave::Disable}) {
        PhysicsTestWorld t;
        PhysicsBody* table = t.AddTable();
        PhysicsBody* zone = AddZone(t);
        // The zone now spans y -0.3 to 0.7, so the coin lies on the table while still inside it
        // and owes two exits, one from each body.
        zone->SetPosition({0, 0.2f, 0});  // over the table top
        PhysicsBody* coin = t.AddCoin({0, 0.3f, 0});
        t.Run(1.0f);
        ASSERT_EQ(t.Count(ContactPhase::Enter, true, zone, coin), 1);
        ASSERT_EQ(t.Count(ContactPhase::Enter, false, table, coin), 1);
        t.events.clear();
        // The id is read first because the pointer must not be used once the coin is destroyed.
        const uint32_t coinId = coin->Id();
        if (how == Leave::Destroy) t.world.DestroyBody(coin);
        else coin->SetEnabled(false);
        // At once, not at the next step.
        ASSERT_EQ(t.events.size(), 2u);
        for (const RecordedEvent& e : t.events) {
            EXPECT_EQ(e.phase, ContactPhase::Exit);
            EXPECT_TRUE(e.a == coinId || e.b == coinId);
        }
        t.Run(0.5f);
        EXPECT_EQ(t.events.size(), 2u) << "nothing more about the departed coin";
        // A disabled coin keeps its body, so enabling it has to start both contacts again with a
        // new Enter each.
        if (how == Leave::Disable) {
            coin->SetEnabled(true);
            t.Run(0.2f);
            EXPECT_EQ(t.Count(ContactPhase::Enter, true, zone, coin), 1);
            EXPECT_EQ(t.Count(ContactPhase::Enter, false, table, coin), 1);
        }
    }
}

TEST(PhysicsWorld, DestroyingBodiesFromACallbackIsSafeAndKeepsExitsPaired) {
    PhysicsTestWorld t;
    PhysicsBody* zone = AddZone(t);
    std::vector<PhysicsBody*> coins;
    for (int i = 0; i < 3; ++i) coins.push_back(t.AddCoin({-0.6f + 0.6f * i, 2, 0}));
    int enters = 0, exits = 0;
    t.world.SetContactListener([&](const ContactEvent& e) {
        if (!e.trigger) return;
        if (e.phase == ContactPhase::Enter) {
            ++enters;
            // The collector's way: take every coin off the table as soon as one arrives.
            for (PhysicsBody*& coin : coins)
                if (coin) {
                    PhysicsBody* gone = coin;
                    // The slot is emptied before the destroy call, because that call can raise an
                    // Exit and enter this listener again; the loop must not find the same coin
                    // twice.
                    coin = nullptr;
                    t.world.DestroyBody(gone);
                }
        }
        if (e.phase == ContactPhase::Exit) ++exits;
    });
    t.Run(1.0f);
    // All three coins are destroyed during the first Enter, so the other two never report one, and
    // only the coin that entered owes an Exit.
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(t.world.Bodies().size(), 1u);
    EXPECT_EQ(t.world.Bodies()[0].get(), zone);
}

TEST(PhysicsWorld, SameInputsGiveTheSamePoses) {
    auto run = [] {
        PhysicsTestWorld t;
        t.AddTable();
        PhysicsBody* pusher = t.AddPusher();
        std::vector<PhysicsBody*> coins;
        // The coins form rows of nine, x from -2 to 2 and each row 0.3 higher; coin 39 starts in
        // row 4 at x -0.5, y 1.7.
        for (int i = 0; i < 40; ++i)
            coins.push_back(t.AddCoin({-2.0f + 0.5f * (i % 9), 0.5f + 0.3f * (i / 9), -0.5f + 0.1f * (i % 3)}));
        for (int i = 0; i < 250; ++i) {
            // The pusher swings between z 1.5 and 0, first reaching its far end near step 79 and
            // returning near step 157.
            float z = 1.5f - 1.5f * std::fabs(std::sin(i * 0.02f));
            pusher->MovePosition({0, 0.28f, z});
            if (i == 100) coins[7]->AddForce({0, 3, -2}, ForceMode::Impulse);
            t.world.Step();
        }
        return std::make_pair(Poses(coins), t.events.size());
    };
    auto first = run();
    auto second = run();
    // Poses are compared with no tolerance, so a difference in the last bit of one float fails the
    // test.
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
}

TEST(PhysicsWorld, SimulateRunsWholeFixedStepsAndKeepsTheRest) {
    PhysicsTestWorld t;
    // The step is 0.02, so 0.05 gives two steps and carries 0.01 into the next call.
    EXPECT_EQ(t.world.Simulate(0.05f), 2);
    EXPECT_EQ(t.world.Simulate(0.011f), 1);  // 0.01 left over + 0.011
    EXPECT_EQ(t.world.Simulate(0.0f), 0);
    EXPECT_EQ(t.world.StepCount(), 3);
}

TEST(PhysicsWorld, BoundsFollowTheBody) {
    PhysicsTestWorld t;
    BodyDesc d;
    d.type = BodyType::Static;
    d.shape = PhysicsShape::Box({1, 0.5f, 2});
    d.position = {3, 1, -2};
    PhysicsBody* box = t.world.CreateBody(d);
    Bounds b = box->GetBounds();
    EXPECT_NEAR(b.center.x, 3, 1e-4f);
    EXPECT_NEAR(b.extents.z, 2, 0.03f);
    // The bounds must follow at once, since no step runs between the move and the check.
    box->SetPosition({0, 0, 0});
    EXPECT_NEAR(box->GetBounds().center.x, 0, 1e-4f);
}
