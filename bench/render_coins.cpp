// What drawing a pile of coins costs: one frame of the renderer (batching, upload, shadow and
// colour passes, post-processing) finished on the graphics driver, for 100 and 1000 coins.
// Runs under SDL's offscreen driver when no display is set.
//
// The second argument names the variant, so the parts are weighed in one run:
//   0: the frame as it was drawn before its cheaper parts: every coin of 24 sides with its faces fanned about
//      their centres, 16 shadow taps and 4 relief reads, renderers in the order made, the driver's
//      resolve of the multisampling
//   1: today's frame (coins of fewer sides where they are small, 9 shadow taps, 2 relief reads,
//      nearest first)          2: today's without multisampling
//   3: without post-processing (HDR, glow, MSAA)    4: without shadows    5: without the glow
// cpuAllMs is the processor time of every thread per frame (a software driver draws on many).
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <sys/resource.h>

#include <cstdlib>

namespace {
double ProcessCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

void BM_RenderCoinPile(benchmark::State& _state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetQuiet(true);
    auto window = Window::Open({"bench", 540, 960, false, false, false});
    if (!window) {
        _state.SkipWithError("no window");
        return;
    }
    const int variant = int(_state.range(1));
    {
        RendererSettings settings;
        if (variant == 0)
            settings.lods = settings.cheapShading = settings.depthSort = settings.ownResolve = false;
        if (variant == 2) settings.msaaSamples = 0;
        if (variant == 3) settings.postProcess = false;
        const float bloom = RenderSettings::Current().bloom;
        if (variant == 5) RenderSettings::Current().bloom = 0;
        GlRenderer renderer(*window, settings);
        Scene scene;
        GameObject* cam = scene.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform->SetPositionAndRotation({0, 14, -11}, Math::Euler(52, 0, 0));
        cam->AddComponent<Camera>()->orthographicSize = 10;
        auto* sun = scene.CreateObject("Sun")->AddComponent<Light>();
        sun->shadows = variant != 4;
        scene.Roots().back()->transform->SetRotation(Math::Euler(60, -30, 0));
        CoinRimSettings rim;
        if (variant == 0) {
            rim.lods = false;
            rim.centreFans = true;
        }
        auto coin = Mesh::Coin(0.3f, 0.08f, rim);
        auto gold = Material::Make("Gold", {1, 0.77f, 0.3f, 1}, 1, 0.78f);
        gold->texture = Texture::CoinFace();
        gold->bumpiness = 0.01f;
        const int n = int(_state.range(0));
        for (int i = 0; i < n; ++i) {
            GameObject* go = scene.CreateObject("Coin");
            go->transform->SetPosition({float(i % 30) * 0.62f - 9, 0.04f + float(i / 900) * 0.09f,
                                        float((i / 30) % 30) * 0.62f - 9});
            auto* r = go->AddComponent<MeshRenderer>();
            r->mesh = coin;
            r->SetMaterial(gold);
        }
        scene.Load();
        renderer.Render(scene); // shaders and uploads before the timing
        glFinish();
        const double cpuBefore = ProcessCpuMs();
        for (auto _ : _state) {
            renderer.Render(scene);
            glFinish();
        }
        _state.counters["cpuAllMs"] = (ProcessCpuMs() - cpuBefore) / double(_state.iterations());
        _state.counters["drawCalls"] = renderer.DrawCalls();
        RenderSettings::Current().bloom = bloom;
    }
    window.reset();
}
BENCHMARK(BM_RenderCoinPile)
    ->ArgsProduct({{100, 1000}, {0, 1, 2, 3, 4, 5}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
} // namespace

BENCHMARK_MAIN();
