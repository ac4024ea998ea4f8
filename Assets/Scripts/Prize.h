#pragma once
// Prize: a prize toy's body. A rare or epic prize wears its rarity's material.
#include "Assets/Scripts/PrizeType.h"
#include "platform/core/Behaviour.h"

#include <memory>
#include <vector>

class Material;
class Sprite;

class Prize : public Behaviour {
public:
    /// Index in the prize manager's list of possible prizes.
    int prizeID = -1;
    PrizeType prizeType = PrizeType::COMMON;
    /// One material per rarity, indexed by the rarity.
    std::vector<std::shared_ptr<Material>> materials;
    /// False only for a freshly dropped prize that has not landed yet.
    bool exploded = true;
    std::shared_ptr<Sprite> prizeSprite;
};
