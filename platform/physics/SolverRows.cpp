/*
 * Solves Bullet's constraint rows with SSE2 code and, for scenes of plain contacts, runs the whole
 * contact pass in one inlined loop. The solver lets Bullet set up the rows, then picks the row
 * functions, and each iteration takes either the loop here or Bullet's own pass. A row reads the
 * velocity changes and impulse gathered so far and writes them back, so the rows after it work on
 * its result and their order matters. Without SSE2 the getters return null and Bullet's scalar row
 * functions are installed.
 */
#include "platform/physics/detail/SolverRows.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace physics_detail {

#if defined(__SSE2__)
namespace {

inline __m128 Load(const btVector3& _v) {
    // The unaligned load puts no demand on the vector's address. It fills all four lanes, w
    // included.
    return _mm_loadu_ps(_v.m_floats);
}
inline void Store(btVector3& _v, __m128 _x) {
    // Writes w as well; RowVelocity masks that lane out when it reads the vector back.
    _mm_storeu_ps(_v.m_floats, _x);
}

/// The row's relative velocity along its direction: n1.dv1 + r1.dw1 + n2.dv2 + r2.dw2, summed
/// lane by lane and then over x, y and z (w, which btVector3 leaves unset, is dropped).
inline float RowVelocity(const btSolverBody& _a, const btSolverBody& _b, const btSolverConstraint& _c) {
    const __m128 a = _mm_add_ps(_mm_mul_ps(Load(_c.m_contactNormal1), Load(_a.m_deltaLinearVelocity)),
                                _mm_mul_ps(Load(_c.m_relpos1CrossNormal), Load(_a.m_deltaAngularVelocity)));
    const __m128 b = _mm_add_ps(_mm_mul_ps(Load(_c.m_contactNormal2), Load(_b.m_deltaLinearVelocity)),
                                _mm_mul_ps(Load(_c.m_relpos2CrossNormal), Load(_b.m_deltaAngularVelocity)));
    // The arguments run from the highest lane down, so the 0 falls on w. A bitwise mask clears
    // even a NaN there, which multiplying by zero would not.
    const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 s = _mm_and_ps(_mm_add_ps(a, b), xyz);
    // Lanes (1, 2, 3, 0) become (3, 3, 3, 3) here; the lowest lane plus the third one then gives
    // 6.
    const __m128 pairs = _mm_add_ps(s, _mm_shuffle_ps(s, s, _MM_SHUFFLE(2, 3, 0, 1))); // x+y, -, z+w, -
    return _mm_cvtss_f32(_mm_add_ss(pairs, _mm_movehl_ps(pairs, pairs)));
}

/// Hands the change of impulse to the two bodies; the fixed body (none behind it) takes none.
inline void Apply(btSolverBody& _a, btSolverBody& _b, const btSolverConstraint& _c, float _delta) {
    const __m128 delta = _mm_set1_ps(_delta);
    if (_a.m_originalBody) {
        // With normal (0, 1, 0), inverse mass 0.5 and an impulse of 4, the body gains 2 upwards. A
        // linear factor of 0 on an axis keeps that axis still.
        const __m128 lin = _mm_mul_ps(_mm_mul_ps(Load(_c.m_contactNormal1), Load(_a.m_invMass)),
                                      _mm_mul_ps(delta, Load(_a.m_linearFactor)));
        // The angular component already holds the inverse inertia, so no mass term appears here.
        const __m128 ang =
            _mm_mul_ps(Load(_c.m_angularComponentA), _mm_mul_ps(delta, Load(_a.m_angularFactor)));
        Store(_a.m_deltaLinearVelocity, _mm_add_ps(Load(_a.m_deltaLinearVelocity), lin));
        Store(_a.m_deltaAngularVelocity, _mm_add_ps(Load(_a.m_deltaAngularVelocity), ang));
    }
    if (_b.m_originalBody) {
        const __m128 lin = _mm_mul_ps(_mm_mul_ps(Load(_c.m_contactNormal2), Load(_b.m_invMass)),
                                      _mm_mul_ps(delta, Load(_b.m_linearFactor)));
        const __m128 ang =
            _mm_mul_ps(Load(_c.m_angularComponentB), _mm_mul_ps(delta, Load(_b.m_angularFactor)));
        Store(_b.m_deltaLinearVelocity, _mm_add_ps(Load(_b.m_deltaLinearVelocity), lin));
        Store(_b.m_deltaAngularVelocity, _mm_add_ps(Load(_b.m_deltaAngularVelocity), ang));
    }
}

/// One row: the change of impulse that meets the row's target, clamped to its limits (the
/// upper one only for friction rows), handed to the bodies; returns the change over the row's
/// inverse mass (Bullet's residual).
template <bool WithUpper>
__attribute__((always_inline)) inline btScalar Row(btSolverBody& _a, btSolverBody& _b,
                                                   const btSolverConstraint& _c) {
    // The target impulse, less the softening share of what is applied already, less what the
    // present velocity accounts for. With rhs 2, no cfm, velocity 3 and inverse 0.5 this is 2 -
    // 1.5 = 0.5.
    float delta = _c.m_rhs - _c.m_appliedImpulse * _c.m_cfm - RowVelocity(_a, _b, _c) * _c.m_jacDiagABInv;
    const float sum = _c.m_appliedImpulse + delta;
    // The limits bind the accumulated impulse, not the single change, so a later pass can take
    // back what an earlier one gave. With 3 applied, a change of -5 and a lower limit of 0, the
    // change is cut to -3 and the sum ends at 0.
    if (sum < _c.m_lowerLimit) {
        delta = _c.m_lowerLimit - _c.m_appliedImpulse;
        _c.m_appliedImpulse = _c.m_lowerLimit;
    } else if (WithUpper && sum > _c.m_upperLimit) {
        delta = _c.m_upperLimit - _c.m_appliedImpulse;
        _c.m_appliedImpulse = _c.m_upperLimit;
    } else {
        _c.m_appliedImpulse = sum;
    }
    // Must get the clamped change, or the bodies' velocities would no longer match the impulse
    // recorded in the row.
    Apply(_a, _b, _c, delta);
    return delta / _c.m_jacDiagABInv;
}

// A plain function around the inlined template, giving Bullet an address to call.
btScalar RowGeneric(btSolverBody& _a, btSolverBody& _b, const btSolverConstraint& _c) {
    return Row<true>(_a, _b, _c);
}

btScalar RowLowerLimit(btSolverBody& _a, btSolverBody& _b, const btSolverConstraint& _c) {
    return Row<false>(_a, _b, _c);
}

} // namespace

btSingleConstraintRowSolver FastRowSolverGeneric() {
    return &RowGeneric;
}
btSingleConstraintRowSolver FastRowSolverLowerLimit() {
    return &RowLowerLimit;
}
#else
// Null tells the solver below that there is no fast version.
btSingleConstraintRowSolver FastRowSolverGeneric() {
    return nullptr;
}
btSingleConstraintRowSolver FastRowSolverLowerLimit() {
    return nullptr;
}
#endif

namespace {
class Solver final : public btSequentialImpulseConstraintSolver {
public:
    // Keeps a reference, so the settings must outlive the solver, and a changed switch is noticed
    // without making a new one.
    explicit Solver(const PhysicsSettings& _settings) : settings(_settings) {}
    btScalar solveGroupCacheFriendlySetup(btCollisionObject** _bodies, int _numBodies,
                                          btPersistentManifold** _manifolds, int _numManifolds,
                                          btTypedConstraint** _constraints, int _numConstraints,
                                          const btContactSolverInfo& _info, btIDebugDraw* _draw) override {
        const btScalar r = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
            _bodies, _numBodies, _manifolds, _numManifolds, _constraints, _numConstraints, _info, _draw);
        const btSingleConstraintRowSolver generic =
            settings.fastSolverRows ? FastRowSolverGeneric() : nullptr;
        const btSingleConstraintRowSolver lower =
            settings.fastSolverRows ? FastRowSolverLowerLimit() : nullptr;
        // Either both fast functions are installed or neither. Choosing again at each setup lets
        // fastSolverRows be switched between solves.
        setConstraintRowSolverGeneric(generic && lower ? generic : getScalarConstraintRowSolverGeneric());
        setConstraintRowSolverLowerLimit(generic && lower ? lower : getScalarConstraintRowSolverLowerLimit());
        return r;
    }

#if defined(__SSE2__)
    /// One pass over the contacts, each contact's row followed by its friction rows bounded by
    /// its impulse, as Bullet's own pass does with interleaved rows; here with the rows inlined.
    /// Anything else (joints, rolling friction, a shuffled order) takes Bullet's pass.
    btScalar solveSingleIteration(int _iteration, btCollisionObject** _bodies, int _numBodies,
                                  btPersistentManifold** _manifolds, int _numManifolds,
                                  btTypedConstraint** _constraints, int _numConstraints,
                                  const btContactSolverInfo& _info, btIDebugDraw* _draw) override {
        const int mode = _info.m_solverMode;
        // The loop below handles only contact and friction rows, interleaved and in the order
        // Bullet stored them, so each condition rules out a case it does not cover.
        const bool plain =
            settings.fastSolverRows && settings.inlinedSolverPass && _numConstraints == 0 &&
            m_tmpSolverNonContactConstraintPool.size() == 0 &&
            m_tmpSolverContactRollingFrictionConstraintPool.size() == 0 && (mode & SOLVER_SIMD) &&
            (mode & SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS) && !(mode & SOLVER_RANDMIZE_ORDER);
        if (!plain)
            return btSequentialImpulseConstraintSolver::solveSingleIteration(
                _iteration, _bodies, _numBodies, _manifolds, _numManifolds, _constraints, _numConstraints,
                _info, _draw);
        btScalar residual = 0;
        // Iterations count from 0: with m_numIterations at 10, the last one that solves contacts
        // is 9.
        if (_iteration >= _info.m_numIterations) return residual;
        const int contacts = m_tmpSolverContactConstraintPool.size();
        if (contacts == 0) return residual;
        const int perContact = (mode & SOLVER_USE_2_FRICTION_DIRECTIONS) ? 2 : 1;
        btSolverBody* bodies = &m_tmpSolverBodyPool[0];
        for (int c = 0; c < contacts; ++c) {
            const btSolverConstraint& contact = m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[c]];
            // Contacts have no upper limit, hence the variant that checks only the lower one.
            const btScalar r =
                Row<false>(bodies[contact.m_solverBodyIdA], bodies[contact.m_solverBodyIdB], contact);
            // Squared so that sign does not matter: the pass reports its largest error, with -3
            // counting as 9.
            residual = std::max(residual, r * r);
            // Read after the contact's row is solved, so friction is bounded by this pass's
            // impulse and not the previous one's.
            const btScalar total = contact.m_appliedImpulse;
            // A contact that does not push gets no friction solving in this pass; its friction
            // rows keep their limits and impulses.
            if (!(total > 0)) continue;
            for (int k = 0; k < perContact; ++k) {
                // Friction rows lie in groups per contact: with two directions, contact 3 owns
                // entries 6 and 7 of the order table.
                btSolverConstraint& friction =
                    m_tmpSolverContactFrictionConstraintPool[m_orderFrictionConstraintPool[c * perContact +
                                                                                           k]];
                // Friction 0.5 under an impulse of 8 may range from -4 to 4. The limits have to be
                // set before the row is solved, since the row clamps against them.
                friction.m_lowerLimit = -(friction.m_friction * total);
                friction.m_upperLimit = friction.m_friction * total;
                const btScalar f =
                    Row<true>(bodies[friction.m_solverBodyIdA], bodies[friction.m_solverBodyIdB], friction);
                residual = std::max(residual, f * f);
            }
        }
        return residual;
    }
#endif

private:
    const PhysicsSettings& settings;
};
} // namespace

std::unique_ptr<btSequentialImpulseConstraintSolver> MakeConstraintSolver(const PhysicsSettings& _settings) {
    // The caller owns the solver and must keep _settings alive for as long as it is used.
    return std::make_unique<Solver>(_settings);
}

} // namespace physics_detail
