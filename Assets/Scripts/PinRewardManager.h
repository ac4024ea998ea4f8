#pragma once
// PinRewardManager: the reward pin. A countdown of one to three minutes picks one pin of the
// field to light up; the first coin that hits it pays a burst of free coins, shot sideways into
// the machine from the reward point. The countdown and the reward pin are saved.
#include "Assets/Scripts/GameData.h"
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <vector>

class Pin;

class PinRewardManager : public SceneSingleton<PinRewardManager> {
public:
    /// The pins that may become the reward pin; a pin is named by its index here (scene).
    std::vector<Ref<Pin>> pins;
    /// Shortest and longest countdown, seconds of game time.
    float rewardTimerMin = 60;
    float rewardTimerMax = 180;
    /// Seconds left in the countdown; saved.
    float currentRewardTimer = 60;
    /// Index in pins of the reward pin, or -1 while there is none; saved.
    int currentRewardPinID = -1;
    /// Where the paid coins are made (scene); none pays nothing.
    Ref<Transform> rewardPoint;
    /// The layer the paid coins are put on.
    static constexpr const char* rewardCoinLayer = "RewardCoin";

    void Update() override;

    /// A coin hit the reward pin: no reward pin until the next countdown, and the payout starts.
    void GiveReward();
    void LoadPinData(const PinData& _data);
    PinData GetPinData() const { return {currentRewardPinID, currentRewardTimer}; }

    /// Payouts started and coins paid since the start (statistics).
    int PayoutCount() const { return payoutCount; }
    int CoinsPaid() const { return coinsPaid; }

private:
    void SelectSpecificPin(int _pinID);
    void SelectNewPin();
    Routine PayoutRoutine();

    int payoutCount = 0;
    int coinsPaid = 0;
};
