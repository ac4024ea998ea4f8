// Trigger and contact callbacks: who hears them, how often, and what they carry.
#include "PhysicsFixture.h"

namespace {

class EventTests : public PhysicsFixture {};

TEST_F(EventTests, TriggerEnterComesOncePerBodyAndStepThoughTwoTriggerCollidersOverlap) {
    Floor();
    GameObject* catcher = StaticBox("catcher", {0, 1, 0}, {2, 1, 2});
    catcher->GetComponent<BoxCollider>()->isTrigger = true;
    auto* second = catcher->AddComponent<BoxCollider>();
    second->isTrigger = true;
    second->size = {1.5f, 1, 1.5f};
    auto* heard = catcher->AddComponent<Recorder>();
    Rigidbody* ball = Ball("ball", {0, 3, 0}, 0.2f);
    auto* ballHeard = ball->gameObject->AddComponent<Recorder>();
    Load();
    Advance(1.5f);
    ASSERT_EQ(heard->triggerEnters.size(), 1u);
    EXPECT_EQ(heard->triggerEnters[0].otherObject, ball->gameObject);
    // The ball itself hears of the catcher once too.
    ASSERT_EQ(ballHeard->triggerEnters.size(), 1u);
    EXPECT_EQ(ballHeard->triggerEnters[0].otherObject, catcher);
    // A solid floor under a trigger: the ball lands and rests inside the volume.
    EXPECT_NEAR(ball->Position().y, 0.2f, 0.02f);
}

TEST_F(EventTests, TriggerStayComesEveryStepWhileInside) {
    GameObject* zone = StaticBox("zone", {0, 0, 0}, {4, 4, 4});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    auto* heard = zone->AddComponent<Recorder>();
    Rigidbody* ball = Ball("ball", {0, 0, 0}, 0.2f);
    ball->useGravity = false;
    Load();
    Step(10);
    EXPECT_EQ(heard->triggerEnters.size(), 1u);
    ASSERT_EQ(heard->triggerStays.size(), 9u); // every step after the one it entered in
    EXPECT_GT(heard->triggerStays[0].step, heard->triggerEnters[0].step);
    for (size_t i = 1; i < heard->triggerStays.size(); ++i)
        EXPECT_EQ(heard->triggerStays[i].step, heard->triggerStays[i - 1].step + 1);
    // A body asleep inside still stays.
    ball->Sleep();
    Step(3);
    EXPECT_EQ(heard->triggerStays.size(), 12u);
    // Leaving and coming back is a new entry.
    ball->SetPosition({10, 0, 0});
    Step(2);
    const size_t stays = heard->triggerStays.size();
    Step(2);
    EXPECT_EQ(heard->triggerStays.size(), stays);
    ball->SetPosition({0, 0, 0});
    Step(2);
    EXPECT_EQ(heard->triggerEnters.size(), 2u);
}

TEST_F(EventTests, ATriggerOnAMovingBodyGoesWithIt) {
    // A sensor on a child of a falling body: it reports the static block it falls into.
    GameObject* block = StaticBox("block", {0, -5, 0}, {4, 1, 4});
    auto* blockHeard = block->AddComponent<Recorder>();
    Rigidbody* body = Ball("body", {0, 0, 0}, 0.2f);
    GameObject* sensor = GameObject::Create("sensor", body->transform);
    sensor->transform->SetLocalPosition({0, -0.5f, 0});
    auto* zone = sensor->AddComponent<SphereCollider>();
    zone->isTrigger = true;
    zone->radius = 0.2f;
    auto* sensorHeard = sensor->AddComponent<Recorder>();
    auto* bodyHeard = body->gameObject->AddComponent<Recorder>();
    Load();
    Step(1);
    EXPECT_EQ(zone->AttachedRigidbody(), body);
    EXPECT_EQ(Physics::BodyCount(), 1);
    Advance(1.5f);
    ASSERT_EQ(sensorHeard->triggerEnters.size(), 1u);
    EXPECT_EQ(sensorHeard->triggerEnters[0].otherObject, block);
    // The body's own object hears its trigger's events too, and the block hears of the sensor.
    EXPECT_EQ(bodyHeard->triggerEnters.size(), 1u);
    ASSERT_EQ(blockHeard->triggerEnters.size(), 1u);
    EXPECT_EQ(blockHeard->triggerEnters[0].other, zone);
}

TEST_F(EventTests, CollisionEnterCarriesContactPointsOnTheTouchingFace) {
    GameObject* floor = Floor();
    auto* floorHeard = floor->AddComponent<Recorder>();
    Rigidbody* box = Box("box", {1, 2, 0});
    auto* heard = box->gameObject->AddComponent<Recorder>();
    Load();
    Advance(1.f);
    ASSERT_EQ(heard->collisionEnters.size(), 1u);
    const Recorder::Hit& hit = heard->collisionEnters[0];
    EXPECT_EQ(hit.otherObject, floor);
    ASSERT_FALSE(hit.contacts.empty());
    for (const ContactPoint& p : hit.contacts) {
        EXPECT_NEAR(p.point.y, 0, 0.05f);
        EXPECT_NEAR(p.point.x, 1, 0.55f);
        EXPECT_GT(p.normal.y, 0.95f); // from the floor towards the box
        EXPECT_LT(p.separation, 0.011f);
    }
    // The box fell about 1.5 units: it met the floor at about 5 units per second.
    EXPECT_LT(hit.relativeVelocity.y, -3.f);
    // The floor hears it from its own side: normals flipped.
    ASSERT_EQ(floorHeard->collisionEnters.size(), 1u);
    EXPECT_EQ(floorHeard->collisionEnters[0].otherObject, box->gameObject);
    EXPECT_LT(floorHeard->collisionEnters[0].contacts[0].normal.y, -0.95f);
    EXPECT_GT(floorHeard->collisionEnters[0].relativeVelocity.y, 3.f);
}

TEST_F(EventTests, CollisionExitCarriesTheRelativeVelocityOfTheParting) {
    Floor();
    Rigidbody* box = Box("box", {0, 0.5f, 0});
    auto* heard = box->gameObject->AddComponent<Recorder>();
    Load();
    Step(5);
    ASSERT_EQ(heard->collisionEnters.size(), 1u);
    EXPECT_TRUE(heard->collisionExits.empty());
    box->SetVelocity({0, 6, 0});
    Step(3);
    ASSERT_EQ(heard->collisionExits.size(), 1u);
    EXPECT_GT(glm::length(heard->collisionExits[0].relativeVelocity), 5.f);
    EXPECT_GT(heard->collisionExits[0].relativeVelocity.y, 5.f);
}

TEST_F(EventTests, ABehaviourSwitchedOffHearsNothing) {
    Floor();
    Rigidbody* box = Box("box", {0, 0.5f, 0});
    auto* heard = box->gameObject->AddComponent<Recorder>();
    heard->SetEnabled(false);
    Load();
    Step(5);
    EXPECT_TRUE(heard->collisionEnters.empty());
}

TEST_F(EventTests, ADestroyedBodyStillReportsUntilTheFrameEndsThenReadsNone) {
    Floor();
    GameObject* catcher = StaticBox("catcher", {0, 0.5f, 0}, {2, 1, 2});
    catcher->GetComponent<BoxCollider>()->isTrigger = true;
    // A catcher that destroys whatever enters, as the game's catchers do.
    struct Destroyer : Recorder {
        void OnTriggerEnter(Collider& _other) override {
            Recorder::OnTriggerEnter(_other);
            Destroy(_other.gameObject);
        }
    };
    auto* heard = catcher->AddComponent<Destroyer>();
    Rigidbody* a = Ball("a", {0.3f, 0.5f, 0}, 0.2f);
    Rigidbody* b = Ball("b", {-0.3f, 0.5f, 0}, 0.2f);
    Ref<Rigidbody> refA = a, refB = b;
    Ref<GameObject> objectA = a->gameObject;
    Load();
    Frame(scene->FixedDeltaTime() * 3); // one frame of three steps
    // Both entered in the first step; destroyed at the end of the frame, they also stayed.
    EXPECT_EQ(heard->triggerEnters.size(), 2u);
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refB);
    EXPECT_TRUE(objectA == nullptr);
    const int bodies = Physics::BodyCount();
    EXPECT_EQ(bodies, 0);
    Step(3);
    EXPECT_EQ(heard->triggerEnters.size(), 2u);
}

} // namespace
