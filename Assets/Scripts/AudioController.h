#pragma once
// AudioController: the coin sounds and the master volume. Every coin sound plays through one
// source, whose volume is the master volume; the volume slider of the settings sets it, and it is
// saved with the game.
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

class AudioClip;
class AudioSource;
class Slider;

class AudioController : public SceneSingleton<AudioController> {
public:
    /// The one source all coin sounds play through; set in the scene, never none.
    Ref<AudioSource> source;
    /// The coin sounds to choose from; at least one.
    std::vector<std::shared_ptr<AudioClip>> coinSounds;
    /// The volume slider of the settings; may be none (no HUD).
    Ref<Slider> volumeSlider;
    /// Master volume, 0 (silent) to 1 (full): the source's volume, and the value that is saved.
    /// The scene's value holds until a save exists.
    float volume = 0.8f;

    void Start() override;
    /// The saved volume: moves the slider and sets the source's volume in one step.
    void LoadVolume(float _value);
    /// Bound to the slider's change, after the slider's value reached the source's volume.
    void UpdateVolume();
    /// One coin sound, picked at random, at 5 % of the source's volume; sounds may overlap.
    void PlayCoinSound();

    /// Coin sounds played (statistics).
    int PlayedCount() const { return playedCount; }

private:
    int playedCount = 0;
    uint32_t pick = 0x6C8E9CF5u;
};
