// The local stand-in advert SDK: loads after a delay, shows one advert at a time, and delivers
// every event on the main loop, never inside the call that caused it.
#include "SceneFixture.h"

#include "platform/ads/LocalRewardedAds.h"

#include <string>
#include <vector>

namespace {
// Turns each advert event into a word in one list, so a test checks both which events came and in
// what order. SetUp creates the SDK and one advert object and subscribes a recorder to its six
// events before any load starts. The tests then call the advert or the SDK, move the main loop on
// with Advance or Frame, and compare the list; a call alone leaves the list as it was until the
// loop runs.
class StandIn : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Load();
        sdk = ads::LocalRewardedAds::Make();
        ad = sdk->CreateRewardedAd("ca-app-pub-3940256099942544/5224354917");
        ad->OnAdLoaded.Subscribe(
            [this](ads::RewardedAd*, const ads::EventArgs&) { events.push_back("loaded"); });
        ad->OnAdFailedToLoad.Subscribe(
            [this](ads::RewardedAd*, const ads::AdErrorEventArgs&) { events.push_back("failed to load"); });
        ad->OnAdOpening.Subscribe(
            [this](ads::RewardedAd*, const ads::EventArgs&) { events.push_back("opening"); });
        ad->OnAdFailedToShow.Subscribe(
            [this](ads::RewardedAd*, const ads::AdErrorEventArgs&) { events.push_back("failed to show"); });
        ad->OnUserEarnedReward.Subscribe(
            [this](ads::RewardedAd*, const ads::Reward&) { events.push_back("reward"); });
        ad->OnAdClosed.Subscribe(
            [this](ads::RewardedAd*, const ads::EventArgs&) { events.push_back("closed"); });
    }
    using Events = std::vector<std::string>;
    std::shared_ptr<ads::LocalRewardedAds> sdk;
    std::shared_ptr<ads::RewardedAd> ad;
    Events events;
};
} // namespace

TEST_F(StandIn, ALoadAnswersAfterItsDelayAndAShowRunsItsCountdownBeforeTheReward) {
    ad->LoadAd(ads::AdRequest::Builder().Build());
    ad->LoadAd(ads::AdRequest::Builder().Build()); // answered by the load already running
    // The steps add up to 1.52 s, so the answer has to fall between 1.46 s and 1.52 s. A second
    // load answering separately would put a second "loaded" in the list.
    Advance(1.46f);
    EXPECT_TRUE(events.empty());
    Advance(0.06f);
    EXPECT_EQ(events, Events{"loaded"});
    ASSERT_TRUE(ad->IsLoaded());

    ad->Show();
    EXPECT_EQ(events, Events{"loaded"}) << "events wait for the main loop";
    EXPECT_FALSE(ad->IsLoaded()) << "an advert is shown once";
    Frame();
    EXPECT_EQ(events, (Events{"loaded", "opening"}));
    EXPECT_NEAR(sdk->SecondsLeft(), 5.f, 0.05f);
    // With about 5 s left, 4.9 s falls just short of the countdown and the further 0.12 s passes
    // it.
    Advance(4.9f);
    EXPECT_FALSE(sdk->Close()) << "the close control waits for the countdown";
    Advance(0.12f);
    EXPECT_TRUE(sdk->WatchedToEnd());
    EXPECT_TRUE(sdk->Close());
    EXPECT_FALSE(sdk->ShowingAd());
    // Close has already ended the show, yet the reward and the closing are still waiting for the
    // next frame.
    EXPECT_EQ(events.size(), 2u);
    Frame();
    EXPECT_EQ(events, (Events{"loaded", "opening", "reward", "closed"}));
}

TEST_F(StandIn, ASkipClosesWithoutARewardAndATimeScaleDoesNotShortenAnything) {
    scene->SetTimeScale(8);
    ad->LoadAd(ads::AdRequest::Builder().Build());
    Advance(1.55f);
    ad->Show();
    // On scaled time this second would count as 8, past the 5 s countdown, and the skip would come
    // too late to prevent a reward.
    Advance(1);
    sdk->Skip();
    Frame();
    EXPECT_EQ(events, (Events{"loaded", "opening", "closed"}));
}

TEST_F(StandIn, ToldToFailItReportsTheFailureAndShowsNothing) {
    sdk->settings.failLoads = true;
    ad->LoadAd(ads::AdRequest::Builder().Build());
    Advance(2);
    EXPECT_EQ(events, Events{"failed to load"});
    EXPECT_FALSE(ad->IsLoaded());
    ad->Show(); // nothing loaded
    Frame();
    EXPECT_EQ(events.back(), "failed to show");

    sdk->settings.failLoads = false;
    sdk->settings.failShows = true;
    ad->LoadAd(ads::AdRequest::Builder().Build());
    Advance(2);
    ad->Show();
    Frame();
    EXPECT_EQ(events, (Events{"failed to load", "failed to show", "loaded", "failed to show"}));
    EXPECT_FALSE(sdk->ShowingAd());
    EXPECT_TRUE(ad->IsLoaded()) << "a failed show keeps the advert";
}

TEST_F(StandIn, AnAdvertObjectDroppedByTheGameGetsNoMoreEvents) {
    ad->LoadAd(ads::AdRequest::Builder().Build());
    // The load is still pending here; the 2 s that follow outlast its delay, so an answer would
    // have shown up in the list.
    ad.reset();
    Advance(2);
    EXPECT_TRUE(events.empty());
}
