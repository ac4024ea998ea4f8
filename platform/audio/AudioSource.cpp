/*
 * Plays a source's clips through the shared device, marking each sound with the source's id. Play
 * remembers the channel and serial it was given, so it can replace or report just that sound.
 * One-shots are not remembered, so ending them early goes through StopAll with the id, as
 * disabling and destruction do.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/detail/AudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

#include <algorithm>

namespace {
float Gain(float _volume, float _scale) {
    if (!Math::IsFinite(_volume) || !Math::IsFinite(_scale)) {
        Log::Warning("sound volume is not a number: played silent");
        return 0;
    }
    // The scale has no upper limit here: volume 0.5 at scale 2 gives 1, and anything higher is
    // clamped in MixVolume.
    return Math::Clamp01(_volume) * std::max(0.f, _scale);
}
} // namespace

AudioSource::AudioSource(const AudioSource& _other)
    : Component(_other), clip(_other.clip), volume(_other.volume), loop(_other.loop) {}

AudioSource::~AudioSource() {
    detail::audio::StopAll(Id());
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;
    detail::audio::Stop({channel, serial});
    const auto voice = detail::audio::Play(clip, Gain(volume, 1), loop, Id());
    channel = voice.channel;
    serial = voice.serial;
}

void AudioSource::Stop() {
    detail::audio::StopAll(Id());
}

bool AudioSource::IsPlaying() const {
    return detail::audio::IsPlaying({channel, serial});
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> _clip, float _volumeScale) {
    if (!_clip) {
        Log::Warning("one-shot on \"" + gameObject->name + "\" without a clip: ignored");
        return;
    }
    if (!IsActiveAndEnabled()) return;
    detail::audio::Play(_clip, Gain(volume, _volumeScale), false, Id());
}

void AudioSource::OnDisable() {
    Stop();
}
