#pragma once
// Sound synthesis for clips made in code: struck bodies as sums of ringing modes, the noise of a
// contact, and the finishing of a clip (level and click-free ends). Samples are mono floats at
// AudioClip::defaultSampleRate unless a rate is given. Knows nothing of what is struck.
#include <cstdint>
#include <vector>

namespace Synthesis {

/// Noise of its own, so making sounds never draws from the game's seeded randomness.
struct Noise {
    uint32_t state = 0x2545F491u;
    /// A float in [-1, 1].
    float Next();
};

/// One mode of a struck body: a frequency that rings down exponentially.
struct Mode {
    float frequency = 1000; // Hz
    float gain = 1;
    float decay = 0.2f; // seconds to fall to 1/e
};

/// Silence of _seconds.
std::vector<float> Silence(float _seconds, int _rate = 44100);

/// Adds a strike of _modes at _at seconds, scaled by _gain. Each mode is a pair of slightly
/// detuned sines (two near-equal modes that beat, the shimmer of a struck disc) with a random
/// phase from _seed; modes above what the rate can carry are left out.
void AddStrike(std::vector<float>& _out, float _at, float _gain, const std::vector<Mode>& _modes,
               uint32_t _seed, float _detune = 0.0012f, int _rate = 44100);

/// Adds the noise of the contact itself at _at: a burst of _length seconds falling by _decay
/// seconds, through a one-pole high-pass at _cutoff Hz (bright for metal, duller for glass).
void AddContact(std::vector<float>& _out, float _at, float _gain, float _length, float _decay, float _cutoff,
                uint32_t _seed, int _rate = 44100);

/// Scales to a peak of _peak and rounds off both ends (_fadeIn, _fadeOut seconds), so the clip
/// starts and stops without a click.
void Finish(std::vector<float>& _s, float _peak, float _fadeIn, float _fadeOut, int _rate = 44100);

} // namespace Synthesis
