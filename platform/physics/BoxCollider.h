#pragma once
#include "platform/physics/Collider.h"

/// A box of the given full size around center (local space).
class BoxCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};
    ColliderGeometry Geometry() const override {
        return {ColliderGeometry::Kind::Box, center, size, nullptr};
    }
};
