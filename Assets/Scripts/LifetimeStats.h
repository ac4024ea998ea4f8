#pragma once
// LifetimeStats: the player's statistics over every run, kept in "Stats.json" beside the save
// (enciphered like it, written the same atomic way), so the save's own format never changes.
// It takes the game's counters as they move each frame (the managers count for themselves and
// know nothing of it) and writes the file whenever the game saves: on pause, resume and quit.
// A damaged file is kept aside as "Stats.json.unreadable" (numbered like damaged saves) and the
// statistics start again from zero; it never stops the game.
#include "Assets/Scripts/PlinkoReward.h"
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Ref.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CoinCatcher;

/// The lifetime counters, as Stats.json holds them.
struct StatsRecord {
    int64_t coinsDropped = 0; // coins the player dropped
    int64_t coinsWon = 0;     // coins and tokens the catchers paid back
    int64_t bestBurst = 0;    // the most bodies one catcher paid in a single burst
    int64_t plinkoGames = 0;  // plinko games started
    std::array<int64_t, static_cast<size_t>(PlinkoReward::COUNT)> plinkoRewards{}; // granted, by reward
    int64_t powersUsed = 0;   // powers set off (bought or won)
    int64_t adsWatched = 0;   // rewarded adverts watched to their reward
    double secondsPlayed = 0; // game time played, in seconds
    int64_t daysPlayed = 0;   // distinct local days the game was played on
    std::string lastDay;      // "YYYY-MM-DD" of the last day counted; empty before the first
    bool operator==(const StatsRecord&) const = default;
};

namespace StatsFile {
inline constexpr std::string_view FileName = "Stats.json";
inline constexpr std::string_view AsideName = "Stats.json.unreadable";
inline constexpr size_t MaxFileBytes = 64u << 10;
std::string ToJson(const StatsRecord& _record);
/// None when the text is not JSON of a statistics record, or holds a negative or non-finite value.
std::optional<StatsRecord> FromJson(std::string_view _json);
/// The record in _folder: zeros when there is none; a damaged file is moved aside (_keptAside set).
StatsRecord Load(std::string_view _folder, std::string* _keptAside = nullptr);
bool Save(std::string_view _folder, const StatsRecord& _record);
} // namespace StatsFile

class LifetimeStats : public SceneSingleton<LifetimeStats> {
public:
    StatsRecord record;

    void Awake() override;
    /// Takes up this frame's movements of the game's counters.
    void Update() override;
    void OnApplicationPause(bool _paused) override;
    void OnApplicationQuit() override;

    /// Writes Stats.json now; false when it could not be written (the next save tries again).
    bool Save();
    /// Reads Stats.json again (after a progress code replaced the game, for instance).
    void Reload();

    /// Coins won back per coin dropped; 0 before the first drop.
    double ReturnRate() const;
    /// Found (prize, rarity) pairs of a rarity, and the number of prizes there are.
    int PrizesFound(int _rarity) const;
    int PrizeCount() const;

    int FileWrites() const { return fileWrites; }
    bool LoadedAside() const { return !keptAside.empty(); }

private:
    void CountDay();
    struct Seen {
        int64_t dropped = 0, paid = 0, plinko = 0, powers = 0, ads = 0;
        std::array<int64_t, static_cast<size_t>(PlinkoReward::COUNT)> rewards{};
    };
    Seen Current() const;
    Seen seen;
    std::vector<Ref<CoinCatcher>> catchers; // found at the first frame
    /// Per catcher: bodies paid when last seen, the burst running, and when it last paid (game time).
    struct Burst {
        int paid = 0, running = 0;
        float lastPaid = -1000;
    };
    std::vector<Burst> bursts;
    bool started = false;
    int fileWrites = 0;
    std::string keptAside;
};
