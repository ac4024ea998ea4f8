#pragma once
// AudioClip: a short mono sound kept as samples in memory. Clips are shared (shared_ptr): a
// source, the game's sound lists and the sounds playing right now may all hold the same one, and
// a clip lives while any of them does. Sounds can be made in code (Synth.h), so no sound files
// are needed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioClip {
public:
    static constexpr int defaultSampleRate = 44100;

    /// A clip from samples in [-1, 1] at _sampleRate. Samples outside are clamped and NaNs
    /// silenced (logged); a rate that is not positive is logged and taken as the default.
    static std::shared_ptr<AudioClip> FromSamples(std::string _name, std::vector<float> _samples,
                                                  int _sampleRate = defaultSampleRate);

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    float Length() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
    const std::vector<float>& Samples() const { return samples; }

private:
    friend struct AudioClipDevice;
    AudioClip(std::string _name, std::vector<float> _samples, int _sampleRate);
    std::string name;
    std::vector<float> samples;
    int sampleRate;
    // The device's own copy, made on the first play while the device is open.
    std::shared_ptr<void> deviceCopy;
    uint32_t deviceCopyGeneration = 0;
};
