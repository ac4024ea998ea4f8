// The --script file: its lines, read or refused with their line numbers, and a scripted tap taking
// the same way through the HUD and into the game as a finger.
#include "GameFixture.h"

#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/MovingPlatform.h"
#include "Assets/Scripts/UIManager.h"
#include "app/GameInput.h"
#include "app/InputScript.h"
#include "app/Options.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <sstream>

namespace {
using Kind = ScriptedInput::EventKind;

// Checks input scripts at two levels: as text turned into timed events, and as events played into
// a running game. Parse feeds a string through the stream reader, fills the script with the events
// of the good lines and returns one error for each refused line. The parsing tests look at those
// events and errors directly. ScriptedPlay instead plays the script before each frame, so a tap
// passes through the input routing and its effect is read from the game's state.
std::vector<InputScriptError> Parse(const std::string& _text, ScriptedInput& _script) {
    std::istringstream in(_text);
    return ParseInputScript(in, _script);
}
} // namespace

TEST(InputScript, GoodLinesBecomeTimedEventsInViewportPoints) {
    ScriptedInput script;
    const auto errors = Parse("# seconds  action  arguments\n"
                              "\n"
                              "3.5  tap  0.50 0.62\n"
                              "2  tap 0.09 0.05   # the prize button\n"
                              "   4.0 drag 0.2 0.6 0.8 0.6 0.5\n"
                              "6.0\tkey L\n"
                              "7 key Space\n"
                              "8 key Escape\n"
                              "9 tap 1 0\n",
                              script);
    // The message is built only when the assertion fails, so errors[0] is not touched while the
    // list is empty.
    ASSERT_TRUE(errors.empty()) << errors[0].line << ": " << errors[0].message;
    const auto& e = script.Events();
    // In time order: two taps of two events each (0 to 3), the drag's twelve (4 to 15), three keys
    // of one event each (16 to 18), and the last tap's two (19 and 20). The indices below rely on
    // this layout. The last tap, at 1 0, also shows that the screen's edges are accepted.
    ASSERT_EQ(e.size(), 2u + 2u + 12u + 3u + 2u);
    EXPECT_EQ(e[0].time, 2.0) << "sorted by time, not by line";
    EXPECT_EQ(e[0].kind, Kind::PointerDown);
    EXPECT_FLOAT_EQ(e[0].point.x, 0.09f);
    EXPECT_FLOAT_EQ(e[0].point.y, 0.05f);
    EXPECT_EQ(e[1].kind, Kind::PointerUp);
    EXPECT_EQ(e[2].time, 3.5);
    // The drag: down at its start, moves, up at its end after its duration.
    EXPECT_EQ(e[4].kind, Kind::PointerDown);
    EXPECT_FLOAT_EQ(e[4].point.x, 0.2f);
    EXPECT_EQ(e[15].kind, Kind::PointerUp);
    EXPECT_DOUBLE_EQ(e[15].time, 4.5);
    EXPECT_FLOAT_EQ(e[15].point.x, 0.8f);
    EXPECT_EQ(e[16].key, Key::L);
    EXPECT_EQ(e[17].key, Key::Space);
    EXPECT_EQ(e[18].key, Key::Escape);
}

TEST(InputScript, MalformedLinesAreRefusedWithTheirNumbersAndAddNothing) {
    const struct {
        const char* line;
        const char* why;
    } bad[] = {
        {"tap 0.5 0.5", "no time"},
        {"-1 tap 0.5 0.5", "negative time"},
        {"nan tap 0.5 0.5", "time not finite"},
        {"1.0s tap 0.5 0.5", "trailing characters on the time"},
        {"2.0", "no action"},
        {"2.0 press 0.5 0.5", "unknown action"},
        {"2.0 tap 0.5", "too few numbers"},
        {"2.0 tap 0.5 0.5 0.5", "too many numbers"},
        {"2.0 tap 0.5 x", "not a number"},
        {"2.0 tap 0.5 1.01", "outside the screen"},
        {"2.0 tap -0.1 0.5", "outside the screen"},
        {"2.0 tap inf 0.5", "not finite"},
        {"2.0 drag 0.2 0.6 0.8 0.6", "drag without duration"},
        {"2.0 drag 0.2 0.6 0.8 0.6 -1", "negative duration"},
        {"2.0 drag 0.2 0.6 1.8 0.6 0.5", "drag ends outside"},
        {"2.0 key", "key without name"},
        {"2.0 key F1", "unknown key"},
        {"2.0 key L M", "two keys"},
    };
    for (const auto& b : bad) {
        ScriptedInput script;
        // The bad line is third because the comment line counts too. The tap before it gives two
        // events and the key after it one, hence the three expected below: an error neither stops
        // the reading nor leaves part of a refused line behind.
        const auto errors = Parse(std::string("1 tap 0.5 0.5\n# comment\n") + b.line + "\n3 key A\n", script);
        ASSERT_EQ(errors.size(), 1u) << b.why << ": " << b.line;
        EXPECT_EQ(errors[0].line, 3) << b.why;
        EXPECT_FALSE(errors[0].message.empty());
        EXPECT_EQ(script.Events().size(), 3u) << b.why << ": the good lines only";
    }
}

TEST(ScreenSize, WidthByHeightWithinBoundsOnly) {
    int w = 1, h = 1;
    EXPECT_EQ(ParseScreenSize("720x1280", w, h), "");
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    // 64 and 8192 are accepted as the limits themselves; 63 and 8193 in the list below fall just
    // outside.
    EXPECT_EQ(ParseScreenSize("64x8192", w, h), "");
    for (const char* bad : {"", "720", "720x", "x1280", "720X1280", "720x1280x2", "63x500", "500x8193",
                            "-720x1280", "720 x1280", "0x0", "99999999999x100"}) {
        // Reset each round, since the accepted sizes above left other values; 1 is no legal size,
        // so a write by a refused parse would show.
        w = h = 1;
        EXPECT_NE(ParseScreenSize(bad, w, h), "") << bad;
        EXPECT_EQ(w, 1) << bad << ": left untouched";
    }
}

class ScriptedPlay : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartStillMachine();
    }
    // The app's order: the script's events due by now into the routing, then the input frame.
    void BeforeFrame() override {
        // Script times are measured on the scene's clock, which has already run during SetUp, so
        // the tests add the current time to theirs. Playing after BeginFrame would leave the
        // events out of the input that frame has begun with.
        PlayInputScript(script, input, scene->TimeSinceStartPrecise());
        input.BeginFrame();
    }
    // A failed ASSERT leaves only this function, not the test that called it.
    void Load(const std::string& _text) { ASSERT_TRUE(Parse(_text, script).empty()); }
    /// A viewport point at the middle of a HUD element.
    static Vector2 Middle(const Transform* _element) {
        // Corners 0 and 2 are opposite, so their mean is the centre even for a turned element.
        // Dividing by the screen size gives the 0 to 1 range that scripts use: corners (100, 200)
        // and (300, 400) on a 1000 x 1000 screen give (0.2, 0.3).
        const auto c = _element->GetComponent<RectTransform>()->ScreenCorners();
        const Vector2 screen = (c[0] + c[2]) * 0.5f;
        return {screen.x / float(Screen::Width()), screen.y / float(Screen::Height())};
    }
    ScriptedInput script;
    GameInput input;
};

TEST_F(ScriptedPlay, ATapOverTheMachineDropsACoinAtItsTime) {
    const double start = scene->TimeSinceStartPrecise();
    Load(std::to_string(start + 0.5) + " tap 0.5 0.4\n");
    const int dropped = CoinSpawner::Instance()->DroppedCount();
    // 0.4 s stops short of the tap at 0.5 s; the next 0.2 s carries the clock past it.
    Advance(0.4f);
    EXPECT_EQ(CoinSpawner::Instance()->DroppedCount(), dropped) << "not before its time";
    Advance(0.2f);
    EXPECT_EQ(CoinSpawner::Instance()->DroppedCount(), dropped + 1);
    EXPECT_TRUE(script.Finished());
}

TEST_F(ScriptedPlay, ATapOnAButtonIsTheHudsAndDropsNothing) {
    UIManager* ui = UIManager::Instance();
    // Kept so the check can ask for a change of state, whichever state the game starts in.
    const bool paused = ui->platform->movementPaused;
    const Vector2 p = Middle(ui->pauseImage->transform->Parent());
    // Timed at the present moment, the tap is already due when the next frame plays the script.
    Load(std::to_string(scene->TimeSinceStartPrecise()) + " tap " + std::to_string(p.x) + " " +
         std::to_string(p.y) + "\n");
    const int dropped = CoinSpawner::Instance()->DroppedCount();
    Advance(0.5f);
    EXPECT_NE(ui->platform->movementPaused, paused) << "the pause button took the tap";
    EXPECT_EQ(CoinSpawner::Instance()->DroppedCount(), dropped);
}
