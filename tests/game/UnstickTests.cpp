// The unstick button and the back-wall shake: a series of five shakes then a clear, timed in real
// time; and the drop slot, which keeps held and falling coins out of the stuck region.
#include "GameFixture.h"

#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/DataManager.h"
#include "Assets/Scripts/ShakeManager.h"
#include "Assets/Scripts/StuckRegion.h"
#include "Assets/Scripts/UIManager.h"
#include "Assets/Scripts/Unstuck.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {
bool InStuckRegion(const Vector3& _p) {
    return StuckRegion::Contains(_p);
}
} // namespace

class Unsticking : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartStillMachine();
        coins = CoinManager::Instance();
        shakes = ShakeManager::Instance();
        const std::vector<Unstuck*> buttons = scene->FindObjectsOfType<Unstuck>();
        ASSERT_EQ(buttons.size(), 1u);
        button = buttons[0];
    }
    /// A registered body held still at _p, so a push shows as its velocity after one step.
    Ref<Transform> Body(Vector3 _p, bool _token = false) {
        GameObject* go =
            Instantiate(_token ? *machine.tokenTemplate : *machine.coinTemplate, _p, Math::identity);
        go->SetActive(true);
        go->GetComponent<Rigidbody>()->useGravity = false;
        coins->AddCoin(go->transform, _token);
        return go->transform;
    }
    float Lift(Transform* _body) const { return _body->GetComponent<Rigidbody>()->Velocity().y; }
    bool ShowsClearIcon() const { return button->unstuckImage->sprite == button->clearIcon; }

    CoinManager* coins = nullptr;
    ShakeManager* shakes = nullptr;
    Unstuck* button = nullptr;
};

TEST_F(Unsticking, TheBackWallShakeLiftsOnlyCoinsInTheStuckRegion) {
    // Behind the back wall, clear of everything, so a push shows as the body's velocity.
    Ref<Transform> stuck = Body({-4, 3, 6});
    Body({0, 1.5f, 6});    // exactly 1.5 is not above
    Body({4, 3, 4.2f});    // exactly 4.2 is not behind
    Body({8, 3, 6}, true); // tokens are not shaken
    shakes->ShakeBackWall();
    EXPECT_EQ(shakes->BodiesShakenLoose(), 1);
    Step();
    EXPECT_GT(Lift(stuck.Get()), 1);
}

TEST_F(Unsticking, TheBackWallShakeCoolsDownForASecondOfRealTimeWhateverGameTimeDoes) {
    shakes->ShakeBackWall(); // nothing to shake still starts the cool-down
    EXPECT_EQ(shakes->BackWallShakes(), 1);
    AdvanceGameTimeOnly(5);
    shakes->ShakeBackWall();
    EXPECT_EQ(shakes->BackWallShakes(), 1) << "five game seconds but no real time: still cooling";
    PassRealTime(0.99f);
    shakes->ShakeBackWall();
    EXPECT_EQ(shakes->BackWallShakes(), 1);
    PassRealTime(0.02f);
    shakes->ShakeBackWall();
    EXPECT_EQ(shakes->BackWallShakes(), 2);
}

TEST_F(Unsticking, FiveShakesThenAClearThenANewSeries) {
    Ref<Transform> stuckCoin = Body({-4, 3, 4.6f});
    Ref<Transform> stuckToken = Body({4, 3, 4.6f}, true);
    EXPECT_FALSE(ShowsClearIcon());
    for (int press = 1; press <= 5; ++press) {
        button->Unstick();
        EXPECT_EQ(shakes->BackWallShakes(), press);
        EXPECT_EQ(button->unstuckCounter, press);
        EXPECT_EQ(ShowsClearIcon(), press == 5) << "the fifth shake turns the icon";
        PassRealTime(1.2f);
        Frame();
    }
    const int bank = coins->coinsRemaining;
    button->Unstick(); // the sixth clears
    EXPECT_EQ(shakes->BackWallShakes(), 5);
    EXPECT_EQ(button->unstuckCounter, 0);
    EXPECT_FALSE(ShowsClearIcon());
    EXPECT_EQ(coins->currentCoins.size(), 0u);
    EXPECT_EQ(coins->currentTokens.size(), 0u);
    Frame();
    EXPECT_FALSE(stuckCoin);
    EXPECT_FALSE(stuckToken);
    Advance(1);
    EXPECT_EQ(coins->coinsRemaining, bank + 2) << "each refunded as one coin";
    PassRealTime(1);
    button->Unstick();
    EXPECT_EQ(shakes->BackWallShakes(), 6) << "the next press starts a new series with a shake";
    EXPECT_EQ(button->Clears(), 1);
}

TEST_F(Unsticking, PressesAreGuardedAndASeriesEndsByItselfInRealTime) {
    button->GetComponent<Button>()->Press(); // the button on the HUD
    EXPECT_EQ(shakes->BackWallShakes(), 1);
    PassRealTime(0.49f);
    button->Unstick();
    EXPECT_EQ(button->unstuckCounter, 1) << "under 0.5 s: ignored and not counted";
    PassRealTime(0.02f);
    button->Unstick();
    EXPECT_EQ(button->unstuckCounter, 2) << "counted";
    EXPECT_EQ(shakes->BackWallShakes(), 1) << "but the wall is still cooling down";
    EXPECT_EQ(button->Presses(), 3);
    EXPECT_EQ(button->AcceptedPresses(), 2);

    // Game time alone neither opens the guard nor ends the series.
    AdvanceGameTimeOnly(10);
    button->Unstick();
    EXPECT_EQ(button->unstuckCounter, 2);

    for (int i = 0; i < 3; ++i) {
        PassRealTime(0.6f);
        button->Unstick();
    }
    ASSERT_EQ(button->unstuckCounter, 5);
    ASSERT_TRUE(ShowsClearIcon());
    PassRealTime(4.9f);
    Frame();
    EXPECT_EQ(button->unstuckCounter, 5);
    PassRealTime(0.2f);
    Frame();
    EXPECT_EQ(button->unstuckCounter, 0) << "5 s after the last accepted press";
    EXPECT_FALSE(ShowsClearIcon());
    const int shaken = shakes->BackWallShakes();
    button->Unstick();
    EXPECT_EQ(shakes->BackWallShakes(), shaken + 1) << "a fresh series shakes";
}

// ---------------------------------------------------------------- the drop slot

class DropSlot : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartStillMachine();
        coins = CoinManager::Instance();
    }
    /// The viewport height at which the drop area's lower and upper edge show.
    std::pair<float, float> DropAreaBand() const {
        const Transform* area = scene->FindWithTag("SpawnArea")->transform;
        const Vector3 c = area->Position();
        auto* box = area->GetComponent<BoxCollider>();
        const float lo = machine.camera->WorldToViewportPoint(c - Vector3(0, box->size.y * 0.5f, 0.5f)).y;
        const float hi = machine.camera->WorldToViewportPoint(c + Vector3(0, box->size.y * 0.5f, -0.5f)).y;
        return {lo, std::min(hi, 0.97f)};
    }
    /// The body the last touch made (the coin bank lists it last).
    Transform* Newest(size_t _tokensBefore) const {
        return coins->currentTokens.size() > _tokensBefore ? coins->currentTokens.back().Get()
                                                           : coins->currentCoins.back().Get();
    }
    CoinManager* coins = nullptr;
};

TEST_F(DropSlot, ACoinHeldAnywhereOverTheDropAreaOrOnTheLowerBandIsOutsideTheStuckRegion) {
    const auto [lo, hi] = DropAreaBand();
    ASSERT_LT(lo, hi);
    std::vector<Vector2> touches;
    for (float x : {0.15f, 0.3f, 0.5f, 0.7f, 0.85f}) {
        for (float y = std::max(lo, 0.71f) + 0.01f; y < hi; y += 0.04f)
            touches.push_back({x, y}); // placed by the ray onto the drop area
        touches.push_back({x, 0.3f});  // placed by the lower band's mapping
    }
    for (const Vector2& v : touches) {
        const size_t before = coins->currentCoins.size() + coins->currentTokens.size();
        const size_t tokens = coins->currentTokens.size();
        Press(v);
        ASSERT_EQ(coins->currentCoins.size() + coins->currentTokens.size(), before + 1)
            << "a touch at " << v.x << ", " << v.y << " (drop area from " << lo << " to " << hi << ")";
        const Ref<Transform> held = Newest(tokens);
        ASSERT_TRUE(CoinSpawner::Instance()->IsHoldingCoin());
        EXPECT_FALSE(InStuckRegion(held->Position()))
            << "held at " << held->Position().y << ", z " << held->Position().z;
        Release(v);
        Advance(0.3f);
    }
}

TEST_F(DropSlot, FallingCoinsNeverPassThroughTheStuckRegion) {
    // Coins dropped across the slot, watched all the way down to the pusher.
    for (float x : {-11.f, -6.f, -1.5f, 2.5f, 7.f, 11.f}) {
        Press({0.5f + x / 30.f, 0.45f});
        Release({0.5f + x / 30.f, 0.45f});
    }
    for (int i = 0; i < 8 * 50; ++i) {
        Frame();
        for (const auto* list : {&coins->currentCoins, &coins->currentTokens})
            for (const Ref<Transform>& c : *list)
                if (c && c->Position().y > 3.0f) // above the glass's lower edge: still in the slot
                    ASSERT_FALSE(InStuckRegion(c->Position()))
                        << "at y " << c->Position().y << ", z " << c->Position().z;
    }
}

TEST_F(DropSlot, ACoinHeldWhenTheGameSavesComesBackInsteadOfBeingRefunded) {
    const auto [lo, hi] = DropAreaBand();
    const Vector2 v{0.4f, (lo + hi) * 0.5f};
    const size_t tokens = coins->currentTokens.size();
    Press(v);
    ASSERT_TRUE(CoinSpawner::Instance()->IsHoldingCoin());
    const Vector3 held = Newest(tokens)->Position();
    scene->SetApplicationPaused(true);
    Restart();
    bool restored = false;
    for (const Ref<Transform>& c : CoinManager::Instance()->currentCoins)
        restored = restored || glm::length(c->Position() - held) < 1e-3f;
    for (const Ref<Transform>& c : CoinManager::Instance()->currentTokens)
        restored = restored || glm::length(c->Position() - held) < 1e-3f;
    EXPECT_TRUE(restored);
    EXPECT_EQ(UIManager::Instance()->IconsInFlight(), 0) << "nothing refunded";
}
