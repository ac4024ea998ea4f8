#pragma once
// DailyPlinkoScoreZone: one slot at the foot of the plinko board. The coin that lands in it
// decides the game with the slot's reward.
#include "Assets/Scripts/PlinkoReward.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>

class Text;

class DailyPlinkoScoreZone : public Behaviour {
public:
    /// The slot's label (scene); may be none in a scene without a HUD.
    Ref<Text> text;
    /// The slot's reward in the current game.
    PlinkoReward reward = PlinkoReward::NONE;

    /// Stores the reward and writes its label; a value outside the rewards leaves the label as it is.
    void SetReward(PlinkoReward _reward);
    void OnCollisionEnter(const Collision& _collision) override;

    /// The words on a slot for each reward; none for a value outside them.
    static const char* Label(PlinkoReward _reward);
    /// The rewards worth more than five coins, whose slots are drawn in gold.
    static bool IsSpecial(PlinkoReward _reward);
};
