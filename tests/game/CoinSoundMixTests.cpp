// The coin sounds as the game's own mixer plays them: each clip at full scale through the sound
// device, recorded from the mixer, stays clear of clipping, is heard, and rings down into silence.
// Set COINPUSHER_KEEP_WAV to a file name to keep the recording (to listen to it, or measure it
// with sox).
#include "SceneFixture.h"

#include "Assets/CoinSounds.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {
struct Wav {
    int channels = 0, rate = 0;
    std::vector<int16_t> samples;
};

Wav ReadWav(const std::string& _path) {
    std::ifstream in(_path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF") return w;
    uint16_t channels = 0;
    uint32_t rate = 0;
    std::memcpy(&channels, bytes.data() + 22, 2);
    std::memcpy(&rate, bytes.data() + 24, 4);
    w.channels = channels;
    w.rate = static_cast<int>(rate);
    w.samples.resize((bytes.size() - 44) / 2);
    std::memcpy(w.samples.data(), bytes.data() + 44, w.samples.size() * 2);
    return w;
}

double Db(double _level) {
    return 20 * std::log10(std::max(_level, 1e-9));
}
} // namespace

TEST(CoinSoundMix, TheMixerPlaysEachClearOfClippingAndEachRingsDownIntoSilence) {
    Log::SetQuiet(true);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* keep = std::getenv("COINPUSHER_KEEP_WAV");
    const std::string path =
        keep ? keep : (std::filesystem::temp_directory_path() / "coinpusher-coin-sounds.wav").string();
    auto scene = std::make_unique<Scene>();
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    scene->Load();
    AudioListener::SetVolume(1);
    ASSERT_TRUE(Audio::Init({.recordPath = path}));
    const auto clips = CoinSounds::All();
    ASSERT_EQ(clips.size(), 8u);
    constexpr float gap = 0.25f; // of silence between the clips
    for (const auto& clip : clips) {
        source->PlayOneShot(clip, 1);
        std::this_thread::sleep_for(std::chrono::duration<float>(clip->Length() + gap));
    }
    Audio::Shutdown();
    scene.reset();
    const Wav wav = ReadWav(path);
    if (!keep) std::filesystem::remove(path);
    ASSERT_GT(wav.rate, 0);
    ASSERT_GT(wav.samples.size(), static_cast<size_t>(wav.rate * wav.channels));

    // The first channel, as levels of 0..1, in blocks of 5 ms.
    const size_t block = static_cast<size_t>(wav.rate) / 200;
    std::vector<double> peaks;
    int clipped = 0;
    double peak = 0;
    for (size_t i = 0; i + block * wav.channels <= wav.samples.size(); i += block * wav.channels) {
        double p = 0;
        for (size_t k = 0; k < block; ++k) {
            const int16_t v = wav.samples[i + k * wav.channels];
            clipped += (v == 32767 || v == -32768) ? 1 : 0;
            p = std::max(p, std::abs(v / 32768.0));
        }
        peaks.push_back(p);
        peak = std::max(peak, p);
    }
    EXPECT_EQ(clipped, 0);
    EXPECT_LT(Db(peak), -1.0) << "headroom below full scale";
    EXPECT_GT(Db(peak), -6.0) << "the clips play at their own level";

    // Each clip: an onset out of silence, running until 100 ms of silence, and rung down 30 dB
    // before its end (no ring cut off short by the clip's own fade-out).
    auto silent = [&](size_t _k) { return _k >= peaks.size() || Db(peaks[_k]) < -50; };
    int sounds = 0;
    for (size_t i = 0; i < peaks.size();) {
        if (Db(peaks[i]) < -30) {
            ++i;
            continue;
        }
        ++sounds;
        double top = 0;
        size_t end = i;
        for (;; ++end) {
            bool quiet = true;
            for (size_t k = end; k < end + 20 && quiet; ++k)
                quiet = silent(k);
            if (quiet) break;
            top = std::max(top, peaks[end]);
        }
        EXPECT_GT(Db(top), -10.0) << "sound " << sounds;
        EXPECT_LT(static_cast<double>(end - i) * 0.005, 0.7)
            << "sound " << sounds << " rings down within 0.7 s";
        const size_t tail = end >= i + 12 ? end - 12 : i;
        EXPECT_LT(Db(peaks[tail]) - Db(top), -30.0) << "sound " << sounds << " 60 ms before its end";
        i = end;
    }
    EXPECT_EQ(sounds, 8);
}
