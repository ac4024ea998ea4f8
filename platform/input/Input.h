#pragma once
// Input as game code reads it: the primary pointer (left mouse button or first finger) and keys.
// Positions are screen points (pixels, origin bottom left, y up).
//
// What reaches the game is fed by the app: a touch that begins on a HUD control is the HUD's
// and is never fed here, so no coin drops under a button.
#include "platform/core/Math.h"

#include <cstdint>

enum class Key : int32_t {
    None = 0,
    A = 'a',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Escape = 27,
    Space = ' ',
};

/// Only button 0, the primary pointer, is tracked; other buttons read false. A press that begins
/// and ends between two frames reads as down, held and up in its frame.
struct Input {
    /// The pointer went down in this frame.
    static bool GetMouseButtonDown(int _button);
    /// The pointer is held (also in the frame in which it went down).
    static bool GetMouseButton(int _button);
    /// The pointer went up in this frame.
    static bool GetMouseButtonUp(int _button);
    /// The pointer's last known screen position.
    static Vector2 MousePosition();
    /// The key went down in this frame.
    static bool GetKeyDown(Key _key);
};

/// How the app (window events, a scripted source, the autoplay) feeds the game's input.
/// Events fed between two BeginFrame calls belong to the frame that the second call starts.
struct InputFeed {
    /// Starts a new frame: this frame's downs and ups become the ones the game reads.
    static void BeginFrame();
    /// Points that are not finite are logged and ignored; a release without a press is ignored.
    static void PointerDown(Vector2 _screenPoint);
    static void PointerMove(Vector2 _screenPoint);
    static void PointerUp(Vector2 _screenPoint);
    static void KeyDown(Key _key);
    /// Forgets everything (tests start from a clean state).
    static void Reset();
};
