/*
 * Keeps the allowance of rewarded adverts, runs the button that offers them and pays the reward,
 * leaving loading and showing to adControllerToUse. That controller is used unchecked from Awake
 * on, so it must be set by then, while the button and its text may be null. Pressing the button
 * spends the allowance; the coins come only through a separate GiveReward call.
 */
#include "Assets/Scripts/AdManager.h"

#include "Assets/Scripts/AdController.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

namespace {
constexpr int coinsPerAd = 20;
constexpr float highlightPunch = 0.2f, highlightTime = 0.2f;
constexpr int highlightVibrato = 10;
constexpr float highlightElasticity = 1;
} // namespace

void AdManager::Awake() {
    SceneSingleton::Awake();
    HideAdButton();
    adControllerToUse->Init();
}

void AdManager::OnApplicationPause(bool _paused) {
    if (!_paused) adControllerToUse->LoadAd();
}

void AdManager::AdButtonPressed() {
    if (adsRemaining > 0) {
        --adsRemaining;
        UpdateText();
        // The allowance is already spent here, whatever becomes of the advert.
        adControllerToUse->ShowAd();
    }
    if (adsRemaining == 0) HideAdButton();
}

// Shows an advert without touching the allowance.
void AdManager::ShowAd() {
    adControllerToUse->ShowAd();
}

void AdManager::SetAdsRemaining(int _ads) {
    adControllerToUse->LoadAd();
    // A saved allowance below zero cannot be watched down further: it counts as none left.
    adsRemaining = std::max(0, _ads);
    UpdateText();
    // This can only hide the button; showing it takes ShowAdButton.
    if (adsRemaining <= 0) HideAdButton();
}

void AdManager::HighlightAdButton() {
    ++highlightCount;
    if (!adsButtonObject) return;
    Transform& button = *adsButtonObject->transform;
    // A punch still running may have left the button scaled.
    button.SetLocalScale(Vector3(1));
    Tween::PunchScale(button, Vector3(highlightPunch), highlightTime, highlightVibrato, highlightElasticity);
}

void AdManager::ShowAdButton() {
    if (adsRemaining < 1) {
        HideAdButton();
        return;
    }
    if (adsButtonObject) adsButtonObject->SetActive(true);
}

void AdManager::HideAdButton() {
    if (adsButtonObject) adsButtonObject->SetActive(false);
}

void AdManager::GiveReward() {
    ++rewardCount;
    UIManager::Instance()->AddCoinUI(Vector3(0), false, coinsPerAd);
}

void AdManager::UpdateText() {
    if (adsRemainingTxt) adsRemainingTxt->text = std::to_string(adsRemaining);
}
