#pragma once
// DailyRewardManager: once per calendar day, a pop-up, a refilled ad allowance and a game of plinko.
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Clock.h"

#include <string>

class DailyRewardManager : public SceneSingleton<DailyRewardManager> {
public:
    /// When the game last took note of the day: set at load and at every resume; saved. One per
    /// run, as the manager lives as long as the scene.
    LocalDateTime openedDate = LocalDateTime::MinValue();
    /// Seconds between the pop-up and the plinko game.
    float transitionDelay = 2;

    void Update() override;
    void OnApplicationPause(bool _paused) override;
    void HandleDailyReward(const std::string& _prevDate);

    /// Daily rewards given since the start (statistics).
    int RewardsGiven() const { return rewardsGiven; }

private:
    void GiveRewardAfterWait();
    Routine GiveReward();
    void ShowUI();

    int rewardsGiven = 0;
};
