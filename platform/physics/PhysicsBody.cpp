/*
 * Wraps one Bullet rigid body and keeps the settings asked for beside it. The constructor and most
 * setters store a value, then call an Apply method that derives Bullet's flags, mass, damping,
 * sweep or axis factors from what is stored. Poses pass through the motion state: a step reads
 * kinematic targets from it and writes simulated poses into it. A change of type or shape takes
 * the body out of the world and puts it back, while a change of layer or trigger runs its pairs
 * through the filter again.
 */
#include "platform/physics/PhysicsBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeCache.h"

namespace engine {
namespace {

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Drag as the game's content means it: each step keeps (1 - drag * dt) of the speed.
// Bullet keeps (1 - damping) ^ dt, so convert for the world's fixed step.
float DampingFor(float drag, float dt) {
    // Nothing to convert without drag, and the return also keeps 1 / dt below from dividing by
    // zero.
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    float keep = 1.0f - drag * dt;
    // At a step of 0.02 this is reached from a drag of 50 up: one step takes the whole speed, and
    // pow gets no negative base.
    if (keep <= 0.0f) return 1.0f;
    // With drag 0.5 and dt 0.02, keep is 0.99 and 0.99 ^ 50 is about 0.605, so the damping is
    // about 0.395; Bullet's (1 - 0.395) ^ 0.02 gives 0.99 again.
    return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

// Kinematic bodies read their pose from here at the start of a step; Bullet derives their
// velocity from the difference to the last pose.
struct PhysicsBody::Motion : btMotionState {
    btTransform pose;
    explicit Motion(const btTransform& t) : pose(t) {}
    void getWorldTransform(btTransform& t) const override { t = pose; }
    void setWorldTransform(const btTransform& t) override { pose = t; }
};

// Builds the Bullet body with zero mass and lets the Apply methods give it its real type and mass.
// A mass that is not above zero becomes 1, negative drags become 0 and the layer is held to 0..31.
// The body is not in the world yet; CreateBody adds it if it is enabled.
PhysicsBody::PhysicsBody(PhysicsWorld& world, uint32_t id, const BodyDesc& desc)
    : world_(&world),
      id_(id),
      type_(desc.type),
      shapeDesc_(desc.shape),
      mass_(desc.mass > 0.0f ? desc.mass : 1.0f),
      drag_(std::max(0.0f, desc.drag)),
      angularDrag_(std::max(0.0f, desc.angularDrag)),
      useGravity_(desc.useGravity),
      trigger_(desc.isTrigger),
      continuous_(desc.continuous),
      enabled_(desc.enabled),
      layer_(std::clamp(desc.layer, 0, 31)),
      userData_(desc.userData) {
    shape_ = world.shapes_->Get(shapeDesc_);
    btTransform t(ToBt(desc.rotation.Normalized()), ToBt(desc.position));
    // Has to exist before the body, since Bullet reads the starting pose from it during
    // construction.
    motion_ = std::make_unique<Motion>(t);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, motion_.get(), shape_.get());
    info.m_friction = desc.friction;
    info.m_restitution = desc.bounciness;
    info.m_linearSleepingThreshold = world.settings_.linearSleepThreshold;
    info.m_angularSleepingThreshold = world.settings_.angularSleepThreshold;
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    // Flags go before mass: setMassProps changes the static flag again, and works out the gravity
    // force from the acceleration that ApplyGravity stored while the mass was still zero.
    ApplyFlags();
    ApplyMassProps();
    ApplyDamping();
    ApplyContinuous();
    ApplyFactors();
}

// Defaulted here because the unique_ptr members need Motion and btRigidBody as complete types.
// Members die in reverse order, so body_ goes before the motion state and shape it points to. The
// world must have removed the body by then.
PhysicsBody::~PhysicsBody() = default;

// Clears the three flags before setting those that type and trigger ask for, so a former type
// leaves nothing behind; Bullet's other flags stay as they are.
void PhysicsBody::ApplyFlags() {
    int flags = body_->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (type_ == BodyType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (type_ == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body_->setCollisionFlags(flags);
    ApplyGravity();
}

// The flag keeps later changes of the world's gravity away from a body that does without it.
// Setting zero is needed as well, because the flag does not clear an acceleration already stored.
void PhysicsBody::ApplyGravity() {
    bool gravity = useGravity_ && type_ == BodyType::Dynamic;
    body_->setFlags(gravity ? (body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY)
                            : (body_->getFlags() | BT_DISABLE_WORLD_GRAVITY));
    body_->setGravity(gravity ? ToBt(world_->Gravity()) : btVector3(0, 0, 0));
}

// Inertia depends on both mass and shape, so SetMass and SetShape both come through here.
void PhysicsBody::ApplyMassProps() {
    if (type_ != BodyType::Dynamic) {
        body_->setMassProps(0.0f, btVector3(0, 0, 0));
        // Bullet marks every massless body static. A kinematic one so marked is left out of
        // the bodies the world puts to sleep: once moved it stays awake for good, and wakes
        // whatever touches it every step, long after it stopped.
        if (type_ == BodyType::Kinematic)
            body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    } else {
        btVector3 inertia(0, 0, 0);
        shape_->calculateLocalInertia(mass_, inertia);
        body_->setMassProps(mass_, inertia);
    }
    // The world-space tensor is rebuilt from the new local inertia and the current rotation.
    body_->updateInertiaTensor();
}

void PhysicsBody::ApplyDamping() {
    float dt = world_->FixedTimeStep();
    body_->setDamping(DampingFor(drag_, dt), DampingFor(angularDrag_, dt));
}

void PhysicsBody::ApplyContinuous() {
    float half = ShapeCache::ThinnestHalfSize(shapeDesc_);
    // Sweep only when a step moves the body more than half its thinnest size.
    body_->setCcdMotionThreshold(continuous_ ? half : 0.0f);
    // With a half size of 0.05 the sweep starts above 0.05 per step, which is a speed of 2.5 at a
    // step of 0.02, and uses a sphere of radius 0.04.
    body_->setCcdSweptSphereRadius(continuous_ ? half * 0.8f : 0.0f);
}

void PhysicsBody::ApplyFactors() {
    // A factor of 0 locks an axis and 1 leaves it free: FreezePositionY alone gives the linear
    // factor (1, 0, 1).
    auto keep = [&](uint32_t bit) { return (constraints_ & bit) ? 0.0f : 1.0f; };
    body_->setLinearFactor({keep(FreezePositionX), keep(FreezePositionY), keep(FreezePositionZ)});
    body_->setAngularFactor({keep(FreezeRotationX), keep(FreezeRotationY), keep(FreezeRotationZ)});
}

void PhysicsBody::Refilter() {
    if (inWorld_) world_->Refilter(*this);
}

void PhysicsBody::SetType(BodyType type) {
    if (type == type_) return;
    bool wasIn = inWorld_;
    // Bullet files a body by its flags when it is added, so it leaves under the old type and
    // returns under the new one. Detach raises no exits: a contact still there after the next step
    // goes on as a stay.
    if (wasIn) world_->Detach(*this);
    type_ = type;
    ApplyFlags();
    ApplyMassProps();
    if (type_ == BodyType::Dynamic) {
        body_->forceActivationState(ACTIVE_TAG);
        body_->setDeactivationTime(0);
    } else {
        body_->setLinearVelocity({0, 0, 0});
        body_->setAngularVelocity({0, 0, 0});
        // A kinematic body starts from where it stands.
        motion_->pose = body_->getWorldTransform();
        // With both poses equal, the next step derives no velocity from an old one.
        body_->setInterpolationWorldTransform(body_->getWorldTransform());
    }
    if (wasIn) world_->Attach(*this);
}

Vector3 PhysicsBody::Position() const { return FromBt(body_->getWorldTransform().getOrigin()); }

Quaternion PhysicsBody::Rotation() const { return FromBt(body_->getWorldTransform().getRotation()); }

void PhysicsBody::SetPosition(Vector3 position) { SetPose(position, Rotation()); }

void PhysicsBody::SetRotation(Quaternion rotation) { SetPose(Position(), rotation); }

// Teleports. World, interpolation and motion-state poses change together, so a kinematic body
// derives no velocity from the jump and a waiting MovePosition target is dropped. A dynamic body
// keeps its velocity.
void PhysicsBody::SetPose(Vector3 position, Quaternion rotation) {
    btTransform t(ToBt(rotation.Normalized()), ToBt(position));
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    motion_->pose = t;
    if (inWorld_) {
        // With updateAllAabbs off, the bounds of sleeping and static bodies are not refreshed in
        // the step, so the broadphase must learn of the new place here.
        world_->Native()->updateSingleAabb(body_.get());
        if (type_ != BodyType::Static) body_->activate(true);
    }
}

void PhysicsBody::MovePosition(Vector3 position) {
    if (type_ != BodyType::Kinematic) {
        SetPosition(position);
        return;
    }
    // Leaves the rotation part alone, so a MoveRotation made before the same step still counts. A
    // move of 0.1 in a step of 0.02 becomes a velocity of 5.
    motion_->pose.setOrigin(ToBt(position));
    // Bullet's activate passes over kinematic bodies unless it is forced with true.
    body_->activate(true);
}

void PhysicsBody::MoveRotation(Quaternion rotation) {
    if (type_ != BodyType::Kinematic) {
        SetRotation(rotation);
        return;
    }
    motion_->pose.setRotation(ToBt(rotation.Normalized()));
    body_->activate(true);
}

Vector3 PhysicsBody::Velocity() const { return FromBt(body_->getLinearVelocity()); }

void PhysicsBody::SetVelocity(Vector3 velocity) {
    if (type_ != BodyType::Dynamic) return;
    // setLinearVelocity does not apply the axis locks itself, so they are multiplied in: with Y
    // frozen, (1, 2, 3) becomes (1, 0, 3).
    body_->setLinearVelocity(ToBt(velocity) * body_->getLinearFactor());
    body_->activate(true);
}

Vector3 PhysicsBody::AngularVelocity() const { return FromBt(body_->getAngularVelocity()); }

void PhysicsBody::SetAngularVelocity(Vector3 velocity) {
    if (type_ != BodyType::Dynamic) return;
    body_->setAngularVelocity(ToBt(velocity) * body_->getAngularFactor());
    body_->activate(true);
}

void PhysicsBody::SetMass(float mass) {
    // The negated test refuses NaN along with zero and negative masses. On a body that is not
    // dynamic the mass is kept until SetType makes it so.
    if (!(mass > 0.0f) || !std::isfinite(mass)) return;
    mass_ = mass;
    ApplyMassProps();
}

void PhysicsBody::SetDrag(float drag) {
    drag_ = std::max(0.0f, drag);
    ApplyDamping();
}

void PhysicsBody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    ApplyDamping();
}

void PhysicsBody::SetUseGravity(bool on) {
    useGravity_ = on;
    ApplyGravity();
    // A sleeping body would otherwise hang where it is until something else woke it.
    if (on && inWorld_ && type_ == BodyType::Dynamic) body_->activate(true);
}

void PhysicsBody::AddForce(Vector3 force, ForceMode mode) {
    if (type_ != BodyType::Dynamic) return;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(f); break;
        // Bullet divides by the mass, so multiplying first cancels it. With mass 2, a
        // VelocityChange of 3 becomes an impulse of 6 and adds 3 to the speed.
        case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body_->applyCentralImpulse(f * mass_); break;
    }
    body_->activate(true);
}

void PhysicsBody::AddTorque(Vector3 torque, ForceMode mode) {
    if (type_ != BodyType::Dynamic) return;
    btVector3 t = ToBt(torque);
    auto worldInertia = [&](const btVector3& v) {
        // I = R diag(I_local) R^T, applied to v.
        const btMatrix3x3& r = body_->getWorldTransform().getBasis();
        btVector3 local = r.transpose() * v;
        btVector3 inertia = body_->getLocalInertia();
        return r * (local * inertia);
    };
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(t); break;
        case ForceMode::Acceleration: body_->applyTorque(worldInertia(t)); break;
        case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            // The change is wanted whatever the inertia, so it is added directly, with the axis
            // locks applied by hand.
            body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
            break;
    }
    body_->activate(true);
}

bool PhysicsBody::IsSleeping() const { return !body_->isActive(); }

void PhysicsBody::Sleep() {
    if (type_ == BodyType::Static) return;
    // Speeds are cleared so that the body does not carry on with them when it is woken.
    body_->setLinearVelocity({0, 0, 0});
    body_->setAngularVelocity({0, 0, 0});
    body_->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsBody::WakeUp() {
    if (type_ == BodyType::Static) return;
    body_->activate(true);
}

void PhysicsBody::SetContinuous(bool on) {
    continuous_ = on;
    ApplyContinuous();
}

void PhysicsBody::SetConstraints(uint32_t constraints) {
    constraints_ = constraints & FreezeAll;
    ApplyFactors();
    // Whatever the locked axes held until now stops at once.
    body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
    body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

void PhysicsBody::SetLayer(int layer) {
    layer = std::clamp(layer, 0, 31);
    if (layer == layer_) return;
    layer_ = layer;
    Refilter();
}

void PhysicsBody::SetTrigger(bool trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    // The flags decide whether contacts push and the filter decides which pairs exist; both depend
    // on trigger_.
    ApplyFlags();
    Refilter();
}

void PhysicsBody::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Removal delivers the body's exits before it returns. enabled_ is the wish and inWorld_ the
    // fact: they differ when Attach found the broadphase full.
    if (enabled) world_->AddToSimulation(*this);
    else world_->RemoveFromSimulation(*this);
}

float PhysicsBody::Friction() const { return body_->getFriction(); }

void PhysicsBody::SetFriction(float friction) { body_->setFriction(std::max(0.0f, friction)); }

float PhysicsBody::Bounciness() const { return body_->getRestitution(); }

void PhysicsBody::SetBounciness(float bounciness) { body_->setRestitution(std::clamp(bounciness, 0.0f, 1.0f)); }

void PhysicsBody::SetShape(const PhysicsShape& shape) {
    bool wasIn = inWorld_;
    // Taking the body out drops the contacts Bullet cached for the old shape. Inertia and sweep
    // size are derived again below, before it goes back in.
    if (wasIn) world_->Detach(*this);
    shapeDesc_ = shape;
    shape_ = world_->shapes_->Get(shapeDesc_);
    body_->setCollisionShape(shape_.get());
    ApplyMassProps();
    ApplyContinuous();
    if (wasIn) world_->Attach(*this);
}

// Computed from the shape and the current pose, not from the broadphase, so it also works for a
// body outside the world.
Bounds PhysicsBody::GetBounds() const {
    btVector3 lo, hi;
    body_->getCollisionShape()->getAabb(body_->getWorldTransform(), lo, hi);
    Bounds b;
    b.center = FromBt((lo + hi) * 0.5f);
    b.extents = FromBt((hi - lo) * 0.5f);
    return b;
}

}  // namespace engine
