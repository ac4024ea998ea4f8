/*
 * Drives buttons, their events and tints, and scroll views with their bars, and checks the state
 * that each change leaves behind. Apart from the test of a bare event, the tests build elements
 * under the canvas from SetUp, call Load, and then act through direct calls, pointer positions or
 * passing frames. The canvas reference equals the 540 x 960 screen, so one canvas unit is one
 * pixel.
 */
#include "HudFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiEventSystem.h"

#include <stdexcept>

namespace {
// A tile whose sell button calls back into the tile, as the prize panel's tiles do.
struct Tile : Component {
    int sold = 0;
    int lastTab = -1;
    void Sell() { ++sold; }
    void ShowTab(int _tab) { lastTab = _tab; }
};
} // namespace

class Controls : public HudFixture {
protected:
    void SetUp() override {
        // The base sets the screen size and has to run first, because MakeCanvas lays the canvas
        // out at once for the current screen.
        HudFixture::SetUp();
        canvas = MakeCanvas();
    }
    RectTransform* canvas = nullptr;
};

TEST_F(Controls, ClonedButtonsCallTheirOwnTileAndDropRunTimeHandlers) {
    RectTransform* tile = RectTransform::Create("tile", canvas->transform);
    Tile* logic = tile->gameObject->AddComponent<Tile>();
    Button* sell = MakeButton("sell", tile->transform, At({0, 0}, {50, 50}));
    sell->onClick.AddListener(logic, &Tile::Sell);
    sell->onClick.AddListener(logic, &Tile::ShowTab, 2);
    int runTime = 0;
    // A lambda names no component that a copy could be pointed at, so this third listener stays
    // with the original and the copy holds 2 of the 3.
    sell->onClick.AddListener([&] { ++runTime; });
    tile->gameObject->SetActive(false);
    Load();

    GameObject* copy = scene->Instantiate(*tile->gameObject, canvas->transform);
    copy->SetActive(true);
    auto* copyLogic = copy->GetComponent<Tile>();
    auto* copySell = copy->transform->GetChild(0)->gameObject->GetComponent<Button>();
    EXPECT_EQ(copySell->onClick.ListenerCount(), 2);
    copySell->Press();
    EXPECT_EQ(copyLogic->sold, 1);
    EXPECT_EQ(copyLogic->lastTab, 2);
    EXPECT_EQ(logic->sold, 0);
    EXPECT_EQ(runTime, 0);

    Destroy(copyLogic);
    Frame();
    copySell->Press(); // its tile's logic is gone: the handlers are skipped
    // The original is still switched off, so its event is raised directly instead of through
    // Press. Both counters go from 0 to 1: losing the copy's Tile left these listeners alone.
    sell->onClick.Invoke();
    EXPECT_EQ(logic->sold, 1);
    EXPECT_EQ(runTime, 1);
}

TEST_F(Controls, HandlersMayChangeTheListWhileTheEventRunsAndMayThrow) {
    UiEvent<int> event;
    std::vector<int> calls;
    int second = 0;
    // second is captured by reference because its id is known only after this handler is added. On
    // Invoke(2) removing that id again changes nothing; the handler added during Invoke(1) pushes
    // 102, while the one added during Invoke(2) has to wait.
    event.AddListener([&](int _v) {
        calls.push_back(_v);
        event.RemoveListener(second);
        event.AddListener([&](int _w) { calls.push_back(100 + _w); });
    });
    second = event.AddListener([&](int _v) { calls.push_back(-_v); });
    event.AddListener([](int) { throw std::runtime_error("broken handler"); });
    const int problems = Log::ProblemCount();
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{1})); // the removed one did not run, the added one not yet
    EXPECT_EQ(Log::ProblemCount(), problems + 1);
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 102}));
    event.RemoveAllListeners();
    EXPECT_EQ(event.ListenerCount(), 0);
}

TEST_F(Controls, ATintShowsWhetherAButtonCanBePressed) {
    Button* button = MakeButton("buy", canvas->transform, At({0, 0}, {100, 100}));
    auto* image = button->GetComponent<Image>();
    Load();
    EXPECT_EQ(button->TargetGraphic(), image);
    EXPECT_EQ(button->CurrentTint(true), button->colors.normal);
    button->interactable = false;
    EXPECT_EQ(button->CurrentTint(true), button->colors.disabled);
    button->interactable = true;
    auto* page = canvas->gameObject->AddComponent<CanvasGroup>();
    // The button's own flag is true again, so the refusal below comes from the group on its
    // parent.
    page->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    page->interactable = true;
    UiEventSystem events(*scene);
    events.PointerDown({50, 50});
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(button->CurrentTint(true), button->colors.pressed);
    events.PointerMove({300, 300});
    EXPECT_FALSE(button->IsPressed()); // the finger slid off
    events.PointerUp({300, 300});
    EXPECT_EQ(image->color, Color::White()); // the tint never touches the image's own colour
}

// The prize panel resets its scroll bars to 1 when a page opens: the grid shows its top.
TEST_F(Controls, AScrollbarAndItsScrollViewMoveTogether) {
    RectTransform* view = RectTransform::Create("view", canvas->transform, At({0, 0}, {300, 300}));
    auto* scroll = view->gameObject->AddComponent<ScrollRect>();
    // Hangs from the view's top edge: the anchors give the width of 300, sizeDelta the height of
    // 900. That leaves 900 - 300 = 600 to scroll.
    RectTransform* content =
        RectTransform::Create("content", view->transform, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 900}, {0, 0}});
    scroll->content = content;
    RectTransform* track = RectTransform::Create("bar", canvas->transform, At({300, 0}, {20, 300}));
    auto* bar = track->gameObject->AddComponent<Scrollbar>();
    RectTransform* handle = RectTransform::Create("handle", track->transform);
    handle->StretchToParent();
    bar->handleRect = handle;
    scroll->verticalScrollbar = bar;
    Load();
    Frame();
    EXPECT_FLOAT_EQ(bar->Value(), 1.f);
    // The handle's share is view over content, 300 / 900, which makes it 100 high on a track of
    // 300.
    EXPECT_NEAR(bar->Size(), 1.f / 3, 1e-4f);
    EXPECT_NEAR(handle->Rect().height, 100, 1e-3f);

    scroll->SetVerticalNormalizedPosition(0); // scrolled to the bottom
    Frame();
    EXPECT_FLOAT_EQ(bar->Value(), 0.f);
    EXPECT_NEAR(content->AnchoredPosition().y, 600, 1e-3f);

    bar->SetValue(1);
    Frame();
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.f);

    content->sizeDelta.y = 200; // shorter than the view: it rests at the top
    Frame();
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f);
    // 300 / 200 would be 1.5, but the size is capped at 1, a handle as long as its track.
    EXPECT_FLOAT_EQ(bar->Size(), 1.f);
}

TEST_F(Controls, AFlickGlidesOnAndStopsAtTheEdge) {
    RectTransform* view = RectTransform::Create("view", canvas->transform, At({0, 0}, {300, 300}));
    auto* scroll = view->gameObject->AddComponent<ScrollRect>();
    RectTransform* content =
        RectTransform::Create("content", view->transform, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 3000}, {0, 0}});
    scroll->content = content;
    UiEventSystem events(*scene);
    Load();
    Frame();
    events.PointerDown({150, 50});
    // A frame passes after each move so that the drag has a speed. Five moves of 40 carry the
    // content the full 200, with nothing lost at the start.
    for (int i = 1; i <= 5; ++i) {
        events.PointerMove({150, 50 + 40.f * i});
        Frame();
    }
    events.PointerUp({150, 250});
    const float released = content->AnchoredPosition().y;
    EXPECT_NEAR(released, 200, 1e-3f);
    EXPECT_GT(scroll->Velocity().y, 500.f);
    Advance(0.2f);
    const float glided = content->AnchoredPosition().y;
    EXPECT_GT(glided, released + 50);
    // The content can travel 3000 - 300 = 2700. The glide may die out earlier, so that is only an
    // upper bound; the exact comparison at the end rules out slow drift.
    Advance(10);
    EXPECT_EQ(scroll->Velocity().y, 0.f);
    EXPECT_LE(content->AnchoredPosition().y, 2700 + 1e-3f);
    const float rest = content->AnchoredPosition().y;
    Advance(1);
    EXPECT_EQ(content->AnchoredPosition().y, rest);
}
