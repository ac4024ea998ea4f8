// Saving and loading a machine of 1,000 coins (and 5,000, for the trend): each layer alone, then
// the whole save (with its flushes to disk) and the whole load. Goal: under 5 ms each.
#include "Assets/Scripts/GameDataJson.h"
#include "Assets/Scripts/SaveFile.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>

namespace {
// Builds the same machine for a given count each time, thanks to the fixed seed, so the benchmarks
// of one size all work on equal data.
GameData Machine(int _coins) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-2.f, 2.f), unit(-1.f, 1.f);
    GameData d;
    // A fixed text instead of the clock keeps the data equal between runs.
    d.lastDateTime = "12/23/2026 21:15:09";
    for (int i = 0; i < _coins; ++i) {
        CoinData c;
        // Heights cycle through three levels, 0.04, 0.12 and 0.20; coin 5 gets 0.20.
        c.coinPos = {across(random), 0.04f + 0.08f * static_cast<float>(i % 3), across(random)};
        // Four random components are scaled to unit length, as a rotation needs.
        c.coinRot = glm::normalize(Quaternion(unit(random), unit(random), unit(random), unit(random)));
        // Every tenth coin is a token: 100 among 1,000.
        c.isToken = i % 10 == 0;
        d.coinsData.push_back(c);
    }
    // Prizes and collection entries don't grow with _coins, so the difference between the two
    // sizes comes from the coins alone.
    for (int i = 0; i < 20; ++i)
        d.prizesData.push_back({i,
                                {across(random), 0.3f, across(random)},
                                Quaternion(1, 0, 0, 0),
                                false,
                                static_cast<PrizeType>(i % 3)});
    for (int i = 0; i < 60; ++i)
        d.prizeCollectionData.push_back({i, 1 + i % 4, false, static_cast<PrizeType>(i % 3)});
    d.movingPlatformsData = {{{0, 0.2f, -1.1f}, true, 1.37f}};
    d.coinsRemaining = 812;
    d.adsRemaining = 7;
    d.pinData = {3, 12.5f};
    d.tokens = 31;
    d.prizeSpawnTimer = 47.25f;
    d.lvl = 42;
    d.xp = 118.f;
    d.prestige = 1;
    d.settings = {0.8f, 2};
    d.tutorialLastSkip = 357;
    return d;
}

// The process id keeps two runs at the same time out of each other's folder. Save and Load share
// this path within a run, and each removes it when done.
std::string Folder() {
    return (std::filesystem::temp_directory_path() / ("coinpusher-bench-" + std::to_string(::getpid())))
        .string();
}

void ToJson(benchmark::State& _state) {
    const GameData d = Machine(static_cast<int>(_state.range(0)));
    for (auto _ : _state)
        benchmark::DoNotOptimize(GameDataJson::ToJson(d));
    // Serialises once more after the timed loop, just to report the size.
    _state.counters["bytes"] = static_cast<double>(GameDataJson::ToJson(d).size());
}

void FromJson(benchmark::State& _state) {
    // Prepared outside the loop, so only parsing is timed.
    const std::string text = GameDataJson::ToJson(Machine(static_cast<int>(_state.range(0))));
    for (auto _ : _state)
        benchmark::DoNotOptimize(GameDataJson::FromJson(text));
}

void Encrypt(benchmark::State& _state) {
    const std::string text = GameDataJson::ToJson(Machine(static_cast<int>(_state.range(0))));
    for (auto _ : _state)
        benchmark::DoNotOptimize(SaveFile::Encrypt(text));
    // Comparing this with the bytes counter of ToJson shows what encryption adds to the size.
    _state.counters["fileBytes"] = static_cast<double>(SaveFile::Encrypt(text).size());
}

void Decrypt(benchmark::State& _state) {
    // Decrypted gets real output of Encrypt, made before timing starts.
    const std::string file =
        SaveFile::Encrypt(GameDataJson::ToJson(Machine(static_cast<int>(_state.range(0)))));
    for (auto _ : _state)
        benchmark::DoNotOptimize(SaveFile::Decrypted(file));
}

// Every pass writes to the same folder, so passes after the first normally meet an earlier save
// there.
void Save(benchmark::State& _state) {
    Log::SetQuiet(true);
    const GameData d = Machine(static_cast<int>(_state.range(0)));
    const std::string folder = Folder();
    for (auto _ : _state)
        if (!SaveFile::Save(folder, d)) _state.SkipWithError("save failed");
    std::filesystem::remove_all(folder);
}

void Load(benchmark::State& _state) {
    Log::SetQuiet(true);
    const std::string folder = Folder();
    // Written once and untimed; the loop then reads this same save over and over.
    SaveFile::Save(folder, Machine(static_cast<int>(_state.range(0))));
    for (auto _ : _state) {
        // Declared inside the loop, so freeing the loaded data counts towards the time as well.
        SaveFile::LoadResult result = SaveFile::Load(folder);
        if (result.status != SaveFile::LoadStatus::Loaded) _state.SkipWithError("load failed");
        benchmark::DoNotOptimize(result);
    }
    std::filesystem::remove_all(folder);
}
} // namespace

// Each Arg reaches the function as range(0), the number of coins. Five times the coins should take
// about five times as long if the cost is linear.
BENCHMARK(ToJson)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(FromJson)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(Encrypt)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(Decrypt)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(Save)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(Load)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
// Expands to the program's main, which runs the benchmarks registered above.
BENCHMARK_MAIN();
