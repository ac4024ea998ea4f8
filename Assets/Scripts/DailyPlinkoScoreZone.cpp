/*
 * Turns a slot's reward into the words and colour the player sees, and passes that reward to the
 * manager when a coin strikes the slot.
 */
#include "Assets/Scripts/DailyPlinkoScoreZone.h"

#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/ui/Text.h"

#include <array>

namespace {
// Indexed by the reward's numeric value, so the order here must follow the enum's.
constexpr std::array<const char*, 10> labels = {
    "X",          "5 COINS",  "10 COINS",   "25 COINS",       "COIN DROP",
    "PRIZE DROP", "BIG PUSH", "COIN TOWER", "MEGA COIN DROP", "MEGA COIN TOWER",
};
// Labels of the specials stand out in gold; the plain five coins and the empty slot in white.
constexpr Color specialColor{1.0f, 0.84f, 0.3f}, plainColor{1, 1, 1};
} // namespace

const char* DailyPlinkoScoreZone::Label(PlinkoReward _reward) {
    const auto i = static_cast<int32_t>(_reward);
    if (i < 0 || i >= static_cast<int32_t>(labels.size())) return nullptr;
    return labels[static_cast<size_t>(i)];
}

bool DailyPlinkoScoreZone::IsSpecial(PlinkoReward _reward) {
    return _reward >= PlinkoReward::COINS_10 && _reward < PlinkoReward::COUNT;
}

// The reward is stored before the early return, so a slot without a text still hands the right one
// to Complete.
void DailyPlinkoScoreZone::SetReward(PlinkoReward _reward) {
    reward = _reward;
    const char* label = Label(_reward);
    if (!label || !text) return;
    text->text = label;
    text->color = IsSpecial(_reward) ? specialColor : plainColor;
}

void DailyPlinkoScoreZone::OnCollisionEnter(const Collision& _collision) {
    if (_collision.gameObject->CompareTag(Tags::coin)) DailyPlinkoManager::Instance()->Complete(reward);
}
