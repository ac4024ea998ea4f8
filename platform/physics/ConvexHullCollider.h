#pragma once
#include "platform/physics/Collider.h"

#include <vector>

/// The convex hull of points in local space (prize toys). Fewer than four points, or points
/// that are not finite, give no shape: logged, and the collider stays out of the world.
class ConvexHullCollider : public Collider {
public:
    std::vector<Vector3> points;
    ColliderGeometry Geometry() const override {
        return {ColliderGeometry::Kind::ConvexHull, {0, 0, 0}, {1, 1, 1}, &points};
    }
};
