#pragma once
// FlashGold: a machine part that flashes gold when something strikes it, and stays gold until
// goldTime after the last touch.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <memory>

class MeshRenderer;
struct Material;

class FlashGold : public Behaviour {
public:
    /// The gold look; set in the scene.
    std::shared_ptr<Material> goldMat;
    /// Seconds of game time a flash lasts.
    float goldTime = 0.3f;

    void Awake() override;
    void OnDisable() override;
    void OnCollisionEnter(const Collision& _collision) override;
    /// A trigger strip over the part counts as a touch too (parts that nothing rests on).
    void OnTriggerEnter(Collider& _other) override;

    bool Flashing() const { return IsRunning(currentFlashRoutine); }
    /// Flashes started (statistics).
    int FlashCount() const { return flashCount; }

private:
    void Touched();
    Routine Flash();

    std::shared_ptr<Material> defaultMat; // the part's own look, taken at creation
    Ref<MeshRenderer> rend;               // the part's own renderer, taken at creation
    RoutineHandle currentFlashRoutine;
    int flashCount = 0;
};
