/*
 * Runs a rewarded advert object through a cycle of load, wait, show and reload. Init makes the
 * object, subscribes the handlers and starts the first load. A finished load starts the routine
 * that brings up the ad button through AdManager, ShowAd takes the button down again, and an
 * earned reward or a closed advert asks for the next load. AdManager's instance has to exist
 * before the advert object is made.
 */
#include "Assets/Scripts/GoogleAdsManager.h"

#include "Assets/Scripts/AdManager.h"

#if !defined(COINPUSHER_AD_UNIT_ID) || !defined(COINPUSHER_TEST_AD_UNIT_ID)
#error "the ad units come from the build settings COINPUSHER_AD_UNIT_ID and COINPUSHER_TEST_AD_UNIT_ID"
#endif

namespace {
constexpr float delayAfterFirstAd = 10; // seconds of game time between a load and the button
} // namespace

GoogleAdsManager::GoogleAdsManager() : adID(COINPUSHER_AD_UNIT_ID), testAdID(COINPUSHER_TEST_AD_UNIT_ID) {}

std::string GoogleAdsManager::ChosenUnit() const {
    return AdManager::Instance()->testMode ? testAdID : adID;
}

void GoogleAdsManager::MakeRewardedAd() {
    // The unit is fixed here for the life of the object: changing testMode later has no effect
    // until another object is made.
    unitInUse = ChosenUnit();
    rewardedAd = ads::Sdk().CreateRewardedAd(unitInUse);
}

void GoogleAdsManager::Init() {
    ads::Sdk().Initialize([](const ads::InitializationStatus&) {});
    MakeRewardedAd();
    // The SDK may outlive this back-end: each handler first checks it is still here.
    Ref<GoogleAdsManager> self = this;
    rewardedAd->OnAdLoaded.Subscribe([self](ads::RewardedAd* _s, const ads::EventArgs& _a) {
        if (self) self->HandleRewardedAdLoaded(_s, _a);
    });
    rewardedAd->OnAdFailedToLoad.Subscribe([self](ads::RewardedAd* _s, const ads::AdErrorEventArgs& _a) {
        if (self) self->HandleRewardedAdFailedToLoad(_s, _a);
    });
    rewardedAd->OnAdOpening.Subscribe([self](ads::RewardedAd* _s, const ads::EventArgs& _a) {
        if (self) self->HandleRewardedAdOpening(_s, _a);
    });
    rewardedAd->OnAdFailedToShow.Subscribe([self](ads::RewardedAd* _s, const ads::AdErrorEventArgs& _a) {
        if (self) self->HandleRewardedAdFailedToShow(_s, _a);
    });
    rewardedAd->OnUserEarnedReward.Subscribe([self](ads::RewardedAd* _s, const ads::Reward& _a) {
        if (self) self->HandleUserEarnedReward(_s, _a);
    });
    rewardedAd->OnAdClosed.Subscribe([self](ads::RewardedAd* _s, const ads::EventArgs& _a) {
        if (self) self->HandleRewardedAdClosed(_s, _a);
    });
    LoadAd();
}

void GoogleAdsManager::LoadAd() {
    // A load asked for before Init makes the object here, without handlers; Init then replaces it
    // with one that has them.
    if (!rewardedAd) MakeRewardedAd();
    rewardedAd->LoadAd(ads::AdRequest::Builder().Build());
}

void GoogleAdsManager::ShowAd() {
    // Cleared before the check for a loaded advert, so every load finishing from now on waits the
    // delay, even if this call shows nothing.
    firstAd = false;
    AdManager::Instance()->HideAdButton();
    if (rewardedAd->IsLoaded()) rewardedAd->Show();
}

void GoogleAdsManager::HandleRewardedAdLoaded(ads::RewardedAd*, const ads::EventArgs&) {
    // Another load may finish during the wait; the flag keeps a second routine from starting
    // beside the first.
    if (!waitingDelayForLoadedAd) StartRoutine(WaitDelayForLoadedAd());
}

Routine GoogleAdsManager::WaitDelayForLoadedAd() {
    waitingDelayForLoadedAd = true;
    if (!firstAd) co_await Wait(delayAfterFirstAd);
    // Lowered again so that the next finished load can start its own wait; if the object is
    // disabled during the wait, OnDisable does this instead.
    waitingDelayForLoadedAd = false;
    AdManager::Instance()->ShowAdButton();
}

void GoogleAdsManager::HandleRewardedAdFailedToLoad(ads::RewardedAd*, const ads::AdErrorEventArgs&) {}

void GoogleAdsManager::HandleRewardedAdOpening(ads::RewardedAd*, const ads::EventArgs&) {
    ++openedCount;
}

void GoogleAdsManager::HandleRewardedAdFailedToShow(ads::RewardedAd*, const ads::AdErrorEventArgs&) {}

void GoogleAdsManager::HandleUserEarnedReward(ads::RewardedAd*, const ads::Reward&) {
    AdManager::Instance()->GiveReward(); // always the game's own 20 coins, whatever the network says
    LoadAd();
}

void GoogleAdsManager::HandleRewardedAdClosed(ads::RewardedAd*, const ads::EventArgs&) {
    LoadAd();
}
