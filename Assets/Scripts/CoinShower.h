#pragma once
// CoinShower: a cluster of coin bodies created above the machine. For one second they fall on
// their own inside the shower's hierarchy; then each coin is handed to the coin bank as an
// ordinary loose coin and detached, and 5 s later the empty shower is destroyed.
#include "platform/core/Behaviour.h"

class CoinShower : public Behaviour {
public:
    void Start() override;

    /// Coin bodies still inside the hierarchy, not yet handed over (alive, not being destroyed).
    int PendingCoins() const;

    /// Showers started, coins they created and coins they handed to the bank since the scene
    /// started (statistics, ledger).
    static int ReleasedCount();
    static int CreatedCoinCount();
    static int RegisteredCoinCount();

private:
    Routine Release();
};
