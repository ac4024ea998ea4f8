// The sound device on SDL2_mixer: one mixer channel per sound playing at once.
#include "platform/audio/detail/AudioDevice.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"

#include "platform/core/Log.h"
#include "platform/core/Math.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace {
// What one mixer channel was last given; the index in Device::channels is the mixer's channel
// number. An entry is not cleared when its sound ends, so readers also ask Mix_Playing.
struct Channel {
    ObjectId owner{};
    uint32_t serial = 0;
    std::shared_ptr<AudioClip> clip; // kept while the channel may still be playing it
};

// State shared by the functions below. The fields from frequency to outputChannels describe the
// device as opened, while generation, serials and masterVolume carry over from one opening to the
// next.
struct Device {
    bool open = false;
    uint32_t generation = 0; // rises with every open, so clips can tell a stale copy
    int frequency = 0;
    uint16_t format = 0;
    int outputChannels = 0;
    std::vector<Channel> channels;
    uint32_t serials = 0;
    float masterVolume = 1;
};
Device device;

// What the mixer plays, kept for a WAV file; filled on the audio thread.
struct Recording {
    std::mutex lock;
    std::string path;
    std::vector<int16_t> samples; // interleaved, the device's channels
};
Recording recording;

// The mixer calls this with each finished buffer, hence the lock. Init installs it only for a
// 16-bit format, which is why the byte count is halved: 4096 bytes are 2048 values, or 1024 stereo
// frames.
void RecordMix(void*, Uint8* _stream, int _bytes) {
    std::lock_guard<std::mutex> guard(recording.lock);
    const auto* s = reinterpret_cast<const int16_t*>(_stream);
    recording.samples.insert(recording.samples.end(), s, s + _bytes / 2);
}

// Callers name T explicitly because it sets the width of the field in the file: 2 bytes for
// uint16_t, 4 for uint32_t.
template <class T> void Put(std::ofstream& _out, T _v) {
    _out.write(reinterpret_cast<const char*>(&_v), sizeof _v); // WAV is little-endian, as are we
}

// Writes a 44-byte header and then the samples. It takes rate and channel count from device, so it
// must run before another opening replaces them. An empty path means no recording was asked for.
void WriteRecording() {
    std::lock_guard<std::mutex> guard(recording.lock);
    if (recording.path.empty()) return;
    std::ofstream out(recording.path, std::ios::binary);
    const auto channels = static_cast<uint16_t>(device.outputChannels);
    const auto rate = static_cast<uint32_t>(device.frequency);
    const auto bytes = static_cast<uint32_t>(recording.samples.size() * 2);
    out.write("RIFF", 4);
    // The size of all that follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data chunk's header, then the samples. One second of stereo at 44100 is 176400 bytes,
    // giving 176436.
    Put<uint32_t>(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put<uint32_t>(out, 16);
    Put<uint16_t>(out, 1); // PCM
    Put<uint16_t>(out, channels);
    Put<uint32_t>(out, rate);
    Put<uint32_t>(out, rate * channels * 2);
    Put<uint16_t>(out, static_cast<uint16_t>(channels * 2));
    Put<uint16_t>(out, 16);
    out.write("data", 4);
    Put<uint32_t>(out, bytes);
    out.write(reinterpret_cast<const char*>(recording.samples.data()), bytes);
    if (out)
        Log::Info("sound recorded to " + recording.path);
    else
        Log::Warning("the sound recording could not be written to " + recording.path);
    // An empty path marks the recording as done, so a later Shutdown does not write the file
    // again.
    recording.path.clear();
    recording.samples.clear();
}

int MixVolume(float _gain) {
    // Maps 0..1 to the mixer's 0..128 steps, rounding to the nearest: 0.5 gives 64, and 0.003
    // gives 0.
    return static_cast<int>(std::lround(Math::Clamp01(_gain) * MIX_MAX_VOLUME));
}

// The device's copy of a clip: its samples converted to the device's format, and the mixer's
// chunk over them.
struct DeviceCopy {
    // The chunk points into this buffer without owning it, so pcm must not be resized once the
    // chunk is made and has to outlive it.
    std::vector<uint8_t> pcm;
    Mix_Chunk* chunk = nullptr;
    uint32_t generation = 0;
    ~DeviceCopy() {
        if (!chunk) return;
        if (device.open && device.generation == generation)
            Mix_FreeChunk(chunk); // also stops any channel still on it
        else
            SDL_free(chunk); // its device is gone; the chunk is only the header over pcm
    }
};
} // namespace

struct AudioClipDevice {
    static Mix_Chunk* ChunkFor(AudioClip& _clip) {
        // A copy from the current opening is reused. An older one may have another format or rate,
        // so it is dropped and made anew from the clip's samples.
        if (_clip.deviceCopy && _clip.deviceCopyGeneration == device.generation)
            return static_cast<DeviceCopy*>(_clip.deviceCopy.get())->chunk;
        _clip.deviceCopy.reset();
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, _clip.sampleRate, device.format,
                              static_cast<Uint8>(device.outputChannels), device.frequency) < 0) {
            Log::Warning("audio clip \"" + _clip.name + "\" cannot be converted: " + SDL_GetError());
            return nullptr;
        }
        auto copy = std::make_shared<DeviceCopy>();
        copy->generation = device.generation;
        const size_t bytes = _clip.samples.size() * sizeof(float);
        // SDL converts in place and may need more room on the way than the source takes, so the
        // buffer is sized by len_mult first and cut to the real length afterwards.
        copy->pcm.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
        std::memcpy(copy->pcm.data(), _clip.samples.data(), bytes);
        cvt.buf = copy->pcm.data();
        cvt.len = static_cast<int>(bytes);
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
            Log::Warning("audio clip \"" + _clip.name + "\" cannot be converted: " + SDL_GetError());
            return nullptr;
        }
        copy->pcm.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
        copy->chunk = Mix_QuickLoad_RAW(copy->pcm.data(), static_cast<Uint32>(copy->pcm.size()));
        if (!copy->chunk) {
            Log::Warning("audio clip \"" + _clip.name + "\" refused by the mixer: " + Mix_GetError());
            return nullptr;
        }
        // Stored only after every step has worked; after a failure the clip has no copy and the
        // next play tries again.
        _clip.deviceCopy = copy;
        _clip.deviceCopyGeneration = device.generation;
        return copy->chunk;
    }
};

// ---------------------------------------------------------------- the device

bool Audio::Init(const AudioSettings& _settings) {
    // Also completes a running recording, since Shutdown writes it out.
    Shutdown();
    if (!_settings.enabled) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no sound: ") + SDL_GetError());
        return false;
    }
    const int frequency = std::clamp(_settings.frequency, 8000, 192000);
    const int buffer = std::clamp(_settings.bufferSamples, 128, 8192);
    if (Mix_OpenAudioDevice(frequency, AUDIO_S16SYS, 2, buffer, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        Log::Warning(std::string("no sound: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int channelsOut = 0;
    // The flags above let the device choose its own rate and channel count, so the real values are
    // read back. ChunkFor converts clips to them, and the WAV header states them.
    Mix_QuerySpec(&device.frequency, &device.format, &channelsOut);
    device.outputChannels = channelsOut;
    const int channels = std::clamp(_settings.channels, 1, 256);
    Mix_AllocateChannels(channels);
    // Kept the same length as the mixer's channel list, because Play and IsPlaying use one index
    // for both.
    device.channels.assign(static_cast<size_t>(channels), Channel{});
    device.open = true;
    ++device.generation;
    // Applies a volume that SetVolume stored while the device was closed.
    Mix_MasterVolume(MixVolume(device.masterVolume));
    if (!_settings.recordPath.empty()) {
        if (device.format == AUDIO_S16SYS) {
            std::lock_guard<std::mutex> guard(recording.lock);
            recording.path = _settings.recordPath;
            recording.samples.clear();
            Mix_SetPostMix(RecordMix, nullptr);
        } else {
            Log::Warning("no sound recording: the device does not mix 16-bit samples");
        }
    }
    return true;
}

// The order matters: sounds halt first, clips are released while open is still true so that
// ~DeviceCopy hands chunks back to the mixer, and the recording callback is removed before its
// samples are written. Does nothing when already closed.
void Audio::Shutdown() {
    if (!device.open) return;
    Mix_HaltChannel(-1);
    device.channels.clear(); // frees clips held only by their sounds while the mixer still runs
    Mix_SetPostMix(nullptr, nullptr);
    WriteRecording();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device.open = false;
}

bool Audio::IsEnabled() {
    return device.open;
}

int Audio::PlayingCount() {
    return device.open ? Mix_Playing(-1) : 0;
}

void AudioListener::SetVolume(float _volume) {
    if (!Math::IsFinite(_volume)) {
        Log::Warning("master volume is not a number: kept at its last value");
        return;
    }
    // Stored as given after clamping, so Volume returns 0.3 and not the nearest mixer step.
    device.masterVolume = Math::Clamp01(_volume);
    if (device.open) Mix_MasterVolume(MixVolume(device.masterVolume));
}

float AudioListener::Volume() {
    return device.masterVolume;
}

// ---------------------------------------------------------------- voices

detail::audio::Voice detail::audio::Play(const std::shared_ptr<AudioClip>& _clip, float _gain, bool _loop,
                                         ObjectId _owner) {
    if (!device.open || !_clip || _clip->Samples().empty()) return {};
    const int volume = MixVolume(_gain);
    // A gain that rounds to silence takes no channel, so it cannot cut off an audible sound.
    if (volume == 0) return {};
    Mix_Chunk* chunk = AudioClipDevice::ChunkFor(*_clip);
    if (!chunk) return {};
    // A free channel is chosen and its volume set before it starts, so no first buffer is mixed
    // at a stale volume.
    int ch = -1;
    for (int i = 0; i < static_cast<int>(device.channels.size()); ++i)
        if (!Mix_Playing(i)) {
            ch = i;
            break;
        }
    if (ch < 0) {
        // All channels are busy, so the sound that started longest ago is ended, looping ones
        // included.
        ch = Mix_GroupOldest(-1);
        // The audio thread runs on during the scan, so by now no sound may be left to be the
        // oldest; the new one is then not played.
        if (ch < 0) return {};
        Mix_HaltChannel(ch);
    }
    Mix_Volume(ch, volume);
    if (Mix_PlayChannel(ch, chunk, _loop ? -1 : 0) < 0) {
        Log::Warning(std::string("a sound could not start: ") + Mix_GetError());
        return {};
    }
    // Recorded only once the sound has started. Replacing clip may free the channel's previous
    // one, whose chunk the channel no longer plays.
    Channel& c = device.channels[static_cast<size_t>(ch)];
    c.owner = _owner;
    // A fresh number makes older voices for this channel stale.
    c.serial = ++device.serials;
    c.clip = _clip;
    return {ch, c.serial};
}

// A voice counts only while its channel still carries its serial. If channel 3 was given to serial
// 18, a voice holding channel 3 and serial 17 reports false, although the channel is sounding.
bool detail::audio::IsPlaying(Voice _voice) {
    return device.open && _voice.channel >= 0 && _voice.channel < static_cast<int>(device.channels.size()) &&
           device.channels[static_cast<size_t>(_voice.channel)].serial == _voice.serial &&
           Mix_Playing(_voice.channel) != 0;
}

void detail::audio::Stop(Voice _voice) {
    // The check keeps an old voice from ending a newer sound that took over its channel.
    if (IsPlaying(_voice)) Mix_HaltChannel(_voice.channel);
}

// Finds sounds by owner and not by voice, so it also reaches those whose voice the caller did not
// keep, such as overlapping one-shots.
void detail::audio::StopAll(ObjectId _owner) {
    if (!device.open) return;
    for (size_t i = 0; i < device.channels.size(); ++i)
        if (device.channels[i].owner == _owner && Mix_Playing(static_cast<int>(i)))
            Mix_HaltChannel(static_cast<int>(i));
}
