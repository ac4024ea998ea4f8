#pragma once
#include <cstdint>

/// The powers that tokens buy and plinko grants. Stored as a 32-bit integer.
enum class PowerType : int32_t {
    COIN_SHOWER = 0,
    PRIZE_DROP = 1,
    BIG_PUSH = 2,
    COIN_TOWER = 3,
    NO_PINS = 4,
    COIN_TOWER_MEGA = 5,
    COIN_SHOWER_MEGA = 6,
};
