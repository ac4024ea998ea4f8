/*
 * Builds clips whose samples are finite and within [-1, 1] and whose rate is positive, repairing
 * the input before the private constructor stores it.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Log.h"
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

AudioClip::AudioClip(std::string _name, std::vector<float> _samples, int _sampleRate)
    : name(std::move(_name)), samples(std::move(_samples)), sampleRate(_sampleRate) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string _name, std::vector<float> _samples,
                                                  int _sampleRate) {
    // Length divides by the rate, so zero must not get through.
    if (_sampleRate <= 0) {
        Log::Warning("audio clip \"" + _name + "\" has no sample rate: taken as " +
                     std::to_string(defaultSampleRate));
        _sampleRate = defaultSampleRate;
    }
    bool repaired = false;
    for (float& v : _samples) {
        // Tested before the range, since a NaN fails both comparisons and would slip past the
        // clamp. So 1.5 becomes 1, but a NaN becomes 0.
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
