// The player's side of the machine: the lifetime statistics and the preferences beyond the save.
#include "Assets/MachineBuild.h"
#include "Assets/Scripts/LifetimeStats.h"
#include "Assets/Scripts/PlayerPreferences.h"

void BuildPlayerCare(MachineBuild& _b) {
    _b.Manager<LifetimeStats>("LifetimeStats");
    _b.Manager<PlayerPreferences>("PlayerPreferences");
}
