#pragma once
// CoinCatcher: a trigger volume at the edge of the playfield. What falls in is taken off the
// field and paid out: a coin flies to the counter, a token is credited at once, a prize joins
// the collection. A burst of catches ends with a notice of its size.
#include "platform/core/Behaviour.h"
#include "platform/core/Stopwatch.h"

#include <vector>

class CoinTowerRoot;

class CoinCatcher : public Behaviour {
public:
    /// Removes coins, tokens and prizes without paying anything.
    bool isCoinKiller = false;
    /// Also removes any other object that enters, whole (its root object).
    bool isEverythingKiller = false;

    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(Collider& _other) override;

    /// Coin and token bodies this catcher paid, and those it removed without paying (statistics).
    int PaidCount() const { return paidCount; }
    int KilledCount() const { return killedCount; }

private:
    /// Takes one coin or token body (its collider c) off the field and pays it.
    void CatchCoin(Collider& _c);
    /// A standing tower is one body, reported once with one coin's collider: every coin it has
    /// shown is taken and paid, and the tower goes whole.
    void CatchTower(CoinTowerRoot& _tower);

    std::vector<Collider*> removedItems; // handled in the current physics step; compared, never followed
    int coinsWithinTimer = 0;
    Stopwatch coinTimer;
    int paidCount = 0;
    int killedCount = 0;
};
