#pragma once
// AudioController: the master volume, saved with the game, and the coin sounds.
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Ref.h"

class Slider;

class AudioController : public SceneSingleton<AudioController> {
public:
    /// Master volume, 0 (silent) to 1 (full). The scene's value holds until a save exists.
    float volume = 0.8f;
    /// The master volume slider of the settings; may be none.
    Ref<Slider> volumeSlider;

    void Start() override;
    void LoadVolume(float _volume);
    void SetVolume(float _volume);
    /// Bound to the slider's change: takes the volume the slider has set.
    void UpdateVolume();
};
