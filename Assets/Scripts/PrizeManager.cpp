/*
 * Drops prizes on a countdown, keeps the list of those on the field, and records the won ones by
 * prize index and rarity. The field list drives the dropping: it limits how many prizes lie there,
 * keeps a drop from repeating one of them, and shortens the wait when it is empty. Winning a prize
 * moves it from that list to the collection and restarts the countdown. The two load methods check
 * saved entries against possiblePrizes, so that list must be filled before they run.
 */
#include "Assets/Scripts/PrizeManager.h"

#include "Assets/Scripts/Prize.h"
#include "Assets/Scripts/RestoredBodies.h"

#include "Assets/Scripts/CoinTowerRoot.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace {
// With no prize on the field the next drop is never further away than this.
constexpr float emptyFieldCap = 20;
// Drops enter this far to either side of the spawn point.
constexpr float spawnSpread = 1.7f;
// One drop in ten is a coin tower, much heavier than the powers' towers.
constexpr int towerDraw = 1, drawCount = 10;
constexpr float droppedTowerMass = 8;

Vector3 SpawnPosition(const Transform& _spawnPoint) {
    return _spawnPoint.Position() + Vector3(Random::Range(-spawnSpread, spawnSpread), 0, 0);
}
} // namespace

void PrizeManager::Update() {
    currentSpawnTimer -= Time::DeltaTime();
    PurgeGonePrizes();
    // With 60 seconds left and an empty field the wait becomes 20; with 15 left it stays 15.
    if (currentSpawnTimer > emptyFieldCap && currentPrizes.empty()) {
        currentSpawnTimer = emptyFieldCap;
    } else if (currentSpawnTimer <= 0) {
        // The countdown restarts even when the field is full, so a place that becomes free waits
        // for the next expiry instead of being filled at once.
        currentSpawnTimer = spawnTimer;
        if (static_cast<int>(currentPrizes.size()) < maxPrizes) SpawnPrize();
    }
}

void PrizeManager::PurgeGonePrizes() {
    // A destroyed prize leaves an empty reference behind. Removing those keeps the size honest for
    // the limit and lets the search in SpawnPrize read prizeID without a null check.
    std::erase_if(currentPrizes, [](const Ref<Prize>& p) { return !p || p->gameObject->IsDestroying(); });
}

void PrizeManager::SpawnPrize() {
    if (!spawnPoint) return;
    // The draw gives 0 to 9 and only 1 means a tower. Towers are not added to currentPrizes, so
    // they do not count towards maxPrizes.
    if (Random::Range(0, drawCount) == towerDraw) {
        if (!coinTower) return;
        GameObject* tower =
            Instantiate(*coinTower->gameObject, SpawnPosition(*spawnPoint), coinTower->Rotation());
        tower->SetActive(true);
        if (auto* root = tower->GetComponentInChildren<CoinTowerRoot>(true))
            root->massMulti = droppedTowerMass;
        ++towerDropCount;
        return;
    }
    PurgeGonePrizes();
    const int count = static_cast<int>(possiblePrizes.size());
    auto onField = [this](int _index) {
        return std::any_of(currentPrizes.begin(), currentPrizes.end(),
                           [_index](const Ref<Prize>& p) { return p->prizeID == _index; });
    };
    // Every prize already lies on the field: there is nothing new to drop.
    int free = 0;
    // This count also protects the loop below, which draws again until it hits a prize that is not
    // on the field and would not end if there were none. With 5 prizes and 3 lying there, it
    // repeats until one of the other 2 comes up. An empty prize list gives 0 and stops here as
    // well.
    for (int i = 0; i < count; ++i)
        free += onField(i) ? 0 : 1;
    if (free == 0) return;
    int index = Random::Range(0, count);
    while (onField(index))
        index = Random::Range(0, count);
    if (!possiblePrizes[static_cast<size_t>(index)]) return;

    const Quaternion rotation =
        Math::Euler(static_cast<float>(Random::Range(0, 360)), static_cast<float>(Random::Range(0, 360)),
                    static_cast<float>(Random::Range(0, 360)));
    const Vector3 position = SpawnPosition(*spawnPoint);
    const Transform& prefab = *possiblePrizes[static_cast<size_t>(index)];
    auto* templatePrize = prefab.GetComponent<Prize>();
    PrizeType type = templatePrize ? templatePrize->prizeType : PrizeType::COMMON;
    // The epic draw is made only after the rare one fails. With percentages of 10 and 5, a drop is
    // rare 10% of the time and epic 5% of the remaining 90%, or 4.5%; otherwise it keeps the
    // template's own rarity.
    if (Random::Range(0.f, 100.f) < rarePercentage)
        type = PrizeType::RARE;
    else if (Random::Range(0.f, 100.f) < epicPercentage)
        type = PrizeType::EPIC;

    GameObject* body = Instantiate(*prefab.gameObject, position, rotation);
    body->SetActive(true);
    auto* prize = body->GetComponent<Prize>();
    if (!prize) return;
    prize->prizeType = type;
    currentPrizes.push_back(prize);
    prize->prizeID = index;
    // Prizes start out as already landed, so a fresh drop has to be armed here for its landing to
    // shake the coins.
    prize->exploded = false;
}

void PrizeManager::WonPrize(Transform* _prize) {
    Prize* prize = _prize ? _prize->GetComponent<Prize>() : nullptr;
    if (!prize) return;
    // Index and rarity together make the key: a common and a rare copy of one prize have separate
    // entries.
    auto entry =
        std::find_if(prizeCollections.begin(), prizeCollections.end(), [&](const PrizeCollectionData& e) {
            return e.prizeIndex == prize->prizeID && e.prizeType == prize->prizeType;
        });
    if (entry != prizeCollections.end())
        entry->prizeCount = std::min(Math::SaturatingAdd(entry->prizeCount, 1), maxPrizeCount);
    else
        prizeCollections.push_back({prize->prizeID, 1, false, prize->prizeType});
    // Off the list, the prize no longer blocks its index, so the same one can drop again. The
    // object itself is left alone here.
    std::erase_if(currentPrizes, [&](const Ref<Prize>& p) { return p.Get() == prize; });
    currentSpawnTimer = spawnTimer;
    ++wonCount;
}

void PrizeManager::RemovePrizeFromCollection(int _prizeID, PrizeType _prizeType) {
    auto entry =
        std::find_if(prizeCollections.begin(), prizeCollections.end(), [&](const PrizeCollectionData& e) {
            return e.prizeIndex == _prizeID && e.prizeType == _prizeType;
        });
    // The entry stays in the collection at its lower count; a pair that is not there changes
    // nothing.
    if (entry != prizeCollections.end()) --entry->prizeCount;
}

void PrizeManager::LoadPrizeCollections(std::vector<PrizeCollectionData> _prizeCollections) {
    // An entry for a prize the machine does not have, or a second entry for one pair, cannot be
    // shown; a count outside what play reaches is brought back into range.
    prizeCollections.clear();
    int skipped = 0;
    for (PrizeCollectionData& entry : _prizeCollections) {
        const int type = static_cast<int>(entry.prizeType);
        const bool known = IsKnownPrize(entry.prizeIndex) && type >= 0 && type <= 2;
        const bool twice =
            known &&
            std::any_of(prizeCollections.begin(), prizeCollections.end(), [&](const PrizeCollectionData& e) {
                return e.prizeIndex == entry.prizeIndex && e.prizeType == entry.prizeType;
            });
        if (!known || twice) {
            ++skipped;
            continue;
        }
        // Only the count is repaired, not refused: a saved -3 becomes 1, and one above
        // maxPrizeCount becomes maxPrizeCount. Of two entries for one pair, the first is kept.
        entry.prizeCount = std::clamp(entry.prizeCount, 1, maxPrizeCount);
        prizeCollections.push_back(entry);
    }
    if (skipped > 0)
        Log::Warning("saved collection: " + std::to_string(skipped) +
                     " entries of prizes not in the prize list, or given twice, skipped");
}

// An index inside the list whose place is empty is unknown too, so callers may dereference the
// template after this check.
bool PrizeManager::IsKnownPrize(int _prizeIndex) const {
    return _prizeIndex >= 0 && _prizeIndex < static_cast<int>(possiblePrizes.size()) &&
           possiblePrizes[static_cast<size_t>(_prizeIndex)];
}

void PrizeManager::LoadPrizes(const std::vector<PrizeData>& _prizes, float _spawnTimer) {
    // With no saved prizes the saved timer is ignored as well, and the countdown stays as it was.
    if (_prizes.empty()) return;
    currentSpawnTimer = Math::IsFinite(_spawnTimer) ? _spawnTimer : spawnTimer;
    RestoredBodies placed;
    int unknown = 0, outside = 0;
    for (const PrizeData& data : _prizes) {
        // The finite test comes first because a comparison with NaN is false and would let such a
        // position through.
        if (!Math::IsFinite(data.prizePos) || Math::Magnitude(data.prizePos) > 50) {
            ++outside;
            continue;
        }
        // A prize the machine no longer has cannot be restored.
        if (!IsKnownPrize(data.prizeIndex)) {
            ++unknown;
            continue;
        }
        const Quaternion rotation = Math::NormalizedOrIdentity(data.prizeRot);
        // Prizes piled onto one another, or more than play leaves on the field, are not restored.
        if (placed.Place(0, data.prizePos, rotation) != RestoredBodies::Verdict::Placed) continue;
        const Transform& prefab = *possiblePrizes[static_cast<size_t>(data.prizeIndex)];
        GameObject* body = Instantiate(*prefab.gameObject, data.prizePos, rotation);
        body->SetActive(true);
        // The exploded flag is left at its default of true, so restored prizes do not shake the
        // coins as they settle.
        auto* prize = body->GetComponent<Prize>();
        if (!prize) continue;
        prize->prizeID = data.prizeIndex;
        const int type = static_cast<int>(data.prizeType);
        // The shiny flag wins over the stored rarity: a shiny entry marked COMMON comes back as
        // RARE. Without the flag, a value outside 0 to 2, such as 7, falls back to COMMON.
        prize->prizeType =
            data.isShiny ? PrizeType::RARE : (type >= 0 && type <= 2 ? data.prizeType : PrizeType::COMMON);
        currentPrizes.push_back(prize);
    }
    if (unknown > 0 || outside > 0 || placed.Refused() > 0)
        Log::Warning("saved prizes: " + std::to_string(unknown) + " not in the prize list, " +
                     std::to_string(outside) + " outside the machine, " + std::to_string(placed.Refused()) +
                     " onto other prizes or beyond " + std::to_string(RestoredBodies::maxPerKind) +
                     " skipped");
}
