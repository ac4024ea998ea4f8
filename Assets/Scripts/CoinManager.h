#pragma once
// CoinManager: the coin bank, the token count, the registries of coin and token bodies on the
// playfield, coin regeneration, experience, levels and prestige, and the saved date at start.
#include "Assets/Scripts/GameData.h"
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <string>
#include <vector>

class CoinManager : public SceneSingleton<CoinManager> {
public:
    /// The coin and token bodies on the playfield, in order of registration. An entry whose body
    /// was destroyed without being removed reads as none.
    std::vector<Ref<Transform>> currentCoins;
    std::vector<Ref<Transform>> currentTokens;
    /// Templates of a coin and a token body, used to recreate saved bodies.
    Ref<Transform> coinPrefab;
    Ref<Transform> tokenPrefab;
    /// Parent whose direct children are the coins a fresh machine starts with.
    Ref<Transform> starterCoinParent;

    int coinsRemaining = 20;
    int tokens = 0;
    /// Regeneration stops once a regenerated coin brings the bank to this many or more.
    int maxCoinsForNewCoin = 10;
    /// Seconds to regenerate one coin.
    float newCoinTimer = 15;

    int lvl = 1;
    int prestige = 0;
    float XP = 0;

    /// The ranges play can reach. A loaded counter outside its range is brought back into it, and
    /// no counter grows past its top (play would take centuries to get there).
    static constexpr int maxCoins = 1'000'000'000; // the bank and the tokens
    static constexpr int maxLevel = 9999;
    static constexpr int maxPrestige = 1'000'000;
    static constexpr float maxXP = 1e6f;
    /// Sets the counters from a save, each brought into its range.
    void SetLoadedCounters(int _coins, int _tokens, int _lvl, float _xp, int _prestige);

    void Start() override;
    void Update() override;

    void AddCoin(Transform* _coin, bool _isToken);
    void RemoveCoin(Transform* _coin, bool _isToken);
    void LoadCoins(const std::vector<CoinData>& _coins);
    void AddCoinsRemaining(int _count, bool _fromCoinCatcher);
    void RemoveCoinsRemaining(int _count);
    void AddTokens(int _count, bool _fromCoinCatcher);
    void RemoveTokens(int _count);

    /// Takes every coin and token lodged at the back wall off the field and refunds each as a coin.
    void ResetStuckCoins();

    void AddXP(float _toAdd);
    float GetXpForCurrentLevel() const;

    /// The saved date text at start: the daily reward, offline coins and the old-save reset.
    void HandleLastDateTime(const std::string& _prevDate);

    /// Seconds until the next regenerated coin; exactly idleTimer while regeneration is idle.
    float CurrentNewCoinTimer() const { return currentNewCoinTimer; }
    static constexpr float idleTimer = -100;
    /// Coins the bank made by itself since the start (statistics).
    int RegeneratedCount() const { return regeneratedCount; }

    /// The starter coins while the first frame that registers them is still to come (the save at
    /// the start-up resume writes them as the coins on the field); empty otherwise.
    std::vector<Transform*> StarterCoinsToRegister() const;
    /// Coins of a prestige that are still waiting to fly to the bank (they are saved with it).
    int PendingPrestigeCoins() const { return pendingPrestigeCoins; }
    /// Saved coins and tokens that found no room at load (restored onto another body, or beyond
    /// the most that are restored) and went back to the bank and the tokens instead.
    int RefundedAtLoad() const { return refundedAtLoad; }

private:
    Routine LevelUpRoutine();
    Routine PrestigeRoutine();
    void HandleOfflineCoins(const std::string& _prevDate);

    bool removedStarerCoins = false;
    bool started = false;
    int pendingPrestigeCoins = 0;
    int refundedAtLoad = 0;
    int refundedCoins = 0, refundedTokens = 0; // taken by the counters the load sets next
    float currentNewCoinTimer = idleTimer;
    int regeneratedCount = 0;
};
