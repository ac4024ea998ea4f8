// The machine's sounds: struck metal is a handful of inharmonic partials that ring down, the
// higher ones faster; glass a short knock; air is noise through a moving band.
#include "Assets/CoinSounds.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"
#include "platform/core/Math.h"

#include <cmath>
#include <functional>
#include <future>
#include <string>
#include <vector>

using namespace Synth;

namespace {
constexpr int rate = AudioClip::defaultSampleRate;

constexpr float clipPeak = 0.8f; // headroom: several sound at once
constexpr float fadeIn = 0.0005f, fadeOut = 0.03f;

// A small coin rings like a free disc: the ratios of its first modes, each dying faster than the
// one below it; in a pile it is soon damped, so it rings down within its clip.
constexpr Partial disc[6] = {{1, 1.0f, 0.105f},     {1.73f, 0.55f, 0.075f}, {2.33f, 0.70f, 0.06f},
                             {3.91f, 0.40f, 0.04f}, {4.11f, 0.30f, 0.035f}, {6.70f, 0.18f, 0.025f}};
// A coin held against the glass is damped at once.
constexpr Partial dampedDisc[4] = {
    {1, 1.0f, 0.05f}, {1.73f, 0.55f, 0.035f}, {2.33f, 0.70f, 0.03f}, {3.91f, 0.40f, 0.02f}};
// A steel pin or chrome bar rings like a free bar: fewer, wider spaced modes, the lowest lasting.
constexpr Partial bar[3] = {{1, 0.8f, 0.13f}, {2.76f, 0.6f, 0.08f}, {5.40f, 0.35f, 0.05f}};
// A glass pane gives a short knock: a dull body and a brief glassy ping, both soon damped.
constexpr Partial pane[4] = {
    {1, 1.0f, 0.035f}, {2.3f, 0.6f, 0.025f}, {4.5f, 0.45f, 0.06f}, {6.6f, 0.25f, 0.04f}};

struct ClinkRecipe {
    float pitchA, pitchB;       // the struck coin and the one it strikes
    float bounceAt, bounceGain; // a second, lighter touch; bounceGain 0: none
    float length;
};
// Tuned by ear: small bright coins, each pair with its own pitch and its own way of settling.
constexpr ClinkRecipe clinks[CoinSounds::clinkVariants] = {
    {2650, 2870, 0, 0, 0.5f},
    {3120, 2980, 0.048f, 0.45f, 0.45f},
    {2380, 2560, 0.082f, 0.3f, 0.55f},
    {3400, 3650, 0.031f, 0.55f, 0.45f},
};

struct MetalRecipe {
    float coinPitch, steelPitch, bounceAt, bounceGain, length;
};
constexpr MetalRecipe metals[CoinSounds::metalVariants] = {{2900, 1520, 0.061f, 0.35f, 0.6f},
                                                           {2500, 1830, 0, 0, 0.55f}};

struct GlassRecipe {
    float coinPitch, body, bounceAt, bounceGain, length;
};
constexpr GlassRecipe glasses[CoinSounds::glassVariants] = {{3000, 1050, 0.072f, 0.4f, 0.35f},
                                                            {2700, 880, 0, 0, 0.3f}};

int Wrap(int _v, int _n) {
    return ((_v % _n) + _n) % _n;
}

std::shared_ptr<AudioClip> Made(const std::string& _name, std::vector<float> _s) {
    Finish(_s, clipPeak, fadeIn, fadeOut);
    return AudioClip::FromSamples(_name, std::move(_s), rate);
}
} // namespace

std::shared_ptr<AudioClip> CoinSounds::Clink(int _variant) {
    const int v = Wrap(_variant, clinkVariants);
    const ClinkRecipe& r = clinks[v];
    const uint32_t seed = 0x9E3779B9u * static_cast<uint32_t>(v + 1);
    std::vector<float> s = Silence(r.length);
    // Both coins ring, the struck one louder.
    Strike(s, 0, 1.0f, r.pitchA, disc, seed);
    Strike(s, 0, 0.6f, r.pitchB, disc, seed + 1);
    if (r.bounceGain > 0) Strike(s, r.bounceAt, r.bounceGain, r.pitchA * 1.01f, disc, seed + 3);
    return Made("CoinClink" + std::to_string(v), std::move(s));
}

std::shared_ptr<AudioClip> CoinSounds::OnMetal(int _variant) {
    const int v = Wrap(_variant, metalVariants);
    const MetalRecipe& r = metals[v];
    const uint32_t seed = 0x85EBCA6Bu * static_cast<uint32_t>(v + 1);
    std::vector<float> s = Silence(r.length);
    // The steel answers lower than the coin; the hard contact rings out bright.
    Strike(s, 0, 0.8f, r.coinPitch, disc, seed);
    Strike(s, 0, 0.9f, r.steelPitch, bar, seed + 1);
    Contact(s, 0, 1.4f, 0.005f, 0.0011f, 6000, seed + 2);
    if (r.bounceGain > 0) Strike(s, r.bounceAt, r.bounceGain, r.steelPitch, bar, seed + 3);
    return Made("CoinOnMetal" + std::to_string(v), std::move(s));
}

std::shared_ptr<AudioClip> CoinSounds::OnGlass(int _variant) {
    const int v = Wrap(_variant, glassVariants);
    const GlassRecipe& r = glasses[v];
    const uint32_t seed = 0xC2B2AE35u * static_cast<uint32_t>(v + 1);
    std::vector<float> s = Silence(r.length);
    // The pane's knock leads, with a dull thud of contact; the coin rings only briefly.
    Strike(s, 0, 1.0f, r.body, pane, seed);
    Strike(s, 0, 0.35f, r.coinPitch, dampedDisc, seed + 1);
    Contact(s, 0, 1.0f, 0.006f, 0.0015f, 2200, seed + 2);
    if (r.bounceGain > 0) {
        Strike(s, r.bounceAt, r.bounceGain, r.body * 1.02f, pane, seed + 3);
        Contact(s, r.bounceAt, 0.7f * r.bounceGain, 0.004f, 0.001f, 2200, seed + 4);
    }
    return Made("CoinOnGlass" + std::to_string(v), std::move(s));
}

std::vector<std::shared_ptr<AudioClip>> CoinSounds::All() {
    std::vector<std::function<std::shared_ptr<AudioClip>()>> makers;
    for (int v = 0; v < clinkVariants; ++v)
        makers.emplace_back([v] { return Clink(v); });
    for (int v = 0; v < metalVariants; ++v)
        makers.emplace_back([v] { return OnMetal(v); });
    for (int v = 0; v < glassVariants; ++v)
        makers.emplace_back([v] { return OnGlass(v); });
    std::vector<std::shared_ptr<AudioClip>> clips;
#if defined(__EMSCRIPTEN__)
    for (const auto& make : makers) // the page runs on one thread
        clips.push_back(make());
#else
    // Each clip is synthesised on its own thread: together they took a tenth of the game's start.
    std::vector<std::future<std::shared_ptr<AudioClip>>> made;
    for (const auto& make : makers)
        made.push_back(std::async(std::launch::async, make));
    for (auto& clip : made)
        clips.push_back(clip.get());
#endif
    return clips;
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
