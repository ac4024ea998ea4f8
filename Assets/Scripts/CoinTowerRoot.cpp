#include "Assets/Scripts/CoinTowerRoot.h"

#include "Assets/Scripts/CoinManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace {
constexpr float appearInterval = 0.02f; // seconds between two coins appearing
constexpr float jitter = 0.05f;         // sideways, when randomisePosition is set
// The tower breaks once its up axis leans further than this from the vertical (cosine).
constexpr float breakUpDot = 0.7f;

/// What the towers of the current scene did, for the statistics and the coin ledger.
struct Tally {
    uint64_t scene = 0;
    int towers = 0, coins = 0;
};
Tally& CurrentTally() {
    static Tally tally;
    const uint64_t serial = Scene::Current().Serial();
    if (tally.scene != serial) tally = {serial};
    return tally;
}

bool BankHolds(const CoinManager& _bank, const Transform* _coin) {
    auto same = [_coin](const Ref<Transform>& _t) { return _t.Get() == _coin; };
    return std::any_of(_bank.currentCoins.begin(), _bank.currentCoins.end(), same) ||
           std::any_of(_bank.currentTokens.begin(), _bank.currentTokens.end(), same);
}
} // namespace

int CoinTowerRoot::DroppedCount() {
    return Scene::HasCurrent() ? CurrentTally().towers : 0;
}

int CoinTowerRoot::RegisteredCoinCount() {
    return Scene::HasCurrent() ? CurrentTally().coins : 0;
}

void CoinTowerRoot::Start() {
    StartRoutine(Appear());
}

Routine CoinTowerRoot::Appear() {
    if (auto* body = GetComponent<Rigidbody>()) {
        mass = body->mass;
        body->mass = mass * massMulti;
    }
    ++CurrentTally().towers;
    // The coins as the template lays them out; one caught meanwhile is passed over.
    std::vector<Ref<Transform>> coins;
    for (int i = 0; i < transform->ChildCount(); ++i)
        coins.emplace_back(transform->GetChild(i));
    for (const Ref<Transform>& coin : coins) {
        if (!coin || coin->Parent() != transform) continue;
        CoinManager* bank = CoinManager::Instance();
        // Whoever placed the tower may have registered its coins already: never twice.
        if (!BankHolds(*bank, coin.Get())) {
            bank->AddCoin(coin.Get(), isToken);
            ++CurrentTally().coins;
        }
        children.push_back(coin);
        if (randomisePosition) {
            coin->Translate({Random::Range(-jitter, jitter), 0, 0});
            coin->Translate({0, 0, Random::Range(-jitter, jitter)});
        }
        coin->gameObject->SetActive(true);
        co_await Wait(appearInterval);
    }
}

void CoinTowerRoot::Update() {
    if (!allowBreak) return;
    if (glm::dot(Vector3(0, 1, 0), transform->Up()) < breakUpDot) {
        FreeChildCoins();
        // The empty root has no part in the game any more (it is no coin): it goes, and this
        // behaviour with it. Coins not yet shown were never registered and go with it.
        Destroy(gameObject);
    }
}

void CoinTowerRoot::FreeChildCoins() {
    auto* root = GetComponent<Rigidbody>();
    if (root) root->mass = mass;
    for (const Ref<Transform>& coin : children) {
        if (!coin || coin->gameObject->IsDestroying()) continue;
        auto* body = coin->GetComponent<Rigidbody>();
        if (!body) body = coin->gameObject->AddComponent<Rigidbody>();
        body->mass = mass > 0 ? mass : body->mass;
        if (root) {
            body->drag = root->drag; // a freed coin moves as a loose coin does
            body->angularDrag = root->angularDrag;
            body->collisionDetectionMode = root->collisionDetectionMode;
            body->constraints = root->constraints;
        }
        coin->SetParent(nullptr, true);
        coin->gameObject->SetActive(true);
        // A falling tower's coins keep falling with it.
        if (root) body->SetVelocity(root->Velocity());
    }
    children.clear();
}
