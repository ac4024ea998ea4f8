#include "Assets/MachineScene.h"

#include "Assets/MachineBuild.h"

#include "Assets/MachineHud.h"
#include "Assets/MachineManager.h"
#include "Assets/Scripts/AdManager.h"
#include "Assets/Scripts/CameraScaler.h"
#include "Assets/Scripts/CoinCatcher.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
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
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>

using namespace MachineMeasures;

MachineLooks MachineLooks::Make() {
    MachineLooks l;
    l.cabinet = Material::Make("Machine", cabinetColor, 0.2f, 0.55f);
    l.base = Material::Make("Cabinet Base", baseColor, 0.1f, 0.4f);
    l.floor = Material::Make("Playfield", floorColor, 0.1f, 0.35f);
    l.board = Material::Make("Back Board", boardColor, 0.0f, 0.3f);
    l.dropArea = Material::Make("Drop Area", dropAreaColor, 0.0f, 0.4f);
    l.chrome = Material::Make("Chrome", chromeColor, 1.0f, 0.85f);
    l.pusher = Material::Make("Pusher", pusherColor, 0.4f, 0.6f);
    l.catcher = Material::Make("Catcher", catcherColor, 0.0f, 0.2f);
    l.glass = Material::Make("Glass", Color{0.8f, 0.9f, 1.0f, 0.08f}, 0.0f, 0.95f);
    l.glass->transparent = true;
    l.neon = Material::Make("Neon", neonColor);
    l.neon->emission = neonGlow;
    l.emblem = Material::Make("Emblem", emblemColor, 0.0f, 0.5f);
    l.emblem->emission = emblemGlow;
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
/// The orthographic camera in front and above, and the light of the arcade hall.
void BuildCameraAndLight(MachineBuild& b) {
    GameObject* camObj = b.Create("Main Camera");
    camObj->tag = Tags::mainCamera;
    const Quaternion camRot = Math::Euler(cameraPitch, 0, 0);
    camObj->transform->SetRotation(camRot);
    camObj->transform->SetPosition(cameraTarget - (camRot * Vector3(0, 0, 1)) * cameraDistance);
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->nearClipPlane = 1;
    cam->farClipPlane = 140;
    cam->backgroundColor = {0.05f, 0.04f, 0.09f, 1};
    camObj->AddComponent<CameraScaler>();
    b.machine.camera = cam;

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

/// The cabinet's walls, side lights and the playfield's floor with its chrome lip.
void BuildCabinet(MachineBuild& b) {
    b.cabinet = b.Create("Machine")->transform;
    Transform* cabinet = b.cabinet;
    const float sideX = innerHalfWidth + wallThickness * 0.5f;
    const float sideDepth = floorBackZ - catcherFrontZ;
    const float sideCenterZ = (floorBackZ + catcherFrontZ) * 0.5f;
    const float sideBottom = cabinetBottom;
    for (float side : {-1.f, 1.f})
        b.Box(cabinet, side < 0 ? "Left Wall" : "Right Wall",
              {side * sideX, (cabinetTop + sideBottom) * 0.5f, sideCenterZ},
              {wallThickness, cabinetTop - sideBottom, sideDepth}, b.looks.cabinet);

    // Strips of light along the inner edges of the side walls.
    for (float side : {-1.f, 1.f})
        b.Box(cabinet, "Side Light",
              {side * (innerHalfWidth - 0.05f), cabinetTop * 0.5f + 0.5f, backWallZ - 0.2f},
              {0.12f, cabinetTop - 1, 0.12f}, b.looks.neon, false);

    // The floor: full width behind the gutters, narrower in front of them.
    const float backFloorDepth = floorBackZ - gutterStartZ;
    b.Box(cabinet, "Playfield", {0, -0.5f, gutterStartZ + backFloorDepth * 0.5f},
          {2 * innerHalfWidth, 1, backFloorDepth}, b.looks.floor);
    const float frontHalf = innerHalfWidth - gutterWidth;
    b.Box(cabinet, "Playfield Front", {0, -0.5f, (floorFrontZ + gutterStartZ) * 0.5f},
          {2 * frontHalf, 1, gutterStartZ - floorFrontZ}, b.looks.floor);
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
        b.Box(cabinet, "Pin Board", {0, (glassBottom + dropAreaBottom) * 0.5f, backWallZ + 0.5f},
              {2 * innerHalfWidth, dropAreaBottom - glassBottom, 1}, b.looks.board);
    board->tag = Tags::backWall;
    GameObject* dropArea =
        b.Box(cabinet, "Drop Area", {0, (dropAreaBottom + cabinetTop) * 0.5f, backWallZ + 0.5f},
              {2 * innerHalfWidth, cabinetTop - dropAreaBottom, 1}, b.looks.dropArea);
    b.Box(cabinet, "Drop Line", {0, dropAreaBottom, backWallZ - 0.02f}, {2 * innerHalfWidth, 0.12f, 0.05f},
          b.looks.neon, false);
    dropArea->tag = Tags::spawnArea;
    // The glass pane in front of the slot, and a lid over it.
    b.Box(cabinet, "Glass", {0, (glassBottom + cabinetTop) * 0.5f, glassZ - 0.05f},
          {2 * innerHalfWidth, cabinetTop - glassBottom, 0.1f}, b.looks.glass);
    b.Box(cabinet, "Slot Lid", {0, cabinetTop + 0.25f, (glassZ + backWallZ) * 0.5f},
          {2 * innerHalfWidth + 2 * wallThickness, 0.5f, backWallZ - glassZ + 1.2f}, b.looks.cabinet);
}

void BuildPins(MachineBuild& b) {
    Transform* cabinet = b.cabinet;
    // The pins, staggered row by row; coins bounce between them on their way down.
    Transform* pins = b.Create("Pins", cabinet)->transform;
    const auto pinMesh = Mesh::Cylinder(pinRadius, backWallZ - glassZ, 16);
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
                {x, firstPinRowY + pinSpacingY * static_cast<float>(row), (glassZ + backWallZ) * 0.5f});
            pin->transform->SetRotation(Math::Euler(90, 0, 0));
            auto* r = pin->AddComponent<MeshRenderer>();
            r->mesh = pinMesh;
            r->SetMaterial(b.looks.chrome);
            auto* c = pin->AddComponent<CylinderCollider>();
            c->radius = pinRadius;
            c->height = backWallZ - glassZ;
            // A round chrome head on the player's side, so the pins read as studs from the front.
            GameObject* head = b.Create("Pin Head", pin->transform);
            head->transform->SetLocalPosition({0, -(backWallZ - glassZ) * 0.5f, 0});
            auto* hr = head->AddComponent<MeshRenderer>();
            hr->mesh = pinHeadMesh;
            hr->SetMaterial(b.looks.chrome);
        }
    }
}

/// The catcher tray, the cabinet's base with its emblem, and the catchers themselves.
void BuildCatchers(MachineBuild& b) {
    Transform* cabinet = b.cabinet;
    const float frontHalf = innerHalfWidth - gutterWidth;
    // The catcher tray below the front edge: a paying catcher between two gutters that pay nothing.
    const float catcherHeight = catcherTop - catcherBottom;
    const float catcherY = (catcherTop + catcherBottom) * 0.5f;
    b.Box(cabinet, "Catcher Tray", {0, catcherBottom - 0.5f, (catcherFrontZ + floorFrontZ) * 0.5f},
          {2 * innerHalfWidth, 1, floorFrontZ - catcherFrontZ}, b.looks.catcher);
    b.Box(cabinet, "Front Panel", {0, (cabinetBottom + 0.6f) * 0.5f, catcherFrontZ - 0.5f},
          {2 * innerHalfWidth + 2 * wallThickness, 0.6f - cabinetBottom, 1}, b.looks.base);
    // The base's face: a framed panel of light with three big gold coins, the machine's emblem,
    // and chrome bands below it.
    const float faceZ = catcherFrontZ - 1.0f;
    const float emblemY = catcherBottom - 6.5f;
    b.Box(cabinet, "Emblem Panel", {0, emblemY, faceZ - 0.05f}, {2 * innerHalfWidth - 3, 9.5f, 0.1f},
          b.looks.emblem, false);
    for (float y : {emblemY + 4.9f, emblemY - 4.9f})
        b.Box(cabinet, "Emblem Light", {0, y, faceZ - 0.12f}, {2 * innerHalfWidth - 2.6f, 0.22f, 0.1f},
              b.looks.neon, false);
    for (float x : {-(innerHalfWidth - 1.4f), innerHalfWidth - 1.4f})
        b.Box(cabinet, "Emblem Light", {x, emblemY, faceZ - 0.12f}, {0.22f, 10.f, 0.1f}, b.looks.neon, false);
    const auto emblemCoin = Mesh::Coin(emblemCoinRadius, emblemCoinRadius * 0.25f);
    for (int i = -1; i <= 1; ++i) {
        GameObject* coin = b.Create("Emblem Coin", cabinet);
        const float r = i == 0 ? 1.f : 0.78f;
        coin->transform->SetPosition(
            {static_cast<float>(i) * emblemCoinRadius * 2.3f, emblemY + (i == 0 ? 0.4f : -0.3f),
             faceZ - 0.3f - emblemCoinRadius * std::sin((90 - cameraPitch) * Math::deg2Rad)});
        // Facing the player straight along the view, each outer coin turned a little outwards.
        coin->transform->SetRotation(
            Math::Euler(-(90 - cameraPitch) - 10.f, static_cast<float>(i) * 18.f + 6.f, 0));
        coin->transform->SetLocalScale(Vector3(r));
        auto* renderer = coin->AddComponent<MeshRenderer>();
        renderer->mesh = emblemCoin;
        renderer->SetMaterial(b.coinLook.gold);
    }
    for (float y : {catcherBottom - 13.f, catcherBottom - 17.f, catcherBottom - 21.f})
        b.Box(cabinet, "Base Band", {0, y, faceZ - 0.05f},
              {2 * innerHalfWidth + 2 * wallThickness, 0.6f, 0.1f}, b.looks.chrome, false);
    b.Box(cabinet, "Front Light", {0, 0.5f, catcherFrontZ - 1.02f}, {2 * innerHalfWidth, 0.18f, 0.05f},
          b.looks.neon, false);
    b.machine.payingCatcher =
        b.Catcher(cabinet, "Coin Catcher", {0, catcherY, (catcherFrontZ + floorFrontZ) * 0.5f},
                  {2 * frontHalf, catcherHeight, floorFrontZ - catcherFrontZ}, false);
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
    const float pusherTop = pusherY + pusherSize.y * 0.5f;
    // The floor pile reaches the pusher's front face, so the first stroke already shoves it.
    // Its front row already leans over the edge, as in a machine ready to pay.
    const Patch patches[] = {{floorFrontZ + 0.45f, pusherFrontOut - 0.72f, 0.f, 3, 0.95f},
                             {pusherFrontOut + 0.8f, backWallZ - 0.9f, pusherTop, 2, 0.6f}};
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
    b.Manager<PrizeAndPowersUI>("PrizeAndPowersUI");
    b.Manager<TokenPowerManager>("TokenPowerManager");
    b.Manager<PinRewardManager>("PinRewardManager");
    b.Manager<ShakeManager>("ShakeManager");
    auto* machineManager = b.Manager<MachineManager>("MachineManager");
    machineManager->mat = b.looks.cabinet;
    machineManager->colors = machineColors;
    b.Manager<DailyRewardManager>("DailyRewardManager");
    b.Manager<DailyPlinkoManager>("DailyPlinkoManager");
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
    BuildMachineEffects(b);
    BuildMachineHud(b);
    machine.insideMin = {-innerHalfWidth, catcherBottom, catcherFrontZ};
    machine.insideMax = {innerHalfWidth, cabinetTop, backWallZ + 0.2f};
    return machine;
}
