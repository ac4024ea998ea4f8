/*
 * Keeps at most one coin under the pointer: each frame Update makes a body, moves the held one or
 * tries to release it, and tempCoin is the state that links these steps. SpawnCoinAtPoint makes
 * and registers bodies and settles their cost with CoinManager. The daily plinko game shares this
 * path: while it is active its coinDropped flag replaces the usual conditions for a new coin, and
 * LetGo sets that flag.
 */
#include "Assets/Scripts/CoinSpawner.h"

#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/Tags.h"
#include "Assets/Scripts/TutorialManager.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace {
// Touches that begin this close to the top or bottom of the screen make no coin.
constexpr float edgeTop = 0.98f, edgeBottom = 0.02f;
// The lower band places coins by the screen mapping, the upper by a ray onto the drop area.
constexpr float mappedBandLow = 0.05f, mappedBandHigh = 0.7f, rayBandLow = 0.5f;
// A held coin is let go only when no other coin lies within this distance.
constexpr float freeSpotRadius = 0.3f;
// The drop: a push down over one physics step and a spin.
constexpr float dropForce = 700, dropTorque = 500;
// A hit on the drop area is moved this much towards the player, in front of the surface.
constexpr float dropAreaOffset = 0.03f;
constexpr float prizeTimePerCoin = 0.5f;
} // namespace

// Linear and unclamped: 5 from the range 0 to 10 into 0 to 100 gives 50, and 12 gives 120. The
// source bounds must differ, as their difference is the divisor.
float CoinSpawner::Remap(float _value, float _from1, float _to1, float _from2, float _to2) {
    return (_value - _from1) / (_to1 - _from1) * (_to2 - _from2) + _from2;
}

// The camera's x is added but not its y: with minPos.x -2, maxPos.x 2 and the camera at x 1, a
// viewport x of 0.75 gives 2.
Vector3 CoinSpawner::ScreenMapping(Vector2 _viewport) const {
    const Vector3 lo = minPos->Position(), hi = maxPos->Position();
    return {lo.x + Math::Clamp01(_viewport.x) * (hi.x - lo.x) + Camera::Main()->transform->Position().x,
            lo.y + Math::Clamp01(_viewport.y) * (hi.y - lo.y), lo.z};
}

std::optional<Vector3> CoinSpawner::RayOntoDropArea(Vector2 _screenPoint) const {
    const Ray ray = Camera::Main()->ScreenPointToRay(_screenPoint);
    for (const RaycastHit& hit : Physics::RaycastAll(ray))
        if (hit.collider->gameObject->CompareTag(Tags::spawnArea))
            return hit.point + Vector3(0, 0, -dropAreaOffset);
    // Without a target a held coin stays where it is, and no new one is made or paid for.
    return std::nullopt;
}

void CoinSpawner::Update() {
    Camera* cam = Camera::Main();
    const Vector2 pointer = Input::MousePosition();
    const Vector2 v = Vector2(cam->ScreenToViewportPoint(Vector3(pointer, 0)));
    if (Input::GetMouseButtonDown(0) && (v.y > edgeTop || v.y < edgeBottom)) ignoreInput = true;

    if (Input::GetMouseButton(0)) {
        if (tempCoin) {
            // The way of placing is fixed when the coin is made, so it does not jump when the
            // finger crosses into the other band.
            const std::optional<Vector3> target =
                tempCoinPhysicsBased ? RayOntoDropArea(pointer) : std::optional<Vector3>(ScreenMapping(v));
            if (target) tempCoin->SetPosition(*target);
        } else if (CoinsAllowed()) {
            std::optional<Vector3> target;
            // The bands overlap from 0.5 to 0.7 and this one is tested first: 0.6 is mapped, 0.8
            // takes the ray.
            if (v.y > mappedBandLow && v.y < mappedBandHigh) {
                target = ScreenMapping(v);
                tempCoinPhysicsBased = false;
            } else if (v.y > rayBandLow && v.y < edgeTop) {
                target = RayOntoDropArea(pointer);
                if (target) tempCoinPhysicsBased = true;
            }
            if (target) {
                tempCoin = SpawnCoinAtPoint(*target, false);
                ++droppedCount;
                Hold(*tempCoin);
            }
        }
    } else if (tempCoin && CanCoinAtPoint(tempCoin->Position())) {
        // Tried again each frame without a touch, so a coin over a crowded spot stays frozen until
        // the spot clears or a new touch moves it.
        LetGo();
    }

    if (Input::GetMouseButtonUp(0)) ignoreInput = false;
}

void CoinSpawner::Hold(Transform& _coin) {
    auto* body = _coin.GetComponent<Rigidbody>();
    body->constraints = RigidbodyConstraints::FreezeAll;
    // With its collider off the held coin is not found as its own neighbour by CanCoinAtPoint,
    // which would block its release.
    if (auto* collider = _coin.GetComponent<Collider>()) collider->SetEnabled(false);
}

void CoinSpawner::DropHeldCoin() {
    if (tempCoin) LetGo();
}

void CoinSpawner::LetGo() {
    auto* body = tempCoin->GetComponent<Rigidbody>();
    body->constraints = RigidbodyConstraints::None;
    body->AddForce(Vector3(0, -dropForce, 0));
    body->AddTorque(Vector3(0, 0, dropTorque));
    if (auto* collider = tempCoin->GetComponent<Collider>()) collider->SetEnabled(true);
    tempCoin = nullptr;
    DailyPlinkoManager::Instance()->coinDropped = true;
}

bool CoinSpawner::CoinsAllowed() const {
    DailyPlinkoManager* plinko = DailyPlinkoManager::Instance();
    // The bank, tutorial, UI and edge checks do not apply during a game, so its coin can be made
    // with an empty bank.
    if (plinko->isActive) return !plinko->coinDropped;
    return !(TutorialManager::Instance()->showingTutorial || CoinManager::Instance()->coinsRemaining <= 0 ||
             UIManager::Instance()->showingUI || ignoreInput);
}

bool CoinSpawner::CanCoinAtPoint(Vector3 _target) const {
    for (Collider* c : Physics::OverlapSphere(_target, freeSpotRadius))
        if (c->gameObject->CompareTag(Tags::coin)) return false;
    return true;
}

Transform* CoinSpawner::SpawnCoinAtPoint(Vector3 _point, bool _testCoin) {
    const int r = Random::Range(0, 100);
    // r runs from 0 to 99, so a chance of 10 is met by 0 to 9.
    const bool isToken = tokenChancePercent > static_cast<float>(r);
    Quaternion rotation = coinPrefab->Rotation();
    GameObject* body;
    if (isToken) {
        body = Instantiate(*tokenPrefab->gameObject, _point, rotation);
    } else {
        if (Random::Range(0, 2) == 1) rotation = rotation * glm::angleAxis(Math::pi, Vector3(0, 0, 1));
        body = Instantiate(*coinPrefab->gameObject, _point, rotation);
    }
    body->SetActive(true);
    CoinManager::Instance()->AddCoin(body->transform, isToken);
    if (!_testCoin && !DailyPlinkoManager::Instance()->isActive)
        CoinManager::Instance()->RemoveCoinsRemaining(1);
    else
        ++freeCount;
    PrizeManager::Instance()->ReduceSpawnTime(prizeTimePerCoin);
    return body->transform;
}
