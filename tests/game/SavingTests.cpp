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
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/RestoredBodies.h"
#include "Assets/Scripts/SaveFile.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"

#include <filesystem>
#include <fstream>
#include <limits>

// Tests here put a record on disk first and then build the machine, which reads it while loading;
// a record written after BuildAndLoad is not seen until the next build.
class Saving : public GameFixture {
protected:
    std::string SavePath() const { return SaveFile::PathIn(dataDir.string()); }
    /// Writes a save of _data, as an earlier run would have.
    void WriteSave(const GameData& _data) { ASSERT_TRUE(SaveFile::Save(dataDir.string(), _data)); }
    // A base record that sets off no reward of its own, with empty body lists and no reward pin.
    // Tests change the fields they are about, and expected sums start from its 7 coins.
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
    // Looked up at each call, not stored, because a rebuilt scene brings another instance.
    CoinManager* Coins() const { return CoinManager::Instance(); }
};

TEST_F(Saving, AFirstStartKeepsTheStarterCoinsAndItsFirstResumeWritesTheFile) {
    std::filesystem::remove_all(dataDir); // a new device: not even the folder
    BuildAndLoad();
    // The start-up resume saved before the first frame registers the starter coins: the file
    // must hold them all the same, and the fresh game's counters.
    const SaveFile::LoadResult first = SaveFile::Load(dataDir.string());
    Frame();
    EXPECT_GT(Coins()->currentCoins.size(), 60u);
    EXPECT_EQ(Coins()->coinsRemaining, 20);
    EXPECT_TRUE(std::filesystem::exists(SavePath())) << "the start-up resume saves";
    ASSERT_EQ(first.status, SaveFile::LoadStatus::Loaded);
    EXPECT_EQ(first.data.coinsData.size(), Coins()->currentCoins.size());
    EXPECT_EQ(first.data.coinsRemaining, 20);
    EXPECT_EQ(first.data.lvl, 1);
    const int saves = DataManager::Instance()->SaveCount();
    scene->SetApplicationPaused(true);
    scene->SetApplicationPaused(false);
    // One save for the pause and one for the resume.
    EXPECT_EQ(DataManager::Instance()->SaveCount(), saves + 2);
}

TEST_F(Saving, AFirstRunKilledBeforeItsSecondSaveRestartsWithItsStarterCoinsAndLevel) {
    std::filesystem::remove_all(dataDir);
    BuildAndLoad();
    // Counted before the first frame, while the starter coins still wait to be registered.
    const size_t starters = Coins()->StarterCoinsToRegister().size();
    ASSERT_GT(starters, 60u);
    // Killed: no quit, no pause, so only the start-up save is on disk (its date never set).
    scene.reset();
    scene = std::make_unique<Scene>();
    BuildAndLoad();
    Frame();
    EXPECT_EQ(Coins()->currentCoins.size(), starters);
    EXPECT_EQ(Coins()->coinsRemaining, 20);
    EXPECT_EQ(Coins()->lvl, 1) << "the earliest date is no old save";
    EXPECT_TRUE(DailyRewardManager::Instance()->openedDate.SameDate(now));
}

TEST_F(Saving, ARestartRestoresTheCoinsTheCountersAndThePushersPhase) {
    BuildAndLoad();
    Advance(3.3f);
    Coins()->coinsRemaining = 33;
    Coins()->tokens = 4;
    Coins()->lvl = 7;
    Coins()->XP = 41.25f;
    Coins()->prestige = 1;
    std::vector<CoinData> before;
    for (const auto& c : Coins()->currentCoins)
        before.push_back({c->Position(), c->Rotation(), false});
    const Vector3 pusherAt = machine.pusher->rbody->Position();
    const bool pushingIn = machine.pusher->pushingIn;
    // changeDirectionTime is a reading of this run's clock and means nothing in the next run, so
    // the time since the change is what gets compared.
    const float elapsed = Time::SinceStart() - machine.pusher->changeDirectionTime;
    // The pause is what writes the save that Restart loads.
    scene->SetApplicationPaused(true);

    Restart();
    ASSERT_EQ(Coins()->currentCoins.size(), before.size());
    // Compares by index, so the order of the list must survive too. It runs before any frame, as
    // physics would move the coins.
    for (size_t i = 0; i < before.size(); ++i) {
        const Vector3 p = Coins()->currentCoins[i]->Position();
        EXPECT_LT(glm::length(p - before[i].coinPos), 1e-4f) << i;
    }
    EXPECT_EQ(Coins()->coinsRemaining, 33);
    EXPECT_EQ(Coins()->tokens, 4);
    EXPECT_EQ(Coins()->lvl, 7);
    // Can be compared exactly because 41.25 has an exact binary form.
    EXPECT_EQ(Coins()->XP, 41.25f);
    EXPECT_EQ(Coins()->prestige, 1);
    EXPECT_LT(glm::length(machine.pusher->rbody->Position() - pusherAt), 1e-4f);
    EXPECT_EQ(machine.pusher->pushingIn, pushingIn);
    EXPECT_NEAR(Time::SinceStart() - machine.pusher->changeDirectionTime, elapsed, 1e-4f);
    // The starter coins are checked after a frame, not straight after the load.
    Frame();
    EXPECT_FALSE(machine.starterCoins) << "a loaded game drops the starter coins";
}

// A loaded save with no coins is a valid state and is not refilled, unlike a start without a save,
// which keeps the starter coins.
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
    // Of the four records the first stays as a coin and the last, flagged true, as a token; the
    // two between are dropped. That leaves the one coin and one token expected below.
    d.coinsData = {{{0, 3, -4}, {0, 0, 0, 0}, false},     // a zero rotation: mended
                   {{nan, 1, 1}, {1, 0, 0, 0}, false},    // not finite: skipped
                   {{0, 0, 50.01f}, {1, 0, 0, 0}, false}, // outside the machine: skipped
                   {{1, 3, -4}, {1, 0, 0, 0}, true}};
    d.prizesData = {{999, {0, 3, 0}, {1, 0, 0, 0}, false, PrizeType::EPIC}};
    d.movingPlatformsData = {{{0, 0.51f, 4}, false, 0.5f}, {{9, 9, 9}, true, 1}}; // one pusher too many
    d.coinsRemaining = -5;
    d.tokens = -1;
    d.lvl = -3;
    d.settings.machineColourIndex = 42;
    d.settings.masterVolume = 7;
    d.pinData.rewardPinID = 12;
    WriteSave(d);
    BuildAndLoad();
    Frame();
    ASSERT_EQ(Coins()->currentCoins.size(), 1u);
    EXPECT_EQ(Coins()->currentTokens.size(), 1u);
    const Quaternion q = Coins()->currentCoins[0]->Rotation();
    // The saved rotation had length 0, so a length of 1 shows that it was replaced by a usable
    // one.
    EXPECT_NEAR(glm::length(Vector4(q.x, q.y, q.z, q.w)), 1.f, 1e-5f);
    EXPECT_EQ(Coins()->coinsRemaining, 0);
    EXPECT_EQ(Coins()->tokens, 0);
    // Clamped to 0, not to the 1 a fresh game starts with.
    EXPECT_EQ(Coins()->lvl, 0);
    // An index beyond the colours falls back to the first, not to the nearest valid one.
    EXPECT_EQ(MachineManager::Instance()->selectedColorIndex, 0);
    EXPECT_FALSE(machine.pusher->pushingIn) << "the first record reached the pusher";
    // The clock reads 0 at load, so a stroke saved 0.5 s after its start must have begun at 0 -
    // 0.5.
    EXPECT_NEAR(machine.pusher->changeDirectionTime, -0.5f, 1e-4f) << "half a second into its stroke at load";
}

TEST_F(Saving, BodiesSavedOntoOthersAreGivenBackAndEachKindIsCapped) {
    GameData d = Plain();
    const Quaternion flat = Math::identity;
    for (int i = 0; i < 800; ++i)
        d.coinsData.push_back({{0, 3, -4}, flat, false});     // 800 coins at one point: one stays
    d.coinsData.push_back({{0.04f, 3.05f, -4}, flat, false}); // within 0.1 of it
    d.coinsData.push_back({{0.5f, 3, -4}, flat, false});      // its centre inside the first coin
    d.coinsData.push_back({{0, 3.2f, -4}, flat, false});      // stacked on it: stays
    d.coinsData.push_back({{3, 3, -4}, flat, false});         // beside it: stays
    for (int i = 0; i < 5; ++i)
        d.coinsData.push_back({{0, 3, -4}, flat, true}); // tokens onto the coin
    // Stands clear of all the coins, so it is the one token that stays.
    d.coinsData.push_back({{-3, 3, -4}, flat, true});
    WriteSave(d);
    const int problems = Log::ProblemCount();
    BuildAndLoad();
    EXPECT_EQ(Log::ProblemCount(), problems + 1) << "one line for the lot";
    EXPECT_EQ(Coins()->currentCoins.size(), 3u);
    EXPECT_EQ(Coins()->currentTokens.size(), 1u);
    // Of 804 coins three stay: the first, the stacked one and the one beside it. The other 801
    // join the saved 7.
    EXPECT_EQ(Coins()->coinsRemaining, 7 + 801) << "every coin given back to the bank";
    EXPECT_EQ(Coins()->tokens, 5);
    // 801 coins and the 5 tokens saved onto a coin. Tokens are tested against coins already
    // placed, not just against other tokens.
    EXPECT_EQ(Coins()->RefundedAtLoad(), 806);

    // More of a kind than the most that are restored: the rest go back to the bank too.
    GameData many = Plain();
    // 21 by 21 columns of 8. Columns stand 2 apart and layers 0.25, so no coin is refused for
    // closeness and the cap alone decides how many stay.
    for (int x = -20; x <= 20; x += 2)
        for (int z = -40; z <= 0; z += 2) // short of the stuck corner at the back
            for (int y = 0; y < 8; ++y)
                many.coinsData.push_back(
                    {{float(x), 0.25f * float(y), float(z)}, flat, false}); // 3528, stacked apart
    const int saved = static_cast<int>(many.coinsData.size());
    WriteSave(many);
    // Tearing a scene down without Quit or a pause writes no save; otherwise the record just
    // written would be replaced.
    scene.reset();
    scene = std::make_unique<Scene>();
    BuildAndLoad();
    EXPECT_EQ(Coins()->currentCoins.size(), RestoredBodies::maxPerKind);
    EXPECT_EQ(Coins()->coinsRemaining, 7 + saved - static_cast<int>(RestoredBodies::maxPerKind));
}

// Loads the largest int, the smallest and an ordinary value into every counter, then pushes the
// additions past their limits. Sums that overflowed would wrap round to a negative bank.
TEST_F(Saving, CountersBeyondWhatPlayReachesAreClampedAndTheirAdditionsSaturate) {
    struct Case {
        int32_t saved;
        int32_t loaded;
    };
    constexpr int32_t top = std::numeric_limits<int32_t>::max(), bottom = std::numeric_limits<int32_t>::min();
    for (const Case value : {Case{top, CoinManager::maxCoins}, Case{bottom, 0}, Case{12, 12}}) {
        GameData d = Plain();
        d.lastDateTime = DateText::Format({2026, 12, 23, 9, 0, 0}); // another hour: 5 offline coins
        d.coinsRemaining = value.saved;
        d.tokens = value.saved;
        d.lvl = value.saved;
        d.prestige = value.saved;
        // Huge but finite, so it can be stored as a number in the JSON; infinity could not.
        d.xp = value.saved == top ? 1e30f : -1e30f;
        WriteSave(d);
        scene.reset();
        scene = std::make_unique<Scene>();
        BuildAndLoad();
        // The offline coins are added after the clamp and are limited again: the cases give
        // maxCoins, 5 and 17.
        const int bankAfterOffline = std::min(value.loaded + 5, CoinManager::maxCoins);
        EXPECT_EQ(Coins()->coinsRemaining, bankAfterOffline) << value.saved;
        EXPECT_EQ(Coins()->tokens, value.loaded) << value.saved;
        EXPECT_EQ(Coins()->lvl, std::min(value.loaded, CoinManager::maxLevel)) << value.saved;
        EXPECT_EQ(Coins()->prestige, std::min(value.loaded, CoinManager::maxPrestige)) << value.saved;
        EXPECT_LE(Coins()->XP, CoinManager::maxXP) << value.saved;
        EXPECT_GE(Coins()->XP, 0) << value.saved;
        Frame();
    }
    // At the tops, further coins, tokens and prestiges are held there.
    Coins()->coinsRemaining = CoinManager::maxCoins;
    Coins()->tokens = CoinManager::maxCoins;
    Coins()->AddCoinsRemaining(top, false);
    Coins()->AddTokens(top, false);
    EXPECT_EQ(Coins()->coinsRemaining, CoinManager::maxCoins);
    EXPECT_EQ(Coins()->tokens, CoinManager::maxCoins);
    Coins()->RemoveCoinsRemaining(bottom);
    // Taking away the lowest int means adding 2^31, more than an int can hold. The result stops at
    // the int's own top, not at maxCoins.
    EXPECT_EQ(Coins()->coinsRemaining, top);
    Coins()->lvl = 99;
    Coins()->prestige = CoinManager::maxPrestige;
    Coins()->XP = 0;
    // 150 XP completes level 99 and would bring a prestige. At the highest prestige the level
    // still goes back to 1, but the prestige does not rise.
    Coins()->AddXP(150);
    EXPECT_EQ(Coins()->prestige, CoinManager::maxPrestige);
    EXPECT_EQ(Coins()->lvl, 1);
}

TEST_F(Saving, CoinsOnTheirWayToTheBankAreSavedWithIt) {
    StartStillMachine();
    const int bank = Coins()->coinsRemaining;
    UIManager::Instance()->AddCoinUI(Vector3(0), false, 8);
    Advance(0.3f); // three icons in flight, five still to start
    // The bank does not count coins still in flight, so the save has to add them itself: a process
    // killed during the pause would otherwise lose all eight.
    ASSERT_EQ(Coins()->coinsRemaining, bank);
    scene->SetApplicationPaused(true);
    EXPECT_EQ(SaveFile::Load(dataDir.string()).data.coinsRemaining, bank + 8);
    scene->SetApplicationPaused(false);
    Advance(1.5f);
    // The resumed icons pay their coins once; the save that counted them early left the bank
    // itself alone.
    EXPECT_EQ(Coins()->coinsRemaining, bank + 8);
    EXPECT_EQ(UIManager::Instance()->CoinsOnTheWay(), 0);

    // A prestige's hundred coins wait 1.5 s before they fly: they are the player's all the same.
    Coins()->lvl = 99;
    // One short of the 150 that level 99 needs, so the next point triggers the prestige.
    Coins()->XP = 149;
    Coins()->AddXP(1);
    // Well inside the 1.5 s wait, so no icon is flying yet and the hundred coins must be saved
    // from the pending count.
    Advance(0.5f);
    scene->Quit();
    EXPECT_EQ(SaveFile::Load(dataDir.string()).data.coinsRemaining, bank + 8 + 100);
    // Long enough for the wait and for all hundred icons to land.
    Advance(13);
    EXPECT_EQ(Coins()->coinsRemaining, bank + 8 + 100) << "and they still arrive, once";
    EXPECT_EQ(UIManager::Instance()->CoinsOnTheWay(), 0);
    // Both stores must end empty, or a later save would add coins that the bank already holds.
    EXPECT_EQ(Coins()->PendingPrestigeCoins(), 0);
}

// Fills three lists with a thousand records each that cannot be used. The log must grow with the
// kinds of record, not with their number, so that one odd save cannot flood it.
TEST_F(Saving, AMillionUnknownPrizesLogOneLinePerKindOfRecord) {
    GameData d = Plain();
    for (int i = 0; i < 1000; ++i) {
        d.prizesData.push_back({1000 + i, {0, 3, float(i % 7)}, Math::identity, false, PrizeType::COMMON});
        d.prizeCollectionData.push_back({1000 + i, 1, false, PrizeType::RARE});
        d.coinsData.push_back({{0, 0, 60}, Math::identity, false}); // outside the machine
    }
    WriteSave(d);
    const int problems = Log::ProblemCount();
    BuildAndLoad();
    EXPECT_EQ(Log::ProblemCount(), problems + 3) << "coins, prizes, collection entries";
    EXPECT_TRUE(PrizeManager::Instance()->prizeCollections.empty());
    EXPECT_TRUE(PrizeManager::Instance()->currentPrizes.empty());
}

TEST_F(Saving, ASaveFromAnEarlierDayRefillsTheAdsEvenAfterTheirOwnCount) {
    GameData d = Plain();
    // One minute before midnight, so it is the change of date that counts, not a full day gone by.
    d.lastDateTime = DateText::Format({2026, 12, 22, 23, 59, 0});
    d.adsRemaining = 2;
    WriteSave(d);
    BuildAndLoad();
    // The saved count of 2 must be applied before the refill; in the other order it would
    // overwrite the 10.
    EXPECT_EQ(AdManager::Instance()->adsRemaining, 10);
    EXPECT_TRUE(DailyRewardManager::Instance()->openedDate.SameDate(now));
}

TEST_F(Saving, ASaveFromEarlierTodayInAnotherHourPaysFiveCoins) {
    GameData d = Plain();
    d.lastDateTime = DateText::Format({2026, 12, 23, 9, 59, 0}); // the clock reads 12:00
    WriteSave(d);
    BuildAndLoad();
    // The saved 7 plus 5. The payment is flat: two hours have passed here and three in the
    // clamping test, and both give 5.
    EXPECT_EQ(Coins()->coinsRemaining, 12);
    // Same date, so the ads keep their saved count.
    EXPECT_EQ(AdManager::Instance()->adsRemaining, 3);
}

TEST_F(Saving, AnUnreadableFileStartsAFreshGameAndIsKeptAside) {
    std::filesystem::create_directories(dataDir);
    { std::ofstream(SavePath()) << "this is not a save"; }
    // The stream above closes at its brace, so its text is on disk before the load reads the file.
    BuildAndLoad();
    Frame();
    EXPECT_GT(Coins()->currentCoins.size(), 60u) << "as a new game";
    EXPECT_EQ(Coins()->coinsRemaining, 20);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "GameData.json.unreadable"));
    // Moving the bad file aside freed the name, and the fresh game's start-up save took it.
    EXPECT_EQ(SaveFile::Load(dataDir.string()).status, SaveFile::LoadStatus::Loaded)
        << "a new save was written";
}
