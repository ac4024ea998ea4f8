/*
 * Counts how long the current coin has stayed at or below stillSpeed, one physics step at a time,
 * and kicks it to a random side once that reaches stillTime. A faster step, a missing body or a
 * completed game starts the count again.
 */
#include "Assets/Scripts/PlinkoNudger.h"

#include "Assets/Scripts/DailyPlinkoManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

void PlinkoNudger::OnEnable() {
    still = 0;
}

void PlinkoNudger::FixedUpdate() {
    const DailyPlinkoManager* plinko = DailyPlinkoManager::Instance();
    Transform* coin = plinko->currentCoin.Get();
    Rigidbody* body = coin ? coin->GetComponent<Rigidbody>() : nullptr;
    if (!body || plinko->completed) {
        still = 0;
        return;
    }
    if (Math::Magnitude(body->Velocity()) > stillSpeed) {
        still = 0;
        return;
    }
    still += Time::FixedDeltaTime();
    if (still < stillTime) return;
    // Counting again from zero gives this push a full stillTime to act before another follows.
    still = 0;
    ++nudgeCount;
    const float side = Random::Range(0, 2) == 0 ? -1.f : 1.f;
    body->WakeUp();
    body->AddForce(Vector3(side * nudgeSpeed, nudgeLift, 0), ForceMode::VelocityChange);
}
