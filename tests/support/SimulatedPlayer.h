#pragma once
// The app's simulated player, tapping through the app's own input routing, for tests that play
// the whole machine for minutes.
#include "Assets/Scripts/CoinManager.h"
#include "app/AutoPlayer.h"
#include "app/GameInput.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

class SimulatedPlayer {
public:
    explicit SimulatedPlayer(uint64_t _seed)
        : player(_seed, [this](AutoPlayer::Phase _phase, Vector2 _p) {
              if (_phase == AutoPlayer::Phase::Down)
                  input.PointerDown(_p);
              else
                  input.PointerUp(_p);
          }) {}
    /// Before each frame.
    void Tick() {
        player.Tick(Time::SinceStart(), CoinManager::Instance()->coinsRemaining > 0, Screen::Width(),
                    Screen::Height());
    }

private:
    GameInput input;
    AutoPlayer player;
};
