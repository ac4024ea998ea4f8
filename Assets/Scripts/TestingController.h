#pragma once
// TestingController: a development aid that drops a long series of coins at a raised game speed,
// so the pusher, the catchers and the payouts can be watched under load. T starts a run of free
// test coins, Y a run of paid ones; without a keyboard it stays idle.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class CoinSpawner;

class TestingController : public Behaviour {
public:
    /// One corner of the drop area: lower bounds of x and y, and the z of every drop.
    Ref<Transform> minSpawnArea;
    /// The opposite corner: upper bounds of x and y.
    Ref<Transform> maxSpawnArea;
    Ref<CoinSpawner> spawner;
    /// The run's counter start: a run makes testCount + 1 turns.
    int testCount = 100;
    /// The game's time scale during a run.
    float testSpeed = 8;

    void Update() override;
    /// A run cut short by deactivation gives the game its normal speed back.
    void OnDisable() override;

    bool Testing() const { return testing; }
    /// Coins dropped by runs (statistics).
    int DropCount() const { return dropCount; }

private:
    Routine RunTest(bool _testCoin);
    bool testing = false;
    int dropCount = 0;
};
