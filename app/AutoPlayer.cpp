/*
 * Turns game time into alternate Down and Up events at random points, one finger at a time, with
 * both events of a tap at the same point.
 */
#include "AutoPlayer.h"

AutoPlayer::AutoPlayer(uint64_t _seed, Sink _sink, AutoPlayerSettings _settings)
    : settings(_settings), sink(std::move(_sink)), rng(_seed ^ 0xA5A5A5A5ULL) {}

void AutoPlayer::Tick(float _time, bool _bankHasCoins, int _screenWidth, int _screenHeight) {
    if (releaseAt >= 0) {
        if (_time >= releaseAt) {
            sink(Phase::Up, point);
            releaseAt = -1;
        }
        return;
    }
    if (_time < nextTapAt) return;
    if (!_bankHasCoins) {
        nextTapAt = _time + settings.meanInterval; // looks again later, as a player waiting for coins
        return;
    }
    const float vx = Uniform(settings.viewportSide, 1 - settings.viewportSide);
    const float vy = Uniform(settings.viewportLow, settings.viewportHigh);
    point = Vector2(vx * static_cast<float>(_screenWidth), vy * static_cast<float>(_screenHeight));
    sink(Phase::Down, point);
    ++taps;
    releaseAt = _time + settings.holdTime;
    // With the default settings the next tap falls due 0.65 to 1.35 s after this one, well past
    // the 0.12 s hold.
    nextTapAt = _time + settings.meanInterval + Uniform(-settings.jitter, settings.jitter);
}
