#pragma once
// Window: the game's window with its graphics context, and the events it receives, handed out
// as plain structs. It keeps Screen's size equal to the drawable size in pixels (which a
// high-density display makes larger than the window's size in points) and applies Screen's
// sleep setting.
//
// Works with a display and under SDL_VIDEODRIVER=offscreen (tests and screenshots). While a
// window exists, its graphics context is current on the thread that made it.
#include "platform/core/Math.h"
#include "platform/input/Input.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct WindowSettings {
    std::string title = "Coin Pusher";
    int width = 540; // in window points; portrait by default
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
    /// Waits for the display's refresh on Swap where the display offers it.
    bool vsync = true;
};

struct WindowEvent {
    enum class Type {
        PointerDown, // the primary pointer (left mouse button or first finger) went down
        PointerMove, // ... moved
        PointerUp,   // ... went up
        KeyDown,
        Paused,  // minimised, focus lost or sent to the background
        Resumed, // back from any of those
        Quit,
        Resized, // the drawable size changed; width and height hold the new one
    };
    Type type = Type::Quit;
    /// Pointer events: screen point in pixels, origin bottom left, y up.
    Vector2 position{0, 0};
    /// KeyDown: the key, Key::None for keys the game does not name.
    Key key = Key::None;
    int width = 0, height = 0;
};

class Window {
public:
    /// Opens the window with an OpenGL 3.3 core context; none when that fails (the reason is
    /// logged), so the caller can fall back to headless.
    static std::unique_ptr<Window> Open(const WindowSettings& _settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Takes the next event; false when none is waiting. Events of input the game does not read
    /// (other mouse buttons, further fingers, key repeats) are dropped here.
    bool PollEvent(WindowEvent& _event);
    /// Shows the frame drawn since the last call.
    void Swap();
    /// Blocks for up to _milliseconds for an event (while the game is paused).
    void WaitForEvent(int _milliseconds);

    int DrawableWidth() const { return drawableWidth; }
    int DrawableHeight() const { return drawableHeight; }
    /// Whether Swap waits for the display (no display under the offscreen driver).
    bool HasVsync() const { return vsync; }

    /// Reads the frame drawn since the last Swap: RGBA rows from the top down. False (logged)
    /// when nothing could be read.
    bool ReadPixels(std::vector<uint8_t>& _rgba, int& _width, int& _height) const;
    /// Writes the frame drawn since the last Swap as a PNG. False (logged) on failure.
    bool SavePng(const std::string& _path) const;

private:
    friend class GlRenderer;
    struct Impl;
    explicit Window(std::unique_ptr<Impl> _impl);
    void RefreshSize();
    std::unique_ptr<Impl> impl;
    int drawableWidth = 0, drawableHeight = 0;
    bool vsync = false;
    bool screenSaverDisabled = false;
    int renderers = 0; // renderers drawing with this window's context; all go before the window
};

namespace detail {
/// Turns a position in window points (origin top left) into a screen point in drawable pixels
/// (origin bottom left).
Vector2 WindowToScreenPoint(float _x, float _y, int _windowW, int _windowH, int _drawableW, int _drawableH);
/// Turns a finger position (0..1 of the window, origin top left) into a screen point.
Vector2 TouchToScreenPoint(float _x, float _y, int _drawableW, int _drawableH);
/// The game's key for a key symbol of the window system, Key::None for keys it does not name.
Key KeyFromSymbol(int32_t _symbol);
} // namespace detail
