#pragma once
// Puts the collider of its object under simulation: dynamic, or kinematic and moved by
// MovePosition/MoveRotation in the physics step. Its settings are kept while there is no
// collider yet and applied when one appears.
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/physics/PhysicsBody.h"

namespace engine {

class Collider;

class Rigidbody : public Component {
public:
    float Mass() const { return mass_; }
    void SetMass(float mass);
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool on);
    uint32_t Constraints() const { return constraints_; }
    void SetConstraints(uint32_t constraints);
    // Continuous collision detection, for small fast bodies such as coins.
    bool Continuous() const { return continuous_; }
    void SetContinuous(bool on);

    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);
    Vector3 Position() const;
    Quaternion Rotation() const;
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    Collider* collider() const { return collider_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class Collider;
    PhysicsBody* Body() const;
    void ApplyTo(PhysicsBody& body) const;

    Collider* collider_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool continuous_ = false;
    uint32_t constraints_ = ConstraintsNone;
};

}  // namespace engine
