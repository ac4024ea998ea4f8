// The solver's SSE2 rows against Bullet's own scalar rows, and the solver keeping them.
#include "platform/physics/detail/SolverRows.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <random>

using physics_detail::FastRowSolverGeneric;
using physics_detail::FastRowSolverLowerLimit;

namespace {

// One row to solve, given to the test as its parameter. The name becomes the last part of the
// test's name, so it has to be unique and made of letters and digits alone.
struct RowCase {
    const char* name;
    bool lowerOnly;  // a contact row (no upper limit)
    // With an applied impulse of 0.3, a cfm of 0.01 and both bodies still, a target of 5 asks for
    // 0.3 + 5 - 0.003 = 5.297, which a friction row cuts to 0.5: a change of 0.2. The random
    // velocities shift that sum from trial to trial.
    float target;    // the row's rhs: where its impulse wants to go before clamping
    bool bodyBFixed; // B is the world's fixed body (no body behind it)
    // A's linear factor along x: 0 keeps the row's impulse from changing A's x velocity.
    float linearFactorAx = 1;
};

class SolverRowsTests : public ::testing::TestWithParam<RowCase> {
protected:
    // The seed is fixed and the fixture is built anew for each case, so a failing trial comes up
    // again on the next run.
    std::mt19937 rng{7};
    // Three separate statements draw x, y and z in a fixed order. Each lies between -_scale and
    // _scale.
    btVector3 Random(float _scale = 1) {
        std::uniform_real_distribution<float> u(-_scale, _scale);
        const float x = u(rng);
        const float y = u(rng);
        const float z = u(rng);
        return {x, y, z};
    }
    // A null _original makes a fixed body: no inverse mass, and Bullet's scalar row applies no
    // impulse to a body without an original. Its random velocities still count in the row's
    // relative velocity.
    void Fill(btSolverBody& _b, btRigidBody* _original) {
        _b.m_deltaLinearVelocity = Random();
        _b.m_deltaAngularVelocity = Random();
        _b.m_linearFactor = btVector3(1, 1, 1);
        _b.m_angularFactor = btVector3(1, 1, 1);
        _b.m_invMass = _original ? btVector3(0.5f, 0.5f, 0.5f) : btVector3(0, 0, 0);
        _b.m_originalBody = _original;
    }
};

TEST_P(SolverRowsTests, TheFastRowGivesWhatBulletsScalarRowGives) {
    if (!FastRowSolverGeneric()) GTEST_SKIP() << "no SSE2 in this build";
    const RowCase& c = GetParam();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, nullptr);
    btRigidBody original(info);
    // Solves nothing here; it only hands out Bullet's scalar row functions as the reference.
    btSequentialImpulseConstraintSolver bullet;
    for (int trial = 0; trial < 20; ++trial) {
        btSolverBody a, b;
        Fill(a, &original);
        Fill(b, c.bodyBFixed ? nullptr : &original);
        // Has to follow Fill, which sets the factors back to 1.
        a.m_linearFactor.setX(c.linearFactorAx);
        btSolverConstraint row;
        row.m_contactNormal1 = Random().normalized();
        row.m_contactNormal2 = -row.m_contactNormal1;
        row.m_relpos1CrossNormal = Random();
        row.m_relpos2CrossNormal = Random();
        row.m_angularComponentA = Random(0.5f);
        row.m_angularComponentB = c.bodyBFixed ? btVector3(0, 0, 0) : Random(0.5f);
        // Not zero, so that the cfm term counts and the clamping has to work on the sum of old and
        // new impulse, not on the new one alone.
        row.m_appliedImpulse = 0.3f;
        row.m_jacDiagABInv = 0.8f;
        row.m_cfm = 0.01f;
        row.m_rhs = c.target;
        row.m_lowerLimit = c.lowerOnly ? 0.f : -0.5f;
        row.m_upperLimit = c.lowerOnly ? 1e30f : 0.5f;
        // btVector3's fourth lane is not part of the vector: garbage there must not matter.
        for (btVector3* v : {&row.m_contactNormal1, &row.m_relpos1CrossNormal, &a.m_deltaLinearVelocity})
            v->m_floats[3] = 1e30f;

        // A row solver writes to both bodies and to the row, so the second one needs its own
        // copies, taken before the first runs and with the same garbage in the fourth lanes.
        btSolverBody a2 = a, b2 = b;
        btSolverConstraint row2 = row;
        const btSingleConstraintRowSolver reference = c.lowerOnly
                                                          ? bullet.getScalarConstraintRowSolverLowerLimit()
                                                          : bullet.getScalarConstraintRowSolverGeneric();
        const btSingleConstraintRowSolver fast =
            c.lowerOnly ? FastRowSolverLowerLimit() : FastRowSolverGeneric();
        const btScalar expected = reference(a, b, row);
        const btScalar got = fast(a2, b2, row2);
        constexpr float eps = 1e-5f;
        EXPECT_NEAR(got, expected, eps);
        EXPECT_NEAR(row2.m_appliedImpulse, row.m_appliedImpulse, eps);
        // Three lanes only: the fourth holds garbage.
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(a2.m_deltaLinearVelocity[i], a.m_deltaLinearVelocity[i], eps) << i;
            EXPECT_NEAR(a2.m_deltaAngularVelocity[i], a.m_deltaAngularVelocity[i], eps) << i;
            EXPECT_NEAR(b2.m_deltaLinearVelocity[i], b.m_deltaLinearVelocity[i], eps) << i;
            EXPECT_NEAR(b2.m_deltaAngularVelocity[i], b.m_deltaAngularVelocity[i], eps) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SolverRowsTests,
                         ::testing::Values(RowCase{"FrictionFree", false, 0.1f, false},
                                           RowCase{"FrictionClampedLow", false, -5.f, false},
                                           RowCase{"FrictionClampedHigh", false, 5.f, false},
                                           RowCase{"FrictionAgainstTheFixedBody", false, 0.2f, true},
                                           RowCase{"ContactPushing", true, 2.f, false},
                                           RowCase{"ContactLetGo", true, -5.f, false},
                                           RowCase{"ContactOnTheFixedBody", true, 1.f, true},
                                           RowCase{"ContactWithAFrozenAxis", true, 1.f, false, 0.f}),
                         [](const auto& _info) { return std::string(_info.param.name); });

TEST(SolverRowsKeptTests, TheSolverStillUsesTheFastRowsAfterSettingUpASolve) {
    if (!FastRowSolverGeneric()) GTEST_SKIP() << "no SSE2 in this build";
    PhysicsSettings settings;
    // The solver has to see the later change to settings without being told, so settings must
    // outlive it; declared first, it is destroyed last.
    auto solver = physics_detail::MakeConstraintSolver(settings);
    btContactSolverInfo info;
    // The mode is the same for both solves, so the change of rows in the second comes from the
    // setting alone.
    info.m_solverMode |= SOLVER_SIMD;
    // A box resting on a fixed one: one contact to solve.
    btBoxShape shape(btVector3(0.5f, 0.5f, 0.5f));
    btRigidBody::btRigidBodyConstructionInfo bodyInfo(1, nullptr, &shape, btVector3(0.2f, 0.2f, 0.2f));
    btRigidBody body(bodyInfo);
    btRigidBody::btRigidBodyConstructionInfo groundInfo(0, nullptr, &shape);
    btRigidBody ground(groundInfo);
    btPersistentManifold manifold(&body, &ground, 0, 0.02f, 0.02f);
    // The points are local to each body: the box's bottom face and the ground's top face. The
    // normal points from the second body towards the first, and -0.01 is an overlap of 0.01,
    // within the processing threshold of 0.02, so the contact gets its rows.
    manifold.addManifoldPoint(
        btManifoldPoint(btVector3(0, -0.5f, 0), btVector3(0, 0.5f, 0), btVector3(0, 1, 0), -0.01f));
    btCollisionObject* bodies[] = {&body, &ground};
    btPersistentManifold* manifolds[] = {&manifold};
    // Bullet picks its own rows as a solve is set up.
    solver->solveGroup(bodies, 2, manifolds, 1, nullptr, 0, info, nullptr, nullptr);
    EXPECT_EQ(solver->getActiveConstraintRowSolverGeneric(), FastRowSolverGeneric());
    EXPECT_EQ(solver->getActiveConstraintRowSolverLowerLimit(), FastRowSolverLowerLimit());
    settings.fastSolverRows = false;
    solver->solveGroup(bodies, 2, manifolds, 1, nullptr, 0, info, nullptr, nullptr);
    EXPECT_EQ(solver->getActiveConstraintRowSolverGeneric(), solver->getScalarConstraintRowSolverGeneric());
}

} // namespace

#include "PhysicsFixture.h"

namespace {

class SolverPassTests : public PhysicsFixture {};

// Our pass over the contacts and Bullet's, with the same rows: a pile of coins falling and
// settling ends bit for bit the same.
TEST_F(SolverPassTests, TheInlinedPassMovesAPileExactlyAsBulletsPassDoes) {
    // Each run builds its own scene and sets its settings before anything is added, so the two
    // differ only in the pass. It returns copies of the positions, as the next run replaces the
    // scene and its coins.
    auto run = [&](bool _inlined) {
        scene = std::make_unique<Scene>();
        PhysicsSettings s;
        s.inlinedSolverPass = _inlined;
        Physics::SetSettings(s);
        Floor();
        std::vector<Rigidbody*> coins;
        // The remainders by 7 and 5 shift neighbours sideways, so the coins land off centre, tip
        // and touch several others instead of standing as a neat stack. The last one, i = 39,
        // starts at a height of 0.05 + 3.51 = 3.56.
        for (int i = 0; i < 40; ++i)
            coins.push_back(Coin("coin", {0.13f * float(i % 7) - 0.4f, 0.05f + 0.09f * float(i),
                                          0.11f * float(i % 5) - 0.2f}));
        Load();
        Step(60);
        std::vector<Vector3> at;
        for (Rigidbody* c : coins)
            at.push_back(c->Position());
        return at;
    };
    const std::vector<Vector3> ours = run(true), bullets = run(false);
    ASSERT_EQ(ours.size(), bullets.size());
    // No tolerance: in a pile, a difference in the last bit soon grows into a different outcome,
    // so a change to the order of the rows or of the arithmetic in either pass can show up here.
    for (size_t i = 0; i < ours.size(); ++i)
        EXPECT_EQ(ours[i], bullets[i]) << i;
    // The pile did move: it fell from its drop heights.
    EXPECT_LT(ours.back().y, 0.05f + 0.09f * 39 - 1);
}

} // namespace
