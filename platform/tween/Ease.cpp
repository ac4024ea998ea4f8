/*
 * Computes each ease curve as a closed formula of the progress, with no state between calls. The
 * ends are answered before the switch, so they are exactly 0 and 1 whatever the rounding, and the
 * formulas only see values strictly between.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace {
constexpr float halfPi = 1.57079632679490f;
constexpr float pi = 3.14159265358979f;
// Sets how far OutBack overshoots: with 1.70158 it peaks near 1.1 at a progress of about 0.58.
constexpr float backOvershoot = 1.70158f;
} // namespace

float Easing::Evaluate(Ease _ease, float _t) {
    if (!(_t > 0.f)) return 0.f; // also a NaN
    if (_t >= 1.f) return 1.f;
    const float t = _t;
    switch (_ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.f - std::cos(t * halfPi);
    case Ease::OutSine:
        return std::sin(t * halfPi);
    case Ease::InOutSine:
        return 0.5f * (1.f - std::cos(t * pi));
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.f - t);
    case Ease::InOutQuad:
        // The halves meet at 0.5: 2 * 0.25 on one side, 1 - 2 * 0.25 on the other.
        return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = 1.f - t;
        return 1.f - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4.f * t * t * t;
        const float u = 1.f - t;
        return 1.f - 4.f * u * u * u;
    }
    case Ease::InCirc:
        return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc: {
        const float u = 1.f - t;
        return std::sqrt(1.f - u * u);
    }
    case Ease::InOutCirc: {
        if (t < 0.5f) return 0.5f * (1.f - std::sqrt(1.f - 4.f * t * t));
        const float u = 2.f - 2.f * t;
        return 0.5f * (1.f + std::sqrt(1.f - u * u));
    }
    case Ease::OutBack: {
        const float u = t - 1.f;
        return 1.f + (backOvershoot + 1.f) * u * u * u + backOvershoot * u * u;
    }
    }
    return t;
}
