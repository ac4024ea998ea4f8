// The machine fills every shape of screen: the playfield's share of the screen, measured by
// projecting its corners with the fitted camera, and what the view keeps in sight.
#include "GameFixture.h"

#include "Assets/Scripts/CameraFraming.h"
#include "Assets/Scripts/MovingPlatform.h"
#include "app/GameStats.h"
#include "app/Stats.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cstdio>

namespace {
struct Shape {
    const char* name;
    int w, h;
};

/// The lowest and highest viewport y of a box's corners, unclipped.
Vector2 ViewportSpan(const Camera& _cam, const WorldBox& _box) {
    float lo = INFINITY, hi = -INFINITY;
    for (int i = 0; i < 8; ++i) {
        const Vector3 p{(i & 1) ? _box.max.x : _box.min.x, (i & 2) ? _box.max.y : _box.min.y,
                        (i & 4) ? _box.max.z : _box.min.z};
        const float y = _cam.WorldToViewportPoint(p).y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    return {lo, hi};
}

const char* Name(Framing _f) {
    switch (_f) {
    case Framing::WholeMachine:
        return "whole machine between the bars";
    case Framing::MachineOnScreen:
        return "whole machine on screen";
    case Framing::TopUnderBar:
        return "top under the bar";
    case Framing::Pile:
        return "the pile";
    }
    return "?";
}

float Clipped(Vector2 _span, float _lo = 0, float _hi = 1) {
    return std::max(0.f, std::min(_span.y, _hi) - std::max(_span.x, _lo));
}
} // namespace

class ScreenFill : public GameFixture {
protected:
    void TearDown() override {
        Screen::SetSize(540, 960);
        GameFixture::TearDown();
    }
    /// Builds the machine on a W × H screen and lets the camera fit it.
    void BuildOn(const Shape& _shape) {
        Screen::SetSize(_shape.w, _shape.h);
        MachineSceneSettings settings;
        settings.starterCoins = 0;
        BuildAndLoad(settings);
        Frame();
    }
    WorldBox Playfield() const { return {machine.playfieldMin, machine.playfieldMax}; }
    /// The whole cabinet's span on screen.
    Vector2 MachineSpan() const {
        Vector2 span{INFINITY, -INFINITY};
        for (const WorldBox& box : machine.framing->machine) {
            const Vector2 s = ViewportSpan(*machine.camera, box);
            span = {std::min(span.x, s.x), std::max(span.y, s.y)};
        }
        return span;
    }
    /// The HUD's bars as shares of the screen's height.
    Vector2 Bars(const Shape& _shape) const {
        const Vector2 bars = machine.framing->BarsInWorld(_shape.w, _shape.h);
        const float visible = 2 * machine.camera->orthographicSize;
        return bars / visible;
    }
};

// Portrait phones from 9:16 to 20:9 and a tablet: the playfield takes at least 35 % of the
// screen's height, lies between the HUD's bars, and the whole cabinet is on screen.
TEST_F(ScreenFill, ThePlayfieldTakesAThirdOfEveryPortraitScreen) {
    const Shape shapes[] = {{"9:16 phone", 540, 960},   {"9:16 phone", 1080, 1920},
                            {"9:18 phone", 1080, 2160}, {"9:19.5 phone", 1170, 2532},
                            {"20:9 phone", 1080, 2400}, {"3:4 tablet", 1536, 2048}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::string(shape.name) + " " + std::to_string(shape.w) + "x" + std::to_string(shape.h));
        BuildOn(shape);
        const Vector2 field = ViewportSpan(*machine.camera, Playfield());
        const Vector2 bars = Bars(shape);
        EXPECT_GE(Clipped(field), 0.35f) << "the playfield's share of the screen's height";
        EXPECT_GE(field.x, bars.y - 1e-3f) << "the front edge clears the bottom bar";
        EXPECT_LE(field.y, 1 - bars.x + 1e-3f) << "the back wall clears the top bar";
        const Vector2 whole = MachineSpan();
        EXPECT_GE(whole.x, -1e-3f) << "the cabinet's foot is on screen";
        EXPECT_LE(whole.y, 1 + 1e-3f) << "the cabinet's top is on screen";
        scene.reset();
        scene = std::make_unique<Scene>();
    }
}

// A landscape window shows only 20 units of height, less than the machine: the view frames the
// pile down to the catchers' mouth, which stays above the bottom bar.
TEST_F(ScreenFill, ALandscapeWindowFramesThePileAndItsEdge) {
    const Shape shape{"16:9 landscape", 1920, 1080};
    BuildOn(shape);
    EXPECT_EQ(machine.framing->CurrentFraming(), Framing::Pile);
    const Vector2 field = ViewportSpan(*machine.camera, Playfield());
    EXPECT_GE(Clipped(field), 0.35f);
    const float edge = machine.camera->WorldToViewportPoint({0, 0, machine.playfieldMin.z}).y;
    EXPECT_GT(edge, Bars(shape).y) << "the front edge and the catchers stay in view";
}

// The pitch: 55° up to 9:16, rising evenly to 66° at 20:9 and held beyond; and a turn refits.
TEST_F(ScreenFill, ThePitchRisesWithTheScreensHeight) {
    BuildOn({"9:16", 540, 960});
    const CameraFraming& f = *machine.framing;
    EXPECT_FLOAT_EQ(f.PitchFor(1920, 1080), 55);
    EXPECT_FLOAT_EQ(f.PitchFor(1080, 1920), 55);
    EXPECT_NEAR(f.PitchFor(1000, 2000), 55 + 11 * (2 - 16.f / 9) / (20.f / 9 - 16.f / 9), 1e-3f);
    EXPECT_FLOAT_EQ(f.PitchFor(1080, 2400), 66);
    EXPECT_FLOAT_EQ(f.PitchFor(900, 2400), 66);
    EXPECT_FLOAT_EQ(f.CurrentPitch(), 55);
    Screen::SetSize(1080, 2400);
    Frame();
    EXPECT_FLOAT_EQ(f.CurrentPitch(), 66);
    const Vector3 forward = machine.camera->transform->Rotation() * Vector3(0, 0, 1);
    EXPECT_NEAR(std::asin(-forward.y) * Math::rad2Deg, 66, 1e-3f);
    StatsLine stats;
    AddGameStats(stats);
    EXPECT_NE(stats.ToJson().find("\"cameraPitch\":66"), std::string::npos) << stats.ToJson();
}

// What the view leaves over, as a table: the playfield's share of the screen's height and the
// share that shows neither the machine nor the HUD.
TEST_F(ScreenFill, MeasuredShares) {
    const Shape shapes[] = {{"540x960", 540, 960},
                            {"1080x2400", 1080, 2400},
                            {"1536x2048", 1536, 2048},
                            {"1920x1080", 1920, 1080}};
    std::printf(
        "| screen | pitch | framing | playfield | floor before the pusher | playfield shown | machine | "
        "HUD bars | empty |\n");
    for (const Shape& shape : shapes) {
        BuildOn(shape);
        const Vector2 bars = Bars(shape);
        const Vector2 fieldSpan = ViewportSpan(*machine.camera, Playfield());
        const float field = Clipped(fieldSpan);
        // The floor alone, from the front edge to the pusher's face at the middle of its stroke.
        const MovingPlatform& pusher = *machine.pusher;
        const float face =
            (pusher.inPos.z + pusher.outPos.z) * 0.5f - pusher.GetComponent<BoxCollider>()->size.z * 0.5f;
        const float floor =
            Clipped(ViewportSpan(*machine.camera, {machine.playfieldMin, {machine.playfieldMax.x, 0, face}}));
        const Vector2 whole = MachineSpan();
        const float machineShown = Clipped(whole);
        const float inBand = Clipped(whole, bars.y, 1 - bars.x);
        const float empty = (1 - bars.x - bars.y) - inBand;
        std::printf("| %s | %.1f° | %s | %.1f %% | %.1f %% | %.0f %% | %.1f %% | %.1f %% | %.1f %% |\n",
                    shape.name, machine.framing->CurrentPitch(), Name(machine.framing->CurrentFraming()),
                    field * 100, floor * 100, field / (fieldSpan.y - fieldSpan.x) * 100, machineShown * 100,
                    (bars.x + bars.y) * 100, empty * 100);
        scene.reset();
        scene = std::make_unique<Scene>();
    }
}
