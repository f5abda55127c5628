/*
 * Keeps one physics body in step with a component's settings and transform. OnEnable creates the
 * body once and later switches it back on, setters pass changes on when it exists, and OnDestroy
 * gives it back to its world. Around a step, PullTransform takes outside moves into the body and
 * PushTransform writes simulated poses out; the remembered transform version tells the two apart.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void Collider::SetTrigger(bool trigger) {
    trigger_ = trigger;
    if (body_) body_->SetTrigger(trigger);
}

void Collider::SetFriction(float friction) {
    friction_ = friction;
    if (body_) body_->SetFriction(friction);
}

void Collider::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    if (body_) body_->SetBounciness(bounciness);
}

Bounds Collider::bounds() const {
    if (body_) return body_->GetBounds();
    return Bounds(transform()->Position(), Vector3{});
}

PhysicsShape Collider::WorldShape() const { return LocalShape().Scaled(transform()->LossyScale()); }

// On a first start there is no body yet, so this records the link and OnEnable applies the body
// type.
void Collider::Awake() {
    if (auto* rigidbody = GetComponent<Rigidbody>()) AttachRigidbody(rigidbody);
}

void Collider::OnEnable() {
    if (body_) {
        PullTransform();  // catch up with wherever the object went while it was off
        body_->SetEnabled(true);
        return;
    }
    Transform* t = transform();
    BodyDesc desc;
    desc.shape = WorldShape();
    desc.type = BodyType::Static;
    desc.position = t->Position();
    desc.rotation = t->Rotation();
    desc.isTrigger = trigger_;
    desc.friction = friction_;
    desc.bounciness = bounciness_;
    desc.layer = gameObject()->Layer();
    desc.userData = this;
    body_ = Physics::World().CreateBody(desc);
    // Noted so that the first PullTransform does not place the new body a second time.
    syncedVersion_ = t->Version();
    syncedScale_ = t->LossyScale();
    ApplyBodyType();
    Physics::Register(this);
}

void Collider::OnDisable() {
    if (body_) body_->SetEnabled(false);
}

void Collider::OnDestroy() {
    if (rigidbody_ && rigidbody_->collider_ == this) rigidbody_->collider_ = nullptr;
    rigidbody_ = nullptr;
    if (!body_) return;
    Physics::Unregister(this);
    PhysicsBody* body = body_;
    // Cleared before the body is destroyed, so code that runs during the destruction finds no body
    // here.
    body_ = nullptr;
    body->World().DestroyBody(body);
}

void Collider::ShapeChanged() {
    if (body_) body_->SetShape(WorldShape());
}

void Collider::AttachRigidbody(Rigidbody* rigidbody) {
    if (rigidbody_ == rigidbody) return;
    rigidbody_ = rigidbody;
    // The first collider to attach drives the Rigidbody; later ones find the slot taken and become
    // kinematic.
    if (!rigidbody->collider_) rigidbody->collider_ = this;
    ApplyBodyType();
}

void Collider::DetachRigidbody(Rigidbody* rigidbody) {
    if (rigidbody_ != rigidbody) return;
    rigidbody_ = nullptr;
    ApplyBodyType();
}

void Collider::ApplyBodyType() {
    if (!body_) return;
    if (rigidbody_ && rigidbody_->collider_ == this) {
        rigidbody_->ApplyTo(*body_);
    } else if (rigidbody_) {
        // A further collider of a Rigidbody's object: carried along, not simulated itself.
        body_->SetType(BodyType::Kinematic);
    } else {
        body_->SetType(BodyType::Static);
    }
}

void Collider::PullTransform() {
    if (gameObject()->Layer() != body_->Layer()) body_->SetLayer(gameObject()->Layer());
    Transform* t = transform();
    if (t->Version() == syncedVersion_) return;
    Vector3 scale = t->LossyScale();
    if (!(scale == syncedScale_)) {
        syncedScale_ = scale;
        body_->SetShape(WorldShape());
    }
    if (rigidbody_ && rigidbody_->collider_ != this) {
        body_->MovePosition(t->Position());
        body_->MoveRotation(t->Rotation());
    } else {
        body_->SetPose(t->Position(), t->Rotation());
    }
    syncedVersion_ = t->Version();
}

void Collider::PushTransform() {
    // Writes nothing for static, carried, disabled or sleeping bodies, whose transforms stay as
    // they are.
    if (!rigidbody_ || rigidbody_->collider_ != this || !body_->Enabled() || body_->IsSleeping()) return;
    Transform* t = transform();
    t->SetPositionAndRotation(body_->Position(), body_->Rotation());
    // Takes over the version this write produced, or the next PullTransform would read it as an
    // outside move and set the pose again.
    syncedVersion_ = t->Version();
}

}  // namespace engine
