#include "app/GameStats.h"

#include "Assets/Scripts/AdManager.h"
#include "Assets/Scripts/AudioController.h"
#include "Assets/Scripts/CoinCatcher.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/FlashGold.h"
#include "Assets/Scripts/GoogleAdsManager.h"
#include "Assets/Scripts/TestingController.h"
#include "Assets/Scripts/TutorialManager.h"
#include "Assets/Scripts/UIManager.h"
#include "app/Stats.h"
#include "platform/core/Scene.h"

namespace {
/// The adverts, the tutorial, the drop tester and the machine's effects.
void AddLifeStats(StatsLine& _line) {
    const AdManager* ads = AdManager::Instance();
    const auto* backend = dynamic_cast<const GoogleAdsManager*>(ads->adControllerToUse.Get());
    _line.Add("adsWatched", int64_t(backend ? backend->OpenedCount() : 0));
    _line.Add("adsRewarded", int64_t(ads->RewardCount()));
    _line.Add("tutorialShown", int64_t(TutorialManager::Instance()->ShownAtStart() ? 1 : 0));
    int64_t testDrops = 0, flashes = 0;
    for (const TestingController* tester : FindObjectsOfType<TestingController>())
        testDrops += tester->DropCount();
    for (const FlashGold* flash : FindObjectsOfType<FlashGold>())
        flashes += flash->FlashCount();
    _line.Add("testDrops", testDrops);
    _line.Add("clinks", int64_t(AudioController::Instance()->PlayedCount()));
    _line.Add("flashes", flashes);
}
} // namespace

void AddGameStats(StatsLine& _line) {
    const CoinManager* coins = CoinManager::Instance();
    if (!coins) return; // not the machine's scene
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
    _line.Add("xp", double(coins->XP));
    _line.Add("level", int64_t(coins->lvl));
    _line.Add("prestige", int64_t(coins->prestige));
    AddLifeStats(_line);
}
