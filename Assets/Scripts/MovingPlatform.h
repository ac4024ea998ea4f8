#pragma once
// MovingPlatform: the pusher. Its body slides between two points on a fixed period and shoves
// the coins towards the front edge; now and then a stroke reaches a third, farther point.
#include "Assets/Scripts/GameData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Rigidbody;

class MovingPlatform : public Behaviour {
public:
    Ref<Rigidbody> rbody;
    /// The current stroke moves towards inPos (true) or away from it.
    bool pushingIn = true;
    Vector3 inPos{0, 0, 0};
    Vector3 outPos{0, 0, 0};
    /// The next outward stroke goes to extendedPos (the big push).
    bool doExtendedNext = false;
    Vector3 extendedPos{0, 0, 0};
    /// Seconds one stroke lasts; above zero.
    float pushTime = 0;
    /// Game time at which the current stroke begins.
    float changeDirectionTime = 0;
    bool movementPaused = false;

    void Start() override;
    void FixedUpdate() override;
    void TogglePause();
    void LoadSavedState(const MovingPlatformData& _data);

    bool Extending() const { return extending; }

private:
    bool extending = false;
    float pauseTime = 0;
};
