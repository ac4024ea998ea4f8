/*
 * Opens an SDL window with an OpenGL context and turns SDL's event queue into the game's own
 * events. Open hands back a ready window whose drawable size has already been passed to Screen;
 * PollEvent is then called until it returns false, with Swap ending the frame. The drawable size
 * is shared state: resize events renew it, pointer positions are scaled by it and the screenshot
 * code takes its dimensions from it. A screenshot has to be taken after drawing and before Swap,
 * because it reads the back buffer.
 */
#include "platform/render/Window.h"

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"

#include "platform/gl/Gl.h"
#include <SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>
#endif
#include <stb/stb_image_write.h>

#include <cmath>
#include <string>

// Holds raw SDL handles and has no destructor, so whoever owns it must free them: Open on its
// failure paths, ~Window after that.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The game is paused while any of these holds.
    bool minimised = false, unfocused = false, background = false;
    // The state last told to the caller. It is compared with Paused() so that overlapping reasons
    // give one Paused event and one Resumed event.
    bool paused = false;
    // Means something only while fingerDown is true; SDL may use 0 as a real finger id, so it
    // cannot stand for "no finger".
    SDL_FingerID primaryFinger = 0;
    bool fingerDown = false;
    bool mouseDown = false;
    bool Paused() const { return minimised || unfocused || background; }
};

// Scales points to pixels, then flips y. In a 540x960 window with a 1080x1920 drawable, (270, 240)
// gives x = 270 * 2 = 540 and y = 1920 - 240 * 2 = 1440. A window side of 0 uses a scale of 1
// instead of dividing by zero.
Vector2 detail::WindowToScreenPoint(float _x, float _y, int _windowW, int _windowH, int _drawableW,
                                    int _drawableH) {
    const float sx = _windowW > 0 ? float(_drawableW) / float(_windowW) : 1.f;
    const float sy = _windowH > 0 ? float(_drawableH) / float(_windowH) : 1.f;
    return {_x * sx, float(_drawableH) - _y * sy};
}

// Clamps first, so a finger reported slightly outside the window lands on its border. With a
// 1080x1920 drawable, (0.25, 0.1) becomes (270, 1728).
Vector2 detail::TouchToScreenPoint(float _x, float _y, int _drawableW, int _drawableH) {
    return {Math::Clamp01(_x) * float(_drawableW), (1.f - Math::Clamp01(_y)) * float(_drawableH)};
}

// The casts rely on Key's letters having the values of the lower-case ASCII characters; 'Q' and
// 'q' both become the value of 'q'.
Key detail::KeyFromSymbol(int32_t _symbol) {
    if (_symbol >= 'a' && _symbol <= 'z') return static_cast<Key>(_symbol);
    if (_symbol >= 'A' && _symbol <= 'Z') return static_cast<Key>(_symbol - 'A' + 'a');
    if (_symbol == SDLK_ESCAPE) return Key::Escape;
    if (_symbol == SDLK_SPACE) return Key::Space;
    return Key::None;
}

// Works in a fixed order: hints, video system, context attributes, window, context. Each failure
// undoes the steps before it in reverse and returns null.
std::unique_ptr<Window> Window::Open(const WindowSettings& _s) {
    // Touches come as finger events only: no mouse events made up from them, and the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1"); // the game decides, through Screen
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("no window: the video system did not start: ") + SDL_GetError());
        return nullptr;
    }
#if defined(__EMSCRIPTEN__)
    // WebGL 2, which is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    // SDL reads these attributes while it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (_s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (_s.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    int w = _s.width > 0 ? _s.width : 540, h = _s.height > 0 ? _s.height : 960;
#if defined(__EMSCRIPTEN__)
    // The page sizes the canvas to the viewport; the window takes that size (in CSS pixels; the
    // drawable follows the device's pixel ratio) and follows it when the viewport changes.
    double cssW = 0, cssH = 0;
    if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) == EMSCRIPTEN_RESULT_SUCCESS && cssW > 0 &&
        cssH > 0) {
        w = static_cast<int>(cssW);
        h = static_cast<int>(cssH);
    }
#endif
    auto impl = std::make_unique<Impl>();
    // From here until the Window object takes over impl, an early return must destroy the handles
    // by hand.
    impl->window =
        SDL_CreateWindow(_s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!impl->window) {
        Log::Error(std::string("no window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        Log::Error(std::string("no OpenGL 3.3 core or ES 3.0 context: ") + SDL_GetError());
        SDL_DestroyWindow(impl->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The swap interval and the glGetString calls below act on the current context, so this comes
    // first.
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // The constructor is private, which rules out std::make_unique. From here on ~Window does the
    // cleaning up.
    std::unique_ptr<Window> window(new Window(std::move(impl)));
    // Stays false when vsync was asked for but the driver refused it, so HasVsync tells what
    // really happens and not what was requested.
    window->vsync = _s.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!_s.vsync) SDL_GL_SetSwapInterval(0);
    window->RefreshSize();
    Log::Info(std::string("window: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
              ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return window;
}

Window::Window(std::unique_ptr<Impl> _impl) : impl(std::move(_impl)) {}

// Frees in reverse order of creation: the context goes before the window it was made for. The
// screen saver is allowed again first, as that setting belongs to the video system and not to this
// window.
Window::~Window() {
    CP_ASSERT(renderers == 0, "a renderer is destroyed before its window");
    SDL_EnableScreenSaver();
    SDL_GL_DeleteContext(impl->context);
    SDL_DestroyWindow(impl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Keeps both sides at 1 or more, so code that divides by the size or computes an aspect ratio
// never meets a zero.
void Window::RefreshSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl->window, &w, &h);
    drawableWidth = std::max(w, 1);
    drawableHeight = std::max(h, 1);
    Screen::SetSize(drawableWidth, drawableHeight);
}

// Reads SDL events until one matters to the game. In the switch a break drops the event and the
// loop takes the next; a return hands over exactly one translated event.
bool Window::PollEvent(WindowEvent& _e) {
    // The sleep setting may change at any time; apply it where events are read, once a frame.
    if (Screen::NeverSleep() != screenSaverDisabled) {
        screenSaverDisabled = Screen::NeverSleep();
        if (screenSaverDisabled)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        // Clears what an earlier, dropped event left behind. The default type is Quit, so the
        // caller may look at _e only when the result is true.
        _e = WindowEvent{};
        int ww = 0, wh = 0;
        SDL_GetWindowSize(impl->window, &ww, &wh);
        // Fills in _e only if the combined state flipped. Minimising a window that then loses
        // focus gives one Paused; restoring it gives nothing until focus is back too, and then one
        // Resumed.
        auto pausedChange = [&]() {
            const bool now = impl->Paused();
            if (now == impl->paused) return false;
            impl->paused = now;
            _e.type = now ? WindowEvent::Type::Paused : WindowEvent::Type::Resumed;
            return true;
        };
        switch (ev.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            _e.type = WindowEvent::Type::Quit;
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            impl->background = true;
            if (pausedChange()) return true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            impl->background = false;
            if (pausedChange()) return true;
            break;
        case SDL_WINDOWEVENT:
            // A break in this inner switch leads on to the pausedChange call below it, so the
            // cases only need to set their flag.
            switch (ev.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                impl->minimised = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
                impl->minimised = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
#if !defined(__EMSCRIPTEN__) // in a browser the page's visibility decides, not its focus
                impl->unfocused = true;
#endif
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                impl->unfocused = false;
                break;
            case SDL_WINDOWEVENT_CLOSE:
                _e.type = WindowEvent::Type::Quit;
                return true;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED: {
                const int oldW = drawableWidth, oldH = drawableHeight;
                RefreshSize();
                // SDL can send both size events for a single change; the second finds the size
                // already renewed and is not reported again.
                if (drawableWidth == oldW && drawableHeight == oldH) break;
                _e.type = WindowEvent::Type::Resized;
                _e.width = drawableWidth;
                _e.height = drawableHeight;
                return true;
            }
            default:
                break;
            }
            if (pausedChange()) return true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A mouse press during a touch is ignored, so mouse and finger never act as the
            // pointer together.
            if (ev.button.button != SDL_BUTTON_LEFT || ev.button.which == SDL_TOUCH_MOUSEID ||
                impl->fingerDown)
                break;
            impl->mouseDown = true;
            _e.type = WindowEvent::Type::PointerDown;
            _e.position = detail::WindowToScreenPoint(float(ev.button.x), float(ev.button.y), ww, wh,
                                                      drawableWidth, drawableHeight);
            return true;
        case SDL_MOUSEBUTTONUP:
            // A release counts only if its press was reported, which keeps PointerDown and
            // PointerUp in pairs.
            if (ev.button.button != SDL_BUTTON_LEFT || ev.button.which == SDL_TOUCH_MOUSEID ||
                !impl->mouseDown)
                break;
            impl->mouseDown = false;
            _e.type = WindowEvent::Type::PointerUp;
            _e.position = detail::WindowToScreenPoint(float(ev.button.x), float(ev.button.y), ww, wh,
                                                      drawableWidth, drawableHeight);
            return true;
        case SDL_MOUSEMOTION:
            // Needs no pressed button, so moves are also reported while the mouse just hovers.
            if (ev.motion.which == SDL_TOUCH_MOUSEID || impl->fingerDown) break;
            _e.type = WindowEvent::Type::PointerMove;
            _e.position = detail::WindowToScreenPoint(float(ev.motion.x), float(ev.motion.y), ww, wh,
                                                      drawableWidth, drawableHeight);
            return true;
        case SDL_FINGERDOWN:
            if (impl->fingerDown || impl->mouseDown) break; // only the first finger is the pointer
            impl->fingerDown = true;
            impl->primaryFinger = ev.tfinger.fingerId;
            _e.type = WindowEvent::Type::PointerDown;
            _e.position =
                detail::TouchToScreenPoint(ev.tfinger.x, ev.tfinger.y, drawableWidth, drawableHeight);
            return true;
        case SDL_FINGERMOTION:
            // Other fingers are ignored even after the first one lifts: a finger still resting on
            // the screen does not take over, only a new touch does.
            if (!impl->fingerDown || ev.tfinger.fingerId != impl->primaryFinger) break;
            _e.type = WindowEvent::Type::PointerMove;
            _e.position =
                detail::TouchToScreenPoint(ev.tfinger.x, ev.tfinger.y, drawableWidth, drawableHeight);
            return true;
        case SDL_FINGERUP:
            if (!impl->fingerDown || ev.tfinger.fingerId != impl->primaryFinger) break;
            impl->fingerDown = false;
            _e.type = WindowEvent::Type::PointerUp;
            _e.position =
                detail::TouchToScreenPoint(ev.tfinger.x, ev.tfinger.y, drawableWidth, drawableHeight);
            return true;
        case SDL_KEYDOWN: {
            if (ev.key.repeat) break;
            const Key key = detail::KeyFromSymbol(ev.key.keysym.sym);
            if (key == Key::None) break;
            _e.type = WindowEvent::Type::KeyDown;
            _e.key = key;
            return true;
        }
        default:
            break;
        }
    }
    return false;
}

void Window::Swap() {
    SDL_GL_SwapWindow(impl->window);
}

// The null argument leaves the event in SDL's queue, where the next PollEvent finds it. A negative
// time counts as 0 and returns at once.
void Window::WaitForEvent(int _milliseconds) {
    SDL_WaitEventTimeout(nullptr, std::max(_milliseconds, 0));
}

// Reads from the default framebuffer, then turns the rows over and makes the alpha opaque in
// place. It leaves the read framebuffer binding at 0 and the pack alignment at 1.
bool Window::ReadPixels(std::vector<uint8_t>& _rgba, int& _width, int& _height) const {
    _width = drawableWidth;
    _height = drawableHeight;
    _rgba.assign(size_t(_width) * size_t(_height) * 4, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows must follow each other without padding, as the buffer is sized for. Under an alignment
    // of 8, a 3 pixel row of 12 bytes would take up 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, _rgba.data());
    if (glGetError() != GL_NO_ERROR) {
        Log::Error("the frame could not be read back");
        return false;
    }
    // The framebuffer's first row is the bottom one; images start at the top.
    const size_t row = size_t(_width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in and stops halfway; going further would swap them back. With 5
    // rows, 0 and 4 then 1 and 3 change places, and row 2 stays.
    for (int y = 0; y < _height / 2; ++y) {
        uint8_t* a = _rgba.data() + size_t(y) * row;
        uint8_t* b = _rgba.data() + size_t(_height - 1 - y) * row;
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
    for (size_t i = 3; i < _rgba.size(); i += 4)
        _rgba[i] = 255; // the window is opaque
    return true;
}

bool Window::SavePng(const std::string& _path) const {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // ReadPixels has already logged its reason, so nothing is added here.
    if (!ReadPixels(rgba, w, h)) return false;
    if (!stbi_write_png(_path.c_str(), w, h, 4, rgba.data(), w * 4)) {
        Log::Error("screenshot not written: cannot write '" + _path + "'");
        return false;
    }
    return true;
}
