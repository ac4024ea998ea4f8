#pragma once
// Tweens: a value moved from where it is to where it should be over a stretch of scaled game time.
//
//   Tween::Scale(*banner->transform, 1, 0.4f).SetEase(Ease::InCirc);
//   Tween::Scale(*notice->transform, 0, 0.5f).SetEase(Ease::InCirc).SetDelay(1);
//
// A tween belongs to its target (the transform, or the owner component of a Float or Vector
// tween): it ends without completing when that component is freed or its object stops being
// active, and never touches the target afterwards. Several tweens on one target run alongside
// each other; in a frame they apply in the order they were made, so the newest wins a tie.
//
// Start values are read when a tween starts: in the first tween update after it was made, or,
// with a delay, in the first one after the delay ended. Tweens advance after the routines of a
// frame (the scene's LateFrame), so a tween made during a frame is at progress 0 at that frame's
// end and reaches its end value `duration` seconds of game time after it was made.
//
// A tween on an inactive or destroyed target, or towards a NaN, is not made: the call returns a
// none handle (a NaN is logged). A NaN or negative duration is logged and jumps to the end value.
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>

class Component;
class GameObject;
class Scene;
class Transform;

/// Names one tween. Reads as not running (and false) once the tween finished or was killed;
/// the options below are then ignored. Chain them on the handle a Tween call returns.
struct TweenHandle {
    uint32_t slot = 0;
    uint32_t generation = 0; // 0: none
    uint64_t scene = 0;      // the serial of the scene whose tweens these are

    /// The curve of the progress; Ease::OutQuad unless set (Linear for punches).
    TweenHandle& SetEase(Ease _ease);
    /// Seconds of game time before the tween starts and reads its start value. Only before it
    /// started; a NaN or negative delay is logged and counts as none.
    TweenHandle& SetDelay(float _seconds);
    /// Runs once, right after the tween applied its end value (not when it is killed). May start
    /// or kill tweens, and destroy or deactivate objects.
    TweenHandle& OnComplete(std::function<void()> _onComplete);

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const TweenHandle&) const = default;
};

struct Tween {
    // World position: all axes, or a single one (the other axes stay as they are meanwhile).
    static TweenHandle Move(Transform& _target, Vector3 _to, float _duration);
    static TweenHandle MoveX(Transform& _target, float _to, float _duration);
    static TweenHandle MoveY(Transform& _target, float _to, float _duration);
    static TweenHandle MoveZ(Transform& _target, float _to, float _duration);
    // Local position, the same way.
    static TweenHandle LocalMove(Transform& _target, Vector3 _to, float _duration);
    static TweenHandle LocalMoveX(Transform& _target, float _to, float _duration);
    static TweenHandle LocalMoveY(Transform& _target, float _to, float _duration);
    static TweenHandle LocalMoveZ(Transform& _target, float _to, float _duration);

    /// Local scale to _to on every axis.
    static TweenHandle Scale(Transform& _target, float _to, float _duration);
    static TweenHandle Scale(Transform& _target, Vector3 _to, float _duration);
    /// Shakes the local scale about its start value and settles back on it exactly: first out
    /// towards start + _punch, then swinging back and forth with a shrinking reach. _vibrato is
    /// the number of swings per second (at least one swing out and one back); _elasticity (0..1)
    /// is how far each swing back goes past the start, 0 never, 1 as far as the swing out.
    static TweenHandle PunchScale(Transform& _target, Vector3 _punch, float _duration, int _vibrato = 10,
                                  float _elasticity = 1);

    /// The general form (HUD fades use it): _get is called once, when the tween starts; _set in
    /// every update. Both belong to _owner and may capture it by pointer: neither is called after
    /// _owner is freed or its object deactivated.
    static TweenHandle Float(Component& _owner, std::function<float()> _get, std::function<void(float)> _set,
                             float _to, float _duration);
    static TweenHandle Vector(Component& _owner, std::function<Vector3()> _get,
                              std::function<void(Vector3)> _set, Vector3 _to, float _duration);

    /// Ends a tween where it is, without its OnComplete. A finished or none handle is ignored.
    static void Kill(TweenHandle _handle);
    /// Ends every tween whose target (or owner) is _target.
    static void KillAll(Component& _target);
    /// Ends every tween of any component of _object.
    static void KillAll(GameObject& _object);
    static bool IsRunning(TweenHandle _handle) { return _handle.IsRunning(); }
    /// Tweens of the scene running or waiting for their delay (for tests and statistics).
    static size_t RunningCount(const Scene& _scene);
};
