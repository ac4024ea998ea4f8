#pragma once
// The coin-on-coin narrow phase: two thin cylinders lying nearly parallel touch as two discs, which
// has a cheap exact answer; other poses fall back to the general convex test.
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

#include <memory>

namespace physics_detail {
/// Makes the algorithm for cylinder against cylinder pairs; none keeps the general one.
std::unique_ptr<btCollisionAlgorithmCreateFunc> MakeCoinContactCreateFunc();
double& coinFaceCos();
} // namespace physics_detail
