#pragma once
// GameOdds: the chances the game shows its players, worked out from the live tuning fields of the
// managers that draw them (never from copies), so a retuned field shows its new odds at once.
// Each figure is a probability from 0 to 1.
#include "Assets/Scripts/PlinkoReward.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

class CoinSpawner;
class DailyPlinkoManager;
class PrizeManager;

namespace GameOdds {
/// The rarity of a dropped prize: a first draw from 0 to 100 below rarePercentage gives rare, else
/// a second one below epicPercentage gives epic, else common.
struct Rarity {
    double common = 1, rare = 0, epic = 0;
};
Rarity PrizeRarity(float _rarePercentage, float _epicPercentage);
Rarity PrizeRarity(const PrizeManager& _prizes);
/// A timed drop (or a prize drop power's drop) that is a coin tower instead of a prize.
double TowerInsteadOfPrize();
/// A created coin body that is a token: an integer r from 0 to 99 with tokenChancePercent > r.
double TokenChance(float _tokenChancePercent);
double TokenChance(const CoinSpawner& _spawner);

/// The chance that one special slot draw gives each reward (index: the PlinkoReward value).
std::array<double, static_cast<size_t>(PlinkoReward::COUNT)> PlinkoSpecialDraw();
/// Before a deal: the expected share of a board's _slots slots that end up special.
double PlinkoSpecialShare(float _rewardChance, size_t _slots);
/// After a deal: each reward's share of the slots as dealt (the reward of a slot picked at random).
std::array<double, static_cast<size_t>(PlinkoReward::COUNT)>
PlinkoDealtShares(const std::vector<PlinkoReward>& _dealt);
std::vector<PlinkoReward> DealtRewards(const DailyPlinkoManager& _plinko);

/// A percentage as the game shows it: up to two decimals, without trailing zeros ("94.05 %",
/// "5 %", "0.95 %", "12.5 %").
std::string Percent(double _probability);

/// The texts the game shows: the prize panel's odds line, and the plinko board's.
std::string PrizePanelText(const PrizeManager& _prizes, const CoinSpawner& _spawner);
std::string PlinkoBoardText(const DailyPlinkoManager& _plinko);
} // namespace GameOdds
