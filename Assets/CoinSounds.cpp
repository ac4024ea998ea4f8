// The machine's sounds: struck metal is a handful of inharmonic partials that ring down, the
// higher ones faster; air is noise through a moving band.
#include "Assets/CoinSounds.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"
#include "platform/core/Math.h"

#include <cmath>
#include <string>
#include <vector>

using namespace Synth;

namespace {
constexpr int rate = AudioClip::defaultSampleRate;

struct ClinkRecipe {
    float fundamental;
    Partial partials[4];
    float bounceAt, bounceGain, bouncePitch; // a second, lighter touch; bounceGain 0: none
    float length;
};

// Tuned by ear: small bright coins, each with its own pitch and its own way of settling.
constexpr ClinkRecipe clinks[CoinSounds::clinkVariants] = {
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

std::shared_ptr<AudioClip> CoinSounds::Clink(int _variant) {
    const int v = ((_variant % clinkVariants) + clinkVariants) % clinkVariants;
    const ClinkRecipe& r = clinks[v];
    std::vector<float> s = Silence(r.length);
    const uint32_t seed = 0x9E3779B9u * static_cast<uint32_t>(v + 1);
    Strike(s, 0, 1, r.fundamental, r.partials, seed);
    if (r.bounceGain > 0)
        Strike(s, r.bounceAt, r.bounceGain, r.fundamental * r.bouncePitch, r.partials, seed + 7);
    Finish(s, 0.8f, 0.0005f, 0.03f);
    return AudioClip::FromSamples("CoinClink" + std::to_string(v), std::move(s), rate);
}

std::shared_ptr<AudioClip> CoinSounds::Whoosh() {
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
    return AudioClip::FromSamples("Whoosh", std::move(s), rate);
}

std::shared_ptr<AudioClip> CoinSounds::PayoutChime() {
    constexpr float length = 1.2f;
    std::vector<float> s = Silence(length);
    constexpr Partial bell[4] = {
        {1, 1, 0.9f}, {2.01f, 0.5f, 0.45f}, {3.0f, 0.25f, 0.3f}, {4.17f, 0.15f, 0.2f}};
    constexpr float notes[3] = {1318.5f, 1661.2f, 1975.5f}; // a rising major triad
    for (int n = 0; n < 3; ++n)
        Strike(s, 0.09f * static_cast<float>(n), 1.f - 0.1f * static_cast<float>(n), notes[n], bell,
               0xA5A5u + static_cast<uint32_t>(n));
    Finish(s, 0.7f, 0.0005f, 0.08f);
    return AudioClip::FromSamples("PayoutChime", std::move(s), rate);
}
