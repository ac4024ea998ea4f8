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

/// Every count a coin can be found in, read in one go.
struct Ledger {
    int bank, field, inFlight, tokens, killed, paid, dropped, regenerated;
    // Coins that enter the machine without leaving the bank: a tower's as each appears, a
    // shower's as it is created (they fall a second before the bank lists them: pending).
    int fromTowers, fromShowers, showerPending;
    int free;    // bodies made without a coin: the reward pin's payouts and the plinko games' coins
    int won;     // coins the plinko slots granted
    int caught;  // plinko coins the board took off the books (it destroys them at the game's end)
    int cleared; // loose coins cleared from under a placed tower
};

inline Ledger ReadLedger(const Machine& _machine) {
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
    return {c->coinsRemaining,
            field,
            UIManager::Instance()->IconsInFlight() + UIManager::Instance()->IconsWaiting(),
            c->tokens,
            killed,
            _machine.payingCatcher->PaidCount(),
            CoinSpawner::Instance()->DroppedCount(),
            c->RegeneratedCount(),
            CoinTowerRoot::RegisteredCoinCount(),
            CoinShower::CreatedCoinCount(),
            pending,
            CoinSpawner::Instance()->FreeCount(),
            DailyPlinkoManager::Instance()->CoinsWon(),
            DailyPlinkoManager::Instance()->CoinsCaught(),
            TokenPowerManager::Instance()->CoinsClearedForTowers()};
}

/// Everything a coin can be: in the bank, on the field, flying, a token, taken by a killer,
/// taken by the plinko board or cleared for a tower.
inline int Held(const Ledger& _l) {
    return _l.bank + _l.field + _l.showerPending + _l.inFlight + _l.tokens + _l.killed + _l.caught +
           _l.cleared;
}

/// What came in besides the coins held at the start.
inline int Came(const Ledger& _l) {
    return _l.regenerated + _l.fromTowers + _l.fromShowers + _l.free + _l.won;
}

/// What the machine holds (the bank, the bodies on the field, the icons flying or waiting, the
/// tokens, what the killers and the plinko board took, what towers cleared) less what came in
/// besides the coins it started with (regenerated, tower and shower coins, free bodies, plinko
/// wins). Constant while every coin is accounted for.
inline int CoinBalance(const Machine& _machine) {
    const Ledger l = ReadLedger(_machine);
    return Held(l) - Came(l);
}
