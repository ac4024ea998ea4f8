// Token powers: the stacking routines' timelines, coin tower placement and the no-pins spell.
#include "GameFixture.h"

#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinTowerRoot.h"
#include "Assets/Scripts/MovingPlatform.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/TokenPowerManager.h"
#include "Assets/Templates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <vector>

namespace {
/// Notes the game time at which each copy of its object wakes: when a shower was released.
class WakeLog : public Behaviour {
public:
    // Static, because the copies are made inside the power routine and the tests hold no pointer
    // to them. It therefore outlives each test, and SetUp has to empty it.
    static inline std::vector<float> times;
    void Awake() override { times.push_back(Time::SinceStart()); }
};
} // namespace

// Fixture for the powers fired straight through HandlePower, with no button or price in between.
// Times are measured from t0, and a test that runs several rounds resets t0 and the log itself.
class Powers : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartStillMachine();
        powers = TokenPowerManager::Instance();
        coins = CoinManager::Instance();
        WakeLog::times.clear();
        // A stand-in shower that only notes when it appears.
        GameObject* shower = scene->CreateObject("Test Shower");
        // Deactivated before the log component is added, so the template itself does not wake.
        // Otherwise its own entry would stand ahead of the first real release.
        shower->SetActive(false);
        shower->AddComponent<WakeLog>();
        powers->coinShowerPrefab = shower->transform;
        // Taken last, so that starting the machine does not count towards the measured times.
        t0 = Time::SinceStart();
    }
    /// Game seconds since the test's start, for each shower released.
    std::vector<float> ShowerTimes() const {
        std::vector<float> out;
        for (float t : WakeLog::times)
            out.push_back(t - t0);
        return out;
    }
    /// Runs frames for _seconds, taking up every big-push order as a stroke would and noting when.
    void RunTakingOrders(float _seconds, std::vector<float>& _orders) {
        // Rounded, because the division can land just under a whole number and a plain cast would
        // then lose a frame.
        const int frames = static_cast<int>(std::lround(_seconds / frameStep));
        for (int i = 0; i < frames; ++i) {
            // Looked at before the frame runs, so an order given directly by HandlePower is noted
            // at second 0. The pusher has a single flag: if it were left set, the next unit's
            // order could not be told from this one.
            if (machine.pusher->doExtendedNext) {
                _orders.push_back(Time::SinceStart() - t0);
                machine.pusher->doExtendedNext = false;
            }
            Frame();
        }
    }
    static void ExpectTimes(const std::vector<float>& _got, const std::vector<float>& _want) {
        // Stops before the loop can index past the shorter list. The assert leaves only this
        // helper, and the calling test carries on.
        ASSERT_EQ(_got.size(), _want.size());
        // A tolerance of one and a half frames lets a unit come one frame late, but not two.
        for (size_t i = 0; i < _want.size(); ++i)
            EXPECT_NEAR(_got[i], _want[i], frameStep * 1.5f) << "unit " << i;
    }

    TokenPowerManager* powers = nullptr;
    CoinManager* coins = nullptr;
    float t0 = 0;
};

// ---------------------------------------------------------------- stacking timelines

TEST_F(Powers, ACoinShowerReleasesTwoShowersTwoSecondsApartAndEndsOneIntervalLater) {
    powers->HandlePower(PowerType::COIN_SHOWER);
    // No frame has run yet, so the first shower must come out of the HandlePower call itself.
    ExpectTimes(ShowerTimes(), {0});
    // Stops just short of the end: units at 0 and 2, then one more interval of 2 s, end the
    // routine at 4. The checks fall at 3.9 and 4.1.
    Advance(3.9f);
    ExpectTimes(ShowerTimes(), {0, 2});
    EXPECT_TRUE(powers->CoinShowerRunning()) << "it still waits one interval after its last unit";
    Advance(0.2f);
    EXPECT_FALSE(powers->CoinShowerRunning());
}

// Units still owed add up in one routine, which keeps its 2 s beat. A small shower adds two units
// and a mega four, so a mega with one small shower gives six, at 0 to 10, and the end comes at 12.
TEST_F(Powers, ShowersArrivingWhileTheRoutineRunsOrWaitsAreTakenUpByIt) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, PowerType>> calls; // game second, power
        std::vector<float> showers;
        float endsAt;
    };
    const Case cases[] = {
        {"a second shower in its last wait",
         {{0, PowerType::COIN_SHOWER}, {3, PowerType::COIN_SHOWER}},
         {0, 2, 4, 6},
         8},
        {"two in one frame", {{0, PowerType::COIN_SHOWER}, {0, PowerType::COIN_SHOWER}}, {0, 2, 4, 6}, 8},
        {"mega, then one more while it runs",
         {{0, PowerType::COIN_SHOWER_MEGA}, {1, PowerType::COIN_SHOWER}},
         {0, 2, 4, 6, 8, 10},
         12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one manager. Each starts on an idle routine because the case before it
        // ran past its end, so only the log and the zero time need resetting.
        WakeLog::times.clear();
        t0 = Time::SinceStart();
        float at = 0;
        for (const auto& [when, type] : c.calls) {
            // Call times count from the start of the case, so only the difference is advanced. Two
            // calls at second 0 give a difference of 0 and fall in the same frame.
            Advance(when - at);
            at = when;
            powers->HandlePower(type);
        }
        // Lands 0.1 s before the expected end. In the mega case the last call is at 1, so 12 - 1 -
        // 0.1 = 10.9 s brings the clock to 11.9, and the 0.2 s below takes it to 12.1.
        Advance(c.endsAt - at - 0.1f);
        ExpectTimes(ShowerTimes(), c.showers);
        EXPECT_TRUE(powers->CoinShowerRunning()) << "one routine for all of them";
        Advance(0.2f);
        EXPECT_FALSE(powers->CoinShowerRunning());
    }
    // Summed over the three cases: two small showers, two more, then one beside the mega. Calls
    // are counted here, not the units they release.
    EXPECT_EQ(powers->PowersUsed()[static_cast<size_t>(PowerType::COIN_SHOWER)], 5);
    EXPECT_EQ(powers->PowersUsed()[static_cast<size_t>(PowerType::COIN_SHOWER_MEGA)], 1);
}

TEST_F(Powers, ARoutineThatEndedStartsAgainWithAnImmediateUnit) {
    powers->HandlePower(PowerType::COIN_SHOWER);
    // Past the end at 4 s, so the next call meets a finished routine and not one in its last wait.
    Advance(5);
    ASSERT_FALSE(powers->CoinShowerRunning());
    // Read before the call. The third release must carry this very time, which shows that no wait
    // is left over from the first run.
    const float again = Time::SinceStart() - t0;
    powers->HandlePower(PowerType::COIN_SHOWER);
    ExpectTimes(ShowerTimes(), {0, 2, again});
}

TEST_F(Powers, APrizeDropBringsFourOrFiveHalfASecondApartEvenOverTheFieldsLimit) {
    PrizeManager* prizes = PrizeManager::Instance();
    prizes->currentSpawnTimer = 1e6f; // no timed drop meanwhile
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "an empty field" : "a field at its limit");
        std::vector<float> drops;
        const float start = Time::SinceStart();
        // A drop may bring a tower in place of a prize, so both counters are added. The sum is
        // read before the power fires, so that the immediate first drop is noted at 0.
        int seen = powers->PrizesDropped() + powers->TowersDropped();
        powers->HandlePower(PowerType::PRIZE_DROP);
        // The run has to outlast five drops, the last at 2 s, and the routine's closing wait,
        // since the routine must be over afterwards.
        for (int i = 0; i < 3 * 50; ++i) {
            for (int now = powers->PrizesDropped() + powers->TowersDropped(); seen < now; ++seen)
                drops.push_back(Time::SinceStart() - start);
            Frame();
        }
        ASSERT_GE(drops.size(), 4u);
        ASSERT_LE(drops.size(), 5u);
        for (size_t i = 0; i < drops.size(); ++i)
            EXPECT_NEAR(drops[i], 0.5f * static_cast<float>(i), frameStep * 1.5f);
        EXPECT_FALSE(powers->PrizeDropRunning());
        // Sets up the second round: with the limit lowered to the number of prizes now listed, the
        // field is already full when the power fires again. Towers are not in that list, so they
        // are added for the check of at least four.
        if (round == 0) {
            prizes->PurgeGonePrizes();
            ASSERT_GE(static_cast<int>(prizes->currentPrizes.size()) + powers->TowersDropped(), 4);
            prizes->maxPrizes = static_cast<int>(prizes->currentPrizes.size());
        }
    }
}

TEST_F(Powers, BigPushOrdersFiveExtendedStrokesTwoPointTwoSecondsApartAndTwiceMakesTen) {
    std::vector<float> orders;
    powers->HandlePower(PowerType::BIG_PUSH);
    // Covers the fifth order at 8.8 s but stops before 11, where the interval after it runs out.
    // The 2 s that follow pass that point.
    RunTakingOrders(9.5f, orders);
    ExpectTimes(orders, {0, 2.2f, 4.4f, 6.6f, 8.8f});
    RunTakingOrders(2, orders);
    EXPECT_FALSE(powers->BigPushRunning());

    orders.clear();
    t0 = Time::SinceStart();
    powers->HandlePower(PowerType::BIG_PUSH);
    powers->HandlePower(PowerType::BIG_PUSH);
    // Ten units at 2.2 s put the last order at 19.8 and the end at 22, so 23 s would also show an
    // eleventh order if one came.
    RunTakingOrders(23, orders);
    ASSERT_EQ(orders.size(), 10u);
    EXPECT_NEAR(orders.back(), 9 * 2.2f, frameStep * 1.5f);
}

TEST_F(Powers, AnOrderNotYetTakenUpByAStrokeAddsNothing) {
    // The pusher keeps one pending order: two units before any stroke leave one order.
    powers->HandlePower(PowerType::BIG_PUSH);
    EXPECT_TRUE(machine.pusher->doExtendedNext);
    Advance(2.3f);
    EXPECT_TRUE(machine.pusher->doExtendedNext);
    // Counts the units the routine has issued, at 0 and 2.2 s, and not the strokes made, so it
    // reads 2 while the pusher holds one order.
    EXPECT_EQ(powers->BigPushesOrdered(), 2);
}

TEST_F(Powers, AValueOutsideThePowersDoesNothing) {
    // The power's value is also the index into PowersUsed, so a value outside the range has to be
    // turned away before anything is counted.
    powers->HandlePower(static_cast<PowerType>(7));
    powers->HandlePower(static_cast<PowerType>(-1));
    Advance(1);
    EXPECT_TRUE(ShowerTimes().empty());
    EXPECT_FALSE(machine.pusher->doExtendedNext);
    for (int used : powers->PowersUsed())
        EXPECT_EQ(used, 0);
}

// ---------------------------------------------------------------- coin towers

class CoinTowers : public Powers {
protected:
    void SetUp() override {
        Powers::SetUp();
        // The middle of the line on which towers are placed. Candidates vary from it along x only,
        // so coins and prizes in these tests share its z.
        line = powers->coinTowerSpawnPointMid->Position();
        // A stand-in tower: a body with three coins as its direct children.
        GameObject* tower = scene->CreateObject("Test Tower");
        auto* body = tower->AddComponent<Rigidbody>();
        // Kinematic, so gravity and contacts do not move the tower from the spot where it was
        // placed.
        body->isKinematic = true;
        for (int i = 0; i < 3; ++i) {
            GameObject* coin = Instantiate(*machine.coinTemplate, tower->transform);
            coin->transform->SetLocalPosition({0, 0.1f + 0.2f * static_cast<float>(i), 0});
            coin->transform->SetRotation(Math::identity);
            // Without bodies of their own the three coins belong to the tower's body and keep
            // their places in it.
            Destroy(coin->GetComponent<Rigidbody>());
            coin->SetActive(true);
        }
        tower->SetActive(false);
        // Destroy takes effect at the end of a frame. The template must not be copied before then,
        // or the copies would still carry the coins' bodies.
        Frame();
        powers->coinTowerPrefab = tower->transform;
        powers->coinTowerMegaPrefab = tower->transform;
    }
    /// A loose coin lying flat on the tower line at _x, registered.
    Ref<Transform> LooseCoin(float _x) {
        GameObject* coin = Instantiate(*machine.coinTemplate, Vector3(_x, 0.1f, line.z), Math::identity);
        coin->SetActive(true);
        coins->AddCoin(coin->transform, false);
        // The Ref turns false once the coin is destroyed, which is how the tests tell a cleared
        // coin from one that stayed.
        return coin->transform;
    }
    /// A prize standing over the line from _x0 to _x1.
    void Prize(float _x0, float _x1) {
        GameObject* toy = scene->CreateObject("Toy");
        toy->tag = "Toy";
        // Half the height of 1.2 puts the box's underside at y 0. In x it spans exactly _x0 to
        // _x1.
        toy->transform->SetPosition({(_x0 + _x1) * 0.5f, 0.6f, line.z});
        toy->AddComponent<BoxCollider>()->size = {_x1 - _x0, 1.2f, 1.0f};
    }
    /// The towers standing, and where.
    std::vector<Vector3> Towers() const {
        std::vector<Vector3> out;
        // Instantiate adds "(Clone)" to the name, which keeps the inactive template out of the
        // count. Towers already marked for destruction are left out as well.
        for (GameObject* go : scene->Roots())
            if (go->name == "Test Tower(Clone)" && !go->IsDestroying())
                out.push_back(go->transform->Position());
        return out;
    }
    Vector3 line;
};

TEST_F(CoinTowers, ATowerLandsOnTheLineClearingTheCoinsUnderItAndRegisteringItsOwnOnce) {
    // With no random offset the only candidate is the middle of the line, so the result is the
    // same on every run.
    powers->xRandomCoinTowerSpawnOffset = 0;
    Ref<Transform> under = LooseCoin(line.x + 0.5f);
    Ref<Transform> aside = LooseCoin(line.x + 3);
    // The sweep of 0.8 reaches the coin 0.5 away and not the one at 3.
    powers->HandleCoinTowerSpawn(powers->coinTowerPrefab.Get(), 0.8f);
    const std::vector<Vector3> towers = Towers();
    ASSERT_EQ(towers.size(), 1u);
    EXPECT_NEAR(glm::length(towers[0] - line), 0, 1e-4f) << "at the candidate, as the template stands";
    Frame();
    EXPECT_FALSE(under) << "a coin under the spot is cleared";
    EXPECT_TRUE(aside);
    // The new tower's three coins, each once, and the coin beside it.
    EXPECT_EQ(coins->currentCoins.size(), 4u);
    EXPECT_EQ(powers->CoinsClearedForTowers(), 1);
}

TEST_F(CoinTowers, ARejectedCandidateClearsNothingAndTwentyRejectionsPlaceNothing) {
    // Candidates lie up to w to either side of the middle. The prizes reach 1 further, so a
    // candidate at the very end is covered too.
    const float w = powers->xRandomCoinTowerSpawnOffset;
    // A prize over the left part of the line: candidates there are rejected, their coins stay.
    Prize(line.x - w - 1, line.x + w * 0.5f);
    std::vector<Ref<Transform>> left;
    // Coins stand 1.6 apart, twice the sweep's radius, so a rejected candidate among them would
    // have had a coin within reach. The row ends 1 short of the prize's edge, away from the spots
    // accepted beyond it.
    for (float x = line.x - w; x <= line.x + w * 0.5f - 1; x += 1.6f)
        left.push_back(LooseCoin(x));
    const int placedBefore = powers->TowersPlaced();
    // Spots are random, so several calls are made: some candidates should fall under the prize,
    // and at least one tower must still find the free part.
    for (int i = 0; i < 6; ++i)
        powers->HandleCoinTowerSpawn(powers->coinTowerPrefab.Get(), 0.8f);
    Frame();
    for (const Ref<Transform>& c : left)
        EXPECT_TRUE(c) << "coins under the prize stay";
    for (const Vector3& t : Towers())
        EXPECT_GT(t.x, line.x + w * 0.5f) << "no tower where the prize stands";
    EXPECT_GT(powers->TowersPlaced(), placedBefore);

    // The whole line covered: nothing is created or cleared.
    Prize(line.x - w - 1, line.x + w + 1);
    // Taken after the frame above, when the earlier clearings are complete, so a change can only
    // come from the next call.
    const size_t registered = coins->currentCoins.size();
    const size_t towers = Towers().size();
    const int cleared = powers->CoinsClearedForTowers();
    powers->HandleCoinTowerSpawn(powers->coinTowerPrefab.Get(), 0.8f);
    Frame();
    EXPECT_EQ(Towers().size(), towers);
    EXPECT_EQ(coins->currentCoins.size(), registered);
    EXPECT_EQ(powers->CoinsClearedForTowers(), cleared);
    for (const Ref<Transform>& c : left)
        EXPECT_TRUE(c);
}

TEST_F(CoinTowers, ACoinClearedForTheFirstTowerIsNotTakenAgainByTheSecond) {
    powers->xRandomCoinTowerSpawnOffset = 0;
    // A coin between two spots close enough that both sweeps reach it.
    Ref<Transform> between = LooseCoin(line.x + 1.2f);
    Ref<Transform> other = LooseCoin(line.x + 5);
    // No frame runs between the two towers, so the coin cleared here is still waiting for its
    // destruction when the second sweep passes over it.
    powers->HandleCoinTowerSpawn(powers->coinTowerPrefab.Get(), 0.8f);
    // The spots are 2.4 apart with the coin halfway, 1.2 from each. The sweep of 0.8 does not
    // reach its centre, only its rim.
    powers->coinTowerSpawnPointMid->SetPosition(line + Vector3(2.4f, 0, 0));
    powers->HandleCoinTowerSpawn(powers->coinTowerPrefab.Get(), 0.8f);
    EXPECT_EQ(Towers().size(), 2u);
    EXPECT_EQ(powers->CoinsClearedForTowers(), 1) << "one coin, cleared once";
    Frame();
    EXPECT_FALSE(between);
    EXPECT_TRUE(other);
    // The coin at 5 and three from each tower make 7. The cleared coin must be off the list as
    // well.
    EXPECT_EQ(coins->currentCoins.size(), 1u + 2 * 3);
}

TEST_F(CoinTowers, TheSweepsRadiusDecidesThePatchThatIsCleared) {
    powers->xRandomCoinTowerSpawnOffset = 0;
    // A coin whose rim lies 0.4 from the spot: the mega radius reaches it, the small one does not.
    const float rimAt = 0.4f;
    // The centre is one coin radius further out than the rim. A sweep of 0.3 therefore falls 0.1
    // short of the coin and one of 0.5 overlaps it by 0.1.
    Ref<Transform> near = LooseCoin(line.x + Templates::coinRadius + rimAt);
    powers->HandleCoinTowerSpawn(powers->coinTowerPrefab.Get(), rimAt - 0.1f);
    Frame();
    EXPECT_TRUE(near);
    // A standing tower would get the same spot rejected, and the second sweep would then clear
    // nothing. The frame after the loop completes the removal.
    for (GameObject* go : scene->Roots())
        if (go->name == "Test Tower(Clone)") Destroy(go);
    Frame();
    powers->HandleCoinTowerSpawn(powers->coinTowerPrefab.Get(), rimAt + 0.1f);
    Frame();
    EXPECT_FALSE(near);
}

// ---------------------------------------------------------------- no pins

class NoPins : public Powers {
protected:
    /// A registered coin held still at height _y in the slot, among the pins' depth.
    Ref<Transform> SlotCoin(float _x, float _y, bool _token = false) {
        GameObject* coin =
            Instantiate(_token ? *machine.tokenTemplate : *machine.coinTemplate,
                        Vector3(_x, _y, powers->pinsRoot->Position().z + 3.9f), Math::identity);
        coin->SetActive(true);
        // Holds the coin at its height for the whole spell. A falling coin would be somewhere else
        // when the pins return and heights are compared.
        coin->GetComponent<Rigidbody>()->isKinematic = true;
        coins->AddCoin(coin->transform, _token);
        return coin->transform;
    }
    std::vector<Collider*> Pins() const {
        return powers->pinsRoot->gameObject->GetComponentsInChildren<Collider>();
    }
    // Not the opposite of PassesAnyPin: a body that passes some pins and hits others fails both
    // checks. Tests ask for all pins where passing is expected and for no pin where it is not.
    // With no pins at all this returns true.
    bool PassesAllPins(Transform* _body) const {
        Collider* c = _body->GetComponent<Collider>();
        for (Collider* pin : Pins())
            if (!Physics::GetIgnoreCollision(*c, *pin)) return false;
        return true;
    }
    bool PassesAnyPin(Transform* _body) const {
        Collider* c = _body->GetComponent<Collider>();
        for (Collider* pin : Pins())
            if (Physics::GetIgnoreCollision(*c, *pin)) return true;
        return false;
    }
};

TEST_F(NoPins, ThePinsSlideAwayStayThirtySecondsAndSnapBack) {
    Transform* pins = powers->pinsRoot.Get();
    ASSERT_NE(pins, nullptr);
    ASSERT_FALSE(Pins().empty());
    const float home = powers->noPinsZdefault, away = powers->noPinsZtarget;
    EXPECT_NEAR(pins->Position().z, home, 1e-5f);
    powers->HandlePower(PowerType::NO_PINS);
    EXPECT_TRUE(powers->noPinsActive);
    // Halfway through the slide of 0.8 s, so the pins must be clear of both ends. The next
    // advance, to 0.9 s, finds them arrived.
    Advance(0.4f);
    EXPECT_GT(pins->Position().z, home + 0.05f);
    EXPECT_LT(pins->Position().z, away - 0.05f) << "on its way over 0.8 s";
    Advance(0.5f);
    EXPECT_NEAR(pins->Position().z, away, 1e-4f);
    powers->HandlePower(PowerType::NO_PINS); // during the spell: neither extends nor repeats it
    // Brings the clock to 29.9 s since the first call. The spell's thirty seconds include the
    // slide out, and the 0.2 s below passes their end.
    Advance(29);
    EXPECT_TRUE(powers->noPinsActive);
    EXPECT_NEAR(pins->Position().z, away, 1e-4f);
    Advance(0.2f);
    EXPECT_FALSE(powers->noPinsActive);
    EXPECT_NEAR(pins->Position().z, home, 1e-4f) << "back within 0.1 s";
    EXPECT_EQ(powers->NoPinsSpells(), 1);
}

TEST_F(NoPins, BodiesAboveOnePointFiveWhenThePinsReturnPassThroughThemForGood) {
    powers->HandlePower(PowerType::NO_PINS);
    Ref<Transform> high = SlotCoin(-3, 2);
    // 1.5 has an exact float value and the coin does not move, so this really tests the boundary.
    Ref<Transform> atLine = SlotCoin(0, 1.5f);
    Ref<Transform> token = SlotCoin(3, 6, true);
    Advance(29.9f);
    EXPECT_FALSE(PassesAnyPin(high.Get())) << "nothing changes before the pins return";
    Advance(0.2f);
    EXPECT_TRUE(PassesAllPins(high.Get()));
    EXPECT_TRUE(PassesAllPins(token.Get())) << "tokens too";
    EXPECT_FALSE(PassesAnyPin(atLine.Get())) << "1.5 exactly is not above";
    // Made after the first return, so only the second one can let it through. At that return the
    // first coin must still pass.
    Ref<Transform> later = SlotCoin(-6, 8);
    powers->HandlePower(PowerType::NO_PINS); // a new spell, and the next return
    Advance(31);
    EXPECT_TRUE(PassesAllPins(high.Get())) << "for good";
    EXPECT_TRUE(PassesAllPins(later.Get())) << "a body made after the first spell is taken at the next";
}

// ---------------------------------------------------------------- the machine's own towers

class MachineTowers : public Powers {
protected:
    /// The towers of the machine's templates standing on the field.
    std::vector<CoinTowerRoot*> Towers() const { return scene->FindObjectsOfType<CoinTowerRoot>(); }
    // A tower's pieces may be coins or tokens, which are registered in separate lists, so both are
    // added.
    size_t Registered() const { return coins->currentCoins.size() + coins->currentTokens.size(); }
};

TEST_F(MachineTowers, ATowerRegistersEachOfItsCoinsOnceAsTheyAppear) {
    powers->HandleCoinTowerSpawn(powers->coinTowerPrefab.Get(), powers->coinTowerRadius);
    ASSERT_EQ(Towers().size(), 1u);
    const int pieces = Towers()[0]->transform->ChildCount();
    ASSERT_GT(pieces, 1);
    // Pieces appear one after another, so the wait grows with their number: 50 pieces would get 1
    // s plus 0.2 s to spare.
    Advance(0.02f * static_cast<float>(pieces) + 0.2f);
    EXPECT_EQ(Registered(), static_cast<size_t>(pieces));
    EXPECT_EQ(powers->TowerCoinsPlaced(), pieces);
}

TEST_F(MachineTowers, ATowerStillAppearingOrStandingKeepsTheNextOffItsSpot) {
    powers->xRandomCoinTowerSpawnOffset = 0;
    // No frame runs between the two towers of the pair, so the second is kept off by a tower whose
    // coins are still to appear.
    powers->HandlePower(PowerType::COIN_TOWER); // the second tower of the pair finds the spot taken
    EXPECT_EQ(Towers().size(), 1u);
    Advance(1);
    powers->HandlePower(PowerType::COIN_TOWER_MEGA); // its coins stand now: the sweep sees them
    EXPECT_EQ(Towers().size(), 1u);
    // Counts towers that were set down, not attempts, so the rejected ones leave it at 1.
    EXPECT_EQ(powers->TowersPlaced(), 1);

    // A line wide enough for both: the pair stands apart, each clear of the other.
    for (CoinTowerRoot* t : Towers())
        Destroy(t->gameObject);
    // The destroyed towers must be gone before the next pair looks for room, or they would still
    // hold the middle.
    Frame();
    powers->xRandomCoinTowerSpawnOffset = 2;
    powers->HandlePower(PowerType::COIN_TOWER);
    const std::vector<CoinTowerRoot*> pair = Towers();
    ASSERT_EQ(pair.size(), 2u);
    const Vector3 d = pair[0]->transform->Position() - pair[1]->transform->Position();
    // Measured on the ground plane, leaving out height. The least distance is one coin's diameter,
    // at which two single coins would just touch.
    EXPECT_GE(glm::length(Vector2(d.x, d.z)), 2 * Templates::coinRadius);
}
