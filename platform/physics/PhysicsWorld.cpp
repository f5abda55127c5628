/*
 * Runs Bullet in fixed steps and turns its contact manifolds into enter, stay and exit events. In
 * a step, PreTick records incoming velocities and calms touching bodies, Bullet advances once and
 * the step listener is called; CollectPairs then lists the touching pairs and DiffAndDispatch
 * compares them with the previous list. Bodies stay sorted by id and pairs by key, which the
 * binary searches and the merge rely on. A body may leave the simulation in the middle of a
 * report, which the epochs, the cursor and the graveyard deal with; a nested Step is refused.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/CoinCollisionAlgorithm.h"
#include "platform/physics/PairDispatcher.h"
#include "platform/physics/RestingSolver.h"
#include "platform/physics/ShapeCache.h"

namespace engine {
namespace {

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Relies on the PhysicsBody constructor having stored itself as the object's user pointer.
PhysicsBody* BodyOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

// Callers pass the lower id first, so a pair has one key whichever way Bullet names its bodies.
// Ids 3 and 7 give 0x0000000300000007, and sorting by key orders by a, then by b.
uint64_t PairKey(const PhysicsBody* a, const PhysicsBody* b) {
    return (static_cast<uint64_t>(a->Id()) << 32) | b->Id();
}

// Materials meet at the average of their friction and bounciness, as the content expects
// (Bullet multiplies them).
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // 0.6 against 0.2 gives 0.4, where a product would give 0.12.
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Sweep and prune keeps its bodies in fixed bounds (beyond them they pile up at the border) and
// a fixed number of handles.
constexpr float kSweepReach = 1000.0f;
// Attach turns bodies away shortly before this number is reached.
constexpr unsigned kSweepCapacity = 16384;

// Rolling resistance for one step: the body's weight (standing in for the load on its
// contacts) on a lever turns against its spin, and a spin smaller than that stops.
// leverTimesMass: lever * mass * dt.
void Resist(btRigidBody& body, float leverTimesMass) {
    const btVector3 spin = body.getAngularVelocity();
    const btScalar rate = spin.length();
    // A body that does not spin has no direction to resist, and the division below needs a rate
    // above zero.
    if (rate <= 0) return;
    const btScalar impulse = leverTimesMass * body.getGravity().length();
    const btVector3 change = body.getInvInertiaTensorWorld() * (spin / rate) * impulse;
    // Compares the change along the spin with the spin itself, so resistance can stop a body but
    // not turn it the other way. With an inverse inertia of 1 and a spin of 2, an impulse of 0.5
    // leaves 1.5 (1 < 4), while an impulse of 3 stops it (6 >= 4).
    body.setAngularVelocity(change.dot(spin) >= rate * rate ? btVector3(0, 0, 0) : spin - change);
}

// The type is tested as well as sleep, so a static body does not count as awake whatever its
// activation state.
bool AwakeMover(const PhysicsBody* body) {
    return body->Type() != BodyType::Static && !body->IsSleeping();
}

}  // namespace

// Decides in the broadphase which pairs exist at all: layers, and no pair of two bodies that
// cannot move unless a trigger on a kinematic body is involved.
struct LayerFilter : btOverlapFilterCallback {
    const PhysicsWorld* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        PhysicsBody* a = BodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        PhysicsBody* b = BodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        if (!world->LayersCollide(a->Layer(), b->Layer())) return false;
        if (a->IsDynamic() || b->IsDynamic()) return true;
        // Neither body is dynamic here. The trigger and the kinematic body may be the same one or
        // two different ones: a plain kinematic body meeting a static trigger passes, two static
        // triggers do not.
        return (a->IsTrigger() || b->IsTrigger()) && (a->IsKinematic() || b->IsKinematic());
    }
};

// Owns the Bullet objects, which point to each other without owning. Members are destroyed in
// reverse order, so the world goes first, then the solver, broadphase and dispatcher it was given,
// and the configuration last.
struct PhysicsWorld::Impl {
    explicit Impl(const PhysicsSettings& s) : dispatcher(&config, s.coinContacts, s.narrowphaseThreads) {}
    btDefaultCollisionConfiguration config;
    std::unique_ptr<CoinCollisionAlgorithm::CreateFunc> coins[3];  // outlive the dispatcher's pairs
    PairDispatcher dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    LayerFilter filter;
    std::unique_ptr<BulletWorld> world;
};

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : settings_(settings), impl_(std::make_unique<Impl>(settings)), shapes_(std::make_unique<ShapeCache>(settings)) {
    // The negated test catches NaN too. A step of 0 would keep the loop in Simulate from ending.
    if (!(settings_.fixedTimeStep > 0.0f)) settings_.fixedTimeStep = 0.02f;
    std::fill(std::begin(layerMasks_), std::end(layerMasks_), AllLayers);
    // Bullet keeps these two callbacks as globals, so they hold for any Bullet world in the
    // process.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;

    if (settings_.multipointIterations > 0)
        impl_->config.setConvexConvexMultipointIterations(settings_.multipointIterations, 3);
    if (settings_.coinContacts) {
        // Turned into a cosine once, here: 30 degrees gives about 0.866. The clamp at 89 keeps it
        // above zero.
        const float cosine = std::cos(std::clamp(settings_.coinParallelDegrees, 0.0f, 89.0f) * Mathf::Deg2Rad);
        const int hull = CONVEX_HULL_SHAPE_PROXYTYPE, box = BOX_SHAPE_PROXYTYPE;
        // Bullet looks algorithms up by the ordered pair of types, so hull against box is
        // registered both ways. Box against box stays with the configuration's own algorithm, and
        // the configuration's function for each of these pairs is handed to the coin algorithm.
        const int kinds[3][2] = {{hull, hull}, {hull, box}, {box, hull}};
        for (int i = 0; i < 3; ++i) {
            impl_->coins[i] = std::make_unique<CoinCollisionAlgorithm::CreateFunc>(
                impl_->config.getCollisionAlgorithmCreateFunc(kinds[i][0], kinds[i][1]), cosine);
            impl_->dispatcher.registerCollisionCreateFunc(kinds[i][0], kinds[i][1], impl_->coins[i].get());
        }
    }
    if (settings_.broadphase == PhysicsSettings::Broadphase::SweepAndPrune) {
        impl_->broadphase = std::make_unique<bt32BitAxisSweep3>(btVector3(-kSweepReach, -kSweepReach, -kSweepReach),
                                                                btVector3(kSweepReach, kSweepReach, kSweepReach),
                                                                kSweepCapacity);
    } else {
        impl_->broadphase = std::make_unique<btDbvtBroadphase>();
    }
    impl_->filter.world = this;
    // Set before any body is added, because the filter is asked when a pair is formed.
    impl_->broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&impl_->filter);
    // The solver and the island building are chosen by the same switch, here and just below.
    if (settings_.contactIslands)
        impl_->solver = std::make_unique<RestingSolver>(settings_.rollingFriction, settings_.angularSleepThreshold);
    else impl_->solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    impl_->world = std::make_unique<BulletWorld>(&impl_->dispatcher, impl_->broadphase.get(), impl_->solver.get(),
                                                 &impl_->config);
    auto* world = impl_->world.get();
    if (settings_.contactIslands) world->UseContactIslands(settings_.timeToSleep, settings_.pressDepth);
    world->setGravity(ToBt(settings_.gravity));
    world->setForceUpdateAllAabbs(settings_.updateAllAabbs);
    // The final true asks for the call before the step rather than after it, and this becomes the
    // user info that PreTick casts back.
    world->setInternalTickCallback(&PhysicsWorld::PreTick, this, true);
    btContactSolverInfo& info = world->getSolverInfo();
    info.m_numIterations = std::max(1, settings_.solverIterations);
    info.m_erp2 = settings_.contactErp;
    info.m_splitImpulse = settings_.splitImpulse ? 1 : 0;
    info.m_splitImpulsePenetrationThreshold = settings_.splitImpulsePenetrationThreshold;
    info.m_warmstartingFactor = settings_.warmstartingFactor;
    if (settings_.frictionDirectionCaching) info.m_solverMode |= SOLVER_ENABLE_FRICTION_DIRECTION_CACHING;
}

PhysicsWorld::~PhysicsWorld() {
    listener_ = nullptr;  // nobody is told about exits while the world goes away
    // Bullet holds plain pointers to the bodies, so they are removed before they are freed. Detach
    // is bypassed, as its count no longer matters.
    for (auto& body : bodies_)
        if (body->inWorld_) impl_->world->removeRigidBody(body->body_.get());
    bodies_.clear();
    graveyard_.clear();
}

btDiscreteDynamicsWorld* PhysicsWorld::Native() const { return impl_->world.get(); }

Vector3 PhysicsWorld::Gravity() const { return settings_.gravity; }

// Stores the new value first, since ApplyGravity reads it back through Gravity(). Bullet's own
// setGravity passes over sleeping bodies, so the loop sets it on each body and wakes those it
// pulls on.
void PhysicsWorld::SetGravity(Vector3 gravity) {
    settings_.gravity = gravity;
    impl_->world->setGravity(ToBt(gravity));
    for (auto& body : bodies_) {
        body->ApplyGravity();
        if (body->inWorld_ && body->IsDynamic() && body->UseGravity()) body->body_->activate(true);
    }
}

// Ids are handed out in rising order and bodies are appended, which keeps bodies_ sorted for the
// search in DestroyBody. If the broadphase is full the body is still returned, but it is not
// simulated.
PhysicsBody* PhysicsWorld::CreateBody(const BodyDesc& desc) {
    auto body = std::unique_ptr<PhysicsBody>(new PhysicsBody(*this, nextId_++, desc));
    PhysicsBody* raw = body.get();
    bodies_.push_back(std::move(body));
    if (raw->enabled_) AddToSimulation(*raw);
    return raw;
}

void PhysicsWorld::DestroyBody(PhysicsBody* body) {
    // Null and bodies of another world are ignored.
    if (!body || &body->World() != this) return;
    auto it = std::lower_bound(bodies_.begin(), bodies_.end(), body->Id(),
                               [](const std::unique_ptr<PhysicsBody>& b, uint32_t id) { return b->Id() < id; });
    if (it == bodies_.end() || it->get() != body) return;
    if (body->inWorld_) RemoveFromSimulation(*body);
    body->userData_ = nullptr;
    std::unique_ptr<PhysicsBody> owned = std::move(*it);
    bodies_.erase(it);
    // Events still queued in this report may point at it; free it once the report is done.
    if (dispatching_) graveyard_.push_back(std::move(owned));
}

void PhysicsWorld::Attach(PhysicsBody& body) {
    // A refused body keeps inWorld_ false, so the methods that test it treat the body as outside.
    // The dynamic tree used otherwise has no such limit.
    if (settings_.broadphase == PhysicsSettings::Broadphase::SweepAndPrune &&
        attached_ >= static_cast<int>(kSweepCapacity) - 2) {
        Log::Error("Physics: the broadphase is full; a body stays out of the simulation");
        return;
    }
    ++attached_;
    impl_->world->addRigidBody(body.body_.get());
    body.ApplyGravity();  // addRigidBody hands every body the world's gravity
    body.inWorld_ = true;
}

// Takes the body out without raising exits or changing its epoch, so SetType and SetShape can put
// it straight back and its contacts carry on in the next report.
void PhysicsWorld::Detach(PhysicsBody& body) {
    if (!body.inWorld_) return;
    --attached_;
    impl_->world->removeRigidBody(body.body_.get());
    body.inWorld_ = false;
}

void PhysicsWorld::AddToSimulation(PhysicsBody& body) {
    if (body.inWorld_) return;
    Attach(body);
    if (body.Type() != BodyType::Static) body.body_->activate(true);
}

void PhysicsWorld::RemoveFromSimulation(PhysicsBody& body) {
    if (!body.inWorld_) return;
    // Detached first, so during the exit callbacks inWorld_ is already false and a second removal
    // from a listener returns at once.
    Detach(body);
    RaiseExitsOf(body);
}

void PhysicsWorld::Refilter(PhysicsBody& body) {
    // A new broadphase proxy runs every pair of this body through the filter again; pairs
    // that end show up as exits in the next report.
    impl_->world->refreshBroadphaseProxy(body.body_.get());
    if (body.Type() != BodyType::Static) body.body_->activate(true);
}

// Keeps the mask table symmetric: ignoring layers 2 and 5 clears bit 5 in row 2 and bit 2 in row
// 5.
void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= LayerCount || layerB < 0 || layerB >= LayerCount) {
        Log::Error("IgnoreLayerCollision: layer out of range");
        return;
    }
    uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    uint32_t beforeA = layerMasks_[layerA];
    if (ignore) {
        layerMasks_[layerA] &= ~bitB;
        layerMasks_[layerB] &= ~bitA;
    } else {
        layerMasks_[layerA] |= bitB;
        layerMasks_[layerB] |= bitA;
    }
    // Both rows change together, so comparing one is enough. Without a change, no proxies are
    // rebuilt and no bodies woken.
    if (beforeA == layerMasks_[layerA]) return;
    for (auto& body : bodies_)
        if (body->inWorld_ && (body->Layer() == layerA || body->Layer() == layerB)) Refilter(*body);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const { return !LayersCollide(layerA, layerB); }

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    // Out of range counts as not colliding, so GetIgnoreLayerCollision answers true for such
    // layers.
    if (layerA < 0 || layerA >= LayerCount || layerB < 0 || layerB >= LayerCount) return false;
    return (layerMasks_[layerA] >> layerB) & 1u;
}

void PhysicsWorld::PreTick(btDynamicsWorld* world, float) {
    // Velocities as they came into the step: a landing reports how fast it hit, not the rest
    // the solver left it at.
    auto* self = static_cast<PhysicsWorld*>(world->getWorldUserInfo());
    const PhysicsSettings& s = self->settings_;
    const bool settle = s.settleDamping > 0.0f;
    const float speed2 = s.settleSpeed * s.settleSpeed, spin2 = s.settleSpin * s.settleSpin;
    // With settleDamping 0.3 a slow body keeps 0.7 of its speed per step: 0.1, 0.07, 0.049 and so
    // on.
    const float keep = 1.0f - std::clamp(s.settleDamping, 0.0f, 1.0f);
    for (auto& body : self->bodies_) {
        if (!body->inWorld_) continue;
        btRigidBody* rb = body->body_.get();
        body->preStepVelocity_ = FromBt(rb->getLinearVelocity());
        // CollectPairs stamps bodies with steps_ after Step has raised it, and steps_ has not
        // moved since, so equality means the body touched something in the latest report. Sleeping
        // bodies are left alone.
        if (body->touchedStep_ != self->steps_ || !body->IsDynamic() || !rb->isActive()) continue;
        // Comes before the settling test, which therefore sees the spin already reduced.
        if (s.rollingResistance > 0.0f) Resist(*rb, s.rollingResistance * body->mass_ * s.fixedTimeStep);
        // Both speeds must be low, so a coin spinning fast in place is not damped here. Squares
        // are compared to avoid square roots.
        if (settle && rb->getLinearVelocity().length2() < speed2 && rb->getAngularVelocity().length2() < spin2) {
            rb->setLinearVelocity(rb->getLinearVelocity() * keep);
            rb->setAngularVelocity(rb->getAngularVelocity() * keep);
        }
    }
}

void PhysicsWorld::Step() {
    // A nested step would rebuild the pair and event lists that the report is still walking
    // through.
    if (stepping_ || dispatching_) {
        Log::Error("Physics step requested from a physics callback; ignored");
        return;
    }
    stepping_ = true;
    gDeactivationTime = settings_.timeToSleep;  // Bullet keeps it global; set it per world
    const float dt = settings_.fixedTimeStep;
    // With zero substeps allowed, Bullet takes exactly one step of dt and leaves its own time
    // accumulator out of it; Simulate does the accumulating.
    impl_->world->stepSimulation(dt, 0, dt);
    ++steps_;
    stepping_ = false;
    if (stepListener_) {
        dispatching_ = true;  // bodies destroyed in there are freed after the reports
        stepListener_();
        dispatching_ = false;
    }
    // Pairs are collected after the step listener, so bodies it removed no longer have manifolds
    // to report.
    CollectPairs();
    DiffAndDispatch();
}

// Turns elapsed time into whole steps and carries the rest over: 0.05 at a step of 0.02 makes two
// steps and leaves 0.01. Zero, negative and NaN times do nothing.
int PhysicsWorld::Simulate(float elapsed) {
    if (!(elapsed > 0.0f)) return 0;
    accumulator_ += elapsed;
    const float dt = settings_.fixedTimeStep;
    int steps = 0;
    // The small tolerance lets a sum that rounding left just under dt still count as a step. That
    // can push the accumulator slightly below zero, which is put right after the loop.
    while (accumulator_ >= dt * 0.9999f) {
        accumulator_ -= dt;
        Step();
        ++steps;
    }
    if (accumulator_ < 0.0f) accumulator_ = 0.0f;
    return steps;
}

int PhysicsWorld::AwakeCount() const {
    int n = 0;
    for (const auto& body : bodies_)
        if (body->inWorld_ && body->IsDynamic() && !body->IsSleeping()) ++n;
    return n;
}

// Hashes the exact bits of each body's position and rotation in id order, bodies outside the
// simulation included. Equal simulations give equal values, while a difference in the last bit of
// one float, or 0 against -0, is enough to change the result.
uint64_t PhysicsWorld::PoseFingerprint() const {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    auto mix = [&hash](float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i, bits >>= 8) hash = (hash ^ (bits & 0xffu)) * 1099511628211ull;
    };
    for (const auto& body : bodies_) {
        const btTransform& t = body->body_->getWorldTransform();
        const btQuaternion q = t.getRotation();
        for (float v : {t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z(), q.x(), q.y(), q.z(), q.w()}) mix(v);
    }
    return hash;
}

// Every manifold with a point close enough becomes one pair (bodies in id order); the normals
// point from b toward a.
void PhysicsWorld::CollectPairs() {
    current_.clear();
    points_.clear();
    btCollisionDispatcher& dispatcher = impl_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        PhysicsBody* p0 = BodyOf(m->getBody0());
        PhysicsBody* p1 = BodyOf(m->getBody1());
        if (!p0 || !p1 || p0 == p1) continue;
        const bool trigger = p0->IsTrigger() || p1->IsTrigger();
        // Triggers need a real touch or overlap, other pairs just closeness: with contactOffset
        // 0.01, a gap of 0.005 counts between two solid bodies but not for a trigger.
        const float limit = trigger ? 0.0f : settings_.contactOffset;
        const bool flip = p0->Id() > p1->Id();
        const int first = static_cast<int>(points_.size());
        int found = 0;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > limit) continue;
            ++found;
            // One point proves the overlap, and trigger events carry no points.
            if (trigger) break;
            ContactPoint cp;
            cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from its second body toward its first. When the ids swap the
            // two, the sign is turned so that it still points toward a.
            cp.normal = FromBt(flip ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
            cp.separation = pt.getDistance();
            points_.push_back(cp);
        }
        if (found == 0) continue;
        PhysicsBody* a = flip ? p1 : p0;
        PhysicsBody* b = flip ? p0 : p1;
        // Trigger overlaps leave no stamp, so a body merely inside a trigger is neither settled
        // nor given rolling resistance.
        if (!trigger) a->touchedStep_ = b->touchedStep_ = steps_;
        // The points are referred to by index, since points_ may move in memory as it grows.
        current_.push_back(Pair{PairKey(a, b), a, b, trigger, false, first, trigger ? 0 : found});
    }
    // Stable, so manifolds of the same pair keep their order and the joined points come out in the
    // same order too.
    std::stable_sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    // Compound shapes give one manifold per child: join them into one pair.
    size_t out = 0;
    for (size_t i = 0; i < current_.size(); ++i) {
        if (out > 0 && current_[out - 1].key == current_[i].key) {
            Pair& into = current_[out - 1];
            const Pair& more = current_[i];
            if (!into.trigger) {
                // An event needs its points in one unbroken run, so both runs are copied to the
                // end. With 2 points at index 0, 3 at index 4 and 7 stored, the joined run starts
                // at 7 and holds 5; the old copies stay unused until the next step.
                const int first = static_cast<int>(points_.size());
                for (int k = 0; k < into.pointCount; ++k) points_.push_back(points_[into.firstPoint + k]);
                for (int k = 0; k < more.pointCount; ++k) points_.push_back(points_[more.firstPoint + k]);
                into.firstPoint = first;
                into.pointCount += more.pointCount;
            }
            continue;
        }
        current_[out++] = current_[i];
    }
    current_.resize(out);
}

// Walks two lists sorted by key side by side. With keys 1 and 3 before and 3 and 4 now, it queues
// an exit for 1, a stay for 3 and an enter for 4. Callbacks start after the whole comparison is
// done, so they cannot disturb it.
void PhysicsWorld::DiffAndDispatch() {
    pending_.clear();
    auto queue = [&](ContactPhase phase, const Pair& p, Vector3 relative) {
        pending_.push_back(Pending{phase, p.key, p.a, p.b, p.a->epoch_, p.b->epoch_, p.trigger, false,
                                   p.firstPoint, phase == ContactPhase::Exit ? 0 : p.pointCount, relative});
    };
    // Enters and stays report the velocities PreTick saved, exits the velocities after the step.
    auto before = [](const Pair& p) { return p.b->preStepVelocity_ - p.a->preStepVelocity_; };
    auto now = [](const Pair& p) { return p.b->Velocity() - p.a->Velocity(); };

    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < current_.size()) {
        if (j == current_.size() || (i < pairs_.size() && pairs_[i].key < current_[j].key)) {
            // A pair whose enter was not delivered gets no exit either.
            if (pairs_[i].announced) queue(ContactPhase::Exit, pairs_[i], now(pairs_[i]));
            ++i;
        } else if (i == pairs_.size() || current_[j].key < pairs_[i].key) {
            queue(ContactPhase::Enter, current_[j], before(current_[j]));
            ++j;
        } else {
            Pair& prev = pairs_[i];
            Pair& cur = current_[j];
            if (prev.trigger != cur.trigger) {
                // A collider turned into a trigger (or back): a different kind of contact.
                if (prev.announced) queue(ContactPhase::Exit, prev, now(prev));
                queue(ContactPhase::Enter, cur, before(cur));
            } else {
                // The new list replaces the old one, so the mark has to move over or the later
                // exit would be lost.
                cur.announced = prev.announced;
                // Sleeping bodies report no stays, as the content expects.
                if (AwakeMover(cur.a) || AwakeMover(cur.b)) queue(ContactPhase::Stay, cur, before(cur));
            }
            ++i;
            ++j;
        }
    }
    // Swapped before the callbacks run, so that FindPair and RaiseExitsOf work on the new pairs.
    pairs_.swap(current_);

    dispatching_ = true;
    // The cursor is a member so that RaiseExitsOf, called from inside a callback, knows which
    // events are still to come.
    for (cursor_ = 0; cursor_ < pending_.size(); ++cursor_) {
        Pending& p = pending_[cursor_];
        if (p.done) continue;
        // Marked before delivery, so a nested call does not deliver it again.
        p.done = true;
        // A body that left the simulation during this report had its exits delivered then.
        if (p.a->epoch_ != p.epochA || p.b->epoch_ != p.epochB) continue;
        if (p.phase == ContactPhase::Enter) {
            Pair* pair = FindPair(p.key);
            if (!pair) continue;
            // Set before the callback: a listener that disables one of the bodies on enter then
            // gets the matching exit.
            pair->announced = true;
        }
        Deliver(p);
    }
    dispatching_ = false;
    pending_.clear();
    // Freed after the queue is emptied, as queued events may have pointed to these bodies.
    graveyard_.clear();
}

// Binary search by key. The pointer holds until pairs_ changes, and a key without a pair gives
// null.
PhysicsWorld::Pair* PhysicsWorld::FindPair(uint64_t key) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

void PhysicsWorld::RaiseExitsOf(PhysicsBody& body) {
    // Raising the epoch makes events already queued for this body fail the check in
    // DiffAndDispatch.
    ++body.epoch_;
    std::vector<Pending> exits;
    auto involves = [&](const PhysicsBody* a, const PhysicsBody* b) { return a == &body || b == &body; };
    size_t out = 0;
    for (size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (!involves(p.a, p.b)) {
            // Keeps the other pairs in their order, so the list stays sorted for FindPair.
            pairs_[out++] = p;
            continue;
        }
        if (p.announced)
            exits.push_back(Pending{ContactPhase::Exit, p.key, p.a, p.b, 0, 0, p.trigger, true, 0, 0,
                                    p.b->Velocity() - p.a->Velocity()});
    }
    pairs_.resize(out);
    // Exits of this report not yet delivered would otherwise be skipped with the body.
    if (dispatching_) {
        // Starts after the event being delivered. The exits found here belong to contacts that
        // ended in this step, which are taken over and marked done.
        for (size_t k = cursor_ + 1; k < pending_.size(); ++k) {
            Pending& p = pending_[k];
            if (p.done || p.phase != ContactPhase::Exit || !involves(p.a, p.b)) continue;
            p.done = true;
            exits.push_back(p);
        }
        // The exits come from two sources, so they are sorted to go out in key order.
        std::sort(exits.begin(), exits.end(), [](const Pending& x, const Pending& y) { return x.key < y.key; });
    }
    for (const Pending& p : exits) Deliver(p);
}

void PhysicsWorld::Deliver(const Pending& p) {
    if (!listener_) return;
    ContactEvent event;
    event.phase = p.phase;
    event.trigger = p.trigger;
    event.a = p.a;
    event.b = p.b;
    // The span looks straight into points_, which the next CollectPairs clears. Exits and triggers
    // have a count of 0 and leave it empty.
    if (p.pointCount > 0) event.points = std::span<const ContactPoint>(points_.data() + p.firstPoint, p.pointCount);
    event.relativeVelocity = p.relativeVelocity;
    listener_(event);
}

namespace {

struct LayerRayCallback : btCollisionWorld::ClosestRayResultCallback {
    uint32_t mask;
    bool hitTriggers;
    LayerRayCallback(const btVector3& from, const btVector3& to, uint32_t m, bool triggers)
        : ClosestRayResultCallback(from, to), mask(m), hitTriggers(triggers) {}
    // Replaces Bullet's own group test with the engine's layers: a mask of ~(1 << 2) lets the ray
    // pass through bodies on layer 2. Layers are held to 0..31, so the shift stays in range.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        PhysicsBody* body = BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!body) return false;
        if (((mask >> body->Layer()) & 1u) == 0) return false;
        return hitTriggers || !body->IsTrigger();
    }
};

}  // namespace

// Reports the closest hit. On a miss, or with a zero direction or a distance that is not above
// zero, it returns false and leaves hit untouched.
bool PhysicsWorld::Raycast(const Ray& ray, BodyHit& hit, float maxDistance, uint32_t layerMask,
                           bool hitTriggers) const {
    constexpr float kFarthest = 1.0e5f;
    Vector3 dir = ray.direction.Normalized();
    if (dir == Vector3{} || !(maxDistance > 0.0f)) return false;
    // Bullet needs a finite end point, so an infinite distance is cut to kFarthest.
    float distance = std::min(maxDistance, kFarthest);
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * distance);
    LayerRayCallback cb(from, to, layerMask, hitTriggers);
    impl_->world->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit.body = BodyOf(cb.m_collisionObject);
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
    // The fraction runs from 0 to 1 along the ray as cast: 0.25 of a length of 8 is a distance of
    // 2.
    hit.distance = cb.m_closestHitFraction * distance;
    return hit.body != nullptr;
}

}  // namespace engine
