// The daily plinko: dealing the slots, the opening with its camera glide and drop window, the one
// free coin, the decision, the time-out, the ending and its rewards, and starts that come while a
// game runs or ends. Played on the whole machine, with real coins falling down the real board.
#include "GameFixture.h"

#include "Assets/Scripts/AdManager.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/DailyPlinkoScoreZone.h"
#include "Assets/Scripts/DailyRewardManager.h"
#include "Assets/Scripts/DailyRewardUI.h"
#include "Assets/Scripts/LevelUpUI.h"
#include "Assets/Scripts/MovingPlatform.h"
#include "Assets/Scripts/PlinkoLabels.h"
#include "Assets/Scripts/PlinkoNudger.h"
#include "Assets/Scripts/SaveFile.h"
#include "Assets/Scripts/TokenPowerManager.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <deque>

namespace {
using R = PlinkoReward;

/// Draws handed out in a fixed order; each names the call it expects.
struct ScriptedDraws {
    // One record serves both kinds of draw; isFloat tells which call must come next, so a deal
    // that makes the right draws in the wrong order fails as well.
    struct Draw {
        bool isFloat;
        float bound; // upTo's bound, or range's lower bound
        int upper;   // range's upper bound
        float value;
    };
    std::deque<Draw> script;
    // Both functions hold a pointer to this object and take from the same queue, so the script
    // must outlive the returned Draws and must not be moved while they are in use.
    DailyPlinkoManager::Draws Get() {
        return {[this](float _bound) {
                    EXPECT_FALSE(script.empty()) << "one float draw too many";
                    // EXPECT_FALSE lets the test run on, so this return is what keeps front() from
                    // being called on an empty queue.
                    if (script.empty()) return 0.f;
                    const Draw d = script.front();
                    script.pop_front();
                    EXPECT_TRUE(d.isFloat);
                    // Checking the bound here is how the tests see it grow from 100 to 110 and 120
                    // after specials; the dealt rewards alone would not show it.
                    EXPECT_FLOAT_EQ(_bound, d.bound) << "the bound of a slot's draw";
                    return d.value;
                },
                [this](int _min, int _max) {
                    EXPECT_FALSE(script.empty()) << "one whole-number draw too many";
                    // The lower bound is a legal result for any range, so the deal can finish and
                    // the test reports the surplus draw instead of breaking on a bad index.
                    if (script.empty()) return _min;
                    const Draw d = script.front();
                    script.pop_front();
                    EXPECT_FALSE(d.isFloat);
                    EXPECT_EQ(_min, static_cast<int>(d.bound));
                    EXPECT_EQ(_max, d.upper);
                    return static_cast<int>(d.value);
                }};
    }
};
// The first-pass draw of one slot: the slot becomes special when the value is below the chance, so
// at chance 50 a 49.9 hits and a 50 misses.
ScriptedDraws::Draw Slot(float _bound, float _value) {
    return {true, _bound, 0, _value};
}
// The kind of a special, drawn from 2 up to but not including 10. The value is the reward's number
// in the enum, so reordering PlinkoReward changes what these scripts mean.
ScriptedDraws::Draw Special(int _value) {
    return {false, 2, 10, static_cast<float>(_value)};
}
// The slot that a make-up special goes to, as an index from 0 to _slots - 1.
ScriptedDraws::Draw Pick(int _slots, int _value) {
    return {false, 0, _slots, static_cast<float>(_value)};
}
} // namespace

TEST(PlinkoDeal, TheFirstPassAndTheMakeUpFollowTheDrawsExactly) {
    struct Case {
        const char* name;
        std::vector<ScriptedDraws::Draw> draws;
        std::vector<R> expect;
    };
    const R f = R::COINS_5;
    // The third case traced at chance 50: 10 is below 50, so slot 0 takes special 5 and the bound
    // rises to 110; 80, 50, 60 and 70 all miss. One special is too few, so slot 4 is picked; its 9
    // is a mega and is drawn again, and the 4 gives COIN_DROP. In the last case the second 8
    // stands, because a mega is redrawn only once.
    const std::vector<Case> cases = {
        {"no special in the first pass: exactly two more, on two slots",
         {Slot(100, 60), Slot(100, 50), Slot(100, 99), Slot(100, 70), Slot(100, 100), Pick(5, 1), Special(3),
          Pick(5, 4), Special(6)},
         {f, R::COINS_25, f, f, R::BIG_PUSH}},
        {"no special in the first pass: both picks on one slot, the second wins",
         {Slot(100, 60), Slot(100, 60), Slot(100, 60), Slot(100, 60), Slot(100, 60), Pick(5, 2), Special(2),
          Pick(5, 2), Special(7)},
         {f, f, R::COIN_TOWER, f, f}},
        {"one special in the first pass: exactly one more; a bound 10 higher after a special",
         {Slot(100, 10), Special(5), Slot(110, 80), Slot(110, 50), Slot(110, 60), Slot(110, 70), Pick(5, 4),
          Special(9), Special(4)},
         {R::PRIZE_DROP, f, f, f, R::COIN_DROP}},
        {"two specials in the first pass: none more; a mega drawn twice stays",
         {Slot(100, 49.9f), Special(8), Special(8), Slot(110, 90), Slot(110, 0), Special(2), Slot(120, 50),
          Slot(120, 120)},
         {R::COIN_DROP_MEGA, f, R::COINS_10, f, f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDraws draws;
        draws.script.assign(c.draws.begin(), c.draws.end());
        // The number of slots comes from the expected board, so a case's draws and its expect list
        // have to be changed together.
        EXPECT_EQ(DailyPlinkoManager::DealRewards(c.expect.size(), 50, draws.Get()), c.expect);
        // The script itself catches a draw too many; this catches a deal that stops early, for
        // example one that skips the second make-up.
        EXPECT_TRUE(draws.script.empty()) << "every draw used";
    }
}

TEST(PlinkoDeal, EveryBoardShowsASpecialAndMegasAreRare) {
    // Seeding the game's own generator makes the 3000 boards the same on each run, so the
    // tolerance at the end cannot fail by chance now and then.
    Random::InitState(99);
    const DailyPlinkoManager::Draws random{[](float _max) { return Random::Range(0.f, _max); },
                                           [](int _a, int _b) { return Random::Range(_a, _b); }};
    int specials = 0, megas = 0;
    for (int game = 0; game < 3000; ++game) {
        int onBoard = 0;
        for (R r : DailyPlinkoManager::DealRewards(7, 50, random)) {
            // NONE is the outcome of a game that timed out and COUNT is the end of the enum;
            // neither may be dealt to a slot.
            ASSERT_NE(r, R::NONE);
            ASSERT_LT(r, R::COUNT);
            if (DailyPlinkoScoreZone::IsSpecial(r)) ++onBoard;
            if (r == R::COIN_DROP_MEGA || r == R::COIN_TOWER_MEGA) ++megas;
        }
        // One is the true minimum, not two: both make-up picks can hit the same slot, and the
        // second then replaces the first.
        ASSERT_GE(onBoard, 1);
        specials += onBoard;
    }
    // Each special is a mega 4 times in 64.
    EXPECT_NEAR(static_cast<double>(megas) / specials, 4.0 / 64, 0.012);
}

// Tests on a running machine with its board. The pointers below are looked up once the scene is
// built and belong to it, so they hold for one test and one scene.
class Plinko : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The machine has to be started before the Instance() calls below, since the managers come
        // with its scene.
        StartStillMachine(); // the pusher paused, as by the player
        plinko = DailyPlinkoManager::Instance();
        coins = CoinManager::Instance();
        ui = UIManager::Instance();
        cam = machine.camera->transform;
    }
    /// The bank plus the coins flying to it.
    int Worth() const { return coins->coinsRemaining + ui->IconsInFlight(); }
    // This differs from isActive: after a game the board stays on show for about half a second
    // more, until the reward is paid.
    bool BoardShown() const { return plinko->gameObject->ActiveSelf(); }
    /// A tap over the drop band at viewport x.
    void Tap(float _x) {
        Press({_x, 0.4f});
        Release({_x, 0.4f});
    }
    /// Runs until the game is decided or _seconds pass; returns whether it was decided.
    bool RunUntilDecided(float _seconds) {
        // The limit is counted in frames of game time, not real time. The decision is checked
        // before each frame, so a game already decided returns at once without moving the clock.
        for (int i = 0; i < static_cast<int>(_seconds / frameStep) && !plinko->completed; ++i)
            Frame();
        return plinko->completed;
    }
    // The count starts at NONE, so a game that timed out adds one here too. A result of 1
    // therefore means one ending was settled, not that something was won.
    int Granted() const {
        int n = 0;
        for (int r = 0; r < static_cast<int>(R::COUNT); ++r)
            n += plinko->RewardCount(static_cast<R>(r));
        return n;
    }

    DailyPlinkoManager* plinko = nullptr;
    CoinManager* coins = nullptr;
    UIManager* ui = nullptr;
    Transform* cam = nullptr;
};

TEST_F(Plinko, TheBoardIsHiddenUntilAGameStartsThatStopsThePusherDealsLabelsAndGlidesTheCameraOver) {
    EXPECT_FALSE(BoardShown());
    EXPECT_FALSE(plinko->isActive);
    ASSERT_GE(plinko->plinkoZones.size(), 5u);
    // SetUp leaves the pusher paused; it has to run here, or the check for movementPaused below
    // would pass without the game stopping anything.
    machine.pusher->TogglePause(); // running
    const Vector3 home = cam->Position();
    plinko->StartNewPlinko();
    EXPECT_TRUE(plinko->isActive);
    // coinDropped also serves as the lock on dropping: it is set from the start of the game,
    // cleared when the window opens and set again by the drop.
    EXPECT_TRUE(plinko->coinDropped) << "no drop before the window opens";
    EXPECT_FALSE(plinko->completed);
    EXPECT_TRUE(machine.pusher->movementPaused);
    EXPECT_TRUE(BoardShown());
    int specials = 0;
    for (const auto& zone : plinko->plinkoZones) {
        ASSERT_NE(zone->text, nullptr);
        EXPECT_EQ(zone->text->text, DailyPlinkoScoreZone::Label(zone->reward));
        specials += DailyPlinkoScoreZone::IsSpecial(zone->reward) ? 1 : 0;
    }
    EXPECT_GE(specials, 1);
    Advance(1.8f);
    const Vector3 away = cam->Position();
    EXPECT_NEAR(away.x, plinko->boardFocus->Position().x, 0.5f) << "the camera stands over the board";
    // Exact equality, not a tolerance for a glide under way: by 1.8 s the camera has arrived,
    // before the window opens at 2 s.
    EXPECT_TRUE(Math::VectorsEqual(away, home + plinko->plinkoCamOffset));
    // The board's focus stands where the view sets it, across the middle; the board fits on it.
    const Vector3 focus = machine.camera->WorldToViewportPoint(plinko->boardFocus->Position());
    EXPECT_NEAR(focus.x, 0.5f, 0.01f);
    EXPECT_NEAR(focus.y, plinko->boardFocusViewportY, 0.01f);
    for (const auto& zone : plinko->plinkoZones) {
        const Vector3 v = machine.camera->WorldToViewportPoint(zone->transform->Position());
        EXPECT_GT(v.x, 0.02f);
        EXPECT_LT(v.x, 0.98f);
        EXPECT_GT(v.y, 0.1f) << "above the bottom bar";
    }
    // 1.8 + 0.16 = 1.96 s is just before the opening and the next 0.06 makes 2.02 s, so the two
    // checks close in on the 2 s mark from both sides.
    Advance(0.16f);
    EXPECT_TRUE(plinko->coinDropped);
    Advance(0.06f);
    EXPECT_FALSE(plinko->coinDropped) << "the drop window opens 2 s after the start";
    const PlinkoLabels* labels = FindObjectsOfType<PlinkoLabels>().front();
    EXPECT_TRUE(labels->group->ActiveSelf());
    EXPECT_TRUE(labels->dropHint->ActiveInHierarchy()) << "the hint to drop shows while the window is open";
    Tap(0.5f);
    EXPECT_FALSE(labels->dropHint->ActiveInHierarchy());
}

TEST_F(Plinko, TheOneFreeCoinFallsIntoASlotAndTheSlotsRewardIsPaidOnceTheCameraIsBack) {
    coins->coinsRemaining = 0; // an empty bank still gets its game coin
    const Vector3 home = cam->Position();
    plinko->StartNewPlinko();
    // This has to follow StartNewPlinko, which deals the slots anew and would overwrite rewards
    // set earlier.
    for (const auto& zone : plinko->plinkoZones)
        zone->SetReward(R::COINS_10); // whatever slot it lands in
    Advance(2.1f);
    // Counted before the tap, so the comparison below shows that the game's coin, once caught, is
    // in neither list.
    const size_t onField = coins->currentCoins.size() + coins->currentTokens.size();
    Tap(0.5f);
    Advance(0.3f);
    // The second tap comes while the first coin is falling; FreeCount must stay at 1 and the bank
    // must not be charged for another.
    Tap(0.3f);
    EXPECT_EQ(CoinSpawner::Instance()->FreeCount(), 1) << "one coin a game";
    EXPECT_EQ(coins->coinsRemaining, 0) << "it cost nothing";
    ASSERT_NE(plinko->currentCoin, nullptr) << "caught by the board";
    EXPECT_EQ(coins->currentCoins.size() + coins->currentTokens.size(), onField)
        << "and taken off the bank's books";
    // Kept as a Ref and not a raw pointer, because it is compared with null after the coin has
    // been destroyed.
    Ref<Transform> coin = plinko->currentCoin;
    ASSERT_TRUE(RunUntilDecided(30));
    EXPECT_TRUE(plinko->isActive);
    // The ending has two steps: 4 s after the decision the camera is back and the pusher runs, and
    // about half a second later the reward is paid and the board hidden. The waits of 3.9, 0.2 and
    // 0.5 s stop before, between and after them.
    Advance(3.9f);
    EXPECT_TRUE(plinko->isActive) << "4 s after the decision";
    EXPECT_TRUE(machine.pusher->movementPaused);
    Advance(0.2f);
    EXPECT_FALSE(plinko->isActive);
    EXPECT_FALSE(machine.pusher->movementPaused) << "the pusher runs after the game, though paused before";
    EXPECT_TRUE(Math::VectorsEqual(cam->Position(), home));
    EXPECT_EQ(coin, nullptr) << "the game's coin is gone";
    // An empty bank gains coins by itself over time, so the regenerated ones are counted in; a
    // plain comparison with 0 would depend on how long the coin took to fall.
    EXPECT_EQ(Worth(), coins->RegeneratedCount()) << "nothing granted yet (the empty bank regenerates)";
    EXPECT_TRUE(BoardShown());
    Advance(0.5f);
    EXPECT_EQ(plinko->RewardCount(R::COINS_10), 1);
    EXPECT_FALSE(BoardShown());
    // A reward in coins travels to the bank as flying icons, so the bank has the full ten only
    // after they land.
    Advance(2);
    EXPECT_EQ(coins->coinsRemaining, 10 + coins->RegeneratedCount()) << "ten flying coins arrived";
}

TEST_F(Plinko, OnlyTheFirstDecisionCountsAndACoinInTheFirstTwoSecondsKeepsTheWindowShut) {
    plinko->StartNewPlinko();
    Advance(1);
    // A coin that reaches a slot before the window opens decides the game.
    Transform* slot = plinko->plinkoZones[3]->transform;
    // Spawned straight above the slot, as a tap is refused this early. The reward can still be set
    // on the next line because no frame runs in between.
    CoinSpawner::Instance()->SpawnCoinAtPoint(slot->Position() + Vector3(0, 1.2f, 0), true);
    plinko->plinkoZones[3]->SetReward(R::COINS_25);
    ASSERT_TRUE(RunUntilDecided(1));
    // The game is already decided, so these two calls must change nothing; otherwise Granted()
    // would rise above 1 or the payout would differ from 25.
    plinko->Complete(R::COINS_5);
    plinko->Complete(R::COIN_TOWER);
    // The start is now at least 2.5 s back, so the window would have opened by this point if the
    // decision had not called it off.
    Advance(1.5f);
    EXPECT_TRUE(plinko->coinDropped) << "the window never opened";
    // 1.5 + 3.5 = 5 s after the decision, past the 4.5 s the ending needs before it pays.
    Advance(3.5f);
    EXPECT_EQ(plinko->RewardCount(R::COINS_25), 1);
    EXPECT_EQ(Granted(), 1);
    Advance(3);
    // The 20 coins the bank starts with plus the reward; neither the spawned coin nor the ignored
    // decisions moved the balance.
    EXPECT_EQ(Worth(), 20 + 25);
}

TEST_F(Plinko, ACoinThatNeverLandsEndsTheGameWithNothingSixtyTwoSecondsAfterTheStart) {
    plinko->StartNewPlinko();
    // 62 s are the 2 s before the window opens plus the 60 s allowed for the coin. The checks
    // stand at 61.9 and 62.1 s.
    Advance(61.9f);
    EXPECT_FALSE(plinko->completed);
    Advance(0.2f);
    EXPECT_TRUE(plinko->completed);
    Advance(4.6f);
    // A time-out goes through the same ending as a win and is recorded as a reward of NONE, so
    // Granted() is 1 while the bank stays at 20.
    EXPECT_EQ(plinko->RewardCount(R::NONE), 1);
    EXPECT_EQ(Granted(), 1);
    EXPECT_FALSE(BoardShown());
    EXPECT_FALSE(machine.pusher->movementPaused);
    EXPECT_EQ(Worth(), 20);
}

TEST_F(Plinko, ALevelUpOrADailyRewardDuringAGameStartsNoSecondGame) {
    plinko->StartNewPlinko();
    Advance(2.5f);
    // One point short of the next level, so the single coin added below is enough to raise it.
    coins->XP = coins->GetXpForCurrentLevel() - 1;
    coins->AddCoinsRemaining(1, true);
    EXPECT_TRUE(ui->levelUpUI->gameObject->ActiveSelf());
    // Lowered first, so that the 10 read below can only come from the daily reward's refill.
    AdManager::Instance()->SetAdsRemaining(2);
    InputFeed::KeyDown(Key::L); // the daily reward at once
    Frame();
    EXPECT_TRUE(ui->dailyRewardUI->gameObject->ActiveSelf());
    EXPECT_EQ(AdManager::Instance()->adsRemaining, 10);
    // Longer than the 2 s a daily reward waits before it starts a board, so a start it had wrongly
    // scheduled would have shown up by now.
    Advance(2.5f);
    EXPECT_EQ(plinko->GamesStarted(), 1);
    EXPECT_FALSE(plinko->StartWaiting()) << "not queued either";
    EXPECT_FALSE(plinko->completed) << "the running game goes on";
}

TEST_F(Plinko, AStartWhileTheEndingPlaysStartsAPlayableGameOnceTheEndingIsOver) {
    plinko->StartNewPlinko();
    plinko->Complete(R::COINS_5);
    // 4.2 s lies in the gap between the ending's two steps: isActive is already false, yet the
    // reward is unpaid and the board still up. A start that went by isActive alone would begin
    // here and collide with the old ending.
    Advance(4.2f);
    ASSERT_FALSE(plinko->isActive) << "the pusher runs, the reward is half a second away";
    plinko->StartNewPlinko();
    EXPECT_EQ(plinko->GamesStarted(), 1);
    EXPECT_TRUE(plinko->StartWaiting());
    // This brings the time to 4.6 s. The old reward is paid at about 4.5 s, and the waiting start
    // follows without another call.
    Advance(0.4f);
    EXPECT_EQ(plinko->RewardCount(R::COINS_5), 1) << "the old game paid";
    EXPECT_EQ(plinko->GamesStarted(), 2) << "and the new one started";
    EXPECT_TRUE(plinko->isActive);
    EXPECT_TRUE(BoardShown());
    EXPECT_TRUE(machine.pusher->movementPaused);
    Advance(2.1f);
    EXPECT_FALSE(plinko->coinDropped) << "its drop window opens";
    // The second game began at about 4.5 s and the clock now stands at 66.7 s, a little over 62 s
    // later, so its own time-out has to have fired.
    Advance(60);
    EXPECT_TRUE(plinko->completed) << "and its time-out runs";
}

TEST_F(Plinko, EverySlotIsReachedByRealCoinsAndEveryCoinLands) {
    // Each slot gets a reward of its own, so the reward paid names the slot the coin fell into.
    std::vector<int> hits(plinko->plinkoZones.size(), 0);
    std::vector<R> slotReward;
    // Numbering from 1 leaves out NONE, which is kept for time-outs, and gives every slot a
    // different reward; that works as long as there are fewer slots than rewards in the enum.
    for (size_t i = 0; i < plinko->plinkoZones.size(); ++i)
        slotReward.push_back(static_cast<R>(i + 1));
    const int games = 31;
    for (int game = 0; game < games; ++game) {
        plinko->StartNewPlinko();
        for (size_t i = 0; i < plinko->plinkoZones.size(); ++i)
            plinko->plinkoZones[i]->SetReward(slotReward[i]);
        Advance(2.1f);
        // Spreads the drops evenly over the screen from 0.04 to 0.96: game 0 at the left end, game
        // 15 at 0.5, game 30 at the right end.
        Tap(0.04f + 0.92f * static_cast<float>(game) / (games - 1));
        ASSERT_TRUE(RunUntilDecided(40)) << "game " << game << ": the coin wedged";
        // Read after the decision but before the payout. Counts add up from game to game, so the
        // difference taken after the ending belongs to this game alone.
        std::vector<int> before;
        for (R r : slotReward)
            before.push_back(plinko->RewardCount(r));
        // Past the 4.5 s of the ending, so the reward is counted and the next start begins a game
        // at once instead of waiting.
        Advance(4.6f);
        for (size_t i = 0; i < slotReward.size(); ++i)
            hits[i] += plinko->RewardCount(slotReward[i]) - before[i];
    }
    for (size_t i = 0; i < hits.size(); ++i)
        EXPECT_GE(hits[i], 1) << "slot " << i << " of " << ::testing::PrintToString(hits);
    // A timed-out game also counts as decided, so this makes sure that the games above ended by a
    // coin landing.
    EXPECT_EQ(plinko->RewardCount(R::NONE), 0) << "no game timed out";
}

TEST_F(Plinko, ACoinHeldWhenAGameStartsDropsIntoTheMachineAndTheGameStillGetsItsFreeCoin) {
    // Pressed with no release until later: the finger stays down through the start of the game,
    // which must let go of the coin on its own.
    InputFeed::PointerDown(ToScreen({0.5f, 0.4f}));
    Frame();
    ASSERT_TRUE(CoinSpawner::Instance()->IsHoldingCoin());
    // A coin in hand is already registered, and the newest one stands last in the list. The
    // pointer is taken now because later coins would change what back() returns.
    Transform* held = coins->currentCoins.back().Get();
    plinko->StartNewPlinko();
    EXPECT_FALSE(CoinSpawner::Instance()->IsHoldingCoin()) << "let go over the machine";
    Advance(1.8f); // the camera glides over while the finger stays down
    EXPECT_LT(held->Position().x, machine.insideMax.x) << "it stayed in the machine";
    InputFeed::PointerUp(ToScreen({0.5f, 0.4f}));
    // 1.8 + 0.4 s takes the game past the opening at 2 s, so the tap below is the game's own free
    // coin; the late release must not have used it up.
    Advance(0.4f);
    Tap(0.5f);
    EXPECT_EQ(CoinSpawner::Instance()->FreeCount(), 1);
    EXPECT_TRUE(RunUntilDecided(30));
}

TEST_F(Plinko, AGameCoinThatStaysStillForASecondGetsASidewaysNudge) {
    plinko->StartNewPlinko();
    Advance(2.1f);
    Tap(0.5f);
    Advance(0.2f);
    ASSERT_NE(plinko->currentCoin, nullptr);
    auto* body = plinko->currentCoin->GetComponent<Rigidbody>();
    const PlinkoNudger* nudger = plinko->GetComponent<PlinkoNudger>();
    // Held still, as a coin balanced on a pin would be.
    body->constraints = RigidbodyConstraints::FreezePosition;
    // Freezing the position does not clear the speed the coin already has, so that is set to zero
    // separately.
    body->SetVelocity(Vector3(0));
    // Just short of the one second of stillness that a nudge needs, so a nudger that acts too
    // early is caught.
    Advance(0.96f);
    EXPECT_EQ(nudger->NudgeCount(), 0);
    // Freed before the nudge is due, since a frozen body could not be pushed and the sideways
    // check below would fail.
    body->constraints = RigidbodyConstraints::None;
    const float x = body->Position().x;
    // Gravity would set the freed coin moving and end its stillness, so the speed is cleared
    // before every step. The loop stops at the first nudge, so that the push is not cleared as
    // well, and gives up after 10 steps.
    for (int i = 0; i < 10 && nudger->NudgeCount() == 0; ++i) {
        body->SetVelocity(Vector3(0));
        Step();
    }
    EXPECT_EQ(nudger->NudgeCount(), 1) << "after a second of stillness";
    Advance(0.2f);
    // The distance is taken without its sign, because the push may go to either side.
    EXPECT_GT(std::abs(body->Position().x - x), 0.2f) << "pushed sideways";
}

TEST_F(Plinko, TheDailyPopUpStandsBetweenTheLevelUpBannerAndTheBoard) {
    plinko->StartNewPlinko();
    Advance(2);
    coins->XP = coins->GetXpForCurrentLevel() - 1;
    coins->AddCoinsRemaining(1, true);
    ui->DisplayDailyReward();
    Advance(0.5f);
    // The height range of an element in screen pixels, where y grows upward, so "above" in the
    // checks below means a larger value.
    auto span = [](Component* _c) {
        const auto corners = _c->GetComponent<RectTransform>()->ScreenCorners();
        float lo = corners[0].y, hi = corners[0].y;
        for (const Vector2& p : corners) {
            lo = std::min(lo, p.y);
            hi = std::max(hi, p.y);
        }
        return std::pair(lo, hi);
    };
    const auto [bannerLo, bannerHi] = span(ui->levelUpUI.Get());
    const auto [dailyLo, dailyHi] = span(ui->dailyRewardUI.Get());
    const Transform* lid = plinko->transform->Find("Plinko Lid");
    ASSERT_NE(lid, nullptr);
    const float boardTop = machine.camera->WorldToScreenPoint(lid->Position()).y;
    EXPECT_GT(bannerLo, dailyHi) << "the banner above the daily pop-up, apart";
    EXPECT_GT(dailyLo, boardTop) << "the daily pop-up above the board";
    EXPECT_LT(bannerHi, static_cast<float>(Screen::Height()) - 100) << "below the top bar";
}

// Built on GameFixture directly: Plinko's SetUp starts the machine at once, whereas the save here
// has to be on disk before the scene loads.
class DailyPlinko : public GameFixture {};

TEST_F(DailyPlinko, ASaveFromYesterdayShowsThePopUpThenTheBoardAndTheGameEndsWithAFullAdAllowance) {
    GameData d;
    // 12 hours and 1 minute before the fixture's clock: the daily reward depends on the calendar
    // day having changed, not on 24 hours having passed.
    d.lastDateTime = "12/22/2026 23:59:00"; // the fixture's clock reads 12/23/2026 12:00
    // Below the full 10, so the refill can be told from the loaded value, both after the start and
    // in the save read at the end.
    d.adsRemaining = 3;
    d.coinsRemaining = 0;
    d.pinData = {-1, 60};
    ASSERT_TRUE(SaveFile::Save(dataDir.string(), d));
    MachineSceneSettings settings;
    settings.starterCoins = 0;
    BuildAndLoad(settings);
    Frame();
    UIManager* ui = UIManager::Instance();
    DailyPlinkoManager* plinko = DailyPlinkoManager::Instance();
    EXPECT_TRUE(ui->dailyRewardUI->gameObject->ActiveSelf());
    EXPECT_EQ(AdManager::Instance()->adsRemaining, 10);
    EXPECT_FALSE(plinko->isActive);
    Advance(2);
    EXPECT_TRUE(plinko->isActive) << "the board two seconds after the pop-up";
    EXPECT_TRUE(plinko->gameObject->ActiveSelf());
    // Past the 2 s before the drop window opens; an earlier press would not drop the game's coin.
    Advance(2.1f);
    InputFeed::PointerDown(ToScreen({0.5f, 0.4f}));
    Frame();
    InputFeed::PointerUp(ToScreen({0.5f, 0.4f}));
    Frame();
    // Up to 40 s of game time at 50 frames a second. That is less than the time-out, so a coin
    // that wedges fails the ASSERT below instead of passing as a decided game.
    for (int i = 0; i < 40 * 50 && !plinko->completed; ++i)
        Frame();
    ASSERT_TRUE(plinko->completed);
    Advance(5);
    EXPECT_FALSE(plinko->gameObject->ActiveSelf());
    int granted = 0;
    // Starts at 1 to leave out NONE, so unlike Granted() this counts real rewards and a time-out
    // would give 0.
    for (int r = 1; r < static_cast<int>(PlinkoReward::COUNT); ++r)
        granted += plinko->RewardCount(static_cast<PlinkoReward>(r));
    EXPECT_EQ(granted, 1) << "the slot paid";
    // Pausing the application writes the save, which is then read back from disk to show that the
    // refilled allowance was stored and not just held in memory.
    scene->SetApplicationPaused(true); // the save of the next start
    const SaveFile::LoadResult saved = SaveFile::Load(dataDir.string());
    ASSERT_EQ(saved.status, SaveFile::LoadStatus::Loaded);
    EXPECT_EQ(saved.data.adsRemaining, 10);
}
