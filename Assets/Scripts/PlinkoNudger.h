#pragma once
// PlinkoNudger: keeps the plinko game's coin moving. A coin that comes to rest on the board
// (balanced on a pin or a slot wall, or leaning on the glass) before it has decided the game
// gets a small sideways push, so every game ends in a slot. On the board's object.
#include "platform/core/Behaviour.h"

class PlinkoNudger : public Behaviour {
public:
    /// Speed (units per second) below which the coin counts as still.
    float stillSpeed = 0.15f;
    /// Seconds of stillness before a nudge.
    float stillTime = 1;
    /// The sideways change of speed a nudge gives, units per second, and a little lift with it.
    float nudgeSpeed = 2.5f;
    float nudgeLift = 0.8f;

    void OnEnable() override;
    void FixedUpdate() override;

    /// Nudges given since the start (statistics).
    int NudgeCount() const { return nudgeCount; }

private:
    float still = 0;
    int nudgeCount = 0;
};
