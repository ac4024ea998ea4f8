#pragma once
// Between the audio components and the device (AudioDevice.cpp); not for game code.
#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <memory>

namespace detail::audio {
struct Voice {
    int channel = -1;
    uint32_t serial = 0;
};
/// Starts _clip at _gain (0..1) for _owner; none when the device is off, the clip is empty or
/// silent, or the device refused it.
Voice Play(const std::shared_ptr<AudioClip>& _clip, float _gain, bool _loop, ObjectId _owner);
bool IsPlaying(Voice _voice);
void Stop(Voice _voice);
/// Ends every sound that _owner started.
void StopAll(ObjectId _owner);
} // namespace detail::audio
