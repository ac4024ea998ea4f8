/*
 * Builds the texts of the statistics page and writes them into the scene's labels. Update gathers
 * frame time and calls Refresh about twice a second; Refresh pulls fresh texts from the static
 * Rows and OddsText, which read the managers and keep nothing themselves. Labels and rows are
 * matched by index alone, so a row added or moved in Rows needs the same change in Captions and in
 * the scene's label list.
 */
#include "Assets/Scripts/StatsPageUI.h"

#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/GameOdds.h"
#include "Assets/Scripts/LifetimeStats.h"
#include "Assets/Scripts/PrizeManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr float refreshEvery = 0.5f;

// A comma goes before a digit when the digits left, itself included, are a multiple of three:
// 1234567 has 6 left at index 1 and 3 left at index 4, giving 1,234,567. The sign is added last so
// that it is not counted as a digit.
std::string Thousands(int64_t _n) {
    std::string digits = std::to_string(_n < 0 ? -_n : _n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return _n < 0 ? "-" + out : out;
}

// Drops the fraction and shows the two largest units: 3725 seconds gives "1h 02m", 125 gives "2m
// 05s". Negative input counts as zero.
std::string Duration(double _seconds) {
    const auto total = static_cast<int64_t>(std::max(0.0, _seconds));
    const int64_t h = total / 3600, m = (total / 60) % 60, s = total % 60;
    char text[32];
    if (h > 0)
        std::snprintf(text, sizeof text, "%lldh %02lldm", static_cast<long long>(h),
                      static_cast<long long>(m));
    else
        std::snprintf(text, sizeof text, "%lldm %02llds", static_cast<long long>(m),
                      static_cast<long long>(s));
    return text;
}
} // namespace

std::vector<std::pair<std::string, std::string>> StatsPageUI::Rows() {
    std::vector<std::pair<std::string, std::string>> rows;
    const LifetimeStats* stats = LifetimeStats::Instance();
    // With no rows, Refresh leaves the value labels as they are.
    if (!stats) return rows;
    const StatsRecord& r = stats->record;
    int64_t plinkoCoins = 0, plinkoPowers = 0;
    // The index is the reward's enum value. Coin rewards are weighted by size, so three COINS_5
    // and two COINS_10 make 35 coins; each other reward except NONE counts as one power. A new
    // coin reward needs its own branch here, or it is counted as a power.
    for (size_t i = 0; i < r.plinkoRewards.size(); ++i) {
        const auto reward = static_cast<PlinkoReward>(i);
        if (reward == PlinkoReward::COINS_5)
            plinkoCoins += 5 * r.plinkoRewards[i];
        else if (reward == PlinkoReward::COINS_10)
            plinkoCoins += 10 * r.plinkoRewards[i];
        else if (reward == PlinkoReward::COINS_25)
            plinkoCoins += 25 * r.plinkoRewards[i];
        else if (reward != PlinkoReward::NONE)
            plinkoPowers += r.plinkoRewards[i];
    }
    const std::string templates = std::to_string(stats->PrizeCount());
    rows.emplace_back("Coins dropped", Thousands(r.coinsDropped));
    rows.emplace_back("Coins won back", Thousands(r.coinsWon));
    // Without a dropped coin there is no rate to show.
    rows.emplace_back("Return rate", r.coinsDropped > 0 ? GameOdds::Percent(stats->ReturnRate()) : "-");
    rows.emplace_back("Best burst", Thousands(r.bestBurst));
    rows.emplace_back("Common prizes found", std::to_string(stats->PrizesFound(0)) + " of " + templates);
    rows.emplace_back("Rare prizes found", std::to_string(stats->PrizesFound(1)) + " of " + templates);
    rows.emplace_back("Epic prizes found", std::to_string(stats->PrizesFound(2)) + " of " + templates);
    rows.emplace_back("Plinko games", Thousands(r.plinkoGames));
    rows.emplace_back("Plinko rewards", Thousands(plinkoCoins) + " coins, " + Thousands(plinkoPowers) +
                                            (plinkoPowers == 1 ? " power" : " powers"));
    rows.emplace_back("Powers used", Thousands(r.powersUsed));
    rows.emplace_back("Ads watched", Thousands(r.adsWatched));
    rows.emplace_back("Time played", Duration(r.secondsPlayed));
    rows.emplace_back("Days played", Thousands(r.daysPlayed));
    return rows;
}

std::vector<std::string> StatsPageUI::Captions() {
    return {"Coins dropped",     "Coins won back",    "Return rate",  "Best burst",     "Common prizes found",
            "Rare prizes found", "Epic prizes found", "Plinko games", "Plinko rewards", "Powers used",
            "Ads watched",       "Time played",       "Days played"};
}

std::string StatsPageUI::OddsText() {
    const PrizeManager* prizes = PrizeManager::Instance();
    const CoinSpawner* spawner = CoinSpawner::Instance();
    const DailyPlinkoManager* plinko = DailyPlinkoManager::Instance();
    // The odds need all three managers; if one is absent, Refresh blanks the odds label.
    if (!prizes || !spawner || !plinko) return {};
    std::string text = GameOdds::PrizePanelText(*prizes, *spawner);
    text += "\nA plinko slot is special " +
            GameOdds::Percent(GameOdds::PlinkoSpecialShare(plinko->rewardChance, plinko->plinkoZones.size()));
    return text;
}

void StatsPageUI::Update() {
    sinceRefresh += Time::DeltaTime();
    if (sinceRefresh >= refreshEvery) Refresh();
}

void StatsPageUI::Refresh() {
    // Starting from zero also makes the refresh on enabling delay the next timed one.
    sinceRefresh = 0;
    const auto rows = Rows();
    // Stops at the shorter list, so surplus labels keep their text.
    for (size_t i = 0; i < values.size() && i < rows.size(); ++i)
        if (values[i] && values[i]->text != rows[i].second) values[i]->text = rows[i].second;
    if (oddsText) {
        std::string odds = OddsText();
        if (odds != oddsText->text) oddsText->text = std::move(odds);
    }
}
