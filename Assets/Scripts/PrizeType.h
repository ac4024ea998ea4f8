#pragma once
#include <cstdint>

/// A prize's rarity. Stored as a 32-bit integer.
enum class PrizeType : int32_t { COMMON = 0, RARE = 1, EPIC = 2 };
