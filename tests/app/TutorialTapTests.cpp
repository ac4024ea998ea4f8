// The tutorial as a finger meets it, through the app's routing (the HUD first): its veil takes
// every tap, so a tap over a button beneath turns the page instead of pressing the button, and
// its stop control closes it.
#include "GameFixture.h"

#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/MovingPlatform.h"
#include "Assets/Scripts/TutorialManager.h"
#include "Assets/Scripts/UIManager.h"
#include "app/GameInput.h"
#include "app/InputScript.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <sstream>

class TutorialTaps : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        withTutorial = true;
        StartStillMachine();
        tutorial = TutorialManager::Instance();
    }
    void BeforeFrame() override {
        PlayInputScript(script, input, scene->TimeSinceStartPrecise());
        input.BeginFrame();
    }
    /// A tap now at the middle of a HUD element.
    void TapOn(const Transform* _element) {
        const auto c = _element->GetComponent<RectTransform>()->ScreenCorners();
        const Vector2 screen = (c[0] + c[2]) * 0.5f;
        std::istringstream line(std::to_string(scene->TimeSinceStartPrecise()) + " tap " +
                                std::to_string(screen.x / float(Screen::Width())) + " " +
                                std::to_string(screen.y / float(Screen::Height())) + "\n");
        ASSERT_TRUE(ParseInputScript(line, script).empty());
        Advance(0.2f);
    }
    ScriptedInput script;
    GameInput input;
    TutorialManager* tutorial = nullptr;
};

TEST_F(TutorialTaps, ATapOverAButtonBeneathTurnsThePageAndPressesNothing) {
    UIManager* ui = UIManager::Instance();
    const bool paused = ui->platform->movementPaused;
    const int dropped = CoinSpawner::Instance()->DroppedCount();
    TapOn(ui->pauseImage->transform->Parent());
    EXPECT_EQ(tutorial->TutorialStep(), 1);
    EXPECT_EQ(ui->platform->movementPaused, paused) << "the veil took the tap";
    EXPECT_EQ(CoinSpawner::Instance()->DroppedCount(), dropped);
}

TEST_F(TutorialTaps, TheStopControlClosesItAndTheNextTapDropsACoin) {
    TapOn(tutorial->tutorialInfoObjects->transform);
    EXPECT_FALSE(tutorial->showingTutorial);
    EXPECT_EQ(tutorial->LastSkip(), now.DayOfYear());
    const int dropped = CoinSpawner::Instance()->DroppedCount();
    std::istringstream line(std::to_string(scene->TimeSinceStartPrecise()) + " tap 0.5 0.4\n");
    ASSERT_TRUE(ParseInputScript(line, script).empty());
    Advance(0.2f);
    EXPECT_EQ(CoinSpawner::Instance()->DroppedCount(), dropped + 1);
}
