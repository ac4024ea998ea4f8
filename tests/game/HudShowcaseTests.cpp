// The machine's own HUD and prize panel, as BuildMachineHud makes them, drawn on a phone-sized
// screen: hud.png and hud_panel.png in the working folder are for the eye; the checks make sure
// every caption put its own colour on the screen.
#include "GameFixture.h"
#include "tests/ui/OffscreenGl.h"

#include "Assets/Scripts/UIManager.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

#include <array>
#include <cstdlib>

class HudShowcase : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        gl = &OffscreenGl::Shared();
        if (!gl->Ok()) GTEST_SKIP() << "no GL context: " << gl->Error();
        if (!Text::FontAvailable()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        renderer = UiRenderer::Create();
        ASSERT_TRUE(renderer);
        Screen::SetSize(720, 1280);
        BuildAndLoad();
        Advance(0.5f); // the counters show their values
    }
    void TearDown() override {
        renderer.reset();
        Screen::SetSize(540, 960);
        GameFixture::TearDown();
    }

    // Over a dark teal, about the machine's own colours behind the HUD.
    void Draw(const char* _png) {
        gl->Target(Screen::Width(), Screen::Height(), {0.08f, 0.22f, 0.26f, 1});
        renderer->Draw(*scene, Screen::Width(), Screen::Height());
        gl->Read();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        gl->SavePng(_png);
    }
    /// A caption's colour as drawn: its own, tinted by the state of the controls it sits on (a
    /// tab not chosen draws its label a shade darker).
    static Color Drawn(const Text* _t) {
        Color c = _t->color;
        for (const Transform* p = _t->transform; p; p = p->Parent())
            if (const auto* control = p->GetComponent<Selectable>())
                if (control->tintChildren || control->TargetGraphic() == _t) {
                    const Color tint = control->CurrentTint(true);
                    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
                }
        return c;
    }
    /// Whether a caption is on the screen and not clipped away by a mask above it (a tile
    /// scrolled out of the grid's view is not shown).
    static bool Shown(const Text* _t) {
        const auto box = _t->GetComponent<RectTransform>()->ScreenCorners();
        const Vector2 mid = (box[0] + box[2]) * 0.5f;
        auto inside = [mid](const std::array<Vector2, 4>& _r) {
            return mid.x >= _r[0].x && mid.x <= _r[2].x && mid.y >= _r[0].y && mid.y <= _r[2].y;
        };
        if (!inside(
                {Vector2(0, 0), Vector2(0, 0), Vector2(Screen::Width(), Screen::Height()), Vector2(0, 0)}))
            return false;
        for (const Transform* p = _t->transform->Parent(); p; p = p->Parent())
            if (p->GetComponent<RectMask>() && !inside(p->GetComponent<RectTransform>()->ScreenCorners()))
                return false;
        return true;
    }
    /// Pixels of a caption's own colour, as drawn, in its box.
    int Ink(const Text* _t) const {
        const auto c = _t->GetComponent<RectTransform>()->ScreenCorners();
        const Color32 want = Color32::From(Drawn(_t));
        return gl->Count(static_cast<int>(c[0].x), static_cast<int>(c[0].y), static_cast<int>(c[2].x),
                         static_cast<int>(c[2].y), [&](Color32 _p) {
                             return std::abs(_p.r - want.r) < 12 && std::abs(_p.g - want.g) < 12 &&
                                    std::abs(_p.b - want.b) < 12;
                         });
    }
    /// Every shown caption under _root (none: the whole HUD) drew some of its colour; there are at
    /// least _atLeast of them.
    void ExpectCaptionsDrawn(int _atLeast, const Transform* _root = nullptr) {
        int seen = 0;
        for (const Text* t : scene->FindObjectsOfType<Text>()) {
            if (t->text.empty() || (_root && !t->transform->IsChildOf(_root)) || !Shown(t)) continue;
            SCOPED_TRACE(t->gameObject->name + ": " + t->text);
            EXPECT_GT(Ink(t), 20);
            ++seen;
        }
        EXPECT_GE(seen, _atLeast);
    }

    OffscreenGl* gl = nullptr;
    std::unique_ptr<UiRenderer> renderer;
};

TEST_F(HudShowcase, TheHudOverTheMachine) {
    Draw("hud.png");
    ExpectCaptionsDrawn(3); // the coins, the level and the tokens
}

TEST_F(HudShowcase, ThePrizePanel) {
    UIManager* ui = UIManager::Instance();
    ui->ShowPrizePanel();
    Advance(1.0f); // its grow-in has ended
    Draw("hud_panel.png");
    ExpectCaptionsDrawn(2, ui->prizePanel->transform); // its title and its close button
}
