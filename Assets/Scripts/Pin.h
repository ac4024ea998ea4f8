#pragma once
// Pin: one pin of the playfield. Now and then the reward-pin manager makes it the reward pin: it
// lights up, and the first coin that touches it turns it back and pays a burst of free coins.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <memory>

class MeshRenderer;
class ParticleSystem;
struct Material;

class Pin : public Behaviour {
public:
    /// This pin is the current reward pin.
    bool isReward = false;
    /// The renderer whose material shows the pin's state (scene).
    Ref<MeshRenderer> meshRenderer;
    /// The look of a reward pin (scene).
    std::shared_ptr<Material> rewardMaterial;
    /// Played when the pin becomes the reward pin, and when the reward pin is hit; either may be none.
    Ref<ParticleSystem> startParticles;
    Ref<ParticleSystem> endParticles;
    /// A glow around the pin, shown only while it is the reward pin; may be none.
    Ref<GameObject> halo;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const Collision& _collision) override;

    /// Makes the pin the reward pin. Called by the reward-pin manager only.
    void SetAsReward();

private:
    void TakeDefaultMaterial();
    /// The pin's ordinary look, taken from the renderer the first time it is needed.
    std::shared_ptr<Material> defaultMaterial;
};
