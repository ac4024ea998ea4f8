#pragma once
// The sections of the HUD beyond its bars: each panel or pop-up family is built by a function of
// its own, in a file of its own, called once from BuildMachineHud with the HUD's root and its
// UIManager. Private to Assets/.
#include "Assets/HudKit.h"
#include "platform/core/Math.h"

struct MachineBuild;
class PrizeAndPowersUI;
class Text;
class Transform;
class UIManager;

namespace Hud {
/// The cells of the power page's shelf, in reference units: two columns of them. A power
/// purchase button put on the shelf is stretched to its cell.
inline constexpr Vector2 powerCellSize{228, 150};
} // namespace Hud

/// The prize panel (Assets/HudPrizePanel.cpp): a sheet below the top bar with its prize page
/// (rarity tabs over a scrolling grid of prize tiles), its power page and its settings sub-panel
/// (the volume slider and the machine colour swatches). Sets ui.prizePanel; the panel's own object
/// carries PrizeAndPowersUI and closes itself when the scene loads.
void BuildPrizePanel(MachineBuild& _build, Transform* _hud, UIManager& _ui);

/// Where the power purchase buttons go: the power page's shelf, a grid of Hud::powerCellSize
/// cells that lays its children out in sibling order. Call after BuildPrizePanel; none before.
Transform* PowerButtonShelf(const UIManager& _ui);

/// The prize-won pop-up (Assets/HudPrizeShow.cpp): the prize's picture, rarity and name. Sets
/// ui.prizeWonUI.
void BuildPrizeShowPopup(MachineBuild& _build, Transform* _hud, UIManager& _ui);

/// The unstick button in the bottom bar, beside the pause button.
void BuildUnstickButton(Transform* _hud);
/// One purchase button per power, a card of Hud::powerCellSize each, put on _shelf in the order
/// the shelf shows them (the power page's shelf, which lays them out). Nothing when _shelf is none.
void BuildPowerButtons(Transform* _shelf);
/// The power rail (Assets/HudPowerRail.cpp): a row of compact purchase buttons, one per power,
/// docked above the bottom bar. Hidden until the camera's framing finds room for it under the
/// machine (a tall screen), which then shows and sizes it; handed to the framing here.
void BuildPowerRail(MachineBuild& _build, Transform* _hud);
/// The ad button (Assets/HudAds.cpp), beside the prize button: the reward and, on a badge, the
/// allowance. Sets AdManager's adsButtonObject and adsRemainingTxt.
void BuildAdButton(MachineBuild& _build, Transform* _hud, UIManager& _ui);

/// The house advert the local advert SDK shows (Assets/HudAds.cpp): a full-screen sheet for one
/// of the game's powers with its countdown, skip and close controls. Over everything else.
void BuildHouseAd(MachineBuild& _build, Transform* _hud, UIManager& _ui);

/// The tutorial (Assets/HudTutorial.cpp): its pages over a veil that takes every tap, and the
/// stop control. The TutorialManager's own object becomes the tutorial's root. Over the HUD.
void BuildTutorial(MachineBuild& _build, Transform* _hud, UIManager& _ui);

/// A plate with the odds as they stand (Assets/HudStatsPage.cpp): the prize panel's line (prize
/// rarities, coin towers, tokens), or, with _plinkoBoard, each reward's share of the plinko slots
/// as dealt. Returns its text.
Text* BuildOddsLine(Transform* _parent, const Hud::Layout& _l, bool _plinkoBoard);
/// The prize panel's statistics page, _pageTop below the sheet's top; sets the panel's statsUIRoot.
void BuildStatsPage(Transform* _sheet, float _pageTop, PrizeAndPowersUI& _panel);
/// The settings' progress code buttons, its message and confirmation, and the reduce motion and
/// vibration switches, from _top down the settings card (about 340 units).
void BuildCareSettings(Transform* _card, float _top);
