/*
 * Tracks the prizes on the field and counts the won ones in a collection keyed by index and rarity
 * together. A win moves a prize from the first list to the second and restarts the drop countdown.
 * Loading builds bodies from possiblePrizes, so that list must be filled first.
 */
#include "Assets/Scripts/PrizeManager.h"

#include "Assets/Scripts/Prize.h"

#include "platform/core/Log.h"

#include <algorithm>

void PrizeManager::WonPrize(Transform* _prize) {
    Prize* prize = _prize ? _prize->GetComponent<Prize>() : nullptr;
    if (!prize) return;
    auto entry =
        std::find_if(prizeCollections.begin(), prizeCollections.end(), [&](const PrizeCollectionData& e) {
            return e.prizeIndex == prize->prizeID && e.prizeType == prize->prizeType;
        });
    if (entry != prizeCollections.end())
        ++entry->prizeCount;
    else
        prizeCollections.push_back({prize->prizeID, 1, false, prize->prizeType});
    // Matched by object, not by index, since several prizes of one kind can lie on the field.
    std::erase_if(currentPrizes, [&](const Ref<Prize>& p) { return p.Get() == prize; });
    currentSpawnTimer = spawnTimer;
}

void PrizeManager::RemovePrizeFromCollection(int _prizeID, PrizeType _prizeType) {
    auto entry =
        std::find_if(prizeCollections.begin(), prizeCollections.end(), [&](const PrizeCollectionData& e) {
            return e.prizeIndex == _prizeID && e.prizeType == _prizeType;
        });
    // The entry stays in the list at a count of zero, and a later win of the same pair counts it
    // up again.
    if (entry != prizeCollections.end()) --entry->prizeCount;
}

void PrizeManager::LoadPrizeCollections(std::vector<PrizeCollectionData> _prizeCollections) {
    prizeCollections = std::move(_prizeCollections);
}

void PrizeManager::LoadPrizes(const std::vector<PrizeData>& _prizes, float _spawnTimer) {
    if (_prizes.empty()) return;
    currentSpawnTimer = Math::IsFinite(_spawnTimer) ? _spawnTimer : spawnTimer;
    for (const PrizeData& data : _prizes) {
        // Drops prizes more than 50 units from the world origin: (30, 40, 0) is exactly 50 away
        // and stays, (30, 41, 0) goes.
        if (!Math::IsFinite(data.prizePos) || Math::Magnitude(data.prizePos) > 50) continue;
        // A prize the machine no longer has cannot be restored.
        if (data.prizeIndex < 0 || data.prizeIndex >= static_cast<int>(possiblePrizes.size()) ||
            !possiblePrizes[static_cast<size_t>(data.prizeIndex)]) {
            Log::Warning("saved prize " + std::to_string(data.prizeIndex) +
                         " is not in the prize list; skipped");
            continue;
        }
        const Quaternion rotation = Math::NormalizedOrIdentity(data.prizeRot);
        const Transform& prefab = *possiblePrizes[static_cast<size_t>(data.prizeIndex)];
        GameObject* body = Instantiate(*prefab.gameObject, data.prizePos, rotation);
        body->SetActive(true);
        auto* prize = body->GetComponent<Prize>();
        if (!prize) continue;
        prize->prizeID = data.prizeIndex;
        const int type = static_cast<int>(data.prizeType);
        // The shiny flag outranks the stored rarity and gives RARE; without it, a number outside 0
        // to 2, such as 7, becomes COMMON.
        prize->prizeType =
            data.isShiny ? PrizeType::RARE : (type >= 0 && type <= 2 ? data.prizeType : PrizeType::COMMON);
        currentPrizes.push_back(prize);
    }
}
