#pragma once
#include "platform/physics/Collider.h"

/// A capsule of full height (end to end, caps included) along a local axis: 0 x, 1 y, 2 z.
class CapsuleCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
    ColliderGeometry Geometry() const override {
        return {ColliderGeometry::Kind::Capsule, center, {radius, height, float(direction)}, nullptr};
    }
};
