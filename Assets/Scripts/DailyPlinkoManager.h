#pragma once
// DailyPlinkoManager: the plinko mini-game that a level-up or the daily reward starts. Its own
// object is the plinko board (its pins, its slots and the trigger volume that catches the game's
// coin), hidden while no game runs. A game stops the pusher, deals a reward to every slot,
// glides the camera over to the board and lets the player drop one free coin; the slot it lands
// in decides the reward, granted once the camera is back.
#include "Assets/Scripts/PlinkoReward.h"
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class Canvas;
class DailyPlinkoScoreZone;
struct Material;

class DailyPlinkoManager : public SceneSingleton<DailyPlinkoManager> {
public:
    /// A game is running: from StartNewPlinko until 4 s after the game was decided.
    bool isActive = false;
    /// The player may not drop the game's coin (before the drop window opens, and once dropped).
    bool coinDropped = false;
    /// The game has been decided; later decisions are ignored.
    bool completed = false;
    /// The board's slots, in the order they are dealt (scene).
    std::vector<Ref<DailyPlinkoScoreZone>> plinkoZones;
    /// A slot draws a special reward when a draw from 0 to the bound (100, plus 10 per special
    /// dealt so far) lies below this.
    float rewardChance = 50;
    /// The deal's bound starts at dealBound and grows by boundPerSpecial per special dealt; a
    /// board with fewer than specialsWanted specials gets the rest on random slots.
    static constexpr float dealBound = 100, boundPerSpecial = 10;
    static constexpr int specialsWanted = 2;
    /// Where the camera stands in normal play; taken at each start.
    Vector3 defaultCamPos{0, 0, 0};
    /// From defaultCamPos to the camera position that shows the board.
    Vector3 plinkoCamOffset{0, 0, 0};
    /// The point of the board the plinko view frames, and where on the screen (viewport height)
    /// it stands. When set, the offset is worked out anew at each start from the camera as the
    /// screen fit left it; may be none (the offset is used as set).
    Ref<Transform> boardFocus;
    float boardFocusViewportY = 0.5f;
    /// When set, boardFocusViewportY is worked out anew at each start: the focus stands
    /// focusHudHeight reference units of this HUD canvas above the screen's bottom, so the board
    /// keeps the same place against the HUD's bars and lines whatever the HUD's scale; may be none.
    Ref<Canvas> focusCanvas;
    float focusHudHeight = 0;
    /// The look the caught coin takes on the board, so it stands out; may be none.
    std::shared_ptr<Material> caughtCoinLook;
    /// The coin caught by the board in the current game, or none.
    Ref<Transform> currentCoin;

    void Awake() override;
    void OnTriggerStay(Collider& _other) override;

    /// Starts a game unless one is running. A start while the last game's ending is still being
    /// played starts its game as soon as that ending is over.
    void StartNewPlinko();
    /// Decides the game with _reward; only the first decision of a game counts.
    void Complete(PlinkoReward _reward);

    /// The draws a deal takes: a float from 0 to a bound (both included) and an integer from a
    /// lower bound up to, not including, an upper one. The game's come from Random.
    struct Draws {
        std::function<float(float)> upTo;
        std::function<int(int, int)> range;
    };
    /// The rewards of one deal over _slots slots, in slot order.
    static std::vector<PlinkoReward> DealRewards(size_t _slots, float _rewardChance, const Draws& _draws);

    /// Games started and rewards granted since the start (statistics).
    int GamesStarted() const { return gamesStarted; }
    int RewardCount(PlinkoReward _reward) const;
    /// Coins granted by slots, and game coins the board took off the bank's books (statistics).
    int CoinsWon() const { return coinsWon; }
    int CoinsCaught() const { return coinsCaught; }
    /// The start asked for during an ending, waiting for it to end.
    bool StartWaiting() const { return startWaiting; }

private:
    Routine HandleStartPlinko();
    Routine HandleCompletion(PlinkoReward _reward);
    void GrantReward(PlinkoReward _reward);
    void FrameBoard();

    RoutineHandle plinkoTimerRoutine;
    bool endingRunning = false;
    bool startWaiting = false;
    int gamesStarted = 0;
    int coinsWon = 0;
    int coinsCaught = 0;
    std::array<int, static_cast<size_t>(PlinkoReward::COUNT)> rewardCounts{};
};
