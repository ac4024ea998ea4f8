#pragma once
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Ref.h"

/// TokenPowerManager: the powers that tokens buy.
class TokenPowerManager : public SceneSingleton<TokenPowerManager> {
public:
    /// The coin shower object (CoinShower) of COIN_SHOWER, created at coinShowerSpawnPoint.
    Ref<Transform> coinShowerPrefab;
    Ref<Transform> coinShowerSpawnPoint;
    /// A bigger coin shower; none: COIN_SHOWER_MEGA releases ordinary showers.
    Ref<Transform> coinShowerMegaPrefab;
    /// The coin towers (CoinTowerRoot on the template's root) of COIN_TOWER and COIN_TOWER_MEGA.
    /// A tower registers its own coins as they appear.
    Ref<Transform> coinTowerPrefab;
    Ref<Transform> coinTowerMegaPrefab;
};
