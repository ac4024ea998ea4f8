// demosave: writes a save file for a demo run, enciphered with this build's pair, so a demo can
// start from a chosen state: a save from some days ago (the daily reward), a bank or a purse of
// tokens to spend. Everything not given keeps the value of a fresh game.
#include "Assets/MachineBuild.h"
#include "Assets/Scripts/DateText.h"
#include "Assets/Scripts/GameData.h"
#include "Assets/Scripts/SaveFile.h"
#include "platform/core/Clock.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>

namespace {
/// _date moved by _days calendar days, at the same time of day.
LocalDateTime DaysBefore(const LocalDateTime& _date, int _days) {
    using namespace std::chrono;
    // Turning the date into a plain count of days lets the subtraction cross month and year ends:
    // 1 March 2024 less 1 day gives 29 February 2024. The month and day must form a valid date.
    const sys_days day = sys_days(year_month_day(year(_date.year), month(static_cast<unsigned>(_date.month)),
                                                 std::chrono::day(static_cast<unsigned>(_date.day)))) -
                         days(_days);
    const year_month_day ymd(day);
    LocalDateTime out = _date;
    out.year = static_cast<int>(ymd.year());
    // A chrono month converts only to unsigned, hence the two casts.
    out.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    out.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    return out;
}
/// The day of the year of _date, 1 for 1 January.
int DayOfYear(const LocalDateTime& _date) {
    using namespace std::chrono;
    const sys_days day(year_month_day(year(_date.year), month(static_cast<unsigned>(_date.month)),
                                      std::chrono::day(static_cast<unsigned>(_date.day))));
    const sys_days first(year_month_day(year(_date.year), January, std::chrono::day(1)));
    // The difference is 0 on 1 January, so 1 is added. For 1 March 2024 it is 31 + 29 = 60, giving
    // day 61.
    return static_cast<int>((day - first).count()) + 1;
}

/// _count coins lying flat in loose rows on the floor in front of the pusher, as a played machine.
std::vector<CoinData> Pile(int _count) {
    using namespace MachineMeasures;
    std::vector<CoinData> coins;
    // Centres 2.1 radii apart leave a gap of a tenth of a radius between neighbours in a row, so
    // they don't overlap.
    const float spacing = Templates::coinRadius * 2.1f;
    const float halfWidth = innerHalfWidth - gutterWidth - 1.0f;
    // Stops at four layers even if _count is not reached, so the result may hold fewer coins than
    // asked for. A count of 0 gives an empty pile.
    for (int layer = 0; static_cast<int>(coins.size()) < _count && layer < 4; ++layer) {
        // The height is that of the coin's centre: half a thickness for layer 0, one and a half
        // for layer 1, each raised by 0.01 so that the lowest coins start just clear of y = 0.
        const float y = Templates::coinThickness * (0.5f + static_cast<float>(layer)) + 0.01f;
        // Odd layers move half a spacing in both x and z, which puts their coins over the gaps of
        // the layer below.
        const float shift = layer % 2 == 0 ? 0.f : spacing * 0.5f;
        // Only the inner loop checks the count within a layer. Once the pile is full, the
        // remaining rows add nothing.
        for (float z = floorFrontZ + 0.6f + shift; z < pusherFrontOut - 0.8f; z += spacing)
            for (float x = -halfWidth + shift; x <= halfWidth && static_cast<int>(coins.size()) < _count;
                 x += spacing)
                coins.push_back({{x, y, z}, {1, 0, 0, 0}, false});
    }
    return coins;
}
} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Writes a coin pusher save file for a demo run."};
    std::string dir;
    int daysAgo = 0;
    // The options below are bound straight to these fields, and CLI11 writes a field only when its
    // option is given, so the values set here are the defaults.
    GameData data;
    data.coinsRemaining = 20;
    data.lvl = 1;
    data.pinData = {-1, 60};
    cli.add_option("--data-dir", dir, "Folder to write GameData.json into")->required();
    cli.add_option("--days-ago", daysAgo, "Date the save this many days before now (1: yesterday)")
        ->check(CLI::Range(0, 3650));
    cli.add_option("--coins", data.coinsRemaining, "Coins in the bank")->check(CLI::NonNegativeNumber);
    cli.add_option("--tokens", data.tokens, "Tokens")->check(CLI::NonNegativeNumber);
    cli.add_option("--ads", data.adsRemaining, "Rewarded ads left today")->check(CLI::NonNegativeNumber);
    int pile = 0;
    bool tutorial = false;
    cli.add_option("--reward-pin", data.pinData.rewardPinID, "Index of the lit reward pin (-1: none)");
    cli.add_option("--reward-timer", data.pinData.rewardTimer, "Seconds left on the reward-pin countdown");
    cli.add_flag("--tutorial", tutorial, "Show the tutorial at start (by default it was stopped today)");
    // The upper limit only bounds the request; Pile may run out of room before it.
    cli.add_option("--pile", pile, "Coins lying on the playfield (up to about 300)")
        ->check(CLI::Range(0, 1000));
    cli.add_option("--level", data.lvl, "Level")->check(CLI::Range(1, 99));
    cli.add_option("--xp", data.xp, "Experience within the level")->check(CLI::NonNegativeNumber);
    bool show = false;
    cli.add_flag("--show", show, "Print the save's counters as one line of JSON instead of writing one");
    // On a parsing error or --help this macro returns from main, so nothing is loaded or written.
    CLI11_PARSE(cli, argc, argv);

    if (show) {
        const SaveFile::LoadResult saved = SaveFile::Load(dir);
        if (saved.status != SaveFile::LoadStatus::Loaded) {
            // Goes to stderr, so that a script reading the JSON from stdout never gets this
            // message instead.
            std::fprintf(stderr, "demosave: no readable save in %s\n", dir.c_str());
            return 1;
        }
        const GameData& d = saved.data;
        // Here "coins" counts those lying on the field, while "coinsRemaining" is the bank.
        std::printf("{\"lastDateTime\":\"%s\",\"coinsRemaining\":%d,\"tokens\":%d,\"adsRemaining\":%d,"
                    "\"lvl\":%d,\"coins\":%zu,\"rewardPinID\":%d}\n",
                    d.lastDateTime.c_str(), d.coinsRemaining, d.tokens, d.adsRemaining, d.lvl,
                    d.coinsData.size(), d.pinData.rewardPinID);
        return 0;
    }

    data.coinsData = Pile(pile);
    // Read once, so that the save's date and the tutorial's day are reckoned from the same moment.
    const LocalDateTime now = Clock::Now();
    data.lastDateTime = DateText::Format(DaysBefore(now, daysAgo));
    // Uses today rather than the back-dated day, so the tutorial counts as stopped today even with
    // --days-ago. DayOfYear starts at 1, so 0 matches no day.
    data.tutorialLastSkip = tutorial ? 0 : DayOfYear(now);
    if (!SaveFile::Save(dir, data)) {
        std::fprintf(stderr, "demosave: could not write the save into %s\n", dir.c_str());
        return 1;
    }
    std::printf("demosave: wrote %s/GameData.json dated %s\n", dir.c_str(), data.lastDateTime.c_str());
    return 0;
}
