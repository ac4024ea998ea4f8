#pragma once
#include "platform/core/Math.h"

/// A half-line from an origin along a unit direction.
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float _distance) const { return origin + direction * _distance; }
};
