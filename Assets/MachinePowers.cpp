// The token powers in the machine: the line coin towers land on and where the pins go while a
// no-pins spell lasts. The prize section adds the tower and shower templates and the shower point.
#include "Assets/MachineBuild.h"
#include "Assets/Scripts/MovingPlatform.h"
#include "Assets/Scripts/TokenPowerManager.h"

using namespace MachineMeasures;

namespace {
// The swept radius covers a tower's footprint and a little more, so no loose coin is left inside
// it: a tower's coins are as wide as a loose coin; the mega tower stands on three columns of them,
// about 2.2 coin radii across from its middle.
constexpr float towerClearRadius = Templates::coinRadius + 0.05f;
constexpr float megaTowerClearRadius = 2.2f * Templates::coinRadius;
// Towers land on the floor in front of the pusher, a little past halfway to the edge: a tower
// stands clear of the pusher's strokes, even of a big push's extended one (only the mega tower's
// back column reaches into that, and is shoved), and has a few strokes' time before the pile
// carries it over the edge.
constexpr float towerLineZ = (pusherFrontOut + floorFrontZ) * 0.5f - 0.4f;
constexpr float towerLineY = 0.05f;
constexpr float towerLineHalfWidth = innerHalfWidth - gutterWidth - megaTowerClearRadius - 0.3f;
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
