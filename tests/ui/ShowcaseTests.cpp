// A prize-panel-like page of the toolkit's own pieces (tabs, a scrolling grid with its bar, a
// slider) on a phone-sized screen over a busy picture, to see that they read well together:
// ui_panel.png in the working folder. The checks make sure every part drew; the picture is for
// the eye. The game's own HUD has its showcase in the game's tests.
#include "HudFixture.h"
#include "OffscreenGl.h"
#include "UiPicture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRenderer.h"

namespace {
// Builds a full prize panel over a busy backdrop, draws it once and checks that its labels left
// ink and that the scroll bar has a sensible size. The free functions make rects and sprites, and
// the fixture's Picture(), Label() and GlossyButton() turn them into objects under a parent.
// SetUp() lays down the backdrop first, so whatever a test adds to the canvas later is drawn over
// it. Label() also records its text in a list that ExpectLabelsDrawn() walks after Draw(). Sizes
// are in canvas units, not screen pixels.
const Color gold{1.f, 0.80f, 0.20f, 1};
const Color ink{0.10f, 0.05f, 0.20f, 1};

// Both anchors are the same point, so _size is the real size and does not follow the parent's.
RectSettings Anchored(Vector2 _anchor, Vector2 _pivot, Vector2 _size, Vector2 _at) {
    return {_anchor, _anchor, _pivot, _size, _at};
}
RectSettings Centre(Vector2 _size, Vector2 _at = {0, 0}) {
    return Anchored({0.5f, 0.5f}, {0.5f, 0.5f}, _size, _at);
}
// Anchored to all four corners, the size is added to the parent's. Fill(6) in a parent of 300 x 60
// gives 288 x 48, which is 6 in from each side.
RectSettings Fill(float _inset = 0) {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-2 * _inset, -2 * _inset}, {0, 0}};
}

std::shared_ptr<Sprite> Rounded(Color _top, Color _bottom, float _radius, Color _border = Color::Clear(),
                                float _borderWidth = 0, float _gloss = 0) {
    RoundedRectSettings s;
    // Leaves 16 pixels of straight edge between the corners whatever the radius: 26 gives a
    // picture 68 wide and high.
    s.width = s.height = static_cast<int>(_radius * 2 + 16);
    s.radius = _radius;
    s.fillTop = _top;
    s.fillBottom = _bottom;
    s.borderColor = _border;
    s.borderWidth = _borderWidth;
    s.gloss = _gloss;
    return Sprite::RoundedRect(s);
}
} // namespace

class Showcase : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        gl = &OffscreenGl::Shared();
        if (!gl->Ok()) GTEST_SKIP() << "no GL context: " << gl->Error();
        if (!Text::FontAvailable()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        renderer = UiRenderer::Create();
        ASSERT_TRUE(renderer);
        // The size is set before the canvas is made. It is 4/3 of the canvas's 540 x 960 units, so
        // a label of size 18 is drawn 24 pixels high.
        Screen::SetSize(720, 1280);
        canvas = MakeCanvas();
        // Must come before the test's own objects, because later siblings cover earlier ones.
        Machine();
    }
    void TearDown() override {
        renderer.reset();
        HudFixture::TearDown();
    }

    // _color multiplies the sprite, so white leaves it as it is. A null sprite gives a plain
    // rectangle, as for the veil.
    Image* Picture(Transform* _parent, const RectSettings& _rect, std::shared_ptr<Sprite> _sprite,
                   Color _color = Color::White()) {
        RectTransform* rt = RectTransform::Create("picture", _parent, _rect);
        auto* image = rt->gameObject->AddComponent<Image>();
        image->sprite = std::move(_sprite);
        image->color = _color;
        return image;
    }
    Text* Label(Transform* _parent, const RectSettings& _rect, const char* _text, float _size,
                Color _color = Color::White(), float _outline = 3,
                TextAnchor _align = TextAnchor::MiddleCenter) {
        RectTransform* rt = RectTransform::Create("label", _parent, _rect);
        auto* t = rt->gameObject->AddComponent<Text>();
        t->text = _text;
        t->fontSize = _size;
        t->color = _color;
        t->bold = true;
        t->alignment = _align;
        t->outlineWidth = _outline;
        t->outlineColor = ink;
        // Text without an outline, used for dark ink on light tiles, goes without the shadow too.
        if (_outline > 0) t->shadowOffset = {0, -3};
        // A Text made by other means would escape ExpectLabelsDrawn().
        labels.push_back(t);
        return t;
    }
    // A null _caption leaves the face bare, for callers that add a label with settings of their
    // own, as the tabs do.
    Button* GlossyButton(Transform* _parent, const RectSettings& _rect, Color _top, Color _bottom,
                         const char* _caption) {
        Image* face = Picture(_parent, _rect, Rounded(_top, _bottom, 26, ink, 4, 0.8f));
        auto* b = face->gameObject->AddComponent<Button>();
        if (_caption) Label(face->transform, Fill(6), _caption, 28);
        return b;
    }
    // A stand-in for the 3D machine: the HUD must read over busy, bright and dark parts alike.
    void Machine() {
        Picture(canvas->transform, Fill(),
                Sprite::Gradient(4, 64, {0.16f, 0.10f, 0.32f, 1}, {0.05f, 0.30f, 0.36f, 1}));
        Picture(canvas->transform, Centre({460, 700}, {0, -40}),
                Rounded({0.55f, 0.55f, 0.62f, 1}, {0.25f, 0.25f, 0.32f, 1}, 40, {0.8f, 0.8f, 0.9f, 1}, 6));
        auto coin = Sprite::Circle({96, {1, 0.85f, 0.3f, 1}, {0.8f, 0.5f, 0.1f, 1}, ink, 4});
        // Three rows of six. Coin 7 is in column 1 of row 1, at (-170 + 68, -260 + 40) = (-102,
        // -220). At 70 wide and 68 apart the coins overlap a little, and the rows overlap by 30.
        for (int i = 0; i < 18; ++i)
            Picture(canvas->transform, Centre({70, 70}, {-170.f + (i % 6) * 68.f, -260.f + (i / 6) * 40.f}),
                    coin);
    }
    void Draw(const char* _png) {
        // Loading happens here, so the scene must be complete before the call. One frame then runs
        // before the picture is taken.
        Load();
        Frame();
        UiPicture::Draw(*gl, *renderer, *scene, Color::Black(), _png);
    }
    /// Pixels of a label's own colour in its box.
    int Ink(const Text* _t) const { return UiPicture::Ink(*gl, _t); }
    /// Every label put some of its own colour on the screen; those on switched-off controls are dimmed.
    void ExpectLabelsDrawn() {
        for (Text* t : labels) {
            // Names the label in a failure message, as the loop would not tell which one it was.
            SCOPED_TRACE(t->text);
            const auto* control = t->GetComponentInParent<Selectable>();
            // A disabled tint multiplies the caption, so none of its own colour is left. A white
            // tint changes nothing, and such a label must show ink like those outside any control.
            if (control && !control->IsInteractable() && control->colors.disabled != Color::White())
                EXPECT_EQ(Ink(t), 0);
            else
                EXPECT_GT(Ink(t), 20);
        }
    }

    OffscreenGl* gl = nullptr;
    std::unique_ptr<UiRenderer> renderer;
    RectTransform* canvas = nullptr;
    // Pointers into the scene, not owned here.
    std::vector<Text*> labels;
};

// The parts are created from back to front: veil, panel, header and then the controls, since the
// order among siblings decides what covers what.
TEST_F(Showcase, ThePrizePanel) {
    // A veil over the machine and the panel on it.
    Image* veil = Picture(canvas->transform, Fill(), nullptr, {0, 0, 0, 0.55f});
    veil->raycastTarget = true;
    Image* panel = Picture(canvas->transform, Centre({500, 820}, {0, -10}),
                           Rounded({0.98f, 0.94f, 0.85f, 1}, {0.90f, 0.82f, 0.70f, 1}, 40, ink, 6));
    // Stretched along the panel's top edge: 500 - 24 = 476 wide, 90 high and 12 below the edge.
    Image* header = Picture(panel->transform, {{0, 1}, {1, 1}, {0.5f, 1}, {-24, 90}, {0, -12}},
                            Rounded({0.55f, 0.35f, 0.95f, 1}, {0.35f, 0.15f, 0.70f, 1}, 30, ink, 4, 0.6f));
    Label(header->transform, Fill(), "Prizes", 44);
    // Centred 14 inside the panel's corner with a half size of 32, the button sticks out by 18.
    // That is 268 from the canvas's middle, just within its half width of 270.
    GlossyButton(panel->transform, Anchored({1, 1}, {0.5f, 0.5f}, {64, 64}, {-14, -14}), {1, 0.45f, 0.4f, 1},
                 {0.8f, 0.1f, 0.15f, 1}, "X");

    // Rarity tabs: the chosen one is not interactable and reads brighter.
    const char* tabs[] = {"All", "Common\n3/12", "Rare\n1/12", "Epic\n0/12"};
    for (int i = 0; i < 4; ++i) {
        // Each tab spans a quarter of the panel, less 10 for the gap: 500 / 4 - 10 = 115. Dividing
        // by 4.f matters, as i / 4 in integers would be 0 for all four.
        Button* tab = GlossyButton(panel->transform,
                                   {{i / 4.f, 1}, {(i + 1) / 4.f, 1}, {0.5f, 1}, {-10, 70}, {0, -112}},
                                   {0.40f, 0.75f, 1, 1}, {0.15f, 0.45f, 0.90f, 1}, nullptr);
        Text* caption = Label(tab->transform, Fill(4), tabs[i], 20, Color::White(), 2);
        caption->lineSpacing = 0.9f;
        tab->interactable = i != 0;
        // A white disabled tint keeps the chosen tab undimmed, and makes ExpectLabelsDrawn() look
        // for its caption.
        tab->colors.disabled = {1, 1, 1, 1};
    }

    // The scrolling grid of tiles, with its scroll bar.
    RectTransform* view = RectTransform::Create("view", panel->transform,
                                                {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-64, -330}, {-12, -40}});
    auto* scroll = view->gameObject->AddComponent<ScrollRect>();
    // Three columns take 3 * 134 + 2 * 12 = 426 of the view's 436.
    auto* grid = TopGrid(view->transform, {134, 170}, {12, 12}, 3);
    RectTransform* content = grid->GetComponent<RectTransform>();
    grid->padding = {0, 14, 18, 10};
    scroll->content = content;
    auto tileLook = Rounded({1, 1, 1, 1}, {0.93f, 0.90f, 0.98f, 1}, 20, {0.55f, 0.35f, 0.95f, 1}, 3);
    auto sellLook = Rounded({0.45f, 0.90f, 0.35f, 1}, {0.10f, 0.60f, 0.20f, 1}, 14, ink, 3, 0.8f);
    // names and counts run in parallel, and the loop's 8 is their common length: change all three
    // together.
    const char* names[] = {"Duck", "Robot", "Rocket", "Bear", "NOT FOUND", "Cat", "Dino", "Crown"};
    const int counts[] = {3, 2, 1, 1, 0, 2, 1, 0};
    for (int i = 0; i < 8; ++i) {
        // A tile with a count of 0 is greyed here, and its icon is darkened further below.
        Image* tile = Picture(content->transform, {}, tileLook,
                              counts[i] == 0 ? Color(0.6f, 0.6f, 0.65f, 1) : Color::White());
        Picture(tile->transform, Anchored({0.5f, 1}, {0.5f, 1}, {84, 84}, {0, -10}),
                i % 2 ? Sprite::Star({}) : Sprite::Circle({96, gold, {0.8f, 0.5f, 0.1f, 1}, ink, 4}),
                counts[i] == 0 ? Color(0.2f, 0.2f, 0.25f, 1) : Color::White());
        Text* name =
            Label(tile->transform, {{0, 0}, {1, 0}, {0.5f, 0}, {-8, 30}, {0, 46}}, names[i], 18, ink, 0);
        // Best fit without wrapping keeps a long name such as "NOT FOUND" on one line, in a box
        // 134 - 8 = 126 wide.
        name->bestFit = true;
        name->wrap = false;
        // The sell button and the count badge appear from two copies on. The counts above end at
        // 3, so the badge needs just the texts "3" and "2".
        if (counts[i] >= 2) {
            Image* sell =
                Picture(tile->transform, Anchored({0.5f, 0}, {0.5f, 0}, {96, 36}, {0, 6}), sellLook);
            sell->gameObject->AddComponent<Button>();
            Label(sell->transform, Fill(), "Sell 5", 18, Color::White(), 2);
            Image* count = Picture(tile->transform, Anchored({1, 1}, {0.5f, 0.5f}, {40, 40}, {-12, -12}),
                                   Sprite::Circle({64, {1, 0.3f, 0.3f, 1}, {0.8f, 0.05f, 0.1f, 1}, ink, 4}));
            Label(count->transform, Fill(), counts[i] == 3 ? "3" : "2", 20, Color::White(), 2);
        }
    }
    // Takes the same -330 and -40 as the view, which keeps the bar level with it and equally high.
    RectTransform* bar =
        RectTransform::Create("bar", panel->transform, {{1, 0}, {1, 1}, {1, 0.5f}, {14, -330}, {-16, -40}});
    bar->gameObject->AddComponent<Image>()->sprite = Rounded({0, 0, 0, 0.15f}, {0, 0, 0, 0.15f}, 7);
    auto* scrollbar = bar->gameObject->AddComponent<Scrollbar>();
    RectTransform* handle = RectTransform::Create("handle", bar->transform);
    handle->StretchToParent();
    handle->gameObject->AddComponent<Image>()->sprite =
        Rounded({0.55f, 0.35f, 0.95f, 1}, {0.35f, 0.15f, 0.70f, 1}, 7);
    scrollbar->handleRect = handle;
    // Lets the scroll view drive the bar: the handle's size follows the share of the content in
    // view.
    scroll->verticalScrollbar = scrollbar;

    // The settings strip: the volume slider.
    Label(panel->transform, Anchored({0, 0}, {0, 0}, {150, 50}, {24, 28}), "Volume", 24, ink, 0,
          TextAnchor::MiddleLeft);
    // Its pivot is at half height, so y = 53 is the strip's middle. The label beside it runs from
    // 28 to 78 and has the same middle.
    RectTransform* volume =
        RectTransform::Create("volume", panel->transform, Anchored({0, 0}, {0, 0.5f}, {280, 34}, {180, 53}));
    volume->gameObject->AddComponent<Image>()->sprite =
        Rounded({0.25f, 0.2f, 0.3f, 1}, {0.35f, 0.3f, 0.4f, 1}, 10);
    auto* slider = volume->gameObject->AddComponent<Slider>();
    RectTransform* fill = RectTransform::Create("fill", volume->transform, Fill(5));
    fill->gameObject->AddComponent<Image>()->sprite =
        Rounded({1, 0.92f, 0.45f, 1}, {0.95f, 0.58f, 0.08f, 1}, 8);
    slider->fillRect = fill;
    // Stretched to the track's height plus 12: 34 + 12 = 46, equal to its width, so the circle
    // stays round.
    RectTransform* knob =
        RectTransform::Create("knob", volume->transform, {{0, 0}, {0, 1}, {0.5f, 0.5f}, {46, 12}, {0, 0}});
    knob->gameObject->AddComponent<Image>()->sprite =
        Sprite::Circle({64, Color::White(), {0.85f, 0.85f, 0.9f, 1}, ink, 4});
    slider->handleRect = knob;
    slider->SetValue(0.7f);

    Draw("ui_panel.png");
    ExpectLabelsDrawn();
    // Three rows of tiles need at least 3 * 170 + 2 * 12 = 534 against a view of 490, so the size
    // has to stay below 1, which would mean nothing to scroll.
    EXPECT_GT(scrollbar->Size(), 0.3f);
    EXPECT_LT(scrollbar->Size(), 1.f);
}
