#pragma once
// PrizeManager: the prizes on the playfield, when the next one drops, and the player's collection.
// The catchers report wins, the panel sells, the save manager saves and restores.
#include "Assets/Scripts/GameData.h"
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Ref.h"

#include <vector>

class Prize;

class PrizeManager : public SceneSingleton<PrizeManager> {
public:
    /// The prizes on the field, in the order they were added. Entries whose body has gone
    /// without a win (a catcher that does not pay) are purged before the list is counted,
    /// drawn against or saved.
    std::vector<Ref<Prize>> currentPrizes;
    /// The timed drop is skipped while this many prizes or more lie on the field.
    int maxPrizes = 5;
    /// Where prizes and dropped coin towers enter the machine (set by the scene).
    Ref<Transform> spawnPoint;
    /// The full interval of the timed drop, seconds.
    float spawnTimer = 120;
    /// Seconds left to the next timed drop; saved.
    float currentSpawnTimer = 10;
    /// Every prize that exists (templates); the index is the prize's identity. Each template's
    /// root carries its collider, the tag "Toy" and its Prize; its object name is the display name.
    std::vector<Ref<Transform>> possiblePrizes;
    /// Percent chance that a dropped prize is rare.
    float rarePercentage = 5;
    /// Percent chance that a dropped prize that is not rare is epic.
    float epicPercentage = 1;
    /// The player's collection: one entry per (index, rarity), in the order of first wins.
    std::vector<PrizeCollectionData> prizeCollections;
    /// The coin tower that one drop in ten brings instead of a prize (set by the scene).
    Ref<Transform> coinTower;
    /// Statistics, not saved: prizes won since the start, and coin towers dropped instead of a prize.
    int wonCount = 0;
    int towerDropCount = 0;

    /// The timed drop.
    void Update() override;
    /// Drops one prize at once, or one time in ten a coin tower. With every prize already on
    /// the field, drops nothing.
    void SpawnPrize();
    /// Drops the entries of currentPrizes whose body has gone.
    void PurgeGonePrizes();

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
