#include "app/App.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Screen.h"
#include "platform/render/GlRenderer.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {
using SteadyClock = std::chrono::steady_clock;
double MsSince(SteadyClock::time_point _t) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - _t).count();
}
constexpr double headlessStep = 1.0 / 60.0;
constexpr double headlessDefaultSeconds = 10.0;
} // namespace

/// Times the fixed steps: from the frame's start (or the end of the previous step) to the end of
/// this one, so a step's time holds its FixedUpdates and the physics. Added after every other
/// system, so it runs last in each step.
class StepTimer : public SceneSystem {
public:
    explicit StepTimer(TimingSamples& _samples) : samples(_samples) {}
    void MarkFrameStart() { mark = SteadyClock::now(); }
    void FixedStep(float) override {
        samples.Add(MsSince(mark));
        mark = SteadyClock::now();
    }

private:
    TimingSamples& samples;
    SteadyClock::time_point mark = SteadyClock::now();
};

App::App(AppOptions _options, AppParts _parts) : options(std::move(_options)), parts(std::move(_parts)) {}

int App::Run() {
    runStarted = SteadyClock::now();
    std::unique_ptr<Window> window;
    if (!options.headless) {
        window = Window::Open(options.window);
        if (!window) {
            // No display: run as --headless does (with its time limit), rather than forever unseen.
            Log::Warning("running headless: no window could be opened");
            options.headless = true;
        }
    }
    if (!window) Screen::SetSize(options.window.width, options.window.height);
    if (!window && !options.screenshotPath.empty())
        Log::Warning("no screenshot: there is no window to draw it");

    int code = 0;
    {
        Scene scene;
        if (parts.buildScene) parts.buildScene(scene);
        scene.Load();
        // After the load, which made the physics world: the timer then runs after the physics step.
        stepTimer = scene.AddSystem<StepTimer>(fixedStepMs);
        code = window ? RunWindowed(scene, *window) : RunHeadless(scene);
        stepTimer = nullptr;
    }
    window.reset();
    return code;
}

bool App::TimeUp(const Scene& _scene) const {
    const double limit =
        options.seconds > 0 ? options.seconds : (options.headless ? headlessDefaultSeconds : 0);
    return limit > 0 && _scene.TimeSinceStartPrecise() + 1e-6 >= limit;
}

void App::HandleEvent(const WindowEvent& _e, Scene& _scene, bool& _paused, bool& _quit) {
    EventSink& sink = parts.input ? *parts.input : nullSink;
    switch (_e.type) {
    case WindowEvent::Type::PointerDown:
        sink.PointerDown(_e.position);
        break;
    case WindowEvent::Type::PointerMove:
        sink.PointerMove(_e.position);
        break;
    case WindowEvent::Type::PointerUp:
        sink.PointerUp(_e.position);
        break;
    case WindowEvent::Type::KeyDown:
        sink.KeyDown(_e.key);
        break;
    case WindowEvent::Type::Paused:
        if (!_paused) {
            _paused = true;
            _scene.SetApplicationPaused(true);
        }
        break;
    case WindowEvent::Type::Resumed:
        if (_paused) {
            _paused = false;
            _scene.SetApplicationPaused(false);
        }
        break;
    case WindowEvent::Type::Quit:
        _quit = true;
        break;
    case WindowEvent::Type::Resized:
        break; // Screen already holds the new size
    }
}

int App::RunHeadless(Scene& _scene) {
    EventSink& sink = parts.input ? *parts.input : nullSink;
    while (!TimeUp(_scene)) {
        const auto start = SteadyClock::now();
        if (parts.scriptedInput) parts.scriptedInput(sink, _scene.TimeSinceStartPrecise());
        sink.BeginFrame(); // this frame's events are all in: the frame reads them
        stepTimer->MarkFrameStart();
        _scene.Frame(float(headlessStep));
        frameMs.Add(MsSince(start));
    }
    _scene.Quit();
    PrintStats(_scene, 0);
    return 0;
}

int App::RunWindowed(Scene& _scene, Window& _window) {
    GlRenderer renderer(_window);
    if (parts.installOverlays) parts.installOverlays(renderer);
    EventSink& sink = parts.input ? *parts.input : nullSink;
    bool paused = false, quit = false;
    auto last = SteadyClock::now();
    // Without a display to wait for, frames are held to about 60 a second.
    constexpr double capMs = 1000.0 / 60.0;
    while (!quit) {
        const auto start = SteadyClock::now();
        WindowEvent e;
        while (_window.PollEvent(e))
            HandleEvent(e, _scene, paused, quit);
        if (parts.scriptedInput) parts.scriptedInput(sink, _scene.TimeSinceStartPrecise());
        sink.BeginFrame(); // this frame's events are all in: the frame reads them
        if (quit) break;
        if (paused) {
            _window.WaitForEvent(100);
            last = SteadyClock::now(); // the time away is not game time
            continue;
        }
        const auto now = SteadyClock::now();
        const float dt = float(std::chrono::duration<double>(now - last).count());
        last = now;
        stepTimer->MarkFrameStart();
        _scene.Frame(dt);
        renderer.Render(_scene);
        frameMs.Add(MsSince(start));
        if (TimeUp(_scene)) break;
        _window.Swap();
        if (firstFrameMs < 0) firstFrameMs = MsSince(runStarted);
        if (!_window.HasVsync()) {
            const double left = capMs - MsSince(start);
            if (left > 0.5) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
        }
    }
    if (!options.screenshotPath.empty()) {
        renderer.Render(_scene); // the scene as it was last shown
        if (_window.SavePng(options.screenshotPath))
            Log::Info("screenshot written to " + options.screenshotPath);
    }
    _scene.Quit();
    PrintStats(_scene, renderer.DrawCalls());
    return 0;
}

void App::PrintStats(const Scene& _scene, int64_t _drawCalls) {
    if (!options.printStats) return;
    StatsLine line;
    line.Add("frames", int64_t(_scene.FrameCount()));
    line.Add("fixedSteps", int64_t(_scene.FixedStepCount()));
    line.Add("drawCalls", _drawCalls);
    line.Add("bodies", parts.bodyCount ? parts.bodyCount() : int64_t(0)); // filled in by the physics
    line.Add("msPerFrame", frameMs.Median());
    line.Add("msPerFixedStep", fixedStepMs.Median());
    if (firstFrameMs >= 0) line.Add("firstFrameMs", firstFrameMs);
    if (parts.extraStats) parts.extraStats(line);
    std::fflush(stderr);
    std::printf("%s\n", line.ToJson().c_str());
    std::fflush(stdout);
}
