// Saving and loading a machine of 1,000 coins (and 5,000, for the trend): each layer alone, then
// the whole save (with its flushes to disk) and the whole load. Goal: under 5 ms each.
#include "Assets/Scripts/GameDataJson.h"
#include "Assets/Scripts/SaveFile.h"
#include "platform/core/Log.h"
#include "tests/game/GameDataSamples.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

namespace {
// The tests' sample machine: odd floats throughout, so the text is no shorter than a real save's.
using GameDataSamples::Machine;

// Builds the path without creating the folder. The process id in the name keeps two runs at the
// same time apart, while each call within one run gives the same path, so Save and Load must each
// remove the folder when done.
std::string Folder() {
    return (std::filesystem::temp_directory_path() / ("coinpusher-bench-" + std::to_string(::getpid())))
        .string();
}

// The argument is the number of coins in the sample, which is built before the loop so that only
// the conversion is timed.
void ToJson(benchmark::State& _state) {
    const GameData d = Machine(static_cast<int>(_state.range(0)));
    for (auto _ : _state)
        benchmark::DoNotOptimize(GameDataJson::ToJson(d));
    // Converts once more after the loop, so reading the size adds nothing to the measured time.
    _state.counters["bytes"] = static_cast<double>(GameDataJson::ToJson(d).size());
}

void FromJson(benchmark::State& _state) {
    const std::string text = GameDataJson::ToJson(Machine(static_cast<int>(_state.range(0))));
    for (auto _ : _state)
        benchmark::DoNotOptimize(GameDataJson::FromJson(text));
}

void Encrypt(benchmark::State& _state) {
    const std::string text = GameDataJson::ToJson(Machine(static_cast<int>(_state.range(0))));
    for (auto _ : _state)
        benchmark::DoNotOptimize(SaveFile::Encrypt(text));
    _state.counters["fileBytes"] = static_cast<double>(SaveFile::Encrypt(text).size());
}

void Decrypt(benchmark::State& _state) {
    // Decrypt needs real enciphered input, so the text is made and enciphered once, ahead of the
    // timing.
    const std::string file =
        SaveFile::Encrypt(GameDataJson::ToJson(Machine(static_cast<int>(_state.range(0)))));
    for (auto _ : _state)
        benchmark::DoNotOptimize(SaveFile::Decrypted(file));
}

void Save(benchmark::State& _state) {
    Log::SetQuiet(true);
    const GameData d = Machine(static_cast<int>(_state.range(0)));
    const std::string folder = Folder();
    // Each pass saves into the same folder, so from the second pass on it writes where a save has
    // already been made.
    for (auto _ : _state)
        if (!SaveFile::Save(folder, d)) _state.SkipWithError("save failed");
    std::filesystem::remove_all(folder);
}

void Load(benchmark::State& _state) {
    Log::SetQuiet(true);
    const std::string folder = Folder();
    // One save, written untimed, serves all the passes of the loop.
    SaveFile::Save(folder, Machine(static_cast<int>(_state.range(0))));
    for (auto _ : _state) {
        SaveFile::LoadResult result = SaveFile::Load(folder);
        if (result.status != SaveFile::LoadStatus::Loaded) _state.SkipWithError("load failed");
        benchmark::DoNotOptimize(result);
    }
    std::filesystem::remove_all(folder);
}
} // namespace

// Two sizes show the growth: a cost linear in the coins takes about five times as long at 5000 as
// at 1000.
BENCHMARK(ToJson)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(FromJson)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(Encrypt)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(Decrypt)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(Save)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(Load)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
