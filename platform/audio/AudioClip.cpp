// Clips, and the machine's sounds made in code: struck metal is a handful of inharmonic partials
// that ring down, the higher ones faster; air is noise through a moving band.
#include "platform/audio/AudioClip.h"

#include "platform/core/Log.h"
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int rate = AudioClip::defaultSampleRate;
constexpr float twoPi = 2.f * Math::pi;

// Noise of our own, so making sounds never draws from the game's seeded randomness.
struct Noise {
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};

std::vector<float> Silence(float _seconds) {
    return std::vector<float>(static_cast<size_t>(_seconds * static_cast<float>(rate)), 0.f);
}

// Scales to a peak of _peak and rounds off both ends, so the clip starts and stops without a click.
void Finish(std::vector<float>& _s, float _peak, float _fadeIn, float _fadeOut) {
    float highest = 0;
    for (float v : _s)
        highest = std::max(highest, std::abs(v));
    if (highest > 0)
        for (float& v : _s)
            v *= _peak / highest;
    const size_t in = std::min(_s.size(), static_cast<size_t>(_fadeIn * rate));
    const size_t out = std::min(_s.size(), static_cast<size_t>(_fadeOut * rate));
    for (size_t i = 0; i < in; ++i)
        _s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(out);
        _s[_s.size() - 1 - i] *= 0.5f - 0.5f * std::cos(Math::pi * share);
    }
}

// One partial of a struck body: a pair of slightly detuned sines (the shimmer of a real coin,
// whose two near-equal modes beat) ringing down exponentially.
struct Partial {
    float ratio, gain, decay;
};

void Strike(std::vector<float>& _out, float _at, float _gain, float _fundamental, const Partial* _partials,
            int _count, uint32_t _seed) {
    Noise noise{_seed};
    const size_t start = static_cast<size_t>(_at * rate);
    for (int k = 0; k < _count; ++k) {
        const Partial& p = _partials[k];
        const float f = _fundamental * p.ratio;
        if (f > 0.45f * rate) continue; // above what the rate can carry
        const float detune = 1.f + 0.0012f * static_cast<float>(k + 1);
        const float phase1 = (noise.Next() + 1.f) * Math::pi;
        const float phase2 = (noise.Next() + 1.f) * Math::pi;
        for (size_t i = start; i < _out.size(); ++i) {
            const float t = static_cast<float>(i - start) / rate;
            const float env = std::exp(-t / p.decay);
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

struct ClinkRecipe {
    float fundamental;
    Partial partials[4];
    float bounceAt, bounceGain, bouncePitch; // a second, lighter touch; bounceGain 0: none
    float length;
};

// Tuned by ear: small bright coins, each with its own pitch and its own way of settling.
constexpr ClinkRecipe clinks[AudioClip::coinClinkVariants] = {
    {2350,
     {{1, 1, 0.30f}, {2.41f, 0.7f, 0.18f}, {3.93f, 0.45f, 0.11f}, {5.78f, 0.25f, 0.07f}},
     0,
     0,
     1,
     0.45f},
    {2780,
     {{1, 1, 0.24f}, {2.09f, 0.6f, 0.15f}, {3.47f, 0.5f, 0.09f}, {5.21f, 0.3f, 0.05f}},
     0.052f,
     0.45f,
     1.06f,
     0.45f},
    {1980,
     {{1, 0.9f, 0.36f}, {2.63f, 0.8f, 0.20f}, {4.42f, 0.4f, 0.12f}, {6.29f, 0.2f, 0.08f}},
     0.085f,
     0.35f,
     0.97f,
     0.5f},
    {3150,
     {{1, 1, 0.20f}, {1.87f, 0.55f, 0.12f}, {3.16f, 0.4f, 0.08f}, {4.71f, 0.3f, 0.05f}},
     0.034f,
     0.55f,
     1.11f,
     0.4f},
};
} // namespace

AudioClip::AudioClip(std::string _name, std::vector<float> _samples, int _sampleRate)
    : name(std::move(_name)), samples(std::move(_samples)), sampleRate(_sampleRate) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string _name, std::vector<float> _samples,
                                                  int _sampleRate) {
    if (_sampleRate <= 0) {
        Log::Warning("audio clip \"" + _name + "\" has no sample rate: taken as " + std::to_string(rate));
        _sampleRate = rate;
    }
    bool repaired = false;
    for (float& v : _samples) {
        if (!Math::IsFinite(v)) {
            v = 0;
            repaired = true;
        } else if (v > 1.f || v < -1.f) {
            v = std::clamp(v, -1.f, 1.f);
            repaired = true;
        }
    }
    if (repaired) Log::Warning("audio clip \"" + _name + "\" had samples out of range: clamped");
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(_name), std::move(_samples), _sampleRate));
}

std::shared_ptr<AudioClip> AudioClip::CoinClink(int _variant) {
    const int v = ((_variant % coinClinkVariants) + coinClinkVariants) % coinClinkVariants;
    const ClinkRecipe& r = clinks[v];
    std::vector<float> s = Silence(r.length);
    const uint32_t seed = 0x9E3779B9u * static_cast<uint32_t>(v + 1);
    Strike(s, 0, 1, r.fundamental, r.partials, 4, seed);
    if (r.bounceGain > 0)
        Strike(s, r.bounceAt, r.bounceGain, r.fundamental * r.bouncePitch, r.partials, 4, seed + 7);
    Finish(s, 0.8f, 0.0005f, 0.03f);
    return std::shared_ptr<AudioClip>(new AudioClip("CoinClink" + std::to_string(v), std::move(s), rate));
}

std::shared_ptr<AudioClip> AudioClip::Whoosh() {
    constexpr float length = 0.5f;
    std::vector<float> s = Silence(length);
    Noise noise{0x2545F491u};
    float low = 0, band = 0;
    constexpr float damping = 0.9f; // a wide band: breath, not a whistle
    for (size_t i = 0; i < s.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(s.size());
        // The band rises as the thing passes and falls away behind it.
        const float centre = 400.f * std::pow(5.5f, std::sin(Math::pi * std::pow(u, 0.8f)));
        const float f = 2.f * std::sin(Math::pi * centre / rate);
        const float high = noise.Next() - low - damping * band;
        band += f * high;
        low += f * band;
        const float swell = std::sin(Math::pi * u);
        s[i] = band * swell * swell;
    }
    Finish(s, 0.5f, 0.005f, 0.03f);
    return std::shared_ptr<AudioClip>(new AudioClip("Whoosh", std::move(s), rate));
}

std::shared_ptr<AudioClip> AudioClip::PayoutChime() {
    constexpr float length = 1.2f;
    std::vector<float> s = Silence(length);
    constexpr Partial bell[4] = {
        {1, 1, 0.9f}, {2.01f, 0.5f, 0.45f}, {3.0f, 0.25f, 0.3f}, {4.17f, 0.15f, 0.2f}};
    constexpr float notes[3] = {1318.5f, 1661.2f, 1975.5f}; // a rising major triad
    for (int n = 0; n < 3; ++n)
        Strike(s, 0.09f * static_cast<float>(n), 1.f - 0.1f * static_cast<float>(n), notes[n], bell, 4,
               0xA5A5u + static_cast<uint32_t>(n));
    Finish(s, 0.7f, 0.0005f, 0.08f);
    return std::shared_ptr<AudioClip>(new AudioClip("PayoutChime", std::move(s), rate));
}
