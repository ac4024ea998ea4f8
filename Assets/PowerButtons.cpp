// The power page's purchase buttons: a card per power with its icon, its name and its price in
// tokens.
#include "Assets/HudKit.h"
#include "Assets/HudSections.h"
#include "Assets/PowerIcons.h"
#include "Assets/PowerOffers.h"
#include "Assets/Scripts/PowerUI.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Hud;

namespace {
constexpr Vector2 cardSize = powerCellSize;
constexpr float cardIcon = 92;
} // namespace

// The face, token and price tag sprites are made once and shared by the cards; only the icon is
// painted per offer. A null shelf builds nothing.
void BuildPowerButtons(Transform* _shelf) {
    if (!_shelf) return;
    const auto face = GlossyButton(powerTop, powerBottom);
    const auto token = PowerIcons::Token(48);
    const auto priceTag = Panel9(Color{1, 1, 1, 0.5f});
    for (const PowerOffer& offer : powerOffers) {
        Image* card = Panel(_shelf, offer.name, At({0, 1}, {0, 0}, cardSize), face, Color::White());
        // The offset names the icon's centre: 10 of margin plus half of 92 gives 56.
        Panel(card->transform, "Icon", At({0, 0.5f}, {10 + cardIcon * 0.5f, 0}, {cardIcon, cardIcon}),
              PowerIcons::ForPower(offer.type, 128), Color::White());
        // The 24 taken off beside the icon's width is the icon's 10 margin, the name's 8 margin
        // and a gap of 6 between them.
        Text* name =
            Label(card->transform, "Name", At({1, 1}, {-8, -10}, {cardSize.x - cardIcon - 24, 52}, {1, 1}),
                  offer.name, 22, whiteText);
        // Longer names such as MEGA COIN TOWER may shrink from 22 down to 14 to stay inside the
        // label.
        name->bestFit = true;
        name->minFontSize = 14;
        Image* price = Panel(card->transform, "Price", At({1, 0}, {-12, 12}, {96, 42}, {1, 0}), priceTag,
                             powerPriceBack);
        Panel(price->transform, "Token", At({0, 0.5f}, {6 + 15, 0}, {30, 30}), token, Color::White());
        auto* button = card->gameObject->AddComponent<Button>();
        // A card the player cannot afford yet greys, but stays opaque: its price must stay legible.
        button->colors.disabled = powerDisabled;
        auto* power = card->gameObject->AddComponent<PowerUI>();
        power->powerType = offer.type;
        power->cost = offer.cost;
        // The label starts empty; PowerUI holds both it and the cost.
        power->costText = Label(price->transform, "Cost", At({1, 0.5f}, {-8, 0}, {56, 40}, {1, 0.5f}), "", 26,
                                goldText, TextAnchor::MiddleRight);
        power->buyBtn = button;
        // The listener keeps a plain pointer, which relies on the button and PowerUI sharing one
        // card object.
        button->onClick.AddListener([power] { power->BuyPowerUp(); });
    }
}
