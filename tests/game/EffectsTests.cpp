// The machine's effects: the clink's threshold, the gold flash that restarts on a new touch, the
// arrows' running sequence, and the master volume.
#include "GameFixture.h"

#include "Assets/Scripts/ArrowSet.h"
#include "Assets/Scripts/AudioController.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/FlashGold.h"
#include "Assets/Scripts/PlayAudioOnColision.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collision.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Slider.h"

// The tests call the collision handlers by hand or let Advance run the game, and they judge sound
// by the change in PlayedCount, because one AudioController serves the whole machine and may have
// played before the test began.
class Effects : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartStillMachine();
        audio = AudioController::Instance();
    }
    AudioController* audio = nullptr;
};

TEST_F(Effects, ABodyClinksOnceWhenItPartsFasterThanMagnitude) {
    GameObject* coin = scene->Instantiate(*machine.coinTemplate, {0, 5, 0}, Quaternion(1, 0, 0, 0));
    coin->SetActive(true);
    auto* clink = coin->GetComponent<PlayAudioOnColision>();
    ASSERT_NE(clink, nullptr) << "the coin template carries it";
    clink->magnitude = 2;
    Collision parting;
    // The threshold is strict: a speed equal to magnitude stays silent and leaves the component
    // enabled, so a later, faster parting can still clink.
    parting.relativeVelocity = {0, 2, 0}; // exactly magnitude
    const int before = audio->PlayedCount();
    clink->OnCollisionExit(parting);
    EXPECT_EQ(audio->PlayedCount(), before);
    EXPECT_TRUE(clink->Enabled());
    // Neither axis reaches 2 by itself, so only the length of the whole vector, the root of 2.25 +
    // 2.25, passes the threshold.
    parting.relativeVelocity = {1.5f, 1.5f, 0}; // a length of 2.12
    clink->OnCollisionExit(parting);
    EXPECT_EQ(audio->PlayedCount(), before + 1);
    EXPECT_FALSE(clink->Enabled());
    // The handler is called directly, so the silence has to come from the handler itself and not
    // from physics holding the callback back.
    clink->OnCollisionExit(parting);
    EXPECT_EQ(audio->PlayedCount(), before + 1) << "once in its life";
}

TEST_F(Effects, AFallingCoinClinksOnThePinsAndTheTokenTemplateClinksToo) {
    EXPECT_NE(machine.tokenTemplate->GetComponent<PlayAudioOnColision>(), nullptr);
    // The coin may touch several things in its four seconds, yet the count may rise by one only.
    // This also needs every other body in the machine to stay silent meanwhile.
    const int before = audio->PlayedCount();
    machine.spawner->SpawnCoinAtPoint({-5.8f, 24, 4.0f}, true);
    Advance(4);
    EXPECT_EQ(audio->PlayedCount(), before + 1);
}

TEST_F(Effects, AStruckPartStaysGoldForAFullGoldTimeFromTheLastTouch) {
    GameObject* part = scene->CreateObject("Bar");
    auto* renderer = part->AddComponent<MeshRenderer>();
    auto own = Material::Make("Chrome", Color::White());
    auto gold = Material::Make("Gold", Color{1, 0.8f, 0.2f});
    // The part has its own material before FlashGold is added, so there is a known look to return
    // to.
    renderer->SetMaterial(own);
    auto* flash = part->AddComponent<FlashGold>();
    flash->goldMat = gold;
    flash->goldTime = 0.3f;
    Collision touch;
    flash->OnCollisionEnter(touch);
    EXPECT_EQ(renderer->SharedMaterial(), gold);
    // With a goldTime of 0.3 the first flash would end at 0.3 s. The touch at 0.2 s moves the end
    // to 0.5 s, so the part is still gold at 0.4 s and plain again at 0.52 s.
    Advance(0.2f);
    flash->OnCollisionEnter(touch); // struck again during the flash
    Advance(0.2f);
    EXPECT_EQ(renderer->SharedMaterial(), gold) << "0.4 s after the first touch, 0.2 s after the second";
    Advance(0.12f);
    // The second touch came while the gold was showing. Had it taken the current material as the
    // part's own, the part would stay gold here.
    EXPECT_EQ(renderer->SharedMaterial(), own);
    EXPECT_FALSE(flash->Flashing());
    // A touch that restarts a running flash counts as a flash too.
    EXPECT_EQ(flash->FlashCount(), 2);

    // Deactivating the part must restore its material at once, with no frame in between. The 0.5 s
    // after it is active again outlasts goldTime, so a leftover timer would show itself.
    flash->OnCollisionEnter(touch);
    part->SetActive(false); // ends the flash in the part's own look
    EXPECT_EQ(renderer->SharedMaterial(), own);
    part->SetActive(true);
    Advance(0.5f);
    EXPECT_EQ(renderer->SharedMaterial(), own);
}

TEST_F(Effects, TheBandBelowTheEdgeFlashesAsCoinsFallPastIt) {
    FlashGold* lip = nullptr;
    // The loop keeps the last FlashGold it finds, so the test depends on the band being the only
    // one in the machine, or the last one listed.
    for (FlashGold* f : scene->FindObjectsOfType<FlashGold>())
        lip = f;
    ASSERT_NE(lip, nullptr);
    // A second without a falling coin shows that the band does not flash by itself, so the later
    // count of 1 belongs to the coin.
    Advance(1);
    EXPECT_EQ(lip->FlashCount(), 0);
    // Just past the edge: it falls.
    machine.spawner->SpawnCoinAtPoint({0, 0.5f, machine.playfieldMin.z - 0.3f}, true);
    Advance(1);
    EXPECT_EQ(lip->FlashCount(), 1);
}

TEST_F(Effects, ArrowsLightTheirThreeGroupsInTurnThenRestTenToTwentySeconds) {
    GameObject* holder = scene->CreateObject("Arrows");
    auto off = Material::Make("Off", Color::Black()), on = Material::Make("On", Color::White());
    std::vector<MeshRenderer*> r;
    for (int i = 0; i < 3; ++i) {
        r.push_back(scene->CreateObject("Arrow", holder->transform)->AddComponent<MeshRenderer>());
        r.back()->SetMaterial(off);
    }
    auto* arrows = holder->AddComponent<ArrowSet>();
    arrows->defaultMat = off;
    arrows->glowMat = on;
    // Groups of one, none and two arrows show that a group lights all its renderers together and
    // that an empty group is no error.
    arrows->arrow1 = {r[0]};
    arrows->arrow2 = {}; // an empty group still takes its 0.3 s
    arrows->arrow3 = {r[1], r[2]};
    // The set gets a frame to run before its timer is read.
    Frame();
    const float firstRest = arrows->GlowTimer();
    EXPECT_GE(firstRest, 3.f);
    EXPECT_LE(firstRest, 20.f);
    // The test stops 0.1 s short of the start, then steps 0.14 s to stand about 0.04 s into the
    // sequence. Steps of 0.3 s then land near 0.34, 0.64 and 0.94 s, each just inside the next
    // phase, which leaves room for the length of a frame.
    Advance(firstRest - 0.1f);
    EXPECT_FALSE(arrows->Glowing());
    Advance(0.14f);
    ASSERT_TRUE(arrows->Glowing());
    EXPECT_EQ(r[0]->SharedMaterial(), on);
    EXPECT_EQ(r[1]->SharedMaterial(), off);
    Advance(0.3f);
    EXPECT_EQ(r[0]->SharedMaterial(), off) << "the empty group's turn: nothing lit";
    EXPECT_EQ(r[1]->SharedMaterial(), off);
    Advance(0.3f);
    EXPECT_EQ(r[1]->SharedMaterial(), on);
    EXPECT_EQ(r[2]->SharedMaterial(), on);
    Advance(0.3f);
    EXPECT_FALSE(arrows->Glowing()) << "0.9 s in all";
    EXPECT_EQ(r[2]->SharedMaterial(), off);
    // Rests between sequences are at least 10 s, while the first may be as short as 3 s.
    EXPECT_GE(arrows->GlowTimer(), 10.f);
    EXPECT_LE(arrows->GlowTimer(), 20.f);
    Advance(arrows->GlowTimer() - 0.1f);
    EXPECT_EQ(arrows->SequenceCount(), 1);
    Advance(0.14f);
    // The count rises when a sequence begins, not when it ends: the second is only about 0.04 s
    // old here.
    EXPECT_EQ(arrows->SequenceCount(), 2);
}

TEST_F(Effects, TheMachineCarriesTwoArrowSetsOfThreeChevrons) {
    const auto sets = scene->FindObjectsOfType<ArrowSet>();
    ASSERT_EQ(sets.size(), 2u);
    for (ArrowSet* s : sets) {
        EXPECT_EQ(s->arrow1.size() + s->arrow2.size() + s->arrow3.size(), 3u);
        // With exactly two sets, the conditional picks the timer of the other one; the size
        // assertion above has to hold for that.
        EXPECT_NE(s->GlowTimer(), sets.front() == s ? sets.back()->GlowTimer() : sets.front()->GlowTimer())
            << "each set to a beat of its own";
    }
}

TEST_F(Effects, LoadingAVolumeMovesTheSliderAndTheSourceAndTheSliderSetsItBack) {
    GameObject* holder = scene->CreateObject("Volume");
    auto* slider = holder->AddComponent<Slider>();
    audio->volumeSlider = slider;
    audio->LoadVolume(0.35f);
    EXPECT_FLOAT_EQ(audio->volume, 0.35f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.35f);
    EXPECT_FLOAT_EQ(audio->source->volume, 0.35f);
    // NaN fails every ordered comparison, so a plain range check could let it through; full volume
    // is expected in its place.
    audio->LoadVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(audio->volume, 1.f) << "an unreadable saved volume";

    audio->source->volume = 0.6f; // as the slider's wiring sets it
    // The slider is not moved here, so the 0.6 can only have come from the source.
    audio->UpdateVolume();
    EXPECT_FLOAT_EQ(audio->volume, 0.6f);
}

TEST_F(Effects, TheCoinSoundsAreEightClipsOfThreeKinds) {
    ASSERT_EQ(audio->coinSounds.size(), 8u);
    for (const auto& clip : audio->coinSounds)
        ASSERT_NE(clip, nullptr);
    const int before = audio->PlayedCount();
    // Twenty calls with no frame between them must all count, so a sound is not dropped because
    // another has just begun.
    for (int i = 0; i < 20; ++i)
        audio->PlayCoinSound();
    EXPECT_EQ(audio->PlayedCount(), before + 20);
}
