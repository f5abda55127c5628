/*
 * Keeps the settings of a rigid body and forwards them to the physics body held by its collider.
 * Mass, drag, gravity, type, constraints and continuous mode are stored here first, so they can be
 * set while there is no body, and ApplyTo writes them all to one. Velocities, forces and sleep
 * state live only in the body: without one, writes are dropped and velocities read as zero. Poses
 * fall back to the transform.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace engine {

PhysicsBody* Rigidbody::Body() const { return collider_ ? collider_->Body() : nullptr; }

void Rigidbody::Awake() {
    for (Collider* c : GetComponents<Collider>()) c->AttachRigidbody(this);
}

// The collider is cleared first, so Body() is already null while the colliders detach.
void Rigidbody::OnDestroy() {
    collider_ = nullptr;
    if (gameObject()->IsDestroyed()) return;  // the colliders go with the object
    for (Collider* c : GetComponents<Collider>()) c->DetachRigidbody(this);
}

void Rigidbody::ApplyTo(PhysicsBody& body) const {
    body.SetType(kinematic_ ? BodyType::Kinematic : BodyType::Dynamic);
    body.SetMass(mass_);
    body.SetDrag(drag_);
    body.SetAngularDrag(angularDrag_);
    body.SetUseGravity(useGravity_);
    body.SetConstraints(constraints_);
    body.SetContinuous(continuous_);
}

// The negated test turns away NaN as well as zero and negatives; the old mass then stays.
void Rigidbody::SetMass(float mass) {
    if (!(mass > 0.0f)) return;
    mass_ = mass;
    if (auto* b = Body()) b->SetMass(mass);
}

// Negative drag becomes 0, and the body gets the clamped value: -0.5 is stored and sent as 0.
void Rigidbody::SetDrag(float drag) {
    drag_ = drag < 0 ? 0 : drag;
    if (auto* b = Body()) b->SetDrag(drag_);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = drag < 0 ? 0 : drag;
    if (auto* b = Body()) b->SetAngularDrag(angularDrag_);
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    if (auto* b = Body()) b->SetUseGravity(on);
}

void Rigidbody::SetKinematic(bool on) {
    kinematic_ = on;
    if (auto* b = Body()) b->SetType(on ? BodyType::Kinematic : BodyType::Dynamic);
}

void Rigidbody::SetConstraints(uint32_t constraints) {
    constraints_ = constraints;
    if (auto* b = Body()) b->SetConstraints(constraints);
}

void Rigidbody::SetContinuous(bool on) {
    continuous_ = on;
    if (auto* b = Body()) b->SetContinuous(on);
}

Vector3 Rigidbody::Velocity() const {
    auto* b = Body();
    return b ? b->Velocity() : Vector3{};
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (auto* b = Body()) b->SetVelocity(velocity);
}

Vector3 Rigidbody::AngularVelocity() const {
    auto* b = Body();
    return b ? b->AngularVelocity() : Vector3{};
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (auto* b = Body()) b->SetAngularVelocity(velocity);
}

Vector3 Rigidbody::Position() const {
    auto* b = Body();
    return b ? b->Position() : transform()->Position();
}

Quaternion Rigidbody::Rotation() const {
    auto* b = Body();
    return b ? b->Rotation() : transform()->Rotation();
}

// Without a body the transform moves at once.
void Rigidbody::MovePosition(Vector3 position) {
    if (auto* b = Body()) b->MovePosition(position);
    else transform()->SetPosition(position);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (auto* b = Body()) b->MoveRotation(rotation);
    else transform()->SetRotation(rotation);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (auto* b = Body()) b->AddForce(force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (auto* b = Body()) b->AddTorque(torque, mode);
}

// No body counts as sleeping, so a wait for everything to rest isn't held up by it.
bool Rigidbody::IsSleeping() const {
    auto* b = Body();
    return !b || b->IsSleeping();
}

void Rigidbody::Sleep() {
    if (auto* b = Body()) b->Sleep();
}

void Rigidbody::WakeUp() {
    if (auto* b = Body()) b->WakeUp();
}

}  // namespace engine
