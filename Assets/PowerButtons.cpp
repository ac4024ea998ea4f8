// The power page's purchase buttons: a card per power with its icon, its name and its price in
// tokens. Prices are set so that a power is earned: a token comes about once in ten drops.
#include "Assets/HudKit.h"
#include "Assets/HudSections.h"
#include "Assets/PowerIcons.h"
#include "Assets/Scripts/PowerUI.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Hud;

namespace {
struct PowerOffer {
    PowerType type;
    const char* name;
    int cost; // tokens
};
// In the order the page shows them: the cheap boosts first.
const PowerOffer offers[] = {
    {PowerType::NO_PINS, "NO PINS", 5},        {PowerType::COIN_SHOWER, "COIN DROP", 6},
    {PowerType::BIG_PUSH, "BIG PUSH", 8},      {PowerType::COIN_SHOWER_MEGA, "MEGA COIN DROP", 10},
    {PowerType::COIN_TOWER, "COIN TOWER", 12}, {PowerType::COIN_TOWER_MEGA, "MEGA COIN TOWER", 20},
    {PowerType::PRIZE_DROP, "PRIZE DROP", 25},
};

constexpr Vector2 cardSize = powerCellSize;
constexpr float cardIcon = 92;
constexpr Color cardTop{0.32f, 0.2f, 0.62f}, cardBottom{0.16f, 0.08f, 0.36f};
constexpr Color priceBack{0.05f, 0.03f, 0.12f, 0.85f};
} // namespace

void BuildPowerButtons(Transform* _shelf) {
    if (!_shelf) return;
    const auto face = GlossyButton(cardTop, cardBottom);
    const auto token = PowerIcons::Token(48);
    const auto priceTag = Panel9(Color{1, 1, 1, 0.5f});
    for (const PowerOffer& offer : offers) {
        Image* card = Panel(_shelf, offer.name, At({0, 1}, {0, 0}, cardSize), face, Color::White());
        Panel(card->transform, "Icon", At({0, 0.5f}, {10 + cardIcon * 0.5f, 0}, {cardIcon, cardIcon}),
              PowerIcons::ForPower(offer.type, 128), Color::White());
        Text* name =
            Label(card->transform, "Name", At({1, 1}, {-8, -10}, {cardSize.x - cardIcon - 24, 52}, {1, 1}),
                  offer.name, 22, whiteText);
        name->bestFit = true;
        name->minFontSize = 14;
        Image* price =
            Panel(card->transform, "Price", At({1, 0}, {-12, 12}, {96, 42}, {1, 0}), priceTag, priceBack);
        Panel(price->transform, "Token", At({0, 0.5f}, {6 + 15, 0}, {30, 30}), token, Color::White());
        auto* button = card->gameObject->AddComponent<Button>();
        auto* power = card->gameObject->AddComponent<PowerUI>();
        power->powerType = offer.type;
        power->cost = offer.cost;
        power->costText = Label(price->transform, "Cost", At({1, 0.5f}, {-8, 0}, {56, 40}, {1, 0.5f}), "", 26,
                                goldText, TextAnchor::MiddleRight);
        power->buyBtn = button;
        button->onClick.AddListener([power] { power->BuyPowerUp(); });
    }
}
