/*
 * Turns the tuning fields of the prize, coin and plinko managers into probabilities and formats
 * them as display text. The number functions work on plain values; thin overloads read those
 * values off a manager at each call, so nothing is cached here. PlinkoSpecialDraw and
 * PlinkoSpecialShare model a deal before it happens, while PlinkoBoardText counts what was
 * actually dealt. Both text builders pass their figures through Percent.
 */
#include "Assets/Scripts/GameOdds.h"

#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/DailyPlinkoScoreZone.h"
#include "Assets/Scripts/PlinkoLabels.h"
#include "Assets/Scripts/PrizeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr size_t rewardCount = static_cast<size_t>(PlinkoReward::COUNT);

// A float drawn from 0 to 100 (both included) lies below _threshold with this chance.
double BelowOfHundred(float _threshold) {
    if (!(_threshold > 0)) return 0; // also a NaN: never below
    return std::min(1.0, static_cast<double>(_threshold) / 100.0);
}

} // namespace

GameOdds::Rarity GameOdds::PrizeRarity(float _rarePercentage, float _epicPercentage) {
    Rarity r;
    r.rare = BelowOfHundred(_rarePercentage);
    // The second draw happens only when the first one failed, hence the factor. With fields 5 and
    // 1: rare 0.05, epic 0.95 * 0.01 = 0.0095, and common takes the remaining 0.9405, so the three
    // add up to 1.
    r.epic = (1 - r.rare) * BelowOfHundred(_epicPercentage);
    r.common = 1 - r.rare - r.epic;
    return r;
}
GameOdds::Rarity GameOdds::PrizeRarity(const PrizeManager& _prizes) {
    return PrizeRarity(_prizes.rarePercentage, _prizes.epicPercentage);
}

double GameOdds::TowerInsteadOfPrize() {
    return 1.0 / PrizeManager::towerDrawCount; // one of the draws 0 .. count-1
}

double GameOdds::TokenChance(float _tokenChancePercent) {
    // r = 0 .. 99 with _tokenChancePercent > r: the whole numbers below the field's value.
    if (!(_tokenChancePercent > 0)) return 0;
    // Rounding up counts the whole draws below the field: 2.5 beats 0, 1 and 2, so the chance is 3
    // in 100, the same as for a field of 3.
    const double below = std::ceil(static_cast<double>(_tokenChancePercent));
    return std::clamp(below, 0.0, 100.0) / 100.0;
}
double GameOdds::TokenChance(const CoinSpawner& _spawner) {
    return TokenChance(_spawner.tokenChancePercent);
}

std::array<double, rewardCount> GameOdds::PlinkoSpecialDraw() {
    // A draw of 2 to 9; an 8 or a 9 is drawn again once and the second draw stands.
    std::array<double, rewardCount> p{};
    constexpr int low = 2, high = 10;
    const double each = 1.0 / (high - low);
    for (int r = low; r < high; ++r) {
        // Each first draw has chance 1/8, and a mega spreads its 1/8 over all eight results again.
        // So 2 to 7 end at 1/8 + 2/64 = 0.15625 each and 8 and 9 at 2/64 = 0.03125, which adds up
        // to 1; indices 0 and 1 stay zero.
        const bool mega = r == 8 || r == 9;
        if (!mega)
            p[static_cast<size_t>(r)] += each;
        else
            for (int again = low; again < high; ++again)
                p[static_cast<size_t>(again)] += each * each;
    }
    return p;
}

// Follows the deal in two steps: the distribution of specials after the first pass, then the
// expected effect of the random top-up on each outcome, weighted by its chance.
double GameOdds::PlinkoSpecialShare(float _rewardChance, size_t _slots) {
    if (_slots == 0) return 0;
    // byCount[k]: the chance that k of the slots so far drew a special in the first pass.
    std::vector<double> byCount(_slots + 1, 0.0);
    byCount[0] = 1;
    for (size_t slot = 0; slot < _slots; ++slot) {
        std::vector<double> next(_slots + 1, 0.0);
        for (size_t k = 0; k <= slot; ++k) {
            if (byCount[k] == 0) continue;
            // The bound depends on how many specials came before, so the slots are not independent
            // and a single average would not do; the chance of every count k is carried along
            // instead.
            const double bound = DailyPlinkoManager::dealBound + DailyPlinkoManager::boundPerSpecial * k;
            const double special =
                _rewardChance > 0 ? std::min(1.0, static_cast<double>(_rewardChance) / bound) : 0.0;
            next[k + 1] += byCount[k] * special;
            next[k] += byCount[k] * (1 - special);
        }
        byCount = std::move(next);
    }
    // Boards short of the wanted specials get the rest on slots picked at random; a pick may land
    // on a slot that is special already.
    const double n = static_cast<double>(_slots);
    double expected = 0;
    for (size_t k = 0; k <= _slots; ++k) {
        double specials = static_cast<double>(k);
        const int missing = DailyPlinkoManager::specialsWanted - static_cast<int>(k);
        // A pick adds a special only if it hits a plain slot. With 10 slots and 2 specials, one
        // pick gives 2 + 8/10 = 2.8 on average and a second 2.8 + 7.2/10 = 3.52. The loop does not
        // run when k already reaches the wanted number.
        for (int pick = 0; pick < missing; ++pick)
            specials += (n - specials) / n; // the pick finds a plain slot
        expected += byCount[k] * specials;
    }
    return expected / n;
}

std::array<double, rewardCount> GameOdds::PlinkoDealtShares(const std::vector<PlinkoReward>& _dealt) {
    std::array<double, rewardCount> share{};
    if (_dealt.empty()) return share;
    for (const PlinkoReward r : _dealt) {
        const auto i = static_cast<size_t>(r);
        // A value outside the enum gets no share but still counts in the divisor, so the shares
        // then add up to less than 1.
        if (i < rewardCount) share[i] += 1.0 / static_cast<double>(_dealt.size());
    }
    return share;
}

std::vector<PlinkoReward> GameOdds::DealtRewards(const DailyPlinkoManager& _plinko) {
    std::vector<PlinkoReward> dealt;
    for (const auto& zone : _plinko.plinkoZones)
        if (zone) dealt.push_back(zone->reward);
    return dealt;
}

std::string GameOdds::Percent(double _probability) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", _probability * 100.0);
    std::string s = text;
    // Two decimals guarantee a point that stops the stripping, so 0.05 goes from "5.00" to "5." to
    // "5" and 1 keeps the zeros of "100". A chance that rounds to "0.00" shows as "0 %".
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s + " %";
}

std::string GameOdds::PrizePanelText(const PrizeManager& _prizes, const CoinSpawner& _spawner) {
    const Rarity r = PrizeRarity(_prizes);
    // The two escaped bytes are a middle dot in UTF-8. The space behind them also ends the escape;
    // a hex digit there would be read as part of it.
    return "Prize odds: Common " + Percent(r.common) + " \xC2\xB7 Rare " + Percent(r.rare) +
           " \xC2\xB7 Epic " + Percent(r.epic) + "\nTimed drop is a coin tower " +
           Percent(TowerInsteadOfPrize()) + " \xC2\xB7 A coin is a token " + Percent(TokenChance(_spawner));
}

std::string GameOdds::PlinkoBoardText(const DailyPlinkoManager& _plinko) {
    const std::vector<PlinkoReward> dealt = DealtRewards(_plinko);
    if (dealt.empty()) return {};
    const auto share = PlinkoDealtShares(dealt);
    std::string text = "Share of the slots:";
    int shown = 0;
    for (size_t i = 0; i < rewardCount; ++i) {
        if (share[i] <= 0) continue;
        // Counts shown rewards, not enum indices, so the fourth and seventh entries start a new
        // line however many rewards were skipped.
        text += (shown % 3 == 0 && shown > 0) ? "\n" : " ";
        const char* word = DailyPlinkoScoreZone::Label(static_cast<PlinkoReward>(i));
        text += word ? word : "?";
        text += " " + Percent(share[i]);
        ++shown;
    }
    return text;
}
