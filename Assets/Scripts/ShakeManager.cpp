#include "Assets/Scripts/ShakeManager.h"

#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/StuckRegion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"

#include <vector>

namespace {
// The blast of a prize landing: strong near the point, nothing beyond its reach.
constexpr float blastForce = 1000;
constexpr float blastRadius = 2;
constexpr float blastUpwards = 1.5f;
constexpr float blastCentreDrop = 0.1f; // the centre sits just below the point of impact

// Real-time milliseconds between two back-wall shakes.
constexpr int64_t backWallCoolDownMs = 1000;
// The push: straight up, plus a sideways part drawn per body from [-500, 500).
constexpr float backWallLift = 1000;
constexpr int sidewaysMin = -500, sidewaysMaxExcluded = 500;
} // namespace

void ShakeManager::ShakeBackWall() {
    if (stopwatch.IsRunning() && stopwatch.ElapsedMilliseconds() < backWallCoolDownMs) return;
    std::vector<Ref<Transform>> toShake;
    if (Transform* plinkoCoin = DailyPlinkoManager::Instance()->currentCoin.Get())
        toShake.push_back(plinkoCoin);
    for (const Ref<Transform>& coin : CoinManager::Instance()->currentCoins)
        if (coin && StuckRegion::Contains(coin->Position())) toShake.push_back(coin);
    for (const Ref<Transform>& body : toShake) {
        if (!body) continue;
        auto* rb = body->GetComponent<Rigidbody>();
        if (!rb) continue;
        const int d = Random::Range(sidewaysMin, sidewaysMaxExcluded);
        rb->AddForce(Vector3(0, backWallLift, 0) + static_cast<float>(d) * Vector3(1, 0, 0));
        ++bodiesShakenLoose;
    }
    ++backWallShakes;
    stopwatch.Restart();
}

void ShakeManager::ShakeFromPoint(Vector3 _fromPoint) {
    ++blastCount;
    const Vector3 centre = _fromPoint + Vector3(0, -blastCentreDrop, 0);
    for (const Ref<Transform>& coin : CoinManager::Instance()->currentCoins) {
        if (!coin) continue;
        // Only a body of its own: the coins of a standing tower are part of the tower's body.
        if (auto* body = coin->GetComponent<Rigidbody>())
            body->AddExplosionForce(blastForce, centre, blastRadius, blastUpwards, ForceMode::Force);
    }
}
