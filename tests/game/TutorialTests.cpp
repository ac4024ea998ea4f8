// The tutorial on the whole machine: its pages at start, taps that move on with a cross-fade, the
// stop control, and the seven days it then stays away (counted over the new year too).
#include "GameFixture.h"

#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/DateText.h"
#include "Assets/Scripts/SaveFile.h"
#include "Assets/Scripts/TutorialManager.h"
#include "platform/ui/CanvasGroup.h"

class Tutorial : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        withTutorial = true;
    }
    TutorialManager* Manager() const { return TutorialManager::Instance(); }
    float Alpha(int _page) const {
        return Manager()->tutorialPages[_page]->GetComponent<CanvasGroup>()->alpha;
    }
    bool PageShown(int _page) const { return Manager()->tutorialPages[_page]->ActiveSelf(); }
    void Tap() {
        Press(over);
        Release(over);
    }
    /// Over the machine, where a touch would drop a coin.
    static constexpr Vector2 over{0.5f, 0.3f};
};

TEST_F(Tutorial, AFreshStartFadesInTheFirstPageAndDropsNoCoinWhileItShows) {
    StartStillMachine();
    ASSERT_EQ(Manager()->tutorialPages.size(), 5u);
    EXPECT_TRUE(Manager()->showingTutorial);
    EXPECT_TRUE(Manager()->ShownAtStart());
    EXPECT_EQ(Manager()->TutorialStep(), 0) << "the first page is not skipped before it is read";
    EXPECT_TRUE(PageShown(0));
    EXPECT_FALSE(PageShown(1));
    EXPECT_LT(Alpha(0), 0.5f);
    Advance(0.2f);
    EXPECT_FLOAT_EQ(Alpha(0), 1.f);

    const int bank = CoinManager::Instance()->coinsRemaining;
    Press(over);
    Advance(0.5f);
    EXPECT_FALSE(machine.spawner->IsHoldingCoin());
    EXPECT_EQ(CoinManager::Instance()->coinsRemaining, bank);
    Release(over);
    EXPECT_EQ(Manager()->TutorialStep(), 1) << "the release was a tap";
    EXPECT_EQ(CoinManager::Instance()->coinsRemaining, bank);
}

TEST_F(Tutorial, TapsCrossFadeThroughThePagesAndTheLastClosesIt) {
    StartStillMachine();
    Tap();
    EXPECT_TRUE(Manager()->Fading());
    Tap(); // during the fade: ignored
    Advance(0.12f);
    EXPECT_EQ(Manager()->TutorialStep(), 1);
    EXPECT_FALSE(Manager()->Fading());
    EXPECT_FALSE(PageShown(0));
    EXPECT_TRUE(PageShown(1));
    EXPECT_LT(Alpha(1), 1.f);
    Advance(0.2f);
    EXPECT_FLOAT_EQ(Alpha(1), 1.f);
    for (int i = 0; i < 3; ++i) {
        Tap();
        Advance(0.2f);
    }
    EXPECT_EQ(Manager()->TutorialStep(), 4);
    EXPECT_TRUE(Manager()->showingTutorial);
    Tap();
    EXPECT_TRUE(Manager()->showingTutorial) << "the last page fades out first";
    Advance(0.12f);
    EXPECT_FALSE(Manager()->showingTutorial);
    EXPECT_FALSE(Manager()->gameObject->ActiveSelf());
    EXPECT_EQ(Manager()->LastSkip(), 0) << "tapping through is not stopping";

    const int bank = CoinManager::Instance()->coinsRemaining;
    Press(over);
    EXPECT_TRUE(machine.spawner->IsHoldingCoin()) << "coins drop from now on";
    EXPECT_EQ(CoinManager::Instance()->coinsRemaining, bank - 1);
}

TEST_F(Tutorial, TheStopControlClosesItAndRemembersToday) {
    StartStillMachine();
    Tap();
    Manager()->StopTutorial(); // abandons the page change under way
    EXPECT_EQ(Manager()->LastSkip(), now.DayOfYear());
    EXPECT_TRUE(Manager()->showingTutorial);
    Advance(0.12f);
    EXPECT_FALSE(Manager()->showingTutorial);
    EXPECT_FALSE(Manager()->tutorialInfoObjects->ActiveSelf());
    EXPECT_FALSE(Manager()->gameObject->ActiveSelf());
}

TEST_F(Tutorial, AStopKeepsItAwayForSevenDaysCountedOverTheNewYear) {
    struct Case {
        int stoppedDay;
        LocalDateTime today;
        bool shows;
    };
    const Case cases[] = {
        {357, {2026, 12, 23, 12, 0, 0}, false}, // stopped today
        {351, {2026, 12, 23, 12, 0, 0}, false}, // six days ago
        {350, {2026, 12, 23, 12, 0, 0}, true},  // seven days ago
        {365, {2027, 1, 2, 12, 0, 0}, false},   // 31 December, two days ago
        {363, {2027, 1, 4, 12, 0, 0}, false},   // six days ago, over the new year
        {362, {2027, 1, 4, 12, 0, 0}, true},    // seven
        {366, {2029, 1, 6, 12, 0, 0}, false},   // the last day of a leap year
        {0, {2027, 1, 3, 12, 0, 0}, true},      // never stopped
        {20, {2027, 1, 10, 12, 0, 0}, true},    // a day later in the year: the year before, long ago
    };
    for (const Case& c : cases) {
        now = c.today;
        GameData d;
        d.lastDateTime = DateText::Format(now); // this very hour: no daily reward in the way
        d.coinsRemaining = 5;
        d.pinData.rewardPinID = -1;
        d.tutorialLastSkip = c.stoppedDay;
        ASSERT_TRUE(SaveFile::Save(dataDir.string(), d));
        scene.reset();
        scene = std::make_unique<Scene>();
        StartStillMachine();
        EXPECT_EQ(Manager()->showingTutorial, c.shows) << c.stoppedDay << " on " << DateText::Format(now);
        EXPECT_EQ(Manager()->ShownAtStart(), c.shows);
        EXPECT_EQ(Manager()->LastSkip(), c.stoppedDay);
    }
}

TEST_F(Tutorial, WithNoSaveItShows) {
    std::filesystem::remove_all(dataDir);
    StartStillMachine();
    EXPECT_TRUE(Manager()->showingTutorial);
}
