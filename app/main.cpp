// coinpusher: the game. With --headless it runs without a window or audio, frames advancing by a
// fixed step as fast as the machine allows (for tests, benchmarks and demos).
#include "Assets/MachineScene.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Toys.h"
#include "app/App.h"
#include "app/AutoPlayer.h"
#include "app/DemoScene.h"
#include "app/GameInput.h"
#include "app/GameStats.h"
#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/core/Screen.h"
#include "platform/physics/Physics.h"
#include "platform/render/GlRenderer.h"
#include "platform/ui/UiRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/storage/FileStore.h"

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
    bool autoplay = false;
    int demoCoins = 150;
};

std::string DefaultDataDir() {
    return FileStore::UserDataFolder("coinpusher");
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
    cli.add_flag("--autoplay", options.autoplay,
                 "A simulated player taps over the machine at a human pace (for demos and headless runs)");
    // Development aids, not listed in --help.
    cli.add_flag("--demo-scene", options.demoScene, "Show a demonstration scene")->group("");
    cli.add_option("--demo-coins", options.demoCoins, "Coins in the demonstration scene")
        ->group("")
        ->check(CLI::Range(0, 20000));
    CLI11_PARSE(cli, argc, argv);
    options.seedGiven = seedOption->count() > 0;
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    Random::InitState(options.seedGiven ? options.seed : static_cast<uint64_t>(std::random_device{}()));

    Application::SetPersistentDataPath(options.dataDir);
    Audio::Init({.enabled = !options.app.headless});

    AppParts parts;
    GameInput input;
    parts.input = &input;
    if (options.demoScene) {
        DemoSceneSettings demo;
        demo.coins = options.demoCoins;
        parts.buildScene = [demo](Scene& _scene) { BuildDemoScene(_scene, demo); };
    } else {
        parts.buildScene = [](Scene& _scene) { BuildMachineScene(_scene); };
    }

    // The simulated player taps through the same routing as a finger.
    std::unique_ptr<AutoPlayer> player;
    if (options.autoplay) {
        const uint64_t seed = options.seedGiven ? options.seed : 1;
        parts.scriptedInput = [&player, seed](EventSink& _sink, double _time) {
            if (!player)
                player = std::make_unique<AutoPlayer>(seed, [&_sink](AutoPlayer::Phase _phase, Vector2 _p) {
                    if (_phase == AutoPlayer::Phase::Down)
                        _sink.PointerDown(_p);
                    else
                        _sink.PointerUp(_p);
                });
            const CoinManager* coins = CoinManager::Instance();
            player->Tick(static_cast<float>(_time), coins && coins->coinsRemaining > 0, Screen::Width(),
                         Screen::Height());
        };
    }

    std::unique_ptr<UiRenderer> hud;
    parts.installOverlays = [&hud](GlRenderer& _renderer) {
        Toys::RenderPictures(Scene::Current(), _renderer); // the toys' pictures from their meshes
        hud = UiRenderer::Create();
        if (!hud) return;
        _renderer.AddOverlayPass([&hud](int _w, int _h) { hud->Draw(Scene::Current(), _w, _h); });
    };
    parts.bodyCount = [] { return static_cast<int64_t>(Physics::BodyCount()); };
    parts.extraStats = [](StatsLine& _line) { AddGameStats(_line); };

    App app(options.app, std::move(parts));
    const int code = app.Run();
    hud.reset();
    Audio::Shutdown();
    return code;
}
