// Catching: what falls into a catcher is taken off the field and paid, once.
#include "GameFixture.h"

#include "Assets/Scripts/CoinCatcher.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/NotifyText.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

// Most tests hand a body straight to OnTriggerEnter, which fixes the moment of the catch and the
// catcher that gets it; only the last one leaves the catch to physics.
class Catching : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartStillMachine();
        coins = CoinManager::Instance();
        catcher = machine.payingCatcher;
        killer = machine.killerCatchers.front();
    }
    /// A body made from a template well away from the machine, registered as dropping does.
    Collider* Body(bool _token) {
        // The flag picks both the template and the registry list, so the two must agree for a
        // catch to be credited as the right kind.
        GameObject* go = Instantiate(_token ? *machine.tokenTemplate : *machine.coinTemplate,
                                     Vector3(40, 40, 40), Math::identity);
        go->SetActive(true);
        coins->AddCoin(go->transform, _token);
        return go->GetComponent<Collider>();
    }
    CoinManager* coins = nullptr;
    CoinCatcher* catcher = nullptr;
    CoinCatcher* killer = nullptr;
};

TEST_F(Catching, ACaughtCoinLeavesTheRegistryAtOnceAndCreditsWhenItsIconArrives) {
    // Counted before Body adds the coin, so an equal count after the catch means that this one was
    // taken out again.
    const size_t registered = coins->currentCoins.size();
    Collider* coin = Body(false);
    // A Ref reads false once its object is destroyed. That has happened by the next frame, while
    // the registry entry goes within the call.
    Ref<GameObject> obj = coin->gameObject;
    const int bank = coins->coinsRemaining;
    catcher->OnTriggerEnter(*coin);
    EXPECT_EQ(coins->currentCoins.size(), registered);
    EXPECT_EQ(coins->coinsRemaining, bank);
    Frame();
    EXPECT_FALSE(obj);
    Advance(0.5f);
    EXPECT_EQ(coins->coinsRemaining, bank + 1);
    EXPECT_EQ(coins->XP, 1);
}

TEST_F(Catching, ACaughtTokenIsCreditedAtOnceWithoutAnIcon) {
    Collider* token = Body(true);
    catcher->OnTriggerEnter(*token);
    EXPECT_EQ(coins->tokens, 1);
    EXPECT_EQ(coins->XP, 1);
    EXPECT_TRUE(coins->currentTokens.empty());
    EXPECT_EQ(UIManager::Instance()->IconsInFlight(), 0);
}

TEST_F(Catching, AKillerRemovesWithoutPayingAndStartsNoBurst) {
    Collider* coin = Body(false);
    const int bank = coins->coinsRemaining;
    killer->OnTriggerEnter(*coin);
    // Longer than the second and a half after which a burst is announced, so a wrongly started one
    // would have left its text.
    Advance(2);
    EXPECT_EQ(coins->coinsRemaining, bank);
    EXPECT_EQ(coins->XP, 0);
    EXPECT_EQ(killer->KilledCount(), 1);
    EXPECT_EQ(UIManager::Instance()->notifyText->text->text, "");
}

TEST_F(Catching, ABodyEnteringTwoTriggersOfOneCatcherInOneStepIsPaidOnce) {
    Collider* coin = Body(false);
    catcher->OnTriggerEnter(*coin);
    // No frame has run in between, so the body still exists and the catcher itself must know that
    // it was taken.
    catcher->OnTriggerEnter(*coin); // the second trigger collider of the same catcher
    Advance(1);
    EXPECT_EQ(catcher->PaidCount(), 1);
    EXPECT_EQ(coins->XP, 1);
}

TEST_F(Catching, ABodyStraddlingTwoCatchersIsTakenByTheFirstOnly) {
    Collider* coin = Body(false);
    catcher->OnTriggerEnter(*coin);
    killer->OnTriggerEnter(*coin); // the gutter beside the paying catcher, in the same step
    Advance(1);
    EXPECT_EQ(catcher->PaidCount(), 1);
    EXPECT_EQ(killer->KilledCount(), 0);
    // The starting bank of 20 and one coin; a second payment would make it 22.
    EXPECT_EQ(coins->coinsRemaining, 21);
}

TEST_F(Catching, ABurstEndsWithOneNoticeOfItsSizeAboutASecondAndAHalfAfterTheLastCatch) {
    NotifyText* notice = UIManager::Instance()->notifyText;
    // The test's own table, so the text shown tells which burst size was reached: ten catches give
    // "Ten", not ten times "One".
    notice->notifies = {{1, "One"}, {10, "Ten"}};
    for (int i = 0; i < 10; ++i) {
        catcher->OnTriggerEnter(*Body(false));
        Advance(0.2f);
    }
    EXPECT_EQ(notice->text->text, "");
    // The loop ended 0.2 s after the last catch, so this makes 1.4 s and the next step 1.6 s,
    // either side of the 1.5 s wait. Catches 0.2 s apart keep the burst going.
    Advance(1.2f);
    EXPECT_EQ(notice->text->text, "") << "1.4 s after the last catch";
    Advance(0.2f);
    EXPECT_EQ(notice->text->text, "Ten");
}

TEST_F(Catching, AnEverythingKillerRemovesTheWholeHierarchyOfAnythingElse) {
    CoinCatcher* net = machine.killerCatchers.back();
    // Guards the order of the list, where the last killer is the one that takes anything.
    ASSERT_TRUE(net->isEverythingKiller);
    GameObject* root = GameObject::Create("crate");
    GameObject* part = GameObject::Create("lid", root->transform);
    auto* box = part->AddComponent<BoxCollider>();
    Ref<GameObject> rootRef = root;
    // Only the child has a collider and neither object is registered as a coin or token, yet the
    // parent must go as well.
    net->OnTriggerEnter(*box);
    Frame();
    EXPECT_FALSE(rootRef);
}

TEST_F(Catching, CoinsPushedOffTheFrontEdgeFallIntoTheCatcherAndArePaid) {
    // A coin lying flat just past the front edge drops into the tray below.
    GameObject* go =
        Instantiate(*machine.coinTemplate, Vector3(0, 0.3f, machine.playfieldMin.z - 0.2f), Math::identity);
    go->SetActive(true);
    coins->AddCoin(go->transform, false);
    Ref<GameObject> coin = go;
    Advance(3);
    EXPECT_FALSE(coin);
    // Shows that the paying catcher took the coin; a killer would also have destroyed it, but
    // without this count.
    EXPECT_EQ(catcher->PaidCount(), 1);
}
