#pragma once
// AutoPlayer: a simulated player for headless runs and demos. It taps through the same pointer
// path a finger takes, at random places over the lower part of the machine, at a human pace:
// about one coin a second while the bank has coins.
#include "platform/core/Math.h"

#include <cstdint>
#include <functional>
#include <random>

struct AutoPlayerSettings {
    float meanInterval = 1.0f; // seconds between taps
    float jitter = 0.35f;      // +- seconds around the mean
    float holdTime = 0.12f;    // seconds the finger stays down
    float viewportLow = 0.2f; // the band of the screen it taps in (viewport y), above the HUD's bottom bar
    float viewportHigh = 0.62f;
    float viewportSide = 0.08f; // keeps away from the left and right edges
};

class AutoPlayer {
public:
    enum class Phase { Down, Up };
    /// Receives each pointer event as a screen point (pixels, origin bottom left).
    using Sink = std::function<void(Phase, Vector2)>;

    AutoPlayer(uint64_t _seed, Sink _sink, AutoPlayerSettings _settings = {});
    /// Called once per frame before input is read, with the game time and whether a tap may
    /// drop a coin now (the bank has coins).
    void Tick(float _time, bool _bankHasCoins, int _screenWidth, int _screenHeight);
    int Taps() const { return taps; }

private:
    float Uniform(float _lo, float _hi) { return std::uniform_real_distribution<float>(_lo, _hi)(rng); }

    AutoPlayerSettings settings;
    Sink sink;
    std::mt19937_64 rng;
    float nextTapAt = 0.5f;
    float releaseAt = -1;
    Vector2 point{0, 0};
    int taps = 0;
};
