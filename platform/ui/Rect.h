#pragma once
// Rect: an axis-aligned rectangle of the HUD, given by its lower-left corner and its size (y up).
#include "platform/core/Math.h"

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float _x, float _y, float _width, float _height)
        : x(_x), y(_y), width(_width), height(_height) {}

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 Size() const { return {width, height}; }
    /// Edges count as inside; a NaN point is never inside.
    bool Contains(Vector2 _p) const {
        return _p.x >= x && _p.x <= x + width && _p.y >= y && _p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};
