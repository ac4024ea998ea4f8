#pragma once
#include "platform/physics/Collider.h"

/// A cylinder along local y: the coin, a thin one. Coin against coin has a fast path of its own.
class CylinderCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;
    float height = 0.1f;
    ColliderGeometry Geometry() const override {
        return {ColliderGeometry::Kind::Cylinder, center, {radius, height, 0}, nullptr};
    }
};
