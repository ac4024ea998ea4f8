// Dropping coins with the pointer: the bands of the screen, holding, letting go, paying.
#include "GameFixture.h"

#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/PrizeManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

class Dropping : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartStillMachine();
        coins = CoinManager::Instance();
        spawner = CoinSpawner::Instance();
        // Taken before any touch, so Made reports only the bodies that the test itself produced.
        onField = coins->currentCoins.size() + coins->currentTokens.size();
    }
    // Holds only while nothing that was on the field at the start is taken off it, since removals
    // are not counted separately.
    size_t Made() const { return coins->currentCoins.size() + coins->currentTokens.size() - onField; }
    /// The body made last: the list that grew since the last look.
    Transform* Newest() {
        // Chance decides whether a body is a coin or a token, so both lists have to be considered.
        // A token list longer than at the last look holds the new body at its end; otherwise it is
        // the last coin. Look after each body made: a token noticed late would hide a coin made
        // after it.
        Transform* newest = coins->currentTokens.size() > tokensSeen ? coins->currentTokens.back().Get()
                                                                     : coins->currentCoins.back().Get();
        tokensSeen = coins->currentTokens.size();
        return newest;
    }
    CoinManager* coins = nullptr;
    CoinSpawner* spawner = nullptr;
    size_t onField = 0;
    size_t tokensSeen = 0;
};

TEST_F(Dropping, ATouchInTheLowerBandMakesAHeldCoinPaidAtOnceThatDropsWhenReleased) {
    const int bank = coins->coinsRemaining;
    // Kept to show that one body takes at least half a second off the prize timer; the 1e-4 below
    // only allows for rounding.
    const float prizeTimer = PrizeManager::Instance()->currentSpawnTimer;
    Press({0.5f, 0.4f});
    ASSERT_EQ(Made(), 1u);
    EXPECT_EQ(coins->coinsRemaining, bank - 1);
    EXPECT_LE(PrizeManager::Instance()->currentSpawnTimer, prizeTimer - 0.5f + 1e-4f)
        << "a made body brings the prize closer";
    Transform* coin = Newest();
    const Vector3 held = coin->Position();
    EXPECT_NEAR(held.x, machine.camera->transform->Position().x, 0.5f) << "under the finger's x";
    EXPECT_FALSE(coin->GetComponent<Collider>()->Enabled());
    // Half a second is long enough for a free body to fall visibly, as the check after the release
    // shows.
    Advance(0.5f);
    EXPECT_NEAR(coin->Position().y, held.y, 1e-3f) << "frozen while held";
    Release({0.5f, 0.4f});
    EXPECT_TRUE(coin->GetComponent<Collider>()->Enabled());
    EXPECT_TRUE(DailyPlinkoManager::Instance()->coinDropped);
    Advance(0.3f);
    EXPECT_LT(coin->Position().y, held.y - 0.5f) << "it falls once let go";
}

TEST_F(Dropping, TouchesBeginningAtTheScreenEdgesMakeNothingUntilTheNextTouch) {
    // The two edges differ. A touch begun at 0.99 makes nothing even when it moves to 0.4, whereas
    // one begun at 0.03 makes its coin as soon as it slides up to 0.2.
    Press({0.5f, 0.99f});
    MoveTo({0.5f, 0.4f});
    Advance(0.2f);
    EXPECT_EQ(Made(), 0u);
    Release({0.5f, 0.4f});
    Press({0.5f, 0.03f});
    EXPECT_EQ(Made(), 0u);
    MoveTo({0.5f, 0.2f}); // slides up into the band while held
    EXPECT_EQ(Made(), 1u);
    Release({0.5f, 0.2f});
}

TEST_F(Dropping, TheUpperBandPlacesByARayOntoTheDropAreaOnly) {
    const Transform* dropArea = scene->FindWithTag("SpawnArea")->transform;
    // Projects a point half a unit in front of the drop area's centre onto the screen, so the
    // touch follows the camera and not a fixed height. The two asserts then make sure that the
    // point lies in the upper band, as a press elsewhere would test other behaviour.
    const Vector3 top = machine.camera->WorldToViewportPoint(dropArea->Position() - Vector3(0, 0, 0.5f));
    ASSERT_GT(top.y, 0.7f) << "the drop area shows in the upper band";
    ASSERT_LT(top.y, 0.98f);
    Press({0.5f, top.y});
    ASSERT_EQ(Made(), 1u);
    EXPECT_NEAR(Newest()->Position().z, dropArea->Position().z - 0.5f - 0.03f, 0.05f)
        << "just in front of it";
    Release({0.5f, top.y});
}

TEST_F(Dropping, WithOneCoinLeftASecondTouchWhileHoldingMakesNothing) {
    coins->coinsRemaining = 1;
    Press({0.3f, 0.4f});
    // The press spends the last coin, not the release. The bank is therefore already at 0 when the
    // second touch comes, and Made stays at 1.
    EXPECT_EQ(coins->coinsRemaining, 0);
    Release({0.3f, 0.4f});
    Press({0.6f, 0.4f});
    EXPECT_EQ(Made(), 1u);
    Release({0.6f, 0.4f});
}

TEST_F(Dropping, AHeldCoinWaitsInTheAirWhileAnotherCoinIsClose) {
    Press({0.5f, 0.4f});
    Transform* held = Newest();
    const Vector3 at = held->Position();
    // Never passed to AddCoin, so it does not count as made. It is frozen so that it stays 0.2
    // beside the held coin for the whole wait.
    GameObject* other = Instantiate(*machine.coinTemplate, at + Vector3(0.2f, 0, 0), Math::identity);
    other->SetActive(true);
    other->GetComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeAll;
    Release({0.5f, 0.4f});
    Advance(0.5f);
    // The release has already been given. The coin remembers it and lets go by itself once the
    // neighbour is gone, without another touch.
    EXPECT_FALSE(held->GetComponent<Collider>()->Enabled()) << "still held";
    EXPECT_NEAR(held->Position().y, at.y, 1e-3f);
    Destroy(other);
    // Two frames leave room for the destruction to take effect and for the held coin to notice it.
    Frame();
    Frame();
    EXPECT_TRUE(held->GetComponent<Collider>()->Enabled());
}

TEST_F(Dropping, TheTokenChanceDecidesEveryBody) {
    // Chances of 0 and 100 leave nothing to luck, so the test needs no seed.
    spawner->tokenChancePercent = 0;
    for (int i = 0; i < 20; ++i)
        spawner->SpawnCoinAtPoint({0, 12, 4.1f}, true);
    EXPECT_EQ(coins->currentTokens.size(), 0u);
    spawner->tokenChancePercent = 100;
    for (int i = 0; i < 20; ++i)
        spawner->SpawnCoinAtPoint({0, 12, 4.1f}, true);
    EXPECT_EQ(coins->currentTokens.size(), 20u);
}

TEST_F(Dropping, DuringPlinkoTheOneFreeCoinCostsNothingAndNoSecondFollows) {
    DailyPlinkoManager* plinko = DailyPlinkoManager::Instance();
    plinko->isActive = true;
    // A round in progress whose coin has not been dropped yet is what makes the next one free.
    plinko->coinDropped = false;
    const int bank = coins->coinsRemaining;
    Press({0.5f, 0.4f});
    Release({0.5f, 0.4f});
    EXPECT_EQ(coins->coinsRemaining, bank);
    EXPECT_TRUE(plinko->coinDropped);
    Advance(0.5f);
    Press({0.5f, 0.4f});
    Release({0.5f, 0.4f});
    // The first release set coinDropped, so the second touch adds nothing although the bank still
    // has coins.
    EXPECT_EQ(Made(), 1u);
}
