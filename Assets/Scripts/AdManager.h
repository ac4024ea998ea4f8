#pragma once
// AdManager: the rewarded-advert button and the allowance of adverts the player may still watch.
// It talks to an interchangeable back-end (AdController); a watched advert pays 20 coins as
// flying icons.
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Ref.h"

class Text;
class AdController;

class AdManager : public SceneSingleton<AdManager> {
public:
    /// The back-end uses the ad network's test unit instead of the production unit; read once,
    /// when the back-end makes its advert object.
    bool testMode = true;
    /// Adverts the player may still watch; saved.
    int adsRemaining = 10;
    /// Shows adsRemaining on the button; may be none (no HUD).
    Ref<Text> adsRemainingTxt;
    /// The ad button; may be none (no HUD).
    Ref<GameObject> adsButtonObject;
    /// The back-end; set in the scene, never none.
    Ref<AdController> adControllerToUse;

    void Awake() override;
    void OnApplicationPause(bool _paused) override;

    /// Bound to the ad button: uses one of the allowance and shows an advert.
    void AdButtonPressed();
    /// Shows an advert without touching the allowance.
    void ShowAd();
    void SetAdsRemaining(int _ads);
    /// Draws the player's eye to the ad button when the bank has run dry.
    void HighlightAdButton();
    void ShowAdButton();
    void HideAdButton();
    /// Pays a watched advert: 20 coins flying in from the coin icon's own place.
    void GiveReward();

    /// Times the button was highlighted, and rewards paid (statistics and tests).
    int HighlightCount() const { return highlightCount; }
    int RewardCount() const { return rewardCount; }

private:
    void UpdateText();
    int highlightCount = 0;
    int rewardCount = 0;
};
