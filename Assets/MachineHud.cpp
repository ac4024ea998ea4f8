#include "Assets/MachineHud.h"

#include "Assets/CoinArt.h"
#include "Assets/HudKit.h"
#include "Assets/HudSections.h"
#include "Assets/MachineBuild.h"

#include "Assets/MachineScene.h"
#include "Assets/Scripts/CameraFraming.h"
#include "Assets/Scripts/DailyRewardUI.h"
#include "Assets/Scripts/LevelUpUI.h"
#include "Assets/Scripts/MovingPlatform.h"
#include "Assets/Scripts/NotifyText.h"
#include "Assets/Scripts/PrestigeUI.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

using namespace Hud;

namespace {
// Heights of the pop-ups' middles above the screen's middle, on the reference.
constexpr float bannerY = 300, dailyY = 140;
constexpr Vector2 dailySize{400, 200};

// The notice words: the bigger the burst of coins, the stronger the word.
const std::vector<NotifyWords> noticeWords = {
    {3, "Nice!"},       {5, "Great!"},       {8, "Awesome!"},    {12, "Amazing!"},
    {20, "Fantastic!"}, {30, "Incredible!"}, {50, "Legendary!"}, {80, "JACKPOT!"},
};

/// A counter in a corner of the top bar: a framed panel with an icon and the number beside it.
Text* Counter(Transform* _parent, const char* _name, Vector2 _corner, Vector2 _position,
              std::shared_ptr<Sprite> _icon, Color _textColor) {
    Image* panel = Panel(_parent, _name, At(_corner, _position, {counterWidth, counterHeight}, _corner),
                         Panel9(panelBorder), panelColor);
    Panel(panel->transform, "Icon", At({0, 0.5f}, {8 + iconSize * 0.5f, 0}, {iconSize, iconSize}),
          std::move(_icon), Color::White());
    // The icon covers 8 to 48 from the left; the number starts at 56 and is 90 wide, ending 4
    // before the panel's right edge at 150.
    return Label(panel->transform, "Count",
                 At({0, 0.5f}, {iconSize + 16, 0}, {counterWidth - iconSize - 20, counterHeight}, {0, 0.5f}),
                 "0", 34, _textColor, TextAnchor::MiddleLeft);
}

/// A banner in the middle of the screen that grows in; inactive until shown.
template <class T> T* Banner(Transform* _parent, const char* _name, Color _color, float _y) {
    auto* panel =
        Panel(_parent, _name, At({0.5f, 0.5f}, {0, _y}, {380, 110}), Panel9(Color::White()), _color);
    auto* banner = panel->gameObject->AddComponent<T>();
    // The template asks this of T: a component with a levelTxt that can hold the label.
    banner->levelTxt = Label(panel->transform, "Label", Fill(), "", 52, whiteText);
    panel->gameObject->SetActive(false);
    return banner;
}
} // namespace

void BuildMachineHud(MachineBuild& _build) {
    if (!_build.settings.withHud) return;
    MovingPlatform* pusher = _build.machine.pusher.Get();
    GameObject* root = _build.Create("HUD");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->referenceResolution = referenceSize;
    auto* ui = root->AddComponent<UIManager>();
    Transform* hud = root->transform;

    const auto rounded = Panel9(panelBorder);
    const auto coinIcon = CoinArt::Icon(96);
    const auto tokenIcon = Sprite::Circle(
        {96, Color{0.95f, 0.96f, 1.0f}, Color{0.62f, 0.65f, 0.72f}, Color{0.85f, 0.2f, 0.35f}, 14});
    const auto plain = Sprite::RoundedRect({64, 32, 14, Color::White(), Color::White()});

    // ------------------------------------------------------------ top bar
    ui->coinCounterText = Counter(hud, "Coin Counter", {0, 1}, {16, -16}, coinIcon, goldText);
    ui->coinTimerText =
        Label(hud, "Coin Timer",
              At({0, 1}, {16 + counterWidth * 0.5f, -16 - counterHeight - 14}, {counterWidth, 26}), "", 20,
              whiteText);
    ui->tokenCounterText = Counter(hud, "Token Counter", {1, 1}, {-16, -16}, tokenIcon, whiteText);

    // Level and experience in the middle of the top bar.
    Image* levelBadge =
        Panel(hud, "Level Badge", At({0.5f, 1}, {0, -14 - 28}, {56, 56}),
              Sprite::Circle({64, Color{0.55f, 0.92f, 1.0f}, Color{0.15f, 0.55f, 0.95f}, Color::White(), 4}),
              Color::White());
    ui->lvlTxt = Label(levelBadge->transform, "Level", Fill(), "1", 30, whiteText);
    Panel(hud, "XP Bar Back", At({0.5f, 1}, {0, -14 - 56 - 16}, {xpBarWidth, xpBarHeight}), plain, xpBack);
    ui->xpBar = Panel(hud, "XP Bar", At({0.5f, 1}, {0, -14 - 56 - 16}, {xpBarWidth - 4, xpBarHeight - 4}),
                      plain, xpFill);
    ui->xpBar->fillAmount = 0;
    Image* prestige = Panel(hud, "Prestige Badge", At({0.5f, 1}, {58, -14 - 28}, {44, 44}),
                            Sprite::Star({64, 5, 0.5f, Color{0.8f, 0.5f, 1.0f}}), Color::White());
    ui->prestigeTxt = Label(prestige->transform, "Prestige", Fill(), "0", 20, whiteText);
    ui->prestigeObject = prestige->gameObject;
    prestige->gameObject->SetActive(false);

    // ------------------------------------------------------------ bottom bar
    // Glossy round-cornered buttons with their glyph on top; the glyph is the pause button's picture.
    Image* pauseFace =
        Panel(hud, "Pause Button", At({1, 0}, {-16, 16}, {bottomButtonSize, bottomButtonSize}, {1, 0}),
              GlossyButton(buttonTop, buttonBottom), Color::White());
    pauseFace->gameObject->AddComponent<Button>()->onClick.AddListener([ui] { ui->TogglePausePlatform(); });
    ui->pauseSprite = Sprite::PauseGlyph(64);
    ui->resumeSprite = Sprite::PlayGlyph(64);
    ui->pauseImage = Panel(pauseFace->transform, "Glyph", At({0.5f, 0.5f}, {0, 0}, {40, 40}), ui->pauseSprite,
                           Color::White());
    ui->platform = pusher;

    Image* prizesImage =
        Panel(hud, "Prizes Button", At({0, 0}, {16, 16}, {bottomButtonSize, bottomButtonSize}, {0, 0}),
              GlossyButton(prizeTop, prizeBottom), Color::White());
    prizesImage->gameObject->AddComponent<Button>()->onClick.AddListener([ui] { ui->ShowPrizePanel(); });
    Panel(prizesImage->transform, "Glyph", At({0.5f, 0.5f}, {0, 2}, {48, 48}), Sprite::Star({64}),
          Color::White());
    Image* marker = Panel(prizesImage->transform, "New Prize", At({1, 1}, {-6, -6}, {20, 20}),
                          Sprite::Circle({32, markerColor, markerColor, Color::White(), 3}), Color::White());
    ui->prizeNotification = marker->gameObject;
    marker->gameObject->SetActive(false);
    BuildUnstickButton(hud);
    BuildPowerRail(_build, hud); // under the prize panel, which veils it while open

    BuildPrizePanel(_build, hud, *ui);
    BuildPowerButtons(PowerButtonShelf(*ui));

    // ------------------------------------------------------------ pop-ups
    // The pop-ups stack from the top: the banners under the top bar, the daily pop-up under them,
    // both above the plinko board, which the plinko view frames in the lower half of the screen.
    ui->levelUpUI = Banner<LevelUpUI>(hud, "Level Up", bannerColor, bannerY);
    ui->prestigeUI = Banner<PrestigeUI>(hud, "Prestige", prestigeColor, bannerY);

    Image* daily = Panel(hud, "Daily Reward", At({0.5f, 0.5f}, {0, dailyY}, dailySize), rounded, panelColor);
    Label(daily->transform, "Title", At({0.5f, 1}, {0, -60}, {360, 60}), "Daily Reward!", 40, goldText);
    Label(daily->transform, "Body", At({0.5f, 0.5f}, {0, -30}, {360, 80}),
          "Ads refilled\nand a free plinko game", 24, whiteText);
    ui->dailyRewardUI = daily->gameObject->AddComponent<DailyRewardUI>();
    daily->gameObject->SetActive(false);

    BuildPrizeShowPopup(_build, hud, *ui);

    RectTransform* notice = Element(hud, "Notice", At({0.5f, 0.5f}, {0, 40}, {500, 100}));
    auto* notify = notice->gameObject->AddComponent<NotifyText>();
    notify->text = Label(notice->transform, "Word", Fill(), "", 64, goldText);
    notify->notifies = noticeWords;
    notice->transform->SetLocalScale(Vector3(0));
    ui->notifyText = notify;

    BuildAdButton(_build, hud, *ui);
    BuildTutorial(_build, hud, *ui);
    BuildHouseAd(_build, hud, *ui);

    // ------------------------------------------------------------ the flying coin icon
    // Anchored at the HUD's pivot, so an icon's anchored position is a point of the HUD's own space.
    // Its own place, where icons without a world position start, is the bottom of the screen.
    Image* icon = Panel(hud, "Flying Coin",
                        At({0.5f, 0.5f}, {0, -referenceSize.y * 0.5f + 60}, {flyingIconSize, flyingIconSize}),
                        coinIcon, Color::White());
    icon->gameObject->SetActive(false);
    ui->uiCoinPrefab = icon->transform;

    // The view and the HUD are laid out together for the screen: the HUD's scale and the rail
    // decide the room between the bars.
    if (CameraFraming* framing = _build.machine.framing.Get()) {
        framing->hudCanvases.push_back(canvas);
        framing->Fit(Screen::Width(), Screen::Height());
    }
}
