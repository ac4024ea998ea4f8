// The rewarded adverts on the HUD: the ad button beside the prize button, showing the allowance,
// and the house advert that the local stand-in SDK puts on screen.
#include "Assets/CoinArt.h"
#include "Assets/HudKit.h"
#include "Assets/HudPictures.h"
#include "Assets/HudSections.h"
#include "Assets/MachineBuild.h"

#include "Assets/Scripts/AdManager.h"
#include "Assets/Scripts/HouseAdUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <string>

using namespace Hud;
using HudPictures::Put;

namespace {
constexpr Color adTop{0.35f, 0.9f, 0.4f}, adBottom{0.08f, 0.55f, 0.2f};
constexpr Color badgeColor{0.9f, 0.15f, 0.25f};
constexpr Vector2 adButtonSize{128, bottomButtonSize};
constexpr float bottomGap = 12;

constexpr Color adSheetTop{0.16f, 0.05f, 0.32f}, adSheetBottom{0.45f, 0.08f, 0.3f};
constexpr Color sponsorColor{1, 1, 1, 0.6f};
constexpr Color skipColor{0.2f, 0.2f, 0.28f, 0.85f};

// Returns the first manager the scene search yields, or null when there is none; the loop never
// reaches a second one.
AdManager* FindAdManager(Scene& _scene) {
    for (AdManager* a : _scene.FindObjectsOfType<AdManager>())
        return a;
    return nullptr;
}

/// Coins raining on a pile: the coin shower.
void ShowerArt(Transform* _art, const std::shared_ptr<Sprite>& _coin, const std::shared_ptr<Sprite>& _down) {
    // Offsets are from the middle of the art, y up. The order carries no meaning; the spots are
    // scattered so the rain looks uneven.
    const Vector2 falling[] = {{-130, 120}, {-60, 170}, {10, 100}, {80, 150}, {140, 90},
                               {-100, 40},  {40, 30},   {120, 10}, {-20, 200}};
    for (const Vector2& p : falling)
        Put(_art, "Coin", _coin, p, {64, 64});
    for (float x : {-140.f, -50.f, 40.f, 130.f})
        Put(_art, "Down", _down, {x, -40}, {44, 44}, Color{1, 0.85f, 0.3f, 0.8f});
    // Seven coins from x -150 to 150. At 70 wide and 50 apart, neighbours overlap by 20, and every
    // second one sits 10 higher, so the pile looks heaped.
    for (int i = 0; i < 7; ++i)
        Put(_art, "Pile", _coin, {-150.f + 50.f * static_cast<float>(i), -110.f + (i % 2 ? 10.f : 0.f)},
            {70, 70});
}

/// A tall tower of coins standing on the pile: the coin tower.
void TowerArt(Transform* _art, const std::shared_ptr<Sprite>& _coin, const std::shared_ptr<Sprite>& _plain) {
    // Layers rise in steps of 20 but are 18 tall, which leaves a gap of 2 between them. Their
    // centres run from -100 to 160, in alternating light and dark gold.
    for (int i = 0; i < 14; ++i)
        Panel(_art, "Layer", At({0.5f, 0.5f}, {0, -100.f + 20.f * static_cast<float>(i)}, {120, 18}), _plain,
              i % 2 ? Color{1.0f, 0.8f, 0.35f} : Color{0.92f, 0.66f, 0.2f});
    // The front-facing coin spans y 155 to 245, so it overlaps the top layer, which ends at 169.
    Put(_art, "Top", _coin, {0, 200}, {90, 90});
    for (int i = 0; i < 7; ++i)
        Put(_art, "Pile", _coin, {-150.f + 50.f * static_cast<float>(i), -120}, {70, 70});
}
} // namespace

// Builds the button only when the scene already holds an AdManager, so the manager has to exist
// before this runs. The button and its count label are then handed to the manager through its own
// fields.
void BuildAdButton(MachineBuild& _build, Transform* _hud, UIManager&) {
    AdManager* ads = FindAdManager(_build.scene);
    if (!ads) return;
    // Panels are placed by their centre, hence the half sizes. Across, 16 + 72 + 12 + 64 = 164
    // puts the left edge at 100, one gap past a bottom button that starts at the margin of 16.
    Image* face = Panel(
        _hud, "Ad Button",
        At({0, 0}, {16 + bottomButtonSize + bottomGap + adButtonSize.x * 0.5f, 16 + adButtonSize.y * 0.5f},
           adButtonSize),
        GlossyButton(adTop, adBottom), Color::White());
    face->gameObject->AddComponent<Button>()->onClick.AddListener(ads, &AdManager::AdButtonPressed);
    Panel(face->transform, "Play", At({0, 0.5f}, {30, 2}, {34, 34}), Sprite::PlayGlyph(64), Color::White());
    Panel(face->transform, "Coin", At({0, 0.5f}, {70, 2}, {30, 30}), CoinArt::Icon(64), Color::White());
    // The amount is fixed text, as is "Collect 20" on the advert's close button; a different
    // reward means editing both.
    Label(face->transform, "Reward", At({0, 0.5f}, {108, 2}, {50, 40}), "20", 24, whiteText);
    // The allowance, on a badge at the corner.
    Image* badge = Panel(face->transform, "Allowance", At({1, 1}, {-4, -4}, {34, 34}),
                         Sprite::Circle({48, badgeColor, badgeColor, Color::White(), 3}), Color::White());
    // The label starts from the manager's current count, and the manager keeps the pointer to it.
    ads->adsRemainingTxt =
        Label(badge->transform, "Count", Fill(), std::to_string(ads->adsRemaining), 18, whiteText);
    ads->adsButtonObject = face->gameObject;
}

// Builds the advert once and wires its parts into a HouseAdUI. The component sits on the holder,
// not on the sheet, so the sheet can be hidden without deactivating the object that carries the
// component.
void BuildHouseAd(MachineBuild& _build, Transform* _hud, UIManager&) {
    GameObject* holder = Element(_hud, "House Advert", Fill())->gameObject;
    auto* view = holder->AddComponent<HouseAdUI>();
    Image* sheet = Panel(holder->transform, "Sheet", Fill(),
                         Sprite::Gradient(8, 64, adSheetTop, adSheetBottom), Color::White());
    sheet->raycastTarget = true; // the advert covers the game: nothing below is pressed
    view->sheet = sheet->gameObject;
    Label(sheet->transform, "Sponsor", At({0, 1}, {20, -26}, {200, 28}, {0, 0.5f}), "Advertisement", 18,
          sponsorColor, TextAnchor::MiddleLeft);
    view->countdownText =
        Label(sheet->transform, "Countdown", At({0.5f, 1}, {0, -70}, {400, 40}), "", 26, whiteText);

    // Both pieces of art share these sprites, so each picture is made just once here.
    const auto coin = CoinArt::Icon(96);
    const auto down = HudPictures::Chevron(64, Color::White());
    const auto plain = Sprite::RoundedRect({64, 32, 8, Color::White(), Color::White()});
    // Shower and tower art fill the same rectangle and would overlap if both were shown; each is
    // its own element so it can be switched separately.
    RectTransform* shower = Element(sheet->transform, "Shower Art", At({0.5f, 0.5f}, {0, 90}, {420, 420}));
    ShowerArt(shower->transform, coin, down);
    RectTransform* tower = Element(sheet->transform, "Tower Art", At({0.5f, 0.5f}, {0, 90}, {420, 420}));
    TowerArt(tower->transform, coin, plain);
    // Each entry ties a title and a line to the art they describe, so the texts and the art object
    // must stay paired.
    view->creatives = {
        {"COIN SHOWER!", "A rain of coins over the pile.\nGet it with tokens in the prize panel!",
         shower->gameObject},
        {"COIN TOWER!", "A tower of coins, dropped right\nonto the playfield. Topple it!", tower->gameObject},
    };
    // The art reaches down to y -120 and this box starts at -145, which leaves 25 between them.
    view->titleText =
        Label(sheet->transform, "Title", At({0.5f, 0.5f}, {0, -190}, {540, 90}), "", 54, goldText);
    view->lineText =
        Label(sheet->transform, "Line", At({0.5f, 0.5f}, {0, -270}, {480, 80}), "", 22, whiteText);

    // With anchor and pivot both at the top right, the offset is the margin from that corner to
    // the button's own corner.
    Image* skip = Panel(sheet->transform, "Skip", At({1, 1}, {-16, -16}, {110, 48}, {1, 1}),
                        Panel9(sponsorColor), skipColor);
    skip->gameObject->AddComponent<Button>()->onClick.AddListener(view, &HouseAdUI::Skip);
    Label(skip->transform, "Label", Fill(), "Skip", 22, whiteText);
    view->skipButton = skip->gameObject;

    // The pivot is on the bottom edge, so the button spans 70 to 142 above the foot of the sheet.
    Image* close = Panel(sheet->transform, "Close", At({0.5f, 0}, {0, 70}, {260, 72}, {0.5f, 0}),
                         GlossyButton(adTop, adBottom), Color::White());
    close->gameObject->AddComponent<Button>()->onClick.AddListener(view, &HouseAdUI::Close);
    Label(close->transform, "Label", Fill(), "Collect 20", 28, whiteText);
    view->closeButton = close->gameObject;
}
