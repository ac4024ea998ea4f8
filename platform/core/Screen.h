#pragma once
// The screen as game code sees it: its size in pixels, and whether it may dim while the game runs.
// The window (or the headless driver) keeps the size current and applies the sleep setting.
//
// Screen points are pixels with the origin at the bottom left and y pointing up; viewport points
// run from (0, 0) at the bottom left to (1, 1) at the top right.
struct Screen {
    static int Width();
    static int Height();
    /// Set by the window or the headless driver when the drawable size changes.
    static void SetSize(int _width, int _height);

    /// Keeps the device's screen from dimming or locking for inactivity.
    static void SetNeverSleep(bool _neverSleep);
    static bool NeverSleep();
};
