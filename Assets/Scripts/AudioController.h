#pragma once
// AudioController: the master volume, saved with the game, and the coin sounds.
#include "Assets/Scripts/SceneSingleton.h"

class AudioController : public SceneSingleton<AudioController> {
public:
    /// Master volume, 0 (silent) to 1 (full). The scene's value holds until a save exists.
    float volume = 0.8f;

    void Start() override;
    void LoadVolume(float _volume);
    void SetVolume(float _volume);
};
