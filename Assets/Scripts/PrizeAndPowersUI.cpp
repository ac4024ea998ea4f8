/*
 * Fills and lays out the prize panel. Opening it fits the sheet, starts the slide and refills the
 * remembered tab; choosing a tab does the same refill. A refill hides the whole grid, updates the
 * tiles of the wanted rarities from the prize manager's collection, and then sorts those left
 * active by count. Each rarity's tiles are made the first time they are needed and reused
 * afterwards. A tile's place in its set doubles as the prize index, which ties the tiles to the
 * manager's prize list.
 */
#include "Assets/Scripts/PrizeAndPowersUI.h"

#include "Assets/MachineManager.h"
#include "Assets/Scripts/Prize.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/PrizeUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace {
constexpr int tabCount = 4;

// The result is null for a pair that has no entry. It points into the collection itself, so it
// must not be kept across a change to that vector.
const PrizeCollectionData* FindEntry(const std::vector<PrizeCollectionData>& _collection, int _prizeIndex,
                                     PrizeType _type) {
    for (const PrizeCollectionData& e : _collection)
        if (e.prizeIndex == _prizeIndex && e.prizeType == _type) return &e;
    return nullptr;
}
} // namespace

void PrizeAndPowersUI::Awake() {
    SceneSingleton::Awake();
    if (!gameObject || gameObject->IsDestroying()) return;
    // The panel wakes with the scene, so the manager is there from the start, and stays closed
    // until the HUD opens it.
    gameObject->SetActive(false);
}

void PrizeAndPowersUI::OnEnable() {
    ++panelOpens;
    FitSheet();
    if (sheet) {
        // The sheet slides up into its place (where it stands even if the last opening was cut
        // short). The tween is the panel's own: the sheet below is not yet active at this point.
        sheet->SetAnchoredPosition({0, sheetMargin});
        Transform* t = sheet->transform;
        // The rest position is read after the anchored position is set and before the sheet is
        // lowered; read later, it would include the slide offset and the sheet would settle too
        // low.
        const Vector3 rest = t->LocalPosition();
        t->SetLocalPosition(rest - Vector3(0, slideDistance, 0));
        // The tween runs an offset from -slideDistance to 0 (from -48 to 0 by default) and adds it
        // to the rest position, so the last step lands exactly on rest.
        const float from = -slideDistance;
        Tween::Float(
            *this, [from] { return from; },
            [t, rest](float _offset) { t->SetLocalPosition(rest + Vector3(0, _offset, 0)); }, 0, slideTime)
            .SetEase(Ease::OutCubic);
    }
    ResetScrollBars();
    PopulatePrizePanel(currentPrizeTab);
    UpdatePrizeTabTexts();
    if (settingsUI) settingsUI->SetActive(false);
}

void PrizeAndPowersUI::Update() {
    FitSheet();
}

void PrizeAndPowersUI::FitSheet() {
    RectTransform* rect = sheet.Get();
    if (!rect) return;
    const Vector2 area = rect->ParentRect().Size();
    // Update calls this every frame, so an unchanged area ends here. An area without size is not
    // remembered, which lets a later frame fit the sheet once the layout has given it one.
    if (area == fittedArea || area.x <= 0 || area.y <= 0) return;
    fittedArea = area;
    // Tall phones give the HUD fewer reference units across than the sheet was laid out for.
    const float room = area.x - 2 * sheetMargin;
    // On an area 420 wide and 900 high the room is 404, so the scale is 404 / 524, about 0.77. The
    // sheet keeps its 524 units and its height is divided by the scale, about 1152, so that it
    // covers 888 on screen. On an area 600 wide the scale stays 1 and the sheet widens to 584.
    const float scale = std::min(1.f, room / sheetWidth);
    rect->transform->SetLocalScale(Vector3(scale, scale, 1));
    rect->sizeDelta = {std::max(sheetWidth, room), (area.y - sheetMargin - sheetTopMargin) / scale};
    rect->SetAnchoredPosition({0, sheetMargin});
}

// ---------------------------------------------------------------- pages and tabs

void PrizeAndPowersUI::ShowPowers() {
    ResetScrollBars();
    prizeUIRoot->SetActive(false);
    powerUIRoot->SetActive(true);
    mainPrizeTab->interactable = true;
    mainPowerTab->interactable = false;
}

void PrizeAndPowersUI::ShowPrizes() {
    ResetScrollBars();
    prizeUIRoot->SetActive(true);
    powerUIRoot->SetActive(false);
    mainPrizeTab->interactable = false;
    mainPowerTab->interactable = true;
    // Coming back to the prize page selects the tab of all rarities, whichever was chosen before,
    // and refills the grid.
    ShowPrizeTab(0);
}

// The chosen tab's button is the one that cannot be pressed. An index outside the list leaves all
// the buttons pressable, and it is still remembered, so later refills use it too.
void PrizeAndPowersUI::ShowPrizeTab(int _tabIndex) {
    for (auto& tab : prizeTabs)
        if (tab) tab->interactable = true;
    if (_tabIndex >= 0 && _tabIndex < static_cast<int>(prizeTabs.size()) && prizeTabs[size_t(_tabIndex)])
        prizeTabs[size_t(_tabIndex)]->interactable = false;
    PopulatePrizePanel(_tabIndex);
    currentPrizeTab = _tabIndex;
}

void PrizeAndPowersUI::UpdateCurrentPrizePanel() {
    PopulatePrizePanel(currentPrizeTab);
    UpdatePrizeTabTexts();
}

void PrizeAndPowersUI::ToggleSettingsUI() {
    settingsUI->SetActive(!settingsUI->ActiveSelf());
}

void PrizeAndPowersUI::ChooseMachineColour(int _colourIndex) {
    MachineManager::Instance()->ChangeColour(_colourIndex);
    ++colourChanges;
}

void PrizeAndPowersUI::ShowSale(int _coins, const Transform& _from) {
    CanvasGroup* group = salePop.Get();
    if (!group || !salePopText) return;
    Transform& pop = *group->transform;
    // A second sale may come while the last pop-up is still fading. Without this, the old fade
    // would go on lowering alpha and its completion would hide the new pop-up early.
    Tween::KillAll(*group->gameObject);
    group->gameObject->SetActive(true);
    salePopText->text = "+" + std::to_string(_coins);
    pop.SetPosition(_from.Position());
    // The height is taken after the move to the button, so the rise of 110 starts there and not
    // where the last pop-up ended.
    const float y = pop.LocalPosition().y;
    group->alpha = 1;
    pop.SetLocalScale(Vector3(0.5f));
    Tween::Scale(pop, 1, 0.25f).SetEase(Ease::OutBack);
    Tween::LocalMoveY(pop, y + 110, 1.0f).SetEase(Ease::OutCubic);
    // The fade waits 0.65 s and lasts 0.35 s, so it ends together with the 1 s rise, and the
    // object is then switched off.
    Tween::Float(
        *group, [group] { return group->alpha; }, [group](float _a) { group->alpha = _a; }, 0, 0.35f)
        .SetDelay(0.65f)
        .OnComplete([group] { group->gameObject->SetActive(false); });
}

// ---------------------------------------------------------------- filling a tab

void PrizeAndPowersUI::ResetScrollBars() {
    for (auto& bar : scrollBars)
        if (bar) bar->SetValue(1);
}

void PrizeAndPowersUI::PopulatePrizePanel(int _tabIndex) {
    Transform* parent = prizeUIParent.Get();
    // Everything is hidden first because the grid holds the tiles of all three rarities, and the
    // sort below takes the active ones only.
    for (int i = 0; i < parent->ChildCount(); ++i)
        parent->GetChild(i)->gameObject->SetActive(false);

    if (_tabIndex >= 0 && _tabIndex < tabCount) {
        if (_tabIndex == 0 || _tabIndex == 1) DisplayPrizeUIsOfType(PrizeType::COMMON);
        if (_tabIndex == 0 || _tabIndex == 2) DisplayPrizeUIsOfType(PrizeType::RARE);
        if (_tabIndex == 0 || _tabIndex == 3) DisplayPrizeUIsOfType(PrizeType::EPIC);
    }

    // The most held first; tiles with equal counts keep their order.
    std::vector<std::pair<Transform*, int>> shown;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        Transform* child = parent->GetChild(i);
        if (!child->gameObject->ActiveSelf()) continue;
        const PrizeUI* tile = child->gameObject->GetComponent<PrizeUI>();
        shown.emplace_back(child, tile ? tile->count : 0);
    }
    std::stable_sort(shown.begin(), shown.end(),
                     [](const auto& _a, const auto& _b) { return _a.second > _b.second; });
    // Indices are given from the front in ascending order, so a placed tile is not displaced by
    // the next one and the hidden tiles end up behind. Counts of 2, 5 and 2 become 5, 2, 2.
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i].first->SetSiblingIndex(static_cast<int>(i));

    ResetScrollBars();
}

void PrizeAndPowersUI::DisplayPrizeUIsOfType(PrizeType _type) {
    const auto& collection = PrizeManager::Instance()->prizeCollections;
    std::vector<Ref<PrizeUI>>& tiles = GetPrizeUIs(_type);
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (!tiles[i]) continue;
        const PrizeCollectionData* entry = FindEntry(collection, static_cast<int>(i), _type);
        // A prize without an entry gets a count of 0, which also clears a number left from an
        // earlier refill.
        tiles[i]->UpdateCount(entry ? entry->prizeCount : 0);
    }
}

std::vector<Ref<PrizeUI>>& PrizeAndPowersUI::GetPrizeUIs(PrizeType _type) {
    std::vector<Ref<PrizeUI>>& tiles = _type == PrizeType::EPIC   ? epicPrizeUIs
                                       : _type == PrizeType::RARE ? rarePrizeUIs
                                                                  : commonPrizeUIs;
    // Creation assigns to the same member that tiles refers to, so the reference returned here
    // already holds the new tiles.
    if (tiles.empty()) CreatePrizeUIsOfType(_type);
    return tiles;
}

const std::vector<Ref<PrizeUI>>& PrizeAndPowersUI::PrizeUIsOf(PrizeType _type) const {
    return _type == PrizeType::EPIC ? epicPrizeUIs : _type == PrizeType::RARE ? rarePrizeUIs : commonPrizeUIs;
}

void PrizeAndPowersUI::CreatePrizeUIsOfType(PrizeType _type) {
    const auto& templates = PrizeManager::Instance()->possiblePrizes;
    std::vector<Ref<PrizeUI>> tiles;
    for (size_t i = 0; i < templates.size(); ++i) {
        // Made at the root and then put in the grid keeping its own scale: the canvas's scale
        // must not shrink the new tile.
        GameObject* made = gameObject->GetScene().Instantiate(*prizeUIPrefab);
        made->transform->SetParent(prizeUIParent.Get(), false);
        auto* tile = made->GetComponent<PrizeUI>();
        if (!tile) continue;
        std::shared_ptr<Sprite> picture;
        std::string name;
        // An empty place in the prize list still gets a tile, with no name or picture, so the
        // tiles after it keep matching their prize indices.
        if (const Transform* prize = templates[i].Get()) {
            name = prize->gameObject->name;
            if (const auto* p = prize->gameObject->GetComponentInChildren<Prize>(true))
                picture = p->prizeSprite;
        }
        tile->Populate(picture, name, 0, _type, static_cast<int>(i));
        tiles.push_back(tile);
    }
    (_type == PrizeType::EPIC   ? epicPrizeUIs
     : _type == PrizeType::RARE ? rarePrizeUIs
                                : commonPrizeUIs) = std::move(tiles);
}

// ---------------------------------------------------------------- tab labels

void PrizeAndPowersUI::UpdatePrizeTabTexts() {
    const auto& prizes = *PrizeManager::Instance();
    const int templateCount = static_cast<int>(prizes.possiblePrizes.size());
    // These count entries, not prizes held: three copies of one common prize add 1 to the common
    // tab, and with 12 prizes in the list it would read 1/12.
    int found[3] = {0, 0, 0};
    for (const PrizeCollectionData& e : prizes.prizeCollections) {
        const int type = static_cast<int>(e.prizeType);
        // An entry for a prize the machine no longer has does not count towards the set.
        if (type < 0 || type > 2 || e.prizeIndex < 0 || e.prizeIndex >= templateCount) continue;
        ++found[type];
    }
    const std::string of = "/" + std::to_string(templateCount);
    if (commonTabText) commonTabText->text = "Common\n" + std::to_string(found[0]) + of;
    if (rareTabText) rareTabText->text = "Rare\n" + std::to_string(found[1]) + of;
    if (epicTabText) epicTabText->text = "Epic\n" + std::to_string(found[2]) + of;
}
