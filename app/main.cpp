// coinpusher: the game. With --headless it runs without a window or audio, frames advancing by a
// fixed step as fast as the machine allows (for tests, benchmarks and demos).
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {
struct Options {
    bool headless = false;
    double seconds = 0; // 0: until the player quits
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
};

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/coinpusher";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/coinpusher";
    return ".";
}

int RunHeadless(const Options& _options) {
    Scene scene;
    scene.Load();
    const float step = 1.f / 60.f;
    const double limit = _options.seconds > 0 ? _options.seconds : 10.0;
    while (scene.TimeSinceStartPrecise() + 1e-6 < limit) scene.Frame(step);
    scene.Quit();
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Coin pusher: drop coins, push them over the edge, collect the prizes."};
    Options options;
    cli.add_flag("--headless", options.headless, "Run without a window or audio, as fast as the machine allows");
    cli.add_option("--seconds", options.seconds, "Quit after this many seconds of game time")->check(CLI::NonNegativeNumber);
    auto* seedOption = cli.add_option("--seed", options.seed, "Seed of all randomness");
    cli.add_option("--data-dir", options.dataDir, "Folder of the save file (default: the per-user data folder)");
    CLI11_PARSE(cli, argc, argv);
    options.seedGiven = seedOption->count() > 0;
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    Random::InitState(options.seedGiven ? options.seed : static_cast<uint64_t>(std::random_device{}()));
    return RunHeadless(options);
}
