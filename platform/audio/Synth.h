#pragma once
// Synth: the pieces the game's sounds are made of in code. Struck metal is a handful of
// inharmonic partials that ring down, the higher ones faster; Finish sets the peak and rounds
// off the ends. Samples are mono floats at a given rate.
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Synth {
/// Noise of its own, so making sounds never draws from the game's seeded randomness.
struct Noise {
    uint32_t state;
    /// The next value in [-1, 1).
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};

/// _seconds of silence.
std::vector<float> Silence(float _seconds, int _rate = AudioClip::defaultSampleRate);

/// Scales to a peak of _peak and rounds off both ends (fades in seconds), so the clip starts and
/// stops without a click.
void Finish(std::vector<float>& _samples, float _peak, float _fadeIn, float _fadeOut,
            int _rate = AudioClip::defaultSampleRate);

/// One partial of a struck body: its frequency as a multiple of the fundamental, its gain, and
/// the seconds in which it falls to 1/e.
struct Partial {
    float ratio, gain, decay;
};

/// Adds a strike at _at seconds: each partial as a pair of slightly detuned sines (the shimmer of
/// two near-equal modes beating) ringing down, and the short bright tick of the contact. _seed
/// picks the phases; the same seed gives the same sound.
void Strike(std::vector<float>& _out, float _at, float _gain, float _fundamental,
            std::span<const Partial> _partials, uint32_t _seed, int _rate = AudioClip::defaultSampleRate);

/// Adds the noise of a contact at _at: a burst of _length seconds falling to 1/e in _decay
/// seconds, through a one-pole high-pass at _cutoff Hz (bright for metal, duller for glass).
void Contact(std::vector<float>& _out, float _at, float _gain, float _length, float _decay, float _cutoff,
             uint32_t _seed, int _rate = AudioClip::defaultSampleRate);
} // namespace Synth
