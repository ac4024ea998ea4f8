// The machine fills every shape of screen: the playfield's share of the screen, measured by
// projecting its corners with the fitted camera, and what the view keeps in sight.
#include "GameFixture.h"

#include "Assets/Scripts/CameraFraming.h"
#include "Assets/Scripts/CameraScaler.h"
#include "Assets/Scripts/MovingPlatform.h"
#include "Assets/Scripts/PowerRail.h"
#include "Assets/Scripts/UIManager.h"
#include "app/GameStats.h"
#include "app/Stats.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cstdio>

namespace {
struct Shape {
    const char* name;
    int w, h;
    int rail = -1; // whether the power rail shows: 1 shown, 0 hidden, -1 either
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
    case Framing::Enlarged:
        return "enlarged, whole machine between the bars";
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
    /// The HUD's bars as shares of the screen's height (the rail counted when shown).
    Vector2 Bars(const Shape& _shape) const {
        const Vector2 bars = machine.framing->BarsInWorld(_shape.w, _shape.h);
        const float visible = 2 * machine.camera->orthographicSize;
        return bars / visible;
    }
    /// The share of the screen's height between the bars that shows no machine.
    float Empty(const Shape& _shape) const {
        const Vector2 bars = Bars(_shape);
        return (1 - bars.x - bars.y) - Clipped(MachineSpan(), bars.y, 1 - bars.x);
    }
    /// A HUD element's lowest and highest screen y, as shares of the screen's height.
    Vector2 HudSpan(const char* _name) const {
        const Transform* element = UIManager::Instance()->transform->Find(_name);
        if (!element) {
            ADD_FAILURE() << "no HUD element " << _name;
            return {0, 0};
        }
        const auto c = element->GetComponent<RectTransform>()->ScreenCorners();
        const float h = static_cast<float>(Screen::Height());
        return {c[0].y / h, c[1].y / h};
    }
    PowerRail& Rail() const { return *machine.framing->powerRail; }
    void Rebuild() {
        scene.reset();
        scene = std::make_unique<Scene>();
    }
};

// Portrait phones from 9:16 to 20:9 and a tablet: the playfield takes at least 35 % of the
// screen's height, lies between the HUD's bars, and the whole cabinet is on screen.
TEST_F(ScreenFill, ThePlayfieldTakesAThirdOfEveryPortraitScreen) {
    const Shape shapes[] = {{"9:16 phone", 540, 960, 0},   {"9:16 phone", 1080, 1920, 0},
                            {"9:18 phone", 1080, 2160},    {"9:19.5 phone", 1170, 2532},
                            {"20:9 phone", 1080, 2400, 1}, {"3:4 tablet", 1536, 2048, 0}};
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
        EXPECT_GE(whole.x, bars.y - 1e-3f) << "the cabinet's foot clears the bottom bar";
        EXPECT_LE(whole.y, 1 - bars.x + 1e-3f) << "the cabinet's top clears the top bar";
        EXPECT_LE(Empty(shape), 0.10f) << "the share between the bars that shows nothing";
        EXPECT_GE(machine.camera->orthographicSize, CameraScaler::SizeFor(shape.w, shape.h) - 1e-4f);
        if (shape.rail >= 0) EXPECT_EQ(Rail().Shown(), shape.rail == 1);
        if (Rail().Shown()) {
            const Vector2 rail = HudSpan("Power Rail");
            EXPECT_LE(rail.y, bars.y + 1e-3f)
                << "the rail lies in the bottom bar as counted, under the machine";
            EXPECT_GE(rail.x, HudSpan("Pause Button").y - 1e-3f) << "the rail stands above the bar's buttons";
        }
        Rebuild();
    }
}

// Screens wider than tall, where CameraScaler's 20 units of height are less than the machine: the
// view is enlarged until the whole machine stands between the bars, never below CameraScaler's
// size, and the HUD scales by the screen's height, its bars clear of the machine.
TEST_F(ScreenFill, WideScreensShowTheWholeMachineBetweenTheBars) {
    const Shape shapes[] = {{"16:9 landscape", 1920, 1080},
                            {"20:9 landscape", 2400, 1080},
                            {"3:4 landscape tablet", 2048, 1536},
                            {"3:4 tablet", 1536, 2048}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::string(shape.name) + " " + std::to_string(shape.w) + "x" + std::to_string(shape.h));
        BuildOn(shape);
        const CameraFraming& framing = *machine.framing;
        EXPECT_EQ(framing.CurrentFraming(), Framing::Enlarged);
        EXPECT_GT(machine.camera->orthographicSize, CameraScaler::SizeFor(shape.w, shape.h));
        EXPECT_FLOAT_EQ(machine.camera->orthographicSize, framing.Current().size);
        const Vector2 bars = Bars(shape), whole = MachineSpan();
        EXPECT_GE(whole.x, bars.y - 1e-3f) << "the cabinet's foot clears the bottom bar";
        EXPECT_LE(whole.y, 1 - bars.x + 1e-3f) << "the cabinet's top clears the top bar";
        EXPECT_LE(Empty(shape), 0.01f) << "the machine fills the band between the bars";
        EXPECT_GE(Clipped(ViewportSpan(*machine.camera, Playfield())), 0.35f);
        // The whole width across too: the cabinet's sides are on screen.
        for (const WorldBox& box : framing.machine)
            for (float x : {box.min.x, box.max.x}) {
                const float vx = machine.camera->WorldToViewportPoint({x, box.min.y, box.min.z}).x;
                EXPECT_GT(vx, 0);
                EXPECT_LT(vx, 1);
            }
        // The HUD is laid out as the framing counts it: by the height on landscape screens.
        ASSERT_EQ(framing.hudCanvases.size(), 2u) << "the HUD's and the plinko labels'";
        for (const Ref<Canvas>& canvas : framing.hudCanvases) {
            EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, shape.w > shape.h ? 1.f : 0.5f);
            EXPECT_NEAR(canvas->ScaleFactor(), framing.Current().hudScale, 1e-4f);
        }
        for (const char* top : {"Coin Counter", "Token Counter", "Level Badge", "XP Bar Back"})
            EXPECT_GE(HudSpan(top).x, 1 - bars.x - 1e-3f) << top << " stays in the top bar";
        for (const char* bottom : {"Pause Button", "Prizes Button", "Unstick Button", "Ad Button"})
            EXPECT_LE(HudSpan(bottom).y, bars.y + 1e-3f) << bottom << " stays in the bottom bar";
        EXPECT_FALSE(Rail().Shown());
        Rebuild();
    }
}

// A turn refits the view: CameraScaler's size is the floor whichever of the two updates runs
// first, and the rail comes and goes with the shape.
TEST_F(ScreenFill, ATurnRefitsTheViewAndTheRail) {
    BuildOn({"20:9 phone", 1080, 2400});
    EXPECT_TRUE(Rail().Shown());
    EXPECT_FLOAT_EQ(machine.camera->orthographicSize, CameraScaler::SizeFor(1080, 2400));
    Screen::SetSize(2400, 1080);
    Frame();
    EXPECT_FALSE(Rail().Shown());
    EXPECT_FLOAT_EQ(machine.camera->orthographicSize, machine.framing->FitFor(2400, 1080).size);
    EXPECT_GT(machine.camera->orthographicSize, CameraScaler::SizeFor(2400, 1080));
    // Whatever writes the floor over it, the framing's size stands at the next frame.
    machine.camera->orthographicSize = CameraScaler::SizeFor(2400, 1080);
    Frame();
    EXPECT_FLOAT_EQ(machine.camera->orthographicSize, machine.framing->FitFor(2400, 1080).size);
    Screen::SetSize(1080, 2400);
    Frame();
    EXPECT_TRUE(Rail().Shown());
    EXPECT_FLOAT_EQ(machine.camera->orthographicSize, CameraScaler::SizeFor(1080, 2400));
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
    const Shape shapes[] = {{"540x960", 540, 960},     {"1080x1920", 1080, 1920}, {"1080x2160", 1080, 2160},
                            {"1170x2532", 1170, 2532}, {"1080x2400", 1080, 2400}, {"1536x2048", 1536, 2048},
                            {"1920x1080", 1920, 1080}, {"2400x1080", 2400, 1080}};
    std::printf(
        "| screen | pitch | size (floor) | framing | playfield | floor before the pusher | playfield shown | "
        "machine | HUD bars | rail | empty |\n");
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
        const ScreenFit& fit = machine.framing->Current();
        std::printf(
            "| %s | %.1f° | %.2f (%.2f) | %s | %.1f %% | %.1f %% | %.0f %% | %.1f %% | %.1f %% | %s | %.1f "
            "%% |\n",
            shape.name, fit.pitch, fit.size, CameraScaler::SizeFor(shape.w, shape.h), Name(fit.framing),
            field * 100, floor * 100, field / (fieldSpan.y - fieldSpan.x) * 100, machineShown * 100,
            (bars.x + bars.y) * 100,
            fit.railHeight > 0 ? std::to_string(static_cast<int>(fit.railHeight)).c_str() : "-", empty * 100);
        Rebuild();
    }
}
