#pragma once
// RestoredBodies: the bodies a load has placed so far, so that a save cannot pile bodies onto one
// another (the physics' contact pairs grow with the square of such a pile: 800 coins at one point
// took gigabytes) nor restore more of a kind than play can make.
//
// A body is refused when its centre lies within minSpacing of a body already placed, or inside the
// disc of one already placed when a disc is given; and once maxPerKind of its kind are placed.
#include "platform/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class RestoredBodies {
public:
    /// Far above what play leaves on the field (a few hundred coins); the README says so.
    static constexpr size_t maxPerKind = 3000;
    /// Two bodies closer than this are one body restored twice.
    static constexpr float minSpacing = 0.1f;

    /// The shape the placed bodies are checked against: a disc (a coin lying in its local x-z
    /// plane) of _radius and _thickness, or, with both zero, only the spacing.
    explicit RestoredBodies(float _radius = 0, float _thickness = 0);

    enum class Verdict { Placed, TooClose, Full };
    /// Places a body of _kind (0 or 1) at _position with _rotation when there is room, and says
    /// why not otherwise. A placed body is remembered for the bodies that follow.
    Verdict Place(int _kind, const Vector3& _position, const Quaternion& _rotation);

    /// Bodies refused so far (too close or beyond the cap), of all kinds.
    int Refused() const { return refused; }

private:
    struct Body {
        Vector3 centre;
        Vector3 axis; // the disc's axis, in world space
    };
    bool Overlaps(const Body& _placed, const Vector3& _centre) const;
    int64_t CellIndex(float _coordinate) const;
    int64_t Cell(int64_t _x, int64_t _y, int64_t _z) const;

    float radius;
    float halfThickness;
    float cellSize;
    size_t placed[2] = {0, 0};
    int refused = 0;
    std::vector<Body> bodies;
    std::unordered_map<int64_t, std::vector<uint32_t>> cells; // cell -> indexes into bodies
};
