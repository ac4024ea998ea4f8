// The plinko board: a pin board of its own beside the machine, to the right of the cabinet, with
// a row of slots at its foot. It is hidden until a game starts; the camera then glides over to it.
// Taps map across the same width as over the machine (the drop plane follows the camera), so the
// board is as wide as the playfield and its drop area stands as high as the machine's.
#include "Assets/MachinePlinko.h"

#include "Assets/HudKit.h"
#include "Assets/HudSections.h"
#include "Assets/MachineBuild.h"
#include "Assets/Scripts/CameraFraming.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/DailyPlinkoScoreZone.h"
#include "Assets/Scripts/PlinkoLabels.h"
#include "Assets/Scripts/PlinkoNudger.h"
#include "Assets/Scripts/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>

using namespace MachineMeasures;

namespace {
// ---------------------------------------------------------------- the board's measures
// Between the cabinet's right wall and the board's left wall.
constexpr float boardGap = 3;
// As wide as the playfield, so every tap of the drop band lands over the board.
constexpr float boardHalfWidth = innerHalfWidth;
constexpr float boardCenterX = innerHalfWidth + wallThickness + boardGap + wallThickness + boardHalfWidth;
// Below the machine's floor: the board runs from the drop area far down, for a long fall.
constexpr float boardFloorY = -10;
constexpr float boardTop = cabinetTop;
// Slots as wide as the machine's pins stand apart, so the board's pins keep the same spacing.
constexpr int slotCount = static_cast<int>(2 * boardHalfWidth / pinSpacingX);
constexpr float slotWidth = 2 * boardHalfWidth / slotCount;
constexpr float slotHeight = 2 * Templates::coinRadius + 1.8f;
constexpr float dividerThickness = 0.2f, dividerCapRadius = 0.16f;
// Pins: rows alternate between standing over the slot walls (with half pins on the side walls,
// so no coin falls straight down a wall) and over the slots' middles. Pins of a row stand a slot
// apart, and rows as far apart as the machine's, so coins pass between them as on the machine.
constexpr float boardPinRadius = 0.14f;
constexpr float wallPinRadius = 0.45f;
constexpr float pinRowSpacing = pinSpacingY;
constexpr float lowestPinRowY = boardFloorY + slotHeight + Templates::coinRadius + 0.7f;
constexpr float highestPinRowY = dropAreaBottom - 1.0f;
// The plinko view: the board's middle stands a third of the way up the screen, so the level-up
// banner and the daily pop-up above it leave the board clear.
constexpr float focusViewportY = 0.33f;

// ---------------------------------------------------------------- the board's look
constexpr Color slotColors[2] = {{0.32f, 0.1f, 0.45f}, {0.1f, 0.28f, 0.45f}};
constexpr Color dividerColor{0.95f, 0.8f, 0.35f};
constexpr Color dividerGlow{0.5f, 0.35f, 0.05f};
constexpr Color coinGlow{1.2f, 0.8f, 0.2f};
// The slot labels on the HUD: a slot's width at the portrait reference.
constexpr Vector2 labelSize{68, 64};
constexpr float labelFontSize = 15, labelMinFontSize = 9;
constexpr float hintFontSize = 27;

float SlotLeft(int _slot) {
    return -boardHalfWidth + slotWidth * static_cast<float>(_slot);
}

GameObject* Pin(MachineBuild& _b, Transform* _parent, Vector3 _at, float _radius,
                const std::shared_ptr<Mesh>& _mesh, const std::shared_ptr<Mesh>& _headMesh) {
    const float depth = backWallZ - glassZ;
    GameObject* pin = _b.Create("Plinko Pin", _parent);
    pin->transform->SetPosition(_at);
    pin->transform->SetRotation(Math::Euler(90, 0, 0));
    auto* r = pin->AddComponent<MeshRenderer>();
    r->mesh = _mesh;
    r->SetMaterial(_b.looks.chrome);
    auto* c = pin->AddComponent<CylinderCollider>();
    c->radius = _radius;
    c->height = depth;
    if (_headMesh) {
        GameObject* head = _b.Create("Pin Head", pin->transform);
        head->transform->SetLocalPosition({0, -depth * 0.5f, 0});
        auto* hr = head->AddComponent<MeshRenderer>();
        hr->mesh = _headMesh;
        hr->SetMaterial(_b.looks.chrome);
    }
    return pin;
}

/// The slot labels and the drop hint: HUD text on a canvas of its own, under the HUD's.
void BuildLabels(MachineBuild& _b, DailyPlinkoManager* _plinko, const std::vector<Transform*>& _labelPoints,
                 Transform* _hintPoint) {
    GameObject* root = _b.Create("Plinko Labels");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->referenceResolution = Hud::referenceSize;
    canvas->sortingOrder = -1;
    // Scaled as the HUD's, from the framing's next fit (before the first frame and at each turn).
    if (CameraFraming* framing = _b.machine.framing.Get()) {
        framing->hudCanvases.push_back(canvas);
        canvas->matchWidthOrHeight = framing->Current().hudMatch;
    }
    auto* labels = root->AddComponent<PlinkoLabels>();
    labels->board = _plinko->gameObject;
    RectTransform* group = Hud::Element(root->transform, "Slot Labels", Hud::Fill());
    labels->group = group->gameObject;
    for (size_t i = 0; i < _labelPoints.size(); ++i) {
        Text* text = Hud::Label(group->transform, "Slot Label", Hud::At({0.5f, 0.5f}, {0, 0}, labelSize), "",
                                labelFontSize, Hud::whiteText);
        text->bestFit = true;
        text->minFontSize = labelMinFontSize;
        text->lineSpacing = 0.9f;
        _plinko->plinkoZones[i]->text = text;
        labels->anchors.push_back({_labelPoints[i], text->GetComponent<RectTransform>()});
    }
    Text* hint = Hud::Label(group->transform, "Drop Hint", Hud::At({0.5f, 0.5f}, {0, 0}, {520, 50}),
                            "Tap to drop your free coin!", hintFontSize, Hud::goldText);
    labels->anchors.push_back({_hintPoint, hint->GetComponent<RectTransform>()});
    labels->dropHint = hint->gameObject;
    // Each reward's share of the slots as dealt, above the bottom bar.
    BuildOddsLine(group->transform, Hud::At({0.5f, 0}, {0, Hud::bottomBarHeight + 8}, {500, 52}, {0.5f, 0}),
                  true);
    group->gameObject->SetActive(false);
}
} // namespace

void BuildPlinkoBoard(MachineBuild& _b) {
    const float slotZ = (glassZ + backWallZ) * 0.5f;
    const float depth = backWallZ - glassZ;
    GameObject* boardObj = _b.Create("DailyPlinkoManager");
    boardObj->transform->SetPosition({boardCenterX, boardFloorY, slotZ});
    Transform* board = boardObj->transform;
    auto* plinko = boardObj->AddComponent<DailyPlinkoManager>();
    boardObj->AddComponent<PlinkoNudger>();
    auto at = [](float _x, float _y, float _z) { return Vector3(boardCenterX + _x, _y, _z); };

    // The frame: side walls, the back board, the drop area, the glass and a lid.
    const float height = boardTop - boardFloorY;
    for (float side : {-1.f, 1.f})
        _b.Box(board, "Plinko Wall",
               at(side * (boardHalfWidth + wallThickness * 0.5f), boardFloorY + height * 0.5f, slotZ),
               {wallThickness, height + 1, backWallZ - glassZ + 1.4f}, _b.looks.cabinet);
    _b.Box(board, "Plinko Board", at(0, (boardFloorY + dropAreaBottom) * 0.5f, backWallZ + 0.5f),
           {2 * boardHalfWidth, dropAreaBottom - boardFloorY, 1}, _b.looks.board);
    GameObject* dropArea =
        _b.Box(board, "Plinko Drop Area", at(0, (dropAreaBottom + boardTop) * 0.5f, backWallZ + 0.5f),
               {2 * boardHalfWidth, boardTop - dropAreaBottom, 1}, _b.looks.dropArea);
    dropArea->tag = Tags::spawnArea;
    _b.Box(board, "Plinko Drop Line", at(0, dropAreaBottom, backWallZ - 0.02f),
           {2 * boardHalfWidth, 0.12f, 0.05f}, _b.looks.neon, false);
    _b.Box(board, "Plinko Glass", at(0, boardFloorY + height * 0.5f, glassZ - 0.05f),
           {2 * boardHalfWidth, height, 0.1f}, _b.looks.glass);
    _b.Box(board, "Plinko Lid", at(0, boardTop + 0.25f, slotZ),
           {2 * boardHalfWidth + 2 * wallThickness, 0.5f, depth + 1.4f}, _b.looks.cabinet);
    _b.Box(board, "Plinko Base", at(0, boardFloorY - 1.0f, slotZ),
           {2 * boardHalfWidth + 2 * wallThickness, 1.0f, depth + 1.4f}, _b.looks.cabinet, false);

    // The pins.
    const auto pinMesh = Mesh::Cylinder(boardPinRadius, depth, 16);
    const auto headMesh = Mesh::Sphere(boardPinRadius * 2.1f, 12);
    const auto wallPinMesh = Mesh::Cylinder(wallPinRadius, depth, 24);
    Transform* pins = _b.Create("Plinko Pins", board)->transform;
    int row = 0;
    for (float y = lowestPinRowY; y <= highestPinRowY + 1e-3f; y += pinRowSpacing, ++row) {
        if (row % 2 == 1) {
            for (int k = 1; k < slotCount; ++k)
                Pin(_b, pins, at(SlotLeft(k), y, slotZ), boardPinRadius, pinMesh, headMesh);
            for (float side : {-1.f, 1.f})
                Pin(_b, pins, at(side * boardHalfWidth, y, slotZ), wallPinRadius, wallPinMesh, nullptr);
        } else {
            for (int k = 0; k < slotCount; ++k)
                Pin(_b, pins, at(SlotLeft(k) + slotWidth * 0.5f, y, slotZ), boardPinRadius, pinMesh,
                    headMesh);
        }
    }

    // The slots: a floor each (the part that decides the game), walls between them with round
    // tops that no coin can rest on, and a coloured plate behind each.
    auto dividerMaterial = Material::Make("Plinko Divider", dividerColor, 0.6f, 0.7f);
    dividerMaterial->emission = dividerGlow;
    const auto capMesh = Mesh::Cylinder(dividerCapRadius, depth, 16);
    std::vector<Transform*> labelPoints;
    for (int k = 0; k < slotCount; ++k) {
        const float mid = SlotLeft(k) + slotWidth * 0.5f;
        GameObject* floor = _b.Box(board, "Plinko Slot", at(mid, boardFloorY - 0.25f, slotZ),
                                   {slotWidth - dividerThickness, 0.5f, depth + 0.2f}, _b.looks.catcher);
        auto* zone = floor->AddComponent<DailyPlinkoScoreZone>();
        plinko->plinkoZones.push_back(zone);
        auto plate = Material::Make("Plinko Slot Plate", slotColors[k % 2], 0.0f, 0.4f);
        _b.Box(board, "Plinko Slot Plate", at(mid, boardFloorY + slotHeight * 0.5f, backWallZ - 0.03f),
               {slotWidth - dividerThickness, slotHeight, 0.05f}, plate, false);
        GameObject* labelPoint = _b.Create("Slot Label Point", floor->transform);
        labelPoint->transform->SetPosition(at(mid, boardFloorY + slotHeight * 0.55f, glassZ));
        labelPoints.push_back(labelPoint->transform);
    }
    for (int k = 1; k < slotCount; ++k) {
        const float x = SlotLeft(k);
        _b.Box(board, "Plinko Slot Wall", at(x, boardFloorY + slotHeight * 0.5f, slotZ),
               {dividerThickness, slotHeight, depth}, dividerMaterial);
        GameObject* cap = _b.Create("Plinko Slot Wall Cap", board);
        cap->transform->SetPosition(at(x, boardFloorY + slotHeight, slotZ));
        cap->transform->SetRotation(Math::Euler(90, 0, 0));
        auto* capRenderer = cap->AddComponent<MeshRenderer>();
        capRenderer->mesh = capMesh;
        capRenderer->SetMaterial(dividerMaterial);
        auto* capCollider = cap->AddComponent<CylinderCollider>();
        capCollider->radius = dividerCapRadius;
        capCollider->height = depth;
    }

    // The trigger volume over the board's inside: it catches the game's coin.
    auto* trigger = boardObj->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->center = {0, height * 0.5f, 0};
    trigger->size = {2 * boardHalfWidth, height, depth};

    // The view: the camera slides across its view until the board's middle stands low on the screen.
    GameObject* focus = _b.Create("Plinko Focus", board);
    focus->transform->SetPosition(at(0, boardFloorY + height * 0.5f, slotZ));
    plinko->boardFocus = focus->transform;
    plinko->boardFocusViewportY = focusViewportY;
    // The game's coin glows on its way down, so the eye follows it through the pins.
    auto glow = std::make_shared<Material>(*_b.coinLook.gold);
    glow->name = "Plinko Coin";
    glow->emission = coinGlow;
    plinko->caughtCoinLook = glow;
    plinko->plinkoCamOffset = {boardCenterX, 0, 0}; // replaced at each start by the framing above

    if (_b.settings.withHud) {
        GameObject* hintPoint = _b.Create("Drop Hint Point", board);
        hintPoint->transform->SetPosition(at(0, (dropPlaneLowY + dropPlaneHighY) * 0.5f, glassZ));
        BuildLabels(_b, plinko, labelPoints, hintPoint->transform);
    }
}
