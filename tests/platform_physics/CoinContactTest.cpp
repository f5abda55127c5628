// Coin-on-coin and coin-on-box contacts worked out on the true cylinders.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PhysicsTestWorld.h"

using namespace physics_test;

namespace {

// Full height, not half: a coin lying flat on the table, whose top is at y 0, has its centre at
// 0.05.
constexpr float kThickness = 0.1f;
constexpr float kRadius = 0.35f;

// Settings with the coin's own contact code switched off, so a test can run one scene both ways
// and compare the points.
PhysicsSettings GeneralOnly() {
    PhysicsSettings s;
    s.coinContacts = false;
    return s;
}

// The points of the last report between two bodies.
const RecordedEvent* Last(const PhysicsTestWorld& t, const PhysicsBody* x, const PhysicsBody* y) {
    // Walks from the newest event back and accepts the ids in either order, since a report may
    // name either body first. The result points into t.events, so it must not outlive the test
    // world; a pair with no report gives null.
    for (auto it = t.events.rbegin(); it != t.events.rend(); ++it)
        if ((it->a == x->Id() && it->b == y->Id()) || (it->a == y->Id() && it->b == x->Id())) return &*it;
    return nullptr;
}

// Without gravity the coin is still where it was put when contacts are worked out, so the expected
// depth follows from the placement alone.
PhysicsBody* FloatingCoin(PhysicsTestWorld& t, Vector3 at, Quaternion rotation = Quaternion::identity()) {
    PhysicsBody* coin = t.AddCoin(at);
    coin->SetUseGravity(false);
    coin->SetRotation(rotation);
    return coin;
}

}  // namespace

// The centres are 0.13 apart sideways, far less than the 0.35 radius, so the faces overlap widely.
// The heights 0.05 and 0.15 put the two faces exactly together at y 0.1.
TEST(CoinContacts, CoinOnACoinGetsAFullFaceAtOnceRestsAtItsThicknessAndSleeps) {
    PhysicsTestWorld t;
    t.AddTable();
    PhysicsBody* bottom = t.AddCoin({0, kThickness * 0.5f, 0});
    PhysicsBody* top = t.AddCoin({0.12f, kThickness * 1.5f, 0.05f});
    // A single step, so the first report shows what the contact code finds at once and not what it
    // gathers over several steps.
    t.world.Step();
    const RecordedEvent* first = t.First(ContactPhase::Enter, bottom, top);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->points.size(), 4u);  // the whole overlap of the two faces, not one point
    for (const ContactPoint& p : first->points) {
        // The sign depends on which body the report names first, so only the size of the vertical
        // part is checked.
        EXPECT_NEAR(std::fabs(p.normal.y), 1.0f, 1e-4f);
        EXPECT_NEAR(p.point.y, kThickness, 0.01f);
    }
    t.Run(3.0f);
    EXPECT_NEAR(top->Position().y, kThickness * 1.5f, 0.004f);
    EXPECT_NEAR(top->Position().x, 0.12f, 0.01f);
    EXPECT_GT((top->Rotation() * Vector3::up()).y, 0.9999f);  // still flat
    EXPECT_TRUE(top->IsSleeping());
    EXPECT_TRUE(bottom->IsSleeping());
}

// Coin i starts 0.02 * (i + 1) above its resting height, which leaves a 0.02 gap under each coin.
// The top one starts at 0.55 and should end at 0.45. Reading the offsets backwards for z shifts
// neighbours against each other on both axes: coin 0 is at (0, -0.03), coin 1 at (0.03, 0.04).
TEST(CoinContacts, StackOfFiveDroppedCoinsStaysStacked) {
    PhysicsTestWorld t;
    t.AddTable();
    std::vector<PhysicsBody*> stack;
    const float offsets[5] = {0, 0.03f, -0.02f, 0.04f, -0.03f};
    for (int i = 0; i < 5; ++i)
        stack.push_back(t.AddCoin({offsets[i], kThickness * (0.5f + i) + 0.02f * (i + 1), offsets[4 - i]}));
    t.Run(4.0f);
    for (int i = 0; i < 5; ++i) {
        Vector3 p = stack[i]->Position();
        EXPECT_NEAR(p.y, kThickness * (0.5f + i), 0.01f) << i;
        EXPECT_NEAR(p.x, offsets[i], 0.02f) << i;
        EXPECT_NEAR(p.z, offsets[4 - i], 0.02f) << i;
        EXPECT_TRUE(stack[i]->IsSleeping()) << i;
    }
}

// The centres start 0.66 apart while two radii make 0.70, so the rims overlap by 0.04, which is
// the separation of -0.04 expected below. The diagonal direction is normalized to keep that
// spacing the same in each case.
TEST(CoinContacts, OverlappingRimsPushSideBySideCoinsApartAlongTheLineBetweenThem) {
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, 1}, Vector3{1, 0, -1}.Normalized()};
    for (Vector3 dir : directions) {
        PhysicsTestWorld t;
        t.AddTable();
        PhysicsBody* a = t.AddCoin(Vector3{0, kThickness * 0.5f, 0} - dir * 0.33f);
        PhysicsBody* b = t.AddCoin(Vector3{0, kThickness * 0.5f, 0} + dir * 0.33f);
        t.world.Step();
        const RecordedEvent* enter = t.First(ContactPhase::Enter, a, b);
        ASSERT_NE(enter, nullptr);
        ASSERT_FALSE(enter->points.empty());
        for (const ContactPoint& p : enter->points) {
            // A dot product of 1 or -1 means the normal lies along the line between the centres; a
            // normal leaning upward would lift one coin over the other.
            EXPECT_NEAR(std::fabs(Vector3::Dot(p.normal, dir)), 1.0f, 1e-4f);
            EXPECT_NEAR(p.separation, -0.04f, 0.002f);
        }
        t.Run(1.0f);
        Vector3 apart = b->Position() - a->Position();
        // Both the distance and the direction count: the coins must part to 0.70, less a 0.003
        // allowance, without sliding around each other.
        EXPECT_GE(apart.Magnitude(), 2 * kRadius - 0.003f);
        EXPECT_NEAR(Vector3::Dot(apart.Normalized(), dir), 1.0f, 1e-3f);
        EXPECT_NEAR(a->Position().y, kThickness * 0.5f, 0.003f);
        EXPECT_NEAR(b->Position().y, kThickness * 0.5f, 0.003f);
    }
}

// Runs each tilt with the coin contacts on and off. At 35 and 60 degrees the two results must be
// equal point for point, at 0 and 8 degrees they must differ, so a change to the angle where one
// path hands over to the other can fail here.
TEST(CoinContacts, TiltedCoinsTouchAsTheGeneralPathHasThemAndFlatOnesDoNot) {
    struct Case {
        float tilt;           // degrees between the two coins' axes
        bool sameAsGeneral;
    };
    const Case cases[] = {{60, true}, {35, true}, {0, false}, {8, false}};
    for (const Case& c : cases) {
        // Builds a fresh world per call, so neither run sees contacts left by the other. The
        // points are returned by value because the world and its events end with the call.
        auto touch = [&](const PhysicsSettings& settings) {
            PhysicsTestWorld t(settings);
            PhysicsBody* below = FloatingCoin(t, {0, 0, 0});
            // Its low rim dips 0.01 into the lower coin's top face.
            float dip = kRadius * std::sin(c.tilt * Mathf::Deg2Rad) + kThickness * 0.5f * std::cos(c.tilt * Mathf::Deg2Rad);
            // The dip is how far the lowest rim point lies under the tilted coin's centre. At 60
            // degrees it is 0.35 * 0.866 + 0.05 * 0.5 = 0.328, so the centre goes to 0.05 + 0.328
            // - 0.01 = 0.368. At 0 degrees it is just the half thickness, and the centre goes to
            // 0.09.
            PhysicsBody* above = FloatingCoin(t, {0.1f, kThickness * 0.5f + dip - 0.01f, 0}, Quaternion::Euler(0, 0, c.tilt));
            t.world.Step();
            const RecordedEvent* e = Last(t, below, above);
            return e ? e->points : std::vector<ContactPoint>{};
        };
        std::vector<ContactPoint> own = touch(PhysicsSettings{});
        std::vector<ContactPoint> general = touch(GeneralOnly());
        // Two empty lists would compare as equal, so both runs must have touched before the
        // comparison means anything.
        ASSERT_FALSE(own.empty()) << c.tilt;
        ASSERT_FALSE(general.empty()) << c.tilt;
        // Sizes are compared first, which keeps the loop's index inside both lists. The points are
        // then compared in order with == and no tolerance here.
        bool same = own.size() == general.size();
        for (size_t i = 0; same && i < own.size(); ++i)
            same = own[i].point == general[i].point && own[i].normal == general[i].normal &&
                   own[i].separation == general[i].separation;
        EXPECT_EQ(same, c.sameAsGeneral) << c.tilt;
        for (const ContactPoint& p : own) {
            // Steep coins only have to overlap, while near flat ones must report about the 0.01
            // dip at each point they give.
            if (c.sameAsGeneral) {
                EXPECT_LT(p.separation, 0.0f) << c.tilt;
            }
            else EXPECT_NEAR(p.separation, -0.01f, 0.003f) << c.tilt;
        }
    }
}

// Covers tilts between the flat and steep cases above. At 10 degrees the dip is 0.35 * 0.174 +
// 0.05 * 0.985 = 0.110, which puts the upper centre at 0.150.
TEST(CoinContacts, TiltedCoinOnACoinTouchesNoDeeperThanItsLowRimDips) {
    for (float tilt : {10.0f, 20.0f, 28.0f}) {
        PhysicsTestWorld t;
        PhysicsBody* below = FloatingCoin(t, {0, 0, 0});
        // Its low rim dips 0.01 into the lower coin's top face.
        const float dip =
            kRadius * std::sin(tilt * Mathf::Deg2Rad) + kThickness * 0.5f * std::cos(tilt * Mathf::Deg2Rad);
        PhysicsBody* above =
            FloatingCoin(t, {0.1f, kThickness * 0.5f + dip - 0.01f, 0}, Quaternion::Euler(0, 0, tilt));
        t.world.Step();
        const RecordedEvent* e = Last(t, below, above);
        ASSERT_NE(e, nullptr) << tilt;
        // Starting from 0 means only overlapping points can lower it. If none overlapped it would
        // stay 0 and miss the expected -0.01.
        float deepest = 0;
        for (const ContactPoint& p : e->points) deepest = std::min(deepest, p.separation);
        EXPECT_NEAR(deepest, -0.01f, 0.001f) << tilt;
    }
}

// The turns bring different faces of the box to the top, and the last one spins it about the
// vertical, so the face under the coin is not lined up with the world axes.
TEST(CoinContacts, CoinRestsOnTheUpperFaceOfATurnedBox) {
    const Quaternion turns[] = {Quaternion::identity(), Quaternion::Euler(90, 0, 0), Quaternion::Euler(0, 0, 90),
                                Quaternion::Euler(180, 0, 0), Quaternion::Euler(0, 37, 0)};
    for (const Quaternion& turn : turns) {
        PhysicsTestWorld t;
        BodyDesc d;
        d.type = BodyType::Static;
        d.shape = PhysicsShape::Box({1.0f, 0.6f, 0.8f});
        d.rotation = turn;
        d.position = {0, -0.5f, 0};
        PhysicsBody* box = t.world.CreateBody(d);
        // Taken from the bounds because the turn decides which half extent stands upright: 0.6
        // unturned gives a top at 0.1, 0.8 after 90 degrees about x gives 0.3, and 1.0 after 90
        // degrees about z gives 0.5.
        float top = box->GetBounds().center.y + box->GetBounds().extents.y;
        PhysicsBody* coin = t.AddCoin({0.1f, top + 0.3f, -0.1f});
        t.Run(2.5f);
        EXPECT_NEAR(coin->Position().y, top + kThickness * 0.5f, 0.004f);
        EXPECT_NEAR(coin->Position().x, 0.1f, 0.01f);
        EXPECT_TRUE(coin->IsSleeping());
    }
}

TEST(CoinContacts, CoinOnTheTablePressedIntoThePusherFrontTouchesAlongItsRimAndIsPushedOut) {
    PhysicsTestWorld t;
    t.AddTable();
    PhysicsBody* pusher = t.AddPusher();  // front face at z 1
    // The centre is at z 0.67, so the rim reaches 1.02, which is 0.02 past the front face and
    // gives the separation of -0.02 below.
    PhysicsBody* coin = t.AddCoin({0.2f, kThickness * 0.5f, 1.0f - kRadius + 0.02f});
    t.world.Step();
    const RecordedEvent* enter = t.First(ContactPhase::Enter, pusher, coin);
    ASSERT_NE(enter, nullptr);
    ASSERT_EQ(enter->points.size(), 2u);  // the rim's line from face to face
    for (const ContactPoint& p : enter->points) {
        EXPECT_NEAR(std::fabs(p.normal.z), 1.0f, 1e-4f);
        EXPECT_NEAR(p.separation, -0.02f, 0.002f);
        // The deepest line of the rim lies straight ahead of the coin's centre, so both points
        // share its x of 0.2.
        EXPECT_NEAR(p.point.x, 0.2f, 1e-3f);
    }
    // One point sits at each end of that line, a full thickness apart; two points at one height
    // would let the coin tip against the pusher.
    EXPECT_NEAR(std::fabs(enter->points[0].point.y - enter->points[1].point.y), kThickness, 1e-3f);
    t.Run(0.5f);
    EXPECT_LE(coin->Position().z + kRadius, 1.003f);
    EXPECT_NEAR(coin->Position().y, kThickness * 0.5f, 0.003f);
}

// In each case the centre stays behind the edge, by as little as 0.05 when the overhang is 0.3, so
// the coin's weight must bring it down flat on the top and not over the front.
TEST(CoinContacts, CoinOverThePusherFrontEdgeRestsOnTheEdgeAndSettlesOnTheTop) {
    struct Case {
        float overhang;  // how much of the coin's width reaches past the edge
        float tilt;      // degrees, tipped down over the edge
    };
    const Case cases[] = {{0.1f, 0}, {0.3f, 0}, {0.3f, 6}, {0.2f, 12}};
    constexpr float kTop = 0.58f, kEdge = 1.0f;  // the pusher's top and its front face
    for (const Case& c : cases) {
        PhysicsTestWorld t;
        t.AddTable();
        PhysicsBody* pusher = t.AddPusher();
        const float z = kEdge - c.overhang + kRadius;
        // Height of the centre above the edge when the lower face rests on it: half the thickness,
        // plus the drop along the face from the centre to the edge. For overhang 0.2 and tilt 12
        // that is 0.05 * 0.978 + 0.15 * 0.208 = 0.080. The coin is then placed 0.002 lower so that
        // the first step finds a contact.
        const float lift = kThickness * 0.5f * std::cos(c.tilt * Mathf::Deg2Rad) +
                           (kRadius - c.overhang) * std::sin(c.tilt * Mathf::Deg2Rad);
        PhysicsBody* coin = t.AddCoin({0.3f, kTop + lift - 0.002f, z});
        // The negative angle lowers the side toward smaller z, which is the side hanging out past
        // the front face.
        coin->SetRotation(Quaternion::Euler(-c.tilt, 0, 0));
        t.world.Step();
        const RecordedEvent* enter = t.First(ContactPhase::Enter, pusher, coin);
        ASSERT_NE(enter, nullptr) << c.overhang << " " << c.tilt;
        int onEdge = 0;
        for (const ContactPoint& p : enter->points) {
            EXPECT_GE(p.point.z, kEdge - 0.003f) << "touching in the air, " << c.overhang << " " << c.tilt;
            // Counts points on the edge itself, which must match in both z and y; a point further
            // back on the top matches only in height.
            if (std::fabs(p.point.z - kEdge) < 0.003f && std::fabs(p.point.y - kTop) < 0.003f) ++onEdge;
        }
        EXPECT_GE(onEdge, 1) << c.overhang << " " << c.tilt;  // where the edge passes under the face
        t.Run(2.0f);
        EXPECT_NEAR(coin->Position().y, kTop + kThickness * 0.5f, 0.004f) << c.overhang << " " << c.tilt;
        EXPECT_NEAR(coin->Position().z, z, 0.02f) << c.overhang << " " << c.tilt;
        EXPECT_GT((coin->Rotation() * Vector3::up()).y, 0.9999f) << c.overhang << " " << c.tilt;
        EXPECT_TRUE(coin->IsSleeping()) << c.overhang << " " << c.tilt;
    }
}

TEST(CoinContacts, CoinRockingOnItsRimOnThePusherComesToRestFlat) {
    PhysicsTestWorld t;
    t.AddTable();
    t.AddPusher();  // its top at y 0.58
    constexpr float kTilt = 14.0f;
    // Height of the centre over the lowest rim point, 0.35 * 0.242 + 0.05 * 0.970 = 0.133 at 14
    // degrees. The coin starts 0.01 lower, already pressed into the top.
    const float lift =
        kRadius * std::sin(kTilt * Mathf::Deg2Rad) + kThickness * 0.5f * std::cos(kTilt * Mathf::Deg2Rad);
    PhysicsBody* coin = t.AddCoin({0, 0.58f + lift - 0.01f, 1.5f});
    coin->SetRotation(Quaternion::Euler(kTilt, 0, 0));
    // The tilt is about x and the spin about z, so the coin does not simply fall flat but passes
    // the contact around its rim.
    coin->SetAngularVelocity({0, 0, 3.0f});
    t.Run(1.5f);  // without rolling friction it still rocks on its rim seconds later
    EXPECT_GT((coin->Rotation() * Vector3::up()).y, 0.9999f);
    EXPECT_NEAR(coin->Position().y, 0.58f + kThickness * 0.5f, 0.004f);
    EXPECT_TRUE(coin->IsSleeping());
}

// The start is crowded on purpose: columns 0.23 apart and layers 0.15 apart for coins 0.70 wide,
// each at its own angle, so many pairs touch from the first step.
TEST(CoinContacts, PileWithTiltedCoinsAndAPusherRunsTheSameTwiceOnAnyNumberOfThreads) {
    auto run = [](int threads) {
        PhysicsSettings settings;
        settings.narrowphaseThreads = threads;
        PhysicsTestWorld t(settings);
        t.AddTable();
        PhysicsBody* pusher = t.AddPusher();
        std::vector<PhysicsBody*> coins;
        for (int i = 0; i < 60; ++i) {
            PhysicsBody* c = t.AddCoin({-1.0f + 0.23f * (i % 9), 0.2f + 0.15f * (i / 9), 0.2f * (i % 4)});
            c->SetRotation(Quaternion::Euler(7.0f * (i % 5), 13.0f * i, 11.0f * (i % 3)));
            coins.push_back(c);
        }
        for (int i = 0; i < 300; ++i) {
            // The sine's absolute value moves the pusher from z 1.5 to about 0.5 near step 78,
            // back near step 157, and then forward again, so the pile is pushed and released
            // within the 300 steps.
            pusher->MovePosition({0, 0.28f, 1.5f - std::fabs(std::sin(i * 0.02f))});
            t.world.Step();
        }
        // The bodies belong to a world that ends with this call, so their poses are handed back
        // and not the pointers.
        return std::make_pair(Poses(coins), t.events.size());
    };
    const auto first = run(1);
    // One thread again checks that a run repeats itself; four threads check that the split of the
    // work does not change the result.
    for (int threads : {1, 4}) {
        const auto again = run(threads);
        EXPECT_EQ(first.first, again.first) << threads << " threads";
        EXPECT_EQ(first.second, again.second) << threads << " threads";
    }
}
