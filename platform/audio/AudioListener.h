#pragma once
// The master volume: scales every sound the game plays. It is kept while the device is off, so
// the game's saved volume reads back the same in headless runs.
struct AudioListener {
    /// Clamped to [0, 1]; a NaN is logged and ignored. Applies at once to sounds already playing.
    static void SetVolume(float _volume);
    static float Volume();
};
