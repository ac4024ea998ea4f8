// The machine's sounds made in code: real sounds that never clip and end without a click, the
// clinks bright and each its own.
#include "Assets/CoinSounds.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {
// Makes each sound in code and measures its samples directly, with no audio device involved. A
// ClipCase pairs a factory with the range of lengths allowed, and MadeClips puts every case
// through the same checks of level, start, end and repeatability. A separate test compares the
// clinks with one another. The factory is kept rather than a clip, so that a test can make the
// sound twice and compare the two.
struct ClipCase {
    const char* name;
    std::function<std::shared_ptr<AudioClip>()> make;
    float minLength, maxLength;
};
class MadeClips : public ::testing::TestWithParam<ClipCase> {};
// Root mean square over the samples from _from up to but not including _to. An empty range gives
// 0, because the divisor is at least 1.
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
        // Needed before the peak: std::max(peak, NaN) keeps the old peak, so a NaN would otherwise
        // go unnoticed by the limits below.
        ASSERT_TRUE(Math::IsFinite(v));
        peak = std::max(peak, std::abs(v));
    }
    EXPECT_GT(peak, 0.3f);
    EXPECT_LT(peak, 0.95f); // headroom: several may sound at once
    const float loudness = Rms(s, 0, s.size());
    EXPECT_GT(loudness, 0.03f);
    // A clip that starts or stops far from zero jumps against the silence around it, and such a
    // jump is heard as a click.
    EXPECT_LT(std::abs(s.front()), 0.01f);
    EXPECT_LT(std::abs(s.back()), 1e-3f);
    // The last 200 samples must have less than a fifth of the whole clip's loudness. The
    // subtraction is unsigned, so it relies on a clip of at least 200 samples.
    EXPECT_LT(Rms(s, s.size() - 200, s.size()), loudness * 0.2f); // it dies away
    EXPECT_EQ(c.make()->Samples(), s);                            // the same every time
}

INSTANTIATE_TEST_SUITE_P(
    Each, MadeClips,
    ::testing::Values(ClipCase{"Clink0", [] { return CoinSounds::Clink(0); }, 0.2f, 0.8f},
                      ClipCase{"Clink1", [] { return CoinSounds::Clink(1); }, 0.2f, 0.8f},
                      ClipCase{"Clink2", [] { return CoinSounds::Clink(2); }, 0.2f, 0.8f},
                      ClipCase{"Clink3", [] { return CoinSounds::Clink(3); }, 0.2f, 0.8f},
                      ClipCase{"Whoosh", [] { return CoinSounds::Whoosh(); }, 0.2f, 1.f},
                      ClipCase{"Chime", [] { return CoinSounds::PayoutChime(); }, 0.5f, 2.f}),
    [](const auto& _info) { return std::string(_info.param.name); });

TEST(CoinClinks, VariantsDifferAreBrightAndWrapRound) {
    // Crossings of zero per second in the first 50 ms: a clink rings in the kilohertz.
    auto crossingRate = [](const std::vector<float>& _s) {
        // A twentieth of a second, which is why the count is multiplied by 20 to give crossings
        // per second.
        const size_t n = AudioClip::defaultSampleRate / 20;
        int crossings = 0;
        for (size_t i = 1; i < n; ++i)
            if ((_s[i - 1] < 0) != (_s[i] < 0)) ++crossings;
        return crossings * 20.f;
    };
    for (int v = 0; v < CoinSounds::clinkVariants; ++v) {
        const auto clip = CoinSounds::Clink(v);
        // A pure tone crosses zero twice a cycle, so 3000 crossings a second correspond to about
        // 1500 Hz.
        EXPECT_GT(crossingRate(clip->Samples()), 3000.f) << v;
        for (int w = v + 1; w < CoinSounds::clinkVariants; ++w)
            EXPECT_NE(clip->Samples(), CoinSounds::Clink(w)->Samples()) << v << " " << w;
    }
    // With four variants, -1 wraps to 3 and 5 to 1. In C++ -1 % 4 is -1, so a plain remainder
    // would not be enough for negative numbers.
    EXPECT_EQ(CoinSounds::Clink(-1)->Samples(), CoinSounds::Clink(3)->Samples());
    EXPECT_EQ(CoinSounds::Clink(5)->Samples(), CoinSounds::Clink(1)->Samples());
}
