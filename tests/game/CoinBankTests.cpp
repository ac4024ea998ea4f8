// The coin bank, regeneration, experience, levels and prestige, on the whole machine.
#include "GameFixture.h"

#include "Assets/Scripts/AdManager.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/LevelUpUI.h"
#include "Assets/Scripts/PrestigeUI.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Checks the rules of the coin bank on a loaded machine: regeneration, spending, experience,
// level-ups and prestige. SetUp builds it without a starter pile and with the pusher stopped, then
// keeps the bank and the UI for the tests. A test usually writes the bank's fields directly or
// calls one of its methods, lets game time pass with Frame and Advance, and reads the result back
// from the fields and the texts on screen. Delays are checked from both sides, with one reading
// just before the moment and one just after.
class CoinBank : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        MachineSceneSettings settings;
        settings.starterCoins = 0; // every coin counted; the starter pile has its own test
        BuildAndLoad(settings);
        StopPusher();
        coins = CoinManager::Instance();
        ui = UIManager::Instance();
    }
    std::string CoinText() const { return ui->coinCounterText->text; }
    std::string TimerText() const { return ui->coinTimerText->text; }
    CoinManager* coins = nullptr;
    UIManager* ui = nullptr;
};

// Leaves building to the test, so the default settings apply and the state before the first frame
// can still be seen.
class FreshGame : public GameFixture {};

TEST_F(FreshGame, RegistersTheStarterCoinsInItsFirstFrameAndShowsTheDefaults) {
    BuildAndLoad();
    CoinManager* coins = CoinManager::Instance();
    UIManager* ui = UIManager::Instance();
    EXPECT_TRUE(coins->currentCoins.empty()) << "registered in the first frame";
    Frame();
    EXPECT_EQ(coins->currentCoins.size(), static_cast<size_t>(machine.starterCoins->ChildCount()));
    EXPECT_GE(coins->currentCoins.size(), 60u);
    EXPECT_LE(coins->currentCoins.size(), 220u);
    EXPECT_TRUE(machine.starterCoins->gameObject->ActiveInHierarchy());
    EXPECT_EQ(ui->coinCounterText->text, "20");
    EXPECT_EQ(ui->tokenCounterText->text, "0");
    EXPECT_EQ(ui->lvlTxt->text, "1");
}

TEST_F(CoinBank, RegenerationRunsFromAnEmptyBankUntilItHoldsTen) {
    Frame();
    // Setting the field changes only the number; the countdown starts in the next frame, which
    // finds the bank empty.
    coins->coinsRemaining = 0;
    Frame();
    EXPECT_EQ(TimerText(), "15");
    Advance(14.9f);
    EXPECT_EQ(coins->coinsRemaining, 0);
    Advance(0.2f);
    EXPECT_EQ(coins->coinsRemaining, 1);
    EXPECT_EQ(TimerText(), "15");
    // One coin came at 15 s, so eight more periods make nine, and the next one makes ten.
    Advance(15 * 8);
    EXPECT_EQ(coins->coinsRemaining, 9);
    Advance(15);
    EXPECT_EQ(coins->coinsRemaining, 10);
    EXPECT_EQ(TimerText(), "") << "idle once a regenerated coin makes ten";
    // Long enough for two more coins, had the countdown gone on.
    Advance(30);
    EXPECT_EQ(coins->coinsRemaining, 10);
}

TEST_F(CoinBank, CoinsWonWhileRegeneratingEndItAtTheNextCoinAndALongFrameAddsOnlyOne) {
    Frame();
    coins->coinsRemaining = 0;
    Frame();
    // Twelve coins are already more than ten, yet the running countdown still finishes: 12 + 1 =
    // 13, and only then does it go idle.
    coins->AddCoinsRemaining(12, false);
    Frame(1.0f); // capped at a third of a second of game time
    Advance(15);
    EXPECT_EQ(coins->coinsRemaining, 13);
    EXPECT_EQ(coins->CurrentNewCoinTimer(), CoinManager::idleTimer);

    coins->coinsRemaining = 0;
    Frame();
    Advance(14.8f);
    Time::SetScale(100); // one frame far longer than the time left
    Frame();
    // The scale belongs to Time and not to this scene, so it is put back before anything else
    // runs.
    Time::SetScale(1);
    EXPECT_EQ(coins->coinsRemaining, 1);
}

TEST_F(CoinBank, SpendingTheLastCoinShowsZeroAndHighlightsTheAdButton) {
    Frame();
    coins->coinsRemaining = 1;
    // Compared as a difference, so earlier highlights don't matter. No frame runs after the
    // removal, so the call itself must update the text and highlight the button.
    const int before = AdManager::Instance()->HighlightCount();
    coins->RemoveCoinsRemaining(1);
    EXPECT_EQ(CoinText(), "0");
    EXPECT_EQ(AdManager::Instance()->HighlightCount(), before + 1);
}

TEST_F(CoinBank, CaughtCoinsGiveOneXpPerCallWhateverTheirCount) {
    Frame();
    // The second argument decides the experience: 20 + 5 = 25 coins give 1 XP, not 5, and the same
    // call with false gives none.
    coins->AddCoinsRemaining(5, true);
    EXPECT_EQ(coins->coinsRemaining, 25);
    EXPECT_EQ(coins->XP, 1);
    coins->AddCoinsRemaining(5, false);
    EXPECT_EQ(coins->coinsRemaining, 30);
    EXPECT_EQ(coins->XP, 1);
    coins->AddTokens(1, true);
    EXPECT_EQ(coins->tokens, 1);
    EXPECT_EQ(coins->XP, 2);
}

TEST_F(CoinBank, ALevelUpShowsTheBannerAndStartsPlinkoOneAndAHalfSecondsLater) {
    Frame();
    // Level one costs 101 XP, so the single point from the next call completes it and leaves 0.
    coins->XP = 100;
    const int plinkoBefore = DailyPlinkoManager::Instance()->GamesStarted();
    coins->AddCoinsRemaining(1, true);
    EXPECT_EQ(coins->lvl, 2);
    EXPECT_EQ(coins->XP, 0);
    EXPECT_TRUE(ui->levelUpUI->gameObject->ActiveSelf());
    EXPECT_EQ(ui->levelUpUI->levelTxt->text, "Level 2");
    // 1.48 s is just short of the delay and 1.48 + 0.04 = 1.52 s just past it; a further 3.7 s
    // makes 5.22 s, just past the banner's closing.
    Advance(1.48f);
    EXPECT_EQ(DailyPlinkoManager::Instance()->GamesStarted(), plinkoBefore);
    Advance(0.04f);
    EXPECT_EQ(DailyPlinkoManager::Instance()->GamesStarted(), plinkoBefore + 1);
    Advance(3.7f);
    EXPECT_FALSE(ui->levelUpUI->gameObject->ActiveSelf()) << "the banner closes 5.2 s after it showed";
}

TEST_F(CoinBank, LevelNinetyNineBecomesAPrestigeThatPaysAHundredCoinsWithoutXp) {
    Frame();
    coins->lvl = 99;
    // 149 + 1 = 150 is enough at level 99, and nothing is carried over.
    coins->XP = 149;
    coins->coinsRemaining = 0;
    coins->AddXP(1);
    EXPECT_EQ(coins->prestige, 1);
    EXPECT_EQ(coins->lvl, 1);
    EXPECT_EQ(coins->XP, 0);
    EXPECT_EQ(ui->prestigeUI->levelTxt->text, "Prestige 1");
    EXPECT_FALSE(ui->levelUpUI->gameObject->ActiveSelf());
    EXPECT_EQ(coins->GetXpForCurrentLevel(), 150);
    Advance(1.98f);
    EXPECT_EQ(coins->coinsRemaining, 0);
    Advance(0.04f);
    EXPECT_EQ(coins->coinsRemaining, 1) << "the first icon lands 2 s after the point";
    // The other ninety-nine coins must land within this time. XP staying at 0 shows that they are
    // not added as caught coins.
    Advance(9.9f);
    EXPECT_EQ(coins->coinsRemaining, 100);
    EXPECT_EQ(coins->XP, 0);
    EXPECT_TRUE(ui->prestigeObject->ActiveSelf());
    EXPECT_EQ(ui->prestigeTxt->text, "1");
}

TEST_F(CoinBank, OnlyOneLevelPerCallAndABigLevelGivesSeveralPrestiges) {
    // One level takes 101, leaving 299. That is more than the next level costs, so the bar's fill
    // passes 1 until another call adds a level.
    coins->XP = 400; // as loaded, before the first frame
    Frame();
    EXPECT_EQ(coins->lvl, 2);
    EXPECT_EQ(coins->XP, 299);
    EXPECT_GT(ui->xpBar->fillAmount, 1.f);
    coins->lvl = 250;
    coins->XP = 150;
    // Adding nothing still runs the level check. Level 250 yields two prestiges in one call, and
    // the levels beyond them are dropped.
    coins->AddXP(0);
    EXPECT_EQ(coins->prestige, 2);
    EXPECT_EQ(coins->lvl, 1);
}
