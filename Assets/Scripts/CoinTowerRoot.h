#pragma once
// CoinTowerRoot: a stack of coins that enters the machine as one heavy body. Its coins are the
// root's direct children: hidden in the template, they appear one every 0.02 s, each registered
// with the coin bank as it appears; the stack moves as one compound body until it tips past
// about 45 degrees, when it breaks into loose coins (each with a body of its own) and the empty
// root is removed.
//
// The tower registers its own coins: whoever creates one need not (and a coin the bank already
// holds is not registered again).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

class Transform;

class CoinTowerRoot : public Behaviour {
public:
    /// Applied to the root body's mass when the tower is set up (read once, at the first frame).
    float massMulti = 5;
    /// Jitter each coin sideways by up to 0.05 when it is shown.
    bool randomisePosition = false;
    bool allowBreak = true;
    /// Register the coins as tokens.
    bool isToken = false;

    void Start() override;
    void Update() override;

    /// The coins shown so far, in the order they appeared (entries read as none once caught).
    const std::vector<Ref<Transform>>& Coins() const { return children; }
    /// The root body's mass before the factor (0 until the tower is set up).
    float BaseMass() const { return mass; }

    /// Towers set up and coins they registered since the scene started (statistics, ledger).
    static int DroppedCount();
    static int RegisteredCoinCount();

private:
    Routine Appear();
    void FreeChildCoins();

    float mass = 0;
    std::vector<Ref<Transform>> children;
};
