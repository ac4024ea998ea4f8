/*
 * Exercises the encrypted save from its text layers up to whole records on disk. The first tests
 * encrypt and decrypt strings and check the sizes and the character replacement; the later ones
 * save a GameData into a temporary folder, load it and compare. Bad files are planted at the path
 * the loader reads: they must yield default data and a status for their kind, and be moved aside
 * before the next save takes the name. Saves that fail or grow too large must leave the previous
 * file loadable. Helpers build cipher text without SaveFile, so that a test can choose the key,
 * the IV and the raw bytes.
 */
#include "Assets/Scripts/SaveFile.h"

#include "Assets/Scripts/GameDataJson.h"
#include "GameDataSamples.h"
#include "platform/core/Log.h"
#include "platform/storage/Cipher.h"
#include "platform/storage/FileStore.h"
#include "tests/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using SaveFile::LoadStatus;

namespace {
// The build's pair, from the same build settings the game gets, and one character off.
constexpr char buildKey[] = COINPUSHER_SAVE_KEY;
constexpr char buildIv[] = COINPUSHER_SAVE_IV;

// Takes the first N characters as raw bytes and XORs each with _change, so 0 gives the build's own
// value and 0x01 flips the lowest bit of every byte. _text must hold at least N characters, as its
// length is not checked.
template <size_t N> std::array<uint8_t, N> Bytes(const char* _text, uint8_t _change = 0) {
    std::array<uint8_t, N> bytes{};
    for (size_t i = 0; i < N; ++i)
        bytes[i] = static_cast<uint8_t>(_text[i]) ^ _change;
    return bytes;
}

// Makes the same layers as a save, AES-CBC and then Base64, but leaves out the replacement of
// characters outside ASCII, so bytes above 127 really reach the decrypting side.
std::string EncryptWith(std::string_view _text, const std::array<uint8_t, 32>& _key,
                        const std::array<uint8_t, 16>& _iv) {
    const Cipher::Bytes plain(_text.begin(), _text.end());
    return Cipher::Base64Encode(*Cipher::AesCbcEncrypt(plain, _key, _iv));
}

class SaveFileTest : public ::testing::Test {
protected:
    // Quiet does not stop the problem count or the problem lines on stderr, both of which tests
    // below rely on.
    void SetUp() override { Log::SetQuiet(true); }
    TempFolder dir;
};
} // namespace

TEST_F(SaveFileTest, TheLayersGrowByWholeBlocksAndBase64Groups) {
    for (size_t n : {0, 1, 15, 16, 31, 32, 33, 100}) {
        const std::string text(n, 'j');
        const std::string file = SaveFile::Encrypt(text);
        // Padding adds 1 to 16 bytes, so a text that already fills its blocks grows by a whole
        // one: 15 characters give 16 bytes, 16 give 32.
        const size_t cipherBytes = 16 * (n / 16 + 1);
        EXPECT_EQ(Cipher::Base64Decode(file)->size(), cipherBytes) << n;
        // Base64 turns 3 bytes into 4 characters and rounds up: 32 bytes make 11 groups, 44
        // characters.
        EXPECT_EQ(file.size(), 4 * ((cipherBytes + 2) / 3)) << n;
        EXPECT_EQ(SaveFile::Decrypted(file), text) << n;
    }
    const std::string json32 = R"({"lvl":10,"tokens":2,"xp":0.125})";
    // Guards the literal, as the two sizes below hold for exactly 32 characters: one block of
    // padding makes 48 bytes, and 48 / 3 * 4 = 64.
    ASSERT_EQ(json32.size(), 32u);
    EXPECT_EQ(Cipher::Base64Decode(SaveFile::Encrypt(json32))->size(), 48u);
    EXPECT_EQ(SaveFile::Encrypt(json32).size(), 64u);
}

TEST_F(SaveFileTest, CharactersOutsideAsciiBecomeQuestionMarksBothWays) {
    // The replacement goes by byte, not by character: the two-byte \xc3\xa9 gives two marks and
    // the lone \xe9 one.
    EXPECT_EQ(SaveFile::Decrypted(SaveFile::Encrypt("23.12.2026 \xc3\xa9t\xe9")), "23.12.2026 ??t?");
    // A file written by something else with bytes above 127 reads them as "?" too.
    const std::string foreign = EncryptWith("a\x80z\xff", Bytes<32>(buildKey), Bytes<16>(buildIv));
    EXPECT_EQ(SaveFile::Decrypted(foreign), "a?z?");
    // Text that is not even UTF-8 (a broken regional date) still saves, and reads back as ASCII.
    GameData odd;
    // The literal is split because a hex escape takes in all hex digits that follow; unsplit, \xff
    // would run on into the 12 of the date.
    odd.lastDateTime = "\xff"
                       "12/23/2026 \xc3\xa9";
    ASSERT_TRUE(SaveFile::Save(dir.Str(), odd));
    // U+FFFD takes three bytes in UTF-8, hence three marks in front; the two at the end are the
    // bytes of \xc3\xa9.
    EXPECT_EQ(SaveFile::Load(dir.Str()).data.lastDateTime, "???12/23/2026 ??"); // U+FFFD for the bad byte

    EXPECT_FALSE(SaveFile::Decrypted("not Base64"));
    EXPECT_FALSE(SaveFile::Decrypted(EncryptWith("{}", Bytes<32>(buildKey, 0x01), Bytes<16>(buildIv))));
}

TEST_F(SaveFileTest, ASavedMachineLoadsBackEqual) {
    const std::string folder = dir / "new/data"; // not there yet: the save makes it
    const GameData machine = GameDataSamples::Machine(1000, 3);
    ASSERT_TRUE(SaveFile::Save(folder, machine));
    EXPECT_EQ(SaveFile::PathIn(folder), folder + "/GameData.json");
    const std::string written = TempFolder::Read(SaveFile::PathIn(folder));
    EXPECT_EQ(written.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos); // Base64 alone: no byte-order mark, no line break

    const SaveFile::LoadResult loaded = SaveFile::Load(folder);
    ASSERT_EQ(loaded.status, LoadStatus::Loaded);
    EXPECT_FALSE(loaded.Unreadable());
    EXPECT_EQ(loaded.data, machine);
    // Compares the bits as well, because float equality takes 0 and -0 for the same value.
    EXPECT_EQ(GameDataSamples::FloatBits(loaded.data), GameDataSamples::FloatBits(machine));
    EXPECT_TRUE(loaded.keptAside.empty());

    // Saving the same machine again (a pause, then a resume) writes the same bytes, and nothing else.
    ASSERT_TRUE(SaveFile::Save(folder, loaded.data));
    // Holds because key and IV are fixed: equal text gives equal cipher text. A random IV per save
    // would break this.
    EXPECT_EQ(TempFolder::Read(SaveFile::PathIn(folder)), written);
    // One entry means that no temporary file was left beside the save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(SaveFileTest, NoFolderNoFileOrAnEmptyFileLoadNothingAndTouchNothing) {
    const SaveFile::LoadResult noFolder = SaveFile::Load(dir / "absent");
    EXPECT_EQ(noFolder.status, LoadStatus::NoFile);
    // Loading must not create the folder it looks in.
    EXPECT_FALSE(FileStore::Exists(dir / "absent"));
    EXPECT_EQ(SaveFile::Load(dir.Str()).status, LoadStatus::NoFile);

    TempFolder::Write(SaveFile::PathIn(dir.Str()), "");
    const SaveFile::LoadResult empty = SaveFile::Load(dir.Str());
    EXPECT_EQ(empty.status, LoadStatus::NoFile);
    EXPECT_EQ(empty.data, GameData{});
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"GameData.json"}); // nothing worth keeping aside
}

// Plants a bad file in a folder of its own, loads it, saves a new machine over the name and then
// checks that the old content survived that save. The order matters: an aside copy checked before
// the save would not show that the save spares it.
TEST_F(SaveFileTest, EachKindOfBadFileLoadsNothingAndIsKeptAsideBeforeTheNextSave) {
    const std::string good = SaveFile::Encrypt(GameDataJson::ToJson(GameDataSamples::Machine(20)));
    struct Case {
        const char* kind;
        std::function<void(const std::string&)> make; // writes the bad file at the given path
        // A list, because a wrong key can fail at the padding or get past it and fail as JSON.
        std::vector<LoadStatus> expected;
    };
    // The inner lambda copies the bytes, since the parameter is gone by the time a case calls
    // make.
    auto text = [](std::string _bytes) {
        return [_bytes](const std::string& _p) { TempFolder::Write(_p, _bytes); };
    };
    // A parser that recurses per bracket without a limit could run out of stack on this; it has to
    // come back as a refused file.
    const std::string deep = R"({"coinsData":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The cut-off case drops 8 characters, two whole Base64 groups, so the rest still decodes. It
    // loses 4 to 6 bytes, though, and is no longer made of whole 16-byte blocks, which is why
    // deciphering is what fails.
    const Case cases[] = {
        {"not Base64", text("this is not Base64 at all!"), {LoadStatus::NotBase64}},
        {"a line break", text(good + "\n"), {LoadStatus::NotBase64}},
        {"cut off", text(good.substr(0, good.size() - 8)), {LoadStatus::CannotDecipher}},
        // A wrong key shows as bad padding, or rarely as garbage that is not JSON.
        {"wrong key",
         text(EncryptWith(GameDataJson::ToJson(GameDataSamples::Machine(2)), Bytes<32>(buildKey, 0x01),
                          Bytes<16>(buildIv))),
         {LoadStatus::CannotDecipher, LoadStatus::NotGameData}},
        // Another IV garbles only the first block, {"lastDateTime": here; a near miss (one bit) could
        // still read as a save without its date, a wholly different one cannot.
        {"wrong IV",
         text(EncryptWith(GameDataJson::ToJson(GameDataSamples::Machine(2)), Bytes<32>(buildKey),
                          Bytes<16>(buildIv, 0x20))),
         {LoadStatus::NotGameData}},
        {"not JSON", text(SaveFile::Encrypt("coins: 12, tokens: 3")), {LoadStatus::NotGameData}},
        {"wrong shape", text(SaveFile::Encrypt(R"({"coinsData":5,"lvl":3})")), {LoadStatus::NotGameData}},
        {"nested 100000 deep", text(SaveFile::Encrypt(deep)), {LoadStatus::NotGameData}},
        {"too large", text(std::string(SaveFile::MaxFileBytes + 1, 'A')), {LoadStatus::TooLarge}},
        {"a folder",
         [](const std::string& _p) { std::filesystem::create_directories(_p + "/x"); },
         {LoadStatus::CannotRead}},
    };
    ::testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A folder per kind lets each case expect the plain .unreadable name, without a number.
        const std::string folder = dir / c.kind;
        std::filesystem::create_directories(folder);
        const std::string path = SaveFile::PathIn(folder);
        c.make(path);
        // Kind and bytes are noted before Load, which moves the path away.
        const bool isFolder = std::filesystem::is_directory(path);
        const std::string bytes = isFolder ? std::string() : TempFolder::Read(path);

        const int problems = Log::ProblemCount();
        const SaveFile::LoadResult result = SaveFile::Load(folder);
        EXPECT_NE(std::find(c.expected.begin(), c.expected.end(), result.status), c.expected.end())
            << SaveFile::Describe(result.status);
        EXPECT_TRUE(result.Unreadable());
        EXPECT_GT(Log::ProblemCount(), problems);
        EXPECT_EQ(result.data, GameData{});
        EXPECT_EQ(result.keptAside, folder + "/GameData.json.unreadable");
        EXPECT_FALSE(FileStore::Exists(path));

        const GameData now = GameDataSamples::Machine(1);
        ASSERT_TRUE(SaveFile::Save(folder, now));
        EXPECT_EQ(SaveFile::Load(folder).data, now);
        if (isFolder)
            EXPECT_TRUE(std::filesystem::is_directory(result.keptAside + "/x"));
        else
            EXPECT_EQ(TempFolder::Read(result.keptAside), bytes); // every byte of the player's old file
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find(SaveFile::Key), std::string::npos); // the pair never reaches the log
    EXPECT_EQ(log.find(SaveFile::IV), std::string::npos);
    // Shows that the capture did hold the problem lines; without it the two searches above would
    // pass on an empty log.
    EXPECT_NE(log.find("not Base64"), std::string::npos);
}

// The oldest bad file keeps the plain name and later ones count up from .1, so an earlier aside
// file is not overwritten. The save in each round puts a good file in place, which the next round
// replaces with a bad one.
TEST_F(SaveFileTest, EveryBadFileKeepsItsOwnAsideName) {
    const std::string folder = dir.Str();
    for (int i = 0; i < 3; ++i) {
        TempFolder::Write(SaveFile::PathIn(folder), "bad file " + std::to_string(i));
        EXPECT_TRUE(SaveFile::Load(folder).Unreadable());
        ASSERT_TRUE(SaveFile::Save(folder, GameDataSamples::Machine(i)));
    }
    EXPECT_EQ(dir.Names(),
              (std::vector<std::string>{"GameData.json", "GameData.json.unreadable",
                                        "GameData.json.unreadable.1", "GameData.json.unreadable.2"}));
    EXPECT_EQ(TempFolder::Read(dir / "GameData.json.unreadable"), "bad file 0");
    EXPECT_EQ(TempFolder::Read(dir / "GameData.json.unreadable.2"), "bad file 2");
}

// A folder with something in it stands at the temporary file's name, so the file cannot be opened
// there and a plain remove would not clear the way. The save must fail at that point, before it
// touches GameData.json.
TEST_F(SaveFileTest, AFailedSaveIsLoggedAndLeavesTheLastSaveWhole) {
    const std::string folder = dir.Str();
    const GameData before = GameDataSamples::Machine(5);
    ASSERT_TRUE(SaveFile::Save(folder, before));
    std::filesystem::create_directories(dir /
                                        "GameData.json.tmp/blocker"); // the temporary file cannot be made

    int problems = Log::ProblemCount();
    EXPECT_FALSE(SaveFile::Save(folder, GameDataSamples::Machine(9)));
    EXPECT_EQ(Log::ProblemCount(), problems + 1);
    EXPECT_EQ(SaveFile::Load(folder).data, before);

    // The next pause tries again and succeeds once the way is clear.
    std::filesystem::remove_all(dir / "GameData.json.tmp");
    ASSERT_TRUE(SaveFile::Save(folder, GameDataSamples::Machine(9)));
    EXPECT_EQ(SaveFile::Load(folder).data, GameDataSamples::Machine(9));

    // A file where the folder should be.
    TempFolder::Write(dir / "plain", "x");
    problems = Log::ProblemCount();
    EXPECT_FALSE(SaveFile::Save(dir / "plain", before));
    EXPECT_EQ(Log::ProblemCount(), problems + 1);
    // The file in the way is neither replaced by a folder nor emptied.
    EXPECT_EQ(TempFolder::Read(dir / "plain"), "x");
}

TEST_F(SaveFileTest, ARecordTooLargeForTheReaderIsNotWrittenAndTheLastSaveStays) {
    const std::string folder = dir.Str();
    const GameData before = GameDataSamples::Machine(5);
    ASSERT_TRUE(SaveFile::Save(folder, before));
    GameData huge = GameDataSamples::Machine(40000);
    // Proves that the sample really exceeds the limit. Load refuses files above MaxFileBytes, so a
    // save that wrote one would replace a good record with one the next start cannot read.
    ASSERT_GT(SaveFile::Encrypt(GameDataJson::ToJson(huge)).size(), SaveFile::MaxFileBytes);
    const int problems = Log::ProblemCount();
    EXPECT_FALSE(SaveFile::Save(folder, huge));
    EXPECT_EQ(Log::ProblemCount(), problems + 1);
    const SaveFile::LoadResult after = SaveFile::Load(folder);
    ASSERT_EQ(after.status, LoadStatus::Loaded);
    EXPECT_EQ(after.data, before);
}
