/*
 * Places the pusher from one start time: each physics step turns the time since
 * changeDirectionTime into a share of pushTime and blends between the stroke's two ends. A
 * finished stroke flips the direction and sets the next start slightly ahead. Pausing and loading
 * shift that same start time.
 */
#include "Assets/Scripts/MovingPlatform.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace {
// The pusher rests this long at each end of a stroke.
constexpr float restAtEnd = 0.1f;
} // namespace

void MovingPlatform::Start() {
    if (changeDirectionTime == 0) changeDirectionTime = Time::SinceStart();
}

void MovingPlatform::FixedUpdate() {
    if (movementPaused) return;
    const float now = Time::SinceStart();
    if (now < changeDirectionTime) return;
    const float s = (now - changeDirectionTime) / pushTime;
    const float t = std::clamp(s, 0.f, 1.f);
    const Vector3 farEnd = extending ? extendedPos : outPos;
    const Vector3 start = pushingIn ? farEnd : inPos;
    const Vector3 end = pushingIn ? inPos : farEnd;
    rbody->MovePosition(start + (end - start) * t);
    if (s >= 1) {
        pushingIn = !pushingIn;
        changeDirectionTime = now + restAtEnd;
        // The far end is chosen only as an outward stroke begins, so the inward stroke after it
        // starts where the body stands.
        if (!pushingIn) {
            extending = doExtendedNext;
            doExtendedNext = false;
        }
    }
}

void MovingPlatform::TogglePause() {
    const float now = Time::SinceStart();
    if (movementPaused) {
        movementPaused = false;
        // Moves the start by the pause's length: begun at 10, paused at 12 and resumed at 20, it
        // becomes 18, still 2 seconds in.
        changeDirectionTime += now - pauseTime;
    } else {
        movementPaused = true;
        pauseTime = now;
    }
}

void MovingPlatform::LoadSavedState(const MovingPlatformData& _data) {
    // A saved position that is not finite cannot be placed: the pusher keeps its own.
    if (Math::IsFinite(_data.position))
        rbody->SetPosition(_data.position);
    else
        Log::Warning("saved pusher position is not finite; kept the scene's");
    const float elapsed = Math::IsFinite(_data.changeDirectionTimer) ? _data.changeDirectionTimer : 0.f;
    changeDirectionTime = Time::SinceStart() - elapsed;
    pushingIn = _data.pushingIn;
}
