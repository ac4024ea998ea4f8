#pragma once
// Game time of the current scene, as game code reads it.
#include "platform/core/Scene.h"

struct Time {
    /// Scaled seconds since start; inside a fixed step, that step's time.
    static float SinceStart() { return Scene::Current().TimeSinceStart(); }
    /// Scaled duration of the last frame (inside a fixed step, the fixed step).
    static float DeltaTime() { return Scene::Current().DeltaTime(); }
    static float FixedDeltaTime() { return Scene::Current().FixedDeltaTime(); }
    static float Scale() { return Scene::Current().TimeScale(); }
    static void SetScale(float _scale) { Scene::Current().SetTimeScale(_scale); }
    /// Real seconds since start, unaffected by the time scale.
    static float Unscaled() { return Scene::Current().UnscaledTime(); }
    static int64_t FrameCount() { return Scene::Current().FrameCount(); }
};
