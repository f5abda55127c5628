#pragma once
// Base of the collider components. A collider without a Rigidbody on its object is static and
// follows its Transform when moved; with one, the Rigidbody drives it. Each collider is one body
// of the engine's physics world, made when the collider becomes enabled on an active object;
// disabling or destroying it raises the trigger and contact exits it owes.
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/physics/PhysicsShape.h"

namespace engine {

class PhysicsBody;
class Rigidbody;

class Collider : public Behaviour {
public:
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The Rigidbody on the same object, if any.
    Rigidbody* attachedRigidbody() const { return rigidbody_; }
    // World bounds (empty at the transform's position while the collider has no body).
    Bounds bounds() const;
    PhysicsBody* Body() const { return body_; }

    // The shape in the object's own frame, before the transform's scale.
    virtual PhysicsShape LocalShape() const = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Subclasses call it when their dimensions change.
    void ShapeChanged();

private:
    friend class Rigidbody;
    friend class Physics;
    void AttachRigidbody(Rigidbody* rigidbody);
    void DetachRigidbody(Rigidbody* rigidbody);
    void ApplyBodyType();
    void PullTransform();   // before a step: follow the transform if someone moved it
    void PushTransform();   // after a step: write the simulated pose back
    PhysicsShape WorldShape() const;

    PhysicsBody* body_ = nullptr;
    Rigidbody* rigidbody_ = nullptr;
    bool trigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
    unsigned long long syncedVersion_ = 0;
    Vector3 syncedScale_{1, 1, 1};
};

}  // namespace engine
