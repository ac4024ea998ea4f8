#pragma once
// ShakeManager: the machine's shakes. The blast scatters the coins around a point (a prize's
// landing); the back-wall shake throws the coins lodged high against the back wall (and the
// plinko coin) upwards, and cools down for a second of real time.
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Math.h"
#include "platform/core/Stopwatch.h"

class ShakeManager : public SceneSingleton<ShakeManager> {
public:
    /// Throws the loose coins within reach of _fromPoint outwards and upwards. Only coins with a
    /// rigid body of their own are pushed (not the coins of a standing tower), and no tokens.
    /// No cool-down.
    void ShakeFromPoint(Vector3 _fromPoint);
    /// Pushes the plinko coin in play and every coin in the stuck region upwards and a little
    /// sideways; does nothing within a second of real time after the last shake.
    void ShakeBackWall();

    // ------------------------------------------------------------ statistics
    /// Blasts since the start.
    int BlastCount() const { return blastCount; }
    int BackWallShakes() const { return backWallShakes; }
    /// Bodies the back-wall shakes pushed, all shakes together.
    int BodiesShakenLoose() const { return bodiesShakenLoose; }

private:
    Stopwatch stopwatch;
    int blastCount = 0;
    int backWallShakes = 0, bodiesShakenLoose = 0;
};
