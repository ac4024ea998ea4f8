// The save's bytes do not change with the code that writes them: records written by an earlier
// build, kept in tests/game/data, are written again byte for byte and read back float bit for bit.
#include "Assets/Scripts/GameDataJson.h"

#include "GameDataSamples.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {
/// The records of the golden file, one a line, in its order.
std::vector<GameData> GoldenRecords() {
    GameData odd = GameDataSamples::Machine(12, 5);
    GameData notFinite = GameDataSamples::Machine(3, 1);
    notFinite.xp = std::numeric_limits<float>::quiet_NaN();
    notFinite.prizeSpawnTimer = std::numeric_limits<float>::infinity();
    notFinite.coinsData[1].coinPos.y = -std::numeric_limits<float>::infinity();
    notFinite.lastDateTime = "12/23/2026 \xff\xfe 09:05:00"; // not UTF-8: the bad bytes replaced
    return {GameData{}, odd, notFinite};
}

std::vector<std::string> GoldenLines() {
    std::ifstream in(COINPUSHER_TEST_DATA "/GameData.golden.jsonl", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
} // namespace

TEST(GameDataGolden, RecordsAreWrittenByteForByteAsBefore) {
    const auto records = GoldenRecords();
    const auto lines = GoldenLines();
    ASSERT_EQ(lines.size(), records.size()) << "the golden file is missing or short";
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(GameDataJson::ToJson(records[i]), lines[i]) << "record " << i;
}

TEST(GameDataGolden, TheGoldenTextReadsBackToItsRecords) {
    const auto records = GoldenRecords();
    const auto lines = GoldenLines();
    ASSERT_EQ(lines.size(), records.size());
    for (size_t i = 0; i < 2; ++i) { // the third holds NaN and replaced bytes, which cannot compare
        const auto read = GameDataJson::FromJson(lines[i]);
        ASSERT_TRUE(read) << "record " << i;
        EXPECT_EQ(GameDataSamples::FloatBits(*read), GameDataSamples::FloatBits(records[i]))
            << "record " << i;
        EXPECT_EQ(*read, records[i]) << "record " << i;
    }
    EXPECT_TRUE(GameDataJson::FromJson(lines[2]));
}
