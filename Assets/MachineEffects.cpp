// The machine's small touches of life: the coin sounds, the chrome lip that flashes gold as coins
// go over the edge, the arrows on the cabinet's front that light up in a running sequence, and the
// drop tester of the development keys.
#include "Assets/MachineBuild.h"

#include "Assets/MachineSounds.h"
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
// The gold flash of the front lip: long enough to read, short enough that a single coin blinks.
constexpr float lipGoldTime = 0.25f;
// The lip's touch strip: coins going over the edge pass through it.
constexpr Vector3 lipStripSize{0, 0.6f, 0.5f}; // x: the lip's own width

// The arrows: columns of three chevrons pointing up at the front edge, on the cabinet's face
// between the front light and the emblem, the lowest lit first.
constexpr float arrowColumnX = 9.5f;
constexpr float arrowLowestY = -5.6f, arrowStepY = 2.0f;
constexpr float arrowArmLength = 1.9f, arrowArmWidth = 0.42f, arrowArmDepth = 0.12f;
constexpr float arrowArmAngle = 38; // degrees from the horizontal
constexpr Color arrowOffColor{0.32f, 0.2f, 0.08f};
constexpr Color arrowGlowColor{1.0f, 0.78f, 0.25f};
constexpr Color arrowGlow{2.6f, 1.7f, 0.45f};

std::shared_ptr<Mesh> ChevronMesh() {
    const auto arm = Mesh::RoundedBox({arrowArmLength, arrowArmWidth, arrowArmDepth}, {0.1f, 2});
    const float a = arrowArmAngle * Math::deg2Rad;
    const float dx = std::cos(a) * arrowArmLength * 0.5f - 0.08f, dy = -std::sin(a) * arrowArmLength * 0.5f;
    std::vector<Mesh::Part> parts;
    for (float side : {-1.f, 1.f}) {
        Matrix4 m = glm::translate(Matrix4(1), Vector3(side * dx, dy, 0));
        m = glm::rotate(m, side * a, Vector3(0, 0, 1));
        parts.push_back({arm, m});
    }
    return Mesh::Merge(parts);
}

void BuildSounds(MachineBuild& b) {
    auto* audio = b.Manager<AudioController>("AudioController");
    audio->source = audio->gameObject->AddComponent<AudioSource>();
    audio->coinSounds = MachineSounds::CoinSounds();
}

void BuildGoldLip(MachineBuild& b) {
    Transform* lip = b.cabinet->Find("Front Lip");
    if (!lip) return;
    auto* strip = lip->gameObject->AddComponent<BoxCollider>();
    const Bounds bounds = lip->GetComponent<MeshRenderer>()->mesh->LocalBounds();
    strip->size = {bounds.Size().x, lipStripSize.y, lipStripSize.z};
    strip->isTrigger = true;
    auto* flash = lip->gameObject->AddComponent<FlashGold>();
    flash->goldMat = b.coinLook.gold;
    flash->goldTime = lipGoldTime;
}

void BuildArrows(MachineBuild& b) {
    const float faceZ = catcherFrontZ - 1.0f - arrowArmDepth * 0.5f - 0.02f;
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
    BuildGoldLip(b);
    BuildArrows(b);
    BuildDropTester(b);
}
