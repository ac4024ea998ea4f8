// The odds the game shows: each figure against a computation of its own from the rules (a count
// over the whole-number draws, or a long seeded run of the draws as the rules state them), and
// the labels following the live tuning fields.
#include "GameFixture.h"

#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/DailyPlinkoScoreZone.h"
#include "Assets/Scripts/GameOdds.h"
#include "Assets/Scripts/OddsLabel.h"
#include "Assets/Scripts/PrizeAndPowersUI.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {
// The rarity rule played out: a float from 0 to 100 below rare; else a second below epic.
GameOdds::Rarity SimulatedRarity(float _rare, float _epic, int _draws) {
    // The fixed seed replays the same draws on every run, so a figure close to the tolerance
    // cannot pass one day and fail the next.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> hundred(0.f, 100.f);
    int rare = 0, epic = 0;
    // The second number is drawn only after the first has missed rare, so epic is a share of what
    // rare leaves over: with 5 and 1 it comes to 0.95 * 1 % = 0.95 %, not 1 %.
    for (int i = 0; i < _draws; ++i) {
        if (hundred(rng) < _rare)
            ++rare;
        else if (hundred(rng) < _epic)
            ++epic;
    }
    const double n = _draws;
    return {(n - rare - epic) / n, rare / n, epic / n};
}

// The search passes true to take in inactive objects as well, so a label on a hidden panel is
// found too and the callers' check for exactly one label covers the whole scene.
std::vector<Text*> OddsTexts(Scene& _scene, OddsLabel::Shows _shows) {
    std::vector<Text*> texts;
    for (GameObject* root : _scene.Roots())
        for (OddsLabel* label : root->GetComponentsInChildren<OddsLabel>(true))
            if (label->shows == _shows) texts.push_back(label->text.Get());
    return texts;
}
} // namespace

TEST(Odds, PrizeRaritiesMatchTheDrawsOfTheRule) {
    struct Case {
        float rare, epic;
    };
    // The later cases sit on or beyond the ends of the range: at rare 100 the epic draw is never
    // reached, at epic 100 everything that misses rare is epic, and 150 / -5 must behave like 100
    // / 0.
    for (const Case c : {Case{5, 1}, Case{20, 50}, Case{0, 0}, Case{100, 30}, Case{0, 100}, Case{150, -5}}) {
        SCOPED_TRACE(std::to_string(c.rare) + " / " + std::to_string(c.epic));
        const GameOdds::Rarity shown = GameOdds::PrizeRarity(c.rare, c.epic);
        const GameOdds::Rarity played = SimulatedRarity(c.rare, c.epic, 400000);
        // With 400000 draws the standard deviation of a share is at most about 0.0008, so 0.003
        // leaves room for chance yet still catches an epic share that was not reduced by rare in
        // the 20 / 50 case (50 % against 40 %).
        EXPECT_NEAR(shown.rare, played.rare, 0.003);
        EXPECT_NEAR(shown.epic, played.epic, 0.003);
        EXPECT_NEAR(shown.common, played.common, 0.003);
        // These three figures are calculated, not sampled, so their sum may be off by rounding
        // alone.
        EXPECT_NEAR(shown.common + shown.rare + shown.epic, 1.0, 1e-12);
    }
    // Today's values, exactly as the players are told.
    const GameOdds::Rarity today = GameOdds::PrizeRarity(5, 1);
    // 0.95 * 0.99 = 0.9405: a prize is common when it misses both draws.
    EXPECT_EQ(GameOdds::Percent(today.common), "94.05 %");
    EXPECT_EQ(GameOdds::Percent(today.rare), "5 %");
    EXPECT_EQ(GameOdds::Percent(today.epic), "0.95 %");
}

TEST(Odds, TokenAndTowerChancesCountTheWholeNumberDraws) {
    // Fractions round up to the next whole draw: 10.5 beats r = 0 to 10, which makes 11 tokens in
    // 100, and 0.2 still beats r = 0, which makes 1. Values below 0 or above 100 end at 0 and 1.
    for (const float percent : {10.f, 0.f, 100.f, 10.5f, 0.2f, -3.f, 250.f}) {
        int tokens = 0;
        for (int r = 0; r < 100; ++r) // the rule: r from 0 to 99, a token when percent > r
            tokens += percent > static_cast<float>(r) ? 1 : 0;
        EXPECT_DOUBLE_EQ(GameOdds::TokenChance(percent), tokens / 100.0) << percent;
    }
    int towers = 0;
    // The divisor below is written out as 10 instead of being read from towerDrawCount, so the
    // test pins the chance at one in ten and has to change along with the draw count.
    for (int draw = 0; draw < PrizeManager::towerDrawCount; ++draw)
        towers += draw == PrizeManager::towerDraw ? 1 : 0;
    EXPECT_DOUBLE_EQ(GameOdds::TowerInsteadOfPrize(), towers / 10.0);
    EXPECT_EQ(GameOdds::Percent(GameOdds::TowerInsteadOfPrize()), "10 %");
}

TEST(Odds, PlinkoSpecialsMatchManyDealsOfTheGame) {
    std::mt19937 rng(777);
    // The game's whole-number draw leaves out its upper bound while the standard distribution
    // includes it, hence _max - 1; without it a draw of a special could give 10, past the last
    // reward.
    const DailyPlinkoManager::Draws draws{
        [&rng](float _max) { return std::uniform_real_distribution<float>(0.f, _max)(rng); },
        [&rng](int _min, int _max) { return std::uniform_int_distribution<int>(_min, _max - 1)(rng); }};
    // The slot count matters because a board short of specials is topped up. At chance 0 two picks
    // are made on any board: one slot is then special every time, while seven slots have a share
    // of 1 - (6/7)^2, about 0.27.
    for (const size_t slots : {size_t(1), size_t(3), size_t(7)}) {
        for (const float chance : {50.f, 10.f, 0.f, 200.f}) {
            SCOPED_TRACE(std::to_string(slots) + " slots, chance " + std::to_string(chance));
            constexpr int deals = 60000;
            int special = 0;
            std::map<PlinkoReward, int> kinds;
            for (int d = 0; d < deals; ++d)
                for (const PlinkoReward r : DailyPlinkoManager::DealRewards(slots, chance, draws))
                    if (r != PlinkoReward::COINS_5) {
                        ++special;
                        ++kinds[r];
                    }
            EXPECT_NEAR(GameOdds::PlinkoSpecialShare(chance, slots), special / double(deals * slots), 0.006);
            // Dividing by special below needs no guard, since the top-up leaves at least one
            // special on each board, even at chance 0.
            const auto each = GameOdds::PlinkoSpecialDraw();
            for (int r = 2; r <= 9; ++r)
                EXPECT_NEAR(each[size_t(r)], kinds[PlinkoReward(r)] / double(special), 0.006) << r;
        }
    }
    const auto each = GameOdds::PlinkoSpecialDraw();
    // A mega is drawn again once. An ordinary special comes up at first in 8 of 64 cases, or after
    // one of the two megas in 2 of 64, together 10; a mega has to follow a mega, which leaves 2 of
    // 64.
    EXPECT_DOUBLE_EQ(each[size_t(PlinkoReward::COINS_10)], 10.0 / 64);
    EXPECT_DOUBLE_EQ(each[size_t(PlinkoReward::COIN_TOWER_MEGA)], 2.0 / 64);
}

class OddsOnScreen : public GameFixture {};

TEST_F(OddsOnScreen, ThePanelShowsTheLiveFieldsAndFollowsThem) {
    StartStillMachine();
    UIManager::Instance()->ShowPrizePanel();
    Frame();
    const auto texts = OddsTexts(*scene, OddsLabel::Shows::PrizePanel);
    ASSERT_EQ(texts.size(), 1u);
    const std::string& shown = texts[0]->text;
    EXPECT_NE(shown.find("Common 94.05 %"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Rare 5 %"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Epic 0.95 %"), std::string::npos) << shown;
    EXPECT_NE(shown.find("coin tower 10 %"), std::string::npos) << shown;
    EXPECT_NE(shown.find("token 10 %"), std::string::npos) << shown;

    PrizeManager::Instance()->rarePercentage = 20;
    PrizeManager::Instance()->epicPercentage = 50;
    CoinSpawner::Instance()->tokenChancePercent = 25;
    Frame();
    // Epic takes 50 % of the 80 % that rare leaves, so 40 %, and common keeps the other 40 %. The
    // escaped bytes are the middle dot in UTF-8.
    EXPECT_NE(texts[0]->text.find("Common 40 % \xC2\xB7 Rare 20 % \xC2\xB7 Epic 40 %"), std::string::npos)
        << texts[0]->text;
    EXPECT_NE(texts[0]->text.find("token 25 %"), std::string::npos) << texts[0]->text;
}

TEST_F(OddsOnScreen, ThePlinkoBoardShowsEachRewardsShareOfTheSlotsAsDealt) {
    StartStillMachine();
    DailyPlinkoManager* plinko = DailyPlinkoManager::Instance();
    for (int game = 0; game < 3; ++game) {
        plinko->StartNewPlinko();
        Frame();
        const auto texts = OddsTexts(*scene, OddsLabel::Shows::PlinkoBoard);
        ASSERT_EQ(texts.size(), 1u);
        std::map<std::string, int> dealt; // by the label each slot shows
        // Slots with the same label are counted together, so the line has to give their joint
        // share, such as 2 of 7, and not one entry for each slot.
        for (const auto& zone : plinko->plinkoZones)
            ++dealt[zone->text->text];
        for (const auto& [word, count] : dealt) {
            const std::string share = GameOdds::Percent(count / double(plinko->plinkoZones.size()));
            EXPECT_NE(texts[0]->text.find(word + " " + share), std::string::npos)
                << texts[0]->text << " lacks " << word << " " << share;
        }
        // Ends the game without a coin. The ending takes about 4.5 s, so the 5 s below let it
        // finish; a start during the ending would be put off and the next round would check the
        // old board.
        plinko->Complete(PlinkoReward::NONE);
        Advance(5);
    }
}
