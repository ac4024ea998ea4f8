#pragma once
// Rigidbody: puts its object into the physics world as a moving body. Colliders on the object
// and on descendants without a body of their own form its shape (one compound body).
//
// Fields may be set at any time, also before the scene loads; the world applies changed values
// before each physics step. Methods work before the body exists in the world (during load):
// poses go straight to the transform, velocities and forces wait for the body.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>

namespace physics_detail {
struct Record;
class World;
} // namespace physics_detail

enum class RigidbodyConstraints : uint32_t {
    None = 0,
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
constexpr RigidbodyConstraints operator|(RigidbodyConstraints _a, RigidbodyConstraints _b) {
    return RigidbodyConstraints(uint32_t(_a) | uint32_t(_b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints _a, RigidbodyConstraints _b) {
    return RigidbodyConstraints(uint32_t(_a) & uint32_t(_b));
}
constexpr bool HasAny(RigidbodyConstraints _set, RigidbodyConstraints _flags) {
    return uint32_t(_set & _flags) != 0;
}

enum class CollisionDetectionMode {
    /// Contacts at the step's poses; cheapest. Fine for bodies that move less than their own
    /// thickness per step.
    Discrete,
    /// Fast bodies are swept along their motion so they cannot pass through thin walls.
    Continuous,
};

enum class ForceMode {
    /// A force in newtons, acting over the next physics step, then gone.
    Force,
    /// A force scaled by the mass, acting over the next physics step.
    Acceleration,
    /// A change of momentum, at once.
    Impulse,
    /// A change of velocity, at once, whatever the mass.
    VelocityChange,
};

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& _other); // a clone starts at rest, with the same settings
    ~Rigidbody() override;

    /// Kilograms; values at or below 0 (or not finite) are refused with a log line and 1e-7 is used.
    float mass = 1;
    /// Damping of the linear and angular speed: each step keeps 1 - drag x step of it (0: none).
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// Moved only by game code (MovePosition, SetPosition); pushes dynamic bodies, never pushed.
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    void AddForce(Vector3 _force, ForceMode _mode = ForceMode::Force);
    void AddTorque(Vector3 _torque, ForceMode _mode = ForceMode::Force);
    /// A push away from _center for a body within _radius of it, falling off linearly with the
    /// distance (nothing at or beyond _radius). For the direction only, the centre is taken
    /// _upwardsModifier lower, so bodies are also thrown upwards.
    void AddExplosionForce(float _force, Vector3 _center, float _radius, float _upwardsModifier = 0,
                           ForceMode _mode = ForceMode::Force);

    /// Moves the body to the pose in the next physics step. A kinematic body sweeps there with
    /// the matching velocity and shoves what is in its way; a dynamic one is placed there.
    void MovePosition(Vector3 _position);
    void MoveRotation(Quaternion _rotation);

    /// The body's pose (its object's world pose). Setting places the body at once.
    Vector3 Position() const;
    void SetPosition(Vector3 _position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion _rotation);

    Vector3 Velocity() const;
    void SetVelocity(Vector3 _velocity);
    /// Radians per second about world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 _angularVelocity);

    /// A sleeping body does not move and costs almost nothing; bodies fall asleep by themselves
    /// after resting a while, and wake when something moving touches them or game code moves,
    /// pushes or changes them.
    void Sleep();
    /// Placed at rest (restored from a save): falls asleep as soon as a step finds it still,
    /// where the world's settings allow it, so a body saved in mid-fall does not hang there.
    void SleepOnceStill();
    void WakeUp();
    bool IsSleeping() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::World;
    physics_detail::Record* record = nullptr; // in the world while enabled and awake; else none

    // Waiting for the body to exist in the world.
    Vector3 pendingVelocity{0, 0, 0}, pendingAngularVelocity{0, 0, 0};
    Vector3 pendingForce{0, 0, 0}, pendingTorque{0, 0, 0}; // forces for the next step
    Vector3 pendingAngularImpulse{0, 0, 0};
    bool velocitySet = false, angularVelocitySet = false;
    bool sleepRequested = false;
    bool sleepOnceStillRequested = false;
    // A move for the next physics step.
    Vector3 movePosition{0, 0, 0};
    Quaternion moveRotation{1, 0, 0, 0};
    bool movePositionPending = false, moveRotationPending = false;
};
