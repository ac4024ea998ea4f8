// Ray casts, sphere sweeps and overlaps: every hit, in order, with layers and triggers as promised.
#include "PhysicsFixture.h"

#include <algorithm>

namespace {

// The pointers below stay null until Row is called, so a test that uses them calls it first. Each
// test runs on a fresh fixture object.
class QueryTests : public PhysicsFixture {
protected:
    // Three boxes in a row along +z, one of them a body, one a trigger.
    void Row() {
        // Unit boxes centred at z = 2, 5, 8 and 11 fill 1.5 to 2.5, 4.5 to 5.5, 7.5 to 8.5 and
        // 10.5 to 11.5. The distances and radii in the tests are chosen against these faces.
        near = StaticBox("near", {0, 0, 2}, {1, 1, 1});
        body = Box("body", {0, 0, 5});
        // Without gravity the body stays in the row at y = 0 if steps are run.
        body->useGravity = false;
        trigger = StaticBox("trigger", {0, 0, 8}, {1, 1, 1});
        trigger->GetComponent<BoxCollider>()->isTrigger = true;
        far = StaticBox("far", {0, 0, 11}, {1, 1, 1});
    }
    // Keeps the order and any repeats of the hits, so comparing names checks sorting and
    // duplicates as well as which objects were hit.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& _hits) {
        std::vector<std::string> names;
        for (const RaycastHit& h : _hits)
            names.push_back(h.transform->gameObject->name);
        return names;
    }
    GameObject *near = nullptr, *trigger = nullptr, *far = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(QueryTests, RaycastAllReturnsEverySolidHitNearestFirstWithoutALengthLimit) {
    Row();
    Load();
    // The near box's front face is at z = 1.5, which is 101.5 from this start. The trigger lies in
    // the ray's path but is not reported.
    const auto hits = Physics::RaycastAll(Ray{{0, 0, -100}, {0, 0, 1}});
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"near", "body", "far"}));
    // Stops the test here on a wrong count, since the lines below index into the hits.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].distance, 101.5f, 1e-3f);
    EXPECT_NEAR(hits[0].point.z, 1.5f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.z, -1.f, 1e-3f);
    EXPECT_EQ(hits[0].rigidbody, nullptr);
    EXPECT_EQ(hits[1].rigidbody, body);
    EXPECT_EQ(hits[1].collider, body->GetComponent<BoxCollider>());
    // A limited ray stops short.
    EXPECT_EQ(Names(Physics::RaycastAll(Ray{{0, 0, -100}, {0, 0, 1}}, 104.f)),
              (std::vector<std::string>{"near"}));
}

TEST_F(QueryTests, RaycastSkipsIgnoreRaycastLayerMaskedLayersAndSwitchedOffColliders) {
    Row();
    // The default mask leaves this layer out, so the near box vanishes from rays that name no
    // mask.
    near->layer = 2; // "Ignore Raycast"
    ASSERT_TRUE(LayerMask::SetLayerName(9, "Tests"));
    far->layer = LayerMask::NameToLayer("Tests");
    Load();
    EXPECT_EQ(Names(Physics::RaycastAll(Ray{{0, 0, -1}, {0, 0, 1}})),
              (std::vector<std::string>{"body", "far"}));
    EXPECT_EQ(Names(Physics::RaycastAll(Ray{{0, 0, -1}, {0, 0, 1}}, Physics::infinity,
                                        LayerMask::GetMask({"Tests"}))),
              (std::vector<std::string>{"far"}));
    // No step runs between the switch and the next ray, so queries must follow the collider's
    // state at once.
    body->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(Names(Physics::RaycastAll(Ray{{0, 0, -1}, {0, 0, 1}})), (std::vector<std::string>{"far"}));
    body->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(Names(Physics::RaycastAll(Ray{{0, 0, -1}, {0, 0, 1}})),
              (std::vector<std::string>{"body", "far"}));
}

TEST_F(QueryTests, RaycastSeesABodyMovedByGameCodeAtOnce) {
    Row();
    Load();
    // Again no step follows the move: the query itself has to see the new position, whether set on
    // the body or on the transform.
    body->SetPosition({5, 0, 5});
    EXPECT_EQ(Names(Physics::RaycastAll(Ray{{5, 0, 0}, {0, 0, 1}})), (std::vector<std::string>{"body"}));
    body->transform->SetPosition({-5, 0, 5}); // straight on the transform, as a tween would
    EXPECT_EQ(Names(Physics::RaycastAll(Ray{{-5, 0, 0}, {0, 0, 1}})), (std::vector<std::string>{"body"}));
}

TEST_F(QueryTests, SphereCastAllReturnsEveryColliderTheBallSweepsThrough) {
    Floor();
    std::vector<Rigidbody*> coins;
    // The centres are at x = 0, 0.25 and 0.5 with a radius of 0.3, so the coins overlap. The ball
    // swept at x = 0.25 spans -0.05 to 0.55 and meets all three, while the one at x = 3 is well
    // clear.
    for (int i = 0; i < 3; ++i)
        coins.push_back(Coin("coin", {0.25f * i, 0.04f, 0}));
    Coin("aside", {3, 0.04f, 0});
    Load();
    Step(2);
    // Down through the pile from 2 above, over 4: the coins and the floor, each once.
    const auto hits =
        Physics::SphereCastAll(Ray{{0.25f, 2, 0}, {0, -1, 0}}, 0.3f, 4, Physics::DefaultRaycastLayers);
    const auto names = Names(hits);
    EXPECT_EQ(std::count(names.begin(), names.end(), "coin"), 3);
    EXPECT_EQ(std::count(names.begin(), names.end(), "floor"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "aside"), 0);
    // Equal distances are allowed, as coins at the same height are met at the same moment.
    for (size_t i = 1; i < hits.size(); ++i)
        EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    // The ball touches when its centre is one radius above the coins' top: 2 - 0.08 - 0.3 = 1.62.
    // The tolerance leaves room for the overlapping coins pushing each other in the two steps.
    EXPECT_NEAR(hits.front().distance, 2 - 0.08f - 0.3f, 0.05f);
    // A ball that starts inside a collider hits it at distance 0.
    const auto inside = Physics::SphereCastAll(Ray{{3, 0.04f, 0}, {0, 1, 0}}, 0.1f, 1);
    ASSERT_FALSE(inside.empty());
    EXPECT_EQ(inside[0].distance, 0);
}

TEST_F(QueryTests, OverlapSphereFindsTouchingCollidersTriggersIncludedEachOnce) {
    Row();
    Load();
    // The sphere reaches from z = 5.3 to 7.7, just into the body, which ends at 5.5, and the
    // trigger, which starts at 7.5.
    auto found = Physics::OverlapSphere({0, 0, 6.5f}, 1.2f);
    std::vector<std::string> names;
    for (Collider* c : found)
        names.push_back(c->gameObject->name);
    // Sorted because the test does not rely on the order in which overlaps are returned.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"body", "trigger"}));
    // With radius 0.5 the sphere covers only 6 to 7 and fits in the gap between the two.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 6.5f}, 0.5f).empty());
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 6.5f}, 1.2f, LayerMask::GetMask({"Ignore Raycast"})).empty());
}

TEST_F(QueryTests, BadQueriesAreRefusedWithALogLine) {
    Row();
    Load();
    const int problems = Log::ProblemCount();
    const float nan = std::nanf("");
    EXPECT_TRUE(Physics::RaycastAll(Ray{{nan, 0, 0}, {0, 0, 1}}).empty());
    EXPECT_TRUE(Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, 0}}).empty());
    EXPECT_TRUE(Physics::SphereCastAll(Ray{{0, 0, 0}, {0, 0, 1}}, -1).empty());
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, nan}, 1).empty());
    // Four bad inputs, a NaN origin, a zero direction, a negative radius and a NaN centre, must
    // log exactly one problem each.
    EXPECT_EQ(Log::ProblemCount(), problems + 4);
}

TEST_F(QueryTests, LayerNamesAreAFixedTableTheSceneExtends) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_TRUE(LayerMask::SetLayerName(8, "RewardCoin"));
    EXPECT_EQ(LayerMask::NameToLayer("RewardCoin"), 8);
    // An unknown name adds no bit instead of spoiling the mask: 1 + 256 = 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "RewardCoin", "NoSuchLayer"}), (1 << 0) | (1 << 8));
    EXPECT_FALSE(LayerMask::SetLayerName(2, "Mine"));        // built in
    EXPECT_FALSE(LayerMask::SetLayerName(12, "RewardCoin")); // already a layer
    // Layers are bits of a mask, and in a 32-bit mask the last index is 31.
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Past"));
}

} // namespace
