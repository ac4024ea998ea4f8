#include "Assets/Scripts/CoinManager.h"

#include "Assets/Scripts/AdManager.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/DailyRewardManager.h"
#include "Assets/Scripts/DateText.h"
#include "Assets/Scripts/LevelUpUI.h"
#include "Assets/Scripts/PrestigeUI.h"
#include "Assets/Scripts/StuckRegion.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace {
// Saved bodies farther than this from the origin fell out of the machine: they are not restored.
constexpr float savedBodyReach = 50;
// Returning within the same day in another hour earns this many coins.
constexpr int offlineCoins = 5;
// Saves dated before this day get their level and experience reset.
constexpr LocalDateTime levelResetCutOver{2022, 6, 30, 0, 0, 0};

void RemoveFirst(std::vector<Ref<Transform>>& _list, Transform* _coin) {
    auto it =
        std::find_if(_list.begin(), _list.end(), [&](const Ref<Transform>& r) { return r.Get() == _coin; });
    if (it != _list.end()) _list.erase(it);
}
} // namespace

void CoinManager::Start() {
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
            ++coinsRemaining;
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
    for (const CoinData& data : _coins) {
        // A position that is not finite, or a zero rotation, cannot be placed: skip or mend it.
        if (!Math::IsFinite(data.coinPos) || Math::Magnitude(data.coinPos) > savedBodyReach) continue;
        const Quaternion rotation = Math::NormalizedOrIdentity(data.coinRot);
        const Ref<Transform>& prefab = data.isToken ? tokenPrefab : coinPrefab;
        if (!prefab) continue;
        GameObject* body = Instantiate(*prefab->gameObject, data.coinPos, rotation);
        body->SetActive(true);
        AddCoin(body->transform, data.isToken);
    }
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
    coinsRemaining += _count;
    UIManager::Instance()->UpdateCoinCount(coinsRemaining, true);
    if (_fromCoinCatcher) AddXP(1);
}

void CoinManager::RemoveCoinsRemaining(int _count) {
    coinsRemaining -= _count;
    UIManager::Instance()->UpdateCoinCount(coinsRemaining, false);
    if (coinsRemaining <= 0) AdManager::Instance()->HighlightAdButton();
}

void CoinManager::AddTokens(int _count, bool _fromCoinCatcher) {
    tokens += _count;
    UIManager::Instance()->UpdateTokenCount(tokens, _fromCoinCatcher);
    if (_fromCoinCatcher) AddXP(1);
}

void CoinManager::RemoveTokens(int _count) {
    tokens -= _count;
    UIManager::Instance()->UpdateTokenCount(tokens, false);
}

// ---------------------------------------------------------------- experience

float CoinManager::GetXpForCurrentLevel() const {
    if (prestige > 0) return 150;
    return static_cast<float>(std::min(lvl + 100, 150));
}

void CoinManager::AddXP(float _toAdd) {
    XP += _toAdd;
    const float needed = GetXpForCurrentLevel();
    if (XP / needed >= 1) {
        XP -= needed;
        ++lvl;
        if (lvl < 100) {
            StartRoutine(LevelUpRoutine());
        } else {
            prestige += lvl / 100;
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
    co_await Wait(1.5f);
    UIManager::Instance()->AddCoinUI(Vector3(0), false, 100);
}

// ---------------------------------------------------------------- the saved date

void CoinManager::HandleLastDateTime(const std::string& _prevDate) {
    DailyRewardManager::Instance()->HandleDailyReward(_prevDate);
    HandleOfflineCoins(_prevDate);
    const auto date = DateText::Parse(_prevDate);
    if (date && LocalDateTime{date->year, date->month, date->day} < levelResetCutOver) {
        lvl = 0;
        XP = 0;
    }
}

void CoinManager::HandleOfflineCoins(const std::string& _prevDate) {
    const LocalDateTime now = Clock::Now();
    const auto date = DateText::Parse(_prevDate);
    if (!date) return;
    if (date->SameDate(now) && date->hour != now.hour) AddCoinsRemaining(offlineCoins, false);
}
