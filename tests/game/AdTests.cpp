// Rewarded adverts on the whole machine, through the local stand-in SDK: when the ad button shows,
// what pressing it uses up, and what a watched or skipped advert pays.
#include "GameFixture.h"

#include "Assets/Scripts/AdManager.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/GoogleAdsManager.h"
#include "Assets/Scripts/HouseAdUI.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/ads/LocalRewardedAds.h"
#include "platform/ui/Text.h"

class Ads : public GameFixture {
protected:
    // Seconds: how long an advert takes to load, how long it must be watched, and how long the
    // button waits after a later load. The tests' margins of 0.1 s or so rely on these matching
    // the SDK and the manager.
    static constexpr float loadTime = 1.5f, watchTime = 5, laterDelay = 10;

    // The SDK goes in before a test builds its scene, so that the very first load request already
    // reaches it.
    void SetUp() override {
        GameFixture::SetUp();
        sdk = ads::LocalRewardedAds::Make();
        ads::InstallSdk(sdk);
    }
    // The fixture is torn down while the SDK is still installed, the reverse of SetUp; null then
    // keeps this SDK from reaching the next test.
    void TearDown() override {
        GameFixture::TearDown();
        ads::InstallSdk(nullptr);
    }
    void Start() {
        StartStillMachine();
        manager = AdManager::Instance();
    }
    bool ButtonShown() const { return manager->adsButtonObject->ActiveSelf(); }
    /// Presses the button, lets the advert open, and watches it to the end and closes it.
    void WatchOne() {
        manager->AdButtonPressed();
        Advance(watchTime + 0.1f);
        // A failed ASSERT leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(sdk->Close());
        Frame();
    }
    // The cast is unchecked: it holds only while adControllerToUse is a GoogleAdsManager.
    GoogleAdsManager* Backend() const {
        return static_cast<GoogleAdsManager*>(manager->adControllerToUse.Get());
    }

    std::shared_ptr<ads::LocalRewardedAds> sdk;
    AdManager* manager = nullptr;
};

TEST_F(Ads, TheFirstAdvertShowsTheButtonAtOnceLaterOnes10sAfterTheyLoad) {
    Start();
    EXPECT_FALSE(ButtonShown()) << "hidden at creation";
    // 1.4 s is just short of the 1.5 s load; the 0.14 s that follows ends at 1.54 s, far too early
    // for a button that waited 10 s.
    Advance(loadTime - 0.1f);
    EXPECT_FALSE(ButtonShown());
    Advance(0.14f);
    EXPECT_TRUE(ButtonShown()) << "the run's first advert: at once";
    EXPECT_EQ(manager->adsRemainingTxt->text, "10");

    manager->AdButtonPressed();
    EXPECT_FALSE(ButtonShown()) << "hidden while it shows";
    EXPECT_EQ(manager->adsRemainingTxt->text, "9");
    Advance(watchTime + 0.1f);
    ASSERT_TRUE(sdk->Close());
    Advance(loadTime + 0.1f); // the next advert has loaded
    EXPECT_FALSE(ButtonShown());
    // Counted from the close, this reaches 1.6 + 9.8 = 11.4 s, just under loadTime + laterDelay =
    // 11.5 s; the last 0.2 s crosses it.
    Advance(laterDelay - 0.2f);
    EXPECT_FALSE(ButtonShown());
    Advance(0.2f);
    EXPECT_TRUE(ButtonShown()) << "10 s after the load";
}

TEST_F(Ads, AWatchedAdvertPaysExactly20CoinsAndASkippedOneNothing) {
    Start();
    Advance(loadTime + 0.1f);
    const int bank = CoinManager::Instance()->coinsRemaining;
    WatchOne();
    EXPECT_EQ(manager->RewardCount(), 1);
    // The 20 coins arrive one by one: 19 gaps of 0.1 s and 0.6 s for the last icon to land, 2.5 s
    // in all.
    Advance(0.1f * 19 + 0.6f);
    EXPECT_EQ(CoinManager::Instance()->coinsRemaining, bank + 20);
    EXPECT_EQ(UIManager::Instance()->IconsInFlight(), 0);

    Advance(loadTime + laterDelay + 0.2f);
    ASSERT_TRUE(ButtonShown());
    manager->AdButtonPressed();
    Advance(2);
    sdk->Skip();
    // Longer than the 2.5 s a full payout takes, so coins paid by mistake would have reached the
    // bank by now.
    Advance(3);
    EXPECT_EQ(CoinManager::Instance()->coinsRemaining, bank + 20);
    EXPECT_EQ(manager->RewardCount(), 1);
    EXPECT_EQ(Backend()->OpenedCount(), 2);
    EXPECT_EQ(manager->adsRemaining, 8) << "a skipped advert still used one of the allowance";
}

TEST_F(Ads, WithNoAllowanceTheButtonNeverShowsUntilItIsRefilled) {
    Start();
    // Set before the first load ends, so that load already finds nothing left. The 12.5 s that
    // follow cover both the immediate showing and the delayed one.
    manager->SetAdsRemaining(0);
    Advance(loadTime + laterDelay + 1);
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(manager->adsRemainingTxt->text, "0");
    // Pressed from code although the button is hidden: the count must not fall below 0 and no
    // advert may start.
    manager->AdButtonPressed();
    EXPECT_EQ(manager->adsRemaining, 0);
    EXPECT_EQ(sdk->ShowsStarted(), 0);

    manager->SetAdsRemaining(10); // the daily reward
    EXPECT_FALSE(ButtonShown()) << "refilling never shows the button: a load does";
    // 1.6 s is enough, as no advert has been shown yet and the 10 s wait does not apply.
    Advance(loadTime + 0.1f);
    EXPECT_TRUE(ButtonShown());
}

TEST_F(Ads, PressingWithOneLeftShowsItAndHidesTheButtonForGood) {
    Start();
    manager->SetAdsRemaining(1);
    Advance(loadTime + 0.1f);
    ASSERT_TRUE(ButtonShown());
    WatchOne();
    EXPECT_EQ(manager->adsRemainingTxt->text, "0");
    // 12.5 s outlasts the next load and its wait together, so the empty allowance alone keeps the
    // button hidden.
    Advance(loadTime + laterDelay + 1);
    EXPECT_FALSE(ButtonShown());
}

TEST_F(Ads, FailedLoadsKeepTheButtonHiddenAndAFailedShowStillUsesTheAllowance) {
    // Set before Start, because the first load begins with the scene.
    sdk->settings.failLoads = true;
    Start();
    Advance(loadTime + 1);
    EXPECT_FALSE(ButtonShown());

    sdk->settings.failLoads = false;
    scene->SetApplicationPaused(true);
    scene->SetApplicationPaused(false); // a resume asks again
    Advance(loadTime + 0.1f);
    ASSERT_TRUE(ButtonShown());
    sdk->settings.failShows = true;
    manager->AdButtonPressed();
    Advance(1);
    // The press itself takes one from the 10, before it is known whether the advert opens.
    EXPECT_EQ(manager->adsRemaining, 9);
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(sdk->ShowingAd());
}

TEST_F(Ads, ALoadDuringThe10sWaitStartsNoSecondWait) {
    Start();
    Advance(loadTime + 0.1f);
    manager->AdButtonPressed();
    Advance(watchTime + 0.1f);
    sdk->Close(); // the reward and the close each ask for the next advert
    Advance(loadTime + 0.1f);
    // Counted from the close: the first load ends at 1.5 s, so its wait ends at 11.5 s. The extra
    // load starts at 7.6 s and ends at 9.1 s; a wait begun again there would last until 19.1 s,
    // yet the button must show by 11.7 s.
    Advance(6);
    Backend()->LoadAd(); // another advert loads while the wait runs
    Advance(loadTime + 0.1f);
    EXPECT_FALSE(ButtonShown());
    Advance(laterDelay - 6 - loadTime);
    EXPECT_TRUE(ButtonShown()) << "the first wait ends on its own time";
}

TEST_F(Ads, TestModeChoosesTheUnitWhenTheAdvertObjectIsMade) {
    for (bool testMode : {true, false}) {
        // Emptied first, since assigning alone would create the new scene while the old one, with
        // its managers, still lives.
        scene.reset();
        scene = std::make_unique<Scene>();
        MachineSceneSettings settings;
        settings.starterCoins = 0;
        machine = BuildMachineScene(*scene, settings);
        // Must come between building and Load: the unit is chosen once, when the advert object is
        // made.
        scene->FindObjectsOfType<AdManager>().front()->testMode = testMode;
        Load();
        manager = AdManager::Instance();
        const GoogleAdsManager* backend = Backend();
        EXPECT_NE(backend->TestUnit(), backend->ProductionUnit());
        EXPECT_EQ(backend->UnitInUse(), testMode ? backend->TestUnit() : backend->ProductionUnit());
        manager->testMode = !testMode; // too late for this run
        Backend()->LoadAd();
        EXPECT_EQ(backend->UnitInUse(), testMode ? backend->TestUnit() : backend->ProductionUnit());
        // The SDK's list holds weak references, so the newest advert must still be alive to be
        // asked. Its id shows which unit the SDK was really given, not just what the backend
        // reports.
        auto bound = sdk->Created().back().lock();
        ASSERT_TRUE(bound);
        EXPECT_EQ(bound->AdUnitId(), backend->UnitInUse());
    }
}

TEST_F(Ads, TheHouseAdvertCoversTheGameWhileItShows) {
    Start();
    Advance(loadTime + 0.1f);
    auto* view = scene->FindObjectsOfType<HouseAdUI>().front();
    EXPECT_FALSE(view->sheet->ActiveSelf());
    manager->AdButtonPressed();
    Frame();
    EXPECT_TRUE(view->sheet->ActiveSelf());
    EXPECT_TRUE(view->skipButton->ActiveSelf());
    EXPECT_FALSE(view->closeButton->ActiveSelf());
    EXPECT_EQ(view->countdownText->text, "Reward in 5");
    Advance(watchTime + 0.1f);
    EXPECT_FALSE(view->skipButton->ActiveSelf());
    EXPECT_TRUE(view->closeButton->ActiveSelf());
    // Closed through the view instead of the SDK, so the path from the sheet to the reward is
    // covered too.
    view->Close();
    Frame();
    EXPECT_FALSE(view->sheet->ActiveSelf());
    EXPECT_EQ(manager->RewardCount(), 1);
}

TEST_F(Ads, AnEmptyBankPunchesTheButtonAndItSettlesBackAtItsSize) {
    Start();
    Advance(loadTime + 0.1f);
    Transform& button = *manager->adsButtonObject->transform;
    button.SetLocalScale(Vector3(0.7f)); // wherever it was, the punch starts from 1
    manager->HighlightAdButton();
    EXPECT_FLOAT_EQ(button.LocalScale().x, 1.f);
    float widest = 1;
    // The peak lies between the two ends, so the scale is sampled on every frame of the 0.2 s
    // punch.
    for (int i = 0; i < 10; ++i) {
        Frame();
        widest = std::max(widest, button.LocalScale().x);
    }
    EXPECT_GT(widest, 1.1f);
    EXPECT_LE(widest, 1.2f + 1e-4f);
    EXPECT_FLOAT_EQ(button.LocalScale().x, 1.f) << "0.2 s later";
}
