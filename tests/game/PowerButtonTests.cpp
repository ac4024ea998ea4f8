// The power purchase buttons: the power page's, enabled exactly with enough tokens, a purchase
// running the power, taking its price, refreshing the page and closing the panel; and the rail's
// on tall screens, which buy alike.
#include "StillMachineFixture.h"

#include "Assets/Scripts/CameraFraming.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/PowerRail.h"
#include "Assets/Scripts/PowerUI.h"
#include "Assets/Scripts/PrizeAndPowersUI.h"
#include "Assets/Scripts/TokenPowerManager.h"
#include "Assets/Scripts/UIManager.h"
#include "app/GameStats.h"
#include "app/Stats.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <map>

class PowerButtons : public StillMachineFixture {
protected:
    void SetUp() override {
        StillMachineFixture::SetUp();
        powers = TokenPowerManager::Instance();
    }
    /// Every purchase button, by the power it buys, as the panel shows them.
    std::map<PowerType, PowerUI*> Buttons() const {
        std::map<PowerType, PowerUI*> out;
        for (PowerUI* p : ui->prizePanel->GetComponentsInChildren<PowerUI>(true))
            out[p->powerType] = p;
        return out;
    }
    /// Opens the panel on its power page, as the player does.
    void Open() {
        ui->ShowPrizePanel();
        PrizeAndPowersUI::Instance()->ShowPowers();
    }
    void OpenWithTokens(int _tokens) {
        ui->HidePrizePanel();
        coins->tokens = _tokens;
        Open();
    }
    TokenPowerManager* powers = nullptr;
};

TEST_F(PowerButtons, EveryPowerHasOneButtonWithItsPriceShownEvenWhenItCannotBeBought) {
    OpenWithTokens(0);
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 7u);
    for (const auto& [type, button] : buttons) {
        EXPECT_GT(button->cost, 0);
        EXPECT_EQ(button->costText->text, std::to_string(button->cost));
        EXPECT_FALSE(button->buyBtn->interactable);
    }
}

TEST_F(PowerButtons, AButtonIsEnabledWithExactlyItsPriceAndNotWithOneTokenLess) {
    for (const auto& [type, button] : Buttons()) {
        OpenWithTokens(button->cost);
        EXPECT_TRUE(button->buyBtn->interactable) << button->gameObject->name;
        OpenWithTokens(button->cost - 1);
        EXPECT_FALSE(button->buyBtn->interactable) << button->gameObject->name;
    }
}

TEST_F(PowerButtons, APurchaseRunsThePowerTakesItsPriceRefreshesThePageAndClosesThePanel) {
    auto buttons = Buttons();
    PowerUI* noPins = buttons.at(PowerType::NO_PINS);
    PowerUI* tower = buttons.at(PowerType::COIN_TOWER);
    // Enough for both, but not for the tower once the pins are paid.
    const int tokens = tower->cost + noPins->cost - 1;
    OpenWithTokens(tokens);
    ASSERT_TRUE(tower->buyBtn->interactable);
    noPins->buyBtn->Press();
    EXPECT_EQ(powers->PowersUsed()[static_cast<size_t>(PowerType::NO_PINS)], 1);
    EXPECT_TRUE(powers->noPinsActive);
    EXPECT_EQ(coins->tokens, tokens - noPins->cost);
    EXPECT_FALSE(tower->buyBtn->interactable)
        << "a sibling the player can no longer afford turns off at once";
    EXPECT_FALSE(ui->prizePanel->ActiveSelf());
    EXPECT_FALSE(ui->showingUI);
    EXPECT_EQ(powers->TokensSpent(), noPins->cost);
}

TEST_F(PowerButtons, APowerThatCannotTakeEffectStillCostsItsTokens) {
    PowerUI* noPins = Buttons().at(PowerType::NO_PINS);
    OpenWithTokens(2 * noPins->cost);
    noPins->buyBtn->Press();
    Open();
    noPins->buyBtn->Press(); // during the spell
    EXPECT_EQ(coins->tokens, 0);
    EXPECT_EQ(powers->NoPinsSpells(), 1);
}

TEST_F(PowerButtons, TokensWonWhileThePageIsOpenCountOnlyWhenItIsShownAgain) {
    PowerUI* shower = Buttons().at(PowerType::COIN_SHOWER);
    OpenWithTokens(shower->cost - 1);
    coins->AddTokens(1, true);
    EXPECT_FALSE(shower->buyBtn->interactable);
    shower->buyBtn->Press();
    EXPECT_EQ(coins->tokens, shower->cost) << "a press on a disabled button does nothing";
    EXPECT_TRUE(ui->prizePanel->ActiveSelf());
    ui->HidePrizePanel();
    Open();
    EXPECT_TRUE(shower->buyBtn->interactable);
}

// The rail of the tall screens: the same purchase buttons as the page's, always on screen.
class PowerRailButtons : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Screen::SetSize(1080, 2400);
        StartStillMachine();
        ui = UIManager::Instance();
        coins = CoinManager::Instance();
        powers = TokenPowerManager::Instance();
        rail = machine.framing->powerRail.Get();
        ASSERT_NE(rail, nullptr);
    }
    void TearDown() override {
        Screen::SetSize(540, 960);
        GameFixture::TearDown();
    }
    PowerUI* PageButton(PowerType _type) const {
        for (PowerUI* p : ui->prizePanel->GetComponentsInChildren<PowerUI>(true))
            if (p->powerType == _type) return p;
        return nullptr;
    }
    UIManager* ui = nullptr;
    CoinManager* coins = nullptr;
    TokenPowerManager* powers = nullptr;
    PowerRail* rail = nullptr;
};

// Every power, bought once from the page and once from the rail with exactly its price: the same
// price shown, the same power fired, the same tokens spent and counted; the rail leaves the
// closed panel and its new-prize marker alone.
TEST_F(PowerRailButtons, ABuyFromTheRailSpendsAndFiresAsThePagesButtonDoes) {
    ASSERT_TRUE(rail->Shown());
    ASSERT_EQ(rail->buttons.size(), 7u);
    for (const Ref<PowerUI>& railButton : rail->buttons) {
        SCOPED_TRACE(railButton->gameObject->name);
        PowerUI* pageButton = PageButton(railButton->powerType);
        ASSERT_NE(pageButton, nullptr);
        EXPECT_EQ(railButton->cost, pageButton->cost);
        EXPECT_EQ(railButton->costText->text, std::to_string(railButton->cost));
        const size_t type = static_cast<size_t>(railButton->powerType);

        // The page's button.
        coins->tokens = pageButton->cost;
        ui->ShowPrizePanel();
        PrizeAndPowersUI::Instance()->ShowPowers();
        int used = powers->PowersUsed()[type], spent = powers->TokensSpent();
        pageButton->buyBtn->Press();
        EXPECT_EQ(powers->PowersUsed()[type], used + 1);
        EXPECT_EQ(powers->TokensSpent(), spent + pageButton->cost);
        EXPECT_EQ(coins->tokens, 0);
        EXPECT_FALSE(ui->prizePanel->ActiveSelf());

        // The rail's, with a prize waiting to be seen.
        coins->tokens = railButton->cost;
        ui->ShowPrizeNotificaiton();
        Frame();
        ASSERT_TRUE(railButton->buyBtn->interactable);
        used = powers->PowersUsed()[type];
        spent = powers->TokensSpent();
        const int railBuys = rail->Purchases();
        railButton->buyBtn->Press();
        EXPECT_EQ(powers->PowersUsed()[type], used + 1);
        EXPECT_EQ(powers->TokensSpent(), spent + railButton->cost);
        EXPECT_EQ(coins->tokens, 0);
        EXPECT_EQ(rail->Purchases(), railBuys + 1);
        EXPECT_FALSE(ui->prizePanel->ActiveSelf());
        EXPECT_TRUE(ui->prizeNotification->ActiveSelf()) << "the new-prize marker waits for the panel";
        EXPECT_FALSE(railButton->buyBtn->interactable) << "greyed at once when no longer affordable";
        Frame();
    }
    StatsLine stats;
    AddGameStats(stats);
    const std::string json = stats.ToJson();
    EXPECT_NE(json.find("\"powerRailShown\":1"), std::string::npos) << json;
    EXPECT_NE(json.find("\"powerRailBuys\":7"), std::string::npos) << json;
    EXPECT_NE(json.find("\"powerPurchases\":14"), std::string::npos) << json;
}

// The rail stays on screen, so tokens won count at once: a button greys and lights with the
// token count, and a press on a grey one does nothing.
TEST_F(PowerRailButtons, TheRailsButtonsFollowTheTokensAsTheyChange) {
    PowerUI* shower = nullptr;
    for (const Ref<PowerUI>& b : rail->buttons)
        if (b->powerType == PowerType::COIN_SHOWER) shower = b.Get();
    ASSERT_NE(shower, nullptr);
    coins->tokens = shower->cost - 1;
    Frame();
    EXPECT_FALSE(shower->buyBtn->interactable);
    shower->buyBtn->Press();
    EXPECT_EQ(coins->tokens, shower->cost - 1);
    coins->AddTokens(1, true);
    Frame();
    EXPECT_TRUE(shower->buyBtn->interactable);
    coins->RemoveTokens(1);
    Frame();
    EXPECT_FALSE(shower->buyBtn->interactable);
}

// A plinko game has the bottom of the screen: the rail fades out and takes no press until it ends.
TEST_F(PowerRailButtons, TheRailStepsAsideDuringAPlinkoGame) {
    PowerUI* noPins = rail->buttons.front().Get();
    coins->tokens = 100;
    Frame();
    ASSERT_TRUE(rail->Usable());
    DailyPlinkoManager* plinko = DailyPlinkoManager::Instance();
    plinko->StartNewPlinko();
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_FALSE(rail->Usable());
    EXPECT_FLOAT_EQ(rail->group->alpha, 0);
    noPins->buyBtn->Press();
    EXPECT_EQ(coins->tokens, 100);
    plinko->Complete(PlinkoReward::NONE);
    for (int i = 0; i < 600 && plinko->isActive; ++i)
        Frame();
    ASSERT_FALSE(plinko->isActive);
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_TRUE(rail->Usable());
    EXPECT_FLOAT_EQ(rail->group->alpha, 1);
    noPins->buyBtn->Press();
    EXPECT_EQ(coins->tokens, 100 - noPins->cost);
}
