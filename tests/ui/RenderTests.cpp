// The HUD drawn for real, on SDL's offscreen driver, and checked pixel by pixel. The PNGs of each
// test are written to the working folder for a look.
#include "HudFixture.h"
#include "OffscreenGl.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/detail/Font.h"

namespace {
// Builds small HUD scenes, draws them into an offscreen framebuffer and checks colours, pixel
// counts and batch figures. A test makes a canvas, adds labels, boxes or a scroll view, calls
// Load() once the tree is complete and then Draw(), which clears the target to this colour,
// renders and reads the pixels back. Pixel() and Count() look at that last read, so a change to
// the scene shows up after another Draw(). Coordinates start at the lower left, with y going up.
// The GL context is shared between tests, while the renderer is made anew for each one.
const Color background{0.08f, 0.16f, 0.35f, 1};
// A tolerance of 2 per channel absorbs rounding. The colour is about (20, 41, 89) in bytes, so a
// pixel of (21, 40, 90) still counts as background.
bool IsBackground(Color32 _p) {
    const Color32 b = Color32::From(background);
    return std::abs(_p.r - b.r) <= 2 && std::abs(_p.g - b.g) <= 2 && std::abs(_p.b - b.b) <= 2;
}
bool IsWhite(Color32 _p) {
    return _p.r > 225 && _p.g > 225 && _p.b > 225;
}
// The background's red of about 20 would pass, but its blue of about 89 does not, so bare
// background is never taken for outline.
bool IsDark(Color32 _p) {
    return _p.r < 30 && _p.g < 30 && _p.b < 30;
}
int Near(int _a, int _b) {
    return std::abs(_a - _b);
}
} // namespace

class Render : public HudFixture {
protected:
    // A skip or a failed ASSERT here keeps the test body from running, yet TearDown() still
    // follows. The renderer is created after the context has proved usable.
    void SetUp() override {
        HudFixture::SetUp();
        gl = &OffscreenGl::Shared();
        if (!gl->Ok()) GTEST_SKIP() << "no GL context: " << gl->Error();
        renderer = UiRenderer::Create();
        ASSERT_TRUE(renderer);
    }
    void TearDown() override {
        // Does nothing after a skip, when the pointer is still empty.
        renderer.reset();
        HudFixture::TearDown();
    }
    /// Draws the scene's HUD over the background on a framebuffer the size of the screen.
    void Draw(const char* _png = nullptr) {
        // The order matters: the target is cleared first, and Read() comes last because the checks
        // see the pixels it fetched.
        gl->Target(Screen::Width(), Screen::Height(), background);
        renderer->Draw(*scene, Screen::Width(), Screen::Height());
        gl->Read();
        // One check covers the target, the renderer and the read back, as GL keeps an error flag
        // until it is asked for.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        if (_png) gl->SavePng(_png);
    }
    Text* Label(const char* _text, Transform* _parent, const RectSettings& _rect, float _size) {
        RectTransform* rt = RectTransform::Create("label", _parent, _rect);
        auto* t = rt->gameObject->AddComponent<Text>();
        t->text = _text;
        t->fontSize = _size;
        return t;
    }
    // Without a sprite the box is a plain rectangle of _color. Boxes given the same shared sprite
    // can be drawn together.
    Image* Box(Transform* _parent, const RectSettings& _rect, Color _color,
               std::shared_ptr<Sprite> _sprite = {}) {
        RectTransform* rt = RectTransform::Create("box", _parent, _rect);
        auto* image = rt->gameObject->AddComponent<Image>();
        image->color = _color;
        image->sprite = std::move(_sprite);
        return image;
    }
    OffscreenGl* gl = nullptr;
    std::unique_ptr<UiRenderer> renderer;
};

// The coin counter: white digits with a dark outline, scaled down with the canvas to a small phone.
TEST_F(Render, ALabelsTextIsInThePixels) {
    if (!Text::FontAvailable()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    Screen::SetSize(360, 640); // the canvas scales by 2/3
    RectTransform* canvas = MakeCanvas();
    // The rect's values are lower anchor, upper anchor, pivot, size and offset. With both anchors
    // in the middle the size is absolute: 420 x 120 times 2/3 gives 280 x 80 pixels.
    Text* counter =
        Label("1234", canvas->transform, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {420, 120}, {0, 0}}, 72);
    counter->bold = true;
    counter->outlineWidth = 5;
    counter->outlineColor = Color::Black();
    Load();
    Draw("ui_label.png");

    // The label's box on the screen: 280 x 80 around the middle.
    const int x0 = 180 - 140, x1 = 180 + 140, y0 = 320 - 40, y1 = 320 + 40;
    const int white = gl->Count(x0, y0, x1, y1, IsWhite);
    EXPECT_GT(white, 1200);
    EXPECT_GT(gl->Count(x0, y0, x1, y1, IsDark), 600); // the outline
    // The whole screen holds as much white as the box does, so no glyph spills out of it.
    EXPECT_EQ(gl->Count(0, 0, 360, 640, IsWhite), white);
    // The 6 pixels of margin leave room for the outline, which is 5 * 2/3, or about 3.3 pixels,
    // wide.
    EXPECT_EQ(gl->Count(0, 0, 360, y0 - 6, [](Color32 _p) { return !IsBackground(_p); }), 0);
    EXPECT_EQ(gl->Count(0, y1 + 6, 360, 640, [](Color32 _p) { return !IsBackground(_p); }), 0);
    // Ink sits where the glyphs are: the middle row of "1234" has gaps between the digits.
    int runs = 0;
    // Counts the steps from not white to white along one row: 0 1 1 0 1 gives 2 runs. A digit may
    // cross the row in more than one stroke, hence at least 4 below.
    for (int x = x0, inside = 0; x < x1; ++x) {
        const int now = IsWhite(gl->Pixel(x, 320)) ? 1 : 0;
        runs += now && !inside;
        inside = now;
    }
    EXPECT_GE(runs, 4);

    counter->text = "1";
    Draw();
    const int one = gl->Count(x0, y0, x1, y1, IsWhite);
    EXPECT_GT(one, 100);
    // One digit must leave less than half the ink of four, which shows that the old text is gone
    // and not drawn over.
    EXPECT_LT(one * 2, white);
    counter->text = "";
    Draw();
    EXPECT_EQ(gl->Count(0, 0, 360, 640, [](Color32 _p) { return !IsBackground(_p); }), 0);
}

TEST_F(Render, AMissingFontDrawsNoText) {
    RectTransform* canvas = MakeCanvas();
    Label("120", canvas->transform, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 100}, {0, 0}}, 60);
    Load();
    // Changed after Load() and before Draw(), so the font is looked for in a folder that has none.
    // Draw() still expects no GL error.
    detail::SetFontSearchDirectories({"/nonexistent/fonts"});
    Draw();
    // Put back straight after the draw, since the setting is not part of the fixture and would
    // reach later tests.
    detail::SetFontSearchDirectories(detail::DefaultFontSearchDirectories());
    EXPECT_EQ(gl->Count(0, 0, 540, 960, [](Color32 _p) { return !IsBackground(_p); }), 0);
}

TEST_F(Render, RoundedButtonsShowWhetherTheyArePressedOrOff) {
    RectTransform* canvas = MakeCanvas();
    RoundedRectSettings look;
    look.radius = 30;
    // Equal top and bottom colours leave no gradient, so the middle can be compared with one
    // number: 0.8 * 255 = 204.
    look.fillTop = look.fillBottom = {0.2f, 0.8f, 0.3f, 1};
    auto sprite = Sprite::RoundedRect(look);
    Image* face = Box(canvas->transform, At({100, 100}, {300, 120}), Color::White(), sprite);
    auto* button = face->gameObject->AddComponent<Button>();
    // With no shrinking on a press, the sampled pixels stay on the same part of the button and
    // just the tint changes.
    button->pressedScale = 1;
    Load();
    Draw("ui_button.png");
    const Color32 middle = gl->Pixel(250, 160);
    EXPECT_NEAR(middle.g, 204, 3);
    // The face starts at (100, 100) and its corner circle is centred on (130, 130). This pixel is
    // about 40 away from that centre, beyond the radius of 30; x = 150 is past the curve.
    EXPECT_TRUE(IsBackground(gl->Pixel(102, 102)));  // the corner is cut round
    EXPECT_FALSE(IsBackground(gl->Pixel(150, 102))); // the straight edge is not

    UiEventSystem events(*scene);
    events.PointerDown({250, 160});
    Draw();
    // The state's tint multiplies the sprite's own colour.
    EXPECT_NEAR(gl->Pixel(250, 160).g, 204 * button->colors.pressed.g, 3);
    events.PointerUp({250, 160});
    button->interactable = false; // greyed and a little see-through
    Draw();
    const Color32 b = Color32::From(background);
    const Color off = button->colors.disabled;
    // The tinted face is blended over the background by the tint's alpha. Were off.g and off.a
    // both 0.5, the face would give 51 and the background about 20, so about 71.
    EXPECT_NEAR(gl->Pixel(250, 160).g, 204 * off.g * off.a + b.g * (1 - off.a), 3);
}

TEST_F(Render, GroupsFadeFillsCutAndLaterSiblingsCover) {
    RectTransform* canvas = MakeCanvas();
    Image* red = Box(canvas->transform, At({0, 0}, {200, 100}), {1, 0, 0, 1});
    Box(canvas->transform, At({100, 0}, {200, 100}), {0, 0, 1, 1});
    Image* bar = Box(canvas->transform, At({0, 300}, {400, 40}), {1, 1, 0, 1});
    bar->fillAmount = 0.25f;
    RectTransform* popup = RectTransform::Create("popup", canvas->transform, At({0, 500}, {200, 200}));
    // The popup has no image of its own; the group's alpha has to reach the white box below it,
    // which is opaque by itself.
    popup->gameObject->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Box(popup->transform, At({0, 0}, {200, 200}), Color::White());
    Load();
    Draw("ui_layers.png");
    EXPECT_EQ(gl->Pixel(50, 50).r, 255);
    EXPECT_EQ(gl->Pixel(150, 50).b, 255); // blue is later: on top
    EXPECT_EQ(gl->Pixel(150, 50).r, 0);
    // The bar is filled up to x = 100, so 90 is yellow and 110 is bare.
    EXPECT_EQ(gl->Pixel(90, 320).g, 255);
    EXPECT_TRUE(IsBackground(gl->Pixel(110, 320))); // a quarter of 400 is filled
    const Color32 half = gl->Pixel(100, 600), b = Color32::From(background);
    // Half white over the background: red is (255 + 20) / 2, about 137.
    EXPECT_LE(Near(half.r, (255 + b.r) / 2), 2);
    EXPECT_LE(Near(half.b, (255 + b.b) / 2), 2);

    red->gameObject->SetActive(false);
    Draw();
    // Red alone covered this point, as blue starts at x = 100.
    EXPECT_TRUE(IsBackground(gl->Pixel(50, 50)));
}

TEST_F(Render, AScrollViewClipsItsContentToTheViewport) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* view = RectTransform::Create("view", canvas->transform, At({100, 200}, {300, 300}));
    auto* scroll = view->gameObject->AddComponent<ScrollRect>();
    // Six tiles, two to a row, make three rows: 3 * 140 + 2 * 20 = 460 of content in a view 300
    // high, so 160 can be scrolled.
    auto* grid = TopGrid(view->transform, {140, 140}, {20, 20}, 2);
    RectTransform* content = grid->GetComponent<RectTransform>();
    scroll->content = content;
    // The empty rect is enough, because the grid places and sizes its children.
    for (int i = 0; i < 6; ++i)
        Box(content->transform, {}, {1, 0.8f, 0.2f, 1});
    Load();
    Draw("ui_scroll.png");
    // Rows of 140 from the view's top at 500: the second row is cut at the view's bottom (200).
    EXPECT_FALSE(IsBackground(gl->Pixel(150, 450)));
    EXPECT_FALSE(IsBackground(gl->Pixel(150, 210)));
    // Tiles below the view must leave no pixel there, and the count above the view checks its
    // other edge.
    EXPECT_EQ(gl->Count(0, 0, 540, 200, [](Color32 _p) { return !IsBackground(_p); }), 0);
    EXPECT_EQ(gl->Count(0, 500, 540, 960, [](Color32 _p) { return !IsBackground(_p); }), 0);

    // Position 0 is the bottom of the content, which moves up by the 160 that did not fit.
    scroll->SetVerticalNormalizedPosition(0); // the last row shows, the first is cut at the top
    Draw();
    EXPECT_EQ(gl->Count(0, 500, 540, 960, [](Color32 _p) { return !IsBackground(_p); }), 0);
    EXPECT_FALSE(IsBackground(gl->Pixel(150, 250)));
}

TEST_F(Render, ImagesOfOneSpriteDrawInOneBatchAndStateIsPutBack) {
    RectTransform* canvas = MakeCanvas();
    auto coin = Sprite::Star({});
    for (int i = 0; i < 60; ++i)
        Box(canvas->transform,
            At({static_cast<float>(i % 10) * 50, static_cast<float>(i / 10) * 50}, {48, 48}), Color::White(),
            coin);
    Box(canvas->transform, At({0, 400}, {540, 20}), {0, 0, 0, 0.5f}); // a plain rectangle joins the batch
    Load();
    // Depth test on, blending off and an additive blend function: settings the HUD does not want,
    // so the checks after the draw can tell whether the renderer restored them.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    Draw("ui_coins.png");
    EXPECT_EQ(renderer->LastFrame().drawCalls, 1);
    // 60 coins and the one rectangle.
    EXPECT_EQ(renderer->LastFrame().quads, 61);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint dst = 0;
    glGetIntegerv(GL_BLEND_DST_RGB, &dst);
    EXPECT_EQ(dst, GL_ONE);
    // The context outlives this test, so the depth test must not stay on for the next one.
    glDisable(GL_DEPTH_TEST);
    const Color32 centre = gl->Pixel(24, 24), corner = gl->Pixel(1, 1);
    EXPECT_GT(centre.r, 200); // gold
    EXPECT_GT(centre.r, centre.b + 80);
    EXPECT_TRUE(IsBackground(corner)); // a round coin leaves its corners clear
}
