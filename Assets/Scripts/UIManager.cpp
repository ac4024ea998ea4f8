#include "Assets/Scripts/UIManager.h"

#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/DailyRewardUI.h"
#include "Assets/Scripts/LevelUpUI.h"
#include "Assets/Scripts/MovingPlatform.h"
#include "Assets/Scripts/NotifyText.h"
#include "Assets/Scripts/PrestigeUI.h"
#include "Assets/Scripts/PrizeShowUI.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
constexpr float pulseUp = 0.3f, pulseDown = -0.2f, pulseTime = 0.2f;
// A burst of credits in one frame stacks its pulses; the counter's swell stays within these.
constexpr float pulseMin = 0.6f, pulseMax = 1.6f;
constexpr float iconFlightTime = 0.5f, iconSpacing = 0.1f;
} // namespace

void UIManager::Pulse(Transform& _target, float _from) {
    const float start = std::clamp(_target.LocalScale().x + _from, pulseMin, pulseMax);
    _target.SetLocalScale(Vector3(start));
    // The tween starts from the scale set here, not from what an older pulse writes before it
    // starts: so every credit bounces the counter. The newest pulse wins over older ones.
    Transform* target = &_target;
    Tween::Vector(
        _target, [start] { return Vector3(start); }, [target](Vector3 _s) { target->SetLocalScale(_s); },
        Vector3(1), pulseTime);
}

void UIManager::UpdateCoinCount(int _count, bool _up) {
    coinCounterText->text = std::to_string(_count);
    Pulse(*coinCounterText->transform, _up ? pulseUp : pulseDown);
}

void UIManager::UpdateTokenCount(int _count, bool _andTween) {
    tokenCounterText->text = std::to_string(_count);
    if (_andTween) Pulse(*tokenCounterText->transform, pulseUp);
}

void UIManager::UpdateCoinTimer(float _timer) {
    // The idle value blanks the text. Other times round up, so 2.1 shows 3 and 0 does not appear
    // while a fraction of a second is left.
    if (_timer == CoinManager::idleTimer)
        coinTimerText->text.clear();
    else
        coinTimerText->text = std::to_string(static_cast<int>(std::ceil(_timer)));
}

void UIManager::UpdateXP() {
    CoinManager* coins = CoinManager::Instance();
    lvlTxt->text = std::to_string(coins->lvl);
    xpBar->fillAmount = coins->XP / coins->GetXpForCurrentLevel();
    // The prestige object is only ever switched on here; at a count of zero it stays as it was.
    if (coins->prestige > 0) {
        prestigeObject->SetActive(true);
        prestigeTxt->text = std::to_string(coins->prestige);
    }
}

// ---------------------------------------------------------------- flying coins

void UIManager::AddCoinUI(Vector3 _fromWorldspacePos, bool _fromCoinCatcher, int _count) {
    // The world origin stands for "no position given": the icon then starts where the prefab
    // itself sits.
    Vector2 start;
    if (Math::VectorsEqual(_fromWorldspacePos, Vector3(0)))
        start = uiCoinPrefab->GetComponent<RectTransform>()->AnchoredPosition();
    else
        start = Vector2(WorldToCanvasSpace(_fromWorldspacePos));
    StartRoutine(AddCoinsRoutine(start, _fromCoinCatcher, _count));
}

Routine UIManager::AddCoinsRoutine(Vector2 _start, bool _fromCoinCatcher, int _count) {
    // The coins are owed from now until each icon lands, and the icons still to leave are
    // counted; a stopped routine (the HUD going away) forgets the rest.
    struct Owed {
        int& count;
        int left;
        ~Owed() { count -= left; }
    } owed{coinsOnTheWay, std::max(0, _count)}, waiting{iconsWaiting, std::max(0, _count)};
    coinsOnTheWay += owed.left;
    iconsWaiting += waiting.left;
    while (owed.left > 0) {
        --owed.left; // the icon's from here until it lands
        --waiting.left;
        --iconsWaiting;
        StartRoutine(IconRoutine(_start, _fromCoinCatcher));
        co_await Wait(iconSpacing);
    }
}

Routine UIManager::IconRoutine(Vector2 _start, bool _fromCoinCatcher) {
    GameObject* icon = Instantiate(*uiCoinPrefab->gameObject, transform);
    icon->SetActive(true);
    icon->GetComponent<RectTransform>()->SetAnchoredPosition(_start);
    icon->transform->SetSiblingIndex(0); // drawn behind the rest of the HUD
    Tween::Move(*icon->transform, coinCounterText->transform->Position(), iconFlightTime)
        .SetEase(Ease::InSine);
    ++iconsInFlight;
    // The icon and its coin are counted until it lands; a stopped routine (the HUD going away)
    // forgets them.
    struct InFlight {
        int& count;
        int& owed;
        ~InFlight() { --count, --owed; }
    } inFlight{iconsInFlight, coinsOnTheWay};
    Ref<GameObject> iconRef = icon;
    co_await Wait(iconFlightTime);
    CoinManager::Instance()->AddCoinsRemaining(1, _fromCoinCatcher);
    Destroy(iconRef.Get());
}

Vector3 UIManager::WorldToCanvasSpace(Vector3 _worldPos) const {
    // Goes from world to screen, then from screen to this HUD's own rectangle, the parent of the
    // icons.
    const Vector3 screen = Camera::Main()->WorldToScreenPoint(_worldPos);
    Vector2 local(0);
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*GetComponent<RectTransform>(), Vector2(screen),
                                                             local);
    return Vector3(local.x, local.y, 0);
}

// ---------------------------------------------------------------- pause, panels, pop-ups

void UIManager::TogglePausePlatform() {
    platform->TogglePause();
    // Read after the toggle, so the button shows what the next tap does: resume while paused,
    // pause while moving.
    pauseImage->sprite = platform->movementPaused ? resumeSprite : pauseSprite;
    Pulse(*pauseImage->transform, pulseDown);
}

void UIManager::SetPausePlatform(bool _setTo) {
    // Acts only on a difference, so asking twice for a pause does not resume the platform.
    if (_setTo != platform->movementPaused) TogglePausePlatform();
}

void UIManager::ShowPrizePanel() {
    prizePanel->SetActive(true);
    showingUI = true;
}

void UIManager::HidePrizePanel() {
    prizePanel->SetActive(false);
    showingUI = false;
    // Closing the panel clears the mark that ShowPrizeNotificaiton sets; opening it does not.
    prizeNotification->SetActive(false);
}

void UIManager::ShowPrizeWonUI(Prize* _prize) {
    prizeWonUI->ShowPrize(_prize);
    ShowPrizeNotificaiton();
}

void UIManager::ShowPrizeNotificaiton() {
    prizeNotification->SetActive(true);
}
void UIManager::DisplayDailyReward() {
    dailyRewardUI->ShowReward();
}
void UIManager::DisplayLevelUp() {
    levelUpUI->ShowReward();
}
void UIManager::DisplayPrestige() {
    prestigeUI->ShowReward();
}
void UIManager::ShowNotifyText(int _coins) {
    notifyText->Notify(_coins);
}
