#pragma once
// EventSink: where the app hands each frame's pointer and key events. The game's input feed
// and the HUD sit behind it: the lead's sink gives a touch to the HUD first and to the game's
// input only when no control takes it, so no coin drops under a button.
#include "platform/core/Math.h"
#include "platform/input/Input.h"

class EventSink {
public:
    virtual ~EventSink() = default;
    /// Starts a frame: events fed after this call belong to it.
    virtual void BeginFrame() {}
    /// Screen points: pixels, origin bottom left.
    virtual void PointerDown(Vector2 /*_screenPoint*/) {}
    virtual void PointerMove(Vector2 /*_screenPoint*/) {}
    virtual void PointerUp(Vector2 /*_screenPoint*/) {}
    virtual void KeyDown(Key /*_key*/) {}
};
