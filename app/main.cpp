// coinpusher: the game. With --headless it runs without a window or audio, frames advancing by a
// fixed step as fast as the machine allows (for tests, benchmarks and demos).
#include "Assets/MachineScene.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/ProgressCode.h"
#include "Assets/Scripts/SaveFile.h"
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
#include "platform/storage/FileStore.h"
#include "platform/ui/UiRenderer.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <random>

namespace {
/// What one run of the game holds beyond the scene.
struct Game {
    Options options;
    GameInput input;
    std::unique_ptr<AutoPlayer> player;
    std::unique_ptr<UiRenderer> hud;
    std::unique_ptr<Toys::PicturePainter> pictures; // until every toy has its picture
    std::unique_ptr<App> app;
};

/// --export-progress and --import-progress: the progress code to or from a file, without the game.
std::optional<int> RunProgressTransfer(const Options& _options) {
    if (!_options.exportProgressPath.empty()) {
        std::string problem;
        const auto code = ProgressCode::FromFolder(_options.dataDir, &problem);
        if (!code) {
            std::fprintf(stderr, "--export-progress: %s\n", problem.c_str());
            return 1;
        }
        if (const FileStore::Outcome w =
                FileStore::WriteFileAtomically(_options.exportProgressPath, *code + "\n");
            !w) {
            std::fprintf(stderr, "--export-progress: %s\n", w.reason.c_str());
            return 1;
        }
        std::printf("progress code written to %s\n", _options.exportProgressPath.c_str());
        return 0;
    }
    if (!_options.importProgressPath.empty()) {
        // A little room for blanks around a code of the largest save.
        const FileStore::ReadResult read =
            FileStore::ReadWholeFile(_options.importProgressPath, SaveFile::MaxFileBytes + 1024);
        if (read.status != FileStore::ReadStatus::Read) {
            std::fprintf(stderr, "--import-progress: cannot read %s%s%s; nothing changed\n",
                         _options.importProgressPath.c_str(), read.reason.empty() ? "" : ": ",
                         read.reason.c_str());
            return 1;
        }
        const ProgressCode::Imported imported = ProgressCode::Import(_options.dataDir, read.text);
        if (!imported.ok) {
            std::fprintf(stderr, "--import-progress: %s\n", imported.message.c_str());
            return 1;
        }
        std::printf("progress code imported into %s%s%s\n", _options.dataDir.c_str(),
                    imported.keptAside.empty() ? "" : "; the replaced save is kept as ",
                    imported.keptAside.c_str());
        return 0;
    }
    return std::nullopt;
}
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
    if (const auto exitCode = RunProgressTransfer(options)) return *exitCode;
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
    // The toys' pictures from their meshes, a few after each frame: the first frame shows none.
    std::unique_ptr<Toys::PicturePainter>& painter = game.pictures;
    parts.installOverlays = [&hud, &painter](GlRenderer& _renderer) {
        painter = std::make_unique<Toys::PicturePainter>();
        hud = UiRenderer::Create();
        if (!hud) return;
        _renderer.AddOverlayPass([&hud](int _w, int _h) { hud->Draw(Scene::Current(), _w, _h); });
    };
    parts.betweenFrames = [&painter](GlRenderer& _renderer) {
        if (painter && painter->Paint(Scene::Current(), _renderer, 3)) painter.reset();
    };
    parts.removeOverlays = [&hud, &painter] {
        hud.reset();
        painter.reset();
    };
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
