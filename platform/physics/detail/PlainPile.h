#pragma once
// A coin pile in a plain Bullet world left at its defaults: the baseline of bench/physics_pile.
// It lives here because only this folder sees Bullet; nothing in the game uses it (a static
// library's unused object file is not linked into the game).
#include "platform/core/Math.h"

#include <memory>
#include <vector>

namespace physics_detail {

struct PileBox {
    Vector3 center{0, 0, 0};
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};
};

struct PileLayout {
    float coinRadius = 0.3f;
    float coinThickness = 0.08f;
    std::vector<Vector3> coins; // starting centres, coins lying flat
    std::vector<PileBox> statics;
    PileBox pusher; // kinematic, moved by Step
};

class PlainPile {
public:
    explicit PlainPile(const PileLayout& _layout);
    ~PlainPile();
    PlainPile(const PlainPile&) = delete;
    PlainPile& operator=(const PlainPile&) = delete;

    /// Moves the pusher to _pusherCenter over the step, then steps the world by _dt.
    void Step(float _dt, Vector3 _pusherCenter);
    Vector3 CoinPosition(size_t _i) const;
    size_t CoinCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace physics_detail
