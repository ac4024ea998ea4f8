#pragma once
// ShakeManager: the machine's shakes. The back-wall shake throws the coins lodged high against
// the back wall (and the plinko coin) upwards; it cools down for a second of real time.
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Stopwatch.h"

class ShakeManager : public SceneSingleton<ShakeManager> {
public:
    /// Pushes the plinko coin in play and every coin in the stuck region upwards and a little
    /// sideways; does nothing within a second of real time after the last shake.
    void ShakeBackWall();

    // ------------------------------------------------------------ statistics
    int BackWallShakes() const { return backWallShakes; }
    /// Bodies the back-wall shakes pushed, all shakes together.
    int BodiesShakenLoose() const { return bodiesShakenLoose; }

private:
    Stopwatch stopwatch;
    int backWallShakes = 0, bodiesShakenLoose = 0;
};
