#pragma once
// How a collider's surface behaves in contact: friction and bounce. Copied by value into a
// collider; two touching surfaces use the average of their values.
struct PhysicMaterial {
    /// 0: ice, 1: rubber on rubber. Negative values are taken as 0.
    float friction = 0.6f;
    /// 0: no bounce, 1: a perfectly elastic bounce. Clamped to [0, 1].
    float bounciness = 0.f;
};
