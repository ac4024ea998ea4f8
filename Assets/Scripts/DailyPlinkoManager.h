#pragma once
// DailyPlinkoManager: the plinko mini-game that a level-up or the daily reward starts.
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Ref.h"

class DailyPlinkoManager : public SceneSingleton<DailyPlinkoManager> {
public:
    /// A game is running.
    bool isActive = false;
    /// The player may not drop the game's coin (before the drop window opens, and once dropped).
    bool coinDropped = false;
    bool completed = false;
    /// The game's coin in play, or none.
    Ref<Transform> currentCoin;

    void Awake() override;
    /// Starts a game unless one is running.
    void StartNewPlinko();

    /// Games asked for since the start (for tests, until the board is built).
    int StartRequests() const { return startRequests; }

private:
    int startRequests = 0;
};
