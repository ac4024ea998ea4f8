/*
 * Checks the seeded random source, the calendar arithmetic of LocalDateTime and the stopwatch. The
 * random tests share one global generator state, so each seeds it before drawing; the stopwatch
 * test loads a scene, because the frames it advances supply the measured time.
 */
#include "SceneFixture.h"

#include "platform/core/Random.h"
#include "platform/core/Stopwatch.h"

#include <set>

TEST(RandomTest, WholeNumbersExcludeTheUpperBoundFloatsIncludeBoth) {
    Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        seen.insert(v);
    }
    // With 2000 draws over ten values a missing one is practically impossible, so a size of 10
    // shows that both 0 and 9 come up.
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
    for (int i = 0; i < 2000; ++i) {
        const float f = Random::Range(-1.7f, 1.7f);
        ASSERT_GE(f, -1.7f);
        ASSERT_LE(f, 1.7f);
    }
    EXPECT_EQ(Random::Range(2.f, 2.f), 2.f);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    // Mixes float and integer draws, so both overloads have to advance the one state repeatably.
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 50; ++i)
            v.push_back(Random::Range(0.f, 100.f) + static_cast<float>(Random::Range(0, 7)));
        return v;
    };
    Random::InitState(99);
    const auto a = draw();
    Random::InitState(99);
    EXPECT_EQ(a, draw());
    Random::InitState(100);
    EXPECT_NE(a, draw());
}

TEST(ClockTest, CalendarArithmetic) {
    EXPECT_EQ((LocalDateTime{2024, 12, 31}).DayOfYear(), 366);
    EXPECT_EQ((LocalDateTime{2023, 12, 31}).DayOfYear(), 365);
    // 2023 has no 29 February, so these two dates are neighbours.
    EXPECT_EQ((LocalDateTime{2023, 3, 1}).DayNumber() - (LocalDateTime{2023, 2, 28}).DayNumber(), 1);
    EXPECT_EQ(LocalDateTime::MinValue().DayNumber(), 0);
    EXPECT_FALSE((LocalDateTime{2023, 2, 29}).IsValid());
    EXPECT_TRUE((LocalDateTime{2024, 2, 29}).IsValid());
}

class StopwatchTest : public SceneFixture {};

TEST_F(StopwatchTest, MeasuresInjectedRealTimeIgnoringTheTimeScale) {
    Load();
    Stopwatch s = Stopwatch::StartNew();
    // With game time frozen, only real time can move the stopwatch.
    scene->SetTimeScale(0.f);
    Advance(0.5f);
    EXPECT_EQ(s.ElapsedMilliseconds(), 500);
    s.Stop();
    Advance(0.5f);
    EXPECT_EQ(s.ElapsedMilliseconds(), 500);
    s.Restart();
    EXPECT_EQ(s.ElapsedMilliseconds(), 0);
}
