#include "Assets/Scripts/TokenPowerManager.h"

#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinTowerRoot.h"
#include "Assets/Scripts/MovingPlatform.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/Tags.h"
#include "Assets/Scripts/Token.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tween.h"

#include <algorithm>

namespace {
// How many units one purchase stacks.
constexpr int coinShowersPerPower = 2, coinShowersPerMegaPower = 4;
constexpr int bigPushesPerPower = 5;
constexpr int minPrizeDrops = 4, maxPrizeDropsExcluded = 6; // 4 or 5
// The pace of the stacking routines, in seconds of game time.
constexpr float coinShowerInterval = 2.f, prizeDropInterval = 0.5f, bigPushInterval = 2.2f;

// A tower spot: candidates tried, and the sphere swept down from above it.
constexpr int towerAttempts = 20;
constexpr float towerSweepHeight = 2.f, towerSweepDistance = 4.f;

// The no-pins spell, in seconds of game time.
constexpr float pinsAwayTime = 0.8f, pinsAwayFor = 30.f, pinsBackTime = 0.1f;
// Bodies above this height when the pins come back would be caught inside them.
constexpr float pinsPassHeight = 1.5f;
} // namespace

void TokenPowerManager::HandlePower(PowerType _type) {
    const int index = static_cast<int>(_type);
    if (index < 0 || index >= powerTypeCount) return;
    ++powersUsed[static_cast<size_t>(index)];
    switch (_type) {
    case PowerType::COIN_SHOWER:
    case PowerType::COIN_SHOWER_MEGA:
        coinShowerStackCount +=
            _type == PowerType::COIN_SHOWER ? coinShowersPerPower : coinShowersPerMegaPower;
        if (!IsRunning(currentCoinShowerRoutine)) currentCoinShowerRoutine = StartRoutine(HandleCoinShower());
        break;
    case PowerType::PRIZE_DROP:
        prizeDropStackCount += Random::Range(minPrizeDrops, maxPrizeDropsExcluded);
        if (!IsRunning(currentPrizeDropRoutine)) currentPrizeDropRoutine = StartRoutine(HandlePrizeDrop());
        break;
    case PowerType::BIG_PUSH:
        bigPushStackCount += bigPushesPerPower;
        if (!IsRunning(currentBigPushRoutine)) currentBigPushRoutine = StartRoutine(HandleBigPush());
        break;
    case PowerType::COIN_TOWER:
        HandleCoinTowerSpawn(coinTowerPrefab.Get(), coinTowerRadius);
        HandleCoinTowerSpawn(coinTowerPrefab.Get(), coinTowerRadius);
        break;
    case PowerType::NO_PINS:
        DoNoPins();
        break;
    case PowerType::COIN_TOWER_MEGA:
        HandleCoinTowerSpawn(coinTowerMegaPrefab.Get(), coinTowerMegaRadius);
        break;
    }
}

// ---------------------------------------------------------------- the stacking routines
// Each works one unit off at once, then one per interval; a power of its kind arriving
// meanwhile (also in the wait after the last unit) only raises the counter.

Routine TokenPowerManager::HandleCoinShower() {
    while (coinShowerStackCount > 0) {
        --coinShowerStackCount;
        if (coinShowerPrefab && coinShowerSpawnPoint) {
            GameObject* shower = Instantiate(*coinShowerPrefab->gameObject, coinShowerSpawnPoint->Position(),
                                             coinShowerPrefab->Rotation());
            shower->SetActive(true);
            ++showersReleased;
        }
        co_await Wait(coinShowerInterval);
    }
    currentCoinShowerRoutine = {};
}

Routine TokenPowerManager::HandlePrizeDrop() {
    while (prizeDropStackCount > 0) {
        --prizeDropStackCount;
        PrizeManager* prizes = PrizeManager::Instance();
        prizes->PurgeGonePrizes();
        const size_t prizesBefore = prizes->currentPrizes.size();
        const int towersBefore = prizes->towerDropCount;
        prizes->SpawnPrize(); // a prize, or one time in ten a coin tower
        prizesDropped += static_cast<int>(prizes->currentPrizes.size() - prizesBefore);
        towersDropped += prizes->towerDropCount - towersBefore;
        co_await Wait(prizeDropInterval);
    }
    currentPrizeDropRoutine = {};
}

Routine TokenPowerManager::HandleBigPush() {
    while (bigPushStackCount > 0) {
        --bigPushStackCount;
        if (platform) platform->doExtendedNext = true;
        ++bigPushesOrdered;
        co_await Wait(bigPushInterval);
    }
    currentBigPushRoutine = {};
}

// ---------------------------------------------------------------- coin towers

void TokenPowerManager::HandleCoinTowerSpawn(Transform* _towerPrefab, float _radius) {
    if (!_towerPrefab || !coinTowerSpawnPointMid) return;
    CoinManager* coins = CoinManager::Instance();
    for (int attempt = 0; attempt < towerAttempts; ++attempt) {
        Vector3 candidate = coinTowerSpawnPointMid->Position();
        candidate.x += Random::Range(-xRandomCoinTowerSpawnOffset, xRandomCoinTowerSpawnOffset);
        const Ray down{candidate + Vector3(0, towerSweepHeight, 0), Vector3(0, -1, 0)};
        std::vector<GameObject*> gathered;
        bool rejected = false;
        for (const RaycastHit& hit : Physics::SphereCastAll(down, _radius, towerSweepDistance)) {
            GameObject* hitObject = hit.transform->gameObject;
            // A body already on its way out (cleared for the tower before) is not there any more.
            if (hitObject->IsDestroying()) continue;
            if (hitObject->CompareTag(Tags::toy) || hitObject->GetComponent<CoinTowerRoot>()) {
                rejected = true;
                break;
            }
            if (hitObject->CompareTag(Tags::coin) &&
                std::find(gathered.begin(), gathered.end(), hitObject) == gathered.end())
                gathered.push_back(hitObject);
        }
        if (rejected || NearAppearingTower(candidate, _radius)) continue;

        for (GameObject* body : gathered) {
            coins->RemoveCoin(body->transform, body->GetComponent<Token>() != nullptr);
            Destroy(body);
        }
        coinsClearedForTowers += static_cast<int>(gathered.size());
        GameObject* tower = Instantiate(*_towerPrefab->gameObject, candidate, Math::identity);
        tower->SetActive(true);
        // A tower body registers its coins itself, each as it appears; any other stack is
        // registered here, once.
        if (!tower->GetComponent<CoinTowerRoot>())
            for (int i = 0; i < tower->transform->ChildCount(); ++i)
                coins->AddCoin(tower->transform->GetChild(i), false);
        towerCoinsPlaced += tower->transform->ChildCount();
        ++towersPlaced;
        return;
    }
}

bool TokenPowerManager::NearAppearingTower(Vector3 _candidate, float _radius) const {
    // A tower whose coins are still appearing has no colliders yet where they will be, so the
    // sweep cannot see it: its footprint is taken from its hidden coins.
    for (CoinTowerRoot* tower : FindObjectsOfType<CoinTowerRoot>()) {
        const Transform* root = tower->transform;
        bool appearing = false;
        for (int i = 0; i < root->ChildCount() && !appearing; ++i)
            appearing = !root->GetChild(i)->gameObject->ActiveSelf();
        if (!appearing) continue;
        float footprint = 0;
        for (const Collider* c : tower->gameObject->GetComponentsInChildren<Collider>(true)) {
            const ColliderGeometry g = c->Geometry();
            const float reach = g.kind == ColliderGeometry::Kind::Box
                                    ? glm::length(Vector2(g.size.x, g.size.z)) * 0.5f
                                    : g.size.x;
            const Vector3 d = c->transform->Position() - root->Position();
            footprint =
                std::max(footprint, glm::length(Vector2(d.x, d.z)) + reach * c->transform->LossyScale().x);
        }
        const Vector3 d = _candidate - root->Position();
        if (glm::length(Vector2(d.x, d.z)) < _radius + footprint) return true;
    }
    return false;
}

// ---------------------------------------------------------------- no pins

void TokenPowerManager::DoNoPins() {
    if (!noPinsActive) StartRoutine(HandleNoPins());
}

Routine TokenPowerManager::HandleNoPins() {
    noPinsActive = true;
    ++noPinsSpells;
    if (pinsRoot) {
        Vector3 p = pinsRoot->Position();
        pinsRoot->SetPosition({p.x, p.y, noPinsZdefault});
        Tween::MoveZ(*pinsRoot, noPinsZtarget, pinsAwayTime);
    }
    co_await Wait(pinsAwayFor);

    // Bodies up in the slot now would be caught inside the returning pins: they pass through
    // the pins from now on.
    std::vector<GameObject*> passing;
    CoinManager* coins = CoinManager::Instance();
    for (const auto* list : {&coins->currentCoins, &coins->currentTokens})
        for (const Ref<Transform>& body : *list)
            if (body && body->Position().y > pinsPassHeight) passing.push_back(body->gameObject);
    if (pinsRoot) {
        const std::vector<Collider*> pinColliders = pinsRoot->gameObject->GetComponentsInChildren<Collider>();
        for (GameObject* body : passing)
            for (Collider* bodyCollider : body->GetComponents<Collider>())
                for (Collider* pin : pinColliders)
                    Physics::IgnoreCollision(*bodyCollider, *pin);
    }
    noPinsActive = false;
    if (pinsRoot) {
        Vector3 p = pinsRoot->Position();
        pinsRoot->SetPosition({p.x, p.y, noPinsZtarget});
        Tween::MoveZ(*pinsRoot, noPinsZdefault, pinsBackTime);
    }
}
