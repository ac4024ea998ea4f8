// The machine's small touches of life: the coin sounds, the chrome band below the front edge that
// flashes gold as coins fall past it, the arrows on the cabinet's front that light up in a running sequence,
// and the drop tester of the development keys.
#include "Assets/MachineBuild.h"

#include "Assets/CoinSounds.h"
#include "Assets/Scripts/ArrowSet.h"
#include "Assets/Scripts/AudioController.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/FlashGold.h"
#include "Assets/Scripts/TestingController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

using namespace MachineMeasures;

namespace {
// The chrome band on the playfield's front face flashes gold as each coin falls past it: long
// enough to read, short enough that single coins blink; a run of coins keeps it gold.
constexpr float bandGoldTime = 0.3f;
constexpr float bandHeight = 0.8f, bandDepth = 0.1f, bandTop = -0.04f;
// The touch strip just in front of the band: only a coin that has left the edge passes it, and
// it meets the strip before it reaches the catcher below (whose top is catcherTop).
constexpr float stripTop = -0.2f, stripHeight = 0.5f, stripDepth = 0.6f;
constexpr Color flashGoldColor{1.0f, 0.8f, 0.3f};
constexpr Color flashGoldGlow{0.7f, 0.45f, 0.05f};

// The arrows: columns of three chevrons pointing up at the front edge, on the cabinet's front
// face below the front light, the lowest lit first.
constexpr float arrowColumnX = 9.5f;
constexpr float arrowLowestY = cabinetBottom + 1.0f, arrowStepY = 1.75f;
constexpr float arrowArmLength = 1.9f, arrowArmWidth = 0.42f, arrowArmDepth = 0.12f;
constexpr float arrowArmAngle = 38; // degrees from the horizontal
constexpr Color arrowOffColor{0.55f, 0.36f, 0.14f};
constexpr Color arrowGlowColor{1.0f, 0.78f, 0.25f};
constexpr Color arrowGlow{2.6f, 1.7f, 0.45f};

std::shared_ptr<Mesh> ChevronMesh() {
    const auto arm = Mesh::RoundedBox({arrowArmLength, arrowArmWidth, arrowArmDepth}, {0.1f, 2});
    const float a = arrowArmAngle * Math::deg2Rad;
    const float dx = std::cos(a) * arrowArmLength * 0.5f - 0.08f, dy = -std::sin(a) * arrowArmLength * 0.5f;
    std::vector<Mesh::Part> parts;
    for (float side : {-1.f, 1.f}) {
        Matrix4 m = glm::translate(Matrix4(1), Vector3(side * dx, dy, 0));
        m = glm::rotate(m, -side * a, Vector3(0, 0, 1)); // each arm falls away from the tip: a ^
        parts.push_back({arm, m});
    }
    return Mesh::Merge(parts);
}

void BuildSounds(MachineBuild& b) {
    auto* audio = b.Manager<AudioController>("AudioController");
    audio->source = audio->gameObject->AddComponent<AudioSource>();
    audio->coinSounds = CoinSounds::All();
}

void BuildGoldBand(MachineBuild& b) {
    const float width = 2 * (innerHalfWidth - gutterWidth);
    GameObject* band =
        b.Box(b.cabinet, "Edge Band", {0, bandTop - bandHeight * 0.5f, floorFrontZ - bandDepth * 0.5f},
              {width, bandHeight, bandDepth}, b.looks.chrome, false);
    auto* strip = band->AddComponent<BoxCollider>();
    strip->center = {0, stripTop - stripHeight * 0.5f - (bandTop - bandHeight * 0.5f), -stripDepth * 0.5f};
    strip->size = {width, stripHeight, stripDepth};
    strip->isTrigger = true;
    auto gold = Material::Make("Gold Flash", flashGoldColor, 1.0f, 0.8f);
    gold->emission = flashGoldGlow;
    auto* flash = band->AddComponent<FlashGold>();
    flash->goldMat = gold;
    flash->goldTime = bandGoldTime;
}

void BuildArrows(MachineBuild& b) {
    const float faceZ = frontFaceZ - arrowArmDepth * 0.5f - 0.02f;
    auto off = Material::Make("Arrow", arrowOffColor, 0.6f, 0.5f);
    auto glow = Material::Make("Arrow Lit", arrowGlowColor, 0.3f, 0.7f);
    glow->emission = arrowGlow;
    const auto chevron = ChevronMesh();
    for (float side : {-1.f, 1.f}) {
        GameObject* set = b.Create(side < 0 ? "Arrows Left" : "Arrows Right", b.cabinet);
        set->transform->SetPosition({side * arrowColumnX, arrowLowestY, faceZ});
        auto* arrows = set->AddComponent<ArrowSet>();
        arrows->defaultMat = off;
        arrows->glowMat = glow;
        std::vector<Ref<MeshRenderer>>* groups[3] = {&arrows->arrow1, &arrows->arrow2, &arrows->arrow3};
        for (int i = 0; i < 3; ++i) {
            GameObject* arrow = b.Create("Arrow", set->transform);
            arrow->transform->SetLocalPosition({0, arrowStepY * static_cast<float>(i), 0});
            auto* r = arrow->AddComponent<MeshRenderer>();
            r->mesh = chevron;
            r->SetMaterial(off);
            groups[i]->push_back(r);
        }
    }
}

void BuildDropTester(MachineBuild& b) {
    auto* tester = b.Create("Drop Tester")->AddComponent<TestingController>();
    CoinSpawner* spawner = b.machine.spawner.Get();
    tester->spawner = spawner;
    tester->minSpawnArea = spawner->minPos;
    tester->maxSpawnArea = spawner->maxPos;
}
} // namespace

void BuildMachineEffects(MachineBuild& b) {
    BuildSounds(b);
    BuildGoldBand(b);
    BuildArrows(b);
    BuildDropTester(b);
}
