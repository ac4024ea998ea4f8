#pragma once
// CameraFraming: points the machine's camera so the whole machine fills the screen between the
// HUD's bars, and lays out the HUD for the screen's shape. CameraScaler's size (33.5 units across
// on portrait screens, 20 units high on wide ones) is the floor: this behaviour raises the size
// only where the whole machine would not fit between the bars at the floor (tablets, landscape
// windows), and writes the size itself after CameraScaler, so the result is the same whichever
// order their updates run in. It chooses how steeply the camera looks down (more steeply on
// taller screens, where the deep playfield then fills the extra height), how the HUD scales
// (by the height on landscape screens) and whether the power rail is docked above the bottom bar
// (on screens so tall that the machine would leave a band empty). It acts before the first frame
// and again whenever the screen changes shape, and leaves the camera's x alone (the plinko view
// slides the camera sideways).
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

class Camera;
class Canvas;
class PowerRail;

/// An axis-aligned box in world space.
struct WorldBox {
    Vector3 min{0, 0, 0}, max{0, 0, 0};
};

/// How the view was framed at the last fit, for the stats and tests.
enum class Framing {
    WholeMachine = 0, // the whole machine between the HUD's bars at CameraScaler's size
    Enlarged,         // the size raised above CameraScaler's so the whole machine fits between the bars
};

/// Everything a fit decides for one screen size.
struct ScreenFit {
    float pitch = 0;    // degrees below the horizon
    float size = 0;     // the camera's orthographic size, at least CameraScaler's
    float hudMatch = 0; // the HUD canvas's width-or-height match
    float hudScale = 1; // screen pixels per HUD reference unit
    /// The HUD's top and bottom bars, in world units of the view's height; the bottom one counts
    /// the power rail when it is shown.
    float topBar = 0, bottomBar = 0;
    float railHeight = 0; // reference units; 0 when the rail is hidden
    int railRows = 0;     // rows of the rail's buttons; 0 when the rail is hidden
    Framing framing = Framing::WholeMachine;
};

class CameraFraming : public Behaviour {
public:
    CameraFraming() { SetExecutionOrder(1); } // after CameraScaler, whose size it may raise

    // ------------------------------------------------ set by the scene
    /// Degrees below the horizon, up to `lowAspect` (height over width), rising evenly to
    /// `highPitch` at `highAspect` and held above it.
    float lowPitch = 55, highPitch = 66;
    float lowAspect = 16.f / 9.f, highAspect = 20.f / 9.f;
    /// Distance from the framed point back to the camera, in world units.
    float distance = 60;
    /// The boxes of the whole cabinet, all of which stays between the HUD's bars.
    std::vector<WorldBox> machine;
    /// The HUD's bars in units of its reference layout, and how the HUD scales (as its canvas's
    /// match) on portrait (height at least the width) and landscape screens.
    float topBarHeight = 0, bottomBarHeight = 0;
    Vector2 hudReference{540, 960};
    float portraitHudMatch = 0.5f, landscapeHudMatch = 1;
    /// The HUD's canvases (the HUD's own and the plinko board's labels), whose match this sets
    /// for the screen's shape, so that they scale alike; entries may be none.
    std::vector<Ref<Canvas>> hudCanvases;
    /// The power rail; may be none (then no rail is counted). Docked when the machine would leave
    /// more than `emptyGoal` of the screen's height empty, sized to leave about `railLeavesEmpty`
    /// empty, each of its rows between `railMinHeight` and `railMaxHeight` reference units. It
    /// takes as many rows (up to `railMaxRows`) as the room holds at their least height.
    Ref<PowerRail> powerRail;
    float emptyGoal = 0.1f, railLeavesEmpty = 0.04f;
    float railMinHeight = 88, railMaxHeight = 124;
    int railMaxRows = 1;

    void Start() override;
    void Update() override;

    /// The pitch for a W × H screen, in degrees below the horizon.
    float PitchFor(int _width, int _height) const;
    /// What a fit decides for a W × H screen (nothing is changed).
    ScreenFit FitFor(int _width, int _height) const;
    /// Poses the camera, sizes it, lays out the HUD for a W × H screen now.
    void Fit(int _width, int _height);
    float CurrentPitch() const { return current.pitch; }
    Framing CurrentFraming() const { return current.framing; }
    const ScreenFit& Current() const { return current; }
    /// The HUD's top and bottom bars (the rail counted when shown) on a W × H screen, in world
    /// units of the view's height.
    Vector2 BarsInWorld(int _width, int _height) const;

private:
    int fittedW = 0, fittedH = 0;
    ScreenFit current;
    Ref<Camera> cam; // the camera on this object, found at the first fit
};
