// coinpusher: the game. With --headless it runs without a window or audio, frames advancing by a
// fixed step as fast as the machine allows (for tests, benchmarks and demos).
#include "Assets/MachineScene.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Toys.h"
#include "app/App.h"
#include "app/AutoPlayer.h"
#include "app/GameInput.h"
#include "app/GameStats.h"
#include "app/InputScript.h"
#include "app/Options.h"
#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/physics/Physics.h"
#include "platform/render/GlRenderer.h"
#include "platform/ui/UiRenderer.h"

#include <memory>
#include <random>

namespace {
/// What one run of the game holds beyond the scene.
struct Game {
    Options options;
    GameInput input;
    std::unique_ptr<AutoPlayer> player;
    std::unique_ptr<UiRenderer> hud;
    std::unique_ptr<App> app;
};
} // namespace

int main(int argc, char** argv) {
#if defined(__EMSCRIPTEN__)
    // The browser calls the frames after main has returned: the run lives as long as the page.
    Game& game = *new Game;
#else
    Game run;
    Game& game = run;
#endif
    Options& options = game.options;
    if (const auto exitCode = ParseOptions(argc, argv, options)) return *exitCode;
    Random::InitState(options.seedGiven ? options.seed : static_cast<uint64_t>(std::random_device{}()));

    Application::SetPersistentDataPath(options.dataDir);
    Audio::Init({.enabled = !options.app.headless, .recordPath = options.recordSoundPath});

    AppParts parts;
    parts.input = &game.input;
    parts.buildScene = [](Scene& _scene) { BuildMachineScene(_scene); };

    // The simulated player and the --script file tap through the same routing as a finger.
    std::unique_ptr<AutoPlayer>& player = game.player;
    if (options.autoplay || options.scripted) {
        const uint64_t seed = options.seedGiven ? options.seed : 1;
        parts.scriptedInput = [&options, &player, seed](EventSink& _sink, double _time) {
            if (options.scripted) PlayInputScript(options.script, _sink, _time);
            if (!options.autoplay) return;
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

    std::unique_ptr<UiRenderer>& hud = game.hud;
    parts.installOverlays = [&hud](GlRenderer& _renderer) {
        Toys::RenderPictures(Scene::Current(), _renderer); // the toys' pictures from their meshes
        hud = UiRenderer::Create();
        if (!hud) return;
        _renderer.AddOverlayPass([&hud](int _w, int _h) { hud->Draw(Scene::Current(), _w, _h); });
    };
    parts.removeOverlays = [&hud] { hud.reset(); };
    parts.bodyCount = [] { return static_cast<int64_t>(Physics::BodyCount()); };
    parts.extraStats = [](StatsLine& _line) { AddGameStats(_line); };

    game.app = std::make_unique<App>(options.app, std::move(parts));
    const int code = game.app->Run();
#if defined(__EMSCRIPTEN__)
    return code; // the frames go on
#endif
    hud.reset();
    Audio::Shutdown();
    return code;
}
