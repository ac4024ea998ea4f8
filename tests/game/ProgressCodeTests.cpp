// The progress code: a round trip between two data folders, every kind of damaged code refused
// with both folders untouched, replaced saves kept aside under numbered names, and the settings'
// copy, paste and confirmation on the running game.
#include "GameFixture.h"

#include "Assets/Scripts/CareSettingsUI.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/DataManager.h"
#include "Assets/Scripts/GameDataJson.h"
#include "Assets/Scripts/ProgressCode.h"
#include "Assets/Scripts/SaveFile.h"
#include "platform/core/Application.h"
#include "platform/input/Clipboard.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {
std::string ReadFile(const fs::path& _path) {
    std::ifstream in(_path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
/// Every file of a folder and its bytes.
std::map<std::string, std::string> Contents(const fs::path& _folder) {
    std::map<std::string, std::string> files;
    if (!fs::exists(_folder)) return files;
    for (const auto& e : fs::directory_iterator(_folder))
        files[e.path().filename().string()] = ReadFile(e.path());
    return files;
}
GameData Record(int _coins, int _level) {
    GameData d;
    d.lastDateTime = "12/23/2026 12:00:00";
    d.coinsRemaining = _coins;
    d.lvl = _level;
    d.pinData.rewardPinID = -1;
    return d;
}
} // namespace

class ProgressCodes : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        other = dataDir / "other-device";
    }
    fs::path other;
};

TEST_F(ProgressCodes, ACodeCarriesTheGameToAnotherFolderAndKeepsEachReplacedSave) {
    // This device: a game of its own, played and saved.
    BuildAndLoad();
    Frame();
    CoinManager::Instance()->coinsRemaining = 1234;
    CoinManager::Instance()->lvl = 17;
    ASSERT_TRUE(DataManager::Instance()->Save());
    std::string problem;
    const auto code = ProgressCode::FromFolder(dataDir.string(), &problem);
    ASSERT_TRUE(code) << problem;
    EXPECT_EQ(*code, ReadFile(SaveFile::PathIn(dataDir.string()))) << "the code is the save's own text";

    // The other device has a game too: it is replaced, and kept aside, numbered.
    ASSERT_TRUE(SaveFile::Save(other.string(), Record(7, 2)));
    const std::string before = ReadFile(SaveFile::PathIn(other.string()));
    const auto first = ProgressCode::Import(other.string(), "\n  " + *code + "\r\n");
    ASSERT_TRUE(first.ok) << first.message;
    EXPECT_EQ(fs::path(first.keptAside).filename(), "GameData.json.replaced");
    EXPECT_EQ(ReadFile(first.keptAside), before);
    EXPECT_EQ(ReadFile(SaveFile::PathIn(other.string())), *code);
    const auto second = ProgressCode::Import(other.string(), *code);
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(fs::path(second.keptAside).filename(), "GameData.json.replaced.1");
    EXPECT_EQ(ReadFile(first.keptAside), before) << "an earlier replaced save is never overwritten";

    // The game started there is this device's game.
    Application::SetPersistentDataPath(other.string());
    scene = std::make_unique<Scene>();
    BuildAndLoad();
    Frame();
    EXPECT_EQ(CoinManager::Instance()->lvl, 17);
    EXPECT_GE(CoinManager::Instance()->coinsRemaining, 1234);
}

TEST_F(ProgressCodes, ADamagedCodeIsRefusedAndNothingChanges) {
    ASSERT_TRUE(SaveFile::Save(other.string(), Record(7, 2)));
    const std::string good = SaveFile::Encrypt(GameDataJson::ToJson(Record(99, 9)));
    std::string flipped = good;
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
    const std::string cases[] = {
        "",
        "   \n",
        "definitely not a code",
        good.substr(0, good.size() - 4),                     // cut short
        good.substr(0, good.size() - 1) + "*",               // a character outside Base64
        "A" + good,                                          // shifted
        flipped,                                             // one character changed
        SaveFile::Encrypt("{\"coinsRemaining\": \"many\"}"), // deciphers, but is no save
        SaveFile::Encrypt("this is not json"),
        "QUJD",                                       // Base64 of "ABC": no cipher text
        std::string(SaveFile::MaxFileBytes + 4, 'A'), // too long to be a save
    };
    const auto folderBefore = Contents(other);
    for (const std::string& code : cases) {
        SCOPED_TRACE(code.substr(0, 40));
        const ProgressCode::Checked checked = ProgressCode::Check(code);
        EXPECT_FALSE(checked);
        EXPECT_FALSE(checked.problem.empty());
        const auto imported = ProgressCode::Import(other.string(), code);
        EXPECT_FALSE(imported.ok);
        EXPECT_NE(imported.message.find("not changed"), std::string::npos) << imported.message;
        EXPECT_EQ(Contents(other), folderBefore);
    }
    EXPECT_TRUE(ProgressCode::Check(good));
}

TEST_F(ProgressCodes, WithoutASaveThereIsNoCodeToCopy) {
    std::string problem;
    EXPECT_FALSE(ProgressCode::FromFolder(other.string(), &problem));
    EXPECT_FALSE(problem.empty());
    fs::create_directories(other);
    std::ofstream(SaveFile::PathIn(other.string())) << "garbage";
    EXPECT_FALSE(ProgressCode::FromFolder(other.string(), &problem));
}

TEST_F(ProgressCodes, TheSettingsCopyPasteAndAskOnceBeforeReplacingTheGame) {
    BuildAndLoad();
    Frame();
    CareSettingsUI* care = nullptr;
    for (GameObject* root : scene->Roots())
        for (CareSettingsUI* c : root->GetComponentsInChildren<CareSettingsUI>(true))
            care = c;
    ASSERT_NE(care, nullptr);
    CoinManager::Instance()->coinsRemaining = 321;
    care->CopyCode();
    EXPECT_EQ(care->Exports(), 1);
    Clipboard::BeginRead();
    const auto copied = Clipboard::PollRead();
    ASSERT_TRUE(copied);
    EXPECT_EQ(*copied, ReadFile(SaveFile::PathIn(dataDir.string())));

    // A bad paste: a message, no question, the game untouched.
    const auto before = Contents(dataDir);
    Clipboard::SetText("hello there");
    care->PasteCode();
    EXPECT_FALSE(care->AwaitingConfirmation());
    EXPECT_FALSE(care->confirmRow->ActiveSelf());
    EXPECT_NE(care->message->text.find("not changed"), std::string::npos) << care->message->text;
    EXPECT_EQ(Contents(dataDir), before);
    EXPECT_FALSE(Application::RestartRequested());

    // A good one asks first; cancelling changes nothing.
    const std::string code = SaveFile::Encrypt(GameDataJson::ToJson(Record(5000, 42)));
    Clipboard::SetText(code);
    care->PasteCode();
    EXPECT_TRUE(care->AwaitingConfirmation());
    EXPECT_TRUE(care->confirmRow->ActiveSelf());
    EXPECT_NE(care->message->text.find("Level 42"), std::string::npos) << care->message->text;
    EXPECT_EQ(Contents(dataDir), before);
    care->CancelReplace();
    EXPECT_EQ(Contents(dataDir), before);

    care->PasteCode();
    care->ConfirmReplace();
    EXPECT_EQ(care->Imports(), 1);
    EXPECT_TRUE(Application::TakeRestartRequest());
    EXPECT_EQ(ReadFile(SaveFile::PathIn(dataDir.string())), code);
    EXPECT_EQ(ReadFile(dataDir / "GameData.json.replaced"), before.at("GameData.json"));
    // The old game, still running until the restart, cannot write over the new save.
    scene->SetApplicationPaused(true);
    scene->Quit();
    EXPECT_EQ(ReadFile(SaveFile::PathIn(dataDir.string())), code);
}
