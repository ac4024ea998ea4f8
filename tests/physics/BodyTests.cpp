// Bodies: forces, moves, constraints, sleeping, settings before load and bad values.
#include "PhysicsFixture.h"

namespace {

// These tests check how a Rigidbody behaves under forces, moves, frozen axes, sleep and bad
// values. Bodies and their fields are usually set up first, Load() puts them into the physics
// world, and Step() or Advance() runs it in fixed steps of 0.02 s before positions and speeds are
// read back. Many tests turn gravity off so that the one effect under test can be worked out by
// hand.
class BodyTests : public PhysicsFixture {};

TEST_F(BodyTests, AFallingBoxComesToRestOnTheFloorAndSleeps) {
    Floor();
    Rigidbody* box = Box("box", {0, 3, 0});
    Load();
    // Long enough to fall, settle and then stay still until the body sleeps.
    Advance(2.f);
    EXPECT_NEAR(box->Position().y, 0.5f, 0.02f);
    EXPECT_TRUE(box->IsSleeping());
    // Compared exactly: a sleeping body has no leftover drift.
    EXPECT_EQ(box->Velocity(), Vector3(0));
    // The object's transform has to follow the body, not just the body itself.
    EXPECT_NEAR(box->transform->Position().y, 0.5f, 0.02f);
}

TEST_F(BodyTests, AForceActsForOneStepAnImpulseAtOnce) {
    Rigidbody* ball = Ball("ball", {0, 0, 0});
    ball->useGravity = false;
    ball->mass = 2;
    Load();
    ball->AddForce({100, 0, 0}); // 100 N on 2 kg for 0.02 s: 1 unit per second
    Step(1);
    EXPECT_NEAR(ball->Velocity().x, 1.f, 1e-3f);
    Step(1);
    EXPECT_NEAR(ball->Velocity().x, 1.f, 1e-3f); // gone after its step
    // 4 on 2 kg gives 2 units per second, readable without a step in between.
    ball->AddForce({0, 4, 0}, ForceMode::Impulse);
    EXPECT_NEAR(ball->Velocity().y, 2.f, 1e-3f);
    // Ignores the mass, so 3 stays 3 on the 2 kg ball.
    ball->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    EXPECT_NEAR(ball->Velocity().z, 3.f, 1e-3f);
    ball->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(ball->AngularVelocity().y, 5.f, 1e-2f);
}

TEST_F(BodyTests, DragTakesItsShareOfTheSpeedEachStep) {
    Rigidbody* ball = Ball("ball", {0, 0, 0});
    ball->useGravity = false;
    ball->drag = 1;
    Load();
    ball->SetVelocity({10, 0, 0});
    Step(50);
    // Each step keeps 1 - 1 * 0.02 = 0.98 of the speed; after 50 steps that is about 0.364 of it,
    // so 10 falls to about 3.64.
    EXPECT_NEAR(ball->Velocity().x, 10 * std::pow(1 - 0.02f, 50.f), 0.05f);
}

TEST_F(BodyTests, ExplosionPushesNearBodiesAwayAndSkipsThoseBeyondItsRadius) {
    Rigidbody* nearBody = Ball("near", {1, 0, 0});
    Rigidbody* farBody = Ball("far", {2.5f, 0, 0});
    Rigidbody* edge = Ball("edge", {0, 0, 2});
    for (Rigidbody* b : {nearBody, farBody, edge})
        b->useGravity = false;
    Load();
    // Strength falls off with the distance from the real centre: 1 of a radius of 2 leaves half of
    // 1000. The lowered centre only turns the direction; measured from there the distance would be
    // about 1.8 and the push far weaker.
    for (Rigidbody* b : {nearBody, farBody, edge})
        b->AddExplosionForce(1000, {0, 0, 0}, 2, 1.5f);
    Step(1);
    EXPECT_EQ(farBody->Velocity(), Vector3(0));
    EXPECT_EQ(edge->Velocity(), Vector3(0)); // exactly at the radius: nothing
    const Vector3 v = nearBody->Velocity();
    EXPECT_GT(v.x, 0);
    EXPECT_GT(v.y, 0); // the centre taken 1.5 lower throws it upwards too
    // Half the strength at half the radius: 500 N over 0.02 s on 1 kg.
    EXPECT_NEAR(glm::length(v), 10.f, 0.05f);
}

TEST_F(BodyTests, AKinematicPusherShovesWhatIsInItsWay) {
    Floor();
    Rigidbody* pusher = Box("pusher", {0, 0.5f, 0}, {1, 1, 4});
    pusher->isKinematic = true;
    Rigidbody* coin = Coin("coin", {1.0f, 0.04f, 0});
    Load();
    Step(5);
    // 50 moves of 0.02 bring the pusher to x = 1, each followed by the step that carries it out. A
    // single jump would not shove the coin along in the same way.
    for (int i = 1; i <= 50; ++i) {
        pusher->MovePosition({0.02f * i, 0.5f, 0});
        Step(1);
    }
    EXPECT_NEAR(pusher->Position().x, 1.f, 1e-4f);
    // The box is 1 wide, so its face ends at 1.5. The coin's centre must be at least 0.29 beyond
    // that, which is about its radius.
    EXPECT_GT(coin->Position().x, 1.0f + 0.5f + 0.29f); // pushed ahead of the face
    // Still lying flat on the floor, neither tipped up nor pressed into it.
    EXPECT_NEAR(coin->Position().y, 0.04f, 0.02f);
}

TEST_F(BodyTests, FrozenAxesHoldAndLiftingThemLetsTheBodyFall) {
    Rigidbody* held = Coin("held", {0, 2, 0});
    Load();
    // Set after Load(), so the change has to reach a body already in the world.
    held->constraints = RigidbodyConstraints::FreezeAll;
    Step(10);
    EXPECT_NEAR(held->Position().y, 2.f, 1e-4f);
    // Y is free again, so gravity pulls the coin down, while the frozen X must swallow the
    // sideways force that follows.
    held->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation;
    held->AddForce({100, 0, 0});
    Step(10);
    EXPECT_LT(held->Position().y, 1.9f);
    EXPECT_NEAR(held->Position().x, 0.f, 1e-4f);
}

TEST_F(BodyTests, AForceRightAfterLiftingTheConstraintsIsNotLost) {
    // As a held coin is let go: frozen, then freed and pushed in the same frame.
    Rigidbody* ball = Ball("ball", {0, 10, 0});
    ball->useGravity = false;
    ball->mass = 2;
    ball->constraints = RigidbodyConstraints::FreezeAll;
    Load();
    Step(20); // long enough to fall asleep while held
    ball->constraints = RigidbodyConstraints::None;
    ball->AddForce({0, -100, 0});
    ball->AddTorque({0, 0, 10});
    Step(1);
    // -100 N on 2 kg for 0.02 s is -1. Had the body still counted as frozen or asleep when the
    // force came, this would be 0.
    EXPECT_NEAR(ball->Velocity().y, -1.f, 1e-3f);
    EXPECT_GT(std::abs(ball->AngularVelocity().z), 0.1f);
}

TEST_F(BodyTests, ValuesSetBeforeLoadTakeEffect) {
    Rigidbody* ball = Ball("ball", {0, 0, 0});
    ball->useGravity = false;
    // There is no physics body yet, so the values must be readable at once and then be handed over
    // at Load().
    ball->SetPosition({1, 2, 3});
    ball->SetVelocity({0, 0, 2});
    EXPECT_EQ(ball->transform->Position(), Vector3(1, 2, 3));
    EXPECT_EQ(ball->Velocity(), Vector3(0, 0, 2));
    Load();
    Step(50);
    // 50 steps make one second: 3 plus 2 units per second is 5.
    EXPECT_NEAR(ball->Position().z, 5.f, 0.01f);
    EXPECT_NEAR(ball->Position().x, 1.f, 1e-4f);
}

TEST_F(BodyTests, FieldsChangedAtRunTimeTakeEffect) {
    Floor();
    Rigidbody* box = Box("box", {0, 0.5f, 0});
    Load();
    Step(2);
    box->isKinematic = true;
    box->useGravity = false;
    // Moved through the transform, which the body must take over; being kinematic, it then stays
    // at 3.
    box->transform->SetPosition({0, 3, 0});
    Step(10);
    EXPECT_NEAR(box->Position().y, 3.f, 1e-4f);
    box->isKinematic = false;
    box->useGravity = true;
    // 0.6 s of falling, enough to drop by more than 1 once the body is dynamic again.
    Step(30);
    EXPECT_LT(box->Position().y, 2.f);
}

TEST_F(BodyTests, ASleeperHoldsWhatRestsOnItAndWakesWhenSomethingMovingHitsIt) {
    Floor();
    Rigidbody* resting = Coin("resting", {0, 0.04f, 0});
    Load();
    Advance(1.f);
    ASSERT_TRUE(resting->IsSleeping());
    // Created after Load(), so it joins a world that is already running.
    Rigidbody* weight = Ball("weight", {0, 1, 0}, 0.2f);
    Advance(1.f);
    EXPECT_NEAR(weight->Position().y, 0.08f + 0.2f, 0.02f); // rests on the coin, not through it
    // The weight came down gently enough to leave the coin asleep, and a sleeping coin still has
    // to carry it.
    EXPECT_TRUE(resting->IsSleeping());
    Rigidbody* striker = Ball("striker", {-1, 0.15f, 0}, 0.15f);
    // Without gravity it flies level and does not slow down by rubbing on the floor.
    striker->useGravity = false;
    striker->SetVelocity({3, 0, 0});
    Advance(1.f);
    EXPECT_GT(resting->Position().x, 0.04f); // knocked aside, the weight on it woken too
    EXPECT_GT(weight->Position().x, 0.04f);
}

TEST_F(BodyTests, SleepAndWakeUpOnRequest) {
    Rigidbody* ball = Ball("ball", {0, 5, 0});
    ball->Sleep(); // before it is in the world
    Load();
    EXPECT_TRUE(ball->IsSleeping());
    Step(10);
    // Gravity is on, so a body that was awake would have dropped.
    EXPECT_NEAR(ball->Position().y, 5.f, 1e-5f);
    ball->WakeUp();
    Step(10);
    EXPECT_LT(ball->Position().y, 4.9f);
    ball->Sleep();
    EXPECT_TRUE(ball->IsSleeping());
    // A force wakes the body by itself; no WakeUp() is needed.
    ball->AddForce({0, 10, 0});
    EXPECT_FALSE(ball->IsSleeping());
}

// Bodies placed at rest (a saved pile restored): those that rest fall asleep at the first step,
// one placed in mid-air falls all the same; with the setting off they wait as any body does.
TEST_F(BodyTests, BodiesPlacedAtRestSleepAtTheirFirstStillStepAndFallingOnesStillFall) {
    for (const bool atOnce : {true, false}) {
        scene = std::make_unique<Scene>();
        PhysicsSettings s;
        s.restedBodiesSleepAtOnce = atOnce;
        Physics::SetSettings(s);
        Floor();
        Rigidbody* resting = Coin("resting", {0, 0.04f, 0});
        Rigidbody* onTop = Coin("on top", {0, 0.12f, 0});
        Rigidbody* inAir = Coin("in the air", {2, 3, 0});
        for (Rigidbody* b : {resting, onTop, inAir})
            b->SleepOnceStill(); // before they are in the world
        Load();
        Step(2);
        EXPECT_EQ(resting->IsSleeping(), atOnce);
        EXPECT_EQ(onTop->IsSleeping(), atOnce);
        EXPECT_FALSE(inAir->IsSleeping());
        Advance(1.f);
        EXPECT_NEAR(inAir->Position().y, 0.04f, 0.01f) << "landed on the floor";
        EXPECT_NEAR(onTop->Position().y, 0.12f, 0.01f);
    }
}

TEST_F(BodyTests, BadValuesAreRefusedAndNeverReachTheWorld) {
    Floor();
    Rigidbody* box = Box("box", {0, 0.5f, 0});
    Load();
    Step(2);
    // The seven calls below must log one problem each.
    const int problems = Log::ProblemCount();
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    box->SetPosition({nan, 0, 0});
    box->AddForce({0, inf, 0});
    box->AddTorque({nan, 0, 0});
    box->SetVelocity({inf, 0, 0});
    // A quaternion of zeros has no length and so describes no rotation.
    box->SetRotation(Quaternion(0, 0, 0, 0));
    box->MovePosition({0, nan, 0});
    box->AddExplosionForce(nan, {0, 0, 0}, 2);
    EXPECT_EQ(Log::ProblemCount(), problems + 7);
    // Straight on the transform: refused at the next step, and the object goes back.
    box->transform->SetPosition({inf, 0, 0});
    box->transform->SetRotation(Quaternion(0, 0, 0, 0));
    Step(2);
    // Only a rise is asked for, as the two bad transform values need not log a fixed number of
    // times over two steps.
    EXPECT_GT(Log::ProblemCount(), problems + 7);
    EXPECT_TRUE(Math::IsFinite(box->Position()));
    EXPECT_NEAR(box->Position().y, 0.5f, 0.02f);
    EXPECT_TRUE(Math::IsFinite(box->transform->Position()));
    box->mass = -1;
    Step(2);
    EXPECT_TRUE(Math::IsFinite(box->Position()));
}

TEST_F(BodyTests, ContinuousDetectionStopsAFastBodyAtAThinWall) {
    // The wall is 0.05 thick against 1 unit of travel per step, so checking only where a body ends
    // up can miss it.
    StaticBox("wall", {2, 0, 0}, {0.05f, 4, 4});
    Rigidbody* discrete = Ball("discrete", {0, 0, -1}, 0.05f);
    Rigidbody* continuous = Ball("continuous", {0, 0, 1}, 0.05f);
    continuous->collisionDetectionMode = CollisionDetectionMode::Continuous;
    // The two differ only in detection mode and in z. They fly 2 apart, so they cannot touch, and
    // the wall is deep enough to stand before both.
    for (Rigidbody* b : {discrete, continuous}) {
        b->useGravity = false;
        b->SetVelocity({50, 0, 0}); // a unit per step
    }
    Load();
    Step(5);
    EXPECT_GT(discrete->Position().x, 2.5f); // straight through
    EXPECT_LT(continuous->Position().x, 2.f);
}

TEST_F(BodyTests, ACoinStackStandsStill) {
    Floor();
    std::vector<Rigidbody*> stack;
    // Coins are 0.08 high but placed 0.085 apart, leaving small gaps to close, and shifted by 0,
    // 0.01 or 0.02 in turn so the stack is not perfectly straight.
    for (int i = 0; i < 10; ++i)
        stack.push_back(Coin("coin", {0.01f * (i % 3), 0.045f + 0.085f * i, 0}));
    Load();
    Advance(3.f);
    for (int i = 0; i < 10; ++i) {
        // Settled, coin i lies at 0.04 + 0.08 * i: the top one starts at 0.81 and ends near 0.76.
        EXPECT_NEAR(stack[size_t(i)]->Position().y, 0.04f + 0.08f * i, 0.02f) << i;
        EXPECT_TRUE(stack[size_t(i)]->IsSleeping()) << i;
    }
}

} // namespace

// With riders carried: a coin on a slowly moving table falls asleep on it, rides along with it
// asleep, and a wall it is carried into wakes it and holds it back.
TEST_F(BodyTests, ARiderSleepsOnItsMovingTableAndAWallScrapesItOff) {
    PhysicsSettings settings;
    settings.carryRiders = true;
    Physics::SetSettings(settings);
    Floor();
    Rigidbody* table = Box("table", {0, 0.5f, 0}, {6, 1, 6});
    table->isKinematic = true;
    StaticBox("wall", {0, 1.53f, 1.6f}, {6, 1, 0.2f}); // its bottom just over the table's top
    Rigidbody* coin = Coin("coin", {0, 1.05f, -1});
    Load();
    Vector3 at{0, 0.5f, 0};
    Step(25); // at rest on the still table: asleep
    ASSERT_TRUE(coin->IsSleeping());
    for (int i = 0; i < 50; ++i) { // the table slides 1 towards the wall, the coin asleep on it
        at.z += 0.02f;
        table->MovePosition(at);
        Step();
        // The table's start jolts it awake; it falls asleep on the table again.
        if (i >= 25) EXPECT_TRUE(coin->IsSleeping()) << "step " << i;
    }
    // Carried the whole way, but for its slide while the table's start jolted it.
    EXPECT_NEAR(coin->transform->Position().z, 0.f, 0.1f);
    for (int i = 0; i < 100; ++i) { // on to the wall and beyond: the wall holds the coin back
        at.z += 0.02f;
        table->MovePosition(at);
        Step();
    }
    EXPECT_LT(coin->transform->Position().z, 1.6f - 0.1f - 0.25f) << "scraped, not carried through the wall";
    EXPECT_GT(coin->transform->Position().y, 1.f) << "still on the table";
}
