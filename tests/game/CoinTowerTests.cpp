// Coin towers and coin showers: many coins entering the machine at once, each registered with
// the coin bank exactly once; and the blast that scatters the coins where a prize lands.
#include "GameFixture.h"

#include "Assets/Scripts/CoinCatcher.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinShower.h"
#include "Assets/Scripts/CoinTowerRoot.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/SaveFile.h"
#include "Assets/Scripts/ShakeManager.h"
#include "Assets/Scripts/TokenPowerManager.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

// Drops coin towers and coin showers into the machine and checks that their coins reach the bank's
// lists once each, at the right moment, and that the blast moves only what it should. Objects are
// copied from the templates held by TokenPowerManager, then game time is advanced and the lists
// currentCoins and currentTokens are counted. Registered finds duplicates of one coin, while Live
// counts the entries whose object still exists. Anything that may be destroyed during a test is
// held in a Ref, which then reads as false.
class Towers : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartStillMachine();
        coins = CoinManager::Instance();
        powers = TokenPowerManager::Instance();
    }
    /// A tower from _template, at _at; its behaviour's fields may be set before its first frame.
    CoinTowerRoot* Tower(const Ref<Transform>& _template, Vector3 _at, Quaternion _rot = Math::identity) {
        GameObject* go = Instantiate(*_template->gameObject, _at, _rot);
        go->SetActive(true);
        return go->GetComponent<CoinTowerRoot>();
    }
    // Counts over both lists, so a coin listed twice, or once as a coin and once as a token, gives
    // 2.
    int Registered(const Transform* _t) const {
        auto same = [_t](const Ref<Transform>& r) { return r.Get() == _t; };
        return int(std::count_if(coins->currentCoins.begin(), coins->currentCoins.end(), same) +
                   std::count_if(coins->currentTokens.begin(), coins->currentTokens.end(), same));
    }
    // An entry can outlive its object, so the size of a list may be larger than the number of
    // coins really there.
    int Live(const std::vector<Ref<Transform>>& _list) const {
        return int(
            std::count_if(_list.begin(), _list.end(), [](const Ref<Transform>& r) { return bool(r); }));
    }
    CoinManager* coins = nullptr;
    TokenPowerManager* powers = nullptr;
};

// ---------------------------------------------------------------- the tower

TEST_F(Towers, CoinsAppearOneEveryFiftiethOfASecondEachRegisteredAsItShows) {
    CoinTowerRoot* tower = Tower(powers->coinTowerPrefab, {0, 1.2f, 2});
    Ref<GameObject> root = tower->gameObject;
    const int n = root->transform->ChildCount();
    ASSERT_GE(n, 10);
    Frame(); // the first frame: set up, and the first coin shows
    EXPECT_EQ(Live(coins->currentCoins), 1);
    // One coin came with the first frame and one comes with each of these two, which makes three.
    Frame();
    Frame();
    EXPECT_EQ(Live(coins->currentCoins), 3);
    int shown = 0;
    for (int i = 0; i < n; ++i)
        shown += root->transform->GetChild(i)->gameObject->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3) << "the coins still to come stay hidden";
    // Time for n coins when only n - 3 are still to come, so the last has surely appeared.
    Advance(0.02f * float(n));
    EXPECT_EQ(Live(coins->currentCoins), n);
    // The total alone could hide one coin listed twice and another missing, so each coin is
    // checked by itself.
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(Registered(root->transform->GetChild(i)), 1) << "coin " << i;
    // One heavy compound body: the root's mass times the factor.
    EXPECT_FLOAT_EQ(root->GetComponent<Rigidbody>()->mass, tower->BaseMass() * tower->massMulti);
    EXPECT_EQ(CoinTowerRoot::DroppedCount(), 1);
}

TEST_F(Towers, ATokenTowerRegistersTokensAndAPreRegisteredCoinIsNotListedTwice) {
    CoinTowerRoot* tower = Tower(powers->coinTowerPrefab, {0, 1.2f, 2});
    // Set before the first frame, since the first coin is registered in that frame.
    tower->isToken = true;
    Transform* first = tower->transform->GetChild(0);
    // Listed as a coin although the tower brings tokens, so the tower must find it in the other
    // list too. It then adds one token fewer than it has children.
    coins->AddCoin(first, false); // a placer that lists the coins itself
    Advance(1);
    EXPECT_EQ(Live(coins->currentTokens), tower->transform->ChildCount() - 1);
    EXPECT_EQ(Registered(first), 1);
}

TEST_F(Towers, TiltedJustToTheLimitItStandsAndBeyondItBreaksIntoLooseCoins) {
    struct Case {
        float tilt; // degrees from the vertical
        bool breaks;
    };
    // A tower tilted by t has an up vector whose y is cos t, and it breaks below 0.7, at about
    // 45.57 degrees. The first case, 0.01 degrees less, gives about 0.7001 and stands; the second,
    // 0.2 degrees more, gives about 0.6975 and breaks. At 180 degrees the cosine is -1, so a check
    // that ignored the sign would wrongly let the tower stand.
    const float limit = std::acos(0.7f) * Math::rad2Deg;
    for (const Case c :
         {Case{limit - 0.01f, false}, Case{limit + 0.2f, true}, Case{90, true}, Case{180, true}}) {
        CoinTowerRoot* tower = Tower(powers->coinTowerPrefab, {0, 6, 2});
        tower->GetComponent<Rigidbody>()->isKinematic = true; // held at its tilt
        Ref<GameObject> root = tower->gameObject;
        const int n = root->transform->ChildCount();
        // All coins must be out before the list is measured, or late ones would look like coins
        // registered again by the break.
        Advance(0.02f * float(n) + 0.1f);
        const size_t before = coins->currentCoins.size();
        root->transform->SetRotation(Math::Euler(c.tilt, 0, 0));
        // Two frames, so that the tower can notice its tilt and a broken root can be gone before
        // it is checked.
        Frame();
        Frame();
        EXPECT_EQ(bool(root) == false, c.breaks) << c.tilt;
        EXPECT_EQ(coins->currentCoins.size(), before) << "freeing registers nothing again";
        if (c.breaks) {
            // Each coin is a loose body of its own, weighing what the root weighed before the factor.
            int loose = 0;
            for (const auto& t : coins->currentCoins) {
                // Skips entries whose object is gone and coins that still hang under a parent;
                // only a freed coin has none.
                if (!t || t->Parent()) continue;
                auto* body = t->GetComponent<Rigidbody>();
                if (!body) continue;
                ++loose;
                EXPECT_FLOAT_EQ(body->mass, 3);
            }
            EXPECT_GE(loose, n);
        }
        // Each case starts from an empty field. The objects are destroyed before the list is
        // cleared, because the list is what leads to them, and the last frame lets the destruction
        // take effect.
        for (const auto& t : coins->currentCoins)
            if (t) Destroy(t->gameObject);
        coins->currentCoins.clear();
        if (root) Destroy(root.Get());
        Frame();
    }
}

TEST_F(Towers, ATowerThatBreaksWhileAppearingFreesOnlyTheCoinsShown) {
    CoinTowerRoot* tower = Tower(powers->coinTowerPrefab, {0, 6, 2});
    tower->GetComponent<Rigidbody>()->isKinematic = true;
    Ref<GameObject> root = tower->gameObject;
    Frame();
    Frame();
    Frame();
    const int shown = Live(coins->currentCoins);
    // These two guards make sure the tower is caught half-way, with some coins shown and some
    // still hidden; otherwise the test would prove nothing.
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, root->transform->ChildCount());
    root->transform->SetRotation(Math::Euler(90, 0, 0));
    Frame();
    // Long enough for the hidden coins to have appeared, had the tower carried on after breaking.
    Advance(1);
    EXPECT_FALSE(root) << "the empty root goes";
    EXPECT_EQ(Live(coins->currentCoins), shown) << "coins not yet shown are neither freed nor registered";
}

TEST_F(Towers, AStandingTowerFallingIntoTheCatcherIsCaughtWholeAndEveryCoinPaid) {
    CoinCatcher* catcher = machine.payingCatcher;
    // Held just over the paying catcher until all its coins show, then let go upright, so it
    // goes in standing.
    float catcherTop = -1e9f; // over the highest of its volumes
    // The top of a box is its centre plus half its height, added to the catcher's own height. With
    // the catcher at -2, a centre of 0.5 and a height of 1, that is -1. The sum takes the catcher
    // as neither scaled nor turned.
    for (const BoxCollider* box : catcher->gameObject->GetComponents<BoxCollider>())
        catcherTop =
            std::max(catcherTop, catcher->transform->Position().y + box->center.y + box->size.y * 0.5f);
    CoinTowerRoot* tower =
        Tower(powers->coinTowerPrefab, Vector3(0, catcherTop + 0.2f, catcher->transform->Position().z));
    // A tilt during the fall must not scatter the coins, since the catch of a whole tower is what
    // is tested.
    tower->allowBreak = false;
    Ref<GameObject> root = tower->gameObject;
    auto* body = root->GetComponent<Rigidbody>();
    body->isKinematic = true;
    const int n = root->transform->ChildCount();
    Advance(0.5f);
    ASSERT_EQ(Live(coins->currentCoins), n);
    body->isKinematic = false;
    // Read before the tower is let go, so that every coin it pays is in the difference.
    const int bank = coins->coinsRemaining;
    Advance(3);
    EXPECT_FALSE(root) << "the tower went whole";
    EXPECT_EQ(catcher->PaidCount(), n);
    EXPECT_EQ(Live(coins->currentCoins), 0);
    // A paid coin reaches the bank as an icon flying across the screen. The extra second lets the
    // last ones land before the bank is compared.
    Advance(1);
    EXPECT_EQ(coins->coinsRemaining, bank + n);
    EXPECT_EQ(UIManager::Instance()->IconsInFlight(), 0);
}

TEST_F(Towers, TheMegaTowerStandsAsOneBodyOfThirtyCoins) {
    CoinTowerRoot* tower = Tower(powers->coinTowerMegaPrefab, {0, 1.1f, 1.5f});
    Ref<GameObject> root = tower->gameObject;
    // Thirty coins at a fiftieth of a second take 0.6 s; the rest is time in which a badly
    // balanced tower would lean or fall.
    Advance(1.5f);
    ASSERT_TRUE(root);
    EXPECT_EQ(Live(coins->currentCoins), 30);
    // A cosine of 0.95 is a lean of about 18 degrees, well inside the limit at which a tower
    // breaks.
    EXPECT_GT(glm::dot(root->transform->Up(), Vector3(0, 1, 0)), 0.95f) << "it stands where it was set";
}

TEST_F(Towers, SavedWhileStandingATowerComesBackAsLooseCoins) {
    CoinTowerRoot* tower = Tower(powers->coinTowerPrefab, {0, 1.1f, 1.5f});
    Advance(1);
    const int n = tower->transform->ChildCount();
    // Pausing the application makes the game write its save, which is then read straight from disk
    // without a restart. No frame runs in between, so the saved positions can be compared with the
    // tower as it stands.
    scene->SetApplicationPaused(true);
    const SaveFile::LoadResult saved = SaveFile::Load(dataDir.string());
    ASSERT_EQ(saved.status, SaveFile::LoadStatus::Loaded);
    // The save knows the coins, each where it stands in the tower; nothing of the tower itself.
    ASSERT_EQ(int(saved.data.coinsData.size()), n);
    // The coins are registered in child order as they show, so saved coin i is child i.
    for (int i = 0; i < n; ++i)
        EXPECT_TRUE(Math::VectorsEqual(saved.data.coinsData[size_t(i)].coinPos,
                                       tower->transform->GetChild(i)->Position()));
}

// ---------------------------------------------------------------- the shower

TEST_F(Towers, AShowerFallsASecondThenHandsItsCoinsOverAndGoesFiveSecondsLater) {
    GameObject* go = Instantiate(*powers->coinShowerPrefab->gameObject,
                                 powers->coinShowerSpawnPoint->Position(), Math::identity);
    go->SetActive(true);
    Ref<GameObject> shower = go;
    // Read before any frame has run, while all the coins are still the shower's own.
    const int n = go->GetComponent<CoinShower>()->PendingCoins();
    ASSERT_GE(n, 10);
    Advance(0.9f);
    EXPECT_TRUE(coins->currentCoins.empty()) << "falling inside the shower, not yet listed";
    EXPECT_GT(go->transform->GetChild(0)->GetComponent<Rigidbody>()->Velocity().y, -20);
    // 0.9 s is just before the handover and 0.9 + 0.2 = 1.1 s just after it.
    Advance(0.2f);
    EXPECT_EQ(Live(coins->currentCoins), n);
    EXPECT_EQ(Registered(go->transform), 0) << "the shower's own root is no coin";
    EXPECT_EQ(go->transform->ChildCount(), 0) << "the coins are loose";
    for (const auto& c : coins->currentCoins)
        EXPECT_EQ(c->Parent(), nullptr);
    // 1.1 + 4.8 = 5.9 s, just before the root goes at six seconds: one of falling and five more.
    // The coins have left it by then, so they are not destroyed along with it.
    Advance(4.8f);
    EXPECT_TRUE(shower);
    Advance(0.2f);
    EXPECT_FALSE(shower);
    EXPECT_EQ(Live(coins->currentCoins), n) << "the coins stay on the field";
}

TEST_F(Towers, AShowerCoinCaughtOnItsWayDownIsNotHandedOver) {
    GameObject* go = Instantiate(*powers->coinShowerPrefab->gameObject,
                                 powers->coinShowerSpawnPoint->Position(), Math::identity);
    go->SetActive(true);
    const int n = go->GetComponent<CoinShower>()->PendingCoins();
    Advance(0.5f);
    // Calls the catcher's handler directly, so that one chosen coin is caught half a second in,
    // before the handover.
    machine.payingCatcher->OnTriggerEnter(*go->transform->GetChild(0)->GetComponent<Collider>());
    Advance(0.6f);
    EXPECT_EQ(Live(coins->currentCoins), n - 1);
    // The caught coin still counts as created but never as registered, so the two counters differ
    // by exactly the coins lost on the way down.
    EXPECT_EQ(CoinShower::CreatedCoinCount(), n);
    EXPECT_EQ(CoinShower::RegisteredCoinCount(), n - 1);
}

// ---------------------------------------------------------------- the blast

TEST_F(Towers, TheBlastThrowsNearbyLooseCoinsOutAndUpAndLeavesTheRest) {
    // Makes a loose body that hangs in place and is listed with the bank like any coin in play.
    auto body = [&](GameObject& _template, Vector3 _at, bool _token) {
        GameObject* go = Instantiate(_template, _at, Math::identity);
        go->SetActive(true);
        coins->AddCoin(go->transform, _token);
        auto* b = go->GetComponent<Rigidbody>();
        b->useGravity = false;
        return b;
    };
    // Far from the machine, with gravity off: only the blast moves anything.
    const Vector3 point{40, 40, 40};
    // The distances separate the reasons for staying put. The near coin and the token are both 1
    // away, so only its kind can spare the token; the far coin, 3 away, is spared by distance. The
    // tower stands about 1.2 away, closer than the far coin.
    Rigidbody* near = body(*machine.coinTemplate, point + Vector3(1, 0, 0), false);
    Rigidbody* far = body(*machine.coinTemplate, point + Vector3(-3, 0, 0), false);
    Rigidbody* token = body(*machine.tokenTemplate, point + Vector3(0, 0, 1), true);
    CoinTowerRoot* tower = Tower(powers->coinTowerPrefab, point + Vector3(0, 0.1f, -1.2f));
    tower->allowBreak = false;
    tower->GetComponent<Rigidbody>()->useGravity = false;
    // Lets the tower's coins appear first, so that the blast meets a complete tower.
    Advance(0.5f);
    // Any speed left from settling would blur the result. From rest, whatever moves after the
    // blast was moved by it, and a sleeping coin has to be woken for that.
    for (Rigidbody* b : {near, far, token}) {
        b->SetVelocity({0, 0, 0});
        b->Sleep();
    }
    const Vector3 towerAt = tower->transform->Position();
    ShakeManager::Instance()->ShakeFromPoint(point);
    // A single step is enough to give the bodies their new speed, and leaves little time for
    // collisions to change it.
    Step();
    EXPECT_GT(near->Velocity().x, 0.5f) << "outwards";
    EXPECT_GT(near->Velocity().y, 0.5f) << "and up";
    EXPECT_LT(glm::length(far->Velocity()), 0.05f) << "beyond reach";
    EXPECT_LT(glm::length(token->Velocity()), 0.05f) << "tokens are not pushed";
    EXPECT_LT(glm::length(tower->transform->Position() - towerAt), 0.05f)
        << "a standing tower's coins are its body";
}
