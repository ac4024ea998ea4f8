/*
 * Adds the counters of the token powers, the unstick button and the coin towers to a StatsLine.
 * AddPowerStats reads running totals from TokenPowerManager and ShakeManager, sums those of the
 * Unstuck objects in the scene, and takes shower and tower coins from static counters. It adds
 * nothing when there is no TokenPowerManager.
 */
#include "app/PowerStats.h"

#include "Assets/Scripts/CoinShower.h"
#include "Assets/Scripts/CoinTowerRoot.h"
#include "Assets/Scripts/ShakeManager.h"
#include "Assets/Scripts/TokenPowerManager.h"
#include "Assets/Scripts/Unstuck.h"
#include "app/Stats.h"
#include "platform/core/Scene.h"

namespace {
// Indexed by power type, in the same order as PowersUsed(). With a name too few, the last entry
// would be null and could not be made into a string below, so a new type needs its name here.
const char* const powerNames[TokenPowerManager::powerTypeCount] = {
    "COIN_SHOWER", "PRIZE_DROP", "BIG_PUSH", "COIN_TOWER", "NO_PINS", "COIN_TOWER_MEGA", "COIN_SHOWER_MEGA"};
} // namespace

void AddPowerStats(StatsLine& _line) {
    const TokenPowerManager* powers = TokenPowerManager::Instance();
    if (!powers) return; // not the machine's scene
    std::vector<std::pair<std::string, int64_t>> used;
    for (int i = 0; i < TokenPowerManager::powerTypeCount; ++i)
        used.emplace_back(powerNames[i], powers->PowersUsed()[static_cast<size_t>(i)]);
    _line.Add("powersUsed", used);
    _line.Add("powerPurchases", int64_t(powers->Purchases()));
    _line.Add("tokensSpent", int64_t(powers->TokensSpent()));
    _line.Add("powerShowers", int64_t(powers->ShowersReleased()));
    // Showers come only from the powers; every coin they made entered the machine.
    _line.Add("powerShowerCoins", int64_t(CoinShower::CreatedCoinCount()));
    _line.Add("powerPrizes", int64_t(powers->PrizesDropped()));
    // Placed and dropped towers are counted apart by the manager and joined here: 2 placed and 1
    // dropped give 3.
    _line.Add("powerTowers", int64_t(powers->TowersPlaced() + powers->TowersDropped()));
    _line.Add("powerTowerCoins", int64_t(powers->TowerCoinsPlaced()));
    _line.Add("powerTowerClears", int64_t(powers->CoinsClearedForTowers()));
    _line.Add("bigPushes", int64_t(powers->BigPushesOrdered()));
    _line.Add("noPinsSpells", int64_t(powers->NoPinsSpells()));

    int64_t presses = 0, clears = 0;
    for (const Unstuck* button : FindObjectsOfType<Unstuck>()) {
        presses += button->Presses();
        clears += button->Clears();
    }
    // Used without a null check, so a scene with a TokenPowerManager must have a ShakeManager too.
    const ShakeManager* shakes = ShakeManager::Instance();
    _line.Add("unstickPresses", presses);
    _line.Add("unstickShakes", int64_t(shakes->BackWallShakes()));
    _line.Add("unstickClears", clears);
    _line.Add("stuckBodiesShaken", int64_t(shakes->BodiesShakenLoose()));
    // Every coin registered by a tower, whoever dropped it (the ledger's tower term).
    _line.Add("towerCoins", int64_t(CoinTowerRoot::RegisteredCoinCount()));
}
