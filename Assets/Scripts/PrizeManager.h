#pragma once
// PrizeManager: the prizes on the playfield, when the next one drops, and the player's collection.
#include "Assets/Scripts/GameData.h"
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Ref.h"

#include <vector>

class Prize;

class PrizeManager : public SceneSingleton<PrizeManager> {
public:
    std::vector<Ref<Prize>> currentPrizes;
    int maxPrizes = 5;
    Ref<Transform> spawnPoint;
    /// The full interval of the timed drop.
    float spawnTimer = 120;
    /// Seconds left to the next timed drop.
    float currentSpawnTimer = 10;
    std::vector<Ref<Transform>> possiblePrizes;
    float rarePercentage = 5;
    float epicPercentage = 1;
    std::vector<PrizeCollectionData> prizeCollections;
    Ref<Transform> coinTower;

    /// Brings the next drop closer; no lower bound.
    void ReduceSpawnTime(float _byTime) { currentSpawnTimer -= _byTime; }
    /// A paying catcher reports a prize that fell into it.
    void WonPrize(Transform* _prize);
    void RemovePrizeFromCollection(int _prizeID, PrizeType _prizeType);
    void LoadPrizeCollections(std::vector<PrizeCollectionData> _prizeCollections);
    /// Recreates the saved prizes on the field and takes over the saved timer when there are any.
    void LoadPrizes(const std::vector<PrizeData>& _prizes, float _spawnTimer);
    /// _prizeIndex names a prize of possiblePrizes.
    bool IsKnownPrize(int _prizeIndex) const;
    /// The most of one prize a collection entry counts (far beyond what play wins).
    static constexpr int maxPrizeCount = 1'000'000;
};
