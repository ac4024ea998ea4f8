/*
 * Collects the state of the other managers into one GameData record and hands a loaded record back
 * to them. Awake loads through SaveFile and LoadData; a pause, a resume or a quit builds a fresh
 * record in SaveData and passes it to SaveFile. A value must be handled in both LoadData and
 * SaveData to survive a run.
 */
#include "Assets/Scripts/DataManager.h"

#include "Assets/MachineManager.h"
#include "Assets/Scripts/AdManager.h"
#include "Assets/Scripts/AudioController.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/DailyRewardManager.h"
#include "Assets/Scripts/DateText.h"
#include "Assets/Scripts/MovingPlatform.h"
#include "Assets/Scripts/PinRewardManager.h"
#include "Assets/Scripts/Prize.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/SaveFile.h"
#include "Assets/Scripts/TutorialManager.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

const std::string_view& DataManager::IV = SaveFile::IV;
const std::string_view& DataManager::Key = SaveFile::Key;

std::string DataManager::Encrypt(std::string_view _text) {
    return SaveFile::Encrypt(_text);
}
std::optional<std::string> DataManager::Decrypted(std::string_view _base64) {
    return SaveFile::Decrypted(_base64);
}

// This class's callbacks come before those of other behaviours, so the managers receive their
// saved values ahead of their own Awake; an Awake that resets such a value would undo the load.
void DataManager::Awake() {
    SceneSingleton::Awake();
    Load();
    Screen::SetNeverSleep(true);
}

// On a resume this runs before DailyRewardManager notes the new day, so the save made then still
// holds the earlier date.
void DataManager::OnApplicationPause(bool /*_paused*/) {
    Save();
}
void DataManager::OnApplicationQuit() {
    Save();
}

void DataManager::Load() {
    const SaveFile::LoadResult result = SaveFile::Load(Application::PersistentDataPath());
    // Any status but Loaded leaves the managers with the values they started with.
    if (result.status != SaveFile::LoadStatus::Loaded) return;
    LoadData(result.data);
}

bool DataManager::Save() {
    const bool saved = SaveFile::Save(Application::PersistentDataPath(), SaveData());
    if (saved) ++saveCount;
    return saved;
}

void DataManager::LoadData(const GameData& _data) {
    // Records pair with pushers by index and the shorter list ends the loop: three records for two
    // pushers leave the third unused. An empty entry is passed over without shifting the rest.
    for (size_t i = 0; i < _data.movingPlatformsData.size() && i < movingPlatforms.size(); ++i)
        if (movingPlatforms[i]) movingPlatforms[i]->LoadSavedState(_data.movingPlatformsData[i]);

    CoinManager* coins = CoinManager::Instance();
    coins->LoadCoins(_data.coinsData);
    // Counts below zero or beyond what play reaches, and experience that is not a number, cannot
    // come from play: they are brought back to the nearest value the game can hold.
    coins->SetLoadedCounters(_data.coinsRemaining, _data.tokens, _data.lvl, _data.xp, _data.prestige);

    PrizeManager::Instance()->LoadPrizes(_data.prizesData, _data.prizeSpawnTimer);
    PrizeManager::Instance()->LoadPrizeCollections(_data.prizeCollectionData);
    AdManager::Instance()->SetAdsRemaining(_data.adsRemaining);
    PinRewardManager::Instance()->LoadPinData(_data.pinData);
    coins->HandleLastDateTime(_data.lastDateTime);
    AudioController::Instance()->LoadVolume(_data.settings.masterVolume);
    MachineManager::Instance()->ChangeColour(_data.settings.machineColourIndex);
    TutorialManager::Instance()->SetLastSkip(_data.tutorialLastSkip);
}

GameData DataManager::SaveData() const {
    GameData data;
    data.coinsData = GetCoinsData();
    data.prizesData = GetPrizeData();
    data.prizeCollectionData = GetPrizeCollectionData();
    data.movingPlatformsData = GetMovingPlatformsData();
    const CoinManager* coins = CoinManager::Instance();
    // Coins on their way to the bank (flying icons, a prestige's coins) are the player's already.
    const int owed =
        Math::SaturatingAdd(UIManager::Instance()->CoinsOnTheWay(), coins->PendingPrestigeCoins());
    // With 100 coins banked and 5 owed, 105 is written, unless maxCoins is lower. The saturating
    // sum stops at the int limit instead of wrapping negative, so the cap still works on it.
    data.coinsRemaining = std::min(Math::SaturatingAdd(coins->coinsRemaining, owed), CoinManager::maxCoins);
    data.adsRemaining = AdManager::Instance()->adsRemaining;
    // The day last noted is written rather than the current time, so play that runs past midnight
    // does not hide the change of day.
    data.lastDateTime = DateText::Format(DailyRewardManager::Instance()->openedDate);
    data.pinData = PinRewardManager::Instance()->GetPinData();
    data.tokens = coins->tokens;
    data.prizeSpawnTimer = PrizeManager::Instance()->currentSpawnTimer;
    data.lvl = coins->lvl;
    data.xp = coins->XP;
    data.prestige = coins->prestige;
    data.settings.machineColourIndex = MachineManager::Instance()->selectedColorIndex;
    data.settings.masterVolume = AudioController::Instance()->volume;
    data.tutorialLastSkip = TutorialManager::Instance()->LastSkip();
    return data;
}

// Coins and tokens share one list, told apart by the last field. Emptied references are left out:
// three coins, one of them gone, and two tokens give four records when no starter coins wait.
std::vector<CoinData> DataManager::GetCoinsData() const {
    std::vector<CoinData> out;
    const CoinManager* coins = CoinManager::Instance();
    out.reserve(coins->currentCoins.size() + coins->currentTokens.size());
    for (const auto& c : coins->currentCoins)
        if (c) out.push_back({c->Position(), c->Rotation(), false});
    // Before the first frame of a fresh game its starter coins are not registered yet, but they
    // are the field: a run that ends before another save must find them again.
    for (const Transform* c : coins->StarterCoinsToRegister())
        out.push_back({c->Position(), c->Rotation(), false});
    for (const auto& t : coins->currentTokens)
        if (t) out.push_back({t->Position(), t->Rotation(), true});
    return out;
}

std::vector<PrizeData> DataManager::GetPrizeData() const {
    std::vector<PrizeData> out;
    for (const auto& p : PrizeManager::Instance()->currentPrizes)
        if (p)
            out.push_back(
                {p->prizeID, p->transform->Position(), p->transform->Rotation(), false, p->prizeType});
    return out;
}

std::vector<PrizeCollectionData> DataManager::GetPrizeCollectionData() const {
    return PrizeManager::Instance()->prizeCollections;
}

std::vector<MovingPlatformData> DataManager::GetMovingPlatformsData() const {
    std::vector<MovingPlatformData> out;
    out.reserve(movingPlatforms.size());
    const float now = Time::SinceStart();
    for (const auto& p : movingPlatforms) {
        if (!p || !p->rbody) {
            out.push_back({}); // keeps its slot, so later records still find their pushers
            continue;
        }
        // Stores the time elapsed since the turn, because a moment on this run's clock means
        // nothing to the next run: a turn at 12 s saved at 15 s gives 3.
        out.push_back({p->rbody->Position(), p->pushingIn, now - p->changeDirectionTime});
    }
    return out;
}
