// The frame loop's own cost: many idle behaviours, and many running timed routines.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <benchmark/benchmark.h>

namespace {
struct Idle : Behaviour {
    void Update() override {}
    void FixedUpdate() override {}
};
struct Ticker : Behaviour {
    int ticks = 0;
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await Wait(0.05f);
        }
    }
    void Start() override { StartRoutine(Tick()); }
};

// One frame of 1/60 s; a fixed step falls in most frames, as in the game.
void BM_IdleBehaviours(benchmark::State& _state) {
    Log::SetQuiet(true);
    Scene scene;
    for (int i = 0; i < _state.range(0); ++i)
        GameObject::Create("idle")->AddComponent<Idle>();
    scene.Load();
    scene.Frame(1.f / 60.f);
    for (auto _ : _state)
        scene.Frame(1.f / 60.f);
    _state.counters["behaviours"] = static_cast<double>(_state.range(0));
}
BENCHMARK(BM_IdleBehaviours)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_RunningRoutines(benchmark::State& _state) {
    Log::SetQuiet(true);
    Scene scene;
    for (int i = 0; i < _state.range(0); ++i)
        GameObject::Create("ticker")->AddComponent<Ticker>();
    scene.Load();
    scene.Frame(1.f / 60.f);
    for (auto _ : _state)
        scene.Frame(1.f / 60.f);
    _state.counters["routines"] = static_cast<double>(scene.RunningRoutineCount());
}
BENCHMARK(BM_RunningRoutines)->Arg(200)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
