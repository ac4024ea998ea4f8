// The prize-won pop-up: a card in the middle of the screen with rays behind the prize's picture,
// its rarity and its name; a rare prize gets a chrome frame with twinkles, an epic one a gold
// frame with gems.
#include "Assets/HudKit.h"
#include "Assets/HudPanelArt.h"
#include "Assets/HudSections.h"
#include "Assets/MachineBuild.h"

#include "Assets/Scripts/PrizeShowUI.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Hud;

namespace {
// Builds the pop-up as a tree of panels under the HUD and leaves it switched off. PrizeShowUI sits
// on the root and is given the parts that differ from prize to prize: the picture, the name text
// and the two rarity frames. The card, rays, glow and banner are fixed. Parts are created from
// back to front, so the order of the calls decides what covers what. The finished component is
// passed on through the UIManager's prizeWonUI.
constexpr Vector2 cardSize{380, 450};
constexpr float cardY = 30;
constexpr float pictureSize = 210;
constexpr Color cardTop{0.3f, 0.16f, 0.55f}, cardBottom{0.12f, 0.06f, 0.28f};
constexpr Color bannerTop{1.0f, 0.5f, 0.65f}, bannerBottom{0.8f, 0.12f, 0.35f};

// Stretches over the parent and sticks out by _outset on each side, hence twice the outset in the
// size: Around(8) on the 380 by 450 card gives 396 by 466.
Layout Around(float _outset) {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {2 * _outset, 2 * _outset}};
}
} // namespace

void BuildPrizeShowPopup(MachineBuild& /*_build*/, Transform* _hud, UIManager& _ui) {
    RectTransform* root = Element(_hud, "Prize Won", At({0.5f, 0.5f}, {0, cardY}, cardSize));
    auto* show = root->gameObject->AddComponent<PrizeShowUI>();

    Panel(root->transform, "Card", Fill(), PanelArt::Card(cardTop, cardBottom, panelBorder, 30, 5),
          Color::White());
    // Centred behind the picture, whose top hangs at -56: its middle is at -56 - 210 / 2 = -161.
    Panel(root->transform, "Rays", At({0.5f, 1}, {0, -161}, {cardSize.x - 24, cardSize.x - 24}),
          PanelArt::Sunburst(256, Color{1.0f, 0.8f, 0.35f, 0.6f}, 12), Color::White());
    Panel(root->transform, "Glow", At({0.5f, 1}, {0, -160}, {280, 280}),
          PanelArt::Glow(128, Color{1, 0.95f, 0.7f, 0.8f}), Color::White());
    Image* picture =
        Panel(root->transform, "Picture", At({0.5f, 1}, {0, -56}, {pictureSize, pictureSize}, {0.5f, 1}),
              nullptr, Color::White());
    // A prize picture that is not square is fitted into the 210 square instead of being stretched
    // to it.
    picture->preserveAspect = true;
    show->prizeImage = picture;
    Text* name = Label(root->transform, "Name", At({0.5f, 0}, {0, 26}, {cardSize.x - 40, 130}, {0.5f, 0}), "",
                       40, whiteText);
    // Long names shrink from 40 down to 20 to fit the 340 by 130 box.
    name->bestFit = true;
    name->minFontSize = 20;
    name->lineSpacing = 0.95f;
    show->prizeNameText = name;

    // Rarity frames over the card's edge.
    Image* rare = Panel(root->transform, "Rare Frame", Around(2), PanelArt::ChromeFrame(), Color::White());
    const auto twinkle = PanelArt::Sparkle(64, Color::White());
    // The twinkles are children of the frame, so switching the frame on or off takes them along.
    Panel(rare->transform, "Twinkle", At({1, 1}, {-10, -70}, {54, 54}), twinkle, Color::White());
    Panel(rare->transform, "Twinkle", At({0, 0.5f}, {4, 30}, {40, 40}), twinkle, Color::White());
    Panel(rare->transform, "Twinkle", At({1, 0}, {-6, 8}, {34, 34}), twinkle, Color::White());
    rare->gameObject->SetActive(false);
    show->rareBorder = rare->gameObject;
    Image* epic = Panel(root->transform, "Epic Frame", Around(8), PanelArt::EpicFrame(), Color::White());
    const auto gem = PanelArt::Gem(64);
    // Each corner doubles as the gem's anchor, so the gems follow the frame's corners if the
    // outset changes.
    for (Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{1, 1}})
        Panel(epic->transform, "Gem", At(corner, {0, 0}, {40, 40}), gem, Color::White());
    epic->gameObject->SetActive(false);
    show->epicBorder = epic->gameObject;

    // The banner across the top of the card.
    Image* banner = Panel(root->transform, "Banner", At({0.5f, 1}, {0, 22}, {300, 64}, {0.5f, 1}),
                          GlossyButton(bannerTop, bannerBottom), Color::White());
    Label(banner->transform, "Word", Fill(), "NEW PRIZE!", 34, goldText);

    root->gameObject->SetActive(false);
    _ui.prizeWonUI = show;
}
