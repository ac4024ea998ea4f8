/*
 * Makes mono clips from decaying sine pairs and filtered noise. Silence gives a buffer of fixed
 * length, AddStrike and AddContact mix into it from a start time up to its end at most, and Finish
 * then sets the level and fades the ends. Each adding call seeds its own Noise, so the calls share
 * no random state and their order does not change the phases or the noise.
 */
#include "platform/audio/Synthesis.h"

#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace Synthesis {

float Noise::Next() {
    // A xorshift state of zero would stay zero for good, which is why both users below replace a
    // zero seed with 1.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.f - 1.f;
}

std::vector<float> Silence(float _seconds, int _rate) {
    return std::vector<float>(static_cast<size_t>(std::max(0.f, _seconds) * static_cast<float>(_rate)), 0.f);
}

void AddStrike(std::vector<float>& _out, float _at, float _gain, const std::vector<Mode>& _modes,
               uint32_t _seed, float _detune, int _rate) {
    Noise noise{_seed ? _seed : 1u};
    const float rate = static_cast<float>(_rate);
    const size_t start = static_cast<size_t>(std::max(0.f, _at) * rate);
    for (size_t k = 0; k < _modes.size(); ++k) {
        const Mode& m = _modes[k];
        // A decay of zero would make the first envelope 0/0, so such modes are skipped too. At
        // 44100 Hz the frequency limit is 19845 Hz.
        if (m.frequency > 0.45f * rate || m.decay <= 0) continue;
        const float detune = 1.f + _detune * static_cast<float>(k + 1);
        const float phase1 = (noise.Next() + 1.f) * Math::pi;
        const float phase2 = (noise.Next() + 1.f) * Math::pi;
        // Radians per sample: 1000 Hz at a rate of 44100 gives about 0.1425.
        const float w1 = 2.f * Math::pi * m.frequency / rate, w2 = w1 * detune;
        for (size_t i = start; i < _out.size(); ++i) {
            const float t = static_cast<float>(i - start) / rate;
            const float env = std::exp(-t / m.decay);
            if (env < 1e-4f) break;
            const float onset = std::min(1.f, t / 0.0004f); // struck, yet without a click
            const float n = static_cast<float>(i - start);
            _out[i] +=
                _gain * m.gain * env * onset * (std::sin(w1 * n + phase1) + 0.6f * std::sin(w2 * n + phase2));
        }
    }
}

void AddContact(std::vector<float>& _out, float _at, float _gain, float _length, float _decay, float _cutoff,
                uint32_t _seed, int _rate) {
    Noise noise{_seed ? _seed : 1u};
    const float rate = static_cast<float>(_rate);
    const size_t start = static_cast<size_t>(std::max(0.f, _at) * rate);
    const size_t end = std::min(_out.size(), start + static_cast<size_t>(_length * rate));
    // One-pole high-pass: y[n] = a (y[n-1] + x[n] - x[n-1]).
    const float rc = 1.f / (2.f * Math::pi * std::max(1.f, _cutoff));
    // A higher cutoff gives a smaller factor: at a rate of 44100, 1000 Hz gives about 0.875 and
    // 5000 Hz about 0.584.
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

void Finish(std::vector<float>& _s, float _peak, float _fadeIn, float _fadeOut, int _rate) {
    float highest = 0;
    for (float v : _s)
        highest = std::max(highest, std::abs(v));
    if (highest > 0)
        for (float& v : _s)
            v *= _peak / highest;
    // The fades come after the scaling, so a peak inside a faded stretch ends up below _peak.
    const float rate = static_cast<float>(_rate);
    const size_t in = std::min(_s.size(), static_cast<size_t>(_fadeIn * rate));
    const size_t out = std::min(_s.size(), static_cast<size_t>(_fadeOut * rate));
    for (size_t i = 0; i < in; ++i)
        _s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(out);
        _s[_s.size() - 1 - i] *= 0.5f - 0.5f * std::cos(Math::pi * share);
    }
}

} // namespace Synthesis
