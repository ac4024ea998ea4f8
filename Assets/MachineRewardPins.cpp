// The reward pin: every pin of the field may light up, and the coins it pays come from the top of
// the drop slot. Its looks and effects are made here, beside the pins they dress.
#include "Assets/MachineRewardPins.h"
#include "Assets/MachineBuild.h"
#include "Assets/Scripts/Pin.h"
#include "Assets/Scripts/PinRewardManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

using namespace MachineMeasures;

namespace {
// The reward pin's look: a glowing gold head inside a gold halo.
constexpr Color rewardGold{1.0f, 0.78f, 0.22f};
constexpr Color rewardGlow{2.4f, 1.5f, 0.3f};
constexpr Color haloGlow{3.0f, 1.9f, 0.45f};
constexpr float haloRadius = 0.85f, haloTube = 0.13f;
// The layer of the paid coins; the first of the game's own layers.
constexpr int rewardCoinLayerIndex = 8;
// The paid coins start at the middle of the drop slot, just above the drop line.
constexpr float rewardPointAboveDropLine = 0.9f;

ParticleBurstSettings StartBurst() {
    ParticleBurstSettings s;
    s.count = 40;
    s.speed = 4.5f;
    s.lifetime = 0.9f;
    s.size = 0.16f;
    s.startColor = {1.0f, 0.9f, 0.4f, 1};
    s.endColor = {1.0f, 0.55f, 0.1f, 0};
    s.gravity = {0, -2, 0};
    return s;
}

ParticleBurstSettings EndBurst() {
    ParticleBurstSettings s;
    s.count = 90;
    s.speed = 7;
    s.lifetime = 1.1f;
    s.size = 0.2f;
    s.startColor = {1.0f, 0.95f, 0.6f, 1};
    s.endColor = {1.0f, 0.4f, 0.05f, 0};
    s.gravity = {0, -5, 0};
    return s;
}

ParticleSystem* Effect(MachineBuild& _b, Transform* _parent, const char* _name,
                       const ParticleBurstSettings& _s) {
    GameObject* go = _b.Create(_name, _parent);
    go->transform->SetLocalPosition({0, 0, 0});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->burst = _s;
    return ps;
}
} // namespace

void BuildRewardPins(MachineBuild& _b) {
    if (LayerMask::NameToLayer(PinRewardManager::rewardCoinLayer) < 0)
        LayerMask::SetLayerName(rewardCoinLayerIndex, PinRewardManager::rewardCoinLayer);

    auto* manager = _b.Manager<PinRewardManager>("PinRewardManager");
    GameObject* point = _b.Create("Reward Point", _b.cabinet);
    point->transform->SetPosition({0, dropAreaBottom + rewardPointAboveDropLine, dropPlaneZ});
    manager->rewardPoint = point->transform;

    auto rewardMaterial = Material::Make("Reward Pin", rewardGold, 1.0f, 0.8f);
    rewardMaterial->emission = rewardGlow;
    auto haloMaterial = Material::Make("Reward Halo", rewardGold, 0.0f, 0.6f);
    haloMaterial->emission = haloGlow;
    const auto haloMesh = Mesh::Torus(haloRadius, haloTube, 32, 8);

    Transform* pins = _b.cabinet->Find("Pins");
    if (!pins) return;
    for (int i = 0; i < pins->ChildCount(); ++i) {
        Transform* pinObj = pins->GetChild(i);
        auto* pin = pinObj->gameObject->AddComponent<Pin>();
        // The head faces the player: it is the part that lights up.
        Transform* head = pinObj->Find("Pin Head");
        Transform* face = head ? head : pinObj;
        pin->meshRenderer = face->GetComponent<MeshRenderer>();
        pin->rewardMaterial = rewardMaterial;
        GameObject* halo = _b.Create("Reward Halo", face);
        halo->transform->SetLocalPosition({0, 0, 0});
        auto* haloRenderer = halo->AddComponent<MeshRenderer>();
        haloRenderer->mesh = haloMesh;
        haloRenderer->SetMaterial(haloMaterial);
        haloRenderer->castShadows = false;
        halo->SetActive(false);
        pin->halo = halo;
        pin->startParticles = Effect(_b, face, "Reward Start", StartBurst());
        pin->endParticles = Effect(_b, face, "Reward End", EndBurst());
        manager->pins.push_back(pin);
    }
}
