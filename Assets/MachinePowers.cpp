// The token powers in the machine: the line coin towers land on and where the pins go while a
// no-pins spell lasts. The prize section adds the tower and shower templates and the shower point.
#include "Assets/MachineBuild.h"
#include "Assets/Scripts/MovingPlatform.h"
#include "Assets/Scripts/TokenPowerManager.h"

using namespace MachineMeasures;

namespace {
// Towers land on the floor in front of the pusher, clear of its extended stroke and of the side
// gutters, so the pusher's next strokes shove them towards the edge.
constexpr float towerLineZ = pusherFrontExtended - 0.95f;
constexpr float towerLineY = 0.05f;
constexpr float towerLineHalfWidth = innerHalfWidth - gutterWidth - 2.f;
// The swept radius: a tower's coins are as wide as a loose coin, so the clear patch covers a coin's
// radius and a little more; the mega tower's coins are twice as wide.
constexpr float towerClearRadius = Templates::coinRadius + 0.05f;
constexpr float megaTowerClearRadius = 2 * Templates::coinRadius + 0.1f;
// While the spell lasts the pins stand back inside the board, out of the slot.
constexpr float pinsAwayDepth = 2.f;
} // namespace

void BuildPowers(MachineBuild& _b) {
    auto* powers = _b.Manager<TokenPowerManager>("TokenPowerManager");
    powers->platform = _b.machine.pusher;

    GameObject* towerMid = _b.Create("Coin Tower Line", _b.cabinet);
    towerMid->transform->SetPosition({0, towerLineY, towerLineZ});
    powers->coinTowerSpawnPointMid = towerMid->transform;
    powers->xRandomCoinTowerSpawnOffset = towerLineHalfWidth;
    powers->coinTowerRadius = towerClearRadius;
    powers->coinTowerMegaRadius = megaTowerClearRadius;

    Transform* pins = _b.cabinet->Find("Pins");
    powers->pinsRoot = pins;
    powers->noPinsZdefault = pins ? pins->Position().z : 0;
    powers->noPinsZtarget = powers->noPinsZdefault + pinsAwayDepth;
}
