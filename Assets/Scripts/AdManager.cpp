#include "Assets/Scripts/AdManager.h"

#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

void AdManager::Awake() {
    SceneSingleton::Awake();
    HideAdButton();
}

void AdManager::SetAdsRemaining(int _ads) {
    // A saved allowance below zero cannot be watched down further: it counts as none left.
    adsRemaining = std::max(0, _ads);
    UpdateText();
}

void AdManager::HighlightAdButton() {
    ++highlightCount;
}

void AdManager::ShowAdButton() {
    if (adsButtonObject) adsButtonObject->SetActive(true);
    UpdateText();
}

void AdManager::HideAdButton() {
    if (adsButtonObject) adsButtonObject->SetActive(false);
}

void AdManager::UpdateText() {
    if (adsRemainingTxt) adsRemainingTxt->text = std::to_string(adsRemaining);
}
