/*
 * Checks the geometry of UI rectangles: where anchors, pivot and size put them, how the canvas
 * scales them to the screen, and how screen points, clones and grid cells map onto that. Expected
 * screen positions are written as sums, in pixels from the lower left corner, with canvas units
 * already multiplied by the scale factor. Some values are read straight after a setter and others
 * after Load or Frame, because positions have to be right both before and after a layout pass.
 */
#include "HudFixture.h"

#include "platform/ui/GridLayout.h"

namespace {
// Compares each axis on its own, so a wrong x does not hide a wrong y. A failure is reported at
// these lines and not at the caller; in the table tests SCOPED_TRACE tells which case it was.
void ExpectNear(Vector2 _a, Vector2 _b, float _tolerance = 1e-3f) {
    EXPECT_NEAR(_a.x, _b.x, _tolerance);
    EXPECT_NEAR(_a.y, _b.y, _tolerance);
}
} // namespace

class Layout : public HudFixture {};

// A worked case, the top strip: its anchors span the parent's top edge, so the width is 200 + 0
// and the height 0 + 30. The pivot sits at the middle of that edge, moved down by 5, which gives
// (0, 50 - 5) = (0, 45).
TEST_F(Layout, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    struct Case {
        const char* name;
        RectSettings settings;
        Vector2 localPosition; // the pivot, from the parent's pivot
        // In the element's own space, with its pivot as the origin: a 40 x 20 element with pivot
        // (1, 1) starts at (-40, -20).
        Rect rect;
    };
    // Parent: 200 x 100 with its pivot in the middle, so its rectangle is (-100, -50) to (100, 50).
    const Case cases[] = {
        {"middle",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {10, 5}},
         {10, 5},
         {-20, -10, 40, 20}},
        {"top right corner", {{1, 1}, {1, 1}, {1, 1}, {40, 20}, {-10, -10}}, {90, 40}, {-40, -20, 40, 20}},
        {"lower left pivot", {{0, 0}, {0, 0}, {0, 0}, {40, 20}, {5, 5}}, {-95, -45}, {0, 0, 40, 20}},
        {"stretched with a margin",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}},
         {0, 0},
         {-90, -40, 180, 80}},
        {"top strip", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, -5}}, {0, 45}, {-100, -30, 200, 30}},
    };
    // Without a parent there is no rectangle for the anchors to span, so sizeDelta alone gives the
    // 200 x 100.
    RectTransform* parent = RectTransform::Create(
        "parent", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = RectTransform::Create(c.name, parent->transform, c.settings);
        ExpectNear(Vector2(rt->transform->LocalPosition()), c.localPosition);
        ExpectNear(rt->AnchoredPosition(), c.settings.anchoredPosition);
        EXPECT_EQ(rt->Rect(), c.rect);
    }
}

TEST_F(Layout, TheCanvasScalesWithTheScreenFromItsReferenceResolution) {
    struct Case {
        int width, height;
        // 0 follows the width ratio, 1 the height ratio, and values between blend them as powers.
        // For 720 x 960 the ratios are 1.333 and 1, so 0.5 gives the square root of their product,
        // about 1.155.
        float match;
        float scale;
    };
    const Case cases[] = {
        {540, 960, 0.5f, 1},          {1080, 1920, 0.f, 2},    {1080, 1920, 1.f, 2},
        {720, 960, 0.f, 720.f / 540}, {720, 960, 1.f, 1},      {720, 960, 0.5f, std::sqrt(720.f / 540)},
        {1080, 2400, 0.f, 2},         {1080, 2400, 1.f, 2.5f},
    };
    RectTransform* canvasRect = MakeCanvas();
    auto* canvas = canvasRect->gameObject->GetComponent<Canvas>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        Screen::SetSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        // No frame runs in this test, so the new screen size and match reach the canvas only
        // through this call.
        canvas->UpdateLayout();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvasRect->transform->LocalScale().x, c.scale, 1e-4f);
        // The canvas size is the screen divided by the scale: 1080 x 2400 at match 1 has scale 2.5
        // and becomes 432 x 960 units.
        ExpectNear(canvasRect->Rect().Size(), Vector2(c.width, c.height) / c.scale, 1e-2f);
        // The canvas covers the screen exactly, so world positions below it are screen pixels.
        const auto corners = canvasRect->ScreenCorners();
        // Corner 0 is the lower left, 1 the upper left and 2 the upper right.
        ExpectNear(corners[0], {0, 0}, 1e-2f);
        ExpectNear(corners[2], Vector2(c.width, c.height), 1e-2f);
    }
}

TEST_F(Layout, ElementsFollowTheirAnchorsWhenTheScreenChanges) {
    RectTransform* canvas = MakeCanvas({540, 960}, 0);
    RectTransform* pause =
        RectTransform::Create("pause", canvas->transform, {{1, 1}, {1, 1}, {1, 1}, {80, 80}, {-20, -20}});
    // Stretched across the top: a sizeDelta of -40 leaves a margin of 20 on both sides, which is
    // 40 pixels at scale 2.
    RectTransform* bar =
        RectTransform::Create("bar", canvas->transform, {{0, 1}, {1, 1}, {0.5f, 1}, {-40, 30}, {0, -120}});
    Load();
    ExpectNear(pause->ScreenCorners()[2], {520, 940});

    Screen::SetSize(1080, 2400); // a taller phone: scale 2, canvas 540 x 1200
    // The test does not call UpdateLayout here; the frame has to pick up the new screen size by
    // itself.
    Frame();
    ExpectNear(pause->AnchoredPosition(), {-20, -20});
    ExpectNear(pause->ScreenCorners()[2], {1080 - 40, 2400 - 40});
    ExpectNear(bar->ScreenCorners()[1], {40, 2400 - 240});
    ExpectNear(bar->ScreenCorners()[2], {1080 - 40, 2400 - 240});
}

TEST_F(Layout, ChangingAnchorsOrAParentsSizeKeepsTheAnchoredPosition) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* panel = RectTransform::Create(
        "panel", canvas->transform, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0}});
    RectTransform* badge = RectTransform::Create("badge", panel->transform,
                                                 {{1, 1}, {1, 1}, {0.5f, 0.5f}, {30, 30}, {-10, -10}});
    Load();
    // The panel's centre is at (270, 480) and its upper right corner 100 further each way; the
    // offset of -10 leaves 90.
    ExpectNear(Vector2(badge->transform->Position()), {270 + 90, 480 + 90});

    panel->sizeDelta = {400, 100};
    ExpectNear(badge->AnchoredPosition(), {-10, -10}); // reads right before the layout pass too
    Frame();
    ExpectNear(Vector2(badge->transform->Position()), {270 + 190, 480 + 40});

    // The same offset now counts from the panel's lower left corner, so the badge's pivot lands
    // outside the panel, at (60, 420).
    badge->anchorMin = badge->anchorMax = {0, 0};
    badge->pivot = {0, 0};
    Frame();
    ExpectNear(badge->AnchoredPosition(), {-10, -10});
    ExpectNear(Vector2(badge->transform->Position()), {270 - 200 - 10, 480 - 50 - 10});
}

TEST_F(Layout, MovingAnElementInWorldSpaceMovesItsAnchoredPosition) {
    // Has to come before MakeCanvas, which takes its scale from the screen size at that moment.
    Screen::SetSize(1080, 1920);
    RectTransform* canvas = MakeCanvas(); // scale 2
    RectTransform* hud = RectTransform::Create("hud", canvas->transform);
    hud->StretchToParent();
    RectTransform* icon = RectTransform::Create("icon", hud->transform,
                                                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40}, {0, 0}});
    // 200 pixels right and 100 down are halved by the scale to (100, -50). The setter below goes
    // the other way and doubles, and neither direction waits for a frame.
    icon->transform->SetPosition({540 + 200, 960 - 100, 0}); // as a tween towards a counter does
    ExpectNear(icon->AnchoredPosition(), {100, -50});
    icon->SetAnchoredPosition({-30, 60});
    ExpectNear(Vector2(icon->transform->Position()), {540 - 60, 960 + 120});
}

TEST_F(Layout, ScreenPointsConvertIntoAnElementsLocalSpace) {
    Screen::SetSize(1080, 1920);
    RectTransform* canvas = MakeCanvas();
    RectTransform* box = RectTransform::Create(
        "box", canvas->transform, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {100, 50}});
    // A start value that none of the conversions give, so an output left untouched can be told
    // from a written one.
    Vector2 local{7, 7};
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, {540 + 200, 960 + 100}, local));
    ExpectNear(local, {0, 0});
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, {540 + 200 + 20, 960 + 100}, local));
    ExpectNear(local, {10, 0});
    // The box is 200 x 100 pixels on screen, so its edges lie 100 and 50 from the centre: 98 and
    // 48 are inside, 102 is outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*box, {540 + 200 + 98, 960 + 100 + 48}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*box, {540 + 200 + 102, 960 + 100}));

    box->transform->SetLocalRotation(Math::Euler(0, 0, 90)); // its x axis now points up the screen
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, {540 + 200, 960 + 100 + 20}, local));
    ExpectNear(local, {10, 0});

    // A scale of 0 squeezes the box to a point and cannot be inverted, so the conversion has to
    // report failure and leave local as it was.
    box->transform->SetLocalScale({0, 0, 1}); // a banner before it grows in
    local = {7, 7};
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, {740, 1060}, local));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*box, {740, 1060}));
    ExpectNear(local, {7, 7});
    // With a usable scale again, the NAN is the only reason left for the next call to fail.
    box->transform->SetLocalScale({1, 1, 1});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, {NAN, 3}, local));
}

TEST_F(Layout, BadNumbersAreRefusedAndLogged) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* box = RectTransform::Create(
        "box", canvas->transform, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}});
    const int problems = Log::ProblemCount();
    // One bad component refuses the whole vector: y stays 20 here although 0 is valid, and the
    // width and height below both stay. Each refused call logs one problem.
    box->SetAnchoredPosition({NAN, 0});
    box->SetSize({INFINITY, 5});
    EXPECT_EQ(Log::ProblemCount(), problems + 2);
    ExpectNear(box->AnchoredPosition(), {10, 20});
    EXPECT_EQ(box->Rect().Size(), Vector2(100, 50));
}

TEST_F(Layout, AClonedElementKeepsItsAnchoredPositionUnderItsNewParent) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* hud = RectTransform::Create("hud", canvas->transform);
    hud->StretchToParent();
    // An icon template inside the HUD, switched off; its anchors are set after creation.
    RectTransform* icon = RectTransform::Create("coin icon", hud->transform,
                                                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {48, 48}, {0, 0}});
    RectTransform* glyph = RectTransform::Create("glyph", icon->transform);
    glyph->StretchToParent();
    glyph->sizeDelta = {-8, -8};
    icon->gameObject->SetActive(false);
    // Moving the anchors of a switched-off element must not rewrite its offset, which stays (0, 0)
    // until it is set below.
    icon->anchorMin = icon->anchorMax = {0, 1};
    ExpectNear(icon->AnchoredPosition(), {0, 0});
    icon->SetAnchoredPosition({60, -80});
    Load();

    GameObject* clone = scene->Instantiate(*icon->gameObject, hud->transform);
    auto* rt = clone->GetComponent<RectTransform>();
    clone->SetActive(true);
    // Read before a frame has run, and again after one: the layout pass must not shift the copy.
    // From the upper left corner, (60, -80) is (60, 880) on screen.
    ExpectNear(rt->AnchoredPosition(), {60, -80});
    ExpectNear(Vector2(clone->transform->Position()), {60, 960 - 80});
    auto* cloneGlyph = clone->transform->GetChild(0)->gameObject->GetComponent<RectTransform>();
    // The child copy still stretches over its parent with the margin: 48 - 8 = 40.
    EXPECT_EQ(cloneGlyph->Rect().Size(), Vector2(40, 40));
    Frame();
    ExpectNear(rt->AnchoredPosition(), {60, -80});
    ExpectNear(Vector2(cloneGlyph->transform->Position()), {60, 960 - 80});
}

TEST_F(Layout, AGridPlacesActiveChildrenInRowsAndGrowsToFitThem) {
    RectTransform* canvas = MakeCanvas();
    auto* grid = TopGrid(canvas->transform, {100, 120}, {10, 20}, 3);
    RectTransform* content = grid->GetComponent<RectTransform>();
    grid->padding = {5, 5, 8, 8};
    std::vector<RectTransform*> tiles;
    for (int i = 0; i < 7; ++i)
        tiles.push_back(RectTransform::Create("tile", content->transform));
    // A hidden tile leaves no gap: tiles 0, 2 and 3 fill the first row, 4, 5 and 6 the second.
    tiles[1]->gameObject->SetActive(false);
    Load();

    // 6 active tiles in 3 columns: 2 rows. The block of 320 sits in the middle of 540.
    EXPECT_FLOAT_EQ(content->Rect().height, 8 + 120 + 20 + 120 + 8);
    // Three cells of 100 and two gaps of 10 make the 320, so the block starts at 110. Columns then
    // step by 110 and rows by 140.
    const float left = (540 - 320) / 2.f;
    auto topLeftOf = [](RectTransform* _t) { return _t->ScreenCorners()[1]; };
    ExpectNear(topLeftOf(tiles[0]), {left, 960 - 8});
    ExpectNear(topLeftOf(tiles[2]), {left + 110, 960 - 8});
    ExpectNear(topLeftOf(tiles[4]), {left, 960 - 8 - 140});
    // The tiles were created without a size; the grid gives them its cell size.
    EXPECT_EQ(tiles[4]->Rect().Size(), Vector2(100, 120));

    // The order becomes 6, 0, 1, 2, 3, 4, 5: seven active tiles need a third row, and the content
    // grows by 20 + 120.
    tiles[6]->transform->SetSiblingIndex(0); // reordering moves it to the front
    tiles[1]->gameObject->SetActive(true);
    Frame();
    ExpectNear(topLeftOf(tiles[6]), {left, 960 - 8});
    ExpectNear(topLeftOf(tiles[0]), {left + 110, 960 - 8});
    EXPECT_FLOAT_EQ(content->Rect().height, 8 + 120 + 20 + 120 + 20 + 120 + 8);

    grid->columns = 0; // as many as fit: (540 - 10 + 10) / 110 = 4
    EXPECT_EQ(grid->ColumnsFor(540), 4);
}
