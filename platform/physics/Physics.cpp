/*
 * Owns the physics world behind the colliders and joins it to the frame loop. Install hooks Step
 * into the fixed phase; Step pulls moved transforms into the bodies and advances the world, whose
 * step listener pushes simulated poses back out. Contacts arrive through Deliver, which tells the
 * behaviours on both sides. The world is made on first use and retired on an engine reset, which
 * also puts the settings back to their defaults.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RunReport.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

struct State {
    std::unique_ptr<PhysicsWorld> world;
    std::vector<std::unique_ptr<PhysicsWorld>> retired;  // kept until their last body is gone
    std::vector<Collider*> colliders;                     // in the order they got a body
    std::vector<std::pair<int, int>> ignored;
    Vector3 gravity{0, -9.81f, 0};
    bool hitTriggers = true;
    int hook = -1;
    bool subscribed = false;
    uint64_t poses = 0;  // the world's pose fingerprint after its last step
};

State& state() {
    // Never freed, so it can still be used while other statics are torn down at exit.
    static State* s = new State();
    return *s;
}

// Listeners are cut first so that bodies left in the old world no longer reach behaviours or
// transforms. The world itself lives on because colliders that still hold a body there destroy it
// through that world.
void Retire() {
    State& s = state();
    if (s.world) {
        s.world->SetContactListener(nullptr);
        s.world->SetStepListener(nullptr);
        s.retired.push_back(std::move(s.world));
    }
    s.colliders.clear();
    s.ignored.clear();
    s.gravity = {0, -9.81f, 0};
    s.hitTriggers = true;
    s.hook = -1;  // the reset drops every hook
}

// Behaviours hear about a contact only while their collider is on and its object active: the
// side that is being disabled or destroyed raised the exit and gets none itself.
bool Listening(const Collider* c) {
    return c && c->Enabled() && c->gameObject()->ActiveInHierarchy() && !c->gameObject()->IsDestroyed();
}

// Stops as soon as a callback leaves self disabled or its object inactive or destroyed, so
// behaviours further down the list may not hear of the event.
template <class F>
void ForBehaviours(Collider* self, const char* what, F&& call) {
    GameObject* go = self->gameObject();
    // Index loop: a callback may add components.
    for (size_t i = 0; i < go->Components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go->Components()[i].get());
        if (!b || !b->IsActiveAndEnabled()) continue;
        Engine::Guard(what, [&] { call(b); });
        if (!Listening(self)) return;
    }
}

}  // namespace

void Physics::Install() {
    State& s = state();
    if (!s.subscribed) {
        s.subscribed = true;
        Engine::Resetting.SubscribeForever([] { Retire(); });
        // The run line carries where the bodies ended up, so that two runs can be compared.
        RunReport::AddProvider([](Json& report) {
            char text[17];
            std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(state().poses));
            report["physics_poses"] = text;
        });
    }
    // Repeated calls add no second hook. After a reset the index is -1 again, so Install has to be
    // called once more for steps to run.
    if (s.hook < 0) s.hook = Engine::AddHook(FramePhase::FixedStep, &Physics::Step);
}

PhysicsWorld& Physics::World() {
    State& s = state();
    if (!s.world) {
        // Retired worlds are freed here, when the next one is needed, and just those whose bodies
        // are all gone.
        s.retired.erase(std::remove_if(s.retired.begin(), s.retired.end(),
                                       [](const auto& w) { return w->Bodies().empty(); }),
                        s.retired.end());
        PhysicsSettings settings;
        if (Time::FixedDeltaTime() > 0) settings.fixedTimeStep = Time::FixedDeltaTime();
        settings.gravity = s.gravity;
        s.world = std::make_unique<PhysicsWorld>(settings);
        for (auto [a, b] : s.ignored) s.world->IgnoreLayerCollision(a, b);
        s.world->SetContactListener(&Physics::Deliver);
        s.world->SetStepListener([] {
            for (Collider* c : state().colliders) c->PushTransform();
        });
    }
    return *s.world;
}

void Physics::Register(Collider* collider) { state().colliders.push_back(collider); }

// A miss is normal: a reset empties the list while colliders may still hold bodies in a retired
// world.
void Physics::Unregister(Collider* collider) {
    auto& list = state().colliders;
    auto it = std::find(list.begin(), list.end(), collider);
    if (it != list.end()) list.erase(it);
}

void Physics::SyncTransforms() {
    State& s = state();
    for (Collider* c : s.colliders)
        if (c->Body() && c->Body()->Enabled()) c->PullTransform();
}

// The pull must come before the step, or moves made since the last one would be missed and then
// overwritten by the push.
void Physics::Step() {
    PhysicsWorld& world = World();
    SyncTransforms();
    world.Step();
    state().poses = world.PoseFingerprint();
}

void Physics::Deliver(const ContactEvent& e) {
    auto* a = static_cast<Collider*>(e.a->UserData());
    auto* b = static_cast<Collider*>(e.b->UserData());
    if (!a || !b) return;
    for (int side = 0; side < 2; ++side) {
        Collider* self = side == 0 ? a : b;
        Collider* other = side == 0 ? b : a;
        // Checked per side and at the last moment, since a callback on side a may have turned b
        // off.
        if (!Listening(self)) continue;
        if (e.trigger) {
            switch (e.phase) {
                case ContactPhase::Enter: ForBehaviours(self, "OnTriggerEnter", [&](Behaviour* x) { x->OnTriggerEnter(other); }); break;
                case ContactPhase::Stay: ForBehaviours(self, "OnTriggerStay", [&](Behaviour* x) { x->OnTriggerStay(other); }); break;
                case ContactPhase::Exit: ForBehaviours(self, "OnTriggerExit", [&](Behaviour* x) { x->OnTriggerExit(other); }); break;
            }
            continue;
        }
        // The pair's normals point toward a and its velocity is b's relative to a: turn both
        // for b.
        const float sign = side == 0 ? 1.0f : -1.0f;
        // Copied for each side, since the flip must not touch the event. A normal of (0, 1, 0) for
        // a becomes (0, -1, 0) for b, and a relative velocity of (0, -2, 0) becomes (0, 2, 0).
        std::vector<ContactPoint> points(e.points.begin(), e.points.end());
        for (ContactPoint& p : points) p.normal = p.normal * sign;
        Collision collision(other, std::move(points), e.relativeVelocity * sign);
        switch (e.phase) {
            case ContactPhase::Enter: ForBehaviours(self, "OnCollisionEnter", [&](Behaviour* x) { x->OnCollisionEnter(collision); }); break;
            case ContactPhase::Stay: ForBehaviours(self, "OnCollisionStay", [&](Behaviour* x) { x->OnCollisionStay(collision); }); break;
            case ContactPhase::Exit: ForBehaviours(self, "OnCollisionExit", [&](Behaviour* x) { x->OnCollisionExit(collision); }); break;
        }
    }
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    // Without this, a ray cast between steps would test objects where they stood at the last sync.
    SyncTransforms();
    BodyHit found;
    if (!World().Raycast(ray, found, maxDistance, layerMask, state().hitTriggers)) return false;
    auto* collider = static_cast<Collider*>(found.body->UserData());
    if (!collider) return false;
    hit.collider = collider;
    hit.point = found.point;
    hit.normal = found.normal;
    hit.distance = found.distance;
    return true;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Error("Physics.IgnoreLayerCollision: layer out of range");
        return;
    }
    State& s = state();
    // Ordered so that (5, 2) and (2, 5) are one entry, (2, 5), and the list holds no duplicates.
    auto key = std::make_pair(std::min(layerA, layerB), std::max(layerA, layerB));
    auto it = std::find(s.ignored.begin(), s.ignored.end(), key);
    if (ignore && it == s.ignored.end()) s.ignored.push_back(key);
    if (!ignore && it != s.ignored.end()) s.ignored.erase(it);
    World().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return World().GetIgnoreLayerCollision(layerA, layerB); }

Vector3 Physics::Gravity() { return state().gravity; }

void Physics::SetGravity(Vector3 gravity) {
    state().gravity = gravity;
    World().SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() { return state().hitTriggers; }

// Read at each Raycast, so a change counts from the next ray on.
void Physics::SetQueriesHitTriggers(bool on) { state().hitTriggers = on; }

}  // namespace engine
