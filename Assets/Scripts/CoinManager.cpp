#include "Assets/Scripts/CoinManager.h"

#include "Assets/Scripts/AdManager.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/DailyRewardManager.h"
#include "Assets/Scripts/DateText.h"
#include "Assets/Scripts/LevelUpUI.h"
#include "Assets/Scripts/PrestigeUI.h"
#include "Assets/Scripts/RestoredBodies.h"
#include "Assets/Scripts/StuckRegion.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace {
// Saved bodies farther than this from the origin fell out of the machine: they are not restored.
constexpr float savedBodyReach = 50;
// Returning within the same day in another hour earns this many coins.
constexpr int offlineCoins = 5;
// Coins a prestige sends to the bank.
constexpr int prestigeCoins = 100;
// Saves dated before this day get their level and experience reset.
constexpr LocalDateTime levelResetCutOver{2022, 6, 30, 0, 0, 0};

void RemoveFirst(std::vector<Ref<Transform>>& _list, Transform* _coin) {
    auto it =
        std::find_if(_list.begin(), _list.end(), [&](const Ref<Transform>& r) { return r.Get() == _coin; });
    if (it != _list.end()) _list.erase(it);
}

// A counter after _add more, held within 0.._top.
int AddCapped(int _value, int _add, int _top) {
    return std::clamp(Math::SaturatingAdd(_value, _add), 0, _top);
}
} // namespace

void CoinManager::SetLoadedCounters(int _coins, int _tokens, int _lvl, float _xp, int _prestige) {
    // Bodies the load found no room for come back as what they were.
    coinsRemaining = AddCapped(std::clamp(_coins, 0, maxCoins), refundedCoins, maxCoins);
    tokens = AddCapped(std::clamp(_tokens, 0, maxCoins), refundedTokens, maxCoins);
    refundedCoins = refundedTokens = 0;
    lvl = std::clamp(_lvl, 0, maxLevel);
    XP = Math::IsFinite(_xp) ? std::clamp(_xp, 0.f, maxXP) : 0.f;
    prestige = std::clamp(_prestige, 0, maxPrestige);
}

std::vector<Transform*> CoinManager::StarterCoinsToRegister() const {
    std::vector<Transform*> out;
    if (started || removedStarerCoins || !starterCoinParent) return out;
    for (int i = 0; i < starterCoinParent->ChildCount(); ++i)
        out.push_back(starterCoinParent->GetChild(i));
    return out;
}

void CoinManager::Start() {
    started = true;
    if (!removedStarerCoins && starterCoinParent) {
        starterCoinParent->gameObject->SetActive(true);
        for (int i = 0; i < starterCoinParent->ChildCount(); ++i)
            AddCoin(starterCoinParent->GetChild(i), false);
    }
    UIManager::Instance()->UpdateCoinCount(coinsRemaining, false);
    UIManager::Instance()->UpdateTokenCount(tokens, true);
    AddXP(0);
}

void CoinManager::Update() {
    if (currentNewCoinTimer == idleTimer) {
        if (coinsRemaining <= 0) currentNewCoinTimer = newCoinTimer;
    } else {
        currentNewCoinTimer -= Time::DeltaTime();
        if (currentNewCoinTimer <= 0) {
            coinsRemaining = AddCapped(coinsRemaining, 1, maxCoins);
            ++regeneratedCount;
            UIManager::Instance()->UpdateCoinCount(coinsRemaining, true);
            // Time below zero is dropped: a long frame adds only one coin.
            currentNewCoinTimer = coinsRemaining < maxCoinsForNewCoin ? newCoinTimer : idleTimer;
        }
    }
    UIManager::Instance()->UpdateCoinTimer(currentNewCoinTimer);
}

void CoinManager::AddCoin(Transform* _coin, bool _isToken) {
    (_isToken ? currentTokens : currentCoins).push_back(_coin);
}

void CoinManager::RemoveCoin(Transform* _coin, bool _isToken) {
    RemoveFirst(_isToken ? currentTokens : currentCoins, _coin);
}

void CoinManager::LoadCoins(const std::vector<CoinData>& _coins) {
    removedStarerCoins = true;
    if (starterCoinParent) Destroy(starterCoinParent->gameObject);
    // Saved bodies are checked against the coin's own disc, as the coin template has it.
    const CylinderCollider* disc = coinPrefab ? coinPrefab->GetComponent<CylinderCollider>() : nullptr;
    RestoredBodies placed(disc ? disc->radius : 0.f, disc ? disc->height : 0.f);
    int outside = 0;
    for (const CoinData& data : _coins) {
        // A position that is not finite, or a zero rotation, cannot be placed: skip or mend it.
        const Ref<Transform>& prefab = data.isToken ? tokenPrefab : coinPrefab;
        if (!Math::IsFinite(data.coinPos) || Math::Magnitude(data.coinPos) > savedBodyReach || !prefab) {
            ++outside;
            continue;
        }
        const Quaternion rotation = Math::NormalizedOrIdentity(data.coinRot);
        if (placed.Place(data.isToken ? 1 : 0, data.coinPos, rotation) != RestoredBodies::Verdict::Placed) {
            // No room for it on the field: it is not lost, it goes back to the bank or the tokens.
            int& refund = data.isToken ? refundedTokens : refundedCoins;
            refund = Math::SaturatingAdd(refund, 1);
            refundedAtLoad = Math::SaturatingAdd(refundedAtLoad, 1);
            continue;
        }
        GameObject* body = Instantiate(*prefab->gameObject, data.coinPos, rotation);
        body->SetActive(true);
        // A save keeps a pile at rest: where the physics settings ask, it starts asleep and wakes where
        // something moving reaches it.
        if (auto* rb = body->GetComponent<Rigidbody>()) rb->SleepOnceStill();
        AddCoin(body->transform, data.isToken);
    }
    if (outside > 0 || placed.Refused() > 0)
        Log::Warning("saved coins: " + std::to_string(outside) + " outside the machine skipped, " +
                     std::to_string(placed.Refused()) + " onto other bodies or beyond " +
                     std::to_string(RestoredBodies::maxPerKind) + " of a kind given back to the bank");
    ResetStuckCoins();
}

void CoinManager::ResetStuckCoins() {
    struct Stuck {
        Ref<Transform> body;
        bool isToken;
    };
    std::vector<Stuck> stuck;
    for (const auto& c : currentCoins)
        if (c && StuckRegion::Contains(c->Position())) stuck.push_back({c, false});
    for (const auto& t : currentTokens)
        if (t && StuckRegion::Contains(t->Position())) stuck.push_back({t, true});
    for (const Stuck& s : stuck) {
        if (!s.body) continue;
        RemoveCoin(s.body.Get(), s.isToken);
        UIManager::Instance()->AddCoinUI(s.body->Position(), false, 1); // a token is refunded as a coin
        Destroy(s.body->gameObject);
    }
}

void CoinManager::AddCoinsRemaining(int _count, bool _fromCoinCatcher) {
    coinsRemaining = std::min(Math::SaturatingAdd(coinsRemaining, _count), maxCoins);
    UIManager::Instance()->UpdateCoinCount(coinsRemaining, true);
    if (_fromCoinCatcher) AddXP(1);
}

void CoinManager::RemoveCoinsRemaining(int _count) {
    coinsRemaining = Math::SaturatingSub(coinsRemaining, _count);
    UIManager::Instance()->UpdateCoinCount(coinsRemaining, false);
    if (coinsRemaining <= 0) AdManager::Instance()->HighlightAdButton();
}

void CoinManager::AddTokens(int _count, bool _fromCoinCatcher) {
    tokens = std::min(Math::SaturatingAdd(tokens, _count), maxCoins);
    UIManager::Instance()->UpdateTokenCount(tokens, _fromCoinCatcher);
    if (_fromCoinCatcher) AddXP(1);
}

void CoinManager::RemoveTokens(int _count) {
    tokens = Math::SaturatingSub(tokens, _count);
    UIManager::Instance()->UpdateTokenCount(tokens, false);
}

// ---------------------------------------------------------------- experience

float CoinManager::GetXpForCurrentLevel() const {
    if (prestige > 0) return 150;
    return static_cast<float>(std::min(lvl, 50) + 100);
}

void CoinManager::AddXP(float _toAdd) {
    XP += _toAdd;
    const float needed = GetXpForCurrentLevel();
    if (XP / needed >= 1) {
        XP -= needed;
        lvl = Math::SaturatingAdd(lvl, 1);
        if (lvl < 100) {
            StartRoutine(LevelUpRoutine());
        } else {
            prestige = std::min(Math::SaturatingAdd(prestige, lvl / 100), maxPrestige);
            lvl = 1;
            StartRoutine(PrestigeRoutine());
        }
    }
    UIManager::Instance()->UpdateXP();
}

Routine CoinManager::LevelUpRoutine() {
    UIManager::Instance()->levelUpUI->ShowReward();
    co_await Wait(1.5f);
    DailyPlinkoManager::Instance()->StartNewPlinko();
}

Routine CoinManager::PrestigeRoutine() {
    UIManager::Instance()->prestigeUI->ShowReward();
    // The coins are the player's from now on: a save while they wait counts them in the bank.
    pendingPrestigeCoins += prestigeCoins;
    struct Pending {
        int& count;
        ~Pending() { count -= prestigeCoins; }
    } pending{pendingPrestigeCoins};
    co_await Wait(1.5f);
    UIManager::Instance()->AddCoinUI(Vector3(0), false, prestigeCoins);
}

// ---------------------------------------------------------------- the saved date

void CoinManager::HandleLastDateTime(const std::string& _prevDate) {
    DailyRewardManager::Instance()->HandleDailyReward(_prevDate);
    HandleOfflineCoins(_prevDate);
    const auto date = DateText::Parse(_prevDate);
    // The earliest date is the one a save made before the day was first noted holds: not an old save.
    if (date && *date != LocalDateTime::MinValue() &&
        LocalDateTime{date->year, date->month, date->day} < levelResetCutOver) {
        lvl = 0;
        XP = 0;
    }
}

void CoinManager::HandleOfflineCoins(const std::string& _prevDate) {
    const LocalDateTime now = Clock::Now();
    const auto date = DateText::Parse(_prevDate);
    if (!date) return;
    // Clock hours are compared, not elapsed time: 14:59 to 15:01 pays, 14:01 to 14:59 does not.
    if (date->SameDate(now) && date->hour != now.hour) AddCoinsRemaining(offlineCoins, false);
}
