#include "Assets/MachineScene.h"

#include "Assets/MachineBuild.h"

#include "Assets/HudKit.h"

#include "Assets/MachineHud.h"
#include "Assets/MachineManager.h"
#include "Assets/MachinePlinko.h"
#include "Assets/MachinePrizes.h"
#include "Assets/MachineRewardPins.h"
#include "Assets/Scripts/AdManager.h"
#include "Assets/Scripts/AudioController.h"
#include "Assets/Scripts/CameraFraming.h"
#include "Assets/Scripts/CameraScaler.h"
#include "Assets/Scripts/CoinCatcher.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/DailyRewardManager.h"
#include "Assets/Scripts/DataManager.h"
#include "Assets/Scripts/GoogleAdsManager.h"
#include "Assets/Scripts/MovingPlatform.h"
#include "Assets/Scripts/PinRewardManager.h"
#include "Assets/Scripts/PrizeAndPowersUI.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/ShakeManager.h"
#include "Assets/Scripts/Tags.h"
#include "Assets/Scripts/TokenPowerManager.h"
#include "Assets/Scripts/TutorialManager.h"
#include "Assets/Scripts/UIManager.h"
#include "Assets/Templates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>
#include <tuple>

using namespace MachineMeasures;

MachineLooks MachineLooks::Make() {
    MachineLooks l;
    l.cabinet = Material::Make("Machine", cabinetColor, 0.35f, 0.62f);
    l.base = Material::Make("Cabinet Base", baseColor, 0.3f, 0.5f);
    l.floor = Material::Make("Playfield", floorColor, 0.55f, 0.55f);
    l.board = Material::Make("Back Board", boardColor, 0.0f, 0.3f);
    l.dropArea = Material::Make("Drop Area", dropAreaColor, 0.0f, 0.4f);
    l.dropArea->emission = dropAreaGlow; // the place to tap glows softly
    l.chrome = Material::Make("Chrome", chromeColor, 1.0f, 0.85f);
    l.brass = Material::Make("Brass", brassColor, 1.0f, 0.72f);
    l.topMetal = Material::Make("Top Metal", topMetalColor, 0.8f, 0.45f);
    l.pusher = Material::Make("Pusher", pusherColor, 0.4f, 0.6f);
    l.catcher = Material::Make("Catcher", catcherColor, 0.0f, 0.2f);
    l.glass = Material::Make("Glass", Color{0.8f, 0.9f, 1.0f, 0.08f}, 0.0f, 0.95f);
    l.glass->transparent = true;
    l.neon = Material::Make("Neon", neonColor);
    l.neon->emission = neonGlow;
    return l;
}

GameObject* MachineBuild::Create(std::string _name, Transform* _parent) {
    return scene.CreateObject(std::move(_name), _parent);
}

GameObject* MachineBuild::Box(Transform* _parent, const char* _name, Vector3 _center, Vector3 _size,
                              const std::shared_ptr<Material>& _material, bool _solid) {
    GameObject* go = Create(_name, _parent);
    go->transform->SetPosition(_center);
    if (_material) {
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = Mesh::RoundedBox(_size, {std::min(0.08f, std::min({_size.x, _size.y, _size.z}) * 0.3f), 2});
        r->SetMaterial(_material);
    }
    if (_solid) go->AddComponent<BoxCollider>()->size = _size;
    return go;
}

CoinCatcher* MachineBuild::Catcher(Transform* _parent, const char* _name, Vector3 _center, Vector3 _size,
                                   bool _killer, bool _everything) {
    GameObject* go = Create(_name, _parent);
    go->transform->SetPosition(_center);
    auto* trigger = go->AddComponent<BoxCollider>();
    trigger->size = _size;
    trigger->isTrigger = true;
    auto* catcher = go->AddComponent<CoinCatcher>();
    catcher->isCoinKiller = _killer;
    catcher->isEverythingKiller = _everything;
    return catcher;
}

namespace {
/// The orthographic camera in front and above, framed on the machine, and the arcade hall's light.
void BuildCameraAndLight(MachineBuild& b) {
    GameObject* camObj = b.Create("Main Camera");
    camObj->tag = Tags::mainCamera;
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->nearClipPlane = 1;
    cam->farClipPlane = 160;
    cam->backgroundColor = {0.05f, 0.04f, 0.09f, 1};
    camObj->AddComponent<CameraScaler>();
    auto* framing = camObj->AddComponent<CameraFraming>();
    framing->lowPitch = cameraPitch;
    framing->highPitch = cameraTallPitch;
    framing->distance = cameraDistance;
    const float outerHalf = innerHalfWidth + wallThickness;
    framing->machine = {{{-outerHalf, cabinetBottom, catcherFrontZ - frontPanelDepth},
                         {outerHalf, cabinetTop + 0.5f, backWallZ + 1}},
                        {{-outerHalf, 0, backWallZ + 1}, {outerHalf, housingTop, floorBackZ + 0.3f}}};
    framing->topBarHeight = Hud::topBarHeight;
    framing->bottomBarHeight = Hud::bottomBarHeight;
    framing->hudReference = Hud::referenceSize;
    // Posed now for the current screen, so whatever records the camera's place at creation
    // records the framed one; it fits again whenever the screen changes shape.
    framing->Fit(Screen::Width(), Screen::Height());
    b.machine.camera = cam;
    b.machine.framing = framing;

    GameObject* lightObj = b.Create("Sun");
    lightObj->transform->SetRotation(Math::Euler(sunPitch, sunYaw, 0));
    auto* light = lightObj->AddComponent<Light>();
    light->intensity = sunIntensity;
    light->color = sunColor;
    RenderSettings& ambient = RenderSettings::Current();
    ambient.ambientSky = ambientSky;
    ambient.ambientGround = ambientGround;
    ambient.ambientIntensity = ambientIntensity;
}

/// The cabinet: low brass-capped rails along the playfield with glass above them, tall towers
/// flanking the pin board, and the playfield's floor with its chrome lip.
void BuildCabinet(MachineBuild& b) {
    b.cabinet = b.Create("Machine")->transform;
    Transform* cabinet = b.cabinet;
    const float sideX = innerHalfWidth + wallThickness * 0.5f;
    const float frontZ = catcherFrontZ - frontPanelDepth;
    const float railDepth = floorBackZ - frontZ, railCenterZ = (floorBackZ + frontZ) * 0.5f;
    const float towerDepth = backWallZ + 1 - towerFrontZ, towerCenterZ = (backWallZ + 1 + towerFrontZ) * 0.5f;
    for (float side : {-1.f, 1.f}) {
        b.Box(cabinet, side < 0 ? "Left Wall" : "Right Wall",
              {side * sideX, (sideRailTop + cabinetBottom) * 0.5f, railCenterZ},
              {wallThickness, sideRailTop - cabinetBottom, railDepth}, b.looks.topMetal);
        // A brass bar along the rail's inner edge, a strip of light beside it.
        b.Box(cabinet, "Rail Cap", {side * (innerHalfWidth + 0.2f), sideRailTop + 0.08f, railCenterZ},
              {0.4f, 0.16f, railDepth}, b.looks.brass, false);
        b.Box(cabinet, "Rail Light", {side * (innerHalfWidth + 0.55f), sideRailTop + 0.03f, railCenterZ},
              {0.14f, 0.08f, railDepth}, b.looks.neon, false);
        b.Box(cabinet, "Rail Edge",
              {side * (innerHalfWidth + wallThickness - 0.1f), sideRailTop + 0.06f, railCenterZ},
              {0.2f, 0.12f, railDepth}, b.looks.chrome, false);
        // Glass over the rail, up to the top, keeps thrown coins in the machine.
        b.Box(cabinet, "Side Glass",
              {side * (innerHalfWidth + 0.1f), (sideRailTop + cabinetTop) * 0.5f, railCenterZ},
              {0.2f, cabinetTop - sideRailTop, railDepth}, nullptr);
        b.Box(cabinet, "Side Tower", {side * sideX, (sideRailTop + cabinetTop) * 0.5f, towerCenterZ},
              {wallThickness, cabinetTop - sideRailTop, towerDepth}, b.looks.cabinet);
        b.Box(cabinet, "Tower Trim",
              {side * (innerHalfWidth + 0.06f), (sideRailTop + cabinetTop) * 0.5f, towerFrontZ - 0.02f},
              {0.16f, cabinetTop - sideRailTop, 0.1f}, b.looks.brass, false);
        // Strips of light along the inner edges: up the towers and along the rails.
        b.Box(cabinet, "Side Light",
              {side * (innerHalfWidth - 0.05f), cabinetTop * 0.5f + 1.5f, backWallZ - 0.2f},
              {0.12f, cabinetTop - 3, 0.12f}, b.looks.neon, false);
    }

    // The floor, full width behind the gutters and narrower in front of them, on a dark block
    // down to the pit's floor, so nothing slips under it from the catchers.
    const float frontHalf = innerHalfWidth - gutterWidth;
    const float blockTop = -1, blockBottom = catcherBottom - 1;
    for (auto [name, halfWidth, zFrom, zTo] :
         {std::tuple{"Playfield", innerHalfWidth, gutterStartZ, floorBackZ},
          std::tuple{"Playfield Front", frontHalf, floorFrontZ, gutterStartZ}}) {
        b.Box(cabinet, name, {0, blockTop * 0.5f, (zFrom + zTo) * 0.5f},
              {2 * halfWidth, -blockTop, zTo - zFrom}, b.looks.floor);
        b.Box(cabinet, "Pit Wall", {0, (blockTop + blockBottom) * 0.5f, (zFrom + zTo) * 0.5f},
              {2 * halfWidth, blockTop - blockBottom, zTo - zFrom}, b.looks.catcher);
    }
    // The chrome lip along the front edge.
    b.Box(cabinet, "Front Lip", {0, -0.06f, floorFrontZ + 0.1f}, {2 * frontHalf, 0.1f, 0.2f}, b.looks.chrome,
          false);
}

/// The back wall above the pusher, the pin board, the drop area and the glass in front of them.
void BuildDropSlot(MachineBuild& b) {
    Transform* cabinet = b.cabinet;
    // The back wall and the drop slot's board, one piece from the pusher's top to the cabinet top.
    GameObject* backWall =
        b.Box(cabinet, "Back Wall", {0, (backWallBottom + glassBottom) * 0.5f, backWallZ + 0.5f},
              {2 * innerHalfWidth, glassBottom - backWallBottom, 1}, b.looks.board);
    backWall->tag = Tags::backWall;
    GameObject* board =
        b.Box(cabinet, "Pin Board", {0, (glassBottom + dropAreaBottom) * 0.5f, slotBackZ + 0.5f},
              {2 * innerHalfWidth, dropAreaBottom - glassBottom, 1}, b.looks.board);
    board->tag = Tags::backWall;
    GameObject* dropArea =
        b.Box(cabinet, "Drop Area", {0, (dropAreaBottom + cabinetTop) * 0.5f, slotBackZ + 0.5f},
              {2 * innerHalfWidth, cabinetTop - dropAreaBottom, 1}, b.looks.dropArea);
    b.Box(cabinet, "Drop Line", {0, dropAreaBottom, slotBackZ - 0.02f}, {2 * innerHalfWidth, 0.12f, 0.05f},
          b.looks.neon, false);
    dropArea->tag = Tags::spawnArea;
    // The glass pane in front of the slot, with a brass bar along its foot, and a dark metal
    // top over the whole slot, seen from above on tall screens.
    b.Box(cabinet, "Glass", {0, (glassBottom + cabinetTop) * 0.5f, glassZ - 0.05f},
          {2 * innerHalfWidth, cabinetTop - glassBottom, 0.1f}, b.looks.glass);
    b.Box(cabinet, "Glass Bar", {0, glassBottom + 0.08f, glassZ - 0.14f}, {2 * innerHalfWidth, 0.16f, 0.12f},
          b.looks.brass, false);
    // The lid reaches only just over the glass, so it hides little of the drop area below it.
    const float lidFrontZ = glassZ - 0.3f, lidDepth = backWallZ + 1 - lidFrontZ;
    b.Box(cabinet, "Slot Lid", {0, cabinetTop + 0.25f, lidFrontZ + lidDepth * 0.5f},
          {2 * (innerHalfWidth + wallThickness), 0.5f, lidDepth}, b.looks.topMetal);
    // The housing over the pusher's back end, behind the board: seen only from steep above.
    b.Box(cabinet, "Housing",
          {0, (backWallBottom + housingTop) * 0.5f, (backWallZ + 1 + floorBackZ + 0.3f) * 0.5f},
          {2 * (innerHalfWidth + wallThickness), housingTop - backWallBottom,
           floorBackZ + 0.3f - backWallZ - 1},
          b.looks.topMetal);
    b.Box(cabinet, "Lid Trim", {0, cabinetTop + 0.06f, lidFrontZ - 0.04f},
          {2 * (innerHalfWidth + wallThickness), 0.12f, 0.1f}, b.looks.brass, false);
}

void BuildPins(MachineBuild& b) {
    Transform* cabinet = b.cabinet;
    // The pins, staggered row by row; coins bounce between them on their way down.
    Transform* pins = b.Create("Pins", cabinet)->transform;
    const float pinLength = slotBackZ - glassZ;
    const auto pinMesh = Mesh::Cylinder(pinRadius, pinLength, 16);
    const auto pinHeadMesh = Mesh::Sphere(pinRadius * 2.2f, 12);
    for (int row = 0; row < pinRows; ++row) {
        const float offset = (row % 2 == 0) ? 0.f : pinSpacingX * 0.5f;
        for (int i = 0; i < pinsPerRow; ++i) {
            // The outermost pins stand more than a coin's width from the walls, so no coin can
            // come to rest wedged between a pin and a wall.
            const float x = -innerHalfWidth + pinWallGap + offset + pinSpacingX * static_cast<float>(i);
            if (x > innerHalfWidth - pinWallGap) continue;
            GameObject* pin = b.Create("Pin", pins);
            pin->transform->SetPosition(
                {x, firstPinRowY + pinSpacingY * static_cast<float>(row), (glassZ + slotBackZ) * 0.5f});
            pin->transform->SetRotation(Math::Euler(90, 0, 0));
            auto* r = pin->AddComponent<MeshRenderer>();
            r->mesh = pinMesh;
            r->SetMaterial(b.looks.chrome);
            auto* c = pin->AddComponent<CylinderCollider>();
            c->radius = pinRadius;
            c->height = pinLength;
            // A round chrome head on the player's side, so the pins read as studs from the front.
            GameObject* head = b.Create("Pin Head", pin->transform);
            head->transform->SetLocalPosition({0, -pinLength * 0.5f, 0});
            auto* hr = head->AddComponent<MeshRenderer>();
            hr->mesh = pinHeadMesh;
            hr->SetMaterial(b.looks.chrome);
        }
    }
}

/// The catchers' pit below the front edge, the front panel with its sloping rail, and the
/// catchers themselves.
void BuildCatchers(MachineBuild& b) {
    Transform* cabinet = b.cabinet;
    const float frontHalf = innerHalfWidth - gutterWidth;
    const float outerWidth = 2 * (innerHalfWidth + wallThickness);
    // The pit's floor, under a paying catcher between two gutters that pay nothing.
    b.Box(cabinet, "Catcher Tray", {0, catcherBottom - 0.5f, (catcherFrontZ + floorFrontZ) * 0.5f},
          {2 * innerHalfWidth, 1, floorFrontZ - catcherFrontZ}, b.looks.catcher);
    // The front panel, up to a rail that slopes down into the pit: a coin thrown onto it slides in.
    // The panel's body stays below the rail; a thin face plate closes the front up to it.
    const float panelTop = 0.2f, frontZ = frontFaceZ;
    b.Box(cabinet, "Front Panel",
          {0, (cabinetBottom + panelTop) * 0.5f, catcherFrontZ - frontPanelDepth * 0.5f},
          {outerWidth, panelTop - cabinetBottom, frontPanelDepth}, b.looks.cabinet);
    b.Box(cabinet, "Front Plate", {0, (panelTop + frontPanelTop - 0.1f) * 0.5f, frontZ + 0.12f},
          {outerWidth, frontPanelTop - 0.1f - panelTop, 0.24f}, b.looks.cabinet);
    const float slope = frontPanelSlope * Math::deg2Rad;
    const float railLength = frontPanelDepth / std::cos(slope) + 0.3f;
    GameObject* rail = b.Box(cabinet, "Front Rail",
                             {0, frontPanelTop - 0.5f * std::tan(slope) * frontPanelDepth,
                              catcherFrontZ - frontPanelDepth * 0.5f + 0.1f},
                             {outerWidth, 0.3f, railLength}, b.looks.brass);
    rail->transform->SetRotation(Math::Euler(frontPanelSlope, 0, 0));
    b.Box(cabinet, "Front Light", {0, frontPanelTop - 0.4f, frontZ - 0.02f},
          {2 * innerHalfWidth, 0.18f, 0.05f}, b.looks.neon, false);
    b.Box(cabinet, "Base Band", {0, cabinetBottom + 0.25f, frontZ - 0.02f}, {outerWidth, 0.3f, 0.05f},
          b.looks.chrome, false);

    // The paying catcher reaches a little under the lip, so a coin pressed into it by the pile is
    // taken; a second volume over the front rail takes any coin thrown that far.
    const float catcherHeight = catcherTop - catcherBottom, catcherY = (catcherTop + catcherBottom) * 0.5f;
    const float backZ = floorFrontZ + catcherIntoFloor;
    CoinCatcher* paying = b.Catcher(cabinet, "Coin Catcher", {0, catcherY, (catcherFrontZ + backZ) * 0.5f},
                                    {2 * frontHalf, catcherHeight, backZ - catcherFrontZ}, false);
    auto* overRail = paying->gameObject->AddComponent<BoxCollider>();
    overRail->isTrigger = true;
    const float overFrontZ = frontZ - 0.3f, overBackZ = catcherFrontZ + 0.3f; // over the rail only
    const float overBottom = catcherTop, overTop = frontPanelTop + 1.6f;
    overRail->size = {2 * innerHalfWidth, overTop - overBottom, overBackZ - overFrontZ};
    overRail->center = Vector3(0, (overTop + overBottom) * 0.5f, (overFrontZ + overBackZ) * 0.5f) -
                       paying->transform->Position();
    b.machine.payingCatcher = paying;
    for (float side : {-1.f, 1.f}) {
        const float x = side * (innerHalfWidth - gutterWidth * 0.5f);
        b.machine.killerCatchers.push_back(
            b.Catcher(cabinet, "Side Gutter", {x, catcherY, (catcherFrontZ + gutterStartZ) * 0.5f},
                      {gutterWidth, catcherHeight, gutterStartZ - catcherFrontZ}, true));
    }
    // A net far below everything: nothing that escapes the machine stays in the world.
    b.machine.killerCatchers.push_back(
        b.Catcher(cabinet, "Safety Net", {0, -30, 0}, {200, 10, 200}, true, true));
}

void BuildPusher(MachineBuild& b) {
    GameObject* pusherObj = b.Create("Pusher");
    const float halfDepth = pusherSize.z * 0.5f;
    const Vector3 inPos{0, pusherY, pusherFrontIn + halfDepth};
    pusherObj->transform->SetPosition({0, pusherY, pusherFrontOut + halfDepth});
    auto* pusherRenderer = pusherObj->AddComponent<MeshRenderer>();
    pusherRenderer->mesh = Mesh::RoundedBox(pusherSize, {0.12f, 3});
    pusherRenderer->SetMaterial(b.looks.pusher);
    pusherObj->AddComponent<BoxCollider>()->size = pusherSize;
    // A chrome bar along its front top edge, riding with it.
    GameObject* trim = b.Create("Pusher Trim", pusherObj->transform);
    trim->transform->SetLocalPosition({0, pusherSize.y * 0.5f, -pusherSize.z * 0.5f + 0.12f});
    auto* trimRenderer = trim->AddComponent<MeshRenderer>();
    trimRenderer->mesh = Mesh::RoundedBox({pusherSize.x, 0.1f, 0.24f}, {0.04f, 2});
    trimRenderer->SetMaterial(b.looks.chrome);
    // A strip of light across its face, so its stroke reads even under a full pile.
    GameObject* glow = b.Create("Pusher Light", pusherObj->transform);
    glow->transform->SetLocalPosition({0, 0.05f, -pusherSize.z * 0.5f - 0.02f});
    auto* glowRenderer = glow->AddComponent<MeshRenderer>();
    glowRenderer->mesh = Mesh::RoundedBox({pusherSize.x - 0.4f, 0.16f, 0.04f}, {0.02f, 1});
    glowRenderer->SetMaterial(b.looks.neon);
    auto* pusherBody = pusherObj->AddComponent<Rigidbody>();
    pusherBody->isKinematic = true;
    auto* pusher = pusherObj->AddComponent<MovingPlatform>();
    pusher->rbody = pusherBody;
    pusher->inPos = inPos;
    pusher->outPos = {0, pusherY, pusherFrontOut + halfDepth};
    pusher->extendedPos = {0, pusherY, pusherFrontExtended + halfDepth};
    pusher->pushTime = pusherStrokeTime;
    b.machine.pusher = pusher;
    b.data->movingPlatforms.push_back(pusher);
}

/// The coin and token templates, under an inactive holder.
void BuildTemplates(MachineBuild& b) {
    Transform* templates = b.Create("Templates")->transform;
    GameObject* coinTemplate = Templates::MakeCoin(b.scene, b.coinLook);
    GameObject* tokenTemplate = Templates::MakeToken(b.scene, b.coinLook);
    coinTemplate->transform->SetParent(templates);
    tokenTemplate->transform->SetParent(templates);
    b.machine.coinTemplate = coinTemplate;
    b.machine.tokenTemplate = tokenTemplate;
}

/// The starter pile: coins lying flat in loose layers on the floor in front of the pusher, and
/// a few on its top, as a machine that has been played.
void BuildStarterPile(MachineBuild& b) {
    const float frontHalf = innerHalfWidth - gutterWidth;
    GameObject* coinTemplate = b.machine.coinTemplate.Get();
    GameObject* starter = b.Create("Starter Coins");
    const float spacing = Templates::coinRadius * 2.08f;
    struct Patch {
        float zFrom, zTo, baseY;
        int layers;
        float density;
    };
    // The floor pile reaches the pusher's front face, so the first stroke already shoves it.
    // Its front row already leans over the edge, as in a machine ready to pay. The band on the
    // pusher's top fits it at the inner end of its stroke, so the wall never crams it.
    const Patch patches[] = {{floorFrontZ + 0.45f, pusherFrontOut - 1.0f, 0.f, 3, 0.95f},
                             {pusherFrontIn + 1.0f, backWallZ - 1.1f, pusherTop, 2, 0.75f}};
    int made = 0;
    for (const Patch& patch : patches)
        for (int layer = 0; layer < patch.layers && made < b.settings.starterCoins; ++layer) {
            const float y =
                patch.baseY + Templates::coinThickness * (0.5f + static_cast<float>(layer)) + 0.01f;
            const float shift = layer % 2 == 0 ? 0.f : spacing * 0.5f;
            const float keep = patch.density * (1.f - 0.3f * static_cast<float>(layer));
            for (float z = patch.zFrom + shift; z <= patch.zTo && made < b.settings.starterCoins;
                 z += spacing * 0.87f)
                for (float x = -frontHalf + 0.8f + shift;
                     x < frontHalf - 0.8f && made < b.settings.starterCoins; x += spacing) {
                    if (Random::Value() > keep) continue;
                    const Vector3 jitter(Random::Range(-0.1f, 0.1f), 0, Random::Range(-0.1f, 0.1f));
                    GameObject* coin =
                        b.scene.Instantiate(*coinTemplate, Vector3(x, y, z) + jitter,
                                            Math::Euler(0, Random::Range(0.f, 360.f), 0), starter->transform);
                    coin->SetActive(true);
                    ++made;
                }
        }
    starter->SetActive(false); // the coin bank switches it on in its first frame
    b.machine.starterCoins = starter->transform;
}

void BuildManagers(MachineBuild& b) {
    Transform* cabinet = b.cabinet;
    Transform* coinTemplate = b.machine.coinTemplate->transform;
    Transform* tokenTemplate = b.machine.tokenTemplate->transform;
    auto* coins = b.Manager<CoinManager>("CoinManager");
    coins->coinPrefab = coinTemplate;
    coins->tokenPrefab = tokenTemplate;
    coins->starterCoinParent = b.machine.starterCoins;

    auto* spawner = b.Manager<CoinSpawner>("CoinSpawner");
    spawner->coinPrefab = coinTemplate;
    spawner->tokenPrefab = tokenTemplate;
    GameObject* minPos = b.Create("Drop Plane Min", cabinet);
    minPos->transform->SetPosition({-dropPlaneHalfWidth, dropPlaneLowY, dropPlaneZ});
    GameObject* maxPos = b.Create("Drop Plane Max", cabinet);
    maxPos->transform->SetPosition({dropPlaneHalfWidth, dropPlaneHighY, dropPlaneZ});
    spawner->minPos = minPos->transform;
    spawner->maxPos = maxPos->transform;
    b.machine.spawner = spawner;

    b.Manager<PrizeManager>("PrizeManager");
    b.Manager<ShakeManager>("ShakeManager");
    auto* machineManager = b.Manager<MachineManager>("MachineManager");
    machineManager->mat = b.looks.cabinet;
    machineManager->colors = machineColors;
    b.Manager<DailyRewardManager>("DailyRewardManager");
    auto* adManager = b.Manager<AdManager>("AdManager");
    adManager->adControllerToUse = adManager->gameObject->AddComponent<GoogleAdsManager>();
    b.Manager<TutorialManager>("TutorialManager");
}
} // namespace

Machine BuildMachineScene(Scene& _scene, const MachineSceneSettings& _settings) {
    Machine machine;
    MachineBuild b{_scene, _settings, machine, MachineLooks::Make(), Templates::MakeCoinLook()};
    // The save manager first: its callbacks run before everyone else's anyway.
    b.data = b.Manager<DataManager>("DataManager");
    BuildCameraAndLight(b);
    BuildCabinet(b);
    BuildDropSlot(b);
    BuildPins(b);
    BuildCatchers(b);
    BuildPusher(b);
    BuildTemplates(b);
    BuildStarterPile(b);
    BuildManagers(b);
    BuildPlayerCare(b);
    BuildPowers(b);
    BuildPrizes(b);
    BuildRewardPins(b);
    BuildMachineEffects(b);
    BuildMachineHud(b);
    BuildPlinkoBoard(b);
    machine.insideMin = {-innerHalfWidth, catcherBottom, catcherFrontZ};
    machine.insideMax = {innerHalfWidth, cabinetTop, backWallZ + 0.2f};
    machine.playfieldMin = {-innerHalfWidth, 0, floorFrontZ};
    machine.playfieldMax = {innerHalfWidth, pusherTop, backWallZ};
    return machine;
}
