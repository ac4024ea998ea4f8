#include "Assets/Scripts/RestoredBodies.h"

#include <algorithm>
#include <cmath>

namespace {
// Cells are counted from here; restored bodies lie within 50 units of the origin.
constexpr int64_t cellSpan = 1 << 20;
} // namespace

RestoredBodies::RestoredBodies(float _radius, float _thickness)
    : radius(std::max(0.f, _radius)), halfThickness(std::max(0.f, _thickness) / 2),
      // A cell is as wide as the farthest a placed body reaches, so the three cells a side around
      // a centre hold every body that can refuse it.
      cellSize(std::max(minSpacing, std::hypot(radius, halfThickness))) {}

int64_t RestoredBodies::Cell(int64_t _x, int64_t _y, int64_t _z) const {
    return ((_x + cellSpan) * 2 * cellSpan + (_y + cellSpan)) * 2 * cellSpan + (_z + cellSpan);
}

int64_t RestoredBodies::CellIndex(float _c) const {
    const float cell = std::floor(_c / cellSize);
    constexpr auto lowest = static_cast<float>(-cellSpan + 2), highest = static_cast<float>(cellSpan - 2);
    if (!(cell > lowest)) return -cellSpan + 2; // also what a coordinate that is not a number gets
    if (!(cell < highest)) return cellSpan - 2;
    return static_cast<int64_t>(cell);
}

bool RestoredBodies::Overlaps(const Body& _placed, const Vector3& _centre) const {
    const Vector3 d = _centre - _placed.centre;
    if (glm::dot(d, d) < minSpacing * minSpacing) return true;
    if (radius <= 0) return false;
    const float along = glm::dot(d, _placed.axis);
    const Vector3 across = d - along * _placed.axis;
    return std::abs(along) < halfThickness && glm::dot(across, across) < radius * radius;
}

RestoredBodies::Verdict RestoredBodies::Place(int _kind, const Vector3& _position,
                                              const Quaternion& _rotation) {
    const size_t kind = _kind == 0 ? 0 : 1;
    if (placed[kind] >= maxPerKind) {
        ++refused;
        return Verdict::Full;
    }
    const int64_t cx = CellIndex(_position.x), cy = CellIndex(_position.y), cz = CellIndex(_position.z);
    for (int64_t x = cx - 1; x <= cx + 1; ++x)
        for (int64_t y = cy - 1; y <= cy + 1; ++y)
            for (int64_t z = cz - 1; z <= cz + 1; ++z) {
                const auto cell = cells.find(Cell(x, y, z));
                if (cell == cells.end()) continue;
                for (const uint32_t i : cell->second)
                    if (Overlaps(bodies[i], _position)) {
                        ++refused;
                        return Verdict::TooClose;
                    }
            }
    cells[Cell(cx, cy, cz)].push_back(static_cast<uint32_t>(bodies.size()));
    bodies.push_back({_position, glm::normalize(_rotation * Vector3(0, 1, 0))});
    ++placed[kind];
    return Verdict::Placed;
}
