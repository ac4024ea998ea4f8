// The tutorial: five pages over a dark veil, each a picture and a few words (dropping a coin, the
// pusher and the edge, tokens and powers, prizes and the collection, levels and plinko). A tap
// anywhere moves on; the stop control keeps the tutorial away for seven days.
#include "Assets/CoinArt.h"
#include "Assets/HudKit.h"
#include "Assets/HudPictures.h"
#include "Assets/HudSections.h"
#include "Assets/MachineBuild.h"

#include "Assets/Scripts/TutorialManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <string>

using namespace Hud;
using HudPictures::Put;

namespace {
// Builds the tutorial as layers under the HUD: a dark veil that takes the taps, one hidden card
// for each entry of pages, and the stop control on top. BuildTutorial works on a TutorialManager
// already in the scene, so the manager must be created first; the buttons call its methods, and
// the pages and the stop object are handed to it. Each entry supplies its words and a drawing
// function, which gets the card's picture frame and the sprites shared through Art. Positions in
// the drawings are offsets from the frame's centre, y upwards.
constexpr Color veilColor{0.02f, 0.02f, 0.07f, 0.86f};
constexpr Color cardColor{0.09f, 0.07f, 0.2f, 0.96f};
constexpr Color frameColor{0.05f, 0.06f, 0.16f, 1};
constexpr Color slotColor{0.08f, 0.1f, 0.22f};
constexpr Color pinColor{0.85f, 0.86f, 0.9f};
constexpr Color pusherTint{0.12f, 0.52f, 0.62f};
constexpr Color chromeTint{0.85f, 0.86f, 0.9f};
constexpr Color arrowTint{1.0f, 0.8f, 0.3f};
constexpr Color dotOn{1.0f, 0.86f, 0.35f}, dotOff{1, 1, 1, 0.3f};
constexpr Color hintColor{0.75f, 0.78f, 0.95f};
constexpr Vector2 cardSize{440, 600};
constexpr Vector2 frameSize{380, 290};
constexpr float frameY = 110; // the picture's centre, from the card's centre

// Sprites made once in BuildTutorial and shared by the pages. The field order matters: they are
// filled by position and all have the same type, so a swap would compile and show the wrong
// pictures.
struct Art {
    std::shared_ptr<Sprite> coin, token, chevron, ring, dot, plain, star;
};

/// The picture frame of a page, its children placed from its centre.
Transform* Frame(Transform* _card, const Art& _art) {
    return Panel(_card, "Picture", At({0.5f, 0.5f}, {0, frameY}, frameSize), _art.plain, frameColor)
        ->transform;
}

void DropPicture(Transform* _f, const Art& _a) {
    Panel(_f, "Slot", At({0.5f, 0.5f}, {0, -10}, {300, 250}), _a.plain, slotColor);
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 5; ++i) {
            // Odd rows are shifted by half a step to stagger the pins. Row 0 stands at -120, -60,
            // 0, 60, 120; row 1 at -90, -30, 30, 90.
            const float x = -120.f + 60.f * static_cast<float>(i) + (row % 2 ? 30.f : 0.f);
            // Drops the fifth pin of a shifted row, which would land at 150, on the edge of the
            // 300-wide slot.
            if (x > 125) continue;
            Put(_f, "Pin", _a.dot, {x, -20.f - 45.f * static_cast<float>(row)}, {12, 12}, pinColor);
        }
    // Two rings and the coin share one centre, the wider ring fainter, to suggest a touch
    // spreading outwards.
    Put(_f, "Ripple", _a.ring, {0, 95}, {120, 120}, Color{1, 1, 1, 0.55f});
    Put(_f, "Ripple", _a.ring, {0, 95}, {84, 84}, Color{1, 1, 1, 0.8f});
    Put(_f, "Coin", _a.coin, {0, 95}, {58, 58});
    Put(_f, "Down", _a.chevron, {0, 40}, {44, 44}, arrowTint);
    Put(_f, "Down", _a.chevron, {0, 14}, {44, 44}, Color{arrowTint.r, arrowTint.g, arrowTint.b, 0.55f});
}

void PusherPicture(Transform* _f, const Art& _a) {
    Panel(_f, "Pusher", At({0.5f, 0.5f}, {0, 95}, {320, 56}), _a.plain, pusherTint);
    // Rows of 6, 5 and 4 coins, each starting 25 further right, so all stay centred: -125 to 125,
    // -100 to 100, -75 to 75. The rows are 32 apart and the coins 46 high, so each row overlaps
    // the one above like a pile.
    const float rows[3] = {40, 8, -24};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 6 - r; ++i)
            Put(_f, "Coin", _a.coin,
                {-125.f + 50.f * static_cast<float>(i) + 25.f * static_cast<float>(r), rows[r]}, {46, 46});
    Panel(_f, "Edge", At({0.5f, 0.5f}, {0, -58}, {330, 8}), _a.plain, chromeTint);
    Put(_f, "Falling", _a.coin, {70, -100}, {40, 40});
    Put(_f, "Down", _a.chevron, {-120, -100}, {40, 40}, arrowTint);
    Label(_f, "Plus", At({0.5f, 0.5f}, {125, -100}, {80, 40}), "+1", 28, goldText);
}

void PowersPicture(Transform* _f, const Art& _a) {
    Put(_f, "Token", _a.token, {-120, 10}, {96, 96});
    Label(_f, "Equals", At({0.5f, 0.5f}, {-50, 10}, {40, 60}), "=", 48, whiteText);
    // A coin shower, a coin tower and a prize drop.
    for (int i = 0; i < 3; ++i)
        Put(_f, "Shower", _a.coin, {10.f + 22.f * static_cast<float>(i), 80.f - 30.f * static_cast<float>(i)},
            {36, 36});
    // Five slabs 12 high in steps of 13, from -40 up to 12, leave a thin line between the coins of
    // the tower.
    for (int i = 0; i < 5; ++i)
        Panel(_f, "Tower", At({0.5f, 0.5f}, {95, -40.f + 13.f * static_cast<float>(i)}, {46, 12}), _a.plain,
              Color{1.0f, 0.78f, 0.3f});
    Put(_f, "Prize", _a.star, {150, 60}, {50, 50});
    Label(_f, "Caption", At({0.5f, 0.5f}, {40, -105}, {320, 30}), "showers, towers, prizes", 18, hintColor);
}

void PrizesPicture(Transform* _f, const Art& _a) {
    struct Rarity {
        const char* name;
        Color color;
        float x, size;
    };
    const Rarity rarities[3] = {{"Common", {0.6f, 0.85f, 1.0f}, -115, 78},
                                {"Rare", {0.8f, 0.5f, 1.0f}, 0, 96},
                                {"Epic", {1.0f, 0.78f, 0.2f}, 115, 118}};
    for (const Rarity& r : rarities) {
        // Each rarity needs a star of its own, since fill and outline are both drawn into the
        // sprite and one tint could not set them apart. The outline is the fill at half
        // brightness: Rare's 0.8, 0.5, 1.0 becomes 0.4, 0.25, 0.5.
        StarSettings s;
        s.fill = r.color;
        s.outlineColor = Color{r.color.r * 0.5f, r.color.g * 0.5f, r.color.b * 0.5f};
        Put(_f, r.name, Sprite::Star(s), {r.x, 20}, {r.size, r.size});
        Label(_f, r.name, At({0.5f, 0.5f}, {r.x, -60}, {120, 34}), r.name, 22, r.color);
    }
    Panel(_f, "Edge", At({0.5f, 0.5f}, {0, -95}, {330, 8}), _a.plain, chromeTint);
}

void PlinkoPicture(Transform* _f, const Art& _a) {
    Image* badge =
        Put(_f, "Level",
            Sprite::Circle({64, Color{0.55f, 0.92f, 1.0f}, Color{0.15f, 0.55f, 0.95f}, Color::White(), 4}),
            {-125, 95}, {56, 56});
    Label(badge->transform, "Number", Fill(), "2", 28, whiteText);
    Panel(_f, "XP", At({0.5f, 0.5f}, {-20, 95}, {150, 16}), _a.plain, xpBack);
    // Its left end meets the bar's: -45 - 50 = -95 and -20 - 75 = -95. At 100 of 150 the bar looks
    // two thirds full; changing the width means moving the centre too.
    Panel(_f, "XP Fill", At({0.5f, 0.5f}, {-45, 95}, {100, 12}), _a.plain, xpFill);
    Label(_f, "Plus XP", At({0.5f, 0.5f}, {110, 95}, {90, 30}), "+1 XP", 20, xpFill);
    // The plinko board: pegs in a triangle, a coin on top, prize slots below.
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i <= row + 2; ++i) {
            // Row r has r + 3 pegs, 40 apart and centred, so each row sits half a step off the one
            // above: -40, 0, 40 in the first, -60, -20, 20, 60 in the second.
            const float x = (static_cast<float>(i) - static_cast<float>(row + 2) * 0.5f) * 40.f;
            Put(_f, "Peg", _a.dot, {x, 40.f - 32.f * static_cast<float>(row)}, {12, 12}, pinColor);
        }
    // Slightly right of the top row's middle peg, as if about to glance off it.
    Put(_f, "Coin", _a.coin, {8, 62}, {30, 30});
    const Color slots[5] = {{0.9f, 0.3f, 0.35f},
                            {0.3f, 0.7f, 1.0f},
                            {1.0f, 0.8f, 0.25f},
                            {0.3f, 0.7f, 1.0f},
                            {0.9f, 0.3f, 0.35f}};
    // Centres at -88, -44, 0, 44 and 88; slots 38 wide leave gaps of 6.
    for (int i = 0; i < 5; ++i)
        Panel(_f, "Slot", At({0.5f, 0.5f}, {(static_cast<float>(i) - 2.f) * 44.f, -100}, {38, 26}), _a.plain,
              slots[i]);
}

// One page's content. The picture function must draw within the 380 by 290 frame it is given as
// parent.
struct PageText {
    const char* title;
    const char* line;
    void (*picture)(Transform*, const Art&);
};
// The order here is the order in which the pages are numbered, handed to the manager and marked by
// the dots.
const PageText pages[] = {
    {"Tap to drop a coin", "Touch above the pins, let go:\nthe coin drops in.", DropPicture},
    {"Over the edge!", "The pusher shoves the pile.\nCoins off the front are yours!", PusherPicture},
    {"Tokens buy powers", "Silver tokens drop among coins.\nSpend them on powers.", PowersPicture},
    {"Win prizes", "Push toys into the catcher\nto fill your collection.", PrizesPicture},
    {"Level up, play plinko", "Every coin caught is 1 XP.\nEach level brings free plinko!", PlinkoPicture},
};
constexpr int pageCount = static_cast<int>(sizeof(pages) / sizeof(pages[0]));
} // namespace

void BuildTutorial(MachineBuild& _build, Transform* _hud, UIManager&) {
    TutorialManager* tutorial = nullptr;
    // Searches the scene being built; with several managers the last one found is used.
    for (TutorialManager* t : _build.scene.FindObjectsOfType<TutorialManager>())
        tutorial = t;
    // Without a manager, or with the tutorial turned off in the settings, nothing is built and a
    // manager that exists stays where it is.
    if (!tutorial || !_build.settings.withTutorial) return;
    // The manager's own object becomes the tutorial's root over the whole HUD: closing it closes all.
    GameObject* root = tutorial->gameObject;
    root->transform->SetParent(_hud);
    auto* rect = root->AddComponent<RectTransform>();
    // Anchored to all four corners with no size of its own, the root covers the HUD at whatever
    // size the HUD has.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    rect->SetAnchoredPosition({0, 0});

    // The white sprites take their colour from the tint given where they are placed, so one
    // chevron or dot serves in several colours. The coin and the token are placed without a tint.
    Art art{CoinArt::Icon(96),
            HudPictures::Token(96),
            HudPictures::Chevron(64, Color::White()),
            HudPictures::Ring(96, Color::White(), 4),
            Sprite::Circle({32, Color::White(), Color::White()}),
            Sprite::RoundedRect({64, 32, 12, Color::White(), Color::White()}),
            Sprite::Star({64})};

    // The veil takes every touch: a tap anywhere moves on, and nothing below it is pressed.
    Image* veil = Panel(root->transform, "Veil", Fill(), nullptr, veilColor);
    veil->raycastTarget = true;
    veil->gameObject->AddComponent<Button>()->onClick.AddListener(tutorial, &TutorialManager::Tap);

    for (int p = 0; p < pageCount; ++p) {
        RectTransform* page = Element(root->transform, ("Page " + std::to_string(p + 1)).c_str(), Fill());
        // The group covers the whole page, so nothing put on a card can be pressed; a control that
        // needs its own taps must hang from the root.
        page->gameObject->AddComponent<CanvasGroup>()->blocksRaycasts = false; // taps reach the veil
        Image* card = Panel(page->transform, "Card", At({0.5f, 0.5f}, {0, 10}, cardSize), Panel9(panelBorder),
                            cardColor);
        // Frame creates the dark panel first and returns it as the parent for the drawing.
        pages[p].picture(Frame(card->transform, art), art);
        // Below the frame, which ends at 110 - 145 = -35 from the card's centre, follow the title
        // (-62 to -118), the line (-120 to -200), the dots and the hint, which ends at -287,
        // inside the card's edge at -300.
        Label(card->transform, "Title", At({0.5f, 0.5f}, {0, -90}, {420, 56}), pages[p].title, 36, goldText);
        Label(card->transform, "Line", At({0.5f, 0.5f}, {0, -160}, {420, 80}), pages[p].line, 21, whiteText);
        // One dot per page, with this page's lit. The 2 is the middle index of five pages and
        // gives -52 to 52; another number of pages needs another middle to stay centred.
        for (int d = 0; d < pageCount; ++d)
            Put(card->transform, "Dot", art.dot, {(static_cast<float>(d) - 2.f) * 26.f, -232}, {14, 14},
                d == p ? dotOn : dotOff);
        Label(card->transform, "Hint", At({0.5f, 0.5f}, {0, -272}, {400, 30}),
              p + 1 < pageCount ? "Tap to continue" : "Tap to play!", 20, hintColor);
        // Pages start hidden, and the manager's list keeps them in index order.
        page->gameObject->SetActive(false);
        tutorial->tutorialPages.push_back(page->gameObject);
    }

    // The stop control, above the pages.
    Image* stop = Panel(root->transform, "Stop", At({0.5f, 0}, {0, 40}, {260, 58}, {0.5f, 0}),
                        GlossyButton(Color{0.45f, 0.45f, 0.6f}, Color{0.25f, 0.25f, 0.4f}), Color::White());
    stop->gameObject->AddComponent<Button>()->onClick.AddListener(tutorial, &TutorialManager::StopTutorial);
    Label(stop->transform, "Label", Fill(), "Skip for 7 days", 22, whiteText);
    tutorial->tutorialInfoObjects = stop->gameObject;
}
