/*
 * Mirrors the local advert SDK on screen by polling it each frame. Update opens or hides the sheet
 * when the SDK starts or stops showing an advert, then refreshes the countdown and controls. Close
 * and Skip only tell the SDK; the sheet goes once Update sees the advert gone.
 */
#include "Assets/Scripts/HouseAdUI.h"

#include "platform/ads/LocalRewardedAds.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <string>

namespace {
ads::LocalRewardedAds* StandIn() {
    // Null when another SDK is installed, which Update treats as no advert showing.
    return dynamic_cast<ads::LocalRewardedAds*>(&ads::Sdk());
}
} // namespace

void HouseAdUI::Awake() {
    Hide();
}

void HouseAdUI::Update() {
    ads::LocalRewardedAds* sdk = StandIn();
    const bool showing = sdk && sdk->ShowingAd();
    if (showing && !open) Open();
    if (!showing && open) Hide();
    if (!open) return;
    const bool watched = sdk->WatchedToEnd();
    if (countdownText) {
        // Rounded up, so 0.2 s left still reads 1 rather than 0.
        const int left = static_cast<int>(std::ceil(sdk->SecondsLeft()));
        countdownText->text = watched ? "Reward earned!" : "Reward in " + std::to_string(left);
    }
    if (skipButton) skipButton->SetActive(!watched);
    if (closeButton) closeButton->SetActive(watched);
}

void HouseAdUI::Open() {
    open = true;
    if (!creatives.empty()) {
        // Starting from -1, the first advert gets index 0; with three creatives, 2 wraps to 0.
        creativeIndex = (creativeIndex + 1) % static_cast<int>(creatives.size());
        for (int i = 0; i < static_cast<int>(creatives.size()); ++i)
            if (creatives[i].art) creatives[i].art->SetActive(i == creativeIndex);
        if (titleText) titleText->text = creatives[creativeIndex].title;
        if (lineText) lineText->text = creatives[creativeIndex].line;
    }
    if (sheet) sheet->SetActive(true);
}

void HouseAdUI::Hide() {
    open = false;
    if (sheet) sheet->SetActive(false);
}

void HouseAdUI::Close() {
    if (ads::LocalRewardedAds* sdk = StandIn()) sdk->Close();
}

void HouseAdUI::Skip() {
    if (ads::LocalRewardedAds* sdk = StandIn()) sdk->Skip();
}
