// Sound: silent no-ops without a device, sounds ending with their source, and clips made in code
// kept in range.
#include "SceneFixture.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/GameObject.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

// ---------------------------------------------------------------- clips

namespace {
/// A plain decaying tone of _seconds, its pitch set by _which, as a stand-in for the game's sounds.
std::shared_ptr<AudioClip> Beep(int _which, float _seconds = 0.4f) {
    std::vector<float> s = Synth::Silence(_seconds);
    const Synth::Partial tone[] = {{1, 1, _seconds / 4}};
    Synth::Strike(s, 0, 1, 880.f * (1 + 0.25f * static_cast<float>(_which)), tone,
                  static_cast<uint32_t>(_which + 1));
    Synth::Finish(s, 0.8f, 0.001f, 0.03f);
    return AudioClip::FromSamples("Beep" + std::to_string(_which), std::move(s));
}
} // namespace

TEST(AudioClips, SamplesOutOfRangeAreRepairedAndLogged) {
    Log::SetQuiet(true);
    // The count may already hold problems from earlier tests, so only the difference is checked.
    const int problems = Log::ProblemCount();
    // 3 and -2 are brought to the nearest limit, NaN becomes 0 and the rate of -1 gives way to the
    // default. Three bad samples and a bad rate raise the count by two, so samples are not
    // reported one by one.
    const auto clip = AudioClip::FromSamples("odd", {0.5f, 3.f, -2.f, std::nanf("")}, -1);
    EXPECT_EQ(clip->Samples(), (std::vector<float>{0.5f, 1.f, -1.f, 0.f}));
    EXPECT_EQ(clip->SampleRate(), AudioClip::defaultSampleRate);
    EXPECT_EQ(Log::ProblemCount(), problems + 2);
}

// ---------------------------------------------------------------- playing

class Sound : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 0); // the test run sets it; a bare run gets it too
        AudioListener::SetVolume(1);
        source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        Load();
    }
    void TearDown() override {
        Audio::Shutdown();
        SceneFixture::TearDown();
    }
    // Everything a game might do with sound, none of which may fail without a device.
    void PlayEverything() {
        source->clip = Beep(0);
        source->Play();
        source->PlayOneShot(Beep(1), 0.05f);
        source->PlayOneShot(Beep(5, 0.5f));
        source->Stop();
        AudioListener::SetVolume(0.3f);
    }
    AudioSource* source = nullptr;
};

TEST_F(Sound, HeadlessEveryCallIsASilentNoOpAndTheVolumeIsKept) {
    EXPECT_FALSE(Audio::Init({.enabled = false}));
    EXPECT_FALSE(Audio::IsEnabled());
    PlayEverything();
    // PlayEverything has already called Stop, which alone would explain a silent source. Playing
    // once more shows that the missing device is the reason.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Audio::PlayingCount(), 0);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.3f); // the saved volume reads back the same
}

TEST_F(Sound, WithoutADeviceInitIsRefusedAndLoggedAndNothingSounds) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the next setenv may invalidate the pointer that getenv
    // returned.
    const std::string kept = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    const int problems = Log::ProblemCount();
    EXPECT_FALSE(Audio::Init());
    // Put back before any expectation is checked, so the tests that follow find the usual driver.
    setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    EXPECT_EQ(Log::ProblemCount(), problems + 1);
    EXPECT_FALSE(Audio::IsEnabled());
    PlayEverything();
    EXPECT_EQ(Audio::PlayingCount(), 0);
}

TEST_F(Sound, OneShotsOverlapAndPlayRestartsItsOwnSound) {
    ASSERT_TRUE(Audio::Init());
    source->clip = Beep(6, 1.2f);
    source->loop = true;
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->Play(); // restarts rather than adds
    EXPECT_EQ(Audio::PlayingCount(), 1);
    for (int v = 0; v < 3; ++v)
        source->PlayOneShot(Beep(v), 0.05f);
    EXPECT_EQ(Audio::PlayingCount(), 4);
    source->PlayOneShot(Beep(0), 0); // silent: takes no channel
    EXPECT_EQ(Audio::PlayingCount(), 4);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Audio::PlayingCount(), 0);
}

TEST_F(Sound, MoreSoundsThanChannelsLetTheOldestGiveWay) {
    ASSERT_TRUE(Audio::Init({.channels = 4}));
    // Long sounds, so that none ends by itself on a busy machine before the count is read.
    source->clip = Beep(5, 10.f);
    source->Play();
    const auto clink = Beep(2, 10.f);
    for (int i = 0; i < 10; ++i)
        source->PlayOneShot(clink);
    EXPECT_EQ(Audio::PlayingCount(), 4);
    EXPECT_FALSE(source->IsPlaying()); // the oldest sound was Play's
}

TEST_F(Sound, SoundsEndWithTheirSourceAndBadInputIsLogged) {
    ASSERT_TRUE(Audio::Init());
    GameObject* other = GameObject::Create("other");
    auto* second = other->AddComponent<AudioSource>();
    source->PlayOneShot(Beep(0));
    second->PlayOneShot(Beep(1));
    EXPECT_EQ(Audio::PlayingCount(), 2);
    source->gameObject->SetActive(false);
    EXPECT_EQ(Audio::PlayingCount(), 1);
    source->PlayOneShot(Beep(0)); // inactive: nothing
    EXPECT_EQ(Audio::PlayingCount(), 1);
    Destroy(other);
    Frame();
    EXPECT_EQ(Audio::PlayingCount(), 0);

    source->gameObject->SetActive(true);
    const int problems = Log::ProblemCount();
    source->PlayOneShot(nullptr);
    source->PlayOneShot(Beep(0), std::nanf(""));
    AudioListener::SetVolume(std::nanf(""));
    EXPECT_EQ(Log::ProblemCount(), problems + 3);
    EXPECT_EQ(Audio::PlayingCount(), 0);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.f);
    AudioListener::SetVolume(4);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.f);
}

TEST_F(Sound, ClipsOutliveAClosedDeviceAndPlayAfterItReopens) {
    const auto clink = Beep(3);
    ASSERT_TRUE(Audio::Init());
    source->PlayOneShot(clink);
    Audio::Shutdown();
    EXPECT_EQ(Audio::PlayingCount(), 0);
    ASSERT_TRUE(Audio::Init({.frequency = 22050}));
    source->PlayOneShot(clink);
    EXPECT_EQ(Audio::PlayingCount(), 1);
}
