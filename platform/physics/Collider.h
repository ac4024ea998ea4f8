#pragma once
// Collider: the shape of an object for the physics. A collider without a Rigidbody on its object
// or an ancestor is static (floors, walls, pins); otherwise it is part of the nearest such body,
// and all the colliders of one body form one compound shape.
//
// A trigger collider does not push: it reports bodies entering it (OnTriggerEnter) and staying
// in it (OnTriggerStay, each physics step). Switching a collider off (SetEnabled(false)) takes it
// out of the world until it is switched on again. Field changes take effect at the next step.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicMaterial.h"

#include <vector>

class Rigidbody;
namespace physics_detail {
class World;
} // namespace physics_detail

/// The plain description of a collider's shape, in the collider's local space before scale.
struct ColliderGeometry {
    enum class Kind { Box, Sphere, Capsule, Cylinder, ConvexHull };
    Kind kind = Kind::Box;
    Vector3 center{0, 0, 0};
    /// Box: full size. Sphere: x = radius. Capsule: x = radius, y = height, z = axis (0, 1, 2).
    /// Cylinder: x = radius, y = height.
    Vector3 size{1, 1, 1};
    /// Convex hull only: the points; none for the other kinds.
    const std::vector<Vector3>* points = nullptr;
};

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    PhysicMaterial material;

    /// The body this collider moves with, or none when it is static. Only colliders that are in
    /// the world (awake, enabled, active) know their body.
    Rigidbody* AttachedRigidbody() const;
    /// The shape as the world builds it.
    virtual ColliderGeometry Geometry() const = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    Collider(const Collider& _other)
        : Component(_other), isTrigger(_other.isTrigger), material(_other.material) {}

private:
    friend class physics_detail::World;
    int entry = -1; // its place in the world's collider list while it is in the world, else -1
};
