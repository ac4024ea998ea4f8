#pragma once
// UIManager: the HUD. It draws the bank, the tokens, the regeneration timer, the level, the XP bar
// and the prestige badge; it runs the flying coin icons through which caught and won coins reach
// the bank; it swaps the pause button's picture; it opens and closes the prize panel; and it
// holds the pop-ups that other parts of the game open. Its own object is a HUD element: flying
// icons are made as its children.
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <memory>

class Text;
class Image;
class Sprite;
class DailyRewardUI;
class LevelUpUI;
class PrestigeUI;
class MovingPlatform;
class PrizeShowUI;
class NotifyText;
class Prize;

class UIManager : public SceneSingleton<UIManager> {
public:
    Ref<Text> coinCounterText; // the bank; also where the flying icons go
    Ref<Text> coinTimerText;   // seconds to the next regenerated coin
    Ref<Text> tokenCounterText;
    Ref<DailyRewardUI> dailyRewardUI;
    Ref<LevelUpUI> levelUpUI;
    Ref<PrestigeUI> prestigeUI;
    Ref<MovingPlatform> platform;
    Ref<Image> pauseImage;
    std::shared_ptr<Sprite> pauseSprite;  // shown while the pusher runs
    std::shared_ptr<Sprite> resumeSprite; // shown while it is paused
    Ref<GameObject> prizePanel;
    Ref<PrizeShowUI> prizeWonUI;
    /// The prize panel is open; no coin can be dropped meanwhile.
    bool showingUI = false;
    /// Template of a flying coin icon; its own anchored position is where icons without a world
    /// position start.
    Ref<Transform> uiCoinPrefab;
    Ref<NotifyText> notifyText;
    Ref<Image> xpBar;
    Ref<Text> lvlTxt;
    Ref<GameObject> prestigeObject; // hidden until the first prestige
    Ref<Text> prestigeTxt;
    Ref<GameObject> prizeNotification; // the new-prize marker

    void UpdateCoinCount(int _count, bool _up);
    void UpdateTokenCount(int _count, bool _andTween);
    void UpdateCoinTimer(float _timer);
    void UpdateXP();

    /// Starts _count flying icons that each credit one coin when they reach the counter, 0.1 s
    /// apart. A zero _fromWorldspacePos starts them at the icon template's own place.
    void AddCoinUI(Vector3 _fromWorldspacePos, bool _fromCoinCatcher, int _count);
    Vector3 WorldToCanvasSpace(Vector3 _worldPos) const;

    void TogglePausePlatform();
    void SetPausePlatform(bool _setTo);
    void ShowPrizePanel();
    void HidePrizePanel();
    void ShowPrizeWonUI(Prize* _prize);
    void ShowPrizeNotificaiton();
    void DisplayDailyReward();
    void DisplayLevelUp();
    void DisplayPrestige();
    void ShowNotifyText(int _coins);

    /// Icons on their way to the counter, and the coins they carry.
    int IconsInFlight() const { return iconsInFlight; }
    /// Coins handed to AddCoinUI and not credited yet: the icons in flight and those still to
    /// start. The save counts them in the bank.
    int CoinsOnTheWay() const { return coinsOnTheWay; }
    /// Icons started by AddCoinUI that have yet to take off (they leave 0.1 s apart).
    int IconsWaiting() const { return iconsWaiting; }

private:
    Routine AddCoinsRoutine(Vector2 _start, bool _fromCoinCatcher, int _count);
    Routine IconRoutine(Vector2 _start, bool _fromCoinCatcher);
    static void Pulse(Transform& _target, float _from);

    int iconsInFlight = 0;
    int coinsOnTheWay = 0;
    int iconsWaiting = 0;
};
