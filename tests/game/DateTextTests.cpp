/*
 * Checks that dates survive the trip through their fixed MM/DD/YYYY HH:MM:SS text and that any
 * text in the list of bad ones is refused.
 */
#include "Assets/Scripts/DateText.h"

#include <gtest/gtest.h>

TEST(DateTextTest, WritesAndReadsBackTheDateAndTheHour) {
    // Covers a one-digit hour, a midnight of zeros and a leap day.
    const LocalDateTime cases[] = {
        {2026, 12, 23, 9, 59, 1}, {2022, 6, 30, 0, 0, 0}, {2024, 2, 29, 23, 30, 59}};
    for (const auto& d : cases) {
        const std::string text = DateText::Format(d);
        auto back = DateText::Parse(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, d) << text;
    }
    EXPECT_EQ(DateText::Format({2026, 1, 2, 3, 4, 5}), "01/02/2026 03:04:05");
}

TEST(DateTextTest, TheEarliestDateReadsBackAsItself) {
    EXPECT_EQ(DateText::Format(LocalDateTime::MinValue()), "01/01/0001 00:00:00");
    EXPECT_EQ(DateText::Parse("01/01/0001 00:00:00"), LocalDateTime::MinValue());
}

TEST(DateTextTest, TextThatIsNotADateGivesNone) {
    // Month 13, 30 February and hour 24 have the right shape but name no real moment; the others
    // break the shape itself.
    for (const char* bad :
         {"", "garbage", "13/01/2026 00:00:00", "02/30/2026 10:00:00", "01/01/2026 24:00:00", "01/01/2026",
          "1/1/2026 1:00:00 PM", "01/01/2026 00:00:00Z", "?1/01/2026 00:00:00"})
        EXPECT_FALSE(DateText::Parse(bad)) << bad;
}
