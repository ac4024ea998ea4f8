#pragma once
// Saved records for the save file's tests: a full machine with odd floats, and a way to compare
// records float bit for float bit (== calls -0 and 0 equal and NaN unequal to itself).
#include "Assets/Scripts/GameData.h"

#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <vector>

namespace GameDataSamples {
inline Quaternion Rot(float _x, float _y, float _z, float _w) {
    Quaternion q;
    q.x = _x, q.y = _y, q.z = _z, q.w = _w;
    return q;
}

/// Every float of the record, as bits, in field order.
inline std::vector<uint32_t> FloatBits(const GameData& _d) {
    std::vector<uint32_t> bits;
    auto f = [&](float _v) { bits.push_back(std::bit_cast<uint32_t>(_v)); };
    auto v = [&](const Vector3& _v) { f(_v.x), f(_v.y), f(_v.z); };
    auto q = [&](const Quaternion& _q) { f(_q.x), f(_q.y), f(_q.z), f(_q.w); };
    for (const CoinData& c : _d.coinsData)
        v(c.coinPos), q(c.coinRot);
    for (const PrizeData& p : _d.prizesData)
        v(p.prizePos), q(p.prizeRot);
    for (const MovingPlatformData& m : _d.movingPlatformsData)
        v(m.position), f(m.changeDirectionTimer);
    f(_d.pinData.rewardTimer), f(_d.prizeSpawnTimer), f(_d.xp), f(_d.settings.masterVolume);
    return bits;
}

/// A machine with _coins coins and tokens, a few prizes and platforms, and floats that are hard to
/// write: denormals, -0, the largest float, 0.1, thirds. _salt varies every value.
inline GameData Machine(int _coins, uint32_t _salt = 0) {
    const float odd[] = {
        0.1f,      -0.0f,       FLT_MAX,    -FLT_MAX, FLT_MIN,    std::numeric_limits<float>::denorm_min(),
        -1.0e-40f, 1.0f / 3.0f, 16777215.f, 2.5e-8f,  123456.79f, -7.0f};
    uint32_t n = _salt;
    auto next = [&] { return odd[n++ % std::size(odd)]; };
    GameData d;
    d.lastDateTime = "12/23/2026 09:05:0" + std::to_string(_salt % 10);
    for (int i = 0; i < _coins; ++i) {
        const float a = next(), b = next(), c = next();
        // Each draw a statement of its own, so the record is the same whatever the compiler (the
        // golden file holds z drawn before x).
        const float rz = next(), rx = next();
        d.coinsData.push_back({{a, b + 0.25f * static_cast<float>(i % 7), c},
                               Rot(rx, 0.70710677f, rz, -0.70710677f),
                               i % 10 == 9});
    }
    for (int i = 0; i < 3; ++i)
        d.prizesData.push_back(
            {i + 1, {next(), 1.5f, -2.25f}, Rot(0, next(), 0, 1), i == 1, static_cast<PrizeType>(i)});
    d.prizeCollectionData = {{0, 1, false, PrizeType::COMMON}, {5, 12, false, PrizeType::EPIC}};
    d.movingPlatformsData = {{{0, 0.1f, -3.3f}, true, 1.7f}, {{next(), 0, 0}, false, 0}};
    d.coinsRemaining = 1234 + static_cast<int32_t>(_salt);
    d.adsRemaining = 9;
    d.pinData = {-1, 29.999998f};
    d.tokens = 42;
    d.prizeSpawnTimer = 119.5f;
    d.lvl = 99;
    d.xp = next();
    d.prestige = 3;
    d.settings = {0.8f, 4};
    d.tutorialLastSkip = 366;
    return d;
}
} // namespace GameDataSamples
