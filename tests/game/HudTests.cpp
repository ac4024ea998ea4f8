// The HUD's counters, flying coins, pause button, prize panel and pop-ups, on the whole machine.
#include "StillMachineFixture.h"

#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/MovingPlatform.h"
#include "Assets/Scripts/NotifyText.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The tests call the UIManager directly; ui and coins come from the base fixture.
class Hud : public StillMachineFixture {};

TEST_F(Hud, TheRegenerationTimerShowsWholeSecondsRoundedUpOrNothing) {
    // Rounding up keeps "0" off the screen while any time is left, as 0.0001 gives "1", but an
    // exact 15 must not become 16. A negative timer clears the text.
    const std::pair<float, const char*> cases[] = {{14.2f, "15"}, {0.0001f, "1"}, {15.f, "15"}, {-100.f, ""}};
    for (auto [timer, text] : cases) {
        ui->UpdateCoinTimer(timer);
        EXPECT_EQ(ui->coinTimerText->text, text) << timer;
    }
}

TEST_F(Hud, FlyingCoinsArriveOneByOneAndCreditOnArrival) {
    const int start = coins->coinsRemaining;
    // A count of zero launches no icon and credits nothing, even after a second.
    ui->AddCoinUI(Vector3(0), false, 0);
    Advance(1);
    EXPECT_EQ(coins->coinsRemaining, start);
    EXPECT_EQ(ui->IconsInFlight(), 0);

    // Only the first of the three icons is in flight at once; the others set out later. The first
    // lands between 0.48 and 0.52 s and credits one coin and one XP, and all three have landed by
    // 0.72 s.
    ui->AddCoinUI(Vector3(1, 0, -3), true, 3);
    EXPECT_EQ(ui->IconsInFlight(), 1);
    Advance(0.48f);
    EXPECT_EQ(coins->coinsRemaining, start);
    Advance(0.04f);
    EXPECT_EQ(coins->coinsRemaining, start + 1);
    EXPECT_EQ(coins->XP, 1);
    Advance(0.2f);
    EXPECT_EQ(coins->coinsRemaining, start + 3);
    EXPECT_EQ(ui->IconsInFlight(), 0);
}

TEST_F(Hud, ThePauseButtonSwapsItsPictureAndSetPauseOnlyActsOnAChange) {
    // The platform is already running, so this call must do nothing; if the setter merely toggled,
    // it would pause here. The repeated true below checks the same for a paused platform.
    ui->SetPausePlatform(false);
    EXPECT_FALSE(ui->platform->movementPaused);
    ui->SetPausePlatform(true);
    EXPECT_TRUE(ui->platform->movementPaused);
    EXPECT_EQ(ui->pauseImage->sprite, ui->resumeSprite);
    ui->SetPausePlatform(true);
    EXPECT_TRUE(ui->platform->movementPaused);
    ui->TogglePausePlatform();
    EXPECT_EQ(ui->pauseImage->sprite, ui->pauseSprite);
}

TEST_F(Hud, ClosingThePrizePanelHidesTheNewPrizeMarker) {
    // The marker is raised first, so the last checks see it taken down and not merely never shown.
    ui->ShowPrizeNotificaiton();
    ui->ShowPrizePanel();
    EXPECT_TRUE(ui->showingUI);
    ui->HidePrizePanel();
    EXPECT_FALSE(ui->showingUI);
    EXPECT_FALSE(ui->prizeNotification->ActiveSelf());
    EXPECT_FALSE(ui->prizePanel->ActiveSelf());
}

TEST_F(Hud, TheNoticePicksTheRowAtOrBelowTheBurst) {
    NotifyText* notice = ui->notifyText;
    // A row holds from its own number up to the next: 9 is still "Nice" because 10 is not reached,
    // and the last row has no upper end.
    notice->notifies = {{3, "Nice"}, {10, "Great"}, {30, "Wow"}};
    const std::pair<int, const char*> cases[] = {{3, "Nice"}, {9, "Nice"}, {10, "Great"}, {500, "Wow"}};
    for (auto [burst, word] : cases) {
        notice->Notify(burst);
        EXPECT_EQ(notice->text->text, word) << burst;
    }
    // The marker text shows whether Notify wrote anything. A burst of 2 lies below the first row,
    // and an empty table has no row at all; both must leave the text alone.
    notice->text->text = "unchanged";
    notice->Notify(2);
    EXPECT_EQ(notice->text->text, "unchanged");
    notice->notifies.clear();
    notice->Notify(50);
    EXPECT_EQ(notice->text->text, "unchanged");
}

TEST_F(Hud, TheNoticeGrowsStandsAndShrinksAway) {
    NotifyText* notice = ui->notifyText;
    // The rows are the machine's own here, so one of them must start at 100 or below. The notice
    // is at full size by 0.4 s, still so at 1 s, and gone by 1.52 s.
    notice->Notify(100);
    Advance(0.4f);
    EXPECT_NEAR(notice->transform->LocalScale().x, 1.f, 1e-3f);
    Advance(0.6f);
    EXPECT_NEAR(notice->transform->LocalScale().x, 1.f, 1e-3f);
    Advance(0.52f);
    EXPECT_NEAR(notice->transform->LocalScale().x, 0.f, 1e-3f);
}
