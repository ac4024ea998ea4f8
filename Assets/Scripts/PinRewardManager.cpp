#include "Assets/Scripts/PinRewardManager.h"

#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/Pin.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"

#include <string>

namespace {
// The payout: two coins, and one more for each of five draws that comes up 1 of {0, 1, 2}.
constexpr int payoutBase = 2, payoutDraws = 5;
constexpr float payoutSpacing = 0.4f;
// Each paid coin is pushed down and thrown to one side.
constexpr float payoutDownForce = 100;
constexpr float payoutSideMin = 300, payoutSideMax = 500;
} // namespace

void PinRewardManager::Update() {
    currentRewardTimer -= Time::DeltaTime();
    if (currentRewardTimer > 0) return;
    currentRewardTimer = Random::Range(rewardTimerMin, rewardTimerMax);
    // A reward pin still waiting for its coin stays the only one.
    if (currentRewardPinID == -1) SelectNewPin();
}

void PinRewardManager::GiveReward() {
    currentRewardPinID = -1;
    currentRewardTimer = Random::Range(rewardTimerMin, rewardTimerMax);
    ++payoutCount;
    StartRoutine(PayoutRoutine());
}

Routine PinRewardManager::PayoutRoutine() {
    int count = payoutBase;
    for (int i = 0; i < payoutDraws; ++i)
        if (Random::Range(0, 3) == 1) ++count;
    const int layer = LayerMask::NameToLayer(rewardCoinLayer);
    while (count > 0) {
        if (rewardPoint) {
            Transform* coin = CoinSpawner::Instance()->SpawnCoinAtPoint(rewardPoint->Position(), true);
            if (layer >= 0) coin->gameObject->layer = layer;
            auto* body = coin->GetComponent<Rigidbody>();
            body->AddForce(Vector3(0, -1, 0) * payoutDownForce);
            const float side = Random::Range(0, 100) >= 50 ? Random::Range(payoutSideMin, payoutSideMax)
                                                           : Random::Range(-payoutSideMax, -payoutSideMin);
            body->AddForce(Vector3(1, 0, 0) * side);
            ++coinsPaid;
        }
        --count;
        co_await Wait(payoutSpacing);
    }
}

void PinRewardManager::LoadPinData(const PinData& _data) {
    // -1 means no pin was chosen, so it is skipped without a warning.
    if (_data.rewardPinID != -1) SelectSpecificPin(_data.rewardPinID);
    currentRewardTimer = Math::IsFinite(_data.rewardTimer) ? _data.rewardTimer : 0.f;
}

void PinRewardManager::SelectSpecificPin(int _pinID) {
    // A saved pin that the field no longer has selects none; the countdown picks a new one.
    if (_pinID < 0 || _pinID >= static_cast<int>(pins.size()) || !pins[static_cast<size_t>(_pinID)]) {
        Log::Warning("saved reward pin " + std::to_string(_pinID) + " is not on the field");
        return;
    }
    currentRewardPinID = _pinID;
    pins[static_cast<size_t>(_pinID)]->SetAsReward();
}

void PinRewardManager::SelectNewPin() {
    if (pins.empty()) return;
    SelectSpecificPin(Random::Range(0, static_cast<int>(pins.size())));
}
