#include "Assets/MachinePrizes.h"

#include "Assets/CoinStacks.h"
#include "Assets/MachineBuild.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/TokenPowerManager.h"
#include "Assets/Toys.h"
#include "platform/core/Scene.h"

using namespace MachineMeasures;

namespace {
// Prizes and the prize manager's towers drop from this high over the pile in front of the
// pusher, a little way in from its furthest stroke, so they ride the pile to the edge.
constexpr float prizeDropY = 7.f;
constexpr float prizeDropAlongFront = 0.3f; // from the pusher's out stroke (0) to the edge (1)
// Coin showers fall onto the pusher's table, their whole cloud clear of the glass in front of
// the drop slot.
constexpr float showerY = 8.f;
constexpr float showerGlassClearance = 0.4f;

template <class T> T* Find(Scene& _scene) {
    const auto found = _scene.FindObjectsOfType<T>();
    return found.empty() ? nullptr : found.front();
}
} // namespace

void BuildPrizes(MachineBuild& b) {
    Transform* holder = b.Create("Prize Templates")->transform;
    auto keep = [holder](GameObject* _template) {
        _template->transform->SetParent(holder);
        return _template->transform;
    };

    auto* prizes = Find<PrizeManager>(b.scene);
    if (prizes) {
        for (GameObject* toy : Toys::MakeAll(b.scene, Toys::RarityLooks::Make()))
            prizes->possiblePrizes.push_back(keep(toy));
        GameObject* drop = b.Create("Prize Drop Point", b.cabinet);
        drop->transform->SetPosition(
            {0, prizeDropY, pusherFrontOut + (floorFrontZ - pusherFrontOut) * prizeDropAlongFront});
        prizes->spawnPoint = drop->transform;
    }

    Transform* tower = keep(CoinStacks::MakeTower(b.scene, b.coinLook));
    Transform* megaTower = keep(CoinStacks::MakeMegaTower(b.scene, b.coinLook));
    Transform* shower = keep(CoinStacks::MakeShower(b.scene, b.coinLook));
    if (prizes) prizes->coinTower = tower;

    if (auto* powers = Find<TokenPowerManager>(b.scene)) {
        powers->coinTowerPrefab = tower;
        powers->coinTowerMegaPrefab = megaTower;
        powers->coinShowerPrefab = shower;
        GameObject* showerPoint = b.Create("Coin Shower Point", b.cabinet);
        const float showerZ =
            glassZ - (CoinStacks::showerRadius + Templates::coinRadius + showerGlassClearance);
        showerPoint->transform->SetPosition({0, showerY, showerZ});
        powers->coinShowerSpawnPoint = showerPoint->transform;
    }
}
