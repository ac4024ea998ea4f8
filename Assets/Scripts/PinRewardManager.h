#pragma once
// PinRewardManager: the reward pin. Now and then one pin of the field lights up; a coin that hits
// it pays a burst of free coins.
#include "Assets/Scripts/GameData.h"
#include "Assets/Scripts/SceneSingleton.h"

class PinRewardManager : public SceneSingleton<PinRewardManager> {
public:
    /// Index of the reward pin in the pin list, or -1 while the countdown runs.
    int currentRewardPinID = -1;
    /// Seconds of game time left on the reward-pin countdown.
    float currentRewardTimer = 0;
    /// How many pins the field has (the pin list arrives with the pins).
    int pinCount = 0;

    void LoadPinData(const PinData& _data);
    void SelectSpecificPin(int _pinID);
    PinData GetPinData() const { return {currentRewardPinID, currentRewardTimer}; }
};
