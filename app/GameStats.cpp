/*
 * Gathers the running game's counters into one StatsLine. AddGameStats is the entry point: it
 * reads the managers through Instance(), adds up the counters of components that may occur more
 * than once in the scene, and hands over to AddPowerStats, AddLifeStats and AddPlayerCareStats on
 * the way. The counts themselves live in the managers and components; nothing is stored here
 * between calls. Without a CoinManager the line gets nothing from here, and some smaller groups
 * drop out when their own object is missing, so a reader of the line must allow for absent keys.
 */
#include "app/GameStats.h"

#include "Assets/Scripts/AdManager.h"
#include "Assets/Scripts/AudioController.h"
#include "Assets/Scripts/CameraFraming.h"
#include "Assets/Scripts/CareSettingsUI.h"
#include "Assets/Scripts/CoinCatcher.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinShower.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/CoinTowerRoot.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/DailyRewardManager.h"
#include "Assets/Scripts/DataManager.h"
#include "Assets/Scripts/FlashGold.h"
#include "Assets/Scripts/GoogleAdsManager.h"
#include "Assets/Scripts/LifetimeStats.h"
#include "Assets/Scripts/PinRewardManager.h"
#include "Assets/Scripts/PlayerPreferences.h"
#include "Assets/Scripts/PowerRail.h"
#include "Assets/Scripts/PrizeAndPowersUI.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/PrizeShowUI.h"
#include "Assets/Scripts/TestingController.h"
#include "Assets/Scripts/TutorialManager.h"
#include "Assets/Scripts/UIManager.h"
#include "app/PowerStats.h"
#include "app/Stats.h"
#include "platform/core/Scene.h"
#include "platform/input/Haptics.h"

#include <iterator>

namespace {
// Named apart from the powers' own counts, so a search of the line for one finds one.
constexpr const char* plinkoRewardNames[] = {"none",         "coins5",       "coins10", "coins25",
                                             "coinDrop",     "prizeDrop",    "bigPush", "coinTower",
                                             "coinDropMega", "coinTowerMega"};
// The names are looked up by the enum's value, so they must stand in its order. This check catches
// a reward added without a name, but not two names swapped.
static_assert(std::size(plinkoRewardNames) == static_cast<size_t>(PlinkoReward::COUNT));

/// The adverts, the tutorial, the drop tester and the machine's effects.
void AddLifeStats(StatsLine& _line) {
    const AdManager* ads = AdManager::Instance();
    // The cast gives null when the scene uses another kind of ad controller, and adsWatched is
    // then 0 rather than absent.
    const auto* backend = dynamic_cast<const GoogleAdsManager*>(ads->adControllerToUse.Get());
    _line.Add("adsWatched", int64_t(backend ? backend->OpenedCount() : 0));
    _line.Add("adsRewarded", int64_t(ads->RewardCount()));
    _line.Add("tutorialShown", int64_t(TutorialManager::Instance()->ShownAtStart() ? 1 : 0));
    // Summed over every tester and flash found, so a scene with none still writes both keys, with
    // 0.
    int64_t testDrops = 0, flashes = 0;
    for (const TestingController* tester : FindObjectsOfType<TestingController>())
        testDrops += tester->DropCount();
    for (const FlashGold* flash : FindObjectsOfType<FlashGold>())
        flashes += flash->FlashCount();
    _line.Add("testDrops", testDrops);
    _line.Add("clinks", int64_t(AudioController::Instance()->PlayedCount()));
    _line.Add("flashes", flashes);
}

/// The lifetime statistics, the progress code and the comfort settings.
void AddPlayerCareStats(StatsLine& _line) {
    // The lifetime keys are left out altogether when there is no LifetimeStats, so a missing key
    // is not the same as a count of 0.
    if (const LifetimeStats* stats = LifetimeStats::Instance()) {
        _line.Add("statsFileWrites", int64_t(stats->FileWrites()));
        _line.Add("lifetimeDropped", stats->record.coinsDropped);
        _line.Add("lifetimeWon", stats->record.coinsWon);
        _line.Add("lifetimeBestBurst", stats->record.bestBurst);
        _line.Add("lifetimeSeconds", stats->record.secondsPlayed);
        _line.Add("daysPlayed", stats->record.daysPlayed);
    }
    // Unlike the lifetime keys, these three are written even when no settings panel is found.
    int64_t exports = 0, imports = 0, refused = 0;
    for (const CareSettingsUI* care : FindObjectsOfType<CareSettingsUI>()) {
        exports += care->Exports();
        imports += care->Imports();
        refused += care->Refusals();
    }
    _line.Add("progressExports", exports);
    _line.Add("progressImports", imports);
    _line.Add("progressRefused", refused);
    if (const PlayerPreferences* prefs = PlayerPreferences::Instance()) {
        _line.Add("reduceMotion", int64_t(prefs->record.reduceMotion ? 1 : 0));
        _line.Add("vibration", int64_t(prefs->record.vibration ? 1 : 0));
        _line.Add("buzzes", int64_t(prefs->Buzzes()));
    }
    // Haptics is asked statically, so this key does not depend on PlayerPreferences being there
    // and stays outside the block above.
    _line.Add("hapticRequests", int64_t(Haptics::Requested()));
}
} // namespace

void AddGameStats(StatsLine& _line) {
    // CoinManager stands for the whole machine scene: managers such as CoinSpawner and UIManager
    // are dereferenced below without a check of their own, so a scene that has a CoinManager must
    // have them too.
    const CoinManager* coins = CoinManager::Instance();
    if (!coins) return; // not the machine's scene
    // The lists can hold empty entries, so their sizes would count too much: five coin entries
    // with two empty, plus one live token, make a field of 4.
    int64_t field = 0;
    for (const auto& c : coins->currentCoins)
        field += c ? 1 : 0;
    for (const auto& t : coins->currentTokens)
        field += t ? 1 : 0;
    int64_t paid = 0, killed = 0;
    for (const CoinCatcher* catcher : FindObjectsOfType<CoinCatcher>()) {
        paid += catcher->PaidCount();
        killed += catcher->KilledCount();
    }
    _line.Add("bank", int64_t(coins->coinsRemaining));
    _line.Add("tokens", int64_t(coins->tokens));
    _line.Add("field", field);
    _line.Add("dropped", int64_t(CoinSpawner::Instance()->DroppedCount()));
    _line.Add("paid", paid);
    _line.Add("killed", killed);
    _line.Add("inFlight", int64_t(UIManager::Instance()->IconsInFlight()));
    // Every coin the bank is owed and a save counts in it: icons flying or still to leave, and a
    // prestige's coins.
    _line.Add("coinsOwed",
              int64_t(UIManager::Instance()->CoinsOnTheWay()) + int64_t(coins->PendingPrestigeCoins()));
    _line.Add("xp", double(coins->XP));
    _line.Add("level", int64_t(coins->lvl));
    _line.Add("prestige", int64_t(coins->prestige));
    _line.Add("refundedAtLoad", int64_t(coins->RefundedAtLoad()));
    _line.Add("dailyRewards", int64_t(DailyRewardManager::Instance()->RewardsGiven()));
    const DailyPlinkoManager* plinko = DailyPlinkoManager::Instance();
    _line.Add("plinkoGames", int64_t(plinko->GamesStarted()));
    // One pair for each reward in the enum's order, zero counts included, so the set of names is
    // the same in every run.
    std::vector<std::pair<std::string, int64_t>> rewards;
    for (int32_t r = 0; r < static_cast<int32_t>(PlinkoReward::COUNT); ++r)
        rewards.emplace_back(plinkoRewardNames[r], plinko->RewardCount(static_cast<PlinkoReward>(r)));
    _line.Add("plinkoRewards", rewards);
    _line.Add("rewardPinPayouts", int64_t(PinRewardManager::Instance()->PayoutCount()));
    _line.Add("rewardPinCoins", int64_t(PinRewardManager::Instance()->CoinsPaid()));
    // The view's pitch (degrees below the horizon) as framed for the last screen shape.
    // Its orthographic size (raised above the floor where the whole machine needs it), and the
    // power rail: shown on tall screens, and the purchases made from it.
    const auto framings = FindObjectsOfType<CameraFraming>();
    // Only the first framing found is reported. Without one, the camera and power rail keys are
    // all absent; with one that has no rail, just the rail's two are.
    if (!framings.empty()) {
        const CameraFraming& framing = *framings.front();
        _line.Add("cameraPitch", double(framing.CurrentPitch()));
        _line.Add("cameraSize", double(framing.Current().size));
        if (const PowerRail* rail = framing.powerRail.Get()) {
            _line.Add("powerRailShown", int64_t(rail->Shown() ? 1 : 0));
            _line.Add("powerRailBuys", int64_t(rail->Purchases()));
        }
    }
    PrizeManager* prizes = PrizeManager::Instance();
    // Must come before currentPrizes.size() is read below, or prizes already gone could still
    // count as on the field. It works on the manager itself, which is why the pointer is not
    // const.
    prizes->PurgeGonePrizes();
    // Despite its name this sums the prizes held, not the entries: two entries holding 3 and 1
    // give collectionEntries 2 and collectionPrizes 4.
    int64_t entries = 0;
    for (const auto& e : prizes->prizeCollections)
        entries += e.prizeCount;
    _line.Add("prizesOnField", int64_t(prizes->currentPrizes.size()));
    _line.Add("prizesWon", int64_t(prizes->wonCount));
    _line.Add("collectionEntries", int64_t(prizes->prizeCollections.size()));
    _line.Add("collectionPrizes", entries);
    _line.Add("towersDropped", int64_t(CoinTowerRoot::DroppedCount()));
    _line.Add("showersReleased", int64_t(CoinShower::ReleasedCount()));
    if (const PrizeAndPowersUI* panel = PrizeAndPowersUI::Instance()) {
        _line.Add("panelOpens", int64_t(panel->panelOpens));
        _line.Add("prizesSold", int64_t(panel->prizesSold));
        _line.Add("colourChanges", int64_t(panel->colourChanges));
    }
    if (const PrizeShowUI* popup = UIManager::Instance()->prizeWonUI.Get())
        _line.Add("prizePopups", int64_t(popup->ShownCount()));
    _line.Add("regenerated", int64_t(coins->RegeneratedCount()));
    AddPowerStats(_line);
    AddLifeStats(_line);
    _line.Add("saves", int64_t(DataManager::Instance()->SaveCount()));
    AddPlayerCareStats(_line);
    // What takes a tap for itself at this moment (the web build's tests read these).
    _line.Add("tutorialShowing", int64_t(TutorialManager::Instance()->showingTutorial ? 1 : 0));
    _line.Add("plinkoActive", int64_t(DailyPlinkoManager::Instance()->isActive ? 1 : 0));
}
