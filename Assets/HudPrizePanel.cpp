// The prize panel: a sheet below the HUD's top bar, so the coin and token counters stay in view
// (coins from a sale fly into the counter). Its prize page shows four rarity tabs over a
// scrolling grid of prize tiles; its power page holds the shelf of power buttons; its settings
// sub-panel holds the volume slider and the machine colour swatches.
#include "Assets/CoinArt.h"
#include "Assets/HudKit.h"
#include "Assets/HudPanelArt.h"
#include "Assets/HudSections.h"
#include "Assets/MachineBuild.h"

#include "Assets/CoinArt.h"
#include "Assets/MachineManager.h"
#include "Assets/Scripts/AudioController.h"
#include "Assets/Scripts/PrizeAndPowersUI.h"
#include "Assets/Scripts/PrizeUI.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <cmath>

using namespace Hud;

namespace {
// ---------------------------------------------------------------- measures (reference units)
constexpr float sheetMargin = 8, sheetTopMargin = 4;
constexpr float sheetWidth = referenceSize.x - 2 * sheetMargin; // the width the sheet is laid out for
constexpr float headerHeight = 64, headerTop = 12;
constexpr float pageTabWidth = 176;
constexpr float squareButton = 56; // settings and close: above the 48-unit touch minimum
constexpr float pageTop = headerTop + headerHeight + 10;
constexpr float rarityTabHeight = 70, rarityTabGap = 8;
constexpr float gridTop = rarityTabHeight + 10;
constexpr float pageInset = 12;
constexpr float scrollbarWidth = 10;
constexpr int gridColumns = 3;
constexpr Vector2 tileSize{152, 214};
constexpr Vector2 tileSpacing{10, 12};
constexpr Vector2 tilePicture{108, 108};
constexpr Vector2 sellButtonSize{136, 48};
constexpr float badgeSize = 46;
constexpr Vector2 powerSpacing{16, 16};
constexpr Vector2 settingsCard{460, 450};
constexpr float swatchSize = 64, swatchFrame = 84;

// ---------------------------------------------------------------- looks
constexpr Color veilColor{0.02f, 0.01f, 0.06f, 0.62f};
constexpr Color sheetTop{0.24f, 0.13f, 0.46f}, sheetBottom{0.09f, 0.05f, 0.2f};
constexpr Color wellColor{0.04f, 0.02f, 0.1f, 0.55f};
constexpr Color tileTop{0.99f, 0.97f, 1.0f}, tileBottom{0.78f, 0.72f, 0.95f};
constexpr Color notFoundTint{0.22f, 0.22f, 0.34f, 1};
constexpr Color sellTop{0.5f, 0.92f, 0.35f}, sellBottom{0.1f, 0.58f, 0.18f};
constexpr Color badgeTop{1.0f, 0.45f, 0.3f}, badgeBottom{0.85f, 0.12f, 0.15f};
constexpr Color chromeText{0.12f, 0.14f, 0.22f};
// The tabs: the chosen one (not pressable) is drawn bright, the others a shade darker.
constexpr ColorTints tabTints{{0.62f, 0.6f, 0.72f, 1}, {0.5f, 0.48f, 0.6f, 1}, {1, 1, 1, 1}};
struct TabLook {
    Color top, bottom;
};
constexpr TabLook allTab{{1.0f, 0.7f, 0.25f}, {0.88f, 0.36f, 0.06f}};
constexpr TabLook commonTab{{0.45f, 0.8f, 1.0f}, {0.12f, 0.42f, 0.8f}};
constexpr TabLook rareTab{{0.88f, 0.9f, 0.97f}, {0.34f, 0.38f, 0.5f}};
constexpr TabLook epicTab{{1.0f, 0.82f, 0.3f}, {0.55f, 0.18f, 0.8f}};
constexpr TabLook prizePageTab{{0.8f, 0.45f, 1.0f}, {0.45f, 0.15f, 0.8f}};
constexpr TabLook powerPageTab{{0.35f, 0.9f, 0.85f}, {0.05f, 0.5f, 0.6f}};
constexpr TabLook squareLook{{0.6f, 0.5f, 0.9f}, {0.3f, 0.2f, 0.6f}};
constexpr TabLook closeLook{{1.0f, 0.45f, 0.4f}, {0.78f, 0.12f, 0.16f}};

// Stretched over the parent with insets from each side.
Layout Inset(float _left, float _right, float _top, float _bottom) {
    return {{0, 0},
            {1, 1},
            {0.5f, 0.5f},
            {(_left - _right) * 0.5f, (_bottom - _top) * 0.5f},
            {-(_left + _right), -(_top + _bottom)}};
}
// A band across the top of the parent, _top below its upper edge.
Layout TopBand(float _top, float _height, float _left = 0, float _right = 0) {
    return {{0, 1}, {1, 1}, {0.5f, 1}, {(_left - _right) * 0.5f, -_top}, {-(_left + _right), _height}};
}

/// A glossy button face with a label; returns the button.
Button* FaceButton(Transform* _parent, const char* _name, const Layout& _l, TabLook _look,
                   const std::string& _caption, float _fontSize) {
    Image* face = Panel(_parent, _name, _l, GlossyButton(_look.top, _look.bottom), Color::White());
    auto* button = face->gameObject->AddComponent<Button>();
    if (!_caption.empty()) Label(face->transform, "Label", Inset(6, 6, 4, 4), _caption, _fontSize, whiteText);
    return button;
}

/// A square glossy button with a glyph on it.
Button* GlyphButton(Transform* _parent, const char* _name, const Layout& _l, TabLook _look,
                    std::shared_ptr<Sprite> _glyph) {
    Button* button = FaceButton(_parent, _name, _l, _look, "", 0);
    Panel(button->transform, "Glyph", Inset(9, 9, 9, 9), std::move(_glyph), Color::White());
    return button;
}

/// A vertical scroll view filling _l of _parent, with a thin bar along its right edge that shows
/// where the view is (the view itself is dragged). Returns the content, which a grid lays out.
RectTransform* ScrollView(Transform* _parent, const char* _name, const Layout& _l, PrizeAndPowersUI& _panel) {
    Image* well = Panel(_parent, _name, _l, Panel9(Color{1, 1, 1, 0.12f}), wellColor);
    RectTransform* view = Element(well->transform, "Viewport", Inset(4, scrollbarWidth + 10, 4, 4));
    auto* scroll = view->gameObject->AddComponent<ScrollRect>();
    RectTransform* content = Element(view->transform, "Content", TopBand(0, 0));
    scroll->content = content;

    Image* track =
        Panel(well->transform, "Scroll Bar", {{1, 0}, {1, 1}, {1, 0.5f}, {-5, 0}, {scrollbarWidth, -16}},
              Sprite::RoundedRect({16, 32, 5, Color::White(), Color::White()}), Color{0, 0, 0, 0.45f});
    auto* bar = track->gameObject->AddComponent<Scrollbar>();
    bar->direction = Scrollbar::Direction::BottomToTop;
    // An indicator: the view takes the drags, and a bar this thin is no touch target.
    bar->interactable = false;
    bar->colors.disabled = Color::White();
    Image* handle =
        Panel(track->transform, "Handle", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
              Sprite::RoundedRect({16, 32, 5, goldText, Color{0.95f, 0.6f, 0.15f}}), Color::White());
    bar->handleRect = handle->GetComponent<RectTransform>();
    bar->SetValueWithoutNotify(1);
    scroll->verticalScrollbar = bar;
    _panel.scrollBars.push_back(bar);
    return content;
}

// ---------------------------------------------------------------- the tile template

/// A small pill with a word: the rarity ribbon of a rare or an epic tile.
void Ribbon(Transform* _parent, const char* _word, Color _top, Color _bottom, Color _text) {
    Image* pill = Panel(_parent, "Ribbon", At({0, 1}, {10, -10}, {60, 24}, {0, 1}),
                        PanelArt::Card(_top, _bottom, Color{1, 1, 1, 0.9f}, 10, 2), Color::White());
    Text* word = Label(pill->transform, "Word", Fill(), _word, 15, _text);
    word->outlineWidth = 0;
    word->shadowOffset = {0, 0};
}

GameObject* MakeTileTemplate(Transform* _parent) {
    RectTransform* root = Element(_parent, "Prize Tile", At({0.5f, 0.5f}, {0, 0}, tileSize));
    auto* tile = root->gameObject->AddComponent<PrizeUI>();
    tile->inactiveColor = notFoundTint;

    tile->BG = Panel(root->transform, "Background", Fill(),
                     PanelArt::Card(tileTop, tileBottom, Color{1, 1, 1, 0.95f}, 18, 3), Color::White());
    // The rarity frames lie under the picture, so their glow shines from behind the toy.
    // Rare: a chrome frame with twinkles at two corners and the word on a steel ribbon.
    Image* rare =
        Panel(root->transform, "Rare Frame", Inset(-3, -3, -3, -3), PanelArt::ChromeFrame(), Color::White());
    const auto twinkle = PanelArt::Sparkle(64, Color::White());
    Panel(rare->transform, "Twinkle", At({1, 1}, {-22, -112}, {34, 34}), twinkle, Color::White());
    Panel(rare->transform, "Twinkle", At({0, 1}, {24, -98}, {24, 24}), twinkle, Color::White());
    Panel(rare->transform, "Shine", At({0.5f, 1}, {0, -74}, {150, 150}),
          PanelArt::Glow(96, Color{0.75f, 0.9f, 1.0f, 0.9f}), Color::White());
    Ribbon(rare->transform, "RARE", Color{0.98f, 0.98f, 1.0f}, Color{0.6f, 0.64f, 0.74f}, chromeText);
    tile->rareBorder = rare->gameObject;

    // Epic: a thick gold frame with a violet glow, gems at its corners and the word in gold.
    Image* epic =
        Panel(root->transform, "Epic Frame", Inset(-4, -4, -4, -4), PanelArt::EpicFrame(), Color::White());
    const auto gem = PanelArt::Gem(48);
    Panel(epic->transform, "Aura", At({0.5f, 1}, {0, -74}, {160, 160}),
          PanelArt::Glow(96, Color{0.75f, 0.35f, 1.0f, 0.85f}), Color::White());
    Panel(epic->transform, "Gem", At({0, 1}, {2, -112}, {26, 26}), gem, Color::White());
    Panel(epic->transform, "Gem", At({1, 1}, {-2, -112}, {26, 26}), gem, Color::White());
    Ribbon(epic->transform, "EPIC", Color{0.7f, 0.3f, 1.0f}, Color{0.35f, 0.08f, 0.6f}, goldText);
    tile->epicBorder = epic->gameObject;

    Image* picture = Panel(root->transform, "Picture", At({0.5f, 1}, {0, -20}, tilePicture, {0.5f, 1}),
                           nullptr, Color::White());
    picture->preserveAspect = true;
    tile->img = picture;
    Text* name = Label(root->transform, "Name", At({0.5f, 1}, {0, -130}, {tileSize.x - 12, 26}, {0.5f, 1}),
                       "", 18, whiteText);
    name->bestFit = true;
    name->minFontSize = 11;
    name->wrap = false;
    tile->nameText = name;

    // The sell button: "SELL", a coin and the price.
    Image* sell = Panel(root->transform, "Sell", At({0.5f, 0}, {0, 8}, sellButtonSize, {0.5f, 0}),
                        GlossyButton(sellTop, sellBottom), Color::White());
    auto* sellButton = sell->gameObject->AddComponent<Button>();
    sellButton->onClick.AddListener(tile, &PrizeUI::Sell);
    Label(sell->transform, "Word", At({0, 0.5f}, {10, 1}, {58, 40}, {0, 0.5f}), "SELL", 19, whiteText,
          TextAnchor::MiddleLeft);
    Panel(sell->transform, "Coin", At({0, 0.5f}, {84, 0}, {28, 28}), CoinArt::Icon(64), Color::White());
    tile->sellTokenText = Label(sell->transform, "Price", At({1, 0.5f}, {-8, 1}, {34, 40}, {1, 0.5f}), "5",
                                22, goldText, TextAnchor::MiddleRight);
    tile->sellBtn = sell->gameObject;

    // The count badge in the top right corner.
    Image* badge = Panel(root->transform, "Count", At({1, 1}, {4, 4}, {badgeSize, badgeSize}, {1, 1}),
                         Sprite::Circle({64, badgeTop, badgeBottom, Color::White(), 5}), Color::White());
    tile->countText = Label(badge->transform, "Number", Inset(4, 4, 4, 4), "0", 22, whiteText);
    tile->countText->bestFit = true;
    tile->countObject = badge->gameObject;

    root->gameObject->SetActive(false);
    return root->gameObject;
}

// ---------------------------------------------------------------- pages

void BuildPrizePage(Transform* _page, PrizeAndPowersUI& _panel) {
    // The rarity tabs, by tab index.
    const TabLook looks[] = {allTab, commonTab, rareTab, epicTab};
    const char* captions[] = {"All", "Common\n0/0", "Rare\n0/0", "Epic\n0/0"};
    // A row across the page, each tab a quarter of it, so the row widens with the sheet.
    RectTransform* row = Element(
        _page, "Rarity Tabs",
        TopBand(0, rarityTabHeight, pageInset - rarityTabGap * 0.5f, pageInset - rarityTabGap * 0.5f));
    for (int i = 0; i < 4; ++i) {
        const float left = static_cast<float>(i) / 4, right = static_cast<float>(i + 1) / 4;
        Button* tab = FaceButton(row->transform, "Rarity Tab",
                                 {{left, 0}, {right, 1}, {0.5f, 0.5f}, {0, 0}, {-rarityTabGap, 0}}, looks[i],
                                 captions[i], i == 0 ? 26 : 19);
        tab->colors = tabTints;
        tab->onClick.AddListener(&_panel, &PrizeAndPowersUI::ShowPrizeTab, i);
        _panel.prizeTabs.push_back(tab);
        Text* label = tab->GetComponentInChildren<Text>();
        label->lineSpacing = 0.92f;
        if (i == 2) label->outlineColor = Color{0.15f, 0.18f, 0.3f, 0.95f};
        if (i == 1) _panel.commonTabText = label;
        if (i == 2) _panel.rareTabText = label;
        if (i == 3) _panel.epicTabText = label;
    }
    _panel.prizeTabs[0]->interactable = false; // the page opens on all rarities

    RectTransform* content =
        ScrollView(_page, "Prize Grid", Inset(pageInset, pageInset, gridTop, pageInset), _panel);
    auto* grid = content->gameObject->AddComponent<GridLayout>();
    grid->cellSize = tileSize;
    grid->spacing = tileSpacing;
    grid->columns = gridColumns;
    grid->padding = {0, 0, 10, 14};
    _panel.prizeUIParent = content->transform;
    _panel.prizeUIPrefab = MakeTileTemplate(_page);
}

void BuildPowerPage(Transform* _page, PrizeAndPowersUI& _panel) {
    Label(_page, "Hint", TopBand(0, 40), "Spend tokens on powers", 26, goldText);
    RectTransform* content =
        ScrollView(_page, "Power Shelf", Inset(pageInset, pageInset, 48, pageInset), _panel);
    auto* grid = content->gameObject->AddComponent<GridLayout>();
    grid->cellSize = powerCellSize;
    grid->spacing = powerSpacing;
    grid->columns = 2;
    grid->padding = {0, 0, 12, 12};
    _panel.powerButtonParent = content->transform;
}

void BuildSettings(MachineBuild& _build, Transform* _sheet, PrizeAndPowersUI& _panel) {
    Image* veil = Panel(_sheet, "Settings", Fill(), Panel9(Color::Clear()), Color{0.02f, 0.01f, 0.06f, 0.7f});
    veil->raycastTarget = true; // the page below takes no touches meanwhile
    _panel.settingsUI = veil->gameObject;

    Image* card = Panel(veil->transform, "Card", At({0.5f, 0.5f}, {0, 20}, settingsCard),
                        PanelArt::Card(sheetTop, sheetBottom, panelBorder, 24, 4), Color::White());
    card->raycastTarget = true;
    Label(card->transform, "Title", TopBand(16, 56), "Settings", 40, goldText);
    Button* close =
        GlyphButton(card->transform, "Close", At({1, 1}, {-12, -12}, {squareButton, squareButton}, {1, 1}),
                    closeLook, PanelArt::Cross(64, Color::White()));
    close->onClick.AddListener(&_panel, &PrizeAndPowersUI::ToggleSettingsUI);

    // Volume: a speaker and the slider.
    Label(card->transform, "Volume", TopBand(92, 32, 28, 28), "Volume", 26, whiteText,
          TextAnchor::MiddleLeft);
    Panel(card->transform, "Speaker", At({0, 1}, {24, -136}, {48, 48}, {0, 1}),
          PanelArt::Speaker(64, Color::White()), Color::White());
    RectTransform* sliderRect =
        Element(card->transform, "Volume Slider", At({0, 1}, {84, -132}, {348, 56}, {0, 1}));
    auto* slider = sliderRect->gameObject->AddComponent<Slider>();
    Image* track =
        Panel(sliderRect->transform, "Track", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-24, 16}},
              Sprite::RoundedRect({32, 16, 8, Color{0.05f, 0.03f, 0.12f}, Color{0.12f, 0.08f, 0.25f},
                                   Color{1, 1, 1, 0.3f}, 2}),
              Color::White());
    Image* fill = Panel(track->transform, "Fill", {{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}},
                        Sprite::RoundedRect({32, 16, 8, goldText, Color{0.95f, 0.5f, 0.1f}}), Color::White());
    Image* knob =
        Panel(track->transform, "Handle", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {44, 44}},
              Sprite::Circle({64, Color::White(), Color{0.75f, 0.72f, 0.85f}, Color{0.95f, 0.6f, 0.15f}, 5}),
              Color::White());
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = knob->GetComponent<RectTransform>();
    slider->targetGraphic = knob;
    slider->tintChildren = false;
    // The slider's value becomes the volume of the source every coin sound plays through, as a
    // loaded volume does; then the controller takes it up.
    slider->onValueChanged.AddListener([](float _v) {
        AudioController* audio = AudioController::Instance();
        audio->LoadVolume(_v);
        audio->UpdateVolume();
    });
    for (AudioController* audio : _build.scene.FindObjectsOfType<AudioController>()) {
        audio->volumeSlider = slider;
        slider->SetValueWithoutNotify(audio->volume);
    }

    // The machine's colours: a row of swatches; a gold frame and a tick mark the chosen one.
    Label(card->transform, "Colour", TopBand(214, 32, 28, 28), "Machine colour", 26, whiteText,
          TextAnchor::MiddleLeft);
    const auto& colours = MachineMeasures::machineColors;
    const int n = static_cast<int>(colours.size());
    const float gap =
        std::min(18.f, (settingsCard.x - 48 - swatchFrame - (n - 1) * swatchSize) / std::max(1, n - 1));
    const float rowWidth = n * swatchSize + (n - 1) * gap;
    const auto frameSprite = PanelArt::GoldRing(96, 9);
    const auto tick = PanelArt::Check(64, Color::White());
    MachineManager* machine = nullptr;
    for (MachineManager* m : _build.scene.FindObjectsOfType<MachineManager>())
        machine = m;
    for (int i = 0; i < n; ++i) {
        const Color c = colours[static_cast<size_t>(i)];
        const Color light{std::min(1.f, c.r * 1.35f + 0.1f), std::min(1.f, c.g * 1.35f + 0.1f),
                          std::min(1.f, c.b * 1.35f + 0.1f)};
        const float x = -rowWidth * 0.5f + swatchSize * 0.5f + static_cast<float>(i) * (swatchSize + gap);
        Image* face = Panel(
            card->transform, "Swatch", At({0.5f, 1}, {x, -300}, {swatchSize, swatchSize}),
            Sprite::Circle({96, light, Color{c.r * 0.8f, c.g * 0.8f, c.b * 0.8f}, Color{1, 1, 1, 0.9f}, 5}),
            Color::White());
        auto* button = face->gameObject->AddComponent<Button>();
        button->onClick.AddListener(&_panel, &PrizeAndPowersUI::ChooseMachineColour, i);
        Image* frame = Panel(face->transform, "Chosen", At({0.5f, 0.5f}, {0, 0}, {swatchFrame, swatchFrame}),
                             frameSprite, Color::White());
        Panel(frame->transform, "Tick", At({1, 0}, {-4, 4}, {34, 34}), tick, Color::White());
        frame->gameObject->SetActive(i == 0); // the machine starts in its first colour
        if (machine) machine->uiBorders.push_back(frame->gameObject);
    }
    Label(card->transform, "Note", TopBand(370, 30, 20, 20), "Your choices are saved with the game", 19,
          Color{0.8f, 0.78f, 0.95f});
    veil->gameObject->SetActive(false);
}
} // namespace

void BuildPrizePanel(MachineBuild& _build, Transform* _hud, UIManager& _ui) {
    // Everything below the top bar: a veil over the machine that takes the touches, and the sheet.
    Image* root = Panel(_hud, "Prize Panel", {{0, 0}, {1, 1}, {0.5f, 0}, {0, 0}, {0, -topBarHeight}}, nullptr,
                        veilColor);
    root->raycastTarget = true;
    auto* panel = root->gameObject->AddComponent<PrizeAndPowersUI>();
    _ui.prizePanel = root->gameObject;

    // The sheet stands on the bottom of the panel; the panel fits it to the screen when it opens.
    Image* sheet =
        Panel(root->transform, "Sheet",
              At({0.5f, 0}, {0, sheetMargin},
                 {sheetWidth, referenceSize.y - topBarHeight - sheetMargin - sheetTopMargin}, {0.5f, 0}),
              PanelArt::Card(sheetTop, sheetBottom, panelBorder, 28, 4), Color::White());
    panel->sheet = sheet->GetComponent<RectTransform>();
    panel->sheetWidth = sheetWidth;
    panel->sheetMargin = sheetMargin;
    panel->sheetTopMargin = sheetTopMargin;
    sheet->raycastTarget = true;

    // The header: the two page tabs, the settings button and the close button.
    Button* prizesTab = FaceButton(sheet->transform, "Prizes Tab",
                                   At({0, 1}, {pageInset, -headerTop}, {pageTabWidth, headerHeight}, {0, 1}),
                                   prizePageTab, "PRIZES", 28);
    Button* powersTab = FaceButton(
        sheet->transform, "Powers Tab",
        At({0, 1}, {pageInset + pageTabWidth + 8, -headerTop}, {pageTabWidth, headerHeight}, {0, 1}),
        powerPageTab, "POWERS", 28);
    for (Button* tab : {prizesTab, powersTab})
        tab->colors = tabTints;
    prizesTab->onClick.AddListener(panel, &PrizeAndPowersUI::ShowPrizes);
    powersTab->onClick.AddListener(panel, &PrizeAndPowersUI::ShowPowers);
    prizesTab->interactable = false; // the panel opens on its prize page
    panel->mainPrizeTab = prizesTab;
    panel->mainPowerTab = powersTab;

    const float buttonY = -headerTop - (headerHeight - squareButton) * 0.5f;
    Button* close = GlyphButton(sheet->transform, "Close",
                                At({1, 1}, {-pageInset, buttonY}, {squareButton, squareButton}, {1, 1}),
                                closeLook, PanelArt::Cross(64, Color::White()));
    UIManager* ui = &_ui;
    close->onClick.AddListener([ui] { ui->HidePrizePanel(); });
    Button* gear = GlyphButton(
        sheet->transform, "Settings Button",
        At({1, 1}, {-pageInset - squareButton - 10, buttonY}, {squareButton, squareButton}, {1, 1}),
        squareLook, PanelArt::Gear(64, Color::White()));
    gear->onClick.AddListener(panel, &PrizeAndPowersUI::ToggleSettingsUI);

    RectTransform* prizePage = Element(sheet->transform, "Prize Page", Inset(0, 0, pageTop, 0));
    BuildPrizePage(prizePage->transform, *panel);
    panel->prizeUIRoot = prizePage->gameObject;

    RectTransform* powerPage = Element(sheet->transform, "Power Page", Inset(0, 0, pageTop, 0));
    BuildPowerPage(powerPage->transform, *panel);
    panel->powerUIRoot = powerPage->gameObject;
    powerPage->gameObject->SetActive(false);

    BuildSettings(_build, sheet->transform, *panel);

    // The coins of a sale, rising from the sell button over everything on the sheet.
    RectTransform* pop = Element(sheet->transform, "Sale", At({0.5f, 0.5f}, {0, 0}, {150, 56}));
    auto* group = pop->gameObject->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    Panel(pop->transform, "Coin", At({0, 0.5f}, {24, 0}, {46, 46}), CoinArt::Icon(96), Color::White());
    panel->salePopText = Label(pop->transform, "Coins", At({0, 0.5f}, {52, 0}, {98, 56}, {0, 0.5f}), "", 40,
                               goldText, TextAnchor::MiddleLeft);
    panel->salePop = group;
    pop->gameObject->SetActive(false);
    // The panel stays open until the scene loads: its manager wakes then, and closes it.
}

Transform* PowerButtonShelf(const UIManager& _ui) {
    if (!_ui.prizePanel) return nullptr;
    auto* panel = _ui.prizePanel->GetComponent<PrizeAndPowersUI>();
    return panel ? panel->powerButtonParent.Get() : nullptr;
}
