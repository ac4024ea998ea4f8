#include "Assets/Scripts/ShakeManager.h"

#include "Assets/Scripts/CoinManager.h"
#include "platform/physics/Rigidbody.h"

namespace {
// The blast of a prize landing: strong near the point, nothing beyond its reach.
constexpr float blastForce = 1000;
constexpr float blastRadius = 2;
constexpr float blastUpwards = 1.5f;
constexpr float blastCentreDrop = 0.1f; // the centre sits just below the point of impact
} // namespace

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
