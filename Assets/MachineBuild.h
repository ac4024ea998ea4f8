#pragma once
// What the sections of the machine's builder share: the machine's measures and looks, and the
// context each section builds through. Private to Assets/: the app and tests see MachineScene.h.
// A new section of the machine (prizes, reward pins, the plinko board) is a function of its own
// taking a MachineBuild, in a file of its own, called once from BuildMachineScene.
#include "Assets/MachineScene.h"
#include "Assets/Templates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

#include <memory>
#include <string>
#include <vector>

class DataManager;
class MeshRenderer;

namespace MachineMeasures {
// ---------------------------------------------------------------- the machine's measures
// x runs across the machine, y up, z away from the player towards the back wall. The camera
// shows 33.5 units across on every portrait screen, so the cabinet is built to fill that width
// and the playfield runs deep: seen from above at a slant, its depth is what fills a tall screen.
inline constexpr float innerHalfWidth = 14.f; // the playfield runs from -14 to 14
inline constexpr float wallThickness = 2.5f;  // brass-trimmed side pillars, out to 16.5
inline constexpr float cabinetTop = 24.f;     // the side walls and the back board reach this high

// The lower playfield: its top face at y 0, from the front edge to beyond the pusher's back end.
inline constexpr float floorFrontZ = -24.f;
inline constexpr float floorBackZ = 18; // under the housing behind the back board
// Side gutters near the front edge: coins pushed into them are lost to the machine.
inline constexpr float gutterStartZ = -20.f;
inline constexpr float gutterWidth = 1.3f;

// The pusher: a deep table that slides under the back wall on a long stroke. Coins land on its
// top behind the glass; the wall scrapes them forward over its face, and the face sweeps them
// across the floor onto the pile at the front edge.
// Its back end stays under the back wall even at the extended stroke.
inline constexpr Vector3 pusherSize{2 * innerHalfWidth - 0.2f, 1.0f, 19.5f};
inline constexpr float pusherY = 0.51f;       // its centre, just clear of the floor
inline constexpr float pusherFrontIn = -6.0f; // where its front face stands at each end of a stroke
inline constexpr float pusherFrontOut = -12.0f;
inline constexpr float pusherFrontExtended = -14.5f;
inline constexpr float pusherStrokeTime = 2.0f;
inline constexpr float pusherTop = pusherY + pusherSize.y * 0.5f;

// The back wall above the pusher; the stuck region is above y 1.5 and behind z 4.2.
inline constexpr float backWallZ = 4.3f;
inline constexpr float backWallBottom = pusherTop + 0.05f;

// The drop slot: coins fall on edge between the back board and a glass pane, through the pins.
inline constexpr float glassZ = 3.7f;
// The face of the pin board and the drop area stands in front of the back wall, so a coin held on
// the drop area (0.03 in front of it) or falling flat against the board is never in the stuck region.
inline constexpr float slotBackZ = 4.15f;
inline constexpr float glassBottom = 3.6f; // room for a coin to tip out onto the pusher
inline constexpr float pinRadius = 0.13f;
inline constexpr int pinRows = 5;
inline constexpr int pinsPerRow = 8;
inline constexpr float pinWallGap = 2.3f; // more than a coin's diameter
// Pins stand more than two coins' width apart, across and along the diagonals, so falling coins
// cannot lock into an arch between two pins.
inline constexpr float pinSpacingX = 4.6f, pinSpacingY = 3.4f, firstPinRowY = 5.0f;
// The top of the board, above the pins, is the drop area the player can tap.
inline constexpr float dropAreaBottom = firstPinRowY + (pinRows - 1) * pinSpacingY + 0.9f;
// The lower band of the screen maps onto this part of the drop slot.
inline constexpr float dropPlaneZ = (glassZ + slotBackZ) * 0.5f;
inline constexpr float dropPlaneLowY = dropAreaBottom + 0.3f, dropPlaneHighY = cabinetTop - 0.8f;
inline constexpr float dropPlaneHalfWidth = innerHalfWidth - 0.8f;

// The catchers below the front edge. Their volumes reach up to just under the floor's top, so a
// coin tipping over the edge, or one pressed into the lip by the pile, is taken at once.
inline constexpr float catcherTop = -0.3f, catcherBottom = -3.8f;
inline constexpr float catcherFrontZ = floorFrontZ - 3.2f;
inline constexpr float catcherIntoFloor = 0.6f; // how far under the lip the volumes reach back
// The front panel in front of the catchers: its top is a sloping rail no coin can rest on, and
// a catcher volume over it takes any coin thrown that far.
inline constexpr float frontPanelTop = 1.4f;
inline constexpr float frontPanelSlope = 38; // degrees; the rail falls towards the catcher
inline constexpr float frontPanelDepth = 1.2f;
inline constexpr float frontFaceZ = catcherFrontZ - frontPanelDepth; // the cabinet's front face
// The cabinet's base: only a narrow apron below the catchers.
inline constexpr float cabinetBottom = catcherBottom - 0.8f;
// The side rails along the playfield are low, so the pile shows whole; glass above them keeps
// the coins in, and tall towers flank the pin board.
inline constexpr float sideRailTop = 2.2f;
inline constexpr float towerFrontZ = glassZ - 1.5f;
inline constexpr float housingTop = 3.5f; // over the pusher's back end, hidden behind the board at 55°

// The view: an orthographic camera in front and above, looking down at the playfield. It looks
// more steeply on taller screens, so the deep playfield fills them, and frames the machine
// between the HUD's bars (CameraFraming).
inline constexpr float cameraPitch = 55;     // degrees below the horizon, up to 16:9 portrait
inline constexpr float cameraTallPitch = 66; // reached at 20:9 and held on taller screens
inline constexpr float cameraDistance = 60;
// The light: a warm key light from above and in front, and the violet ambient of the arcade hall.
inline constexpr float sunPitch = 58, sunYaw = -24, sunIntensity = 2.6f;
inline constexpr Color sunColor{1.0f, 0.95f, 0.88f};
inline constexpr Color ambientSky{0.5f, 0.48f, 0.66f}, ambientGround{0.22f, 0.14f, 0.1f};
inline constexpr float ambientIntensity = 0.75f;

// ---------------------------------------------------------------- the machine's look
inline constexpr Color cabinetColor{0.78f, 0.11f,
                                    0.2f}; // the machine's own colour (the player may change it)
inline constexpr Color baseColor{0.16f, 0.05f, 0.12f};
inline constexpr Color floorColor{0.16f, 0.3f, 0.52f};
inline constexpr Color boardColor{0.08f, 0.1f, 0.2f};
inline constexpr Color dropAreaColor{0.2f, 0.12f, 0.35f};
inline constexpr Color dropAreaGlow{0.08f, 0.04f, 0.16f};
inline constexpr Color chromeColor{0.85f, 0.86f, 0.9f};
inline constexpr Color brassColor{0.8f, 0.56f, 0.22f};
inline constexpr Color topMetalColor{0.13f, 0.12f, 0.16f}; // the cabinet's top, seen at steep pitch
inline constexpr Color pusherColor{0.12f, 0.42f, 0.55f};
inline constexpr Color catcherColor{0.05f, 0.05f, 0.07f};
inline constexpr Color neonColor{0.5f, 0.9f, 1.0f};
inline constexpr Color neonGlow{0.8f, 2.2f, 2.6f};
inline const std::vector<Color> machineColors = {
    {0.78f, 0.11f, 0.2f}, {0.1f, 0.35f, 0.8f}, {0.1f, 0.6f, 0.3f}, {0.55f, 0.2f, 0.7f}, {0.95f, 0.5f, 0.1f}};

} // namespace MachineMeasures

/// The shared materials of the cabinet. The cabinet's own material is the one the player recolours.
struct MachineLooks {
    std::shared_ptr<Material> cabinet, base, floor, board, dropArea, chrome, brass, topMetal, pusher, catcher,
        glass, neon;
    static MachineLooks Make();
};

/// The context of one build: everything is created through `scene`, never the current one.
struct MachineBuild {
    Scene& scene;
    const MachineSceneSettings& settings;
    Machine& machine;
    MachineLooks looks;
    CoinLook coinLook;
    /// The cabinet's root; its parts hang below it. Set by the cabinet section.
    Transform* cabinet = nullptr;
    /// The save manager, created first; sections that own saved state register with it.
    DataManager* data = nullptr;

    GameObject* Create(std::string _name, Transform* _parent = nullptr);
    /// A rounded box of the cabinet, solid unless _solid is false; invisible when _material is none.
    GameObject* Box(Transform* _parent, const char* _name, Vector3 _center, Vector3 _size,
                    const std::shared_ptr<Material>& _material, bool _solid = true);
    /// A catcher's trigger volume.
    CoinCatcher* Catcher(Transform* _parent, const char* _name, Vector3 _center, Vector3 _size, bool _killer,
                         bool _everything = false);
    /// A manager on an object of its own at the root.
    template <class T> T* Manager(const char* _name);
};

/// The coin sounds and the AudioController, the gold-flashing band below the front edge, the arrows on the
/// cabinet's face and the drop tester (Assets/MachineEffects.cpp). After the managers.
void BuildMachineEffects(MachineBuild& _build);

template <class T> T* MachineBuild::Manager(const char* _name) {
    return Create(_name)->template AddComponent<T>();
}

/// The token powers: the power manager with its tower line and the pins it moves. Needs the pins
/// and the pusher built; the prize section adds the templates afterwards.
void BuildPowers(MachineBuild& _b);
