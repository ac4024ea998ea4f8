// Compound bodies (a coin tower), ignored collisions and colliders switched off and on.
#include "PhysicsFixture.h"

namespace {

// The tests here build their objects first, call Load once, and only then step or query, so
// whatever is set before Load is already part of the first physics state.
class CompoundTests : public PhysicsFixture {
protected:
    // A tower: a root body with coin colliders on its children, stacked up from the floor.
    GameObject* Tower(int _coins, Vector3 _at) {
        // The coins get colliders but no Rigidbody of their own. The one body goes on the root,
        // and the coin colliders attach to it as parts of one compound.
        GameObject* root = GameObject::Create("tower");
        root->transform->SetPosition(_at);
        for (int i = 0; i < _coins; ++i) {
            GameObject* coin = GameObject::Create("towerCoin", root->transform);
            // A centre sits half a thickness plus i whole ones above the root: coin 0 fills 0 to
            // 0.08, and coin 7 is centred at 0.6 with its top at 0.64. The root's origin is
            // therefore the bottom of the tower.
            coin->transform->SetLocalPosition({0, 0.04f + 0.08f * i, 0});
            auto* c = coin->AddComponent<CylinderCollider>();
            c->radius = 0.3f;
            c->height = 0.08f;
        }
        root->AddComponent<Rigidbody>();
        return root;
    }
};

TEST_F(CompoundTests, ChildCollidersMoveAsOneBodyAndBreakIntoLooseBodies) {
    Floor();
    // The 0.001 gap keeps the lowest coin from starting in overlap with the floor's top at y = 0.
    GameObject* tower = Tower(8, {0, 0.001f, 0});
    Load();
    Step(5);
    // Eight coin colliders count as one body, and the floor, which has no Rigidbody, does not
    // count.
    EXPECT_EQ(Physics::BodyCount(), 1);
    auto* root = tower->GetComponent<Rigidbody>();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(tower->transform->GetChild(i)->GetComponent<Collider>()->AttachedRigidbody(), root);
    // The compound tips as one piece: a shove at the top turns it about its base.
    root->SetPosition({0, 0.1f, 0});
    // At 80 degrees about z the up vector has a y of cos 80, about 0.17. The 0.3 limit below then
    // holds only if the tower does not right itself.
    root->SetRotation(Math::Euler(0, 0, 80));
    Advance(1.f);
    EXPECT_LT(glm::dot(Vector3(0, 1, 0), tower->transform->Up()), 0.3f);
    // On its side a coin rests on its rim, so its centre is one radius, 0.3, above the floor.
    EXPECT_NEAR(tower->transform->GetChild(7)->Position().y, 0.3f, 0.25f); // the tower lies on its side
    // Breaking: each coin gets its own body and leaves the compound.
    std::vector<Transform*> coins;
    // The children are gathered before any is detached, because each SetParent(nullptr) takes a
    // child from the root and would shift the indexes GetChild uses.
    for (int i = 0; i < 8; ++i)
        coins.push_back(tower->transform->GetChild(i));
    for (Transform* c : coins) {
        // The body is added while the coin is still a child, so the coin has to leave the compound
        // for its own body even before it is unparented.
        c->gameObject->AddComponent<Rigidbody>();
        c->SetParent(nullptr, true);
    }
    Step(1);
    // Eight coin bodies plus the root's, which still exists although its colliders have gone.
    EXPECT_EQ(Physics::BodyCount(), 9);
    for (Transform* c : coins)
        EXPECT_EQ(c->GetComponent<Collider>()->AttachedRigidbody(), c->GetComponent<Rigidbody>());
    Advance(2.f);
    for (Transform* c : coins) {
        EXPECT_GT(c->Position().y, 0.f); // none through the floor
        EXPECT_LT(c->Position().y, 1.f);
    }
}

TEST_F(CompoundTests, ACoinAddedToAStandingTowerJoinsItsShape) {
    Floor();
    GameObject* tower = Tower(3, {0, 0.001f, 0});
    GameObject* extra = GameObject::Create("towerCoin", tower->transform);
    // This is the fourth slot of the tower, 0.04 + 3 * 0.08 = 0.28, so once shown the coin raises
    // the top from 0.24 to 0.32.
    extra->transform->SetLocalPosition({0, 0.28f, 0});
    auto* c = extra->AddComponent<CylinderCollider>();
    c->radius = 0.3f;
    c->height = 0.08f;
    extra->SetActive(false); // shown later, as the tower's coins appear one by one
    Load();
    Step(3);
    // The ray drops down the tower's axis and hits come nearest first, so element 0 is the top
    // face of the highest active coin.
    const auto before = Physics::RaycastAll(Ray{{0, 5, 0}, {0, -1, 0}});
    ASSERT_FALSE(before.empty());
    EXPECT_NEAR(before[0].point.y, 0.24f, 0.02f);
    extra->SetActive(true);
    Step(1);
    const auto after = Physics::RaycastAll(Ray{{0, 5, 0}, {0, -1, 0}});
    ASSERT_FALSE(after.empty());
    EXPECT_NEAR(after[0].point.y, 0.32f, 0.02f);
    // The collider belongs to a child, yet the hit names the root's body.
    EXPECT_EQ(after[0].rigidbody, tower->GetComponent<Rigidbody>());
    EXPECT_EQ(Physics::BodyCount(), 1);
}

TEST_F(CompoundTests, IgnoredCollisionsStayIgnoredAcrossSwitchingOffAndOn) {
    Floor();
    // The block fills y from 0 to 1, and both coins start above it on the same vertical line.
    GameObject* pin = StaticBox("pin", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* ghost = Coin("ghost", {0, 2, 0});
    Rigidbody* other = Coin("other", {0, 4, 0});
    Load();
    // The pair is set as ghost and pin but read back as pin and ghost, since the order of the two
    // colliders must not matter.
    Physics::IgnoreCollision(*ghost->GetComponent<Collider>(), *pin->GetComponent<Collider>());
    EXPECT_TRUE(
        Physics::GetIgnoreCollision(*pin->GetComponent<Collider>(), *ghost->GetComponent<Collider>()));
    // Switching the collider off and on must not lose the ignored pair; if it did, the ghost would
    // stop on the block.
    ghost->GetComponent<Collider>()->SetEnabled(false);
    ghost->GetComponent<Collider>()->SetEnabled(true);
    Advance(2.f);
    // The ghost fell through the block to the floor; the other coin rests on top of the block.
    EXPECT_NEAR(ghost->Position().y, 0.04f, 0.02f);
    // The block's top at 1 plus half a coin's thickness, 0.04.
    EXPECT_NEAR(other->Position().y, 1.04f, 0.02f);
    // Restored, the block holds it again.
    Physics::IgnoreCollision(*ghost->GetComponent<Collider>(), *pin->GetComponent<Collider>(), false);
    // The ghost is lifted out before the next step, so no step runs with the restored pair
    // overlapping. It may land on the block or on the other coin, hence only a lower bound below.
    ghost->SetPosition({0.05f, 3, 0.05f});
    Advance(2.f);
    EXPECT_GT(ghost->Position().y, 1.f);
}

TEST_F(CompoundTests, LayersThatDoNotTouchPassThroughEachOther) {
    ASSERT_TRUE(LayerMask::SetLayerName(10, "Ghosts"));
    const int ghosts = LayerMask::NameToLayer("Ghosts");
    Floor();
    Rigidbody* ghost = Ball("ghost", {0, 1, 0}, 0.2f);
    ghost->gameObject->layer = ghosts;
    Load();
    Physics::IgnoreLayerCollision(0, ghosts);
    Advance(1.f);
    // Falling freely for one second covers about 4.9 units, so a ball that misses the floor is far
    // below -0.5 by now.
    EXPECT_LT(ghost->Position().y, -0.5f);
    Physics::IgnoreLayerCollision(0, ghosts, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(ghosts, 0));
    ghost->SetPosition({0, 1, 0});
    // After a second of falling the ball moves at nearly 10 units per second, so the speed is
    // cleared along with the position to make this a fresh drop.
    ghost->SetVelocity({0, 0, 0});
    Advance(1.f);
    EXPECT_NEAR(ghost->Position().y, 0.2f, 0.02f);
}

TEST_F(CompoundTests, AnObjectMovedToAnotherLayerAtRunTimeTouchesByItsNewLayer) {
    ASSERT_TRUE(LayerMask::SetLayerName(11, "Passing"));
    const int passing = LayerMask::NameToLayer("Passing");
    Physics::IgnoreLayerCollision(passing, 0);
    Floor();
    Rigidbody* coin = Coin("coin", {0, 1, 0});
    Load();
    // The layer changes after Load but before the first step, so the layer the body was loaded
    // with must not be the one that decides its contacts.
    coin->gameObject->layer = passing; // set right after creation, as the reward coins are
    Advance(1.f);
    EXPECT_LT(coin->Position().y, -1.f);
    Physics::IgnoreLayerCollision(passing, 0, false);
}

TEST_F(CompoundTests, ASwitchedOffColliderNeitherTouchesNorIsTouched) {
    Floor();
    Rigidbody* coin = Coin("coin", {0, 1, 0});
    Load();
    coin->GetComponent<Collider>()->SetEnabled(false);
    // Without a collider nothing would hold the coin up. Freezing it keeps it at y = 1, where the
    // overlap query would find it if its collider still counted.
    coin->constraints = RigidbodyConstraints::FreezeAll;
    Advance(0.5f);
    EXPECT_NEAR(coin->Position().y, 1.f, 1e-4f);
    EXPECT_TRUE(Physics::OverlapSphere({0, 1, 0}, 0.3f).empty());
    coin->constraints = RigidbodyConstraints::None;
    coin->GetComponent<Collider>()->SetEnabled(true);
    Advance(1.f);
    EXPECT_NEAR(coin->Position().y, 0.04f, 0.02f);
}

TEST_F(CompoundTests, ConvexHullAndCapsuleBodiesRestOnTheirShapes) {
    Floor();
    GameObject* toy = GameObject::Create("toy");
    toy->transform->SetPosition({0, 1, 0});
    auto* hull = toy->AddComponent<ConvexHullCollider>();
    // The base corners lie at local y = 0, so the origin is in the base plane and the resting
    // height is 0, not half of the 0.8 height.
    hull->points = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 0.8f, 0}};
    auto* toyBody = toy->AddComponent<Rigidbody>();
    GameObject* pill = GameObject::Create("pill");
    pill->transform->SetPosition({3, 1, 0});
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->radius = 0.25f;
    capsule->height = 1;
    capsule->direction = 0; // lying along x
    auto* pillBody = pill->AddComponent<Rigidbody>();
    GameObject* bad = GameObject::Create("bad");
    bad->AddComponent<ConvexHullCollider>()->points = {{0, 0, 0}, {1, 0, 0}};
    // The count is read after the bad hull is set up but before Load, so the refusal has to be
    // logged during loading or stepping.
    const int problems = Log::ProblemCount();
    Load();
    Advance(2.f);
    EXPECT_NEAR(toyBody->Position().y, 0.f, 0.03f); // the pyramid stands on its base
    EXPECT_NEAR(pillBody->Position().y, 0.25f, 0.03f);
    EXPECT_GT(Log::ProblemCount(), problems); // the two-point hull was refused
}

} // namespace
