// demosave: writes a save of a played machine holding a given number of tokens, enciphered with
// this build's cipher pair, so a demo can start from it. The machine is built and run headless
// for a few seconds (the starter pile settles), the tokens are set, and the game quits as a real
// quit does, which saves.
//
//   demosave FOLDER [TOKENS] [BANK]
#include "Assets/MachineScene.h"
#include "Assets/Scripts/CoinManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {
constexpr float settleSeconds = 4;
constexpr float frameStep = 1.f / 50.f;

bool ParseCount(std::string_view _text, int& _out) {
    const auto [end, ec] = std::from_chars(_text.data(), _text.data() + _text.size(), _out);
    return ec == std::errc() && end == _text.data() + _text.size() && _out >= 0;
}
} // namespace

int main(int _argc, char** _argv) {
    int tokens = 100, bank = 30;
    if (_argc < 2 || _argc > 4 || (_argc > 2 && !ParseCount(_argv[2], tokens)) ||
        (_argc > 3 && !ParseCount(_argv[3], bank))) {
        std::fprintf(stderr, "usage: demosave FOLDER [TOKENS] [BANK]\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(_argv[1], ec);
    if (ec) {
        std::fprintf(stderr, "demosave: cannot make %s: %s\n", _argv[1], ec.message().c_str());
        return 1;
    }
    Log::SetQuiet(true);
    Random::InitState(7);
    Application::SetPersistentDataPath(_argv[1]);
    Scene scene;
    BuildMachineScene(scene);
    scene.Load();
    for (int i = 0; i < static_cast<int>(settleSeconds / frameStep); ++i)
        scene.Frame(frameStep);
    CoinManager* coins = CoinManager::Instance();
    coins->tokens = tokens;
    coins->coinsRemaining = bank;
    scene.Quit();
    std::printf("demosave: %s holds %d tokens and %d coins in the bank\n", _argv[1], tokens, bank);
    return 0;
}
