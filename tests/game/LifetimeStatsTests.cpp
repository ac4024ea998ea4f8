// The lifetime statistics: every figure after a scripted game against the game's own counters,
// the file beside the save (enciphered, carried across restarts and days), a damaged file kept
// aside without stopping the game, and the page's rows.
#include "GameFixture.h"

#include "Assets/Scripts/AdManager.h"
#include "Assets/Scripts/CoinCatcher.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/LifetimeStats.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/SaveFile.h"
#include "Assets/Scripts/StatsPageUI.h"
#include "Assets/Scripts/TokenPowerManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {
// Binary mode keeps the bytes as they are on disk, which the exact comparisons need. A file that
// cannot be opened reads as an empty string, so a caller that cares must check that it exists.
std::string ReadFile(const std::filesystem::path& _path) {
    std::ifstream in(_path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

// The scripted game works through input and the managers and never writes to the statistics, so
// the figures have to arrive by the game's own paths. Stats() looks the instance up on each call,
// because the tests replace the scene and a kept pointer would go stale.
class LifetimeStatsGame : public GameFixture {
protected:
    /// A few minutes of play: taps over the machine, a plinko game won, a power, an advert.
    void PlayScriptedGame() {
        // This is more than the 40 taps can spend, so no tap fails for want of coins.
        CoinManager::Instance()->coinsRemaining = 200;
        for (int i = 0; i < 40; ++i) {
            // The taps sweep five places across the screen, x = 0.3, 0.4, 0.5, 0.6 and 0.7, and
            // then start again.
            const float x = 0.3f + 0.4f * static_cast<float>(i % 5) / 4.f;
            Press({x, 0.4f});
            Release({x, 0.4f});
            Advance(0.6f);
        }
        Advance(8); // the last bursts end
        DailyPlinkoManager* plinko = DailyPlinkoManager::Instance();
        Advance(10); // a start-up game (the first day's) has ended
        plinko->StartNewPlinko();
        Advance(1);
        // The reward is forced, so at least one COINS_10 is on record whatever the start-up game
        // paid.
        plinko->Complete(PlinkoReward::COINS_10);
        Advance(6);
        TokenPowerManager::Instance()->HandlePower(PowerType::BIG_PUSH);
        AdManager::Instance()->GiveReward();
        Advance(5);
    }
    LifetimeStats* Stats() const { return LifetimeStats::Instance(); }
    std::filesystem::path StatsPath() const { return dataDir / "Stats.json"; }
};

TEST_F(LifetimeStatsGame, EveryFigureAfterAScriptedGameMatchesTheGamesOwnCounters) {
    BuildAndLoad();
    Frame();
    const float start = scene->TimeSinceStart();
    PlayScriptedGame();
    // This is a reference into the live record, usable because this test does not restart the
    // game.
    const StatsRecord& r = Stats()->record;

    // Payouts add up over the catchers, but the best burst is the largest of any one catcher, not
    // a sum.
    int paid = 0, best = 0;
    for (CoinCatcher* c : scene->FindObjectsOfType<CoinCatcher>()) {
        paid += c->PaidCount();
        best = std::max(best, c->BestBurst());
    }
    const DailyPlinkoManager* plinko = DailyPlinkoManager::Instance();
    int powers = 0;
    for (int n : TokenPowerManager::Instance()->PowersUsed())
        powers += n;
    EXPECT_EQ(r.coinsDropped, CoinSpawner::Instance()->DroppedCount());
    // Equality alone would also hold if both counters had stayed at zero; the lower bounds here
    // and below rule that out.
    EXPECT_GE(r.coinsDropped, 30);
    EXPECT_EQ(r.coinsWon, paid);
    EXPECT_GT(r.coinsWon, 0);
    EXPECT_EQ(r.bestBurst, best);
    EXPECT_GT(r.bestBurst, 0);
    EXPECT_EQ(r.plinkoGames, plinko->GamesStarted());
    for (int i = 0; i < static_cast<int>(PlinkoReward::COUNT); ++i)
        EXPECT_EQ(r.plinkoRewards[size_t(i)], plinko->RewardCount(PlinkoReward(i))) << i;
    EXPECT_GE(r.plinkoRewards[size_t(PlinkoReward::COINS_10)], 1);
    EXPECT_EQ(r.powersUsed, powers);
    EXPECT_GE(r.powersUsed, 1);
    EXPECT_EQ(r.adsWatched, AdManager::Instance()->RewardCount());
    EXPECT_EQ(r.adsWatched, 1);
    EXPECT_NEAR(r.secondsPlayed, scene->TimeSinceStart() - start, 0.1);
    EXPECT_EQ(r.daysPlayed, 1);
    EXPECT_NEAR(Stats()->ReturnRate(), double(paid) / double(r.coinsDropped), 1e-12);

    // The page shows the same figures.
    const auto rows = StatsPageUI::Rows();
    ASSERT_EQ(rows.size(), StatsPageUI::Captions().size());
    // Looking up a caption that is not there yields an empty string, so a renamed row fails its
    // comparison, or makes std::stoi throw further down.
    std::map<std::string, std::string> shown(rows.begin(), rows.end());
    EXPECT_EQ(shown["Coins dropped"], std::to_string(r.coinsDropped));
    EXPECT_EQ(shown["Best burst"], std::to_string(r.bestBurst));
    EXPECT_EQ(shown["Ads watched"], "1");
    EXPECT_EQ(shown["Days played"], "1");
    // Only the plain coin rewards count towards the row's leading number: one COINS_5 and one
    // COINS_10 make 15. The check reads up to the first space and ignores the rest.
    const int plinkoCoins = 5 * plinko->RewardCount(PlinkoReward::COINS_5) +
                            10 * plinko->RewardCount(PlinkoReward::COINS_10) +
                            25 * plinko->RewardCount(PlinkoReward::COINS_25);
    EXPECT_EQ(shown["Plinko rewards"].substr(0, shown["Plinko rewards"].find(' ')),
              std::to_string(plinkoCoins));
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.2f", 100.0 * paid / double(r.coinsDropped));
    // Three characters are compared, so 87.46 is checked as "87." and the page is free to show
    // fewer decimals.
    EXPECT_EQ(shown["Return rate"].substr(0, 3), std::string(rate).substr(0, 3));
    const int found = static_cast<int>(PrizeManager::Instance()->prizeCollections.size());
    int foundShown = 0;
    for (const char* row : {"Common prizes found", "Rare prizes found", "Epic prizes found"})
        foundShown += std::stoi(shown[row]);
    EXPECT_EQ(foundShown, found);
    EXPECT_NE(shown["Common prizes found"].find(" of " + std::to_string(Stats()->PrizeCount())),
              std::string::npos);
}

TEST_F(LifetimeStatsGame, TheFileIsEncipheredCarriedAcrossRestartsAndCountsEachDayOnce) {
    BuildAndLoad();
    PlayScriptedGame();
    Restart(); // the quit wrote the file
    ASSERT_TRUE(std::filesystem::exists(StatsPath()));
    const std::string file = ReadFile(StatsPath());
    EXPECT_EQ(file.find("coinsDropped"), std::string::npos) << "enciphered like the save";
    const auto plain = SaveFile::Decrypted(file);
    ASSERT_TRUE(plain);
    const auto onDisk = StatsFile::FromJson(*plain);
    ASSERT_TRUE(onDisk);
    // This comparison has to come before the next Frame, since running time would move
    // secondsPlayed past the value on disk.
    EXPECT_EQ(Stats()->record, *onDisk);
    const int64_t dropped = onDisk->coinsDropped;

    Frame();
    CoinManager::Instance()->coinsRemaining = 50;
    Press({0.5f, 0.4f});
    Release({0.5f, 0.4f});
    Advance(1);
    EXPECT_EQ(Stats()->record.coinsDropped, dropped + 1) << "a second run adds to the first";
    EXPECT_EQ(Stats()->record.daysPlayed, 1) << "the same day counts once";
    // The date changes before the restart, so the new session opens on the following day and the
    // day count goes up.
    now.day += 1;
    Restart();
    Advance(1);
    EXPECT_EQ(Stats()->record.daysPlayed, 2);
    // The save keeps its own format: it still loads as a save and knows nothing of statistics.
    const auto save = SaveFile::Decrypted(ReadFile(SaveFile::PathIn(dataDir.string())));
    ASSERT_TRUE(save);
    EXPECT_EQ(save->find("coinsDropped"), std::string::npos);
}

TEST_F(LifetimeStatsGame, ADamagedFileIsKeptAsideAndTheGamePlaysOn) {
    // Each text fails at a different step: the first cannot be deciphered, and the others decipher
    // well but hold a negative counter, an array where an object belongs, and a string where a
    // number belongs.
    const std::string damaged[] = {"not base64 at all!", SaveFile::Encrypt("{\"coinsDropped\": -4}"),
                                   SaveFile::Encrypt("[1, 2]"),
                                   SaveFile::Encrypt("{\"secondsPlayed\": \"x\"}")};
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        // Every round starts with an empty folder, or the copy set aside in the round before could
        // satisfy the checks.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the game loads it.
        std::ofstream(StatsPath(), std::ios::binary) << text;
        scene = std::make_unique<Scene>();
        BuildAndLoad();
        Advance(2);
        // A bad value discards the whole record, so the -4 does not get through.
        EXPECT_EQ(Stats()->record.coinsDropped, 0);
        EXPECT_TRUE(Stats()->LoadedAside());
        EXPECT_EQ(ReadFile(dataDir / "Stats.json.unreadable"), text) << "the damaged bytes are kept";
        EXPECT_TRUE(Stats()->Save());
        EXPECT_EQ(ReadFile(dataDir / "Stats.json.unreadable"), text) << "a new write spares them";
    }
}

TEST(StatsFileRecord, ReadsBackEqualAndTakesMissingCountersAsZero) {
    StatsRecord r;
    r.coinsDropped = 12345;
    r.coinsWon = 9876;
    r.bestBurst = 31;
    r.plinkoGames = 4;
    r.plinkoRewards[size_t(PlinkoReward::COIN_TOWER_MEGA)] = 2;
    r.powersUsed = 7;
    r.adsWatched = 3;
    // 601.25 has an exact binary form, but the equality below also needs the text to keep every
    // digit.
    r.secondsPlayed = 601.25;
    r.daysPlayed = 5;
    r.lastDay = "2027-01-01";
    EXPECT_EQ(StatsFile::FromJson(StatsFile::ToJson(r)), r);
    // An absent counter is allowed and reads as zero, but a present one must be valid: a fraction
    // in a whole-number counter, or a negative count inside plinkoRewards, refuses the whole text.
    const auto partial = StatsFile::FromJson("{\"coinsDropped\": 3}");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->coinsDropped, 3);
    EXPECT_EQ(partial->adsWatched, 0);
    EXPECT_FALSE(StatsFile::FromJson("{\"bestBurst\": 1.5}"));
    EXPECT_FALSE(StatsFile::FromJson("{\"plinkoRewards\": {\"COINS_5\": -1}}"));
}
