#include "HudFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiEventSystem.h"

class HitTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        canvas = MakeCanvas();
        events = scene->AddSystem<UiEventSystem>(*scene);
    }
    /// A whole touch; true when the HUD took it.
    bool Tap(Vector2 _at) {
        const bool hud = events->PointerDown(_at);
        EXPECT_EQ(events->PointerUp(_at), hud);
        return hud;
    }
    RectTransform* canvas = nullptr;
    UiEventSystem* events = nullptr;
};

TEST_F(HitTest, APressOnAButtonIsTheButtonsAndAPressBesideItIsTheGames) {
    int clicks = 0;
    MakeButton("power", canvas->transform, At({100, 100}, {120, 60}), &clicks);
    Load();
    EXPECT_TRUE(events->PointerDown({150, 130}));
    EXPECT_EQ(clicks, 0); // a click is a press and a release
    EXPECT_TRUE(events->PointerMove({155, 131}));
    EXPECT_TRUE(events->PointerUp({155, 131}));
    EXPECT_EQ(clicks, 1);

    EXPECT_FALSE(events->PointerDown({300, 130})); // beside it: the game drops a coin here
    EXPECT_FALSE(events->HoldsPointer());
    EXPECT_FALSE(events->PointerMove({150, 130})); // and the rest of that touch stays the game's
    EXPECT_FALSE(events->PointerUp({150, 130}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, AClickNeedsTheReleaseOnTheSameButton) {
    int a = 0, b = 0;
    MakeButton("a", canvas->transform, At({0, 0}, {100, 100}), &a);
    MakeButton("b", canvas->transform, At({200, 0}, {100, 100}), &b);
    Load();
    EXPECT_TRUE(events->PointerDown({50, 50}));
    EXPECT_TRUE(events->PointerMove({250, 50}));
    EXPECT_TRUE(events->PointerUp({250, 50})); // still the HUD's touch, but no click anywhere
    EXPECT_EQ(a + b, 0);

    events->PointerDown({50, 50});
    events->PointerMove({400, 400}); // off and back on again
    events->PointerMove({60, 60});
    events->PointerUp({60, 60});
    EXPECT_EQ(a, 1);
}

TEST_F(HitTest, TheTopmostSiblingTakesThePress) {
    int under = 0, over = 0;
    Button* first = MakeButton("under", canvas->transform, At({0, 0}, {200, 200}), &under);
    MakeButton("over", canvas->transform, At({100, 100}, {200, 200}), &over);
    Load();
    Tap({150, 150});
    EXPECT_EQ(over, 1);
    Tap({50, 50});
    EXPECT_EQ(under, 1);
    first->transform->SetAsLastSibling(); // now drawn last, so on top
    Tap({150, 150});
    EXPECT_EQ(under, 2);
    EXPECT_EQ(over, 1);
}

TEST_F(HitTest, HiddenDisabledAndPassThroughElementsAreSkipped) {
    int back = 0, front = 0;
    MakeButton("back", canvas->transform, At({0, 0}, {200, 200}), &back);
    Button* frontButton = MakeButton("front", canvas->transform, At({0, 0}, {200, 200}), &front);
    Load();

    frontButton->gameObject->SetActive(false);
    Tap({100, 100});
    EXPECT_EQ(back, 1);
    frontButton->gameObject->SetActive(true);

    frontButton->SetEnabled(false);
    Tap({100, 100});
    EXPECT_EQ(back, 2);
    frontButton->SetEnabled(true);

    auto* group = frontButton->gameObject->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    Tap({100, 100});
    EXPECT_EQ(back, 3);
    EXPECT_EQ(front, 0);

    group->blocksRaycasts = true;
    group->interactable = false; // a switched-off page still keeps touches from the game
    EXPECT_TRUE(Tap({100, 100}));
    EXPECT_EQ(back + front, 3);
}

TEST_F(HitTest, AButtonThatIsNotInteractableStillTakesTheTouchButDoesNothing) {
    int clicks = 0;
    Button* buy = MakeButton("buy", canvas->transform, At({0, 0}, {100, 100}), &clicks);
    buy->interactable = false;
    Load();
    EXPECT_TRUE(Tap({50, 50}));
    buy->Press();
    EXPECT_EQ(clicks, 0);
    buy->interactable = true;
    buy->Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, OnlyMarkedGraphicsBlockTheGame) {
    RectTransform* label = RectTransform::Create("counter", canvas->transform, At({0, 800}, {200, 60}));
    label->gameObject->AddComponent<Text>()->text = "120";
    RectTransform* veil = RectTransform::Create("panel", canvas->transform, At({0, 0}, {540, 400}));
    auto* background = veil->gameObject->AddComponent<Image>();
    Load();
    EXPECT_FALSE(Tap({50, 830})); // a counter over the machine lets coins drop
    EXPECT_FALSE(Tap({50, 200}));
    background->raycastTarget = true; // an open panel does not
    EXPECT_TRUE(Tap({50, 200}));
    EXPECT_EQ(events->RaycastTarget({50, 200}), veil->gameObject);
}

TEST_F(HitTest, TheHigherCanvasIsOnTop) {
    int low = 0, high = 0;
    RectTransform* popups = MakeCanvas({540, 960}, 0.5f, 10);
    MakeButton("high", popups->transform, At({0, 0}, {100, 100}), &high);
    MakeButton("low", canvas->transform, At({0, 0}, {100, 100}), &low);
    Load();
    Tap({50, 50});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
}

TEST_F(HitTest, ClicksThatCloseTheirPanelOrDestroyTheButtonAreSafe) {
    RectTransform* panel = RectTransform::Create("panel", canvas->transform);
    panel->StretchToParent();
    Button* close = MakeButton("close", panel->transform, At({0, 0}, {100, 100}));
    close->onClick.AddListener([&] { panel->gameObject->SetActive(false); });
    Button* sell = MakeButton("sell", canvas->transform, At({200, 0}, {100, 100}));
    Load();
    Tap({50, 50});
    EXPECT_FALSE(panel->gameObject->ActiveSelf());
    EXPECT_FALSE(Tap({50, 50}));

    events->PointerDown({250, 50});
    Destroy(sell->gameObject); // gone before the finger lifts
    Frame();
    EXPECT_TRUE(events->PointerUp({250, 50}));
}

TEST_F(HitTest, ASliderFollowsTheFinger) {
    RectTransform* rt = RectTransform::Create("volume", canvas->transform, At({100, 100}, {200, 40}));
    auto* slider = rt->gameObject->AddComponent<Slider>();
    RectTransform* fill = RectTransform::Create("fill", rt->transform);
    fill->StretchToParent();
    slider->fillRect = fill;
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float _v) { heard.push_back(_v); });
    Load();
    EXPECT_TRUE(events->PointerDown({150, 120}));
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    events->PointerMove({250, 300}); // off the track: the slider keeps the drag
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    events->PointerMove({500, 120});
    events->PointerUp({500, 120});
    EXPECT_FLOAT_EQ(slider->Value(), 1.f);
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1.f}));
    Frame();
    EXPECT_FLOAT_EQ(fill->Rect().width, 200.f);

    slider->SetValueWithoutNotify(0.4f);
    slider->SetValue(NAN);
    EXPECT_FLOAT_EQ(slider->Value(), 0.4f);
    EXPECT_EQ(heard.size(), 3u);
}

// A prize grid in a scroll view: a drag scrolls instead of pressing a tile's button, and tiles
// scrolled out of the viewport take no touches.
TEST_F(HitTest, DraggingAScrollViewScrollsItAndDoesNotClick) {
    RectTransform* view = RectTransform::Create("view", canvas->transform, At({20, 100}, {500, 400}));
    auto* scroll = view->gameObject->AddComponent<ScrollRect>();
    auto* grid = TopGrid(view->transform, {240, 180}, {20, 20}, 2);
    RectTransform* content = grid->GetComponent<RectTransform>();
    scroll->content = content;
    int clicks = 0;
    for (int i = 0; i < 8; ++i)
        MakeButton("tile", content->transform, {}, &clicks);
    Load();
    Frame();
    ASSERT_FLOAT_EQ(content->Rect().height, 4 * 180 + 3 * 20);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.f); // at the top

    EXPECT_FALSE(events->PointerDown({100, 60})); // below the viewport: the fourth row is clipped away
    events->PointerUp({100, 60});

    EXPECT_TRUE(Tap({100, 450})); // a tap on the first tile clicks it
    EXPECT_EQ(clicks, 1);

    EXPECT_TRUE(events->PointerDown({100, 150}));
    events->PointerMove({100, 160});
    events->PointerMove({100, 300});
    events->PointerUp({100, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(content->AnchoredPosition().y, 150, 1e-3f); // the content followed the finger up
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 150.f / (780 - 400), 1e-4f);

    events->PointerDown({100, 150});
    events->PointerMove({100, 2000}); // far past the end: it stops at the bottom of the content
    events->PointerUp({100, 2000});
    EXPECT_NEAR(content->AnchoredPosition().y, 780 - 400, 1e-3f);
}

TEST_F(HitTest, HitsFollowTheCanvasOnABiggerScreen) {
    int clicks = 0;
    MakeButton("power", canvas->transform, At({100, 100}, {120, 60}), &clicks);
    Load();
    Screen::SetSize(1080, 1920); // scale 2
    Frame();
    EXPECT_FALSE(Tap({150, 130}));        // where the button was in reference units
    EXPECT_TRUE(Tap({2 * 150, 2 * 130})); // where it is on this screen
    EXPECT_EQ(clicks, 1);
}
