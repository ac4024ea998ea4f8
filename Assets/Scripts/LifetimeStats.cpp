/*
 * Keeps lifetime totals in an encrypted JSON file and grows them from the counters that the game's
 * managers keep for the current run. Awake loads the record, the first Update after a load takes
 * the counters as its baseline, and each later Update adds what they gained since the previous
 * snapshot. The file is written by Save, which the pause and quit events call. A damaged file is
 * moved aside and counting starts from zero. The return rate and prize figures are worked out on
 * request and not stored.
 */
#include "Assets/Scripts/LifetimeStats.h"

#include "Assets/Scripts/AdManager.h"
#include "Assets/Scripts/CoinCatcher.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/SaveFile.h"
#include "Assets/Scripts/TokenPowerManager.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/storage/FileStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr size_t rewardCount = static_cast<size_t>(PlinkoReward::COUNT);
constexpr float burstGap = 1.5f;
// Indexed by the PlinkoReward value and used as keys in the file, so the order must match the
// enum. Renaming a key makes its stored count read as zero, and swapping two credits the counts to
// the wrong rewards.
constexpr const char* rewardKeys[rewardCount] = {"NONE",           "COINS_5",        "COINS_10", "COINS_25",
                                                 "COIN_DROP",      "PRIZE_DROP",     "BIG_PUSH", "COIN_TOWER",
                                                 "COIN_DROP_MEGA", "COIN_TOWER_MEGA"};

std::string PathIn(std::string_view _folder) {
    return std::string(_folder) + "/" + std::string(StatsFile::FileName);
}

std::string DayText(const LocalDateTime& _d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", _d.year, _d.month, _d.day);
    return text;
}

bool Counter(const nlohmann::json& _j, const char* _key, int64_t& _out) {
    const auto it = _j.find(_key);
    if (it == _j.end()) return true; // a counter added later reads as zero
    // Text, booleans and fractions fail here. A whole number too large for int64_t fails too: it
    // either turns negative in the conversion or was parsed as a float.
    if (!it->is_number_integer() || it->get<int64_t>() < 0) return false;
    _out = it->get<int64_t>();
    return true;
}
} // namespace

std::string StatsFile::ToJson(const StatsRecord& _r) {
    nlohmann::json rewards = nlohmann::json::object();
    for (size_t i = 0; i < rewardCount; ++i)
        rewards[rewardKeys[i]] = _r.plinkoRewards[i];
    const nlohmann::json j = {{"coinsDropped", _r.coinsDropped}, {"coinsWon", _r.coinsWon},
                              {"bestBurst", _r.bestBurst},       {"plinkoGames", _r.plinkoGames},
                              {"plinkoRewards", rewards},        {"powersUsed", _r.powersUsed},
                              {"adsWatched", _r.adsWatched},     {"secondsPlayed", _r.secondsPlayed},
                              {"daysPlayed", _r.daysPlayed},     {"lastDay", _r.lastDay}};
    return j.dump();
}

std::optional<StatsRecord> StatsFile::FromJson(std::string_view _json) {
    // With exceptions turned off, broken JSON comes back as a discarded value, tested on the next
    // line, instead of being thrown.
    const nlohmann::json j = nlohmann::json::parse(_json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    StatsRecord r;
    if (!Counter(j, "coinsDropped", r.coinsDropped) || !Counter(j, "coinsWon", r.coinsWon) ||
        !Counter(j, "bestBurst", r.bestBurst) || !Counter(j, "plinkoGames", r.plinkoGames) ||
        !Counter(j, "powersUsed", r.powersUsed) || !Counter(j, "adsWatched", r.adsWatched) ||
        !Counter(j, "daysPlayed", r.daysPlayed))
        return std::nullopt;
    if (const auto it = j.find("plinkoRewards"); it != j.end()) {
        if (!it->is_object()) return std::nullopt;
        for (size_t i = 0; i < rewardCount; ++i)
            if (!Counter(*it, rewardKeys[i], r.plinkoRewards[i])) return std::nullopt;
    }
    if (const auto it = j.find("secondsPlayed"); it != j.end()) {
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0)
            return std::nullopt;
        r.secondsPlayed = it->get<double>();
    }
    if (const auto it = j.find("lastDay"); it != j.end()) {
        // Ten characters is the length of the date DayText writes. The form is not checked, since
        // the text is only compared for equality with today's.
        if (!it->is_string() || it->get<std::string>().size() > 10) return std::nullopt;
        r.lastDay = it->get<std::string>();
    }
    return r;
}

// A missing or empty file is a fresh start, not damage. Any other read status, a text that does
// not decrypt and JSON of the wrong shape all fall through to the move aside.
StatsRecord StatsFile::Load(std::string_view _folder, std::string* _keptAside) {
    const std::string path = PathIn(_folder);
    FileStore::ReadResult read = FileStore::ReadWholeFile(path, MaxFileBytes);
    if (read.status == FileStore::ReadStatus::Missing) return {};
    if (read.status == FileStore::ReadStatus::Read && read.text.empty()) return {};
    if (read.status == FileStore::ReadStatus::Read) {
        if (const auto plain = SaveFile::Decrypted(read.text))
            if (auto record = FromJson(*plain)) return *record;
    }
    // Damaged: kept aside, so the next write cannot destroy it; the statistics start afresh.
    std::string reason;
    const auto aside =
        FileStore::MoveAside(path, std::string(_folder) + "/" + std::string(AsideName), &reason);
    if (aside) {
        Log::Warning("statistics file " + path + " is damaged: kept as " + *aside + ", counting from zero");
        // Written only when a file really was moved, so the caller clears its string beforehand,
        // as Reload does.
        if (_keptAside) *_keptAside = *aside;
    } else {
        Log::Error("statistics file " + path + " is damaged and " + reason);
    }
    return {};
}

bool StatsFile::Save(std::string_view _folder, const StatsRecord& _record) {
    const std::string folder(_folder);
    if (const FileStore::Outcome made = FileStore::EnsureFolder(folder); !made) {
        Log::Error("statistics not saved: " + made.reason);
        return false;
    }
    const std::string text = SaveFile::Encrypt(ToJson(_record));
    // Stopping here leaves the previous file in place; an empty one would be taken by Load for a
    // fresh start.
    if (text.empty()) return false;
    if (const FileStore::Outcome written = FileStore::WriteFileAtomically(PathIn(_folder), text); !written) {
        Log::Error("statistics not saved: " + written.reason);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- the manager

void LifetimeStats::Awake() {
    SceneSingleton::Awake();
    Reload();
}

void LifetimeStats::Reload() {
    keptAside.clear();
    record = StatsFile::Load(Application::PersistentDataPath(), &keptAside);
    // Makes the next Update look up the catchers again and take a new baseline, so payouts from
    // before the reload are not added to the loaded record.
    started = false;
}

// Sums the run's counters into one snapshot. A manager that is absent leaves its figures at zero,
// and catchers that are gone are skipped, so a figure can fall between two calls; Update's clamps
// absorb that.
LifetimeStats::Seen LifetimeStats::Current() const {
    Seen s;
    if (const CoinSpawner* spawner = CoinSpawner::Instance()) s.dropped = spawner->DroppedCount();
    for (const auto& catcher : catchers)
        if (catcher) s.paid += catcher->PaidCount();
    if (const DailyPlinkoManager* plinko = DailyPlinkoManager::Instance()) {
        s.plinko = plinko->GamesStarted();
        for (size_t i = 0; i < rewardCount; ++i)
            s.rewards[i] = plinko->RewardCount(static_cast<PlinkoReward>(i));
    }
    if (const TokenPowerManager* powers = TokenPowerManager::Instance())
        for (const int n : powers->PowersUsed())
            s.powers += n;
    if (const AdManager* ads = AdManager::Instance()) s.ads = ads->RewardCount();
    return s;
}

void LifetimeStats::CountDay() {
    const std::string today = DayText(Clock::Now());
    // Repeated calls on one day change nothing, so both the baseline and the periodic check can
    // call this. Only a difference counts, not the direction: a clock set back to another date
    // also adds a day.
    if (today == record.lastDay) return;
    record.lastDay = today;
    ++record.daysPlayed;
}

void LifetimeStats::Update() {
    // Must come before Current, which sums over the catchers found here. The two lists are filled
    // together and stay matched by index.
    if (!started) {
        catchers.clear();
        bursts.clear();
        for (CoinCatcher* catcher : FindObjectsOfType<CoinCatcher>()) {
            catchers.emplace_back(catcher);
            // Starting from the current count keeps earlier payouts out of the first burst, and
            // the time far in the past makes the first new payout open a fresh run.
            bursts.push_back({catcher->PaidCount(), 0, -1000});
        }
    }
    const Seen now = Current();
    if (!started) {
        // Counters of this run start at zero, but a reload may come mid-run: count from here.
        seen = now;
        started = true;
        CountDay();
    }
    // A counter that fell, say from 40 to 3, adds nothing instead of taking 37 off the total; the
    // next frame then counts from 3. In the baseline frame every difference is zero.
    record.coinsDropped += std::max<int64_t>(0, now.dropped - seen.dropped);
    record.coinsWon += std::max<int64_t>(0, now.paid - seen.paid);
    record.plinkoGames += std::max<int64_t>(0, now.plinko - seen.plinko);
    for (size_t i = 0; i < rewardCount; ++i)
        record.plinkoRewards[i] += std::max<int64_t>(0, now.rewards[i] - seen.rewards[i]);
    record.powersUsed += std::max<int64_t>(0, now.powers - seen.powers);
    record.adsWatched += std::max<int64_t>(0, now.ads - seen.ads);
    seen = now;
    // A burst: a run of payouts by one catcher less than burstGap seconds of game time apart, as
    // the catcher's own notice counts them (which it times in real time).
    const float time = Time::SinceStart();
    for (size_t i = 0; i < catchers.size(); ++i) {
        if (!catchers[i]) continue;
        Burst& b = bursts[i];
        const int paid = catchers[i]->PaidCount();
        if (paid <= b.paid) continue;
        // Payouts of 3 at 10.0 s and 2 at 11.0 s make a run of 5; 4 more at 13.0 s come 2.0 s
        // later and start a new run of 4, so the best stays 5. A gap of exactly burstGap still
        // continues the run.
        b.running = (time - b.lastPaid <= burstGap ? b.running : 0) + (paid - b.paid);
        b.paid = paid;
        b.lastPaid = time;
        record.bestBurst = std::max<int64_t>(record.bestBurst, b.running);
    }
    // Summed as a double because a float would stall: from 524288 s, about six days, its steps are
    // 0.0625 s and a frame of 1/60 s would be rounded away.
    record.secondsPlayed += static_cast<double>(Time::DeltaTime());
    if (Scene::Current().FrameCount() % 600 == 0) CountDay(); // a run through midnight
}

// The argument is ignored, so the record is saved on resuming as well as on pausing.
void LifetimeStats::OnApplicationPause(bool /*_paused*/) {
    Save();
}
void LifetimeStats::OnApplicationQuit() {
    Save();
}

bool LifetimeStats::Save() {
    const bool ok = StatsFile::Save(Application::PersistentDataPath(), record);
    if (ok) ++fileWrites;
    return ok;
}

// Coins won per coin dropped: 80 won from 100 dropped gives 0.8, and the result can exceed 1. The
// check avoids a division by zero on a fresh record.
double LifetimeStats::ReturnRate() const {
    return record.coinsDropped > 0
               ? static_cast<double>(record.coinsWon) / static_cast<double>(record.coinsDropped)
               : 0.0;
}

// Counts the collection entries whose prize type has this number; an unknown rarity or an absent
// manager gives 0.
int LifetimeStats::PrizesFound(int _rarity) const {
    int found = 0;
    if (const PrizeManager* prizes = PrizeManager::Instance())
        for (const PrizeCollectionData& e : prizes->prizeCollections)
            if (static_cast<int>(e.prizeType) == _rarity) ++found;
    return found;
}

int LifetimeStats::PrizeCount() const {
    const PrizeManager* prizes = PrizeManager::Instance();
    return prizes ? static_cast<int>(prizes->possiblePrizes.size()) : 0;
}
