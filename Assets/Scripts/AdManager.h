#pragma once
// AdManager: the rewarded-advert button and the allowance of adverts the player may still watch.
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Ref.h"

class Text;

class AdManager : public SceneSingleton<AdManager> {
public:
    bool testMode = true;
    int adsRemaining = 10;
    Ref<Text> adsRemainingTxt;
    Ref<GameObject> adsButtonObject;

    void Awake() override;
    void SetAdsRemaining(int _ads);
    /// Draws the player's eye to the ad button when the bank has run dry.
    void HighlightAdButton();
    void ShowAdButton();
    void HideAdButton();

    /// Times the button was highlighted (for tests, until the button has a look of its own).
    int HighlightCount() const { return highlightCount; }

private:
    void UpdateText();
    int highlightCount = 0;
};
