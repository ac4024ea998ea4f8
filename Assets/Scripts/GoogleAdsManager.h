#pragma once
// GoogleAdsManager: the rewarded-advert back-end on the ad network's SDK (platform/ads). It loads
// adverts into one advert object bound to the test or the production unit, shows the ad button
// when one is ready (at once for the run's first advert, 10 s after loading afterwards), and pays
// the reward through AdManager when the viewer earned it.
#include "Assets/Scripts/AdController.h"
#include "platform/ads/RewardedAds.h"

#include <memory>
#include <string>

class GoogleAdsManager : public AdController {
public:
    GoogleAdsManager();
    void Init() override;
    void ShowAd() override;
    void LoadAd() override;
    /// Routines end with the object: a wait cut short no longer counts as running.
    void OnDisable() override { waitingDelayForLoadedAd = false; }

    // The SDK's events; each runs on the main loop.
    void HandleRewardedAdLoaded(ads::RewardedAd* _sender, const ads::EventArgs& _args);
    void HandleRewardedAdFailedToLoad(ads::RewardedAd* _sender, const ads::AdErrorEventArgs& _args);
    void HandleRewardedAdOpening(ads::RewardedAd* _sender, const ads::EventArgs& _args);
    void HandleRewardedAdFailedToShow(ads::RewardedAd* _sender, const ads::AdErrorEventArgs& _args);
    void HandleUserEarnedReward(ads::RewardedAd* _sender, const ads::Reward& _args);
    void HandleRewardedAdClosed(ads::RewardedAd* _sender, const ads::EventArgs& _args);

    const std::string& ProductionUnit() const { return adID; }
    const std::string& TestUnit() const { return testAdID; }
    /// The unit the advert object was made for (empty before one exists).
    const std::string& UnitInUse() const { return unitInUse; }
    /// Adverts that opened on screen in this run (statistics).
    int OpenedCount() const { return openedCount; }

private:
    Routine WaitDelayForLoadedAd();
    /// The unit chosen by AdManager's testMode, read when the advert object is made.
    std::string ChosenUnit() const;
    void MakeRewardedAd();

    std::shared_ptr<ads::RewardedAd> rewardedAd; // none until Init, or a LoadAd before it
    std::string adID;                            // the production unit of the maker's ad account
    std::string testAdID;                        // the network's published test unit
    bool firstAd = true;                         // no advert shown yet in this run
    bool waitingDelayForLoadedAd = false;
    std::string unitInUse;
    int openedCount = 0;
};
