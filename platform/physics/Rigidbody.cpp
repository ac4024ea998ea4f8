/*
 * Turns game calls on a body into changes of its Bullet body, or stores them while there is none.
 * Whether record is set decides the path: without it, velocities, forces and sleep requests gather
 * in the pending fields and poses go to the transform; with it, calls reach the scene's World and
 * the Bullet body. OnEnable and OnDisable add the component to the world and remove it. Setters
 * and pushes check for finite input before changing anything, so a NaN never enters the simulation
 * through them.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/detail/World.h"

using physics_detail::FromBt;
using physics_detail::ToBt;
using physics_detail::World;

namespace {
// Only logs; each caller has to return by itself afterwards.
bool Refuse(const char* _what) {
    Log::Warning(std::string(_what) + " refused: not finite");
    return true;
}
} // namespace

// Copies the settings alone. The record and the pending values keep their defaults, since a copied
// record would leave two components steering one body. A new setting must be added to this list by
// hand.
Rigidbody::Rigidbody(const Rigidbody& _other)
    : Component(_other), mass(_other.mass), drag(_other.drag), angularDrag(_other.angularDrag),
      useGravity(_other.useGravity), isKinematic(_other.isKinematic), constraints(_other.constraints),
      collisionDetectionMode(_other.collisionDetectionMode) {}

Rigidbody::~Rigidbody() = default;

void Rigidbody::Awake() {
    World::Of(gameObject->GetScene());
}

void Rigidbody::OnEnable() {
    World::Of(gameObject->GetScene()).AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Find may give null, and then there is nothing to be removed from.
    if (World* w = World::Find(gameObject->GetScene())) w->RemoveBody(*this);
}

void Rigidbody::AddForce(Vector3 _force, ForceMode _mode) {
    if (!Math::IsFinite(_force)) {
        Refuse("force");
        return;
    }
    // Zero, negative, NaN or infinite mass becomes 1e-7, which keeps the division for impulses
    // below defined.
    const float m = mass > 0 && Math::IsFinite(mass) ? mass : 1e-7f;
    if (!record) {
        switch (_mode) {
        case ForceMode::Force:
            pendingForce += _force;
            break;
        case ForceMode::Acceleration:
            pendingForce += _force * m;
            break;
        case ForceMode::Impulse:
            // Stored as velocity straight away, with the mass of this moment: impulse 6 on mass 2
            // adds 3.
            pendingVelocity += _force / m;
            velocitySet = true;
            break;
        case ForceMode::VelocityChange:
            pendingVelocity += _force;
            velocitySet = true;
            break;
        }
        return;
    }
    if (isKinematic) return;
    // Bullet's apply calls do not wake a sleeping body, so that is done first.
    World::Of(gameObject->GetScene()).WakeForForce(*record);
    btRigidBody* b = record->Body();
    switch (_mode) {
    case ForceMode::Force:
        b->applyCentralForce(ToBt(_force));
        break;
    case ForceMode::Acceleration:
        b->applyCentralForce(ToBt(_force * m));
        break;
    case ForceMode::Impulse:
        b->applyCentralImpulse(ToBt(_force));
        break;
    case ForceMode::VelocityChange:
        // Bullet multiplies an impulse by the inverse mass, which cancels m: a change of 3 on mass
        // 2 is sent as impulse 6 and comes out as 3 again.
        b->applyCentralImpulse(ToBt(_force * m));
        break;
    }
}

void Rigidbody::AddTorque(Vector3 _torque, ForceMode _mode) {
    if (!Math::IsFinite(_torque)) {
        Refuse("torque");
        return;
    }
    if (!record) {
        if (_mode == ForceMode::Force || _mode == ForceMode::Acceleration)
            pendingTorque += _torque;
        else
            pendingAngularImpulse += _torque;
        return;
    }
    if (isKinematic) return;
    World::Of(gameObject->GetScene()).WakeForForce(*record);
    btRigidBody* b = record->Body();
    btVector3 t = ToBt(_torque);
    // Acceleration and velocity change ignore the inertia: turn them into torque and impulse.
    if (_mode == ForceMode::Acceleration || _mode == ForceMode::VelocityChange) {
        const btMatrix3x3& inv = b->getInvInertiaTensorWorld();
        btMatrix3x3 inertia = inv.inverse();
        // A singular inverse tensor, as with a zero inverse inertia about some axis, has no finite
        // inverse. The identity then passes the torque on unscaled.
        if (!physics_detail::Finite(inertia[0]) || !physics_detail::Finite(inertia[1]) ||
            !physics_detail::Finite(inertia[2]))
            inertia.setIdentity();
        t = inertia * t;
    }
    if (_mode == ForceMode::Force || _mode == ForceMode::Acceleration)
        b->applyTorque(t);
    else
        b->applyTorqueImpulse(t);
}

void Rigidbody::AddExplosionForce(float _force, Vector3 _center, float _radius, float _upwardsModifier,
                                  ForceMode _mode) {
    if (!Math::IsFinite(_force) || !Math::IsFinite(_center) || !Math::IsFinite(_radius) ||
        !Math::IsFinite(_upwardsModifier)) {
        Refuse("explosion");
        return;
    }
    const Vector3 at = Position();
    const float distance = glm::length(at - _center);
    // Also returns for a zero or negative radius, so the division by _radius below is by a
    // positive number.
    if (!(distance < _radius)) return;
    const Vector3 from = _center - Vector3(0, _upwardsModifier, 0);
    Vector3 dir = at - from;
    const float len = glm::length(dir);
    // A body sitting right on the lowered centre has no direction away from it and is pushed
    // straight up.
    dir = len > 1e-6f ? dir / len : Vector3(0, 1, 0);
    // Force 10 with radius 4 at distance 1 gives 7.5. AddForce handles the mode, the kinematic
    // case and a body not yet in the world.
    AddForce(dir * (_force * (1.f - distance / _radius)), _mode);
}

void Rigidbody::MovePosition(Vector3 _position) {
    if (!Math::IsFinite(_position)) {
        Refuse("move position");
        return;
    }
    movePosition = _position;
    movePositionPending = true;
    // Without a body the pose shows at once through Position(), while the move stays pending too.
    if (!record) transform->SetPosition(_position);
}

void Rigidbody::MoveRotation(Quaternion _rotation) {
    const float len = glm::length(_rotation);
    // Too short a quaternion cannot be normalised by the division below.
    if (!Math::IsFinite(_rotation) || len < 1e-6f) {
        Log::Warning("move rotation refused: not finite or a zero rotation");
        return;
    }
    moveRotation = _rotation / len;
    moveRotationPending = true;
    if (!record) transform->SetRotation(moveRotation);
}

Vector3 Rigidbody::Position() const {
    return record ? World::Of(gameObject->GetScene()).ObjectPosition(*record) : transform->Position();
}

Quaternion Rigidbody::Rotation() const {
    return record ? World::Of(gameObject->GetScene()).ObjectRotation(*record) : transform->Rotation();
}

void Rigidbody::SetPosition(Vector3 _position) {
    if (!Math::IsFinite(_position)) {
        Refuse("position");
        return;
    }
    // The transform must be written first: PlaceAtTransform is handed only the record, not the new
    // position.
    transform->SetPosition(_position);
    // Drops an earlier MovePosition, which would otherwise still be waiting for the next step. A
    // pending rotation is left alone.
    movePositionPending = false;
    if (record) {
        World& w = World::Of(gameObject->GetScene());
        w.PlaceAtTransform(*record);
        if (!isKinematic) w.Wake(*record);
    }
}

void Rigidbody::SetRotation(Quaternion _rotation) {
    const float len = glm::length(_rotation);
    if (!Math::IsFinite(_rotation) || len < 1e-6f) {
        Log::Warning("rotation refused: not finite or a zero rotation");
        return;
    }
    transform->SetRotation(_rotation / len);
    moveRotationPending = false;
    if (record) {
        World& w = World::Of(gameObject->GetScene());
        w.PlaceAtTransform(*record);
        if (!isKinematic) w.Wake(*record);
    }
}

Vector3 Rigidbody::Velocity() const {
    // Reads back set velocities, impulses and velocity changes gathered so far; pending forces do
    // not show here.
    if (!record) return velocitySet ? pendingVelocity : Vector3(0);
    return FromBt(record->Body()->getLinearVelocity());
}

void Rigidbody::SetVelocity(Vector3 _velocity) {
    if (!Math::IsFinite(_velocity)) {
        Refuse("velocity");
        return;
    }
    if (!record) {
        // Replaces what was gathered, so impulses added before this call are lost and later ones
        // add to it.
        pendingVelocity = _velocity;
        velocitySet = true;
        return;
    }
    if (isKinematic) return;
    World::Of(gameObject->GetScene()).Wake(*record);
    record->Body()->setLinearVelocity(ToBt(_velocity));
}

Vector3 Rigidbody::AngularVelocity() const {
    if (!record) return angularVelocitySet ? pendingAngularVelocity : Vector3(0);
    return FromBt(record->Body()->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vector3 _angularVelocity) {
    if (!Math::IsFinite(_angularVelocity)) {
        Refuse("angular velocity");
        return;
    }
    if (!record) {
        pendingAngularVelocity = _angularVelocity;
        angularVelocitySet = true;
        return;
    }
    if (isKinematic) return;
    World::Of(gameObject->GetScene()).Wake(*record);
    record->Body()->setAngularVelocity(ToBt(_angularVelocity));
}

void Rigidbody::Sleep() {
    if (!record) {
        sleepRequested = true;
        return;
    }
    World::Of(gameObject->GetScene()).Freeze(*record);
}

void Rigidbody::SleepOnceStill() {
    if (!record) {
        sleepOnceStillRequested = true;
        return;
    }
    World::Of(gameObject->GetScene()).SleepOnceStill(*record);
}

void Rigidbody::WakeUp() {
    // A wake cancels either kind of sleep request made before the body existed.
    sleepRequested = sleepOnceStillRequested = false;
    if (record) World::Of(gameObject->GetScene()).Wake(*record);
}

bool Rigidbody::IsSleeping() const {
    // Before the body exists only Sleep() counts as sleeping; a SleepOnceStill() request still
    // reads as awake.
    return record ? record->sleeping : sleepRequested;
}
