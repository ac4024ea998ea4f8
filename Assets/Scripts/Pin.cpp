/*
 * Switches a pin between its ordinary and its reward look, with isReward gating both the halo's
 * pulse and the payout that a coin's touch starts through PinRewardManager.
 */
#include "Assets/Scripts/Pin.h"

#include "Assets/Scripts/PinRewardManager.h"
#include "Assets/Scripts/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

#include <cmath>

namespace {
// The halo breathes while the pin waits for a coin, so the eye finds it among the others.
constexpr float haloPulseSpeed = 5.f, haloPulseAmount = 0.12f;
} // namespace

void Pin::Awake() {
    TakeDefaultMaterial();
    if (halo) halo->SetActive(isReward);
}

void Pin::TakeDefaultMaterial() {
    // Captured once and before SetAsReward swaps materials, so the reward look is not taken for
    // the ordinary one.
    if (!defaultMaterial && meshRenderer) defaultMaterial = meshRenderer->SharedMaterial();
}

void Pin::Update() {
    if (!isReward || !halo) return;
    // The sine runs from -1 to 1, so the scale swings between 0.88 and 1.12.
    const float pulse = 1.f + haloPulseAmount * std::sin(Time::SinceStart() * haloPulseSpeed);
    halo->transform->SetLocalScale(Vector3(pulse));
}

void Pin::SetAsReward() {
    TakeDefaultMaterial();
    isReward = true;
    if (meshRenderer) meshRenderer->SetMaterial(rewardMaterial);
    if (halo) halo->SetActive(true);
    if (startParticles) startParticles->Play();
}

void Pin::OnCollisionEnter(const Collision& _collision) {
    if (!isReward || !_collision.gameObject->CompareTag(Tags::coin)) return;
    // Cleared before the payout starts, so a second coin's contact returns above and pays nothing.
    isReward = false;
    PinRewardManager::Instance()->GiveReward();
    if (meshRenderer) meshRenderer->SetMaterial(defaultMaterial);
    if (halo) halo->SetActive(false);
    if (endParticles) endParticles->Play();
}
