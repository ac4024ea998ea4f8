/*
 * Pins down the saved game's JSON form in both directions: the exact text written, and what is
 * accepted, defaulted or refused on reading. Round trips compare records as values and also as
 * float bits, since equality alone misses some differences. Reading is strict about syntax, types
 * and nesting depth, where one fault rejects the whole text, but lenient about missing keys,
 * unknown keys and odd values. Samples from GameDataSamples stand for full machines, while short
 * literals isolate one rule each.
 */
#include "Assets/Scripts/GameDataJson.h"

#include "GameDataSamples.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <random>

using GameDataSamples::FloatBits;
using GameDataSamples::Rot;

namespace {
// Repeats the opening character and closes it only when it is a square bracket; any other
// character gives an unbalanced run.
std::string Nested(char _open, size_t _depth) {
    std::string text(_depth, _open);
    text += _open == '[' ? std::string(_depth, ']') : std::string();
    return text;
}
} // namespace

TEST(GameDataJsonTest, WritesEveryFieldInDeclarationOrderCompactly) {
    // Comparing one whole string fixes the key order, the absence of spaces and the form of the
    // numbers together. A float keeps its .0 where a whole-number field does not, so 0.0 and 0
    // show which kind a field is.
    EXPECT_EQ(
        GameDataJson::ToJson(GameData{}),
        R"({"lastDateTime":"","coinsData":[],"prizesData":[],"prizeCollectionData":[],"movingPlatformsData":[],)"
        R"("coinsRemaining":0,"adsRemaining":0,"pinData":{"rewardPinID":0,"rewardTimer":0.0},"tokens":0,)"
        R"("prizeSpawnTimer":0.0,"lvl":0,"xp":0.0,"prestige":0,"settings":{"masterVolume":0.0,)"
        R"("machineColourIndex":0},"tutorialLastSkip":0})");

    GameData d;
    d.lastDateTime = "12/23/2026 09:05:00";
    d.coinsData = {{{0.1f, -2.5f, 3}, Rot(0, 0.70710677f, 0, 0.70710677f), true}};
    // Prize types are stored as numbers, EPIC as 2 and RARE as 1, so renumbering the enum would
    // change what existing saves mean.
    d.prizesData = {{4, {1, 2, 3}, Rot(0, 0, 0, 1), false, PrizeType::EPIC}};
    d.prizeCollectionData = {{4, 3, false, PrizeType::RARE}};
    d.movingPlatformsData = {{{0, 0.25f, -1.5f}, true, 1.75f}};
    d.coinsRemaining = 10;
    d.adsRemaining = 9;
    d.pinData = {-1, 30};
    d.tokens = 2;
    d.prizeSpawnTimer = 120;
    d.lvl = 7;
    d.xp = 12.5f;
    d.prestige = 1;
    d.settings = {0.8f, 3};
    d.tutorialLastSkip = 357;
    EXPECT_EQ(GameDataJson::ToJson(d),
              R"({"lastDateTime":"12/23/2026 09:05:00","coinsData":[{"coinPos":{"x":0.1,"y":-2.5,"z":3.0},)"
              R"("coinRot":{"x":0.0,"y":0.70710677,"z":0.0,"w":0.70710677},"isToken":true}],)"
              R"("prizesData":[{"prizeIndex":4,"prizePos":{"x":1.0,"y":2.0,"z":3.0},)"
              R"("prizeRot":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"isShiny":false,"prizeType":2}],)"
              R"("prizeCollectionData":[{"prizeIndex":4,"prizeCount":3,"isShiny":false,"prizeType":1}],)"
              R"("movingPlatformsData":[{"position":{"x":0.0,"y":0.25,"z":-1.5},"pushingIn":true,)"
              R"("changeDirectionTimer":1.75}],"coinsRemaining":10,"adsRemaining":9,)"
              R"("pinData":{"rewardPinID":-1,"rewardTimer":30.0},"tokens":2,"prizeSpawnTimer":120.0,"lvl":7,)"
              R"("xp":12.5,"prestige":1,"settings":{"masterVolume":0.8,"machineColourIndex":3},)"
              R"("tutorialLastSkip":357})");
}

TEST(GameDataJsonTest, ARecordReadsBackEqualWithFloatsBitForBit) {
    for (const GameData& d : {GameData{}, GameDataSamples::Machine(0), GameDataSamples::Machine(25, 7)}) {
        const auto back = GameDataJson::FromJson(GameDataJson::ToJson(d));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, d);
        // Needed beside the comparison above because -0.0 equals 0.0 as a value while their bits
        // differ.
        EXPECT_EQ(FloatBits(*back), FloatBits(d));
    }
    // Empty arrays stay empty arrays.
    GameData empty = GameDataSamples::Machine(0);
    empty.prizesData.clear();
    empty.prizeCollectionData.clear();
    empty.movingPlatformsData.clear();
    const std::string text = GameDataJson::ToJson(empty);
    // The text itself is searched because the round trip cannot tell the cases apart: a key left
    // out would read back as an empty list too.
    for (const char* key : {"coinsData", "prizesData", "prizeCollectionData", "movingPlatformsData"})
        EXPECT_NE(text.find("\"" + std::string(key) + "\":[]"), std::string::npos) << key;
    EXPECT_EQ(GameDataJson::FromJson(text), empty);
}

TEST(GameDataJsonTest, FloatsAreWrittenInTheirShortestForm) {
    // Shortest means the fewest digits that still read back to the same float: a third needs
    // eight, 0.1 just one. The zero keeps its sign, 16777216 stays in plain digits with .0 added,
    // and a small exponent is padded to two digits, as in 2.5e-08.
    const std::pair<float, const char*> cases[] = {{0.1f, "0.1"},
                                                   {-0.0f, "-0.0"},
                                                   {1.0f / 3.0f, "0.33333334"},
                                                   {FLT_MAX, "3.4028235e+38"},
                                                   {FLT_MIN, "1.1754944e-38"},
                                                   {std::numeric_limits<float>::denorm_min(), "1e-45"},
                                                   {-1.0e-40f, "-1e-40"},
                                                   {16777216.f, "16777216.0"},
                                                   {0.3f, "0.3"},
                                                   {2.5e-8f, "2.5e-08"}};
    for (const auto& [value, text] : cases) {
        GameData d;
        d.xp = value;
        const std::string json = GameDataJson::ToJson(d);
        // The comma belongs to the search, so a longer number such as 0.30000001 cannot pass for
        // 0.3.
        EXPECT_NE(json.find(std::string("\"xp\":") + text + ","), std::string::npos)
            << text << " in " << json;
        const auto back = GameDataJson::FromJson(json);
        ASSERT_TRUE(back);
        EXPECT_EQ(std::bit_cast<uint32_t>(back->xp), std::bit_cast<uint32_t>(value)) << text;
    }
}

TEST(GameDataJsonTest, RandomFloatBitPatternsAllReadBack) {
    // A fixed seed makes each run try the same patterns, so a failure can be repeated.
    std::mt19937 random(2026);
    GameData d;
    d.coinsData.resize(10000); // 70,000 floats
    // Draws again for infinity and NaN, about one pattern in 256, because these are written as
    // null and could not come back bit for bit.
    auto pick = [&] {
        for (;;) {
            const float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
            if (std::isfinite(f)) return f;
        }
    };
    for (CoinData& c : d.coinsData)
        c = {{pick(), pick(), pick()}, Rot(pick(), pick(), pick(), pick()), false};
    const auto back = GameDataJson::FromJson(GameDataJson::ToJson(d));
    ASSERT_TRUE(back);
    EXPECT_EQ(FloatBits(*back), FloatBits(d));
}

TEST(GameDataJsonTest, AFloatThatIsNotFiniteIsWrittenAsNullAndReadsAsNaN) {
    GameData d = GameDataSamples::Machine(3);
    // The three bad values differ in kind and in depth: a position, a rotation and a field of the
    // record itself. JSON has no notation for any of them.
    d.coinsData[1].coinPos.y = std::numeric_limits<float>::quiet_NaN();
    d.coinsData[2].coinRot.w = -std::numeric_limits<float>::infinity();
    d.xp = std::numeric_limits<float>::infinity();
    const int problems = Log::ProblemCount();
    const std::string json = GameDataJson::ToJson(d);
    EXPECT_EQ(Log::ProblemCount(), problems + 1); // one line for the whole record
    EXPECT_NE(json.find(R"("xp":null)"), std::string::npos);

    const auto back = GameDataJson::FromJson(json);
    ASSERT_TRUE(back); // the rest of the machine is not lost over one bad value
    // Null carries neither kind nor sign, so both infinities also come back as NaN. Code that
    // loads a record has to expect NaN in its float fields.
    EXPECT_TRUE(std::isnan(back->coinsData[1].coinPos.y));
    EXPECT_TRUE(std::isnan(back->coinsData[2].coinRot.w));
    EXPECT_TRUE(std::isnan(back->xp));
    EXPECT_EQ(back->coinsData[0], d.coinsData[0]);
    EXPECT_EQ(back->coinsRemaining, d.coinsRemaining);
}

TEST(GameDataJsonTest, MissingKeysLeaveZeroAndUnknownKeysAreIgnored) {
    // An empty object is a valid save, equal to a default record, unlike an empty text, which is
    // refused.
    EXPECT_EQ(GameDataJson::FromJson("{}"), GameData{});

    // Unknown keys are skipped at any level and whatever they hold: a nested tree beside the known
    // fields, a string inside a position, a flag inside a coin.
    const auto d = GameDataJson::FromJson(
        R"({"future":{"deep":[1,{"x":2}]},"lvl":3,"coinsData":[{},{"coinPos":{"x":1.5,"q":"?"},"spin":true}],)"
        R"("pinData":{},"settings":{"masterVolume":0.5},"prizesData":[{"prizeType":1}]})");
    ASSERT_TRUE(d);
    GameData expected;
    expected.lvl = 3;
    // The empty element still counts as a coin. A rotation that is not given reads as four zeros
    // and not as the identity, so it is not usable as a rotation until its owner has dealt with
    // it.
    expected.coinsData = {CoinData{}, CoinData{{1.5f, 0, 0}, Rot(0, 0, 0, 0), false}};
    expected.settings.masterVolume = 0.5f;
    expected.prizesData = {PrizeData{0, {}, Rot(0, 0, 0, 0), false, PrizeType::RARE}};
    EXPECT_EQ(*d, expected);

    // A key given twice reads as its last value, as a parsed tree would hold it.
    const auto twice = GameDataJson::FromJson(
        R"({"lvl":1,"coinsData":[{},{}],"pinData":{"rewardPinID":4},"lvl":2,"coinsData":[{"isToken":true}],)"
        R"("pinData":{"rewardTimer":1}})");
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->lvl, 2);
    // The later list replaces the earlier one, leaving one coin and not three.
    EXPECT_EQ(twice->coinsData, (std::vector<CoinData>{{{0, 0, 0}, Rot(0, 0, 0, 0), true}}));
    // Objects are replaced whole as well, not merged: the pin falls back from 4 to 0 because the
    // second pinData does not name it.
    EXPECT_EQ(twice->pinData, (PinData{0, 1}));
}

TEST(GameDataJsonTest, AValueOfTheWrongTypeRejectsTheWholeText) {
    // One wrong value at any depth is enough, even after a sound element, as in the second coin's
    // rotation. The number rule works one way only: 3.0 is refused for a whole-number field, while
    // a whole number is accepted for a float. Null is refused here for numbers without a fraction,
    // texts and lists, though a float takes it as NaN.
    for (const char* bad : {R"([])",
                            R"("text")",
                            R"(5)",
                            R"(null)", // not an object
                            R"({"coinsRemaining":"5"})",
                            R"({"lvl":1.5})",
                            R"({"lvl":3.0})", // whole numbers
                            R"({"lvl":true})",
                            R"({"lvl":null})",
                            R"({"tutorialLastSkip":[]})", //
                            R"({"xp":"1"})",
                            R"({"xp":false})",
                            R"({"prizeSpawnTimer":{}})", // floats
                            R"({"lastDateTime":5})",
                            R"({"lastDateTime":null})", // text
                            R"({"coinsData":{}})",
                            R"({"coinsData":null})",
                            R"({"coinsData":[1]})", // arrays
                            R"({"coinsData":[{"isToken":1}]})",
                            R"({"coinsData":[{"coinPos":[1,2,3]}]})",
                            R"({"coinsData":[{}, {"coinRot":{"w":"1"}}]})",
                            R"({"prizesData":[{"prizeType":1.0}]})",
                            R"({"prizeCollectionData":[{"prizeCount":"2"}]})",
                            R"({"movingPlatformsData":[[]]})",
                            R"({"movingPlatformsData":[{"pushingIn":"true"}]})",
                            R"({"pinData":[]})",
                            R"({"settings":5})",
                            R"({"settings":{"machineColourIndex":0.5}})"})
        EXPECT_FALSE(GameDataJson::FromJson(bad)) << bad;
}

TEST(GameDataJsonTest, TextThatIsNotJsonIsRejected) {
    // Besides broken brackets, this covers a second root after the first, a trailing comma, single
    // quotes, a bare NaN and a raw control byte inside a text. 1e400 is too large even for a
    // double and is refused, whereas 1e39 fits a double and is read as a float infinity.
    for (const char* bad : {"", "   ", "{", "}", "nope", R"({"lvl":1} {"lvl":2})", R"({"lvl":1,})",
                            R"({'lvl':1})", R"({"xp":NaN})", R"({"xp":1e400})",
                            R"({"lastDateTime":"a)"
                            "\x01"
                            R"("})",
                            "\xff\xfe{}"})
        EXPECT_FALSE(GameDataJson::FromJson(bad)) << bad;
}

TEST(GameDataJsonTest, DeepNestingIsRefusedBeforeParsing) {
    // At this depth a parser that calls itself for each bracket could exhaust the stack, so the
    // depth has to be checked first.
    EXPECT_FALSE(GameDataJson::FromJson(R"({"future":)" + Nested('[', 100000) + "}"));
    std::string objects;
    for (int i = 0; i < 100000; ++i)
        objects += R"({"a":)";
    EXPECT_FALSE(GameDataJson::FromJson(objects));
    // Leading closers must not earn credit. A plain running count would sink to -100000 and climb
    // back only to 0, letting the 100000 openers through.
    EXPECT_FALSE(GameDataJson::FromJson(Nested(']', 100000) + Nested('[', 100000)));

    // The cap counts the root: unknown nesting up to it is still read.
    const size_t room = GameDataJson::MaxDepth - 1;
    EXPECT_TRUE(GameDataJson::FromJson(R"({"future":)" + Nested('[', room) + R"(,"lvl":2})"));
    EXPECT_FALSE(GameDataJson::FromJson(R"({"future":)" + Nested('[', room + 1) + R"(,"lvl":2})"));
    // Brackets inside text do not count.
    const auto d = GameDataJson::FromJson(R"({"lastDateTime":"\")" + std::string(100000, '[') + R"("})");
    // The text begins with an escaped quote. A depth check that took it for the end of the text
    // would count the 100000 brackets behind it and refuse a valid record.
    ASSERT_TRUE(d);
    EXPECT_EQ(d->lastDateTime, "\"" + std::string(100000, '['));
}

TEST(GameDataJsonTest, ValuesAreReadAsWrittenForTheirOwnersToJudge) {
    // Reading checks types but not ranges: negative counts, an index of -3 and a date that is none
    // all pass through. Whoever uses a field has to check it first.
    const auto d = GameDataJson::FromJson(
        R"({"coinsRemaining":-5,"tokens":4294967296,"adsRemaining":-9999999999,"lvl":2147483647,)"
        R"("prizesData":[{"prizeIndex":-3,"prizeType":7,"isShiny":true}],)"
        R"("prizeCollectionData":[{"prizeCount":-1,"prizeType":-2}],"xp":1e39,"prizeSpawnTimer":-1e39,)"
        R"("coinsData":[{"coinRot":{"x":0,"y":0,"z":0,"w":0}}],"lastDateTime":"not a date \u00e9",)"
        R"("settings":{"masterVolume":18446744073709551615},"pinData":{"rewardPinID":99,"rewardTimer":-3}})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->coinsRemaining, -5);
    // The input is 2^32, whose low 32 bits are all zero, so plain truncation would turn a huge
    // count into 0.
    EXPECT_EQ(d->tokens, INT32_MAX); // beyond 32 bits: saturated
    EXPECT_EQ(d->adsRemaining, INT32_MIN);
    EXPECT_EQ(d->lvl, INT32_MAX);
    EXPECT_EQ(d->pinData.rewardPinID, 99);
    EXPECT_EQ(d->prizesData[0].prizeIndex, -3);
    // No check against the named prize types is made, so this number must not be used as an index
    // unchecked.
    EXPECT_EQ(static_cast<int32_t>(d->prizesData[0].prizeType), 7);
    EXPECT_TRUE(d->prizesData[0].isShiny);
    EXPECT_EQ(d->prizeCollectionData[0].prizeCount, -1);
    EXPECT_EQ(static_cast<int32_t>(d->prizeCollectionData[0].prizeType), -2);
    // The largest float is about 3.4e38, so 1e39 becomes infinity and keeps its sign in the field
    // below. No null was involved, so it is not NaN.
    EXPECT_EQ(d->xp, std::numeric_limits<float>::infinity()); // beyond float range
    EXPECT_EQ(d->prizeSpawnTimer, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(d->coinsData[0].coinRot, Rot(0, 0, 0, 0));
    EXPECT_EQ(d->lastDateTime, "not a date \xc3\xa9");
    // The input is 2^64 - 1, beyond a signed 64-bit number, and a float rounds it to 2^64.
    EXPECT_EQ(d->settings.masterVolume, 18446744073709551615.f); // whole numbers serve as floats
    EXPECT_EQ(d->pinData.rewardTimer, -3.f);
}
