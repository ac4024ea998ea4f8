#pragma once
// The narrow phase of thin discs (short cylinders). Two lying nearly parallel touch as two discs,
// and one lying against a box face touches it with its rim: both have cheap, steady answers with a
// full set of contact points in every step. Other poses fall back to the general convex test.
#include "platform/physics/PhysicsSettings.h"

#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

#include <memory>

namespace physics_detail {
/// The algorithm for cylinder-cylinder and cylinder-box pairs. The settings are the world's, read
/// as each pair starts; they outlive the function.
std::unique_ptr<btCollisionAlgorithmCreateFunc>
MakeThinDiscContactCreateFunc(const PhysicsSettings& _settings);

/// The bytes one disc pair's algorithm takes. The world's collision configuration sizes its
/// algorithm pool to hold it: with 32-bit pointers (the web build) it is larger than Bullet's own
/// convex pair, and a pool slot too small for it would be overrun.
int ThinDiscAlgorithmSize();
} // namespace physics_detail
