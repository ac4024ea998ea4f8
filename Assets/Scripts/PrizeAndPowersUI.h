#pragma once
// PrizeAndPowersUI: the prize panel. It sits on the panel's own object, so it wakes with the scene
// and closes the panel, and every time the HUD opens the panel it refills the tab last chosen.
// Two pages: the prize page (four rarity tabs over a scrolling grid of tiles, one set of tiles
// per rarity, made on first use) and the power page (a shelf that holds the power purchase
// buttons). A settings sub-panel (volume, machine colour) is toggled inside it.
#include "Assets/Scripts/PrizeType.h"
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

class Button;
class CanvasGroup;
class PrizeUI;
class RectTransform;
class Scrollbar;
class Text;

class PrizeAndPowersUI : public SceneSingleton<PrizeAndPowersUI> {
public:
    Ref<GameObject> prizeUIRoot;  // the prize page
    Ref<GameObject> powerUIRoot;  // the power page
    Ref<Transform> prizeUIParent; // the parent of every prize tile (the grid)
    /// The tile template, carrying a PrizeUI; inactive, outside the grid.
    Ref<GameObject> prizeUIPrefab;
    /// The scroll bars reset to the top when the panel opens, a page is chosen or a tab is filled.
    std::vector<Ref<Scrollbar>> scrollBars;
    /// The rarity tabs, by tab index: 0 all rarities, 1 common, 2 rare, 3 epic.
    std::vector<Ref<Button>> prizeTabs;
    Ref<Button> mainPrizeTab;
    Ref<Button> mainPowerTab;
    Ref<GameObject> settingsUI;
    Ref<Text> commonTabText;
    Ref<Text> rareTabText;
    Ref<Text> epicTabText;
    /// The power page's shelf: a grid that lays the power purchase buttons out in sibling order.
    Ref<Transform> powerButtonParent;
    /// The sheet that holds the pages, laid out for sheetWidth reference units: on a screen too
    /// narrow for it, it is scaled down to fit, and on a wider one it widens. It stands on the
    /// bottom of the panel's area, sheetMargin from its sides and bottom and sheetTopMargin from
    /// its top. May be none (the scene's layout stands).
    Ref<RectTransform> sheet;
    float sheetWidth = 524;
    float sheetMargin = 8;
    float sheetTopMargin = 4;
    /// When the panel opens, the sheet slides up this far (reference units) into place, over slideTime
    /// seconds.
    float slideDistance = 48;
    float slideTime = 0.18f;
    /// A "+coins" that rises from a sold tile's button and fades, over a fading group; either may
    /// be none (no such feedback).
    Ref<CanvasGroup> salePop;
    Ref<Text> salePopText;

    void Awake() override;
    void OnEnable() override;
    /// Fits the sheet again when the screen changed shape.
    void Update() override;

    /// The page buttons.
    void ShowPrizes();
    void ShowPowers();
    /// A rarity tab; an index outside 0..3 shows no tiles.
    void ShowPrizeTab(int _tabIndex);
    /// Refills the current tab (the sort follows new counts) and the tab labels.
    void UpdateCurrentPrizePanel();
    void ToggleSettingsUI();
    /// A colour swatch of the settings: recolours the machine (its choice is saved with the game).
    void ChooseMachineColour(int _colourIndex);

    /// Shows the coins a sale pays rising from _from (the sell button), while they fly to the counter.
    void ShowSale(int _coins, const Transform& _from);

    int CurrentPrizeTab() const { return currentPrizeTab; }
    /// The tile set of a rarity, in prize order; empty until first shown.
    const std::vector<Ref<PrizeUI>>& PrizeUIsOf(PrizeType _type) const;

    // Counters for the statistics line.
    int panelOpens = 0;
    int prizesSold = 0;
    int colourChanges = 0;

private:
    void FitSheet();
    void ResetScrollBars();
    void PopulatePrizePanel(int _tabIndex);
    void UpdatePrizeTabTexts();
    void DisplayPrizeUIsOfType(PrizeType _type);
    std::vector<Ref<PrizeUI>>& GetPrizeUIs(PrizeType _type);
    void CreatePrizeUIsOfType(PrizeType _type);

    int currentPrizeTab = 0;
    Vector2 fittedArea{-1, -1};
    std::vector<Ref<PrizeUI>> commonPrizeUIs;
    std::vector<Ref<PrizeUI>> rarePrizeUIs;
    std::vector<Ref<PrizeUI>> epicPrizeUIs;
};
