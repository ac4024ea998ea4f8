#pragma once
// ArrowSet: decorative arrows on the cabinet in three groups that light up one after the other,
// 0.3 s each, every 10 to 20 s (the first time 3 to 20 s after they appear).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

class MeshRenderer;
struct Material;

class ArrowSet : public Behaviour {
public:
    /// The three groups, lit in this order; any may be empty.
    std::vector<Ref<MeshRenderer>> arrow1, arrow2, arrow3;
    std::shared_ptr<Material> defaultMat; // an unlit arrow
    std::shared_ptr<Material> glowMat;    // a lit arrow

    void Awake() override;
    void Update() override;
    /// A sequence cut short by deactivation leaves every arrow unlit, and the rest begins anew.
    void OnDisable() override;

    bool Glowing() const { return glowing; }
    float GlowTimer() const { return glowTimer; }
    /// Sequences run (statistics and tests).
    int SequenceCount() const { return sequenceCount; }

private:
    Routine Glow();
    static void Give(const std::vector<Ref<MeshRenderer>>& _group, const std::shared_ptr<Material>& _mat);
    /// A float in [_min, _max] from the set's own stream: decoration never shifts the game's seeded play.
    float Draw(float _min, float _max);

    bool glowing = false;
    float glowTimer = 0;
    float lastGlowTime = 0;
    int sequenceCount = 0;
    uint32_t stream = 0;
};
