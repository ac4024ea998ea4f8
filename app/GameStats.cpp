#include "app/GameStats.h"

#include "Assets/Scripts/CoinCatcher.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/DataManager.h"
#include "Assets/Scripts/UIManager.h"
#include "app/Stats.h"
#include "platform/core/Scene.h"

void AddGameStats(StatsLine& _line) {
    const CoinManager* coins = CoinManager::Instance();
    if (!coins) return; // not the machine's scene
    int64_t field = 0;
    for (const auto& c : coins->currentCoins)
        field += c ? 1 : 0;
    for (const auto& t : coins->currentTokens)
        field += t ? 1 : 0;
    int64_t paid = 0, killed = 0;
    for (const CoinCatcher* catcher : FindObjectsOfType<CoinCatcher>()) {
        paid += catcher->PaidCount();
        killed += catcher->KilledCount();
    }
    _line.Add("bank", int64_t(coins->coinsRemaining));
    _line.Add("tokens", int64_t(coins->tokens));
    _line.Add("field", field);
    _line.Add("dropped", int64_t(CoinSpawner::Instance()->DroppedCount()));
    _line.Add("paid", paid);
    _line.Add("killed", killed);
    _line.Add("inFlight", int64_t(UIManager::Instance()->IconsInFlight()));
    _line.Add("xp", double(coins->XP));
    _line.Add("level", int64_t(coins->lvl));
    _line.Add("prestige", int64_t(coins->prestige));
    _line.Add("saves", int64_t(DataManager::Instance()->SaveCount()));
}
