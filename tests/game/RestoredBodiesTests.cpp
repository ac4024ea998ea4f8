// Which saved bodies a load refuses: one onto another, a centre inside a coin (whichever way the
// coin lies), and more than the cap of a kind.
#include "Assets/Scripts/RestoredBodies.h"

#include <gtest/gtest.h>

using Verdict = RestoredBodies::Verdict;

TEST(RestoredBodies, ACentreOnOrInsideAPlacedCoinIsRefusedWhicheverWayTheCoinLies) {
    struct Case {
        const char* what;
        Quaternion placedRotation;
        Vector3 offset;
        Verdict verdict;
    };
    const Quaternion flat = Math::identity;          // its axis up
    const Quaternion onEdge = Math::Euler(90, 0, 0); // its axis along z
    const Case cases[] = {
        {"the same point", flat, {0, 0, 0}, Verdict::TooClose},
        {"within the spacing", flat, {0.05f, 0.05f, 0}, Verdict::TooClose},
        {"in a flat coin's face", flat, {0.6f, 0, 0}, Verdict::TooClose},
        {"stacked on a flat coin", flat, {0, 0.2f, 0}, Verdict::Placed},
        {"beside a flat coin", flat, {0.8f, 0, 0}, Verdict::Placed},
        {"in a standing coin's face", onEdge, {0, 0.6f, 0}, Verdict::TooClose},
        {"in front of a standing coin", onEdge, {0, 0, 0.2f}, Verdict::Placed},
    };
    for (const Case& c : cases) {
        RestoredBodies placed(0.75f, 0.2f);
        ASSERT_EQ(placed.Place(0, {1, 2, 3}, c.placedRotation), Verdict::Placed);
        EXPECT_EQ(placed.Place(1, Vector3(1, 2, 3) + c.offset, flat), c.verdict) << c.what;
    }
}

TEST(RestoredBodies, EachKindIsCappedOnItsOwn) {
    RestoredBodies placed; // spacing only, as for prizes
    for (size_t i = 0; i < RestoredBodies::maxPerKind; ++i)
        ASSERT_EQ(placed.Place(0, {0.2f * float(i % 100), 0, 0.2f * float(i / 100)}, Math::identity),
                  Verdict::Placed);
    EXPECT_EQ(placed.Place(0, {-5, -5, -5}, Math::identity), Verdict::Full);
    EXPECT_EQ(placed.Place(1, {-5, -5, -5}, Math::identity), Verdict::Placed);
    EXPECT_EQ(placed.Refused(), 1);
}
