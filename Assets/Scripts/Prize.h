#pragma once
// Prize: a prize toy's body. A rare or epic prize wears its rarity's material (and its rarity's
// extra look); a freshly dropped prize shakes the coins once where it lands.
#include "Assets/Scripts/PrizeType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

#include <memory>
#include <vector>

struct Material;
class Sprite;
struct Collision;

class Prize : public Behaviour {
public:
    /// Index in the prize manager's list of possible prizes; set by the manager at creation.
    int prizeID = -1;
    /// Rarity; set by the manager at creation, before the first frame.
    PrizeType prizeType = PrizeType::COMMON;
    /// One material per rarity, indexed by the rarity; the RARE and EPIC entries are used.
    std::vector<std::shared_ptr<Material>> materials;
    /// False only for a freshly dropped prize that has not landed yet.
    bool exploded = true;
    /// The prize's picture in the panel and the pop-up. A template's picture is rendered from
    /// its own mesh when the game starts; until then (and headless) it is a painted placeholder.
    std::shared_ptr<Sprite> prizeSprite;

    /// Optional parts of the rarities' looks, inside the prize's own hierarchy (none: no extra
    /// look). The sparkle twinkles around a rare prize; the rings, hidden on the others, circle
    /// an epic one.
    Ref<ParticleSystem> rareSparkle;
    Ref<GameObject> epicRings;
    /// The rings' own glow, kept through the epic material swap (none: they wear the epic one).
    std::shared_ptr<Material> epicRingsMaterial;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& _collision) override;

private:
    float nextTwinkle = 0;
};
