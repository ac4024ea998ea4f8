/*
 * Restores the reward pin and its countdown; pinCount must be set before loading, or a saved pin
 * is refused.
 */
#include "Assets/Scripts/PinRewardManager.h"

#include "platform/core/Log.h"
#include "platform/core/Math.h"

void PinRewardManager::LoadPinData(const PinData& _data) {
    // -1 means no pin was chosen, so it is skipped without a warning.
    if (_data.rewardPinID != -1) SelectSpecificPin(_data.rewardPinID);
    currentRewardTimer = Math::IsFinite(_data.rewardTimer) ? _data.rewardTimer : 0.f;
}

void PinRewardManager::SelectSpecificPin(int _pinID) {
    // A saved pin that the field no longer has selects none.
    if (_pinID < 0 || _pinID >= pinCount) {
        Log::Warning("saved reward pin " + std::to_string(_pinID) + " is not on the field");
        return;
    }
    currentRewardPinID = _pinID;
}
