#pragma once
// The machine's scene, built in code: the cabinet, the playfield with its pusher and catchers,
// the pin field and the drop area, the camera and light, the HUD, every manager once, and the
// templates the game creates bodies from. Every scene value (sizes, positions, timings, colours,
// the notice words) is a named constant in MachineScene.cpp, so tuning the machine means editing
// one place.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

class Scene;
class Camera;
class CameraFraming;
class CoinCatcher;
class CoinSpawner;
class MovingPlatform;
class Transform;
class GameObject;

struct MachineSceneSettings {
    /// Builds the HUD and everything drawn; a headless scene for tests builds it too (it is cheap
    /// and game code reads labels), but without a window nothing is drawn.
    bool withHud = true;
    /// Coins a fresh machine starts with (tests that count every coin start with none).
    int starterCoins = 220;
    /// The tutorial's pages at start (with the HUD); without them it closes before the first frame.
    bool withTutorial = true;
};

/// The parts of the built machine that the app and tests reach directly.
struct Machine {
    Ref<Camera> camera;
    Ref<CameraFraming> framing;
    Ref<MovingPlatform> pusher;
    Ref<CoinCatcher> payingCatcher;
    std::vector<Ref<CoinCatcher>> killerCatchers; // the side gutters and the safety net
    Ref<CoinSpawner> spawner;
    Ref<Transform> starterCoins;
    Ref<GameObject> coinTemplate;
    Ref<GameObject> tokenTemplate;
    /// The box every body on the playfield stays inside (between the walls, above the catchers).
    Vector3 insideMin{0, 0, 0}, insideMax{0, 0, 0};
    /// The playfield the coins lie on: the floor from the front edge and the pusher's top, back
    /// to the back wall.
    Vector3 playfieldMin{0, 0, 0}, playfieldMax{0, 0, 0};
};

/// Builds the machine into _scene (not yet loaded). The caller loads the scene afterwards.
Machine BuildMachineScene(Scene& _scene, const MachineSceneSettings& _settings = {});
