#pragma once
// PlayAudioOnColision: on a coin's or token's template, so the body clinks with a coin sound the
// first time it parts from another body faster than magnitude. Each body clinks once in its life.
#include "platform/core/Behaviour.h"

class PlayAudioOnColision : public Behaviour {
public:
    /// Relative speed (units per second) above which a separation clinks.
    float magnitude = 2;

    void OnCollisionExit(const Collision& _collision) override;
};
