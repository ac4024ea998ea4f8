/*
 * Builds mono sounds by mixing struck tones and noise bursts into one float buffer, which is then
 * levelled and faded. Silence fixes the length; Strike and Contact add to the samples already
 * there and drop whatever would run past the end, so several can overlap. Finish belongs last,
 * since it scales by the highest sample of the whole mix and its fades would not cover sound added
 * later.
 */
#include "platform/audio/Synth.h"

#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float twoPi = 2.f * Math::pi;
}

std::vector<float> Synth::Silence(float _seconds, int _rate) {
    return std::vector<float>(static_cast<size_t>(_seconds * static_cast<float>(_rate)), 0.f);
}

void Synth::Finish(std::vector<float>& _s, float _peak, float _fadeIn, float _fadeOut, int _rate) {
    const float rate = static_cast<float>(_rate);
    float highest = 0;
    for (float v : _s)
        highest = std::max(highest, std::abs(v));
    // An all-zero buffer is left as it is, which avoids dividing by zero.
    if (highest > 0)
        for (float& v : _s)
            v *= _peak / highest;
    const size_t in = std::min(_s.size(), static_cast<size_t>(_fadeIn * rate));
    const size_t out = std::min(_s.size(), static_cast<size_t>(_fadeOut * rate));
    for (size_t i = 0; i < in; ++i)
        _s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(out);
        // Counts back from the last sample: with out = 4 the gains from the end are 0, 0.146, 0.5
        // and 0.854.
        _s[_s.size() - 1 - i] *= 0.5f - 0.5f * std::cos(Math::pi * share);
    }
}

void Synth::Strike(std::vector<float>& _out, float _at, float _gain, float _fundamental,
                   std::span<const Partial> _partials, uint32_t _seed, int _rate) {
    const float rate = static_cast<float>(_rate);
    Noise noise{_seed};
    const size_t start = static_cast<size_t>(_at * rate);
    for (size_t k = 0; k < _partials.size(); ++k) {
        const Partial& p = _partials[k];
        const float f = _fundamental * p.ratio;
        if (f > 0.45f * rate) continue; // above what the rate can carry
        // The spread grows with the index: a first partial at 1000 Hz is paired with 1001.2 Hz and
        // beats 1.2 times a second.
        const float detune = 1.f + 0.0012f * static_cast<float>(k + 1);
        // Phases span one full turn. A partial skipped above draws none, so it shifts the phases
        // of those after it.
        const float phase1 = (noise.Next() + 1.f) * Math::pi;
        const float phase2 = (noise.Next() + 1.f) * Math::pi;
        for (size_t i = start; i < _out.size(); ++i) {
            const float t = static_cast<float>(i - start) / rate;
            const float env = std::exp(-t / p.decay);
            // The envelope only falls, so the rest is inaudible: a decay of 0.2 s ends here after
            // about 1.84 s.
            if (env < 1e-4f) break;
            const float onset = std::min(1.f, t / 0.0004f); // struck, yet without a click
            _out[i] += _gain * p.gain * env * onset *
                       (std::sin(twoPi * f * t + phase1) + 0.6f * std::sin(twoPi * f * detune * t + phase2));
        }
    }
    // The tick of the contact itself: a very short burst of bright noise.
    float previous = 0;
    for (size_t i = start; i < std::min(_out.size(), start + static_cast<size_t>(0.006f * rate)); ++i) {
        const float t = static_cast<float>(i - start) / rate;
        const float n = noise.Next();
        _out[i] += _gain * 0.35f * std::exp(-t / 0.0012f) * (n - previous); // differenced: only the highs
        previous = n;
    }
}

void Synth::Contact(std::vector<float>& _out, float _at, float _gain, float _length, float _decay,
                    float _cutoff, uint32_t _seed, int _rate) {
    Noise noise{_seed ? _seed : 1u};
    const float rate = static_cast<float>(_rate);
    // A negative time starts at the first sample.
    const size_t start = static_cast<size_t>(std::max(0.f, _at) * rate);
    const size_t end = std::min(_out.size(), start + static_cast<size_t>(_length * rate));
    // One-pole high-pass: y[n] = a (y[n-1] + x[n] - x[n-1]).
    const float rc = 1.f / (twoPi * std::max(1.f, _cutoff));
    const float a = rc / (rc + 1.f / rate);
    float previousIn = 0, previousOut = 0;
    for (size_t i = start; i < end; ++i) {
        const float t = static_cast<float>(i - start) / rate;
        const float x = noise.Next();
        const float y = a * (previousOut + x - previousIn);
        previousIn = x;
        previousOut = y;
        _out[i] += _gain * std::exp(-t / _decay) * y;
    }
}
