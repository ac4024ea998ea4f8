// The prize panel on the whole machine: its rarity tabs and their labels, the tiles and their
// order, selling, the pages and the settings (volume slider, colour swatches), and the prize-won
// pop-up with its timings.
#include "GameFixture.h"

#include "Assets/MachineManager.h"
#include "Assets/Scripts/AdManager.h"
#include "Assets/Scripts/AudioController.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/Prize.h"
#include "Assets/Scripts/PrizeAndPowersUI.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/PrizeShowUI.h"
#include "Assets/Scripts/PrizeUI.h"
#include "Assets/Scripts/UIManager.h"
#include "app/GameInput.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <map>

// Runs the prize panel and the prize-won pop-up on a whole but still machine, with four plain toys
// in place of its own so that counts are known. A test fills the collection with Hold, then calls
// Open, which builds the tiles from it; a Hold made while the panel is open needs a refresh before
// it shows. Results are read from the tiles, the labels and the order under the grid, and taps go
// through the app's own input routing. PrizePopup reuses the same set-up for the pop-up. After
// Restart the tests fetch the managers again instead of using earlier pointers.
class PrizePanel : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Set before the machine starts, so the HUD is built for this size. 540 is also the width
        // the finger-size test divides by, which makes its scale 1 here.
        Screen::SetSize(540, 960);
        StartStillMachine();
        ui = UIManager::Instance();
        panel = PrizeAndPowersUI::Instance();
        prizes = PrizeManager::Instance();
        // Four toys of our own, so the counts below do not follow the machine's own set.
        prizes->possiblePrizes.clear();
        // Four toys in three rarities give the 12 tiles the tests count on. "Crown (Gold)" has a
        // parenthesis in its own name, to tell the tile's full name from a shortened one.
        for (const char* name : {"Duck", "Robot", "Rocket", "Crown (Gold)"}) {
            GameObject* toy = scene->CreateObject(name);
            toy->SetActive(false);
            auto* prize = toy->AddComponent<Prize>();
            prize->prizeSprite = Sprite::Circle({});
            prizes->possiblePrizes.push_back(toy->transform);
        }
        // Starts from nothing found, so what a test holds is exactly what it adds.
        prizes->prizeCollections.clear();
    }
    // _index is the toy's place in possiblePrizes and is not checked, so a test can hold a toy
    // that does not exist. Entries are appended: the second Hold of a test is prizeCollections[1].
    void Hold(int _index, PrizeType _type, int _count) {
        prizes->prizeCollections.push_back({_index, _count, false, _type});
    }
    // The frame after showing lets the panel's layout and first step of its slide run before a
    // test reads it.
    void Open() {
        ui->ShowPrizePanel();
        Frame();
    }
    // _index is the toy's number, not its place on the screen: sorting changes what Shown returns
    // but not this. A number out of range throws from at().
    PrizeUI* Tile(PrizeType _type, int _index) const {
        return panel->PrizeUIsOf(_type).at(static_cast<size_t>(_index)).Get();
    }
    /// The active tiles under the grid in their order, as "name:count".
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        Transform* grid = panel->prizeUIParent.Get();
        for (int i = 0; i < grid->ChildCount(); ++i) {
            GameObject* go = grid->GetChild(i)->gameObject;
            // Tiles that the chosen tab hides are left out, so the size of the result is the
            // number of tiles on view.
            if (!go->ActiveSelf()) continue;
            const PrizeUI* t = go->GetComponent<PrizeUI>();
            // The rarity is written as its number between name and count: "Robot/2:5" is an epic
            // Robot held five times, since COMMON, RARE and EPIC are 0, 1 and 2.
            out.push_back(t->prizeName + "/" + std::to_string(int(t->Type())) + ":" +
                          std::to_string(t->count));
        }
        return out;
    }
    /// Taps a control through the same path as a finger.
    void Tap(const Component& _control) {
        const auto c = _control.GetComponent<RectTransform>()->ScreenCorners();
        // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the control.
        const Vector2 centre = (c[0] + c[2]) * 0.5f;
        GameInput input; // the app's routing: the HUD first, then the game
        // Press and release fall in separate frames, as with a real finger, so the HUD handles
        // each on its own.
        input.PointerDown(centre);
        Frame();
        input.PointerUp(centre);
        Frame();
    }

    UIManager* ui = nullptr;
    PrizeAndPowersUI* panel = nullptr;
    PrizeManager* prizes = nullptr;
};

TEST_F(PrizePanel, TheManagerIsReachableWhileThePanelIsClosed) {
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject, ui->prizePanel.Get());
    EXPECT_FALSE(ui->prizePanel->ActiveSelf());
    EXPECT_EQ(panel->panelOpens, 0);
}

TEST_F(PrizePanel, TabLabelsCountFoundPairsAgainstTheToysAndTabsPickTheirRarities) {
    Hold(0, PrizeType::COMMON, 3);
    Hold(1, PrizeType::COMMON, 1);
    Hold(2, PrizeType::COMMON, 1);
    Hold(0, PrizeType::RARE, 1);
    Hold(9, PrizeType::EPIC, 1); // a toy this machine does not have
    Open();
    // Labels count different toys, not copies: three common toys are held, five pieces in all, and
    // the label says 3. The epic entry for toy 9 adds nothing, as the list ends at 3.
    EXPECT_EQ(panel->commonTabText->text, "Common\n3/4");
    EXPECT_EQ(panel->rareTabText->text, "Rare\n1/4");
    EXPECT_EQ(panel->epicTabText->text, "Epic\n0/4");

    // Each pair is a tab and the tiles it must show. Tab 7 does not exist: it shows none, and all
    // four buttons stay pressable because none of them is the chosen one.
    const std::pair<int, size_t> tabs[] = {{0, 12}, {1, 4}, {2, 4}, {3, 4}, {7, 0}};
    for (auto [tab, tiles] : tabs) {
        // There is no button for tab 7, so the clamp presses the last one instead; the direct call
        // after it then sets the tab being tested.
        panel->prizeTabs[size_t(std::clamp(tab, 0, 3))]->Press();
        panel->ShowPrizeTab(tab);
        EXPECT_EQ(Shown().size(), tiles) << tab;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(panel->prizeTabs[size_t(i)]->interactable, i != tab) << tab;
    }
    panel->ShowPrizeTab(2);
    for (const std::string& s : Shown())
        EXPECT_NE(s.find("/1:"), std::string::npos) << s; // rare tiles only
}

TEST_F(PrizePanel, ATileShowsNotFoundHeldOnceOrHeldTwiceWithItsBadgeAndPrice) {
    // Covers the steps at which a tile changes: none held is dark and nameless, one has a name but
    // no badge or sell button, and two or more have both.
    Hold(1, PrizeType::COMMON, 1);
    Hold(2, PrizeType::RARE, 2);
    Hold(3, PrizeType::EPIC, 4);
    Open();
    const PrizeUI* missing = Tile(PrizeType::COMMON, 0);
    EXPECT_EQ(missing->nameText->text, "NOT FOUND");
    EXPECT_EQ(missing->img->color, missing->inactiveColor);
    EXPECT_EQ(missing->BG->color, missing->inactiveColor);
    EXPECT_FALSE(missing->countObject->ActiveSelf());
    EXPECT_FALSE(missing->sellBtn->ActiveSelf());

    const PrizeUI* once = Tile(PrizeType::COMMON, 1);
    EXPECT_EQ(once->nameText->text, "Robot");
    EXPECT_EQ(once->img->color, once->activeImgColor);
    EXPECT_EQ(once->img->sprite, prizes->possiblePrizes[1]->GetComponent<Prize>()->prizeSprite);
    EXPECT_FALSE(once->countObject->ActiveSelf());
    EXPECT_FALSE(once->sellBtn->ActiveSelf());

    const PrizeUI* twice = Tile(PrizeType::RARE, 2);
    EXPECT_TRUE(twice->countObject->ActiveSelf());
    EXPECT_EQ(twice->countText->text, "2");
    EXPECT_TRUE(twice->sellBtn->ActiveSelf());

    // Price and frame by rarity: common plain, rare chrome, epic gold.
    const std::tuple<PrizeType, const char*, bool, bool> looks[] = {{PrizeType::COMMON, "5", false, false},
                                                                    {PrizeType::RARE, "10", true, false},
                                                                    {PrizeType::EPIC, "20", false, true}};
    // The common and rare Crown are not held here, only the epic one, so this also shows that
    // price and frame follow the rarity and not the count.
    for (auto [type, price, rare, epic] : looks) {
        const PrizeUI* t = Tile(type, 3);
        EXPECT_EQ(t->sellTokenText->text, price);
        EXPECT_EQ(t->rareBorder->ActiveSelf(), rare);
        EXPECT_EQ(t->epicBorder->ActiveSelf(), epic);
    }
    // The tile keeps the whole name, while the pop-up cuts it at the first parenthesis.
    EXPECT_EQ(Tile(PrizeType::EPIC, 3)->nameText->text, "Crown (Gold)");
}

TEST_F(PrizePanel, TilesAreSortedByCountHighestFirstEqualCountsKeepingTheirOrder) {
    Hold(2, PrizeType::COMMON, 2);
    Hold(1, PrizeType::EPIC, 5);
    Hold(3, PrizeType::RARE, 2);
    Hold(0, PrizeType::RARE, 1);
    Open();
    const std::vector<std::string> all = Shown();
    ASSERT_EQ(all.size(), 12u);
    EXPECT_EQ(all[0], "Robot/2:5");
    EXPECT_EQ(all[1], "Rocket/0:2"); // common before rare: the order they were shown in
    EXPECT_EQ(all[2], "Crown (Gold)/1:2");
    EXPECT_EQ(all[3], "Duck/1:1");
    // The other eight tiles must be at zero. Looking at the last digit is enough because no count
    // in this test reaches 10.
    for (size_t i = 4; i < all.size(); ++i)
        EXPECT_EQ(all[i].back(), '0') << all[i];
    panel->ShowPrizeTab(2);
    // With a single rarity on view, the two toys at zero fall back to the order of the toy list,
    // Robot before Rocket.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Crown (Gold)/1:2", "Duck/1:1", "Robot/1:0", "Rocket/1:0"}));
}

TEST_F(PrizePanel, SellingARareHeldTwicePaysTenFlyingCoinsAndKeepsTheLastOne) {
    Hold(0, PrizeType::COMMON, 3);
    Hold(2, PrizeType::RARE, 2);
    Open();
    CoinManager* coins = CoinManager::Instance();
    const int bank = coins->coinsRemaining;
    const float xp = coins->XP;
    // Kept to compare after the sale: the toy sold is still held once, so the found counts must
    // not move.
    const std::string labels = panel->commonTabText->text + panel->rareTabText->text;
    PrizeUI* tile = Tile(PrizeType::RARE, 2);
    ASSERT_EQ(Shown()[1], "Rocket/1:2");

    Tap(*tile->sellBtn->GetComponent<Button>()); // through the finger's path
    // Entry 1 is the rare Rocket, the second Hold above.
    EXPECT_EQ(prizes->prizeCollections[1].prizeCount, 1);
    EXPECT_EQ(tile->count, 1);
    EXPECT_FALSE(tile->sellBtn->ActiveSelf());
    EXPECT_FALSE(tile->countObject->ActiveSelf());
    EXPECT_EQ(panel->prizesSold, 1);
    EXPECT_EQ(Shown()[0], "Duck/0:3");
    // With one left the Rocket still comes before the tiles at zero, so the sale leaves it in
    // second place.
    EXPECT_EQ(Shown()[1], "Rocket/1:1");
    EXPECT_EQ(panel->commonTabText->text + panel->rareTabText->text, labels);
    EXPECT_TRUE(panel->salePop->gameObject->ActiveSelf());
    EXPECT_EQ(panel->salePopText->text, "+10");

    // The coins arrive one by one at the counter, the last 0.5 + 0.9 s after the sale, with no XP.
    EXPECT_GT(ui->IconsInFlight(), 0);
    // 1.6 s is past the last coin's arrival at 1.4 s, so the bank can be compared with the full
    // price.
    Advance(1.6f);
    EXPECT_EQ(coins->coinsRemaining, bank + 10);
    EXPECT_EQ(coins->XP, xp);
    EXPECT_EQ(ui->IconsInFlight(), 0);
    EXPECT_FALSE(panel->salePop->gameObject->ActiveSelf()) << "the sale's coins faded away";

    // The last one is never sold, even by a tile that still shows two.
    tile->Sell();
    tile->UpdateCount(2);
    tile->Sell();
    Advance(1.6f);
    EXPECT_EQ(prizes->prizeCollections[1].prizeCount, 1);
    EXPECT_EQ(coins->coinsRemaining, bank + 10);
    EXPECT_EQ(panel->prizesSold, 1);
    EXPECT_FALSE(tile->sellBtn->ActiveSelf()) << "the stale tile is shown afresh";
}

TEST_F(PrizePanel, EachRaritySellsAtItsPrice) {
    const std::pair<PrizeType, int> prices[] = {
        {PrizeType::COMMON, 5}, {PrizeType::RARE, 10}, {PrizeType::EPIC, 20}};
    for (auto [type, price] : prices)
        Hold(1, type, 2);
    Open();
    CoinManager* coins = CoinManager::Instance();
    for (auto [type, price] : prices) {
        const int bank = coins->coinsRemaining;
        Tile(type, 1)->Sell();
        // Coins land 0.1 s apart from 0.5 s on, so a price of 20 has its last one at 0.5 + 1.9 =
        // 2.4 s and the wait is 2.5 s. Each sale has to be paid out before the next bank is read,
        // or its late coins would count towards the wrong rarity.
        Advance(0.5f + 0.1f * float(price));
        EXPECT_EQ(coins->coinsRemaining, bank + price) << int(type);
    }
}

TEST_F(PrizePanel, PagesTabsAndSettingsAcrossClosingAndOpening) {
    Open();
    EXPECT_EQ(panel->panelOpens, 1);
    EXPECT_TRUE(panel->prizeUIRoot->ActiveSelf());
    EXPECT_FALSE(panel->powerUIRoot->ActiveSelf());
    EXPECT_FALSE(panel->mainPrizeTab->interactable);

    Tap(*panel->prizeTabs[3]);
    EXPECT_EQ(panel->CurrentPrizeTab(), 3);
    Tap(*panel->mainPowerTab);
    EXPECT_TRUE(panel->powerUIRoot->ActiveSelf());
    EXPECT_FALSE(panel->prizeUIRoot->ActiveSelf());
    EXPECT_TRUE(panel->mainPrizeTab->interactable);
    EXPECT_FALSE(panel->mainPowerTab->interactable);
    Tap(*panel->mainPrizeTab);
    // Going to the powers page and back resets the rarity tab, unlike closing and reopening the
    // panel, which keeps it as checked below.
    EXPECT_EQ(panel->CurrentPrizeTab(), 0) << "back to the prize page lands on all rarities";

    // Closing and opening keeps the tab and refills it; the settings are hidden each time.
    panel->ShowPrizeTab(2);
    panel->ToggleSettingsUI();
    EXPECT_TRUE(panel->settingsUI->ActiveSelf());
    // Moves the bars away from 1, so that finding them at 1 later proves that opening reset them.
    for (auto& bar : panel->scrollBars)
        bar->SetValue(0.2f);
    ui->HidePrizePanel();
    // Added while the panel is closed, so the Robot can lead the list only if opening fills the
    // tiles again.
    Hold(1, PrizeType::RARE, 2);
    Open();
    EXPECT_EQ(panel->panelOpens, 2);
    EXPECT_EQ(panel->CurrentPrizeTab(), 2);
    EXPECT_FALSE(panel->prizeTabs[2]->interactable);
    EXPECT_EQ(Shown().front(), "Robot/1:2");
    EXPECT_FALSE(panel->settingsUI->ActiveSelf());
    for (auto& bar : panel->scrollBars)
        EXPECT_EQ(bar->Value(), 1.f);
    // The panel was just opened with its settings hidden, so the first call shows them and the
    // second hides them.
    panel->ToggleSettingsUI();
    panel->ToggleSettingsUI();
    EXPECT_FALSE(panel->settingsUI->ActiveSelf());
}

TEST_F(PrizePanel, TouchesOnTheOpenPanelDropNoCoinAndItsCloseButtonClosesIt) {
    Open();
    EXPECT_TRUE(ui->showingUI);
    const int dropped = CoinSpawner::Instance()->DroppedCount();
    Tap(*panel->prizeUIParent->GetComponent<RectTransform>()); // over the grid, in front of the machine
    // Leaves time for a coin to be dropped late, not just in the frame of the touch.
    Advance(0.5f);
    EXPECT_EQ(CoinSpawner::Instance()->DroppedCount(), dropped);
    Button* close = nullptr;
    // The parent's name is checked as well, so that only the close button of the sheet itself is
    // taken.
    for (Button* b : ui->prizePanel->GetComponentsInChildren<Button>())
        if (b->gameObject->name == "Close" && b->transform->Parent()->gameObject->name == "Sheet") close = b;
    ASSERT_NE(close, nullptr);
    Tap(*close);
    EXPECT_FALSE(ui->showingUI);
    EXPECT_FALSE(ui->prizePanel->ActiveSelf());
}

// The open panel is over the whole HUD below the top bar: the bottom bar's buttons (the ad button
// too), the power rail and the notice word are drawn under its sheet, and a tap where the ad button
// stands reaches the sheet, not the button.
TEST_F(PrizePanel, TheOpenPanelCoversTheBottomBarAndTakesItsTouches) {
    AdManager* ads = AdManager::Instance();
    ads->ShowAdButton();
    Frame();
    const auto* adButton = ads->adsButtonObject->GetComponent<RectTransform>();
    const int allowance = ads->adsRemaining;
    // The tap with the panel closed is the control: it proves that this spot hits the button, so
    // an unchanged allowance later can be put down to the panel.
    Tap(*adButton);
    ASSERT_EQ(ads->adsRemaining, allowance - 1) << "with the panel closed, the tap presses the button";
    // Shown again so that the button stands there for the second tap as it did for the first.
    ads->ShowAdButton();
    Open();
    // Lets the sheet finish sliding up before the tap, so that it covers the button's place.
    Advance(0.3f);
    Tap(*adButton);
    EXPECT_EQ(ads->adsRemaining, allowance - 1);
    EXPECT_TRUE(ui->prizePanel->ActiveSelf());
    const int panelIndex = ui->prizePanel->transform->SiblingIndex();
    for (const char* name :
         {"Pause Button", "Prizes Button", "Unstick Button", "Ad Button", "Power Rail", "Notice"}) {
        const Transform* element = ui->transform->Find(name);
        ASSERT_NE(element, nullptr) << name;
        // Sibling indices can be compared only under one parent, where a later sibling is drawn
        // over an earlier one.
        ASSERT_EQ(element->Parent(), ui->transform) << name;
        EXPECT_LT(element->SiblingIndex(), panelIndex) << name << " is drawn under the panel";
    }
}

TEST_F(PrizePanel, EveryControlIsAtLeastAFingerWide) {
    Open();
    panel->ToggleSettingsUI();
    Hold(0, PrizeType::COMMON, 2);
    // The prize was added after opening, so the tiles have to be refreshed by hand. Two of it
    // bring up a sell button, which is then measured with the rest.
    panel->UpdateCurrentPrizePanel();
    Frame();
    // Turns screen pixels back into units of a 540-wide screen, so the limit of 48 does not depend
    // on the screen's size.
    const float scale = float(Screen::Width()) / 540.f;
    int checked = 0;
    for (Selectable* s : ui->prizePanel->GetComponentsInChildren<Selectable>()) {
        // The buttons of the tabs now chosen are skipped here as well, because a chosen tab is not
        // interactable.
        if (!s->IsInteractable()) continue; // the scroll bars only show where the view is
        const auto c = s->GetComponent<RectTransform>()->ScreenCorners();
        EXPECT_GE((c[2].x - c[0].x) / scale, 48.f) << s->gameObject->name;
        EXPECT_GE((c[2].y - c[0].y) / scale, 48.f) << s->gameObject->name;
        ++checked;
    }
    // Guards against a pass in which nearly every control was skipped.
    EXPECT_GT(checked, 10);
}

TEST_F(PrizePanel, OnEveryShapeOfPhoneTheSheetFitsAndTilesFillTheirCells) {
    const Vector2 screens[] = {{1080, 1920}, {1080, 2400}, {720, 1560}, {1536, 2048}};
    for (Vector2 size : screens) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        Screen::SetSize(int(size.x), int(size.y));
        ui->HidePrizePanel();
        Frame(); // the HUD takes the screen's scale before the tiles are made
        Open();
        // Reopening must start the slide from below again, not carry on from where the first one
        // stopped.
        ui->HidePrizePanel(); // an opening cut short mid-slide
        Open();
        // Read one frame after opening, while the sheet is still under way; 0.3 s later it must be
        // higher.
        const float sliding = panel->sheet->ScreenCorners()[0].y;
        Advance(0.3f);
        const auto sheet = panel->sheet->ScreenCorners();
        EXPECT_LT(sliding, sheet[0].y) << "the sheet slides up into place";
        EXPECT_GE(sheet[0].x, 0.f);
        EXPECT_LE(sheet[2].x, size.x);
        EXPECT_GE(sheet[0].y, 0.f);
        auto corners = [](const Component& _c) { return _c.GetComponent<RectTransform>()->ScreenCorners(); };
        EXPECT_LE(corners(*panel->mainPowerTab)[2].x, corners(*panel->settingsUI->transform)[2].x);
        Button* gear = nullptr;
        for (Button* b : ui->prizePanel->GetComponentsInChildren<Button>())
            if (b->gameObject->name == "Settings Button") gear = b;
        ASSERT_NE(gear, nullptr);
        EXPECT_LE(corners(*panel->mainPowerTab)[2].x, corners(*gear)[0].x)
            << "the tabs and buttons do not overlap";

        // Turns the tile's size of 152 by 214 grid units into pixels for this screen: at unit = 2
        // that is 304 by 428, with one pixel allowed for rounding.
        const float unit = panel->prizeUIParent->LossyScale().x; // screen pixels per unit of the grid
        const auto tile = corners(*Tile(PrizeType::COMMON, 0));
        EXPECT_NEAR(tile[2].x - tile[0].x, 152 * unit, 1.f);
        EXPECT_NEAR(tile[2].y - tile[0].y, 214 * unit, 1.f);
    }
}

TEST_F(PrizePanel, TheSlidersValueBecomesTheSavedVolumeAndMovesTheSliderAtTheNextStart) {
    AudioController* audio = AudioController::Instance();
    ASSERT_TRUE(audio->volumeSlider);
    EXPECT_FLOAT_EQ(audio->volumeSlider->Value(), audio->volume);
    // The slider must pass its value on at once; no frame runs before the volume is read.
    audio->volumeSlider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(audio->volume, 0.3f);

    Restart();
    // Fetched anew after the restart, so both values below come from what was saved and not from
    // the object that was changed.
    audio = AudioController::Instance();
    EXPECT_FLOAT_EQ(audio->volume, 0.3f);
    EXPECT_FLOAT_EQ(audio->volumeSlider->Value(), 0.3f);
}

TEST_F(PrizePanel, ASwatchRecoloursTheMachineAndTheChoiceSurvivesARestart) {
    MachineManager* machine = MachineManager::Instance();
    ASSERT_GE(machine->uiBorders.size(), 5u);
    // One index picks both the border and the colour, so the two lists must match in length.
    ASSERT_EQ(machine->uiBorders.size(), machine->colors.size());
    Open();
    panel->ToggleSettingsUI();
    Frame();
    // The border marks the chosen swatch and is a child of it, so the button to tap is on the
    // border's parent.
    Tap(*machine->uiBorders[3]->transform->Parent()->gameObject->GetComponent<Button>());
    EXPECT_EQ(machine->selectedColorIndex, 3);
    EXPECT_EQ(machine->mat->color, machine->colors[3]);
    for (size_t i = 0; i < machine->uiBorders.size(); ++i)
        EXPECT_EQ(machine->uiBorders[i]->ActiveSelf(), i == 3) << i;
    EXPECT_EQ(panel->colourChanges, 1);

    Restart();
    machine = MachineManager::Instance();
    EXPECT_EQ(machine->selectedColorIndex, 3);
    EXPECT_EQ(machine->mat->color, machine->colors[3]);
    for (size_t i = 0; i < machine->uiBorders.size(); ++i)
        EXPECT_EQ(machine->uiBorders[i]->ActiveSelf(), i == 3) << i;
}

// ---------------------------------------------------------------- the prize-won pop-up

class PrizePopup : public PrizePanel {
protected:
    // Makes a bare prize outside possiblePrizes, with the name given in full. The tests add
    // "(Clone)" themselves, the ending that copied toys carry.
    Prize* Body(const char* _name, PrizeType _type) {
        GameObject* go = scene->CreateObject(_name);
        auto* p = go->AddComponent<Prize>();
        p->prizeType = _type;
        p->prizeSprite = Sprite::Circle({});
        return p;
    }
    PrizeShowUI* Popup() const { return ui->prizeWonUI.Get(); }
};

TEST_F(PrizePopup, ShowsTheRarityWordAndTheNameBeforeItsFirstParenthesis) {
    const std::tuple<const char*, PrizeType, const char*> cases[] = {
        {"Robot(Clone)", PrizeType::RARE, "Rare\nRobot"},
        {"Duck(Clone)", PrizeType::COMMON, "Common\nDuck"},
        {"Crown (Gold)(Clone)", PrizeType::EPIC, "Epic\nCrown "},
        {"Gem", static_cast<PrizeType>(7), "Gem"},
    };
    // The Crown's text keeps the space before the parenthesis, since the cut is made exactly
    // there. Rarity 7 is none of the three: it gets no word, no line break and neither frame.
    for (auto [name, type, text] : cases) {
        Prize* prize = Body(name, type);
        ui->ShowPrizeWonUI(prize);
        EXPECT_EQ(Popup()->prizeNameText->text, text);
        EXPECT_EQ(Popup()->prizeImage->sprite, prize->prizeSprite);
        EXPECT_EQ(Popup()->rareBorder->ActiveSelf(), type == PrizeType::RARE);
        EXPECT_EQ(Popup()->epicBorder->ActiveSelf(), type == PrizeType::EPIC);
    }
    EXPECT_TRUE(ui->prizeNotification->ActiveSelf());
    // No time passes between the four showings, so each replaces the one before and is still
    // counted.
    EXPECT_EQ(Popup()->ShownCount(), 4);
}

TEST_F(PrizePopup, GrowsInAndIsHiddenPartWayThroughItsShrink) {
    ui->ShowPrizeWonUI(Body("Duck(Clone)", PrizeType::COMMON));
    Transform* t = Popup()->transform;
    EXPECT_TRUE(Popup()->gameObject->ActiveSelf());
    // The pop-up starts at 0.3 of its size and reaches full size within the 0.22 s that follow.
    EXPECT_NEAR(t->LocalScale().x, 0.3f, 1e-5f);
    Advance(0.22f);
    EXPECT_NEAR(t->LocalScale().x, 1.f, 1e-5f);
    // Subtracting the 0.22 s already spent puts the clock at 3.1 s from the showing. The shrink
    // has begun by then, and the hiding falls between 3.2 and 3.3 s.
    Advance(3.0f - 0.22f + 0.1f); // 3.1 s: shrinking
    EXPECT_TRUE(Popup()->gameObject->ActiveSelf());
    EXPECT_LT(t->LocalScale().x, 1.f);
    Advance(0.1f); // 3.2 s
    EXPECT_TRUE(Popup()->gameObject->ActiveSelf());
    EXPECT_GT(t->LocalScale().x, 0.f) << "the shrink has not finished";
    Advance(0.1f); // 3.3 s
    EXPECT_FALSE(Popup()->gameObject->ActiveSelf());
}

TEST_F(PrizePopup, ASecondPrizeIsCutShortByTheFirstShowingsClose) {
    ui->ShowPrizeWonUI(Body("Duck(Clone)", PrizeType::COMMON));
    Advance(1);
    ui->ShowPrizeWonUI(Body("Robot(Clone)", PrizeType::EPIC));
    EXPECT_EQ(Popup()->prizeNameText->text, "Epic\nRobot");
    // The second showing begins its growth anew, though the pop-up was already at full size.
    EXPECT_NEAR(Popup()->transform->LocalScale().x, 0.3f, 1e-5f);
    // 1 + 2.3 = 3.3 s: the first showing's close still runs and hides the pop-up, so the second
    // prize is seen for at most 2.3 s.
    Advance(2.3f); // 3.3 s after the first
    EXPECT_FALSE(Popup()->gameObject->ActiveSelf());
    EXPECT_EQ(Popup()->RunningRoutineCount(), 0) << "hiding ended the second showing's routine";
    // Runs to 5.3 s, past 4.3 s, when the second showing would have closed by its own timing; the
    // pop-up must stay hidden throughout.
    Advance(2);
    EXPECT_FALSE(Popup()->gameObject->ActiveSelf());
}

TEST_F(PrizePanel, TheGridIsBackAtItsTopWheneverThePanelOpens) {
    Open();
    auto* view = panel->prizeUIParent->Parent()->gameObject->GetComponent<ScrollRect>();
    ASSERT_NE(view, nullptr);
    // 0 is the bottom of the grid and 1 its top.
    view->SetVerticalNormalizedPosition(0);
    Advance(0.2f);
    // Checks that the grid really moved. If all the tiles fitted in the view, the final check
    // would prove nothing.
    ASSERT_LT(view->VerticalNormalizedPosition(), 0.05f) << "twelve tiles are more than the view holds";
    ui->HidePrizePanel();
    Open();
    Frame();
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 1.f, 1e-3f);
}
