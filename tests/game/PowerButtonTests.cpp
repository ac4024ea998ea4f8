// The power page's purchase buttons: enabled exactly with enough tokens, and a purchase runs the
// power, takes its price, refreshes the page and closes the panel.
#include "StillMachineFixture.h"

#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/PowerUI.h"
#include "Assets/Scripts/PrizeAndPowersUI.h"
#include "Assets/Scripts/TokenPowerManager.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/ui/Button.h"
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
