// What drawing a pile of coins costs: one frame of the renderer (batching, upload, shadow and
// colour passes, post-processing) finished on the graphics driver, for 100 and 1000 coins.
// Runs under SDL's offscreen driver when no display is set.
//
// The second argument names the variant, so the parts are weighed in one run:
//   0: the coin as it was (48 sides, the full coin cast into the shadow map), everything on
//   1: today's coin (24 sides, a plain 16-sided disc in the shadow map), everything on
//   2: today's coin without multisampling     3: without post-processing (HDR, glow, MSAA)
//   4: today's coin without shadows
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

#include <cstdlib>

namespace {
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
        if (variant == 2) settings.msaaSamples = 0;
        if (variant == 3) settings.postProcess = false;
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
        if (variant == 0) rim.segments = 48;
        auto coin = Mesh::Coin(0.3f, 0.08f, rim);
        if (variant == 0) coin->shadowMesh = nullptr;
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
        for (auto _ : _state) {
            renderer.Render(scene);
            glFinish();
        }
        _state.counters["drawCalls"] = renderer.DrawCalls();
    }
    window.reset();
}
BENCHMARK(BM_RenderCoinPile)
    ->ArgsProduct({{100, 1000}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
} // namespace

BENCHMARK_MAIN();
