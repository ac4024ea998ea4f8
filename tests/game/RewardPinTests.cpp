// The reward pin: the countdown that lights a pin, the hit that pays, the burst it pays, and the
// saved pin and countdown.
#include "GameFixture.h"

#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/Pin.h"
#include "Assets/Scripts/PinRewardManager.h"
#include "Assets/Scripts/SaveFile.h"
#include "platform/core/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

#include <algorithm>

// The manager and the bank are kept as raw pointers into the running scene, so a test that
// rebuilds the scene has to fetch what it uses again, as the saved-pin test does with manager.
class RewardPin : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartStillMachine();
        // Looked up after the machine has started, because the pointers must belong to the scene
        // the test then steps.
        manager = PinRewardManager::Instance();
        coins = CoinManager::Instance();
    }
    // Scans the isReward flags instead of following currentRewardPinID, so that a test can check
    // the two against each other. Gives null when no pin is lit; with several lit the expectation
    // fails and the last one found is returned.
    Pin* Lit() const {
        Pin* lit = nullptr;
        int count = 0;
        for (const auto& p : manager->pins)
            if (p->isReward) {
                lit = p.Get();
                ++count;
            }
        EXPECT_LE(count, 1) << "at most one reward pin";
        return lit;
    }
    /// Lights pin _index through the saved-state path and returns it.
    Pin* Light(int _index) {
        // The pin comes with 120 s on its countdown, far more than the few seconds its callers
        // run, so no second pin is lit meanwhile. _index must be a valid position in pins, as it
        // is used unchecked below.
        manager->LoadPinData({_index, 120});
        return manager->pins[static_cast<size_t>(_index)].Get();
    }
    /// A free coin just above _pin, falling onto it.
    Transform* CoinAbove(Pin* _pin) {
        return CoinSpawner::Instance()->SpawnCoinAtPoint(_pin->transform->Position() + Vector3(0, 1.0f, 0),
                                                         true);
    }
    // Sums both lists, so the count does not depend on which of them a paid body was registered
    // in.
    size_t OnField() const { return coins->currentCoins.size() + coins->currentTokens.size(); }

    PinRewardManager* manager = nullptr;
    CoinManager* coins = nullptr;
};

TEST_F(RewardPin, EveryPinOfTheFieldCanBeTheRewardPinAndNoneIsAtStart) {
    EXPECT_GE(manager->pins.size(), 20u);
    // -1 is the id for no reward pin; other ids are positions in pins.
    EXPECT_EQ(manager->currentRewardPinID, -1);
    EXPECT_EQ(Lit(), nullptr);
    EXPECT_NE(manager->rewardPoint, nullptr);
}

TEST_F(RewardPin, TheCountdownLightsOnePinAfterAMinuteAndAWaitingPinStaysTheOnlyOne) {
    EXPECT_NEAR(manager->currentRewardTimer, 60 - frameStep, 1e-3f) << "60 s at start, one frame gone";
    // One frame was already gone, so 59.9 s stops just short of zero and the next 0.1 s crosses
    // it.
    Advance(59.9f);
    EXPECT_EQ(Lit(), nullptr);
    Advance(0.1f);
    Pin* lit = Lit();
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(manager->pins[static_cast<size_t>(manager->currentRewardPinID)].Get(), lit);
    EXPECT_EQ(lit->meshRenderer->SharedMaterial(), lit->rewardMaterial) << "lit in the reward look";
    EXPECT_TRUE(lit->halo->ActiveSelf());
    EXPECT_TRUE(lit->startParticles->IsPlaying());
    // The new countdown starts as the pin lights and may have lost a few hundredths by the end of
    // the Advance, hence the 0.05 s of slack.
    EXPECT_GE(manager->currentRewardTimer, 60 - 0.05f);
    EXPECT_LE(manager->currentRewardTimer, 180.f);
    // Nothing hits it: the countdown runs out again and restarts, with the same pin waiting.
    Advance(manager->currentRewardTimer + 0.1f);
    EXPECT_EQ(Lit(), lit);
    EXPECT_GE(manager->currentRewardTimer, 59.f) << "restarted";
}

// Steps until the payout count rises, then reads the state left by that very step. Nothing may
// step or frame between the loop and those checks, or the count of one coin and the frame numbers
// taken from the hit would shift.
TEST_F(RewardPin, TheFirstCoinToTouchItPaysAFreeBurstAtOnceAndThenEveryFourTenthsOfASecond) {
    Pin* pin = Light(10);
    // Pin 11 is unlit and lends the ordinary look that pin 10 must return to.
    const auto defaultLook = manager->pins[11]->meshRenderer->SharedMaterial();
    const int bank = coins->coinsRemaining;
    // Taken before the falling coin is spawned, which is why the sum at the end adds one for it:
    // with 4 coins paid the field holds before + 5.
    const size_t before = OnField();
    CoinAbove(pin);
    int steps = 0;
    // The limit turns a miss into a failed assertion below instead of an endless loop.
    while (manager->PayoutCount() == 0 && steps < 200) {
        Step();
        ++steps;
    }
    ASSERT_EQ(manager->PayoutCount(), 1) << "the coin hit the pin";
    EXPECT_EQ(manager->CoinsPaid(), 1) << "the first coin in the same step as the hit";
    EXPECT_FALSE(pin->isReward);
    EXPECT_EQ(manager->currentRewardPinID, -1);
    EXPECT_EQ(pin->meshRenderer->SharedMaterial(), defaultLook) << "back to an ordinary pin";
    EXPECT_FALSE(pin->halo->ActiveSelf());
    EXPECT_TRUE(pin->endParticles->IsPlaying());
    EXPECT_GE(manager->currentRewardTimer, 60.f) << "a fresh countdown, not the 120 s that were left";
    EXPECT_LE(manager->currentRewardTimer, 180.f);

    // One more coin every 0.4 s, until the draws' count is paid.
    std::vector<int> paidAt; // frames after the hit at which the count rose
    int last = 1;
    // Seven coins take 7 * 0.4 = 2.8 s, which has to fit into these 200 frames for the checks
    // after the loop to see a finished payout.
    for (int frame = 1; frame <= 200; ++frame) {
        Frame();
        if (manager->CoinsPaid() != last) {
            EXPECT_EQ(manager->CoinsPaid(), last + 1);
            last = manager->CoinsPaid();
            paidAt.push_back(frame);
        }
    }
    const int paid = manager->CoinsPaid();
    EXPECT_GE(paid, 2);
    EXPECT_LE(paid, 7);
    // Entry 0 is the second coin, due at 0.4 s; a seventh coin would be entry 5, due at 2.4 s.
    for (size_t i = 0; i < paidAt.size(); ++i)
        EXPECT_NEAR(paidAt[i] * frameStep, 0.4f * static_cast<float>(i + 1), 0.03f) << "coin " << i + 2;
    EXPECT_EQ(manager->RunningRoutineCount(), 0) << "the payout ended";
    EXPECT_EQ(coins->coinsRemaining, bank) << "free coins";
    EXPECT_EQ(OnField(), before + 1 + static_cast<size_t>(paid)) << "registered with the bank";
    const int layer = LayerMask::NameToLayer("RewardCoin");
    ASSERT_GE(layer, 0);
    int onLayer = 0;
    for (const auto* list : {&coins->currentCoins, &coins->currentTokens})
        for (const auto& c : *list)
            onLayer += c && c->gameObject->layer == layer ? 1 : 0;
    // Equality also shows that the coin which hit the pin is on another layer, since it is in the
    // same lists.
    EXPECT_EQ(onLayer, paid);
}

TEST_F(RewardPin, APayoutIsTwoToSevenCoinsThrownToBothSidesAndEndsPointFourSecondsPerCoinAfterTheHit) {
    // Many payouts straight from the manager, each timed to its end.
    int seen[8] = {};
    int left = 0, right = 0;
    for (int n = 0; n < 120; ++n) {
        const int paidBefore = manager->CoinsPaid();
        // New coins are appended, so those from this index on belong to this payout. Tokens are
        // left out of the left and right counts.
        const size_t firstNew = coins->currentCoins.size();
        manager->GiveReward();
        int frames = 0;
        while (manager->RunningRoutineCount() > 0 && frames < 400) {
            Frame();
            ++frames;
        }
        const int count = manager->CoinsPaid() - paidBefore;
        ASSERT_GE(count, 2);
        ASSERT_LE(count, 7);
        // The two asserts above keep count inside the eight slots of seen.
        ++seen[count];
        // The routine also waits 0.4 s after its last coin: two coins end at 0.8 s, although the
        // second is paid at 0.4 s.
        EXPECT_NEAR(frames * frameStep, 0.4f * static_cast<float>(count), 0.03f);
        for (size_t i = firstNew; i < coins->currentCoins.size(); ++i)
            if (auto* body =
                    coins->currentCoins[i] ? coins->currentCoins[i]->GetComponent<Rigidbody>() : nullptr)
                (body->Velocity().x < 0 ? left : right) += 1;
        for (auto* list : {&coins->currentCoins, &coins->currentTokens}) // keep the slot clear
            for (auto& c : *list)
                if (c) Destroy(c->gameObject);
        // Emptied by hand so that the next round's firstNew is 0 and no entry of a destroyed coin
        // stays behind.
        coins->currentCoins.clear();
        coins->currentTokens.clear();
        Frame();
    }
    // (2/3)^5 = 32/243, about 16 of the 120 payouts, so more than 5 leaves wide room for chance.
    // Five draws of one in three make three or four coins about 79 of 120, against the 50 asked
    // for below.
    EXPECT_GT(seen[2], 5) << "two coins: (2/3)^5 of payouts";
    EXPECT_GT(seen[3] + seen[4], 50);
    EXPECT_GT(left, 40);
    EXPECT_GT(right, 40);
}

TEST_F(RewardPin, OnlyACoinPaysAndTwoCoinsInOneStepPayOnce) {
    Pin* pin = Light(20);
    // A body that is not a coin (a prize) leaves the pin lit.
    GameObject* toy = Instantiate(*machine.coinTemplate, pin->transform->Position() + Vector3(0, 1.0f, 0),
                                  machine.coinTemplate->transform->Rotation());
    // The toy is a copy of the coin itself, so the tag is what tells them apart. It is set before
    // the body is activated.
    toy->tag = "Toy";
    toy->SetActive(true);
    Advance(1);
    EXPECT_TRUE(pin->isReward);
    EXPECT_EQ(manager->PayoutCount(), 0);
    Destroy(toy);
    Frame();
    // Two coins at once: the first clears the pin, the second pays nothing.
    const Vector3 p = pin->transform->Position();
    CoinSpawner::Instance()->SpawnCoinAtPoint(p + Vector3(-0.3f, 0.9f, 0), true);
    CoinSpawner::Instance()->SpawnCoinAtPoint(p + Vector3(0.3f, 0.9f, 0), true);
    Advance(1);
    EXPECT_EQ(manager->PayoutCount(), 1);
}

TEST_F(RewardPin, TheSavedPinAndCountdownComeBackAndAPinTheFieldLacksLightsNone) {
    struct Case {
        int savedPin;
        float savedTimer;
        int expectPin;
        bool logged;
    };
    const int count = static_cast<int>(manager->pins.size());
    // The index count is one past the last pin and -5 lies below the -1 that means none. Both
    // light nothing and are logged, while a saved -1 is ordinary and silent.
    for (const Case c : {Case{7, 33, 7, false}, Case{-1, 44, -1, false}, Case{count, 55, -1, true},
                         Case{-5, 66, -1, true}}) {
        SCOPED_TRACE(c.savedPin);
        GameData d;
        d.pinData = {c.savedPin, c.savedTimer};
        ASSERT_TRUE(SaveFile::Save(dataDir.string(), d));
        // The old scene is destroyed before the new one is made, so the two never overlap; manager
        // points at nothing usable until it is fetched again.
        scene.reset();
        scene = std::make_unique<Scene>();
        const int problems = Log::ProblemCount();
        MachineSceneSettings settings;
        settings.starterCoins = 0;
        BuildAndLoad(settings);
        manager = PinRewardManager::Instance();
        EXPECT_EQ(manager->currentRewardPinID, c.expectPin);
        // Exact because nothing has counted down since the load; a frame run before this line
        // would break it.
        EXPECT_FLOAT_EQ(manager->currentRewardTimer, c.savedTimer) << "the countdown is kept in every case";
        EXPECT_EQ(Lit(), c.expectPin < 0 ? nullptr : manager->pins[static_cast<size_t>(c.expectPin)].Get());
        EXPECT_EQ(Log::ProblemCount() > problems, c.logged);
    }
}
