// demosave: writes a save of a played machine for a demo run, enciphered with this build's cipher
// pair. The machine is built and run headless for a few seconds (the starter pile settles), the
// chosen state is set, and the game quits as a real quit does, which saves.
//
//   demosave FOLDER [TOKENS] [BANK] [--days-ago N] [--ads N] [--level N] [--reward-pin I] [--no-tutorial]
//   demosave FOLDER --show
//
// --days-ago dates the save N days back (1: yesterday, so the next start gives the daily reward);
// --show prints the counters of the save in FOLDER as one line of JSON instead.
#include "Assets/MachineScene.h"
#include "Assets/Scripts/AdManager.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/DailyRewardManager.h"
#include "Assets/Scripts/PinRewardManager.h"
#include "Assets/Scripts/SaveFile.h"
#include "Assets/Scripts/TutorialManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {
constexpr float settleSeconds = 4;
constexpr float frameStep = 1.f / 50.f;

/// _date moved back by _days calendar days, at the same time of day.
LocalDateTime DaysBefore(const LocalDateTime& _date, int _days) {
    using namespace std::chrono;
    const year_month_day ymd(
        sys_days(year_month_day(year(_date.year), month(static_cast<unsigned>(_date.month)),
                                day(static_cast<unsigned>(_date.day)))) -
        days(_days));
    LocalDateTime out = _date;
    out.year = static_cast<int>(ymd.year());
    out.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    out.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    return out;
}

int Show(const std::string& _folder) {
    const SaveFile::LoadResult saved = SaveFile::Load(_folder);
    if (saved.status != SaveFile::LoadStatus::Loaded) {
        std::fprintf(stderr, "demosave: no readable save in %s\n", _folder.c_str());
        return 1;
    }
    const GameData& d = saved.data;
    std::printf("{\"lastDateTime\":\"%s\",\"coinsRemaining\":%d,\"tokens\":%d,\"adsRemaining\":%d,\"lvl\":%d,"
                "\"coins\":%zu,\"rewardPinID\":%d}\n",
                d.lastDateTime.c_str(), d.coinsRemaining, d.tokens, d.adsRemaining, d.lvl, d.coinsData.size(),
                d.pinData.rewardPinID);
    return 0;
}
} // namespace

int main(int _argc, char** _argv) {
    CLI::App cli{"Writes a coin pusher save of a played machine for a demo run."};
    std::string folder;
    int tokens = 100, bank = 30, daysAgo = 0, ads = -1, rewardPin = -1, level = 0;
    bool show = false, noTutorial = false;
    cli.add_option("folder", folder, "Folder to write GameData.json into")->required();
    cli.add_option("tokens", tokens, "Tokens (default 100)")->check(CLI::NonNegativeNumber);
    cli.add_option("bank", bank, "Coins in the bank (default 30)")->check(CLI::NonNegativeNumber);
    cli.add_option("--days-ago", daysAgo, "Date the save this many days back (1: yesterday)")
        ->check(CLI::Range(0, 3650));
    cli.add_option("--ads", ads, "Rewarded ads left today")->check(CLI::NonNegativeNumber);
    cli.add_option("--level", level, "Level, with no experience yet (a demo far from a level-up)")
        ->check(CLI::Range(1, 99));
    cli.add_option("--reward-pin", rewardPin, "Light this pin of the field as the reward pin");
    cli.add_flag("--no-tutorial", noTutorial, "Save the tutorial as stopped today, so it does not show");
    cli.add_flag("--show", show, "Print the counters of the save in FOLDER as a line of JSON");
    CLI11_PARSE(cli, _argc, _argv);
    if (show) return Show(folder);

    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "demosave: cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    Log::SetQuiet(true);
    Random::InitState(7);
    Application::SetPersistentDataPath(folder);
    Scene scene;
    BuildMachineScene(scene);
    scene.Load();
    for (int i = 0; i < static_cast<int>(settleSeconds / frameStep); ++i)
        scene.Frame(frameStep);
    CoinManager* coins = CoinManager::Instance();
    coins->tokens = tokens;
    coins->coinsRemaining = bank;
    if (ads >= 0) AdManager::Instance()->SetAdsRemaining(ads);
    if (level > 0) {
        coins->lvl = level;
        coins->XP = 0;
    }
    if (rewardPin >= 0) PinRewardManager::Instance()->LoadPinData({rewardPin, 120});
    DailyRewardManager* daily = DailyRewardManager::Instance();
    daily->openedDate = DaysBefore(daily->openedDate, daysAgo); // saved as the last date the game saw
    if (noTutorial) TutorialManager::Instance()->SetLastSkip(daily->openedDate.DayOfYear());
    scene.Quit();
    std::printf("demosave: %s holds %d tokens and %d coins in the bank, dated %d days ago\n", folder.c_str(),
                tokens, bank, daysAgo);
    return 0;
}
