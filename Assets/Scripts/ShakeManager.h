#pragma once
// ShakeManager: the machine's shakes. The blast scatters the coins around a point (a prize's
// landing).
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Math.h"

class ShakeManager : public SceneSingleton<ShakeManager> {
public:
    /// Throws the loose coins within reach of _fromPoint outwards and upwards. Only coins with a
    /// rigid body of their own are pushed (not the coins of a standing tower), and no tokens.
    /// No cool-down.
    void ShakeFromPoint(Vector3 _fromPoint);
    /// Blasts since the start (statistics).
    int BlastCount() const { return blastCount; }

private:
    int blastCount = 0;
};
