#include "Assets/Scripts/CoinShower.h"

#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <vector>

namespace {
constexpr float fallTime = 1;  // seconds the coins fall inside the shower
constexpr float emptyTime = 5; // seconds the empty shower stays before it goes

struct Tally {
    uint64_t scene = 0;
    int showers = 0, created = 0, registered = 0;
};
Tally& CurrentTally() {
    static Tally tally;
    const uint64_t serial = Scene::Current().Serial();
    if (tally.scene != serial) tally = {serial};
    return tally;
}

/// The shower's coin bodies below _t, depth first (the shower's own root is no coin).
void CollectCoins(Transform* _t, std::vector<Transform*>& _out) {
    for (int i = 0; i < _t->ChildCount(); ++i) {
        Transform* child = _t->GetChild(i);
        GameObject* go = child->gameObject;
        if (!go->ActiveInHierarchy() || go->IsDestroying()) continue;
        if (go->CompareTag(Tags::coin)) _out.push_back(child);
        CollectCoins(child, _out);
    }
}
} // namespace

int CoinShower::ReleasedCount() {
    return Scene::HasCurrent() ? CurrentTally().showers : 0;
}
int CoinShower::CreatedCoinCount() {
    return Scene::HasCurrent() ? CurrentTally().created : 0;
}
int CoinShower::RegisteredCoinCount() {
    return Scene::HasCurrent() ? CurrentTally().registered : 0;
}

int CoinShower::PendingCoins() const {
    std::vector<Transform*> coins;
    CollectCoins(transform, coins);
    return static_cast<int>(coins.size());
}

void CoinShower::Start() {
    Tally& tally = CurrentTally();
    ++tally.showers;
    tally.created += PendingCoins();
    StartRoutine(Release());
}

Routine CoinShower::Release() {
    co_await Wait(fallTime);
    // The coins become ordinary loose coins. Only coin bodies are handed over: the shower's own
    // root (and any holder inside it) is no coin and must not reach the bank.
    std::vector<Transform*> coins;
    CollectCoins(transform, coins);
    CoinManager* bank = CoinManager::Instance();
    for (Transform* coin : coins) {
        bank->AddCoin(coin, false);
        ++CurrentTally().registered;
        coin->SetParent(nullptr, true);
    }
    co_await Wait(emptyTime);
    Destroy(gameObject);
}
