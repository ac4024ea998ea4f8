#pragma once
// Every coin of the machine, wherever it is: the balance that a long run of play must keep.
#include "Assets/MachineScene.h"
#include "Assets/Scripts/CoinCatcher.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinShower.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/CoinTowerRoot.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/TokenPowerManager.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/core/Scene.h"

/// What the machine holds (the bank, the bodies on the field, the icons flying or waiting, the
/// tokens, what the killers and the plinko board took, what towers cleared) less what came in
/// besides the coins it started with (regenerated, tower and shower coins, free bodies, plinko
/// wins). Constant while every coin is accounted for.
inline int CoinBalance(const Machine& _machine) {
    const CoinManager* c = CoinManager::Instance();
    int field = 0;
    for (const auto& t : c->currentCoins)
        field += t ? 1 : 0;
    for (const auto& t : c->currentTokens)
        field += t ? 1 : 0;
    int killed = 0;
    for (const auto& k : _machine.killerCatchers)
        killed += k->KilledCount();
    int pending = 0;
    for (const CoinShower* shower : FindObjectsOfType<CoinShower>())
        pending += shower->PendingCoins();
    const int held = c->coinsRemaining + field + pending + UIManager::Instance()->IconsInFlight() +
                     UIManager::Instance()->IconsWaiting() + c->tokens + killed +
                     DailyPlinkoManager::Instance()->CoinsCaught() +
                     TokenPowerManager::Instance()->CoinsClearedForTowers();
    const int came = c->RegeneratedCount() + CoinTowerRoot::RegisteredCoinCount() +
                     CoinShower::CreatedCoinCount() + CoinSpawner::Instance()->FreeCount() +
                     DailyPlinkoManager::Instance()->CoinsWon();
    return held - came;
}
