// Prizes: when the next one drops, what drops, winning and selling, restoring the saved field,
// and a prize's rarity look and landing blast.
#include "GameFixture.h"

#include "Assets/Scripts/CoinCatcher.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinTowerRoot.h"
#include "Assets/Scripts/Prize.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/ShakeManager.h"
#include "Assets/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

#include <set>

// Starts a still machine for the test, then drives the PrizeManager through its public fields and
// methods: a test sets the timer, fills the list of prizes or calls a spawn, win or load, and
// reads the same fields back. Timer effects and destruction show after a frame has run, so the
// order of Destroy, Frame and the check matters. Prizes placed by hand are entered in the
// manager's list and count like real drops. Coin towers stay off that list and are counted by
// searching the scene.
class Prizes : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartStillMachine();
        prizes = PrizeManager::Instance();
    }
    /// A prize of template _index lying on the field, as a drop or a load leaves it.
    Prize* OnField(int _index, PrizeType _type = PrizeType::COMMON) {
        GameObject* go = Instantiate(*prizes->possiblePrizes[size_t(_index)]->gameObject, Vector3(0, 3, -4),
                                     Math::identity);
        go->SetActive(true);
        auto* p = go->GetComponent<Prize>();
        p->prizeID = _index;
        // Set before a frame runs, because the prize takes its rarity material during the frame,
        // not here.
        p->prizeType = _type;
        // Instantiate does not register the copy. Without this entry the manager would see an
        // empty field and cut its timer to 20 seconds.
        prizes->currentPrizes.push_back(p);
        return p;
    }
    // Towers still standing. One already passed to Destroy can be found in the scene until the
    // next frame, so it is counted as 0.
    int Towers() const {
        int n = 0;
        for (CoinTowerRoot* t : scene->FindObjectsOfType<CoinTowerRoot>())
            n += t->gameObject->IsDestroying() ? 0 : 1;
        return n;
    }
    PrizeManager* prizes = nullptr;
};

// ---------------------------------------------------------------- the toys

TEST_F(Prizes, EveryToyIsATaggedBodyUnderItsOwnNameSizedToRideThePile) {
    ASSERT_GE(prizes->possiblePrizes.size(), 12u);
    std::set<std::string> names;
    for (const auto& t : prizes->possiblePrizes) {
        const GameObject* toy = t->gameObject;
        SCOPED_TRACE(toy->name);
        EXPECT_FALSE(toy->ActiveSelf()) << "a template";
        EXPECT_TRUE(toy->CompareTag("Toy"));
        // insert gives false in second when the name is already in the set, so the failure is
        // reported at the toy that repeats it.
        EXPECT_TRUE(names.insert(toy->name).second) << "names tell the prizes apart";
        EXPECT_EQ(toy->name.find('('), std::string::npos) << "the pop-up cuts the name at a bracket";
        ASSERT_TRUE(toy->GetComponent<Prize>());
        ASSERT_TRUE(toy->GetComponent<Rigidbody>());
        auto* hull = toy->GetComponent<ConvexHullCollider>();
        ASSERT_TRUE(hull);
        EXPECT_GE(hull->points.size(), 6u) << "a solid, not a flat card";
        // Bigger than a coin, so it reads at a glance, but not a wall across the pile.
        const Vector3 size = toy->GetComponent<MeshRenderer>()->mesh->LocalBounds().Size();
        // Taken in the mesh's own space, so a scale on the toy's transform is not counted. With a
        // coin radius of 0.5 a coin is 1 wide, and the longest side must lie between 1.15 and 3.
        const float longest = std::max({size.x, size.y, size.z});
        const float coin = 2 * Templates::coinRadius;
        EXPECT_GT(longest, 1.15f * coin);
        EXPECT_LT(longest, 3.f * coin);
        const Prize* prize = toy->GetComponent<Prize>();
        ASSERT_EQ(prize->materials.size(), 3u);
        // The list is indexed by rarity: entry 1 is what a rare prize wears. Entry 0 may be empty,
        // since a common prize keeps its own materials.
        EXPECT_TRUE(prize->materials[1] && prize->materials[2]);
        EXPECT_TRUE(prize->prizeSprite) << "a placeholder until the pictures are rendered";
    }
}

// ---------------------------------------------------------------- the timed drop

TEST_F(Prizes, AnEmptyFieldBringsTheNextDropWithinTwentySeconds) {
    prizes->currentSpawnTimer = 120;
    Frame();
    // The frame that applies the cap must leave the full 20. Capping first and then taking off a
    // 0.02 step would give 19.98 and fail.
    EXPECT_NEAR(prizes->currentSpawnTimer, 20, 1e-4f);
    Advance(10);
    EXPECT_NEAR(prizes->currentSpawnTimer, 10, 1e-3f);
}

TEST_F(Prizes, WithAPrizeOnTheFieldTheTimerRunsTheFullInterval) {
    OnField(0);
    prizes->currentSpawnTimer = 120;
    Advance(30);
    EXPECT_NEAR(prizes->currentSpawnTimer, 90, 0.02f); // 1500 frames of float steps
}

TEST_F(Prizes, TheTimerRunningOutDropsOnceAndRestarts) {
    // One prize on the field keeps the 20 second cap away, so the restarted timer can be read as
    // 120.
    OnField(0);
    // Less than one 0.02 step, so a single frame takes the timer past zero.
    prizes->currentSpawnTimer = 0.01f;
    Random::InitState(3); // a draw that brings a prize, not a tower
    Frame();
    // The interval is set afresh, not added to the overshoot: 0.01 - 0.02 + 120 would be 119.99,
    // outside the tolerance.
    EXPECT_NEAR(prizes->currentSpawnTimer, 120, 1e-3f);
    // The placed prize plus one drop. Towers are included, so the sum is 2 whichever kind the draw
    // brings.
    ASSERT_EQ(prizes->currentPrizes.size() + size_t(Towers()), 2u);
}

TEST_F(Prizes, AFullFieldDropsNothingAndRestartsTheTimer) {
    for (int i = 0; i < prizes->maxPrizes; ++i)
        OnField(i);
    prizes->currentSpawnTimer = 0.01f;
    Frame();
    EXPECT_NEAR(prizes->currentSpawnTimer, 120, 1e-3f);
    EXPECT_EQ(int(prizes->currentPrizes.size()), prizes->maxPrizes);
    // A full field holds back towers as well, not just prizes.
    EXPECT_EQ(Towers(), 0);
}

TEST_F(Prizes, FortyDroppedCoinsTakeTwentySecondsAndAnOverdueDropComesNextFrame) {
    OnField(0);
    prizes->currentSpawnTimer = 15;
    for (int i = 0; i < 40; ++i)
        prizes->ReduceSpawnTime(0.5f);
    // 15 - 40 * 0.5 = -5. The timer is not stopped at zero, and the reduction itself drops
    // nothing; the drop waits for the frame below.
    EXPECT_NEAR(prizes->currentSpawnTimer, -5, 1e-4f);
    Frame();
    EXPECT_NEAR(prizes->currentSpawnTimer, 120, 1e-3f);
}

TEST_F(Prizes, APrizeGoneWithoutAWinNoLongerCountsAgainstTheField) {
    // A prize taken by a gutter is not reported: its entry is purged before the field is counted.
    std::vector<Prize*> field;
    for (int i = 0; i < prizes->maxPrizes; ++i)
        field.push_back(OnField(i));
    // Destroyed without WonPrize, so the manager has to notice the loss by itself.
    Destroy(field[2]->gameObject);
    Frame();
    EXPECT_EQ(int(prizes->currentPrizes.size()), prizes->maxPrizes - 1);
    prizes->currentSpawnTimer = 0.01f;
    Random::InitState(3);
    Frame();
    // The freed place takes exactly one drop. If that is a tower, the list stays one short and the
    // tower makes up the sum.
    EXPECT_EQ(int(prizes->currentPrizes.size()) + Towers(), prizes->maxPrizes);
}

// ---------------------------------------------------------------- what drops

TEST_F(Prizes, OneDropInTenIsAHeavyTowerThatStaysOffThePrizeList) {
    int towers = 0;
    std::set<int> ids;
    for (int i = 0; i < 200; ++i) {
        const int before = Towers();
        prizes->SpawnPrize();
        if (Towers() > before) {
            ++towers;
            // Earlier rounds removed their towers, so the last one found is the one just made.
            EXPECT_FLOAT_EQ(scene->FindObjectsOfType<CoinTowerRoot>().back()->massMulti, 8);
        }
        // Clear the field, so the drops never run out of prizes.
        for (const auto& p : prizes->currentPrizes) {
            ids.insert(p->prizeID);
            Destroy(p->gameObject);
        }
        for (CoinTowerRoot* t : scene->FindObjectsOfType<CoinTowerRoot>())
            Destroy(t->gameObject);
        prizes->currentPrizes.clear();
        // Lets the destroyed objects really go, so the next round starts from an empty scene.
        Frame();
    }
    EXPECT_GT(towers, 8);
    // 200 drops at one in ten give about 20 towers with a spread of about 4, so 9 to 35 are
    // accepted.
    EXPECT_LT(towers, 36);
    EXPECT_EQ(ids.size(), prizes->possiblePrizes.size()) << "every prize can drop";
}

TEST_F(Prizes, ADroppedPrizeIsNeverOneAlreadyOnTheField) {
    const int count = int(prizes->possiblePrizes.size());
    // Leaves a single free template, the last index, so the next prize can have no other id.
    for (int i = 0; i < count - 1; ++i)
        OnField(i);
    // Lifts the field's limit out of the way, so that running out of different prizes is what
    // stops the drops.
    prizes->maxPrizes = 100;
    // A try may bring a tower instead of the missing prize, hence up to 30 of them.
    for (int tries = 0; tries < 30 && int(prizes->currentPrizes.size()) < count; ++tries)
        prizes->SpawnPrize();
    ASSERT_EQ(int(prizes->currentPrizes.size()), count);
    EXPECT_EQ(prizes->currentPrizes.back()->prizeID, count - 1);
    EXPECT_FALSE(prizes->currentPrizes.back()->exploded) << "a fresh drop has not landed yet";
    // Every prize on the field: the next prize drop brings nothing (and never hangs).
    for (int i = 0; i < 30; ++i)
        prizes->SpawnPrize();
    EXPECT_EQ(int(prizes->currentPrizes.size()), count);
}

TEST_F(Prizes, RaritiesComeAtTheirChances) {
    int rare = 0, epic = 0, n = 0;
    for (int i = 0; i < 3000; ++i) {
        prizes->SpawnPrize();
        for (const auto& p : prizes->currentPrizes) {
            rare += p->prizeType == PrizeType::RARE;
            epic += p->prizeType == PrizeType::EPIC;
            // Counts prizes and not drops: towers are left out, so the shares below are of roughly
            // 2700 prizes from 3000 drops.
            ++n;
            Destroy(p->gameObject);
        }
        prizes->currentPrizes.clear();
        for (CoinTowerRoot* t : scene->FindObjectsOfType<CoinTowerRoot>())
            Destroy(t->gameObject);
        if (i % 50 == 0) Frame();
    }
    // 5 % rare, 0.95 % epic of the prizes.
    EXPECT_NEAR(double(rare) / n, 0.05, 0.015);
    // About 26 epic prizes are expected among 2700; the tolerance accepts roughly 10 to 41.
    EXPECT_NEAR(double(epic) / n, 0.0095, 0.006);
}

// ---------------------------------------------------------------- winning and selling

TEST_F(Prizes, WinsCountByPrizeAndRarityAndASaleLeavesTheEntry) {
    auto win = [&](int _index, PrizeType _type) {
        Prize* p = OnField(_index, _type);
        // Destroy only marks the object, so its transform is still valid for WonPrize until the
        // frame below.
        Destroy(p->gameObject);
        prizes->WonPrize(p->transform);
        Frame();
    };
    win(3, PrizeType::COMMON);
    win(3, PrizeType::COMMON);
    win(3, PrizeType::RARE);
    // Id and rarity together make the key: the two common wins share one entry with count 2, and
    // the rare one gets its own.
    ASSERT_EQ(prizes->prizeCollections.size(), 2u);
    EXPECT_EQ(prizes->prizeCollections[0], (PrizeCollectionData{3, 2, false, PrizeType::COMMON}));
    EXPECT_EQ(prizes->prizeCollections[1], (PrizeCollectionData{3, 1, false, PrizeType::RARE}));
    prizes->RemovePrizeFromCollection(3, PrizeType::COMMON);
    prizes->RemovePrizeFromCollection(7, PrizeType::COMMON); // none held: nothing happens
    ASSERT_EQ(prizes->prizeCollections.size(), 2u);
    EXPECT_EQ(prizes->prizeCollections[0].prizeCount, 1);
    // Selling lowers the entry's count from 2 to 1 but not the total of wins.
    EXPECT_EQ(prizes->wonCount, 3);
}

TEST_F(Prizes, AWinRestartsTheIntervalAndTheLastOneLetsTheCapIn) {
    Prize* first = OnField(1);
    Prize* second = OnField(2);
    prizes->currentSpawnTimer = 30;
    prizes->WonPrize(first->transform);
    Destroy(first->gameObject);
    EXPECT_EQ(prizes->currentSpawnTimer, 120);
    Frame();
    // The second prize is still on the field, so the cap stays off and one step is all that is
    // taken from 120.
    EXPECT_NEAR(prizes->currentSpawnTimer, 120 - frameStep, 1e-4f);
    prizes->WonPrize(second->transform);
    Destroy(second->gameObject);
    EXPECT_EQ(prizes->currentSpawnTimer, 120);
    EXPECT_TRUE(prizes->currentPrizes.empty());
    Frame();
    // With the list empty the cap applies again and cuts the restarted 120 to 20.
    EXPECT_EQ(prizes->currentSpawnTimer, 20);
}

TEST_F(Prizes, APrizeFallingIntoThePayingCatcherJoinsTheCollection) {
    Prize* p = OnField(5, PrizeType::EPIC);
    // Turns false once the object is gone, which a plain pointer could not show.
    Ref<GameObject> body = p->gameObject;
    machine.payingCatcher->OnTriggerEnter(*p->GetComponent<Collider>());
    Frame();
    EXPECT_FALSE(body);
    ASSERT_EQ(prizes->prizeCollections.size(), 1u);
    EXPECT_EQ(prizes->prizeCollections[0], (PrizeCollectionData{5, 1, false, PrizeType::EPIC}));
    // A gutter takes a prize without paying.
    Prize* lost = OnField(6);
    machine.killerCatchers.front()->OnTriggerEnter(*lost->GetComponent<Collider>());
    Frame();
    EXPECT_EQ(prizes->prizeCollections.size(), 1u);
    EXPECT_TRUE(prizes->currentPrizes.empty());
}

// ---------------------------------------------------------------- restoring the saved field

TEST_F(Prizes, ALoadRestoresTheSavedPrizesAndTakesOverTheTimer) {
    const float initial = prizes->currentSpawnTimer;
    prizes->LoadPrizes({}, 77);
    EXPECT_EQ(prizes->currentSpawnTimer, initial) << "no prizes saved: the timer keeps its value";

    const Quaternion turn = Math::Euler(0, 90, 0);
    // One past the last valid index.
    const int unknown = int(prizes->possiblePrizes.size());
    // Measured from the origin, the first lies at exactly 50 and the second at about 50.0001, so
    // the limit itself still counts as inside.
    prizes->LoadPrizes({{2, {0, 0, 50}, turn, false, PrizeType::EPIC},       // exactly 50 away: restored
                        {3, {0, 0.1f, 50}, turn, false, PrizeType::COMMON},  // beyond 50: skipped
                        {unknown, {0, 1, -4}, turn, false, PrizeType::RARE}, // no such prize: skipped
                        {4, {1, 1, -4}, turn, true, PrizeType::COMMON}},     // shiny: comes back rare
                       77);
    EXPECT_EQ(prizes->currentSpawnTimer, 77);
    ASSERT_EQ(prizes->currentPrizes.size(), 2u);
    // Skipped records leave no gaps: the first and fourth saved prizes become entries 0 and 1, in
    // saved order.
    const Prize* a = prizes->currentPrizes[0];
    const Prize* b = prizes->currentPrizes[1];
    EXPECT_EQ(a->prizeID, 2);
    EXPECT_EQ(a->prizeType, PrizeType::EPIC);
    EXPECT_TRUE(Math::VectorsEqual(a->transform->Position(), {0, 0, 50}));
    EXPECT_TRUE(a->exploded) << "restored prizes do not shake the coins";
    EXPECT_EQ(b->prizeID, 4);
    EXPECT_EQ(b->prizeType, PrizeType::RARE);
    EXPECT_EQ(a->Name(), prizes->possiblePrizes[2]->Name() + "(Clone)");
}

// ---------------------------------------------------------------- the prize's look and landing

TEST_F(Prizes, ARarePrizeWearsItsMaterialOnEverySlotAndACommonOneKeepsItsOwn) {
    Prize* common = OnField(0, PrizeType::COMMON);
    Prize* rare = OnField(1, PrizeType::RARE);
    // A copy, not a reference, so it still holds the old materials after the frame.
    const auto own = common->GetComponent<MeshRenderer>()->materials;
    const size_t slots = rare->GetComponent<MeshRenderer>()->materials.size();
    Frame();
    EXPECT_EQ(common->GetComponent<MeshRenderer>()->materials, own);
    const auto& worn = rare->GetComponent<MeshRenderer>()->materials;
    ASSERT_EQ(worn.size(), slots) << "the number of slots is kept";
    for (const auto& m : worn)
        EXPECT_EQ(m, rare->materials[1]);
}

TEST_F(Prizes, AFreshPrizeShakesTheCoinsOnceWhereItLands) {
    Prize* p = OnField(0);
    p->exploded = false;
    ShakeManager* shakes = ShakeManager::Instance();
    // The counter runs on for the manager, so the test compares with its value at the start.
    const int before = shakes->BlastCount();
    GameObject* wall = scene->FindWithTag("BackWall");
    ASSERT_TRUE(wall);
    Collision touch;
    touch.collider = wall->GetComponent<Collider>();
    touch.gameObject = wall;
    touch.transform = wall->transform;
    touch.contacts = {{{0, 1, 2}, {0, 0, -1}, 0}};
    p->OnCollisionEnter(touch); // the back wall on the way down does not count
    EXPECT_EQ(shakes->BlastCount(), before);
    // The wall must not use up the one blast, or the real landing below would stay silent.
    EXPECT_FALSE(p->exploded);

    // Dropped onto the pile for real: the first landing blasts, later contacts do not.
    for (int i = 0; i < 6; ++i) {
        // Six coins in a row from x = -4 to 4. The prize comes down at x = 0, between those at
        // -0.8 and 0.8.
        GameObject* coin = Instantiate(*machine.coinTemplate, Vector3(float(i) * 1.6f - 4, 0.1f, -4.f),
                                       Math::Euler(0, 0, 0));
        coin->SetActive(true);
        CoinManager::Instance()->AddCoin(coin->transform, false);
    }
    p->GetComponent<Rigidbody>()->SetPosition({0, 3, -4});
    // Long enough to fall from height 3 and go on touching the pile, so a second blast would show
    // in the count.
    Advance(3);
    EXPECT_TRUE(p->exploded);
    EXPECT_EQ(shakes->BlastCount(), before + 1);
}
