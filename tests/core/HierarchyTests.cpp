/*
 * Checks how transforms and objects behave as a tree: what happens to a pose when the parent
 * changes, how siblings are ordered, which objects a lookup sees and what survives an unload. Each
 * test builds a small tree by hand and reads it back through the transforms or through component
 * searches. Most run without loading the scene, since parenting and lookups work before it.
 */
#include "SceneFixture.h"

#include "platform/core/GameObject.h"

#include <glm/gtc/quaternion.hpp>

namespace {
// Has no content; the lookups only need a type to search for.
struct Part : Component {};
// Compares axis by axis with a small tolerance, because turning through a quaternion leaves
// rounding errors.
void ExpectNear(const Vector3& _a, const Vector3& _b) {
    EXPECT_NEAR(_a.x, _b.x, 1e-5f);
    EXPECT_NEAR(_a.y, _b.y, 1e-5f);
    EXPECT_NEAR(_a.z, _b.z, 1e-5f);
}
} // namespace

class Hierarchy : public SceneFixture {};

TEST_F(Hierarchy, ReparentingKeepsTheWorldPoseOrTheLocalPoseWhenAsked) {
    GameObject* a = GameObject::Create("a");
    a->transform->SetPosition({10, 0, 0});
    a->transform->SetRotation(Math::Euler(0, 90, 0));
    GameObject* b = GameObject::Create("b");
    b->transform->SetPosition({10, 0, 5});
    b->transform->SetParent(a->transform);
    ExpectNear(b->transform->Position(), {10, 0, 5});
    // b lies (0, 0, 5) from a in the world. As a's +x points along world -z, those 5 units read as
    // -5 on its x axis.
    ExpectNear(b->transform->LocalPosition(), {-5, 0, 0}); // a's +x looks along world -z
    GameObject* c = GameObject::Create("c");
    c->transform->SetLocalPosition({1, 0, 0});
    c->transform->SetParent(a->transform, false);
    ExpectNear(c->transform->LocalPosition(), {1, 0, 0});
    // The local pose is kept this time, so one unit along a's +x lands at z = -1.
    ExpectNear(c->transform->Position(), {10, 0, -1});
    EXPECT_EQ(c->transform->Root(), a->transform);
    c->transform->SetParent(nullptr);
    ExpectNear(c->transform->Position(), {10, 0, -1});
}

TEST_F(Hierarchy, SiblingOrderFollowsInsertionAndCanBeChanged) {
    GameObject* p = GameObject::Create("p");
    GameObject* x = GameObject::Create("x", p->transform);
    GameObject* y = GameObject::Create("y", p->transform);
    GameObject* z = GameObject::Create("z", p->transform);
    EXPECT_EQ(z->transform->SiblingIndex(), 2);
    z->transform->SetSiblingIndex(0);
    EXPECT_EQ(p->transform->GetChild(0), z->transform);
    EXPECT_EQ(p->transform->GetChild(1), x->transform);
    // The order was z, x, y and becomes y, z, x. That already puts x last, so SetAsLastSibling has
    // to leave it there.
    y->transform->SetSiblingIndex(0);
    x->transform->SetAsLastSibling();
    EXPECT_EQ(p->transform->GetChild(0), y->transform);
    EXPECT_EQ(p->transform->GetChild(2), x->transform);
}

TEST_F(Hierarchy, LookupsSkipInactiveObjectsUnlessAsked) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform);
    GameObject* leaf = GameObject::Create("leaf", mid->transform);
    leaf->AddComponent<Part>();
    root->AddComponent<Part>();
    // The search starts at the object itself and goes up only when nothing is found there, as it
    // does for mid.
    EXPECT_EQ(leaf->GetComponentInParent<Part>(), leaf->GetComponent<Part>());
    EXPECT_EQ(mid->GetComponentInParent<Part>(), root->GetComponent<Part>());
    EXPECT_EQ(root->GetComponentsInChildren<Part>().size(), 2u);
    // Switching off mid hides leaf from lookups although leaf's own flag stays set.
    mid->SetActive(false);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    EXPECT_TRUE(leaf->ActiveSelf());
    EXPECT_EQ(root->GetComponentsInChildren<Part>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Part>(true).size(), 2u);
    EXPECT_EQ(mid->GetComponentInChildren<Part>(), nullptr);
    EXPECT_NE(mid->GetComponentInChildren<Part>(true), nullptr);
    EXPECT_EQ(scene->FindObjectsOfType<Part>().size(), 1u);
    // Find goes by name, reaches below the direct children and still sees an inactive object.
    EXPECT_EQ(root->transform->Find("leaf"), leaf->transform);
}

TEST_F(Hierarchy, UnloadKeepsOnlyObjectsMarkedToSurvive) {
    Load();
    // Held by handles, as a plain pointer to a removed object could not be tested after the
    // unload.
    Ref<GameObject> kept = GameObject::Create("kept");
    kept->DontDestroyOnLoad();
    Ref<GameObject> gone = GameObject::Create("gone");
    scene->UnloadObjects();
    EXPECT_TRUE(kept);
    EXPECT_FALSE(gone);
}
