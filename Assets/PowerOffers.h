#pragma once
// What the powers cost: one table for every place that sells them (the power page's cards and the
// rail of the tall screens). Prices are set so that a power is earned: a token comes about once
// in ten drops. Private to Assets/.
#include "Assets/Scripts/PowerType.h"

#include <array>

struct PowerOffer {
    PowerType type;
    const char* name;
    int cost; // tokens
};

/// In the order the shops show them: the cheap boosts first.
inline constexpr std::array<PowerOffer, 7> powerOffers = {{
    {PowerType::NO_PINS, "NO PINS", 5},
    {PowerType::COIN_SHOWER, "COIN DROP", 6},
    {PowerType::BIG_PUSH, "BIG PUSH", 8},
    {PowerType::COIN_SHOWER_MEGA, "MEGA COIN DROP", 10},
    {PowerType::COIN_TOWER, "COIN TOWER", 12},
    {PowerType::COIN_TOWER_MEGA, "MEGA COIN TOWER", 20},
    {PowerType::PRIZE_DROP, "PRIZE DROP", 25},
}};
