// The plinko view on every shape of screen: the board, its slot labels, its odds line, the drop
// hint, the level-up banner and the daily pop-up stand clear of each other and of the HUD's bars.
#include "GameFixture.h"

#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/DailyRewardUI.h"
#include "Assets/Scripts/LevelUpUI.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace {
/// A span of screen heights, in pixels from the bottom.
struct Span {
    float lo = INFINITY, hi = -INFINITY;
    void Add(float _y) {
        lo = std::min(lo, _y);
        hi = std::max(hi, _y);
    }
};

Span Of(const Component& _c) {
    Span s;
    for (const Vector2& p : _c.GetComponent<RectTransform>()->ScreenCorners())
        s.Add(p.y);
    return s;
}
} // namespace

class PlinkoLayout : public GameFixture {
protected:
    void TearDown() override {
        Screen::SetSize(540, 960);
        GameFixture::TearDown();
    }
    /// The machine on a W × H screen, a plinko game on with its drop window open, a level-up
    /// banner and the daily pop-up over it.
    void PlayOn(int _w, int _h) {
        Screen::SetSize(_w, _h);
        StartStillMachine();
        DailyPlinkoManager* plinko = DailyPlinkoManager::Instance();
        CoinManager* coins = CoinManager::Instance();
        plinko->StartNewPlinko();
        Advance(2);
        coins->XP = coins->GetXpForCurrentLevel() - 1;
        coins->AddCoinsRemaining(1, true);
        UIManager::Instance()->DisplayDailyReward();
        Advance(2.2f);
    }
    /// The board's whole cabinet (its lid, base, walls, pins) on screen.
    Span Board() const {
        Span s;
        const Camera& cam = *machine.camera;
        for (const MeshRenderer* r :
             DailyPlinkoManager::Instance()->gameObject->GetComponentsInChildren<MeshRenderer>()) {
            const Bounds b = r->WorldBounds();
            for (int i = 0; i < 8; ++i)
                s.Add(cam.WorldToScreenPoint({(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                                              (i & 4) ? b.max.z : b.min.z})
                          .y);
        }
        return s;
    }
    const Transform* Find(const char* _name) const {
        for (Canvas* canvas : scene->FindObjectsOfType<Canvas>())
            if (const Transform* t = canvas->transform->Find(_name)) return t;
        ADD_FAILURE() << "no " << _name;
        return nullptr;
    }
};

// On phones from 9:16 to 22:9, a tablet and landscape screens, with everything the game can show
// over the board at once: from the bottom up, the bottom bar's buttons (the ad button's badge
// too), the odds line, the slot labels, the board, and over it the daily pop-up, then the banner.
TEST_F(PlinkoLayout, TheBoardItsLabelsAndOddsAndThePopUpsClearEachOther) {
    const std::pair<int, int> shapes[] = {{540, 960},   {1080, 2400}, {1080, 2640}, {1536, 2048},
                                          {1920, 1080}, {2400, 1080}, {2048, 1536}};
    for (auto [w, h] : shapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        PlayOn(w, h);
        UIManager* ui = UIManager::Instance();
        Span bar;
        for (const char* name : {"Pause Button", "Unstick Button", "Prizes Button", "Ad Button", "Allowance"})
            bar.Add(Of(*Find(name)).hi);
        const Transform* group = Find("Slot Labels");
        ASSERT_TRUE(group->gameObject->ActiveInHierarchy());
        const Transform* oddsLine = group->Find("Odds");
        ASSERT_NE(oddsLine, nullptr);
        const Span odds = Of(*oddsLine), hint = Of(*Find("Drop Hint")), board = Board();
        const Span daily = Of(*ui->dailyRewardUI), banner = Of(*ui->levelUpUI);
        EXPECT_GT(odds.lo, bar.hi) << "the odds line above the bottom bar";
        int labels = 0;
        for (int i = 0; i < group->ChildCount(); ++i)
            if (const Transform* label = group->GetChild(i); label->gameObject->name == "Slot Label") {
                ++labels;
                EXPECT_GT(Of(*label).lo, odds.hi) << "slot label " << labels << " above the odds line";
                EXPECT_LT(Of(*label).hi, board.hi);
            }
        EXPECT_EQ(labels, static_cast<int>(DailyPlinkoManager::Instance()->plinkoZones.size()));
        EXPECT_LT(board.hi, daily.lo) << "the whole board under the daily pop-up";
        EXPECT_LT(hint.hi, daily.lo) << "the drop hint under the daily pop-up";
        EXPECT_LT(daily.hi, banner.lo) << "the pop-up under the level-up banner";
        EXPECT_LE(banner.hi, static_cast<float>(h));
        // The odds line stays within the screen's width.
        for (const Vector2& p : oddsLine->GetComponent<RectTransform>()->ScreenCorners()) {
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, static_cast<float>(w));
        }
        scene.reset();
        scene = std::make_unique<Scene>();
    }
}
