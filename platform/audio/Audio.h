#pragma once
// The sound device. The app opens it once at start; headless runs and machines without a device
// leave it closed, and then every sound call is a silent no-op.
#include <string>

struct AudioSettings {
    /// False in headless runs: nothing is opened and nothing sounds.
    bool enabled = true;
    int frequency = 44100;
    /// Sounds that may play at once; when all are busy the oldest gives way to a new one.
    int channels = 24;
    /// Samples per device buffer: smaller answers sooner, larger is safer on a slow machine.
    int bufferSamples = 1024;
    /// Not empty: everything the mixer plays is also written to this WAV file (16-bit PCM, the
    /// device's rate and channels) when the device closes, to check the sounds by ear and measure.
    std::string recordPath{};
};

struct Audio {
    /// Opens the device (closing an open one first). Returns whether sound is on; a missing
    /// device is logged and leaves it off.
    static bool Init(const AudioSettings& _settings = {});
    /// Stops every sound and closes the device. Clips stay usable for a later Init.
    static void Shutdown();
    static bool IsEnabled();
    /// Sounds playing right now (0 while off).
    static int PlayingCount();
};
