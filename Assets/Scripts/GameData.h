#pragma once
// The saved records: everything about the machine that outlives a run. Fields stand in the order
// in which the save file writes them; each record's field table in GameDataJson.cpp lists them
// again, once, for both writing and reading. A record made with no values has every field zero or false,
// as a field missing from a save file reads.
#include "Assets/Scripts/PrizeType.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

/// One coin or token body on the playfield.
struct CoinData {
    Vector3 coinPos{0, 0, 0};
    Quaternion coinRot{0, 0, 0, 0};
    bool isToken = false;
    bool operator==(const CoinData&) const = default;
};

/// One prize body on the playfield.
struct PrizeData {
    int32_t prizeIndex = 0;
    Vector3 prizePos{0, 0, 0};
    Quaternion prizeRot{0, 0, 0, 0};
    bool isShiny = false; // always written false; true read back means RARE
    PrizeType prizeType = PrizeType::COMMON;
    bool operator==(const PrizeData&) const = default;
};

/// One entry of the prize collection, identified by (prizeIndex, prizeType). The collection list
/// owns its entries; lookups hand back the entry itself, changed in place.
struct PrizeCollectionData {
    int32_t prizeIndex = 0;
    int32_t prizeCount = 0;
    bool isShiny = false; // never set
    PrizeType prizeType = PrizeType::COMMON;
    bool operator==(const PrizeCollectionData&) const = default;
};

/// The reward pin.
struct PinData {
    int32_t rewardPinID = 0; // -1 when no pin is the reward pin
    float rewardTimer = 0;
    bool operator==(const PinData&) const = default;
};

/// One pusher platform.
struct MovingPlatformData {
    Vector3 position{0, 0, 0};
    bool pushingIn = false;
    float changeDirectionTimer = 0; // seconds since the last change of direction
    bool operator==(const MovingPlatformData&) const = default;
};

/// The player's settings.
struct Settings {
    float masterVolume = 0;
    int32_t machineColourIndex = 0;
    bool operator==(const Settings&) const = default;
};

/// The root record of the save file.
struct GameData {
    std::string lastDateTime;
    std::vector<CoinData> coinsData;
    std::vector<PrizeData> prizesData;
    std::vector<PrizeCollectionData> prizeCollectionData;
    std::vector<MovingPlatformData> movingPlatformsData;
    int32_t coinsRemaining = 0;
    int32_t adsRemaining = 0;
    PinData pinData;
    int32_t tokens = 0;
    float prizeSpawnTimer = 0;
    int32_t lvl = 0;
    float xp = 0;
    int32_t prestige = 0;
    Settings settings;
    int32_t tutorialLastSkip = 0;
    bool operator==(const GameData&) const = default;
};
