// What prizes and standing towers add to the fixed step: the machine with a 400-coin field,
// the pusher running, with and without 5 prizes riding the pile and 2 coin towers standing on
// it. Both rows come from one run, on the same field (same seed).
#include "Assets/MachineScene.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinTowerRoot.h"
#include "Assets/Scripts/Prize.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/TokenPowerManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
constexpr int fieldCoins = 400;
constexpr int steps = 500; // 10 s of game time: long enough to average, short enough to keep the pile

std::string ScratchFolder() {
    std::string path = (std::filesystem::temp_directory_path() / "coinpusher-bench-XXXXXX").string();
    if (!mkdtemp(path.data())) return std::filesystem::temp_directory_path().string();
    return path;
}

int CoinsOnField() {
    int coins = 0;
    for (const auto& c : CoinManager::Instance()->currentCoins)
        coins += c ? 1 : 0;
    return coins;
}

/// Tops the starter pile up to fieldCoins with coins laid in loose layers over the floor in
/// front of the pusher and over its table, registered as dropped coins are.
void FillField(Scene& _scene) {
    CoinManager* bank = CoinManager::Instance();
    const GameObject& coin = *bank->coinPrefab->gameObject;
    for (int layer = 0; CoinsOnField() < fieldCoins && layer < 12; ++layer) {
        const float y = 2.f + 0.35f * float(layer);
        for (float z = -6.8f; z < 3.4f && CoinsOnField() < fieldCoins; z += 1.6f)
            for (float x = -11.6f; x < 11.7f && CoinsOnField() < fieldCoins; x += 1.6f) {
                const float shift = layer % 2 ? 0.8f : 0.f;
                GameObject* c = _scene.Instantiate(coin, {x + shift, y, z + shift * 0.5f}, Math::identity);
                c->SetActive(true);
                bank->AddCoin(c->transform, false);
            }
        for (int i = 0; i < 10; ++i)
            _scene.Frame(_scene.FixedDeltaTime());
    }
}

void RunField(benchmark::State& _state, bool _withPrizes) {
    Log::SetQuiet(true);
    Random::InitState(7);
    const std::string folder = ScratchFolder();
    Application::SetPersistentDataPath(folder);
    Screen::SetSize(540, 960);
    {
        Scene scene;
        MachineSceneSettings settings;
        settings.starterCoins = fieldCoins;
        BuildMachineScene(scene, settings);
        scene.Load();
        PrizeManager* prizes = PrizeManager::Instance();
        prizes->maxPrizes = 0; // no timed drops: only the prizes placed here
        scene.Frame(scene.FixedDeltaTime());
        FillField(scene);
        if (_withPrizes) {
            // Five toys and two towers between them across the pusher's table, where they ride
            // all the while measured.
            for (int i = 0; i < 5; ++i) {
                const Transform* toy = prizes->possiblePrizes[size_t(i * 2)].Get();
                GameObject* go =
                    scene.Instantiate(*toy->gameObject, {-10.f + 5.f * float(i), 3.f, 2.2f}, Math::identity);
                go->SetActive(true);
                auto* p = go->GetComponent<Prize>();
                p->prizeID = i * 2;
                prizes->currentPrizes.push_back(p);
            }
            const TokenPowerManager* powers = TokenPowerManager::Instance();
            for (float x : {-7.5f, 7.5f}) {
                GameObject* go =
                    scene.Instantiate(*powers->coinTowerPrefab->gameObject, {x, 1.2f, 1.5f}, Math::identity);
                go->SetActive(true);
                go->GetComponent<CoinTowerRoot>()->allowBreak = false; // standing all the while measured
            }
        }
        // Let the drops land and the pile settle into the pusher's rhythm.
        for (int i = 0; i < 150; ++i)
            scene.Frame(scene.FixedDeltaTime());
        const int coinsAtStart = CoinsOnField();
        for (auto _ : _state)
            scene.Frame(scene.FixedDeltaTime()); // one fixed step per frame
        const int coins = CoinsOnField();
        int towers = 0;
        for (CoinTowerRoot* t : scene.FindObjectsOfType<CoinTowerRoot>())
            towers += t->gameObject->IsDestroying() ? 0 : 1;
        prizes->PurgeGonePrizes();
        _state.counters["coinsAtStart"] = coinsAtStart;
        _state.counters["coinsAtEnd"] = coins;
        _state.counters["prizes"] = double(prizes->currentPrizes.size());
        _state.counters["towers"] = towers;
        _state.counters["bodies"] = double(Physics::BodyCount());
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

void BM_FieldOf400Coins(benchmark::State& _state) {
    RunField(_state, false);
}
void BM_FieldWith5PrizesAnd2Towers(benchmark::State& _state) {
    RunField(_state, true);
}
// Three runs of each, reported by their median: a shared machine's noise is large.
BENCHMARK(BM_FieldOf400Coins)
    ->Iterations(steps)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldWith5PrizesAnd2Towers)
    ->Iterations(steps)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
