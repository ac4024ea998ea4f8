#include "app/App.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Screen.h"
#include "platform/render/GlRenderer.h"

#include <chrono>
#include <cstdio>
#include <thread>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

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
#if defined(__EMSCRIPTEN__)
    return RunInBrowser();
#endif
    std::unique_ptr<Window> window;
    if (!options.headless) {
        window = Window::Open(options.window);
        if (window) startMs.window = MsSince(runStarted);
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
    // A restart (the game's data replaced by a progress code) builds the game again from disk.
    do {
        Scene scene;
        const auto buildStarted = SteadyClock::now();
        if (parts.buildScene) parts.buildScene(scene);
        scene.Load();
        if (startMs.scene < 0) startMs.scene = MsSince(buildStarted);
        // After the load, which made the physics world: the timer then runs after the physics step.
        stepTimer = scene.AddSystem<StepTimer>(fixedStepMs);
        code = window ? RunWindowed(scene, *window) : RunHeadless(scene);
        stepTimer = nullptr;
    } while (Application::TakeRestartRequest());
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
        if (Application::RestartRequested()) return 0; // no quit: the data on disk stays as replaced
    }
    _scene.Quit();
    PrintStats(_scene, 0);
    return 0;
}

/// The state of a windowed run between frames: on the web the browser calls each frame, so it
/// cannot live on the loop's stack.
struct App::WindowedRun {
    Scene& scene;
    Window& window;
    GlRenderer renderer;
    bool paused = false, quit = false;
    SteadyClock::time_point last = SteadyClock::now();
    SteadyClock::time_point lastPublished = SteadyClock::now(); // the page's counters (browser only)
    WindowedRun(Scene& _scene, Window& _window)
        : scene(_scene), window(_window), renderer(_window, RunRendererSettings()) {}
    static RendererSettings RunRendererSettings() {
        RendererSettings s;
#if defined(__EMSCRIPTEN__)
        // A phone's browser draws the canvas at the device's pixel ratio already: no multisampling,
        // and a smaller shadow map.
        s.msaaSamples = 0;
        s.shadowMapSize = 1024;
#endif
        return s;
    }
};

bool App::WindowedFrame(WindowedRun& _run) {
    // Without a display to wait for, frames are held to about 60 a second.
    constexpr double capMs = 1000.0 / 60.0;
    EventSink& sink = parts.input ? *parts.input : nullSink;
    const auto start = SteadyClock::now();
    WindowEvent e;
    while (_run.window.PollEvent(e))
        HandleEvent(e, _run.scene, _run.paused, _run.quit);
    if (parts.scriptedInput) parts.scriptedInput(sink, _run.scene.TimeSinceStartPrecise());
    sink.BeginFrame(); // this frame's events are all in: the frame reads them
    if (_run.quit) return false;
    if (_run.paused) {
#if !defined(__EMSCRIPTEN__)
        _run.window.WaitForEvent(100);
#endif
        _run.last = SteadyClock::now(); // the time away is not game time
        return true;
    }
    const auto now = SteadyClock::now();
    const float dt = float(std::chrono::duration<double>(now - _run.last).count());
    _run.last = now;
    stepTimer->MarkFrameStart();
    _run.scene.Frame(dt);
    _run.renderer.Render(_run.scene);
    frameMs.Add(MsSince(start));
#if defined(__EMSCRIPTEN__)
    // The page starts again once the replaced save has reached the browser's storage.
    // clang-format off
    if (Application::TakeRestartRequest()) EM_ASM({ setTimeout(function() { location.reload(); }, 1500); });
        // clang-format on
#else
    if (Application::RestartRequested()) return false;
#endif
    if (TimeUp(_run.scene)) return false;
    _run.window.Swap();
    if (firstFrameMs < 0) {
        firstFrameMs = MsSince(runStarted);
        startMs.frame = MsSince(start);
    }
    if (parts.betweenFrames) parts.betweenFrames(_run.renderer);
#if defined(__EMSCRIPTEN__)
    // The page (and its browser tests) reads the game's counters from Module.stats.
    // At most four times a second, and every frame when frames are slower than that.
    if (_run.scene.FrameCount() == 1 || MsSince(_run.lastPublished) >= 250) {
        PublishStats(_run.scene, _run.renderer.DrawCalls());
        _run.lastPublished = SteadyClock::now();
    }
#endif
#if !defined(__EMSCRIPTEN__)
    if (!_run.window.HasVsync()) {
        const double left = capMs - MsSince(start);
        if (left > 0.5) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
    }
#else
    (void)capMs;
#endif
    return true;
}

int App::RunWindowed(Scene& _scene, Window& _window) {
    auto phase = SteadyClock::now();
    WindowedRun run(_scene, _window);
    if (startMs.renderer < 0) startMs.renderer = MsSince(phase);
    phase = SteadyClock::now();
    if (parts.installOverlays) parts.installOverlays(run.renderer);
    if (startMs.overlays < 0) startMs.overlays = MsSince(phase);
    while (WindowedFrame(run)) {
    }
    if (Application::RestartRequested()) {
        if (parts.removeOverlays) parts.removeOverlays();
        return 0;
    }
    if (!options.screenshotPath.empty()) {
        run.renderer.Render(_scene); // the scene as it was last shown
        if (_window.SavePng(options.screenshotPath))
            Log::Info("screenshot written to " + options.screenshotPath);
    }
    _scene.Quit();
    PrintStats(_scene, run.renderer.DrawCalls());
    if (parts.removeOverlays) parts.removeOverlays();
    return 0;
}

StatsLine App::MakeStats(const Scene& _scene, int64_t _drawCalls) {
    StatsLine line;
    line.Add("frames", int64_t(_scene.FrameCount()));
    line.Add("fixedSteps", int64_t(_scene.FixedStepCount()));
    line.Add("drawCalls", _drawCalls);
    line.Add("bodies", parts.bodyCount ? parts.bodyCount() : int64_t(0)); // filled in by the physics
    line.Add("msPerFrame", frameMs.Median());
    line.Add("msPerFixedStep", fixedStepMs.Median());
    if (firstFrameMs >= 0) line.Add("firstFrameMs", firstFrameMs);
    const std::pair<const char*, double> phases[] = {{"startWindowMs", startMs.window},
                                                     {"startSceneMs", startMs.scene},
                                                     {"startRendererMs", startMs.renderer},
                                                     {"startOverlaysMs", startMs.overlays},
                                                     {"startFrameMs", startMs.frame}};
    for (const auto& [name, ms] : phases)
        if (ms >= 0) line.Add(name, ms);
    if (parts.extraStats) parts.extraStats(line);
    return line;
}

void App::PrintStats(const Scene& _scene, int64_t _drawCalls) {
    if (!options.printStats) return;
    const StatsLine line = MakeStats(_scene, _drawCalls);
    std::fflush(stderr);
    std::printf("%s\n", line.ToJson().c_str());
    std::fflush(stdout);
}

#if defined(__EMSCRIPTEN__)
void App::PublishStats(const Scene& _scene, int64_t _drawCalls) {
    const std::string json = MakeStats(_scene, _drawCalls).ToJson();
    EM_ASM({ Module.stats = JSON.parse(UTF8ToString($0)); }, json.c_str());
}
#endif

#if defined(__EMSCRIPTEN__)
int App::RunInBrowser() {
    // The browser calls each frame, once per animation frame, after this has returned (no
    // suspended stack): the run's scene, window and renderer live on the heap as long as the page.
    Window* window = Window::Open(options.window).release();
    if (!window) {
        Log::Error("the game needs WebGL 2, which this browser does not offer");
        return 1;
    }
    auto* scene = new Scene;
    if (parts.buildScene) parts.buildScene(*scene);
    scene->Load();
    stepTimer = scene->AddSystem<StepTimer>(fixedStepMs);
    static App* app = this;
    static WindowedRun* run = new WindowedRun(*scene, *window);
    if (parts.installOverlays) parts.installOverlays(run->renderer);
    // A hidden page may never draw another frame (a phone drops background tabs): pause, and so
    // save, at once, inside the browser's own event rather than at the next frame.
    emscripten_set_visibilitychange_callback(
        nullptr, false, [](int, const EmscriptenVisibilityChangeEvent* _e, void*) -> EM_BOOL {
            WindowEvent e;
            e.type = _e->hidden ? WindowEvent::Type::Paused : WindowEvent::Type::Resumed;
            app->HandleEvent(e, run->scene, run->paused, run->quit);
            if (_e->hidden) app->PublishStats(run->scene, run->renderer.DrawCalls());
            return false;
        });
    emscripten_set_main_loop([] { app->WindowedFrame(*run); }, 0, false);
    return 0;
}
#endif
