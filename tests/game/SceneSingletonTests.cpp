// The registration rules of the scene-wide managers.
#include "SceneFixture.h"

#include "Assets/Scripts/SceneSingleton.h"

namespace {
// A minimal manager for testing how SceneSingleton registers, finds, keeps and replaces the one
// instance of a type. Objects are set up first, then Load() awakes them: a manager registers in
// its own Awake, or earlier if EarlyCaller's lookup finds it. The registration is shared by the
// whole type, so the order of creation, lookup and load decides each result. Some tests open a
// second Scene to begin again without a registered manager.
struct TestManager : SceneSingleton<TestManager> {
    int awakes = 0;
    void Awake() override {
        // The base call settles the registration but cannot stop this override, so the count rises
        // even when the base has nothing left to do.
        SceneSingleton::Awake();
        ++awakes;
    }
};
// Looks the manager up from its own Awake, as the save manager does before the others awake.
struct EarlyCaller : Behaviour {
    // A lower order awakes earlier, so the lookup runs while the managers are still unregistered.
    EarlyCaller() { SetExecutionOrder(-10); }
    TestManager* seen = nullptr;
    void Awake() override { seen = TestManager::Instance(); }
};
} // namespace

class SceneSingletonTest : public SceneFixture {};

TEST_F(SceneSingletonTest, TheFirstToRegisterWinsAndTheSecondDestroysItsObject) {
    auto* first = GameObject::Create("m1")->AddComponent<TestManager>();
    // A Ref tests false once its object is destroyed, which a raw pointer could not show.
    Ref<GameObject> second = GameObject::Create("m2");
    second->AddComponent<TestManager>();
    Load();
    EXPECT_EQ(TestManager::Instance(), first);
    // The duplicate's destruction is checked after a frame; the first manager already answers
    // before that.
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(TestManager::Instance(), first);
}

TEST_F(SceneSingletonTest, ASearchThatFindsTwoGivesNoneUntilOneRegisters) {
    auto* early = GameObject::Create("early")->AddComponent<EarlyCaller>();
    auto* first = GameObject::Create("m1")->AddComponent<TestManager>();
    GameObject::Create("m2")->AddComponent<TestManager>();
    Load();
    // With two candidates the search does not pick one. The failure does not block registration,
    // so the first to awake still becomes the instance.
    EXPECT_EQ(early->seen, nullptr);
    EXPECT_EQ(TestManager::Instance(), first);
}

TEST_F(SceneSingletonTest, AManagerFoundBeforeItsAwakeDoesNothingMoreAndIsNotKeptAcrossLoads) {
    auto* early = GameObject::Create("early")->AddComponent<EarlyCaller>();
    auto* m = GameObject::Create("m")->AddComponent<TestManager>();
    // Set before Load() because Awake acts on it. Here the early lookup has already registered m,
    // so its Awake skips the step that would keep the object.
    m->DestroyOnLoad = false;
    Load();
    EXPECT_EQ(early->seen, m);
    EXPECT_EQ(m->awakes, 1) << "its own work still runs";
    EXPECT_FALSE(m->gameObject->SurvivesLoad());
}

TEST_F(SceneSingletonTest, ARootManagerWithDestroyOnLoadOffSurvivesLoadsButNotOneWithAParent) {
    auto* m = GameObject::Create("m")->AddComponent<TestManager>();
    m->DestroyOnLoad = false;
    Load();
    EXPECT_TRUE(m->gameObject->SurvivesLoad());

    Scene other;
    GameObject* parent = GameObject::Create("parent");
    // The same setting as m above; only the parent differs, and that is enough to lose survival.
    auto* child = GameObject::Create("child", parent->transform)->AddComponent<TestManager>();
    child->DestroyOnLoad = false;
    other.Load();
    EXPECT_FALSE(child->gameObject->SurvivesLoad());
}

TEST_F(SceneSingletonTest, AfterTheManagerIsDestroyedTheNextLookupSearchesAgain) {
    auto* m = GameObject::Create("m")->AddComponent<TestManager>();
    Load();
    EXPECT_EQ(TestManager::Instance(), m);
    Destroy(m->gameObject);
    Frame();
    // Losing a registered manager leaves the search open, unlike a search that found nothing.
    EXPECT_TRUE(TestManager::SearchAllowed());
    GameObject* replacement = GameObject::Create("replacement");
    replacement->AddComponent<TestManager>(); // awakes at once and registers
    EXPECT_EQ(TestManager::Instance(), replacement->GetComponent<TestManager>());
}

TEST_F(SceneSingletonTest, AManagerThatDeactivatesItselfStaysReachableButAnInactiveOneIsNotFound) {
    auto* m = GameObject::Create("m")->AddComponent<TestManager>();
    Load();
    // Switched off after registering, so it stays the instance. The one below is switched off
    // before the load, so it neither registers nor turns up in a search.
    m->gameObject->SetActive(false);
    EXPECT_EQ(TestManager::Instance(), m);

    Scene other;
    GameObject* go = GameObject::Create("inactive");
    go->AddComponent<TestManager>();
    go->SetActive(false);
    other.Load();
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_FALSE(TestManager::IsInitialized());
}

TEST_F(SceneSingletonTest, InstanceOrNewMakesOneOnlyWhenNoSearchFailedBefore) {
    Load();
    TestManager* made = TestManager::InstanceOrNew("TestManager");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject->name, "TestManager");

    // The manager made above does not carry over as the instance here.
    Scene other;
    other.Load();
    EXPECT_EQ(TestManager::Instance(), nullptr); // the search fails
    // The failed search is remembered, so even the creating lookup returns null.
    EXPECT_EQ(TestManager::InstanceOrNew("TestManager"), nullptr);
}
