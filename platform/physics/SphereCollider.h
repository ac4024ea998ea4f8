#pragma once
#include "platform/physics/Collider.h"

/// A ball around center (local space); scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;
    ColliderGeometry Geometry() const override {
        return {ColliderGeometry::Kind::Sphere, center, {radius, 0, 0}, nullptr};
    }
};
