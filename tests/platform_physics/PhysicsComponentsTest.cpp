/*
 * Tests physics through game objects: colliders and rigidbodies are added as components, the
 * engine is run for some seconds or frames, and the results are read from transforms and from
 * recorded callbacks. A recording behaviour on each side of a contact shows who was told what and
 * how often. The fixture's helpers build the table, coins and trigger zones that the tests share.
 * Several tests change layers, transforms or components midway and check that the physics bodies
 * follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Writes down every contact and trigger callback its object gets.
class Recorder : public Behaviour {
public:
    // Trigger callbacks carry no contact data, so their normal and relative velocity are stored as
    // zero.
    struct Entry {
        std::string what;
        Collider* other;
        Vector3 normal;
        Vector3 relativeVelocity;
    };
    std::vector<Entry> log;

    // A null other counts the callbacks of that name from any collider.
    int Count(const std::string& what, const Collider* other = nullptr) const {
        int n = 0;
        for (const Entry& e : log) n += e.what == what && (!other || e.other == other);
        return n;
    }
    // Points into the log, so the entry is good only until the log is cleared or another callback
    // is added to it.
    const Entry* First(const std::string& what) const {
        for (const Entry& e : log)
            if (e.what == what) return &e;
        return nullptr;
    }

    void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c); }
    void OnTriggerEnter(Collider* other) override { log.push_back({"TriggerEnter", other, {}, {}}); }
    void OnTriggerStay(Collider* other) override { log.push_back({"TriggerStay", other, {}, {}}); }
    void OnTriggerExit(Collider* other) override { log.push_back({"TriggerExit", other, {}, {}}); }

private:
    void Add(const char* what, const Collision& c) {
        // The first contact stands for the whole collision. A collision without contacts gets a
        // zero normal, so the empty list is not indexed.
        log.push_back({what, c.collider(), c.contactCount() ? c.contacts()[0].normal : Vector3{}, c.relativeVelocity()});
    }
};

// Moves its kinematic body in every fixed step, as the pusher does.
class Slider : public Behaviour {
public:
    // At 0.02 s a fixed step this is 1 unit per second toward negative z.
    Vector3 step{0, 0, -0.02f};
    void FixedUpdate() override {
        // Looked up in each step, so the object needs a Rigidbody beside this behaviour before its
        // first fixed step.
        auto* rb = GetComponent<Rigidbody>();
        rb->MovePosition(rb->Position() + step);
    }
};

class PhysicsComponents : public EngineFixture {
protected:
    // The size is the full size here, so a box 0.5 high centred at -0.25 has its top at y 0 and a
    // resting coin's centre is at 0.05.
    BoxCollider* AddTable(int layer = 20) {
        GameObject* go = GameObject::Create("Table");
        go->SetLayer(layer);
        go->SetTag("TableCollider");
        go->transform()->SetPosition({0, -0.25f, 0});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({6, 0.5f, 10});
        return box;
    }
    // The cylinder keeps its default size, which the tests rely on: the centre rests at half its
    // thickness, 0.05.
    GameObject* AddCoin(Vector3 at, int layer = 20) {
        GameObject* go = GameObject::Create("Coin");
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        go->AddComponent<CylinderCollider>();
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(0.9f);
        rb->SetContinuous(true);
        return go;
    }
    // Has no Rigidbody, so it stays where it is put, and as a trigger it reports overlaps without
    // holding anything up.
    BoxCollider* AddZone(Vector3 at) {
        GameObject* go = GameObject::Create("CoinZone");
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({2, 1, 2});
        box->SetTrigger(true);
        return box;
    }
};

TEST_F(PhysicsComponents, CoinFallsRestsAndWritesItsPoseBack) {
    BoxCollider* table = AddTable();
    auto* tableLog = table->gameObject()->AddComponent<Recorder>();
    GameObject* coin = AddCoin({0.5f, 1.05f, -1});
    auto* coinLog = coin->AddComponent<Recorder>();
    Seconds(3.0);
    auto* rb = coin->GetComponent<Rigidbody>();
    EXPECT_NEAR(coin->transform()->Position().y, 0.05f, 0.006f);
    EXPECT_NEAR(coin->transform()->Position().x, 0.5f, 0.05f);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(rb->collider(), coin->GetComponent<Collider>());

    // Each side hears of the other, with the normal toward itself and the other's approach.
    ASSERT_EQ(coinLog->Count("CollisionEnter"), 1);
    const auto* seen = coinLog->First("CollisionEnter");
    EXPECT_EQ(seen->other, table);
    EXPECT_GT(seen->normal.y, 0.99f);
    // The coin falls from 1.05 to 0.05, so by v = sqrt(2gh) it lands at about 4.43. The sign is
    // positive because the table, seen from the coin, comes up toward it; the table's own entry
    // below has it negative. The tolerance covers speed gained in whole steps, about 0.2 each.
    EXPECT_NEAR(seen->relativeVelocity.y, std::sqrt(2 * 9.81f * 1.0f), 0.35f);
    ASSERT_EQ(tableLog->Count("CollisionEnter"), 1);
    const auto* felt = tableLog->First("CollisionEnter");
    EXPECT_EQ(felt->other, coin->GetComponent<Collider>());
    EXPECT_LT(felt->normal.y, -0.99f);
    EXPECT_LT(felt->relativeVelocity.y, -4.0f);
    EXPECT_TRUE(felt->other->CompareTag("Untagged"));
    EXPECT_TRUE(seen->other->CompareTag("TableCollider"));
}

TEST_F(PhysicsComponents, NothingMovesWhileTimeScaleIsZero) {
    AddTable();
    GameObject* coin = AddCoin({0, 2, 0});
    // The scale is global, so it is set back to 1 before the second half, where half a second of
    // falling takes the coin from 2 to about 0.8.
    Time::SetTimeScale(0);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(coin->transform()->Position().y, 2.0f);
    Time::SetTimeScale(1);
    Seconds(0.5);
    EXPECT_LT(coin->transform()->Position().y, 1.0f);
}

// The zone spans y 0.5 to 1.5 and there is no table, so the coin enters from above, passes through
// and leaves below. That gives one enter and one exit per side, with stays in between.
TEST_F(PhysicsComponents, TriggerCallbacksGoToBothSidesAndOnlyEnterAndExitOnce) {
    BoxCollider* zone = AddZone({0, 1, 0});
    auto* zoneLog = zone->gameObject()->AddComponent<Recorder>();
    GameObject* coin = AddCoin({0, 2.5f, 0});
    auto* coinLog = coin->AddComponent<Recorder>();
    Seconds(1.5);
    EXPECT_LT(coin->transform()->Position().y, -1.0f);
    EXPECT_EQ(zoneLog->Count("TriggerEnter", coin->GetComponent<Collider>()), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit", coin->GetComponent<Collider>()), 1);
    EXPECT_GT(zoneLog->Count("TriggerStay"), 0);
    EXPECT_EQ(coinLog->Count("TriggerEnter", zone), 1);
    EXPECT_EQ(coinLog->Count("TriggerExit", zone), 1);
    EXPECT_EQ(zoneLog->Count("CollisionEnter"), 0);
}

TEST_F(PhysicsComponents, DeactivatingOrDestroyingACoinRaisesTheExitsItOwes) {
    enum class Leave { Deactivate, DisableCollider, Destroy };
    for (Leave how : {Leave::Deactivate, Leave::DisableCollider, Leave::Destroy}) {
        // Each way of leaving starts from a reset engine with physics installed again, so the
        // counts below begin at zero for each pass.
        Engine::Reset();
        Physics::Install();
        BoxCollider* table = AddTable();
        auto* tableLog = table->gameObject()->AddComponent<Recorder>();
        // Spans y -0.3 to 0.7, so a coin resting on the table is in the zone and touching the
        // table at the same time, and owes an exit to both.
        BoxCollider* zone = AddZone({0, 0.2f, 0});
        auto* zoneLog = zone->gameObject()->AddComponent<Recorder>();
        GameObject* coin = AddCoin({0, 0.06f, 0});
        auto* coinLog = coin->AddComponent<Recorder>();
        Seconds(1.0);
        ASSERT_EQ(zoneLog->Count("TriggerEnter"), 1);
        ASSERT_EQ(tableLog->Count("CollisionEnter"), 1);
        // Emptied after the coin has settled, so whatever is in it later was raised by the
        // leaving.
        coinLog->log.clear();
        if (how == Leave::Deactivate) coin->SetActive(false);
        if (how == Leave::DisableCollider) coin->GetComponent<Collider>()->SetEnabled(false);
        if (how == Leave::Destroy) Destroy(coin);
        // A single frame must be enough for the exits to arrive, whichever way the coin left.
        Frames(1);
        EXPECT_EQ(zoneLog->Count("TriggerExit"), 1) << static_cast<int>(how);
        EXPECT_EQ(tableLog->Count("CollisionExit"), 1) << static_cast<int>(how);
        // The coin's recorder goes with the coin, so its log may be read only when the coin was
        // not destroyed. In the other two cases the coin itself hears no exits.
        if (how != Leave::Destroy) {
            EXPECT_EQ(coinLog->Count("TriggerExit") + coinLog->Count("CollisionExit"), 0);
        }
        Seconds(0.5);
        // Still 1 after half a second more: a coin that has left must not be found again while it
        // is off.
        EXPECT_EQ(zoneLog->Count("TriggerEnter"), 1);
        if (how == Leave::Deactivate) {
            // Switching the object back on counts as a new entry, as the coin is still inside the
            // zone.
            coin->SetActive(true);
            Seconds(0.2);
            EXPECT_EQ(zoneLog->Count("TriggerEnter"), 2);
        }
    }
}

// No step or frame is run between the changes and the raycasts, so each query itself has to see
// the current transform and layer.
TEST_F(PhysicsComponents, MovedStaticCollidersFollowTheirTransformForRaycasts) {
    BoxCollider* table = AddTable(20);
    Ray down{{2, 5, 0}, {0, -1, 0}};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, hit));
    EXPECT_EQ(hit.collider, table);
    EXPECT_EQ(hit.transform(), table->transform());
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    // The mask holds layer 3 only, and the table is on layer 20.
    EXPECT_FALSE(Physics::Raycast(down, hit, 10, 1u << 3)) << "layer mask";
    EXPECT_FALSE(Physics::Raycast(down, hit, 4.5f)) << "distance";
    // The table now covers x 7 to 13, while the ray goes down at x 2.
    table->transform()->SetPosition({10, -0.25f, 0});
    EXPECT_FALSE(Physics::Raycast(down, hit));
    // The default mask leaves this layer out, so the ray misses even with the table back under it,
    // and only a mask of all layers finds it.
    table->gameObject()->SetLayer(Physics::IgnoreRaycastLayer);
    table->transform()->SetPosition({0, -0.25f, 0});
    EXPECT_FALSE(Physics::Raycast(down, hit));
    EXPECT_TRUE(Physics::Raycast(down, hit, 10, Physics::AllLayers));
    table->transform()->SetLocalScale({1, 2, 1});  // top now at y 0.25
    ASSERT_TRUE(Physics::Raycast(down, hit, 10, Physics::AllLayers));
    EXPECT_NEAR(hit.point.y, 0.25f, 1e-3f);
}

TEST_F(PhysicsComponents, IgnoredLayersAndLayerChangesFilterCollisions) {
    AddTable(20);
    Physics::IgnoreLayerCollision(20, 21);
    // Set as 20 and 21 but asked as 21 and 20, since the order of the pair must not matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(21, 20));
    GameObject* ghost = AddCoin({-1, 1, 0}, 21);
    GameObject* coin = AddCoin({1, 1, 0}, 20);
    Seconds(1.0);
    EXPECT_LT(ghost->transform()->Position().y, -1.0f);
    EXPECT_NEAR(coin->transform()->Position().y, 0.05f, 0.01f);
    coin->SetLayer(21);  // picked up by the next step
    // A coin at rest may be asleep by now and would then stay where it is, so it is woken to
    // notice that the table no longer holds it.
    coin->GetComponent<Rigidbody>()->WakeUp();
    Seconds(1.0);
    EXPECT_LT(coin->transform()->Position().y, -1.0f);
}

TEST_F(PhysicsComponents, KinematicBodyMovedInFixedUpdatePushesCoinsAndItsTransformFollows) {
    AddTable();
    GameObject* pusher = GameObject::Create("Pusher");
    pusher->transform()->SetPosition({0, 0.28f, 1});
    pusher->AddComponent<BoxCollider>()->SetSize({4, 0.6f, 1});
    pusher->AddComponent<Rigidbody>()->SetKinematic(true);
    pusher->AddComponent<Slider>();
    GameObject* coin = AddCoin({0, 0.06f, -0.5f});
    Seconds(1.0);
    EXPECT_NEAR(pusher->transform()->Position().z, 0.0f, 0.03f);
    EXPECT_NEAR(pusher->GetComponent<Rigidbody>()->Velocity().z, -1.0f, 1e-3f);
    EXPECT_LT(coin->transform()->Position().z, -0.85f);  // ahead of the pusher's front face
    EXPECT_LT(coin->transform()->Position().y, 0.2f);
}

// The body type is read right after each change, with no step between, so adding or removing the
// Rigidbody must take effect at once.
TEST_F(PhysicsComponents, RigidbodyAddedAfterTheColliderTurnsAStaticBodyDynamicAndBackWhenRemoved) {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 5, 0});
    auto* sphere = ball->AddComponent<SphereCollider>();
    EXPECT_EQ(sphere->Body()->Type(), BodyType::Static);
    auto* rb = ball->AddComponent<Rigidbody>();
    EXPECT_EQ(sphere->attachedRigidbody(), rb);
    EXPECT_EQ(sphere->Body()->Type(), BodyType::Dynamic);
    // Sideways speed that only a dynamic body can take up: 3 * 0.5 gives about 1.5 units along z,
    // above the bound of 1.
    rb->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    Seconds(0.5);
    EXPECT_GT(ball->transform()->Position().z, 1.0f);
    // Removed immediately because the next lines check the result without running a frame; rb must
    // not be used after this.
    DestroyImmediate(rb);
    EXPECT_EQ(sphere->attachedRigidbody(), nullptr);
    EXPECT_EQ(sphere->Body()->Type(), BodyType::Static);
    Vector3 stopped = ball->transform()->Position();
    Seconds(0.5);
    // Compared exactly: a static body keeps neither its old speed nor its fall.
    EXPECT_EQ(ball->transform()->Position(), stopped);
}

}  // namespace
