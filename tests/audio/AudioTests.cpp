// Sound: silent no-ops without a device, sounds ending with their source, and the clips made in
// code being real sounds that never clip.
#include "SceneFixture.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

// ---------------------------------------------------------------- clips made in code

namespace {
// One row of the test table. It holds a maker rather than a finished clip, so the test can build
// the sound twice and compare the two results.
struct ClipCase {
    const char* name;
    std::function<std::shared_ptr<AudioClip>()> make;
    float minLength, maxLength;
};
class MadeClips : public ::testing::TestWithParam<ClipCase> {};
// Root mean square over the half-open range [_from, _to): the samples 0.5 and -0.5 give sqrt(0.5 /
// 2) = 0.5. The sum is kept in double so that thousands of small squares don't lose precision, and
// the divisor is at least 1, so an empty range gives 0 instead of a division by zero. _to must not
// exceed the sample count.
float Rms(const std::vector<float>& _s, size_t _from, size_t _to) {
    double sum = 0;
    for (size_t i = _from; i < _to; ++i)
        sum += double(_s[i]) * _s[i];
    return static_cast<float>(std::sqrt(sum / double(std::max<size_t>(1, _to - _from))));
}
} // namespace

TEST_P(MadeClips, SoundWithoutClippingAndEndWithoutAClick) {
    const ClipCase& c = GetParam();
    const auto clip = c.make();
    ASSERT_TRUE(clip);
    const auto& s = clip->Samples();
    EXPECT_EQ(clip->SampleRate(), AudioClip::defaultSampleRate);
    EXPECT_GE(clip->Length(), c.minLength);
    EXPECT_LE(clip->Length(), c.maxLength);
    float peak = 0;
    for (float v : s) {
        // Has to come before the peak is taken: std::max(peak, NaN) keeps the old peak, so a
        // broken sample would otherwise pass unnoticed.
        ASSERT_TRUE(Math::IsFinite(v));
        peak = std::max(peak, std::abs(v));
    }
    EXPECT_GT(peak, 0.3f);
    EXPECT_LT(peak, 0.95f); // headroom: several may sound at once
    // A single spike could satisfy the peak check alone; the loudness of the whole clip shows that
    // there is sound behind it.
    const float loudness = Rms(s, 0, s.size());
    EXPECT_GT(loudness, 0.03f);
    // A jump between silence and a sample far from zero is heard as a click, so both ends must lie
    // close to zero, the last sample ten times closer than the first.
    EXPECT_LT(std::abs(s.front()), 0.01f);
    EXPECT_LT(std::abs(s.back()), 1e-3f);
    // Compares the last 200 samples with the whole clip: at a loudness of 0.1 the tail must stay
    // below 0.02. The clip needs at least 200 samples, or the unsigned subtraction wraps.
    EXPECT_LT(Rms(s, s.size() - 200, s.size()), loudness * 0.2f); // it dies away
    EXPECT_EQ(c.make()->Samples(), s);                            // the same every time
}

// The last argument turns each row's name into the test's suffix. GoogleTest accepts only letters,
// digits and underscores there, and the names must be unique, so a new row needs such a name too.
INSTANTIATE_TEST_SUITE_P(
    Each, MadeClips,
    ::testing::Values(ClipCase{"Clink0", [] { return AudioClip::CoinClink(0); }, 0.2f, 0.8f},
                      ClipCase{"Clink1", [] { return AudioClip::CoinClink(1); }, 0.2f, 0.8f},
                      ClipCase{"Clink2", [] { return AudioClip::CoinClink(2); }, 0.2f, 0.8f},
                      ClipCase{"Clink3", [] { return AudioClip::CoinClink(3); }, 0.2f, 0.8f},
                      ClipCase{"Whoosh", [] { return AudioClip::Whoosh(); }, 0.2f, 1.f},
                      ClipCase{"Chime", [] { return AudioClip::PayoutChime(); }, 0.5f, 2.f}),
    [](const auto& _info) { return std::string(_info.param.name); });

TEST(CoinClinks, VariantsDifferAreBrightAndWrapRound) {
    // Crossings of zero per second in the first 50 ms: a clink rings in the kilohertz.
    auto crossingRate = [](const std::vector<float>& _s) {
        // A twentieth of a second of samples; the factor 20 on return turns the count back into a
        // rate. 160 crossings in this stretch give 3200 per second, and as a plain tone crosses
        // zero twice a cycle, that is about 1600 Hz.
        const size_t n = AudioClip::defaultSampleRate / 20;
        int crossings = 0;
        // Starts at 1 because each sample is compared with the one before it. Zero counts as
        // positive, so touching zero from above is no crossing.
        for (size_t i = 1; i < n; ++i)
            if ((_s[i - 1] < 0) != (_s[i] < 0)) ++crossings;
        return crossings * 20.f;
    };
    // The inner loop starts at v + 1, so each pair of variants is compared once and none with
    // itself.
    for (int v = 0; v < AudioClip::coinClinkVariants; ++v) {
        const auto clip = AudioClip::CoinClink(v);
        EXPECT_GT(crossingRate(clip->Samples()), 3000.f) << v;
        for (int w = v + 1; w < AudioClip::coinClinkVariants; ++w)
            EXPECT_NE(clip->Samples(), AudioClip::CoinClink(w)->Samples()) << v << " " << w;
    }
    // The index wraps in both directions. In C++ -1 % 4 is -1, so a bare remainder would not bring
    // the negative index to 3; 5 goes to 1 the ordinary way.
    EXPECT_EQ(AudioClip::CoinClink(-1)->Samples(), AudioClip::CoinClink(3)->Samples());
    EXPECT_EQ(AudioClip::CoinClink(5)->Samples(), AudioClip::CoinClink(1)->Samples());
}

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
        // The volume outlives a single test, and PlayEverything leaves it at 0.3, so each test
        // starts again from 1.
        AudioListener::SetVolume(1);
        source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        Load();
    }
    // Runs after the tests whose Init was refused as well, so Shutdown has to cope with a device
    // that never opened. Sound is closed while the scene's objects still exist.
    void TearDown() override {
        Audio::Shutdown();
        SceneFixture::TearDown();
    }
    // Everything a game might do with sound, none of which may fail without a device.
    void PlayEverything() {
        source->clip = AudioClip::CoinClink(0);
        source->Play();
        source->PlayOneShot(AudioClip::CoinClink(1), 0.05f);
        source->PlayOneShot(AudioClip::Whoosh());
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
    source->clip = AudioClip::PayoutChime();
    // A looping sound can't run out by itself, so the counts below don't depend on how long the
    // test takes.
    source->loop = true;
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->Play(); // restarts rather than adds
    EXPECT_EQ(Audio::PlayingCount(), 1);
    for (int v = 0; v < 3; ++v)
        source->PlayOneShot(AudioClip::CoinClink(v), 0.05f);
    EXPECT_EQ(Audio::PlayingCount(), 4);
    source->PlayOneShot(AudioClip::CoinClink(0), 0); // silent: takes no channel
    EXPECT_EQ(Audio::PlayingCount(), 4);
    // Stop ends the one-shots along with the source's own sound: the count falls from 4 to 0.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Audio::PlayingCount(), 0);
}

TEST_F(Sound, MoreSoundsThanChannelsLetTheOldestGiveWay) {
    ASSERT_TRUE(Audio::Init({.channels = 4}));
    source->clip = AudioClip::Whoosh();
    source->Play();
    const auto clink = AudioClip::CoinClink(2);
    // Whoosh and the first three clinks fill the four channels; the fourth clink then takes
    // Whoosh's channel, and later clinks replace earlier ones.
    for (int i = 0; i < 10; ++i)
        source->PlayOneShot(clink);
    EXPECT_EQ(Audio::PlayingCount(), 4);
    // Clinks from this source are still sounding, so IsPlaying answers for the sound started by
    // Play and not for one-shots.
    EXPECT_FALSE(source->IsPlaying()); // the oldest sound was Play's
}

TEST_F(Sound, SoundsEndWithTheirSourceAndBadInputIsLogged) {
    ASSERT_TRUE(Audio::Init());
    GameObject* other = GameObject::Create("other");
    auto* second = other->AddComponent<AudioSource>();
    source->PlayOneShot(AudioClip::CoinClink(0));
    second->PlayOneShot(AudioClip::CoinClink(1));
    EXPECT_EQ(Audio::PlayingCount(), 2);
    source->gameObject->SetActive(false);
    EXPECT_EQ(Audio::PlayingCount(), 1);
    source->PlayOneShot(AudioClip::CoinClink(0)); // inactive: nothing
    EXPECT_EQ(Audio::PlayingCount(), 1);
    Destroy(other);
    // Destroy takes effect at the end of a frame, so the second source's sound is counted as gone
    // only after this.
    Frame();
    EXPECT_EQ(Audio::PlayingCount(), 0);

    // The source must be active again, or the calls below would be ignored for that reason and not
    // for their bad input.
    source->gameObject->SetActive(true);
    const int problems = Log::ProblemCount();
    source->PlayOneShot(nullptr);
    source->PlayOneShot(AudioClip::CoinClink(0), std::nanf(""));
    AudioListener::SetVolume(std::nanf(""));
    // One problem each for the missing clip, the NaN volume of a one-shot and the NaN listener
    // volume, which leaves the earlier value of 1 standing.
    EXPECT_EQ(Log::ProblemCount(), problems + 3);
    EXPECT_EQ(Audio::PlayingCount(), 0);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.f);
    AudioListener::SetVolume(4);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.f);
}

TEST_F(Sound, ClipsOutliveAClosedDeviceAndPlayAfterItReopens) {
    // Made before any device is open and held across the shutdown, so the same clip has to play on
    // both devices, the second opened at a frequency of its own.
    const auto clink = AudioClip::CoinClink(3);
    ASSERT_TRUE(Audio::Init());
    source->PlayOneShot(clink);
    Audio::Shutdown();
    EXPECT_EQ(Audio::PlayingCount(), 0);
    ASSERT_TRUE(Audio::Init({.frequency = 22050}));
    source->PlayOneShot(clink);
    EXPECT_EQ(Audio::PlayingCount(), 1);
}
