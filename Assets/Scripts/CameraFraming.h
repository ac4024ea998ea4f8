#pragma once
// CameraFraming: points the machine's camera so the machine fills the screen between the HUD's
// bars. The camera's size is CameraScaler's (33.5 units across on portrait screens); this
// behaviour chooses how steeply the camera looks down (more steeply on taller screens, where the
// deep playfield then fills the extra height) and where the view centres. It acts before the
// first frame and again whenever the screen changes shape, and leaves the camera's x alone (the
// plinko view slides the camera sideways).
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

#include <vector>

/// An axis-aligned box in world space.
struct WorldBox {
    Vector3 min{0, 0, 0}, max{0, 0, 0};
};

/// How the view was framed at the last fit, for the stats and tests.
enum class Framing {
    WholeMachine = 0, // the whole cabinet between the HUD's bars
    MachineOnScreen,  // the whole cabinet on screen, the bars over its lid and foot
    TopUnderBar,      // drop area to catchers between the bars, the foot cut off
    Pile,             // only the playfield and the catchers' mouth (a wide, low screen)
};

class CameraFraming : public Behaviour {
public:
    // ------------------------------------------------ set by the scene
    /// Degrees below the horizon, up to `lowAspect` (height over width), rising evenly to
    /// `highPitch` at `highAspect` and held above it.
    float lowPitch = 55, highPitch = 66;
    float lowAspect = 16.f / 9.f, highAspect = 20.f / 9.f;
    /// Distance from the framed point back to the camera, in world units.
    float distance = 60;
    /// The boxes of the whole cabinet; what must be seen (drop area down to the catchers' mouth);
    /// the playfield.
    std::vector<WorldBox> machine;
    WorldBox mustSee, pile;
    /// The HUD's bars in pixels of its reference layout, and how the HUD scales (as its canvas).
    float topBarHeight = 0, bottomBarHeight = 0;
    Vector2 hudReference{540, 960};
    float hudMatch = 0.5f;

    void Start() override;
    void Update() override;

    /// The pitch for a W × H screen, in degrees below the horizon.
    float PitchFor(int _width, int _height) const;
    /// Poses the camera for a W × H screen now.
    void Fit(int _width, int _height);
    float CurrentPitch() const { return pitch; }
    Framing CurrentFraming() const { return framing; }
    /// The HUD's top and bottom bars on a W × H screen, in world units of the view's height.
    Vector2 BarsInWorld(int _width, int _height) const;

private:
    int fittedW = 0, fittedH = 0;
    float pitch = 0;
    Framing framing = Framing::WholeMachine;
};
