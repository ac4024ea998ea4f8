#include "Assets/MachinePrizes.h"

#include "Assets/MachineBuild.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/TokenPowerManager.h"
#include "platform/core/Scene.h"

using namespace MachineMeasures;

void BuildPrizes(MachineBuild& b) {
    (void)b;
}
