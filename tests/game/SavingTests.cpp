// Saving and loading the whole machine: what survives a restart, and what a damaged or odd save
// does to a start.
#include "GameFixture.h"

#include "Assets/MachineManager.h"
#include "Assets/Scripts/AdManager.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/DailyRewardManager.h"
#include "Assets/Scripts/DataManager.h"
#include "Assets/Scripts/DateText.h"
#include "Assets/Scripts/MovingPlatform.h"
#include "Assets/Scripts/SaveFile.h"
#include "platform/physics/Rigidbody.h"

#include <filesystem>
#include <fstream>

// These tests check what a save keeps across a restart and how a start copes with odd or damaged
// data. A test either lets the running machine write its own save or puts one in dataDir with
// WriteSave(), then calls BuildAndLoad() and reads the managers back. The folder is the link
// between two runs, so the save has to be in place before the load. Coins(), the pusher and the
// save count are then compared with what went in.
class Saving : public GameFixture {
protected:
    /// Closes the game as a quit does, then starts it again from the same folder.
    void Restart() {
        // The old scene is quit and destroyed before the new one is constructed. A plain
        // assignment would build the new scene while the old one still lived.
        scene->Quit();
        scene.reset();
        scene = std::make_unique<Scene>();
        BuildAndLoad();
    }
    std::string SavePath() const { return SaveFile::PathIn(dataDir.string()); }
    /// Writes a save of _data, as an earlier run would have.
    void WriteSave(const GameData& _data) { ASSERT_TRUE(SaveFile::Save(dataDir.string(), _data)); }
    // The base that the tests change one field at a time. Its counters differ from a fresh game's
    // (7 coins against 20), so a check can tell a loaded save from a new start.
    static GameData Plain() {
        GameData d;
        d.lastDateTime = "12/23/2026 12:00:00"; // this very hour: no offline coins, no daily reward
        d.coinsRemaining = 7;
        d.adsRemaining = 3;
        d.pinData.rewardPinID = -1;
        d.lvl = 4;
        d.xp = 12.5f;
        d.settings.masterVolume = 0.5f;
        return d;
    }
    // Looked up at each call, so after Restart() it gives the new scene's manager and not a
    // pointer into the destroyed one.
    CoinManager* Coins() const { return CoinManager::Instance(); }
};

TEST_F(Saving, AFirstStartKeepsTheStarterCoinsAndItsFirstResumeWritesTheFile) {
    std::filesystem::remove_all(dataDir); // a new device: not even the folder
    BuildAndLoad();
    Frame();
    EXPECT_GT(Coins()->currentCoins.size(), 60u);
    EXPECT_EQ(Coins()->coinsRemaining, 20);
    EXPECT_TRUE(std::filesystem::exists(SavePath())) << "the start-up resume saves";
    // Counted from here because the start-up has already saved; one pause and one resume then add
    // two.
    const int saves = DataManager::Instance()->SaveCount();
    scene->SetApplicationPaused(true);
    scene->SetApplicationPaused(false);
    EXPECT_EQ(DataManager::Instance()->SaveCount(), saves + 2);
}

TEST_F(Saving, ARestartRestoresTheCoinsTheCountersAndThePushersPhase) {
    BuildAndLoad();
    // Lets the coins move and the pusher get under way, so the restart has more than the starting
    // layout to restore.
    Advance(3.3f);
    Coins()->coinsRemaining = 33;
    Coins()->tokens = 4;
    Coins()->lvl = 7;
    Coins()->XP = 41.25f;
    Coins()->prestige = 1;
    // Positions are copied by value, since the coins themselves go away with the old scene.
    std::vector<CoinData> before;
    for (const auto& c : Coins()->currentCoins)
        before.push_back({c->Position(), c->Rotation(), false});
    const Vector3 pusherAt = machine.pusher->rbody->Position();
    const bool pushingIn = machine.pusher->pushingIn;
    // The time since the last turn is kept, not the moment of it, because the clock need not read
    // the same after the restart.
    const float elapsed = Time::SinceStart() - machine.pusher->changeDirectionTime;
    // No frame runs between the readings above and this pause, so what is saved is what was read.
    scene->SetApplicationPaused(true);

    Restart();
    // The loop below indexes both lists with one i, so the sizes must match first. It also means
    // that coins come back in the order they were saved.
    ASSERT_EQ(Coins()->currentCoins.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        const Vector3 p = Coins()->currentCoins[i]->Position();
        EXPECT_LT(glm::length(p - before[i].coinPos), 1e-4f) << i;
    }
    EXPECT_EQ(Coins()->coinsRemaining, 33);
    EXPECT_EQ(Coins()->tokens, 4);
    EXPECT_EQ(Coins()->lvl, 7);
    EXPECT_EQ(Coins()->XP, 41.25f);
    EXPECT_EQ(Coins()->prestige, 1);
    EXPECT_LT(glm::length(machine.pusher->rbody->Position() - pusherAt), 1e-4f);
    EXPECT_EQ(machine.pusher->pushingIn, pushingIn);
    EXPECT_NEAR(Time::SinceStart() - machine.pusher->changeDirectionTime, elapsed, 1e-4f);
    // Runs only after the position checks, as a frame could move the restored coins.
    Frame();
    EXPECT_FALSE(machine.starterCoins) << "a loaded game drops the starter coins";
}

// A save with no coins is not the same as no save: here the playfield stays empty, while a first
// start has more than 60 coins.
TEST_F(Saving, AnEmptyCoinListLeavesThePlayfieldEmpty) {
    WriteSave(Plain());
    BuildAndLoad();
    Frame();
    EXPECT_TRUE(Coins()->currentCoins.empty());
    EXPECT_EQ(Coins()->coinsRemaining, 7);
    EXPECT_EQ(Coins()->lvl, 4);
}

TEST_F(Saving, ValuesTheMachineCannotPlaceAreSkippedOrClampedAndTheRestStillLoads) {
    GameData d = Plain();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Of these four records two survive: the mended one becomes a coin, and the last, whose flag
    // is true, becomes a token.
    d.coinsData = {{{0, 3, -4}, {0, 0, 0, 0}, false},     // a zero rotation: mended
                   {{nan, 1, 1}, {1, 0, 0, 0}, false},    // not finite: skipped
                   {{0, 0, 50.01f}, {1, 0, 0, 0}, false}, // outside the machine: skipped
                   {{1, 3, -4}, {1, 0, 0, 0}, true}};
    d.prizesData = {{999, {0, 3, 0}, {1, 0, 0, 0}, false, PrizeType::EPIC}};
    d.movingPlatformsData = {{{0, 0.51f, 4}, false, 0.5f}, {{9, 9, 9}, true, 1}}; // one pusher too many
    d.coinsRemaining = -5;
    d.tokens = -1;
    d.lvl = -3;
    // An index out of range falls back to 0, not to the nearest valid colour.
    d.settings.machineColourIndex = 42;
    d.settings.masterVolume = 7;
    d.pinData.rewardPinID = 12;
    WriteSave(d);
    BuildAndLoad();
    Frame();
    ASSERT_EQ(Coins()->currentCoins.size(), 1u);
    EXPECT_EQ(Coins()->currentTokens.size(), 1u);
    const Quaternion q = Coins()->currentCoins[0]->Rotation();
    EXPECT_NEAR(glm::length(Vector4(q.x, q.y, q.z, q.w)), 1.f, 1e-5f);
    EXPECT_EQ(Coins()->coinsRemaining, 0);
    EXPECT_EQ(Coins()->tokens, 0);
    EXPECT_EQ(Coins()->lvl, 0);
    EXPECT_EQ(MachineManager::Instance()->selectedColorIndex, 0);
    EXPECT_FALSE(machine.pusher->pushingIn) << "the first record reached the pusher";
    // The stroke's start is stored as a moment on the clock: 0 at load less the 0.5 s already
    // spent gives -0.5, and the frame since then does not change it.
    EXPECT_NEAR(machine.pusher->changeDirectionTime, -0.5f, 1e-4f) << "half a second into its stroke at load";
}

TEST_F(Saving, ASaveFromAnEarlierDayRefillsTheAdsEvenAfterTheirOwnCount) {
    GameData d = Plain();
    // Only about twelve hours before the test's noon, but on another date, and the date is what
    // decides.
    d.lastDateTime = DateText::Format({2026, 12, 22, 23, 59, 0});
    d.adsRemaining = 2;
    WriteSave(d);
    BuildAndLoad();
    // The save says 2, so the refill has to come after the saved count is restored, or that count
    // would overwrite it.
    EXPECT_EQ(AdManager::Instance()->adsRemaining, 10);
    EXPECT_TRUE(DailyRewardManager::Instance()->openedDate.SameDate(now));
}

TEST_F(Saving, ASaveFromEarlierTodayInAnotherHourPaysFiveCoins) {
    GameData d = Plain();
    d.lastDateTime = DateText::Format({2026, 12, 23, 9, 59, 0}); // the clock reads 12:00
    WriteSave(d);
    BuildAndLoad();
    // The 7 saved coins plus 5 make 12. The ads stay at the saved 3 because the day is the same.
    EXPECT_EQ(Coins()->coinsRemaining, 12);
    EXPECT_EQ(AdManager::Instance()->adsRemaining, 3);
}

TEST_F(Saving, AnUnreadableFileStartsAFreshGameAndIsKeptAside) {
    // An ofstream does not create missing folders.
    std::filesystem::create_directories(dataDir);
    { std::ofstream(SavePath()) << "this is not a save"; }
    // The block above has closed its stream by now, so the text is on disk before the game reads
    // it.
    BuildAndLoad();
    Frame();
    EXPECT_GT(Coins()->currentCoins.size(), 60u) << "as a new game";
    EXPECT_EQ(Coins()->coinsRemaining, 20);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "GameData.json.unreadable"));
    // The path that held the bad text now loads, so the fresh game is not left without a working
    // save.
    EXPECT_EQ(SaveFile::Load(dataDir.string()).status, SaveFile::LoadStatus::Loaded)
        << "a new save was written";
}
