#pragma once
// What a contact callback is told about the body it touched. Pointers name the other party's
// parts and are valid during the callback only: keep a Ref to anything wanted later.
#include "platform/core/Math.h"

#include <vector>

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point{0, 0, 0};
    /// Points from the other party towards the receiver.
    Vector3 normal{0, 1, 0};
    /// Distance between the surfaces at the point; negative while they overlap.
    float separation = 0;
};

struct Collision {
    /// The other party's collider (a child collider for a compound body). Never none.
    Collider* collider = nullptr;
    /// The other party's body, or none for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// The body's object when the other party has a body, else the collider's object.
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    /// The receiver's velocity minus the other party's: at first touch for OnCollisionEnter,
    /// at the separation for OnCollisionExit.
    Vector3 relativeVelocity{0, 0, 0};
    /// The touching points at first touch (empty for OnCollisionExit).
    std::vector<ContactPoint> contacts;
};
