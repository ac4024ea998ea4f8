// The window's events as the game gets them: only the primary pointer, in screen pixels with the
// origin at the bottom left; pause and resume from the window's and the application's state.
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

// Feeds made-up SDL events into the real queue and checks what the window turns them into. A test
// pushes raw events, then Drain polls until nothing is left and returns the translated events in
// order. SetUp drains once so that events from opening the window do not mix with the test's own.
// The window remembers which pointer is down and why it is paused, so the order of pushes matters.
// The last test calls the conversion functions directly and needs no window.
class WindowEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        window = Window::Open({"events", 270, 480, true, false, false});
        if (!window) GTEST_SKIP() << "no window under the offscreen driver";
        Drain();
    }
    void TearDown() override { window.reset(); }
    std::vector<WindowEvent> Drain() {
        std::vector<WindowEvent> out;
        WindowEvent e;
        while (window->PollEvent(e))
            out.push_back(e);
        return out;
    }
    // SDL copies the event into its queue, so passing the address of a parameter is fine and
    // callers may reuse their event.
    static void Push(SDL_Event _e) { SDL_PushEvent(&_e); }
    static SDL_Event Mouse(Uint32 _type, Uint8 _button, int _x, int _y) {
        SDL_Event e{};
        e.type = _type;
        e.button.button = _button;
        e.button.x = _x;
        e.button.y = _y;
        return e;
    }
    // SDL gives touch positions as fractions of the window, not as pixels.
    static SDL_Event Finger(Uint32 _type, SDL_FingerID _id, float _x, float _y) {
        SDL_Event e{};
        e.type = _type;
        e.tfinger.fingerId = _id;
        e.tfinger.x = _x;
        e.tfinger.y = _y;
        return e;
    }
    static SDL_Event WindowChange(Uint8 _what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = _what;
        return e;
    }
    std::unique_ptr<Window> window;
};

TEST_F(WindowEventTest, TheLeftMouseButtonIsThePointerInScreenPixels) {
    Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5)); // not the game's
    Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 30;
    move.motion.y = 470;
    Push(move);
    Push(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 470));
    Push(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 470)); // an up without a down is dropped
    const auto events = Drain();
    // Five events go in; the right button and the second up leave no trace.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, WindowEvent::Type::PointerDown);
    // SDL counts y from the top, so 20 becomes 480 - 20 = 460.
    EXPECT_EQ(events[0].position, Vector2(10, 460));
    EXPECT_EQ(events[1].type, WindowEvent::Type::PointerMove);
    EXPECT_EQ(events[1].position, Vector2(30, 10));
    EXPECT_EQ(events[2].type, WindowEvent::Type::PointerUp);
}

TEST_F(WindowEventTest, OnlyTheFirstFingerIsThePointer) {
    Push(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    Push(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)); // a second finger
    Push(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f));
    Push(Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f));
    Push(Finger(SDL_FINGERUP, 8, 0.8f, 0.8f));
    Push(Finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    Push(Finger(SDL_FINGERDOWN, 8, 1.5f, -1)); // the next touch is the pointer again, kept on screen
    const auto events = Drain();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, WindowEvent::Type::PointerDown);
    // 0.5 of 270 is 135, and 0.25 from the top of 480 is 360 from the bottom.
    EXPECT_EQ(events[0].position, Vector2(135, 360));
    EXPECT_EQ(events[1].type, WindowEvent::Type::PointerMove);
    EXPECT_EQ(events[1].position, Vector2(67.5f, 240));
    EXPECT_EQ(events[2].type, WindowEvent::Type::PointerUp);
    EXPECT_EQ(events[3].type, WindowEvent::Type::PointerDown);
    // x 1.5 is held to 1 and y -1 to 0, the top right corner. Finger 8 is accepted now because
    // finger 7 has been lifted.
    EXPECT_EQ(events[3].position, Vector2(270, 480));
}

TEST_F(WindowEventTest, KeysTheGameNamesArriveOncePerPress) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_l;
    Push(key);
    key.key.repeat = 1; // held down
    Push(key);
    key.key.repeat = 0;
    key.key.keysym.sym = SDLK_F1; // not one of the game's
    Push(key);
    key.key.keysym.sym = SDLK_t;
    Push(key);
    const auto events = Drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].key, Key::L);
    EXPECT_EQ(events[1].key, Key::T);
    EXPECT_EQ(events[1].type, WindowEvent::Type::KeyDown);
}

TEST_F(WindowEventTest, PausedWhileMinimisedUnfocusedOrInTheBackground) {
    using T = WindowEvent::Type;
    struct Step {
        SDL_Event event;
        std::vector<T> expected;
    };
    SDL_Event background{}, foreground{}, quit{};
    background.type = SDL_APP_DIDENTERBACKGROUND;
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    quit.type = SDL_QUIT;
    // The steps run in order on one window, each starting from the state the last one left. Losing
    // focus and being minimised are separate reasons to pause, and an event is sent only when the
    // first reason appears or the last one goes.
    const Step steps[] = {
        {WindowChange(SDL_WINDOWEVENT_FOCUS_LOST), {T::Paused}},
        {WindowChange(SDL_WINDOWEVENT_MINIMIZED), {}},    // already paused
        {WindowChange(SDL_WINDOWEVENT_FOCUS_GAINED), {}}, // still minimised
        {WindowChange(SDL_WINDOWEVENT_RESTORED), {T::Resumed}},
        {background, {T::Paused}},
        {foreground, {T::Resumed}},
        {WindowChange(SDL_WINDOWEVENT_CLOSE), {T::Quit}},
        {quit, {T::Quit}},
    };
    for (const Step& s : steps) {
        Push(s.event);
        std::vector<T> got;
        for (const auto& e : Drain())
            got.push_back(e.type);
        // Comparing whole lists also catches an extra event, such as a second Paused.
        EXPECT_EQ(got, s.expected);
    }
}

TEST_F(WindowEventTest, TheScreenKeepsTheDrawableSizeAndTheSleepSetting) {
    EXPECT_EQ(Screen::Width(), window->DrawableWidth());
    EXPECT_EQ(Screen::Height(), window->DrawableHeight());
    Screen::SetNeverSleep(true);
    // Polling gives the window its chance to pass the setting on to SDL before SDL is asked.
    Drain();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    Screen::SetNeverSleep(false);
    Drain();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST(WindowPoints, HighDensityWindowsScaleToDrawablePixelsWithYUp) {
    // A point in the window, the window's size, the drawable size, and the screen point they
    // should give.
    struct Case {
        float x, y;
        int ww, wh, dw, dh;
        Vector2 expected;
    } cases[] = {
        {0, 0, 540, 960, 540, 960, {0, 960}},          // top left of the window
        {540, 960, 540, 960, 540, 960, {540, 0}},      // bottom right
        {100, 200, 540, 960, 1080, 1920, {200, 1520}}, // a display of twice the density
        {10, 10, 0, 0, 100, 100, {10, 90}},            // a window of no size yet: no scaling
    };
    // In the double-density case x is 100 * 1080 / 540 = 200 and y is 1920 - 200 * 1920 / 960 =
    // 1520. The case with no window size would divide by zero if it were scaled.
    for (const Case& c : cases)
        EXPECT_EQ(detail::WindowToScreenPoint(c.x, c.y, c.ww, c.wh, c.dw, c.dh), c.expected);
    EXPECT_EQ(detail::TouchToScreenPoint(0.5f, 0.5f, 1080, 1920), Vector2(540, 960));
    // SDL's own letter symbols are lower case; a capital is accepted as well.
    EXPECT_EQ(detail::KeyFromSymbol('Y'), Key::Y);
    EXPECT_EQ(detail::KeyFromSymbol(27), Key::Escape);
    // A symbol the game has no name for gives None.
    EXPECT_EQ(detail::KeyFromSymbol(0x4000003A), Key::None);
}
