#pragma once
#include <cstdint>

/// What a plinko slot grants. Stored as a 32-bit integer.
enum class PlinkoReward : int32_t {
    NONE = 0,
    COINS_5 = 1,
    COINS_10 = 2,
    COINS_25 = 3,
    COIN_DROP = 4,
    PRIZE_DROP = 5,
    BIG_PUSH = 6,
    COIN_TOWER = 7,
    COIN_DROP_MEGA = 8,
    COIN_TOWER_MEGA = 9,
    COUNT = 10, // counts the values above; never dealt
};
