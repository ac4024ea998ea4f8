/*
 * Runs one plinko game at a time, from dealing the board's rewards to granting the one that was
 * won. StartNewPlinko deals and shows the board, HandleStartPlinko moves the camera there and
 * opens the drop, and Complete hands over to HandleCompletion, which brings the camera back,
 * grants the reward and hides the board. isActive covers the time from the start until the camera
 * is back, while endingRunning covers the whole ending; the two overlap, and a start requested
 * after isActive falls but before the ending is over is kept in startWaiting.
 */
#include "Assets/Scripts/DailyPlinkoManager.h"

#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/DailyPlinkoScoreZone.h"
#include "Assets/Scripts/PlayerPreferences.h"
#include "Assets/Scripts/Tags.h"
#include "Assets/Scripts/Token.h"
#include "Assets/Scripts/TokenPowerManager.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"

namespace {
constexpr float dealBound = DailyPlinkoManager::dealBound;
constexpr float boundPerSpecial = DailyPlinkoManager::boundPerSpecial;
constexpr int specialsWanted = DailyPlinkoManager::specialsWanted;
constexpr float camGlideTime = 1.8f;
constexpr float dropWindowDelay = 2, timeOut = 60;
// The wait for the camera's return is longer than the 1.8 s base glide, so at that glide time the
// view is home before isActive falls.
constexpr float decidedPause = 2, glideBackWait = 2, rewardDelay = 0.5f;

PlinkoReward DrawSpecial(const DailyPlinkoManager::Draws& _draws) {
    // 2 to 9 are COINS_10 to COIN_TOWER_MEGA; a mega reward is drawn again once, whatever comes.
    int r = _draws.range(2, 10);
    // With even draws this cuts the chance of a mega reward from 2 in 8 to 1 in 16, since both
    // draws must give one.
    if (r == 8 || r == 9) r = _draws.range(2, 10);
    return static_cast<PlinkoReward>(r);
}

const DailyPlinkoManager::Draws& GameDraws() {
    static const DailyPlinkoManager::Draws draws{
        [](float _max) { return Random::Range(0.f, _max); },
        [](int _min, int _max) { return Random::Range(_min, _max); }};
    return draws;
}
} // namespace

void DailyPlinkoManager::Awake() {
    SceneSingleton::Awake();
    if (Camera* cam = Camera::Main()) defaultCamPos = cam->transform->Position();
    // The board stays hidden until a game starts; the manager stays registered while inactive.
    gameObject->SetActive(false);
}

// Each slot turns special when a draw up to bound falls below _rewardChance. The bound grows with
// every special dealt, so further ones become less likely: at a chance of 1, a bound going from 4
// to 5 lowers the odds from 1 in 4 to 1 in 5.
std::vector<PlinkoReward> DailyPlinkoManager::DealRewards(size_t _slots, float _rewardChance,
                                                          const Draws& _draws) {
    std::vector<PlinkoReward> rewards(_slots, PlinkoReward::COINS_5);
    float bound = dealBound;
    int specials = 0;
    for (PlinkoReward& r : rewards) {
        if (_draws.upTo(bound) < _rewardChance) {
            r = DrawSpecial(_draws);
            ++specials;
            bound += boundPerSpecial;
        }
    }
    // Every board shows at least one special; two picks may land on the same slot.
    if (_slots > 0)
        for (int i = specials; i < specialsWanted; ++i) {
            // The slot has a statement of its own to fix the order of the draws: in a single
            // assignment the right side, DrawSpecial, would be evaluated first.
            const auto slot =
                static_cast<size_t>(_draws.range(0, static_cast<int>(_slots))); // the pick first
            rewards[slot] = DrawSpecial(_draws);
        }
    return rewards;
}

// A request during a running game is dropped; those made in the last part of an ending merge into
// one waiting start.
void DailyPlinkoManager::StartNewPlinko() {
    if (isActive) return;
    // The last game's ending would hide the board, and with it this game's opening: wait for it.
    if (endingRunning) {
        startWaiting = true;
        return;
    }
    CoinSpawner::Instance()->DropHeldCoin(); // over the machine, before the view leaves it
    completed = false;
    isActive = true;
    // Keeps CoinsAllowed false until HandleStartPlinko opens the drop.
    coinDropped = true;
    ++gamesStarted;
    UIManager::Instance()->SetPausePlatform(true);
    const std::vector<PlinkoReward> rewards = DealRewards(plinkoZones.size(), rewardChance, GameDraws());
    for (size_t i = 0; i < plinkoZones.size(); ++i)
        if (plinkoZones[i]) plinkoZones[i]->SetReward(rewards[i]);
    // The board must be active before a routine is started on it, as hiding it is what ends its
    // routines.
    gameObject->SetActive(true);
    plinkoTimerRoutine = StartRoutine(HandleStartPlinko());
}

// Measured anew for each game from where the camera stands now. Without a boardFocus the offset
// keeps its earlier value.
void DailyPlinkoManager::FrameBoard() {
    Camera* cam = Camera::Main();
    if (!cam) return;
    defaultCamPos = cam->transform->Position();
    if (!boardFocus) return;
    // Slide the camera across its view, so the board's focus stands at the chosen screen height.
    const Vector3 forward = cam->transform->Forward();
    const Vector3 up = cam->transform->Up();
    const Vector3 toFocus = boardFocus->Position() - defaultCamPos;
    // Only the part of the way at right angles to the view is kept, so the camera's distance along
    // its view does not change.
    const Vector3 across = toFocus - forward * glm::dot(toFocus, forward);
    if (focusCanvas && Screen::Height() > 0)
        boardFocusViewportY =
            focusHudHeight * focusCanvas->ScaleFactor() / static_cast<float>(Screen::Height());
    // orthographicSize is half the view's height. For a focus at viewport height 0.25 and a size
    // of 5 the lift is 2.5: the camera rises, so the focus appears lower.
    const float lift = (0.5f - boardFocusViewportY) * 2.f * cam->orthographicSize;
    plinkoCamOffset = across + up * lift;
}

Routine DailyPlinkoManager::HandleStartPlinko() {
    FrameBoard();
    Tween::Move(*Camera::Main()->transform, defaultCamPos + plinkoCamOffset,
                PlayerPreferences::GlideTime(camGlideTime));
    co_await Wait(dropWindowDelay);
    coinDropped = false;
    co_await Wait(timeOut);
    // Reached 62 s after the start unless Complete stopped the routine earlier. Keep this call
    // last, since Complete stops this very routine.
    if (isActive) Complete(PlinkoReward::NONE);
}

void DailyPlinkoManager::OnTriggerStay(Collider& _other) {
    // The first coin caught stays the game's coin; while it is set, repeated contacts and other
    // coins are ignored.
    if (currentCoin || !_other.gameObject->CompareTag(Tags::coin)) return;
    GameObject* coin = _other.gameObject;
    // Off the bank's books: the game's coin is not counted, saved, shaken or unstuck with the field.
    CoinManager::Instance()->RemoveCoin(coin->transform, coin->GetComponent<Token>() != nullptr);
    currentCoin = coin->transform;
    if (caughtCoinLook)
        if (auto* look = coin->GetComponent<MeshRenderer>()) look->SetMaterial(caughtCoinLook);
    ++coinsCaught;
}

// The first call decides the game: completed is cleared only by StartNewPlinko, so a later reward
// or the timeout changes nothing.
void DailyPlinkoManager::Complete(PlinkoReward _reward) {
    if (completed) return;
    completed = true;
    if (plinkoTimerRoutine) StopRoutine(plinkoTimerRoutine);
    plinkoTimerRoutine = {};
    StartRoutine(HandleCompletion(_reward));
}

// The reward arrives about 4.5 s after the decision: 2 s of pause, 2 s for the way back and 0.5 s
// more.
Routine DailyPlinkoManager::HandleCompletion(PlinkoReward _reward) {
    endingRunning = true;
    co_await Wait(decidedPause);
    Tween::Move(*Camera::Main()->transform, defaultCamPos, PlayerPreferences::GlideTime(camGlideTime));
    co_await Wait(glideBackWait);
    if (currentCoin) Destroy(currentCoin->gameObject);
    currentCoin = nullptr;
    isActive = false;
    UIManager::Instance()->SetPausePlatform(false);
    co_await Wait(rewardDelay);
    GrantReward(_reward);
    // Must be cleared before the waiting start below, which would otherwise only put itself back
    // into waiting.
    endingRunning = false;
    gameObject->SetActive(false); // ends this routine once it returns
    if (startWaiting) {
        startWaiting = false;
        StartNewPlinko();
    }
}

void DailyPlinkoManager::GrantReward(PlinkoReward _reward) {
    const auto index = static_cast<int32_t>(_reward);
    // Values outside the array are not counted, and RewardCount answers 0 for them.
    if (index >= 0 && index < static_cast<int32_t>(rewardCounts.size()))
        ++rewardCounts[static_cast<size_t>(index)];
    auto coins = [this](int _count) {
        // Counts coins granted directly; what a power brings is not included.
        coinsWon += _count;
        UIManager::Instance()->AddCoinUI(Vector3(0), false, _count);
    };
    auto power = [](PowerType _power) { TokenPowerManager::Instance()->HandlePower(_power); };
    switch (_reward) {
    case PlinkoReward::COINS_5:
        coins(5);
        break;
    case PlinkoReward::COINS_10:
        coins(10);
        break;
    case PlinkoReward::COINS_25:
        coins(25);
        break;
    case PlinkoReward::COIN_DROP:
        power(PowerType::COIN_SHOWER);
        break;
    case PlinkoReward::PRIZE_DROP:
        power(PowerType::PRIZE_DROP);
        break;
    case PlinkoReward::BIG_PUSH:
        power(PowerType::BIG_PUSH);
        break;
    case PlinkoReward::COIN_TOWER:
        power(PowerType::COIN_TOWER);
        break;
    case PlinkoReward::COIN_DROP_MEGA:
        power(PowerType::COIN_SHOWER_MEGA);
        break;
    case PlinkoReward::COIN_TOWER_MEGA:
        power(PowerType::COIN_TOWER_MEGA);
        break;
    default:
        break; // NONE and any other value grant nothing
    }
}

int DailyPlinkoManager::RewardCount(PlinkoReward _reward) const {
    const auto index = static_cast<int32_t>(_reward);
    if (index < 0 || index >= static_cast<int32_t>(rewardCounts.size())) return 0;
    return rewardCounts[static_cast<size_t>(index)];
}
