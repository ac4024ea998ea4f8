/*
 * Turns trigger entries into payouts or plain removals, by the tag of what entered. Coins and
 * tokens pass through CatchCoin, singly or as a tower by way of CatchTower, while prizes and other
 * objects are handled in OnTriggerEnter itself. removedItems and IsDestroying together keep a body
 * from being taken twice, and Update reports a burst once the catches pause.
 */
#include "Assets/Scripts/CoinCatcher.h"

#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinTowerRoot.h"
#include "Assets/Scripts/NotifyText.h"
#include "Assets/Scripts/Prize.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/Tags.h"
#include "Assets/Scripts/Token.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace {
// A burst ends after this long without a catch.
constexpr int64_t burstEndMs = 1500;
} // namespace

void CoinCatcher::FixedUpdate() {
    // The list serves one physics step only; kept longer, a new collider at a freed address could
    // pass for one already handled.
    removedItems.clear();
}

void CoinCatcher::Update() {
    if (coinTimer.IsRunning() && coinTimer.ElapsedMilliseconds() > burstEndMs) {
        coinTimer.Stop();
        UIManager::Instance()->notifyText->Notify(coinsWithinTimer);
        coinsWithinTimer = 0;
    }
}

void CoinCatcher::CatchCoin(Collider& _c) {
    Collider* c = &_c;
    GameObject* obj = c->gameObject;
    const bool isToken = obj->GetComponent<Token>() != nullptr;
    // The flag picks the list that is searched: a token looked up as a coin would stay registered.
    CoinManager::Instance()->RemoveCoin(c->transform, isToken);
    if (!isCoinKiller) {
        if (isToken)
            CoinManager::Instance()->AddTokens(1, true);
        else
            UIManager::Instance()->AddCoinUI(c->transform->Position(), true, 1);
        ++coinsWithinTimer;
        // Each paid catch starts the wait again: catches at 0, 1 and 2 s make one burst of 3,
        // reported just after 3.5 s.
        coinTimer.Restart();
        ++paidCount;
    } else {
        ++killedCount;
    }
    removedItems.push_back(c);
    Destroy(obj);
}

void CoinCatcher::CatchTower(CoinTowerRoot& _tower) {
    for (const Ref<Transform>& coin : _tower.Coins()) {
        if (!coin || coin->gameObject->IsDestroying()) continue;
        Collider* c = coin->GetComponent<Collider>();
        if (!c || std::find(removedItems.begin(), removedItems.end(), c) != removedItems.end()) continue;
        CatchCoin(*c);
    }
    // Coins not shown yet were never registered: they go with the tower unpaid.
    Destroy(_tower.gameObject);
}

void CoinCatcher::OnTriggerEnter(Collider& _other) {
    Collider* c = &_other;
    if (std::find(removedItems.begin(), removedItems.end(), c) != removedItems.end()) return;
    GameObject* obj = c->gameObject;
    // A body that straddles two catchers is taken by the first; the other neither pays nor counts it.
    if (obj->IsDestroying()) return;
    if (obj->CompareTag(Tags::coin)) {
        // A coin of a standing tower: the tower falls in as one body.
        auto* tower =
            obj->transform->Parent() ? obj->transform->Parent()->GetComponent<CoinTowerRoot>() : nullptr;
        // A coin with a Rigidbody of its own is a separate body even while parented to the tower,
        // so it is caught alone.
        if (tower && !c->GetComponent<Rigidbody>())
            CatchTower(*tower);
        else
            CatchCoin(*c);
    } else if (obj->CompareTag(Tags::toy)) {
        removedItems.push_back(c);
        Destroy(obj);
        if (!isCoinKiller) {
            PrizeManager::Instance()->WonPrize(c->transform);
            UIManager::Instance()->ShowPrizeWonUI(obj->GetComponentInParent<Prize>(true));
        }
    } else if (isEverythingKiller) {
        // Reached only by objects tagged neither coin nor toy.
        removedItems.push_back(c);
        Destroy(c->transform->Root()->gameObject);
    }
}
