// Handles, destruction and cloning: the rules every later part relies on. This suite also runs
// under AddressSanitizer, so a handle that reached freed memory fails here.
#include "SceneFixture.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace {
// Marker and Counter are probes hung on objects: one carries a value and handles for the clone
// test to copy, the other counts its OnDestroy calls. Destroy only marks an object or component;
// the Frame of the scene that owns it does the freeing, and a Ref to it then reads none. The tests
// therefore check on both sides of a Frame call, and use Refs rather than raw pointers for
// whatever has been freed.
struct Marker : Behaviour {
    int value = 0;
    Ref<Transform> partner;  // points inside its own hierarchy in the clone tests
    Ref<GameObject> outside; // points outside it
    std::vector<Ref<Marker>> peers;
};
// The count is static so that it can be read once the component is gone. It carries over between
// tests, so set it to 0 before relying on it.
struct Counter : Behaviour {
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};
} // namespace

class ObjectLifetime : public SceneFixture {};

TEST_F(ObjectLifetime, DestroyedObjectLivesUntilTheEndOfTheFrameThenReadsNone) {
    Load();
    GameObject* go = GameObject::Create("coin");
    Ref<GameObject> obj = go;
    Ref<Transform> tr = go->transform;
    Ref<Marker> marker = go->AddComponent<Marker>();
    Destroy(go);
    EXPECT_TRUE(obj); // still alive within the frame
    EXPECT_TRUE(go->IsDestroying());
    Frame();
    // From here go points at a freed object, so only the Refs may be asked.
    EXPECT_FALSE(obj);
    EXPECT_TRUE(obj == nullptr);
    EXPECT_EQ(tr.Get(), nullptr);
    EXPECT_EQ(marker.Get(), nullptr);
    EXPECT_FALSE(marker);
}

TEST_F(ObjectLifetime, ReusedSlotDoesNotReviveAStaleHandle) {
    Load();
    Ref<GameObject> stale = GameObject::Create("a");
    Destroy(stale.Get());
    Frame();
    for (int i = 0; i < 8; ++i)
        GameObject::Create("b"); // takes the freed slot again
    // A handle matched by slot alone would now resolve to one of the new objects.
    EXPECT_FALSE(stale);
    EXPECT_EQ(Object::Resolve(stale.Id()), nullptr);
}

TEST_F(ObjectLifetime, DestroyingTheParentFreesChildrenAndDestroyingTwiceIsHarmless) {
    Load();
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform);
    child->AddComponent<Counter>();
    Ref<GameObject> childRef = child;
    Counter::destroyed = 0;
    // The child is marked by itself and again through its parent, which is marked twice, yet
    // OnDestroy must run once.
    Destroy(child);
    Destroy(parent);
    Destroy(parent);
    Frame();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Counter::destroyed, 1);
}

TEST_F(ObjectLifetime, DestroyingAComponentLeavesItsObject) {
    Load();
    GameObject* go = GameObject::Create("go");
    Ref<Marker> m = go->AddComponent<Marker>();
    Destroy(m.Get());
    EXPECT_NE(go->GetComponent<Marker>(), nullptr) << "a component goes at the end of the frame";
    Frame();
    EXPECT_FALSE(m);
    EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(go->ComponentCount(), 1u); // the transform stays
}

TEST_F(ObjectLifetime, CloneCopiesValuesRenamesAndRemapsInnerHandles) {
    GameObject* outsider = GameObject::Create("outsider");
    GameObject* tmpl = GameObject::Create("Coin Tower");
    tmpl->tag = "Coin";
    tmpl->layer = 3;
    GameObject* inner = GameObject::Create("top", tmpl->transform);
    inner->transform->SetLocalPosition({0, 2, 0});
    auto* m = tmpl->AddComponent<Marker>();
    m->value = 42;
    m->partner = inner->transform;
    m->outside = outsider;
    auto* innerMarker = inner->AddComponent<Marker>();
    // One entry points at the child's marker and one back at m itself, so remapping must reach
    // handles inside a vector, self-references included.
    m->peers = {innerMarker, m};
    tmpl->SetActive(false);
    Load();

    GameObject* clone = Instantiate(*tmpl, Vector3(5, 0, 0), Math::identity);
    EXPECT_EQ(clone->name, "Coin Tower(Clone)");
    EXPECT_EQ(clone->tag, "Coin");
    EXPECT_EQ(clone->layer, 3);
    EXPECT_FALSE(clone->ActiveSelf()) << "a clone is active when its original is";
    clone->SetActive(true);
    auto* cm = clone->GetComponent<Marker>();
    ASSERT_NE(cm, nullptr);
    EXPECT_EQ(cm->value, 42);
    ASSERT_EQ(clone->transform->ChildCount(), 1);
    Transform* cloneInner = clone->transform->GetChild(0);
    EXPECT_EQ(cm->partner.Get(), cloneInner);
    EXPECT_EQ(cm->outside.Get(), outsider);
    ASSERT_EQ(cm->peers.size(), 2u);
    EXPECT_EQ(cm->peers[0].Get(), cloneInner->gameObject->GetComponent<Marker>());
    EXPECT_EQ(cm->peers[1].Get(), cm);
    // The inner object keeps its local (0, 2, 0) under a root placed at (5, 0, 0) without
    // rotation, which puts it at (5, 2, 0).
    EXPECT_NEAR(cloneInner->Position().x, 5.f, 1e-6f);
    EXPECT_NEAR(cloneInner->Position().y, 2.f, 1e-6f);
    // The template is untouched.
    EXPECT_EQ(m->partner.Get(), inner->transform);
    EXPECT_EQ(tmpl->name, "Coin Tower");
}

TEST_F(ObjectLifetime, DestroyGoesToTheObjectsOwnSceneWhicheverSceneIsCurrent) {
    Load();
    Ref<GameObject> inA = GameObject::Create("in A");
    Ref<Counter> partInA = GameObject::Create("also in A")->AddComponent<Counter>();
    {
        Scene b; // now the current scene
        b.Load();
        Destroy(inA.Get());
        Object::Destroy(partInA.Get());
        // Had Destroy queued the objects with the current scene, this frame would free them and
        // the two checks below would fail.
        b.Frame(frameStep); // B has nothing of A's to free
        EXPECT_TRUE(inA);
        EXPECT_TRUE(partInA);
    }
    Frame(); // A frees its own at the end of its frame
    EXPECT_FALSE(inA);
    EXPECT_FALSE(partInA);
}

TEST_F(ObjectLifetime, FollowingADeadHandleFailsLoudlyWhereItHappens) {
    if (!CP_ASSERTS_ENABLED) GTEST_SKIP() << "assertions are compiled out of this build";
    Load();
    Ref<Marker> marker = GameObject::Create("coin")->AddComponent<Marker>();
    // The handle is still good here, as its object lives until the Frame below.
    Destroy(marker->gameObject);
    Frame();
    // EXPECT_DEATH runs the statement in a child process, so the abort does not end this test and
    // the other ways of following a handle can be tried in turn.
    EXPECT_DEATH(marker->value = 1, "a handle to a freed or unset object is followed");
    EXPECT_DEATH((*marker).value = 1, "a handle to a freed or unset object is followed");
    Ref<Marker> unset;
    EXPECT_DEATH(unset->value = 1, "a handle to a freed or unset object is followed");
    EXPECT_EQ(marker.Get(), nullptr) << "Get reads none without a fault";
}
