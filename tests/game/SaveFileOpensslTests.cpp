// The save file read and written by the openssl command line with this build's pair: proof that
// the file is plain AES-256-CBC with PKCS#7 and standard Base64, and nothing of our own. The pair
// goes to the command only; it is never printed, even when a check fails.
#include "Assets/Scripts/SaveFile.h"

#include "GameDataSamples.h"
#include "platform/core/Log.h"
#include "tests/storage/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

namespace {
// The openssl options -K and -iv take hexadecimal digits, so each character becomes two of them:
// "A" (0x41) gives "41". The casts keep a negative char from producing a negative index.
std::string Hex(std::string_view _ascii) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : _ascii) {
        hex += digits[static_cast<unsigned char>(c) >> 4];
        hex += digits[static_cast<unsigned char>(c) & 0xF];
    }
    return hex;
}

// Runs openssl enc with the build's pair; true when it succeeded.
bool OpensslEnc(bool _decrypt, const std::string& _in, const std::string& _out) {
    // Giving -K and -iv directly means no password derivation and no salt header, so the output
    // holds the cipher text alone. With -A the Base64 stays on one line, as the save file has it.
    // The quotes allow spaces in a path, but not a single quote.
    const std::string command = std::string("openssl enc ") + (_decrypt ? "-d " : "") +
                                "-aes-256-cbc -base64 -A -K " + Hex(COINPUSHER_SAVE_KEY) + " -iv " +
                                Hex(COINPUSHER_SAVE_IV) + " -in '" + _in + "' -out '" + _out +
                                "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

// Both tests ask this first and skip when the command is absent, so a machine without openssl
// doesn't count as a failure.
bool HaveOpenssl() {
    return std::system("openssl version >/dev/null 2>&1") == 0;
}

// The ordered variant of the JSON type keeps keys as they stand in the text. The plain one sorts
// them by name, which would make every order check below meaningless.
std::vector<std::string> Keys(const nlohmann::ordered_json& _object) {
    std::vector<std::string> keys;
    for (const auto& item : _object.items())
        keys.push_back(item.key());
    return keys;
}
using Names = std::vector<std::string>;
} // namespace

TEST(SaveFileOpensslTest, TheCommandLineDeciphersASaveIntoJsonInFieldOrder) {
    if (!HaveOpenssl()) GTEST_SKIP() << "no openssl command";
    Log::SetQuiet(true);
    TempFolder dir;
    // Twelve coins are enough to include index 9, the first one the sample makes a token, and the
    // sample's three prizes reach type 2.
    const GameData machine = GameDataSamples::Machine(12, 5);
    ASSERT_TRUE(SaveFile::Save(dir.Str(), machine));
    // The command deciphers the file itself, without SaveFile::Load, so an error shared by Save
    // and Load can't hide here.
    ASSERT_TRUE(OpensslEnc(true, SaveFile::PathIn(dir.Str()), dir / "plain.json"));

    const std::string text = TempFolder::Read(dir / "plain.json");
    EXPECT_EQ(text.find('\n'), std::string::npos); // compact
    // The last argument turns exceptions off: bad text gives a discarded value, which then fails
    // the is_object check.
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    ASSERT_TRUE(json.is_object());
    // The extra parentheses around each list keep the macro from splitting it at its commas.
    EXPECT_EQ(Keys(json),
              (Names{"lastDateTime", "coinsData", "prizesData", "prizeCollectionData", "movingPlatformsData",
                     "coinsRemaining", "adsRemaining", "pinData", "tokens", "prizeSpawnTimer", "lvl", "xp",
                     "prestige", "settings", "tutorialLastSkip"}));
    const Names xyz{"x", "y", "z"}, xyzw{"x", "y", "z", "w"};
    const auto& coin = json["coinsData"][0];
    EXPECT_EQ(Keys(coin), (Names{"coinPos", "coinRot", "isToken"}));
    EXPECT_EQ(Keys(coin["coinPos"]), xyz);
    EXPECT_EQ(Keys(coin["coinRot"]), xyzw);
    const auto& prize = json["prizesData"][0];
    EXPECT_EQ(Keys(prize), (Names{"prizeIndex", "prizePos", "prizeRot", "isShiny", "prizeType"}));
    EXPECT_EQ(Keys(prize["prizePos"]), xyz);
    EXPECT_EQ(Keys(prize["prizeRot"]), xyzw);
    EXPECT_EQ(Keys(json["prizeCollectionData"][0]),
              (Names{"prizeIndex", "prizeCount", "isShiny", "prizeType"}));
    EXPECT_EQ(Keys(json["movingPlatformsData"][0]), (Names{"position", "pushingIn", "changeDirectionTimer"}));
    EXPECT_EQ(Keys(json["movingPlatformsData"][0]["position"]), xyz);
    EXPECT_EQ(Keys(json["pinData"]), (Names{"rewardPinID", "rewardTimer"}));
    EXPECT_EQ(Keys(json["settings"]), (Names{"masterVolume", "machineColourIndex"}));

    EXPECT_EQ(json["lastDateTime"], machine.lastDateTime);
    EXPECT_EQ(json["coinsData"].size(), machine.coinsData.size());
    EXPECT_EQ(json["coinsRemaining"], machine.coinsRemaining);
    // The prize type is stored as its number, not as a name.
    EXPECT_EQ(json["prizesData"][2]["prizeType"], 2);
    EXPECT_EQ(json["coinsData"][9]["isToken"], true);
}

// The reverse direction: a record that leaves out most fields, and a coin with neither position
// nor rotation, must still load.
TEST(SaveFileOpensslTest, AFileEncipheredByTheCommandLineLoads) {
    if (!HaveOpenssl()) GTEST_SKIP() << "no openssl command";
    Log::SetQuiet(true);
    TempFolder dir;
    TempFolder::Write(dir / "plain.json",
                      R"({"coinsRemaining":77,"lvl":12,"xp":0.1,"coinsData":[{"isToken":true}]})");
    ASSERT_TRUE(OpensslEnc(false, dir / "plain.json", SaveFile::PathIn(dir.Str())));

    const SaveFile::LoadResult loaded = SaveFile::Load(dir.Str());
    ASSERT_EQ(loaded.status, SaveFile::LoadStatus::Loaded);
    EXPECT_EQ(loaded.data.coinsRemaining, 77);
    EXPECT_EQ(loaded.data.lvl, 12);
    // The comparison is with 0.1f because the field is a float. The double 0.1 is a different
    // number and would not be equal.
    EXPECT_EQ(loaded.data.xp, 0.1f);
    ASSERT_EQ(loaded.data.coinsData.size(), 1u);
    EXPECT_TRUE(loaded.data.coinsData[0].isToken);
}
