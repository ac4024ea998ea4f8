// The machine's own HUD and prize panel, as BuildMachineHud makes them, drawn on a phone-sized
// screen: hud.png and hud_panel.png in the working folder are for the eye; the checks make sure
// every caption put its own colour on the screen.
#include "GameFixture.h"
#include "tests/ui/OffscreenGl.h"
#include "tests/ui/UiPicture.h"

#include "Assets/Scripts/UIManager.h"
#include "platform/ui/CanvasGroup.h"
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
    void Draw(const char* _png) { UiPicture::Draw(*gl, *renderer, *scene, {0.08f, 0.22f, 0.26f, 1}, _png); }
    /// Pixels of a caption's own colour in its box.
    int Ink(const Text* _t) const { return UiPicture::Ink(*gl, _t); }
    /// A caption shown whole in its own colour: on the screen, inside every mask above it, not
    /// faded, and not tinted by a control it sits on.
    static bool ShownPlain(const Text* _t) {
        const auto c = _t->GetComponent<RectTransform>()->ScreenCorners();
        auto inside = [&](const std::array<Vector2, 4>& _box) {
            return c[0].x >= _box[0].x - 0.5f && c[0].y >= _box[0].y - 0.5f && c[2].x <= _box[2].x + 0.5f &&
                   c[2].y <= _box[2].y + 0.5f;
        };
        const std::array<Vector2, 4> screen{Vector2{0, 0}, Vector2{0, float(Screen::Height())},
                                            Vector2{float(Screen::Width()), float(Screen::Height())},
                                            Vector2{float(Screen::Width()), 0}};
        if (!inside(screen)) return false;
        for (const Transform* up = _t->transform; up; up = up->Parent()) {
            if (up->GetComponent<Selectable>()) return false;
            if (const auto* group = up->GetComponent<CanvasGroup>(); group && group->alpha < 1) return false;
            if (up->GetComponent<RectMask>() && !inside(up->GetComponent<RectTransform>()->ScreenCorners()))
                return false;
        }
        return true;
    }
    /// Every caption under _root (none: the whole HUD) shown whole drew some of its colour; there
    /// are at least _atLeast of them.
    void ExpectCaptionsDrawn(int _atLeast, const Transform* _root = nullptr) {
        int seen = 0;
        for (const Text* t : scene->FindObjectsOfType<Text>()) {
            if (t->text.empty() || (_root && !t->transform->IsChildOf(_root)) || !ShownPlain(t)) continue;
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
    ExpectCaptionsDrawn(3, ui->prizePanel->transform); // its tab and the names of its first tiles
}
