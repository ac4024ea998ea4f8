#pragma once
// App: the executable's loop. Each frame: poll the window's events -> feed the input (and
// scripted input) / pause / quit -> scene.Frame(dt) -> render -> swap. Headless runs the same
// loop without a window or graphics, with frames of exactly 1/60 s.
//
// The game plugs in through AppParts: its scene builder, the input sink (HUD first, then the
// game's input feed), the HUD's overlay passes, and its counters for the --stats line.
#include "app/EventSink.h"
#include "app/Stats.h"
#include "platform/render/Window.h"

#include <chrono>
#include <functional>
#include <string>

class Scene;
class GlRenderer;

struct AppOptions {
    bool headless = false;
    /// Game seconds after which the app quits; 0: until the player quits (headless: 10 s).
    double seconds = 0;
    /// Writes the last frame here as a PNG before quitting (needs a window).
    std::string screenshotPath;
    /// Prints the stats line at exit, as the last line of output.
    bool printStats = false;
    WindowSettings window;
};

struct AppParts {
    /// Fills the scene before it loads. None: the scene stays empty.
    std::function<void(Scene&)> buildScene;
    /// Gets every frame's pointer and key events. None: they are dropped.
    EventSink* input = nullptr;
    /// Called once a frame after the window's events, headless too, to feed scripted input.
    std::function<void(EventSink&, double _gameTime)> scriptedInput;
    /// Adds the HUD's overlay passes once the renderer exists (not headless).
    std::function<void(GlRenderer&)> installOverlays;
    /// Called after each windowed frame is shown, with the renderer: for drawing work the first
    /// frame does not need, done a little at a time. None: nothing.
    std::function<void(GlRenderer&)> betweenFrames;
    /// Frees what installOverlays made, while the renderer and its GL context still exist.
    std::function<void()> removeOverlays;
    /// Rigid bodies in the physics world, for the stats line. None: 0.
    std::function<int64_t()> bodyCount;
    /// Adds further counters to the stats line at exit.
    std::function<void(StatsLine&)> extraStats;
};

class App {
public:
    App(AppOptions _options, AppParts _parts);
    /// Runs until quit; returns the process exit code. In the browser it returns once the first
    /// frame is scheduled, and the browser calls the frames from then on.
    int Run();

private:
    int RunHeadless(Scene& _scene);
    struct WindowedRun;
    int RunWindowed(Scene& _scene, Window& _window);
    /// One windowed frame; false once the run is over (quit or time up).
    bool WindowedFrame(WindowedRun& _run);
    void HandleEvent(const WindowEvent& _event, Scene& _scene, bool& _paused, bool& _quit);
    bool TimeUp(const Scene& _scene) const;
    StatsLine MakeStats(const Scene& _scene, int64_t _drawCalls);
    void PrintStats(const Scene& _scene, int64_t _drawCalls);
#if defined(__EMSCRIPTEN__)
    int RunInBrowser();
    void PublishStats(const Scene& _scene, int64_t _drawCalls);
#endif

    AppOptions options;
    AppParts parts;
    EventSink nullSink;
    TimingSamples frameMs, fixedStepMs;
    /// From the start of Run to the first frame shown (windowed), building the scene included;
    /// none (negative) until then and in headless runs.
    double firstFrameMs = -1;
    /// The windowed start taken apart (ms; none until each is over): opening the window, building
    /// and loading the scene, making the renderer (its shaders), installing the overlays (the HUD
    /// and what it needs), and the first frame itself (its step, drawing and swap).
    struct StartPhases {
        double window = -1, scene = -1, renderer = -1, overlays = -1, frame = -1;
    } startMs;
    std::chrono::steady_clock::time_point runStarted;
    class StepTimer* stepTimer = nullptr; // owned by the scene
};
