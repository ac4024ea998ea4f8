// The power rail: on tall screens, a row of compact purchase buttons docked above the bottom bar,
// one per power, each its icon over its price. The camera's framing shows and sizes it.
#include "Assets/HudKit.h"
#include "Assets/HudSections.h"
#include "Assets/MachineBuild.h"
#include "Assets/MachineScene.h"
#include "Assets/PowerIcons.h"
#include "Assets/PowerOffers.h"
#include "Assets/Scripts/CameraFraming.h"
#include "Assets/Scripts/PowerRail.h"
#include "Assets/Scripts/PowerUI.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Hud;

namespace {
constexpr float railSide = 16;       // from the screen's sides, as the bottom bar's buttons
constexpr float railPadding = 6;     // inside the rail, around its buttons
constexpr float buttonGap = 6;       // between two buttons
constexpr float priceHeight = 24;    // the price under each icon
constexpr float railMinHeight = 92;  // a 44-unit icon over its price
constexpr float railMaxHeight = 120; // the buttons not much taller than twice their width
constexpr float tokenSize = 18, costFont = 20;
} // namespace

void BuildPowerRail(MachineBuild& _build, Transform* _hud) {
    Image* strip = Panel(_hud, "Power Rail",
                         {{0, 0}, {1, 0}, {0.5f, 0}, {0, bottomBarHeight}, {-2 * railSide, railMinHeight}},
                         Panel9(panelBorder), panelColor);
    auto* rail = strip->gameObject->AddComponent<PowerRail>();
    rail->priceHeight = priceHeight;
    rail->margin = railPadding;
    rail->group = strip->gameObject->AddComponent<CanvasGroup>();

    const auto face = GlossyButton(powerTop, powerBottom);
    const auto token = PowerIcons::Token(48);
    // The buttons' row, inset so that the outer gaps match the ones between buttons.
    RectTransform* row =
        Element(strip->transform, "Buttons",
                {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {buttonGap - 2 * railPadding, -2 * railPadding}});
    const float count = static_cast<float>(powerOffers.size());
    for (size_t i = 0; i < powerOffers.size(); ++i) {
        const PowerOffer& offer = powerOffers[i];
        const float from = static_cast<float>(i) / count, to = static_cast<float>(i + 1) / count;
        // Stretched over its seventh of the rail, less the gaps.
        Image* button =
            Panel(row->transform, offer.name, {{from, 0}, {to, 1}, {0.5f, 0.5f}, {0, 0}, {-buttonGap, 0}},
                  face, Color::White());
        Image* icon = Panel(button->transform, "Icon", At({0.5f, 1}, {0, -railPadding}, {44, 44}, {0.5f, 1}),
                            PowerIcons::ForPower(offer.type, 96), Color::White());
        RectTransform* price =
            Element(button->transform, "Price",
                    {{0, 0}, {1, 0}, {0.5f, 0}, {0, railPadding * 0.5f}, {0, priceHeight}});
        Panel(price->transform, "Token", At({0.5f, 0.5f}, {-11, 0}, {tokenSize, tokenSize}), token,
              Color::White());

        auto* buy = button->gameObject->AddComponent<Button>();
        buy->colors.disabled = powerDisabled;
        auto* power = button->gameObject->AddComponent<PowerUI>();
        power->powerType = offer.type;
        power->cost = offer.cost;
        power->costText =
            Label(price->transform, "Cost", At({0.5f, 0.5f}, {0, 0}, {34, priceHeight}, {0, 0.5f}), "",
                  costFont, goldText, TextAnchor::MiddleLeft);
        power->buyBtn = buy;
        buy->onClick.AddListener([power] { power->BuyPowerUp(); });
        rail->buttons.push_back(power);
        rail->icons.push_back(icon->GetComponent<RectTransform>());
    }
    strip->gameObject->SetActive(false);

    if (CameraFraming* framing = _build.machine.framing.Get()) {
        framing->powerRail = rail;
        framing->railMinHeight = railMinHeight;
        framing->railMaxHeight = railMaxHeight;
    }
}
