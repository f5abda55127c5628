#pragma once
// One rigid body with one collider, owned by a PhysicsWorld. Static bodies never move unless
// placed; kinematic bodies follow MovePosition/MoveRotation in the step (their velocity is
// derived from the move, so friction carries what lies on them); dynamic bodies are simulated.
#include <cstdint>
#include <memory>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsShape.h"

class btRigidBody;
class btCollisionShape;

namespace engine {

class PhysicsWorld;

enum class BodyType { Static, Kinematic, Dynamic };
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axis locks, combinable.
enum BodyConstraints : uint32_t {
    ConstraintsNone = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

struct BodyDesc {
    PhysicsShape shape;
    BodyType type = BodyType::Dynamic;
    Vector3 position;
    Quaternion rotation;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isTrigger = false;
    bool continuous = false;
    float friction = 0.6f;
    float bounciness = 0.0f;
    int layer = 0;
    bool enabled = true;
    void* userData = nullptr;
};

class PhysicsBody {
public:
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    uint32_t Id() const { return id_; }
    PhysicsWorld& World() const { return *world_; }
    void* UserData() const { return userData_; }
    void SetUserData(void* data) { userData_ = data; }

    BodyType Type() const { return type_; }
    void SetType(BodyType type);
    bool IsKinematic() const { return type_ == BodyType::Kinematic; }
    bool IsDynamic() const { return type_ == BodyType::Dynamic; }

    // Placement. SetPosition/SetRotation teleport (no velocity is derived); for a kinematic
    // body MovePosition/MoveRotation take effect in the next step with the matching velocity.
    Vector3 Position() const;
    Quaternion Rotation() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetPose(Vector3 position, Quaternion rotation);
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);

    float Mass() const { return mass_; }
    void SetMass(float mass);
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool on);

    // Forces wake the body. Force and Acceleration act over the next step; Impulse and
    // VelocityChange change the velocity at once.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    bool Continuous() const { return continuous_; }
    void SetContinuous(bool on);
    uint32_t Constraints() const { return constraints_; }
    void SetConstraints(uint32_t constraints);

    int Layer() const { return layer_; }
    void SetLayer(int layer);
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    float Friction() const;
    void SetFriction(float friction);
    float Bounciness() const;
    void SetBounciness(float bounciness);

    const PhysicsShape& Shape() const { return shapeDesc_; }
    void SetShape(const PhysicsShape& shape);
    Bounds GetBounds() const;

    btRigidBody* Native() const { return body_.get(); }

private:
    friend class PhysicsWorld;
    PhysicsBody(PhysicsWorld& world, uint32_t id, const BodyDesc& desc);

    void ApplyMassProps();
    void ApplyDamping();
    void ApplyFlags();
    void ApplyContinuous();
    void ApplyFactors();
    void ApplyGravity();
    void Refilter();

    PhysicsWorld* world_;
    uint32_t id_;
    uint32_t epoch_ = 0;  // bumped whenever the body leaves the simulation
    BodyType type_;
    PhysicsShape shapeDesc_;
    std::shared_ptr<btCollisionShape> shape_;
    struct Motion;
    std::unique_ptr<Motion> motion_;
    std::unique_ptr<btRigidBody> body_;
    float mass_;
    float drag_;
    float angularDrag_;
    bool useGravity_;
    bool trigger_;
    bool continuous_;
    bool enabled_;
    bool inWorld_ = false;
    int layer_;
    uint32_t constraints_ = ConstraintsNone;
    void* userData_;
    Vector3 preStepVelocity_;
    int touchedStep_ = -1;  // last step after which it touched another body
};

}  // namespace engine
