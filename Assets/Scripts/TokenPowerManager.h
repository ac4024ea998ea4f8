#pragma once
// TokenPowerManager: the powers that tokens buy and plinko grants. Coin showers, prize drops and
// big pushes run as stacking timed routines; coin towers and the no-pins spell act on the field.
// The manager does not look at tokens: the buyer pays (PowerUI), plinko grants for free.
#include "Assets/Scripts/PowerType.h"
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <array>

class MovingPlatform;

class TokenPowerManager : public SceneSingleton<TokenPowerManager> {
public:
    /// The coin shower template (inactive) and where showers are created. Set by the scene.
    Ref<Transform> coinShowerPrefab;
    Ref<Transform> coinShowerSpawnPoint;
    /// The pusher that big pushes order extended strokes of. Set by the scene.
    Ref<MovingPlatform> platform;

    /// True from the start of a no-pins spell until the pins start to come back.
    bool noPinsActive = false;
    /// The parent of all pins; moving it along world z moves the pins. Set by the scene.
    Ref<Transform> pinsRoot;
    /// World z of pinsRoot while the pins are away, and in play.
    float noPinsZtarget = 0;
    float noPinsZdefault = 0;

    /// The middle of the tower drop line; its height is where towers are created.
    Ref<Transform> coinTowerSpawnPointMid;
    /// How far along world x a tower may land on either side of the middle.
    float xRandomCoinTowerSpawnOffset = 0;
    /// The tower templates of COIN_TOWER and COIN_TOWER_MEGA (inactive, with CoinTowerRoot).
    Ref<Transform> coinTowerPrefab;
    Ref<Transform> coinTowerMegaPrefab;
    /// Radii of the sphere swept down through a tower's spot: the clear patch and the room
    /// a tower needs from prizes and other towers, in world units.
    float coinTowerRadius = 0.3f;
    float coinTowerMegaRadius = 0.9f;

    /// Carries out one power at once. Values outside PowerType do nothing.
    void HandlePower(PowerType _type);

    /// Places one tower of _towerPrefab on a free spot of the drop line, clearing the loose coins
    /// under it; after 20 rejected spots nothing is placed and nothing is cleared.
    void HandleCoinTowerSpawn(Transform* _towerPrefab, float _radius);

    /// Starts a no-pins spell unless one is under way.
    void DoNoPins();

    // ------------------------------------------------------------ statistics
    static constexpr int powerTypeCount = 7;
    /// How often each power was carried out, by PowerType value.
    const std::array<int, powerTypeCount>& PowersUsed() const { return powersUsed; }
    int ShowersReleased() const { return showersReleased; }
    /// Prizes, and coin towers instead of a prize, that prize drops brought.
    int PrizesDropped() const { return prizesDropped; }
    int TowersDropped() const { return towersDropped; }
    int BigPushesOrdered() const { return bigPushesOrdered; }
    int TowersPlaced() const { return towersPlaced; }
    /// Coins in the towers placed (a tower body registers each as it appears).
    int TowerCoinsPlaced() const { return towerCoinsPlaced; }
    /// Loose coins and tokens cleared from under placed towers.
    int CoinsClearedForTowers() const { return coinsClearedForTowers; }
    int NoPinsSpells() const { return noPinsSpells; }
    /// A purchase button reports the tokens it took.
    void CountPurchase(int _tokens) {
        tokensSpent += _tokens;
        ++purchases;
    }
    int TokensSpent() const { return tokensSpent; }
    int Purchases() const { return purchases; }

    /// Whether a stacking routine runs (for tests and the HUD).
    bool CoinShowerRunning() const { return IsRunning(currentCoinShowerRoutine); }
    bool PrizeDropRunning() const { return IsRunning(currentPrizeDropRoutine); }
    bool BigPushRunning() const { return IsRunning(currentBigPushRoutine); }

private:
    Routine HandleCoinShower();
    Routine HandlePrizeDrop();
    Routine HandleBigPush();
    Routine HandleNoPins();
    /// Whether a tower whose coins are still appearing stands within reach of the sweep.
    bool NearAppearingTower(Vector3 _candidate, float _radius) const;

    int coinShowerStackCount = 0;
    RoutineHandle currentCoinShowerRoutine;
    int prizeDropStackCount = 0;
    RoutineHandle currentPrizeDropRoutine;
    int bigPushStackCount = 0;
    RoutineHandle currentBigPushRoutine;

    std::array<int, powerTypeCount> powersUsed{};
    int showersReleased = 0, prizesDropped = 0, towersDropped = 0, bigPushesOrdered = 0;
    int towersPlaced = 0, towerCoinsPlaced = 0, coinsClearedForTowers = 0, noPinsSpells = 0;
    int tokensSpent = 0, purchases = 0;
};
