// The prize panel's honest side: the odds lines (on the prize page and over the plinko board),
// the statistics page, and the settings' progress code and comfort switches.
#include "Assets/HudKit.h"
#include "Assets/HudPanelArt.h"
#include "Assets/HudSections.h"

#include "Assets/Scripts/CareSettingsUI.h"
#include "Assets/Scripts/OddsLabel.h"
#include "Assets/Scripts/PrizeAndPowersUI.h"
#include "Assets/Scripts/StatsPageUI.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Hud;

namespace {
// Builds three separate pieces of interface and wires each to the component that drives it: a
// plate for the odds, the statistics page and a block of the settings card. Labels that change are
// created empty or with a placeholder, then handed to OddsLabel, StatsPageUI or CareSettingsUI.
// Rows are placed by their distance below the parent's top with TopBand. CaptionButton and
// SwitchRow supply the buttons, whose clicks go to methods of CareSettingsUI.
constexpr Color rowColor{0.04f, 0.02f, 0.1f, 0.55f};
constexpr Color captionText{0.86f, 0.84f, 0.97f};
constexpr Color oddsText{0.95f, 0.93f, 1.0f};
constexpr Color copyTop{0.45f, 0.8f, 1.0f}, copyBottom{0.12f, 0.42f, 0.8f};
constexpr Color pasteTop{1.0f, 0.7f, 0.25f}, pasteBottom{0.8f, 0.32f, 0.04f};
constexpr Color replaceTop{1.0f, 0.45f, 0.4f}, replaceBottom{0.72f, 0.1f, 0.14f};
constexpr Color plainTop{0.6f, 0.5f, 0.9f}, plainBottom{0.3f, 0.2f, 0.6f};
constexpr float rowHeight = 34, rowGap = 4;

// A band across the parent's width, _top below its upper edge, inset by _left and _right. Unequal
// insets shift the centre: with 28 and 150 the band is 178 narrower than the parent and moves 61
// to the left, which leaves exactly 28 and 150 free at the sides.
Layout TopBand(float _top, float _height, float _left = 0, float _right = 0) {
    return {{0, 1}, {1, 1}, {0.5f, 1}, {(_left - _right) * 0.5f, -_top}, {-(_left + _right), _height}};
}

Button* CaptionButton(Transform* _parent, const char* _name, const Layout& _l, Color _top, Color _bottom,
                      const std::string& _caption, float _size) {
    Image* face = Panel(_parent, _name, _l, GlossyButton(_top, _bottom), Color::White());
    auto* button = face->gameObject->AddComponent<Button>();
    // The label keeps 6 units free at each side and 3 above and below; longer captions shrink,
    // down to size 12.
    Text* label = Label(face->transform, "Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -6}}, _caption,
                        _size, whiteText);
    label->bestFit = true;
    label->minFontSize = 12;
    label->lineSpacing = 0.9f;
    return button;
}

/// A switch row: its word on the left, a button on the right whose label says ON or OFF.
Text* SwitchRow(Transform* _card, const char* _name, float _top, const std::string& _caption,
                CareSettingsUI& _care, void (CareSettingsUI::*_toggle)()) {
    // The caption stops 150 from the right edge; the button reaches in 28 + 110 = 138, so 12 units
    // stay between them.
    Label(_card, _name, TopBand(_top, 52, 28, 150), _caption, 24, whiteText, TextAnchor::MiddleLeft);
    Button* button = CaptionButton(_card, "Switch", At({1, 1}, {-28, -_top}, {110, 52}, {1, 1}), plainTop,
                                   plainBottom, "OFF", 22);
    button->onClick.AddListener(&_care, _toggle);
    // Finds the label CaptionButton made, the only Text under the button, so the caller can keep
    // it as the place for the state's word.
    return button->GetComponentInChildren<Text>();
}
} // namespace

Text* BuildOddsLine(Transform* _parent, const Layout& _l, bool _plinkoBoard) {
    Image* plate = Panel(_parent, "Odds", _l, Panel9(Color{1, 1, 1, 0.18f}), rowColor);
    Text* text =
        Label(plate->transform, "Text", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -4}}, "", 15, oddsText);
    text->bestFit = true;
    text->minFontSize = 10;
    // The component sits on the plate itself, so hiding or removing the plate takes its OddsLabel
    // along.
    auto* odds = plate->gameObject->AddComponent<OddsLabel>();
    odds->shows = _plinkoBoard ? OddsLabel::Shows::PlinkoBoard : OddsLabel::Shows::PrizePanel;
    odds->text = text;
    return text;
}

void BuildStatsPage(Transform* _sheet, float _pageTop, PrizeAndPowersUI& _panel) {
    // Moving the centre down by half of _pageTop while shrinking the height by all of it lowers
    // only the top edge. With 100 on a sheet 800 high, the page runs from 100 to 800 below the
    // sheet's top.
    RectTransform* page =
        Element(_sheet, "Stats Page", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -_pageTop * 0.5f}, {0, -_pageTop}});
    auto* ui = page->gameObject->AddComponent<StatsPageUI>();
    Label(page->transform, "Title", TopBand(0, 40), "Your game so far", 28, goldText);
    const std::vector<std::string> captions = StatsPageUI::Captions();
    float y = 46;
    // The first row starts 6 below the 40-high title and each step is 34 + 4 = 38, giving tops of
    // 46, 84, 122 and so on.
    for (const std::string& caption : captions) {
        Image* row =
            Panel(page->transform, "Row", TopBand(y, rowHeight, 12, 12), Panel9(Color::Clear()), rowColor);
        // The caption runs from 14 to 60% of the row, the value from 45% to 14 short of the right
        // end. They share the middle stretch, one set left and the other right.
        Label(row->transform, "Caption", {{0, 0}, {0.6f, 1}, {0, 0.5f}, {14, 0}, {-14, 0}}, caption, 20,
              captionText, TextAnchor::MiddleLeft);
        Text* value = Label(row->transform, "Value", {{0.45f, 0}, {1, 1}, {1, 0.5f}, {-14, 0}, {-14, 0}}, "0",
                            21, whiteText, TextAnchor::MiddleRight);
        value->bestFit = true;
        value->minFontSize = 12;
        // Kept in the order of Captions(), so values[i] belongs to caption i; a row added without
        // its value would shift those after it.
        ui->values.emplace_back(value);
        y += rowHeight + rowGap;
    }
    // After the loop y already includes the last row's gap, so the plate starts 4 + 6 = 10 below
    // that row.
    Image* oddsPlate =
        Panel(page->transform, "Odds", TopBand(y + 6, 96, 12, 12), Panel9(Color{1, 1, 1, 0.18f}), rowColor);
    Text* odds = Label(oddsPlate->transform, "Text", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -8}}, "",
                       16, oddsText);
    odds->bestFit = true;
    odds->minFontSize = 10;
    ui->oddsText = odds;
    _panel.statsUIRoot = page->gameObject;
    page->gameObject->SetActive(false);
}

void BuildCareSettings(Transform* _card, float _top) {
    // Offsets below _top are fixed: heading 0 to 32, code buttons 40 to 100, message 104 to 148,
    // confirmation 150 to 202, switches 210 to 262 and 266 to 318. A taller part has to push down
    // everything after it.
    auto* care = _card->gameObject->AddComponent<CareSettingsUI>();
    Label(_card, "Progress", TopBand(_top, 32, 28, 28), "Progress code", 26, whiteText,
          TextAnchor::MiddleLeft);
    Button* copy = CaptionButton(_card, "Copy Code", At({0, 1}, {28, -_top - 40}, {196, 60}, {0, 1}), copyTop,
                                 copyBottom, "Copy progress code", 19);
    copy->onClick.AddListener(care, &CareSettingsUI::CopyCode);
    // The two code buttons hang from opposite edges and stay apart only on a card at least 28 +
    // 196 + 196 + 28 = 448 wide.
    Button* paste = CaptionButton(_card, "Paste Code", At({1, 1}, {-28, -_top - 40}, {196, 60}, {1, 1}),
                                  pasteTop, pasteBottom, "Paste progress code", 19);
    paste->onClick.AddListener(care, &CareSettingsUI::PasteCode);
    Text* message = Label(_card, "Message", TopBand(_top + 104, 44, 24, 24), "", 16, captionText);
    message->bestFit = true;
    message->minFontSize = 11;
    care->message = message;

    // Replace and Cancel share this parent so that one object shows or hides both. Its space stays
    // reserved while it is hidden, so the switches below don't move.
    RectTransform* confirm = Element(_card, "Confirm", TopBand(_top + 150, 52, 28, 28));
    Button* replace =
        CaptionButton(confirm->transform, "Replace", At({0, 0.5f}, {0, 0}, {220, 52}, {0, 0.5f}), replaceTop,
                      replaceBottom, "Replace my game", 20);
    replace->onClick.AddListener(care, &CareSettingsUI::ConfirmReplace);
    Button* cancel = CaptionButton(confirm->transform, "Cancel", At({1, 0.5f}, {0, 0}, {150, 52}, {1, 0.5f}),
                                   plainTop, plainBottom, "Cancel", 20);
    cancel->onClick.AddListener(care, &CareSettingsUI::CancelReplace);
    care->confirmRow = confirm->gameObject;
    confirm->gameObject->SetActive(false);

    care->reduceMotionState = SwitchRow(_card, "Reduce Motion", _top + 210, "Reduce motion", *care,
                                        &CareSettingsUI::ToggleReduceMotion);
    care->vibrationState =
        SwitchRow(_card, "Vibration", _top + 266, "Vibration", *care, &CareSettingsUI::ToggleVibration);
}
