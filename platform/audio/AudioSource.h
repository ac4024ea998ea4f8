#pragma once
// AudioSource: a component that plays clips. Sounds are not placed in space: every source is
// heard the same wherever it is. What a source plays ends with it: when the source is disabled,
// its object deactivated, or it is freed.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <memory>

class AudioSource : public Component {
public:
    AudioSource() = default;
    /// Copies the settings (a template's source), not what the original is playing.
    AudioSource(const AudioSource& _other);
    ~AudioSource() override;

    /// What Play plays; may be none (Play then does nothing).
    std::shared_ptr<AudioClip> clip;
    /// 0..1: scales everything this source plays, taken when a sound starts.
    float volume = 1;
    /// Play repeats its clip until stopped.
    bool loop = false;

    /// Plays clip from its start, ending what an earlier Play of this source still plays.
    /// Nothing happens while the source is not active and enabled.
    void Play();
    /// Ends Play's sound and this source's one-shots.
    void Stop();
    /// Play's sound is still sounding.
    bool IsPlaying() const;
    /// Plays _clip once at volume × _volumeScale, alongside whatever else is playing; overlapping
    /// one-shots do not cut each other off. A none clip is logged and ignored.
    void PlayOneShot(std::shared_ptr<AudioClip> _clip, float _volumeScale = 1);

    void OnDisable() override;

private:
    int channel = -1;    // of Play's sound
    uint32_t serial = 0; // that sound's number, to tell it from a later one on the same channel
};
