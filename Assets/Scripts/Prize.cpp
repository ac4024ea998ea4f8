/*
 * Dresses a prize once in Start, by its rarity, and then animates only that rarity's extra part.
 * The rarity must therefore be set before Start runs. Separately, the first collision that counts
 * as a landing shakes the coins, and the exploded flag keeps later ones quiet.
 */
#include "Assets/Scripts/Prize.h"

#include "Assets/Scripts/ShakeManager.h"
#include "Assets/Scripts/Tags.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/render/MeshRenderer.h"

namespace {
constexpr float twinkleInterval = 0.45f; // seconds between two twinkles of a rare prize
constexpr float ringTurnSpeed = 70;      // degrees a second
} // namespace

void Prize::Start() {
    const bool epic = prizeType == PrizeType::EPIC;
    if (epicRings) epicRings->SetActive(epic);
    if (prizeType == PrizeType::COMMON) return;
    const auto slot = static_cast<size_t>(prizeType);
    if (slot < materials.size() && materials[slot]) {
        for (MeshRenderer* r : gameObject->GetComponentsInChildren<MeshRenderer>(true)) {
            // A renderer with an empty material list still gets one entry, so it shows the rarity
            // too.
            const size_t slots = std::max<size_t>(r->materials.size(), 1);
            r->materials.assign(slots, materials[slot]);
        }
    }
    // This has to follow the swap above, which reaches inactive children as well and so has just
    // painted over the rings.
    if (epic && epicRings && epicRingsMaterial)
        if (auto* rings = epicRings->GetComponent<MeshRenderer>()) rings->SetMaterial(epicRingsMaterial);
    nextTwinkle = Time::SinceStart();
}

void Prize::Update() {
    // An epic prize's rings turn slowly about it.
    if (prizeType == PrizeType::EPIC && epicRings)
        epicRings->transform->SetLocalRotation(Math::Euler(0, Time::SinceStart() * ringTurnSpeed, 0));
    // A rare prize twinkles all the while it rides the pile.
    if (prizeType != PrizeType::RARE || !rareSparkle) return;
    if (Time::SinceStart() < nextTwinkle) return;
    nextTwinkle = Time::SinceStart() + twinkleInterval;
    rareSparkle->Play();
}

void Prize::OnCollisionEnter(const Collision& _collision) {
    if (exploded) return;
    const GameObject* other = _collision.gameObject;
    // Touching the back wall or the spawn area leaves exploded false, so the shake is kept for the
    // real landing.
    if (other && (other->CompareTag(Tags::backWall) || other->CompareTag(Tags::spawnArea))) return;
    const Vector3 point = _collision.contacts.empty() ? transform->Position() : _collision.contacts[0].point;
    ShakeManager::Instance()->ShakeFromPoint(point);
    exploded = true;
}
