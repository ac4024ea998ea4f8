// coinpusher: the game. With --headless it runs without a window or audio, frames advancing by a
// fixed step as fast as the machine allows (for tests, benchmarks and demos).
#include "app/App.h"
#include "app/DemoScene.h"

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
    AppOptions app;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    bool demoScene = false;
    int demoCoins = 150;
};

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/coinpusher";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/coinpusher";
    return ".";
}
} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Coin pusher: drop coins, push them over the edge, collect the prizes."};
    Options options;
    cli.add_flag("--headless", options.app.headless,
                 "Run without a window or audio, as fast as the machine allows");
    cli.add_option("--seconds", options.app.seconds, "Quit after this many seconds of game time")
        ->check(CLI::NonNegativeNumber);
    auto* seedOption = cli.add_option("--seed", options.seed, "Seed of all randomness");
    cli.add_option("--data-dir", options.dataDir,
                   "Folder of the save file (default: the per-user data folder)");
    cli.add_option("--screenshot", options.app.screenshotPath,
                   "Write the last frame to this PNG file before quitting");
    cli.add_flag(
        "--stats", options.app.printStats,
        "Print a line of JSON at exit: frames, fixedSteps, drawCalls, bodies, msPerFrame, msPerFixedStep "
        "(medians; a frame's time is its work, without waiting for the display)");
    // Development aids, not listed in --help.
    cli.add_flag("--demo-scene", options.demoScene, "Show a demonstration scene")->group("");
    cli.add_option("--demo-coins", options.demoCoins, "Coins in the demonstration scene")
        ->group("")
        ->check(CLI::Range(0, 20000));
    CLI11_PARSE(cli, argc, argv);
    options.seedGiven = seedOption->count() > 0;
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    Random::InitState(options.seedGiven ? options.seed : static_cast<uint64_t>(std::random_device{}()));

    AppParts parts;
    // The machine's scene builder, the input feed, the HUD and the save-on-pause plug in here.
    if (options.demoScene) {
        DemoSceneSettings demo;
        demo.coins = options.demoCoins;
        parts.buildScene = [demo](Scene& _scene) { BuildDemoScene(_scene, demo); };
    }
    App app(options.app, std::move(parts));
    return app.Run();
}
