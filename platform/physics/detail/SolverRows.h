#pragma once
// The solver's inner step, one constraint row between two bodies, in SSE2. The Bullet build we
// link was made without its own SIMD rows (they are only built where Bullet turns SSE on, which
// it does not on Linux), and its scalar rows are the solver's largest cost in a pile of coins.
// The rows compute what Bullet's do (same formula, same clamping, the same guard for the fixed
// body), in another order of additions.
#include "platform/physics/PhysicsSettings.h"

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include <memory>

namespace physics_detail {

/// The row for a constraint with both limits (friction), and for one with a lower limit only
/// (contacts); none where the build has no SSE2 (the solver keeps Bullet's own).
btSingleConstraintRowSolver FastRowSolverGeneric();
btSingleConstraintRowSolver FastRowSolverLowerLimit();

/// Bullet's sequential impulse solver, with the fast rows where they exist while the settings
/// ask for them (read at each solve; Bullet picks its own rows as a solve is set up, so they are
/// put back after that). The settings outlive the solver.
std::unique_ptr<btSequentialImpulseConstraintSolver> MakeConstraintSolver(const PhysicsSettings& _settings);

} // namespace physics_detail
