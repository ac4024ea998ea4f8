/*
 * Draws all random values from one generator held in this file, so a seed fixes the whole
 * sequence. Whole numbers go through Bounded, floats through Value, and the shapes and rotations
 * are built from those.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace {
// PCG32: small, fast and the same on every platform, unlike the standard distributions.
struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t inc = 0xda3e39cb94b95bdbULL;
    uint32_t Next() {
        const uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
    }
    void Seed(uint64_t _seed) {
        state = 0;
        // The increment must be odd for the generator to reach its full period.
        inc = (_seed << 1u) | 1u;
        Next();
        state += _seed ^ 0x9e3779b97f4a7c15ULL;
        Next();
    }
};
Pcg32 rng;

// Below the bound without modulo bias.
uint32_t Bounded(uint32_t _bound) {
    // The remainder of 2^32 by the bound, which must not be zero. For 6 it is 4: draws 0 to 3 are
    // thrown away and the rest split evenly into six.
    const uint32_t threshold = (0u - _bound) % _bound;
    for (;;) {
        const uint32_t r = rng.Next();
        if (r >= threshold) return r % _bound;
    }
}
} // namespace

void Random::InitState(uint64_t _seed) {
    rng.Seed(_seed);
}

int Random::Range(int _min, int _max) {
    if (_max <= _min) return _min;
    // Taken in 64 bits, since _max - _min can overflow an int.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(_max) - _min);
    return static_cast<int>(static_cast<int64_t>(_min) + Bounded(span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come up.
    return static_cast<float>(rng.Next() >> 8) / 16777215.0f;
}

float Random::Range(float _min, float _max) {
    return _min + (_max - _min) * Value();
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        // Draws from the cube until a point falls in the sphere, about 52 in 100, which keeps the
        // spread even.
        const Vector3 v(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(v, v) <= 1.f) return v;
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const Vector2 v(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(v, v) <= 1.f) return v;
    }
}

Quaternion Random::Rotation() {
    const float u1 = Value(), u2 = Value() * 2 * Math::pi, u3 = Value() * 2 * Math::pi;
    // The squares of a and b sum to 1, so the quaternion has unit length up to rounding.
    const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return glm::normalize(Quaternion(a * std::cos(u2), a * std::sin(u2), b * std::sin(u3), b * std::cos(u3)));
}
