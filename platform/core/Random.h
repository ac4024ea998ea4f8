#pragma once
// The game's one source of randomness. Seed it once (--seed) and every run plays the same.
#include "platform/core/Math.h"

#include <cstdint>

struct Random {
    static void InitState(uint64_t _seed);
    /// A whole number from _min up to, but not including, _max (_min when the range is empty).
    static int Range(int _min, int _max);
    /// A float from _min to _max, both ends included.
    static float Range(float _min, float _max);
    /// A float from 0 to 1, both included.
    static float Value();
    /// A point inside the unit sphere.
    static Vector3 InsideUnitSphere();
    /// A point inside the unit circle.
    static Vector2 InsideUnitCircle();
    /// A uniformly random rotation.
    static Quaternion Rotation();
};
