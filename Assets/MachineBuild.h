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
// x runs across the machine, y up, z away from the player towards the back wall.
inline constexpr float innerHalfWidth = 14.f; // the playfield runs from -14 to 14
inline constexpr float wallThickness = 1;
inline constexpr float cabinetTop = 28.f; // the side walls and the back board reach this high

// The lower playfield: its top face at y 0, from the front edge to beyond the back wall.
inline constexpr float floorFrontZ = -7.6f;
inline constexpr float floorBackZ = 14;
// Side gutters near the front edge: coins pushed into them are lost to the machine.
inline constexpr float gutterStartZ = -4.4f;
inline constexpr float gutterWidth = 1.3f;

// The pusher: a table that slides under the back wall; coins ride on its top.
inline constexpr Vector3 pusherSize{2 * innerHalfWidth - 0.2f, 1.0f, 12};
inline constexpr float pusherY = 0.51f;      // its centre, just clear of the floor
inline constexpr float pusherFrontIn = 1.0f; // where its front face stands at each end of a stroke
inline constexpr float pusherFrontOut = -2.0f;
inline constexpr float pusherFrontExtended = -4.2f;
inline constexpr float pusherStrokeTime = 1.6f;

// The back wall above the pusher; the stuck region is above y 1.5 and behind z 4.2.
inline constexpr float backWallZ = 4.3f;
inline constexpr float backWallBottom = pusherY + pusherSize.y * 0.5f + 0.05f;

// The drop slot: coins fall on edge between the back board and a glass pane, through the pins.
inline constexpr float glassZ = 3.7f;
inline constexpr float glassBottom = 3.0f; // room for a coin to tip out onto the pusher
inline constexpr float pinRadius = 0.13f;
inline constexpr int pinRows = 7;
inline constexpr int pinsPerRow = 8;
inline constexpr float pinWallGap = 2.0f; // more than a coin's diameter
// Pins stand more than two coins' width apart, across and along the diagonals, so falling coins
// cannot lock into an arch between two pins.
inline constexpr float pinSpacingX = 4.0f, pinSpacingY = 2.6f, firstPinRowY = 4.6f;
// The top of the board, above the pins, is the drop area the player can tap.
inline constexpr float dropAreaBottom = firstPinRowY + (pinRows - 1) * pinSpacingY + 0.9f;
// The lower band of the screen maps onto this part of the drop slot.
inline constexpr float dropPlaneZ = 4.0f;
inline constexpr float dropPlaneLowY = dropAreaBottom + 0.3f, dropPlaneHighY = cabinetTop - 0.8f;
inline constexpr float dropPlaneHalfWidth = innerHalfWidth - 0.8f;

// The catchers below the front edge.
inline constexpr float catcherTop = -1.2f, catcherBottom = -6;
inline constexpr float catcherFrontZ = -10.6f;

// The cabinet's base below the catchers, down to the bottom of the screen.
inline constexpr float cabinetBottom = -30;
inline constexpr float emblemCoinRadius = 3.2f;

// The view: an orthographic camera in front and above, looking down at the playfield.
inline constexpr float cameraPitch = 50; // degrees below the horizon
inline const Vector3 cameraTarget{
    0, 5.2f, -8.2f}; // the point the view centres on: the drop area sits high on the screen
inline constexpr float cameraDistance = 60;
// The light: a warm sun from above and to the left, and a violet ambient of the arcade hall.
inline constexpr float sunPitch = 62, sunYaw = -30, sunIntensity = 2.4f;
inline constexpr Color sunColor{1.0f, 0.96f, 0.9f};
inline constexpr Color ambientSky{0.46f, 0.44f, 0.62f}, ambientGround{0.2f, 0.12f, 0.1f};
inline constexpr float ambientIntensity = 0.7f;

// ---------------------------------------------------------------- the machine's look
inline constexpr Color cabinetColor{0.78f, 0.11f,
                                    0.2f}; // the machine's own colour (the player may change it)
inline constexpr Color baseColor{0.16f, 0.05f, 0.12f};
inline constexpr Color floorColor{0.10f, 0.16f, 0.32f};
inline constexpr Color boardColor{0.08f, 0.1f, 0.2f};
inline constexpr Color dropAreaColor{0.2f, 0.12f, 0.35f};
inline constexpr Color chromeColor{0.85f, 0.86f, 0.9f};
inline constexpr Color pusherColor{0.12f, 0.42f, 0.55f};
inline constexpr Color catcherColor{0.05f, 0.05f, 0.07f};
inline constexpr Color neonColor{0.5f, 0.9f, 1.0f};
inline constexpr Color neonGlow{0.8f, 2.2f, 2.6f};
inline constexpr Color emblemColor{0.22f, 0.05f, 0.25f};
inline constexpr Color emblemGlow{0.1f, 0.02f, 0.12f};
inline const std::vector<Color> machineColors = {
    {0.78f, 0.11f, 0.2f}, {0.1f, 0.35f, 0.8f}, {0.1f, 0.6f, 0.3f}, {0.55f, 0.2f, 0.7f}, {0.95f, 0.5f, 0.1f}};

} // namespace MachineMeasures

/// The shared materials of the cabinet. The cabinet's own material is the one the player recolours.
struct MachineLooks {
    std::shared_ptr<Material> cabinet, base, floor, board, dropArea, chrome, pusher, catcher, glass, neon,
        emblem;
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
