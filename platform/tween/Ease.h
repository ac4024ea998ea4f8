#pragma once
// Ease curves: how a tween's progress (0 at its start, 1 at its end) turns into the share of the
// way from the start value to the end value. Every curve gives 0 at 0 and 1 at 1.
#include <cstdint>

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad, // the default of every tween
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InCirc,
    OutCirc,
    InOutCirc,
    OutBack, // overshoots a little past the end value before settling
};

namespace Easing {
/// The curve's value at progress _t. _t is clamped to [0, 1]; a NaN reads as 0. An unknown
/// curve reads as Linear.
float Evaluate(Ease _ease, float _t);
} // namespace Easing
