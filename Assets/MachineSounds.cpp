#include "Assets/MachineSounds.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synthesis.h"

#include <string>

using Synthesis::Mode;

namespace {
constexpr float clipPeak = 0.8f; // headroom: several sound at once
constexpr float fadeIn = 0.0005f, fadeOut = 0.03f;

// A small coin rings like a free disc: the ratios of its first modes, each dying faster than the
// one below it; in a pile it is soon damped, so it rings down within its clip. A coin's fundamental lies in
// the low kilohertz.
std::vector<Mode> Disc(float _fundamental, float _ring) {
    return {{_fundamental, 1.0f, 0.105f * _ring},          {_fundamental * 1.73f, 0.55f, 0.075f * _ring},
            {_fundamental * 2.33f, 0.70f, 0.06f * _ring},  {_fundamental * 3.91f, 0.40f, 0.04f * _ring},
            {_fundamental * 4.11f, 0.30f, 0.035f * _ring}, {_fundamental * 6.70f, 0.18f, 0.025f * _ring}};
}

// A steel pin or chrome bar rings like a free bar: fewer, wider spaced modes, the lowest lasting.
std::vector<Mode> Bar(float _fundamental) {
    return {{_fundamental, 0.8f, 0.13f},
            {_fundamental * 2.76f, 0.6f, 0.08f},
            {_fundamental * 5.40f, 0.35f, 0.05f}};
}

// A glass pane gives a short knock: a dull body and a brief glassy ping, both soon damped.
std::vector<Mode> Pane(float _body, float _ping) {
    return {{_body, 1.0f, 0.035f},
            {_body * 2.3f, 0.6f, 0.025f},
            {_ping, 0.45f, 0.06f},
            {_ping * 1.47f, 0.25f, 0.04f}};
}

std::shared_ptr<AudioClip> Make(const std::string& _name, std::vector<float> _s) {
    Synthesis::Finish(_s, clipPeak, fadeIn, fadeOut);
    return AudioClip::FromSamples(_name, std::move(_s));
}

struct CoinOnCoinRecipe {
    float pitchA, pitchB; // the two coins
    float ring;           // how long they ring (1: a coin hanging free)
    float bounceAt, bounceGain;
    float length;
};
constexpr CoinOnCoinRecipe coinOnCoin[MachineSounds::coinOnCoinCount] = {
    {2650, 2870, 1.0f, 0, 0, 0.5f},
    {3120, 2980, 0.8f, 0.048f, 0.45f, 0.45f},
    {2380, 2560, 1.1f, 0.082f, 0.3f, 0.55f},
    {3400, 3650, 0.7f, 0.031f, 0.55f, 0.4f},
};

struct CoinOnMetalRecipe {
    float coinPitch, barPitch;
    float bounceAt, bounceGain;
    float length;
};
constexpr CoinOnMetalRecipe coinOnMetal[MachineSounds::coinOnMetalCount] = {
    {2900, 1520, 0.061f, 0.35f, 0.6f},
    {2500, 1830, 0, 0, 0.55f},
};

struct CoinOnGlassRecipe {
    float coinPitch, body, ping;
    float bounceAt, bounceGain;
    float length;
};
constexpr CoinOnGlassRecipe coinOnGlass[MachineSounds::coinOnGlassCount] = {
    {3000, 1050, 4700, 0.072f, 0.4f, 0.35f},
    {2700, 880, 5300, 0, 0, 0.3f},
};

int Wrap(int _v, int _n) {
    return ((_v % _n) + _n) % _n;
}
} // namespace

std::shared_ptr<AudioClip> MachineSounds::CoinOnCoin(int _variant) {
    const int v = Wrap(_variant, coinOnCoinCount);
    const CoinOnCoinRecipe& r = coinOnCoin[v];
    const uint32_t seed = 0x9E3779B9u * static_cast<uint32_t>(v + 1);
    std::vector<float> s = Synthesis::Silence(r.length);
    // Both coins ring, the struck one louder; the contact itself is a bright tick.
    Synthesis::AddStrike(s, 0, 1.0f, Disc(r.pitchA, r.ring), seed);
    Synthesis::AddStrike(s, 0, 0.6f, Disc(r.pitchB, r.ring * 0.8f), seed + 1);
    Synthesis::AddContact(s, 0, 1.2f, 0.004f, 0.0009f, 5000, seed + 2);
    if (r.bounceGain > 0) {
        Synthesis::AddStrike(s, r.bounceAt, r.bounceGain, Disc(r.pitchA * 1.01f, r.ring * 0.7f), seed + 3);
        Synthesis::AddContact(s, r.bounceAt, 0.6f * r.bounceGain, 0.003f, 0.0007f, 5000, seed + 4);
    }
    return Make("CoinOnCoin" + std::to_string(v), std::move(s));
}

std::shared_ptr<AudioClip> MachineSounds::CoinOnMetal(int _variant) {
    const int v = Wrap(_variant, coinOnMetalCount);
    const CoinOnMetalRecipe& r = coinOnMetal[v];
    const uint32_t seed = 0x85EBCA6Bu * static_cast<uint32_t>(v + 1);
    std::vector<float> s = Synthesis::Silence(r.length);
    // The steel answers lower and longer than the coin; the hard contact rings out bright.
    Synthesis::AddStrike(s, 0, 0.8f, Disc(r.coinPitch, 0.8f), seed);
    Synthesis::AddStrike(s, 0, 0.9f, Bar(r.barPitch), seed + 1, 0.0006f);
    Synthesis::AddContact(s, 0, 1.6f, 0.005f, 0.0011f, 6000, seed + 2);
    if (r.bounceGain > 0) {
        Synthesis::AddStrike(s, r.bounceAt, r.bounceGain, Bar(r.barPitch), seed + 3, 0.0006f);
        Synthesis::AddContact(s, r.bounceAt, r.bounceGain, 0.003f, 0.0008f, 6000, seed + 4);
    }
    return Make("CoinOnMetal" + std::to_string(v), std::move(s));
}

std::shared_ptr<AudioClip> MachineSounds::CoinOnGlass(int _variant) {
    const int v = Wrap(_variant, coinOnGlassCount);
    const CoinOnGlassRecipe& r = coinOnGlass[v];
    const uint32_t seed = 0xC2B2AE35u * static_cast<uint32_t>(v + 1);
    std::vector<float> s = Synthesis::Silence(r.length);
    // The pane's knock leads; the coin, pressed against the glass, rings only briefly.
    Synthesis::AddStrike(s, 0, 1.0f, Pane(r.body, r.ping), seed, 0.003f);
    Synthesis::AddStrike(s, 0, 0.35f, Disc(r.coinPitch, 0.45f), seed + 1);
    Synthesis::AddContact(s, 0, 1.0f, 0.006f, 0.0015f, 2200, seed + 2);
    if (r.bounceGain > 0) {
        Synthesis::AddStrike(s, r.bounceAt, r.bounceGain, Pane(r.body * 1.02f, r.ping), seed + 3, 0.003f);
        Synthesis::AddContact(s, r.bounceAt, 0.7f * r.bounceGain, 0.004f, 0.001f, 2200, seed + 4);
    }
    return Make("CoinOnGlass" + std::to_string(v), std::move(s));
}

std::vector<std::shared_ptr<AudioClip>> MachineSounds::CoinSounds() {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int v = 0; v < coinOnCoinCount; ++v)
        clips.push_back(CoinOnCoin(v));
    for (int v = 0; v < coinOnMetalCount; ++v)
        clips.push_back(CoinOnMetal(v));
    for (int v = 0; v < coinOnGlassCount; ++v)
        clips.push_back(CoinOnGlass(v));
    return clips;
}
