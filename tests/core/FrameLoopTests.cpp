// The order of callbacks and the passage of time that the game's behaviours rely on.
#include "SceneFixture.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <string>
#include <vector>

namespace {
// The log shared by all recorders, in the order the callbacks ran. It outlives each test, so
// FrameLoop::SetUp empties it.
std::vector<std::string> calls;

// Writes "id.Callback" to the shared log for each callback it gets, so a test can compare a whole
// sequence across several objects.
struct Recorder : Behaviour {
    std::string id;
    // The order is set in the constructor, so it is in place before Load decides who awakes first.
    explicit Recorder(std::string _id = "r", int _order = 0) : id(std::move(_id)) {
        SetExecutionOrder(_order);
    }
    Recorder(const Recorder&) = default;
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void FixedUpdate() override { calls.push_back(id + ".FixedUpdate"); }
    void OnApplicationPause(bool _p) override { calls.push_back(id + (_p ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { calls.push_back(id + ".Quit"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

// Creates another object the first time it updates.
struct Spawner : Behaviour {
    void FixedUpdate() override {
        if (!spawned) {
            // Set before the object is created, so the spawner makes just one however many fixed
            // steps follow.
            spawned = true;
            GameObject::Create("late")->AddComponent<Recorder>("late");
        }
    }
    bool spawned = false;
};

// Notes the game time seen inside each callback, which shows whether fixed steps see their own
// time or that of the frame.
struct TimeProbe : Behaviour {
    std::vector<float> fixedTimes, frameTimes;
    void FixedUpdate() override { fixedTimes.push_back(Time::SinceStart()); }
    void Update() override { frameTimes.push_back(Time::SinceStart()); }
};

int Count(const std::string& _call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), _call));
}
// Position of the first matching entry, or -1 when the call was never made. Check for -1 before
// comparing positions, since it is smaller than any real one.
int IndexOf(const std::string& _call) {
    auto it = std::find(calls.begin(), calls.end(), _call);
    return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
}
} // namespace

class FrameLoop : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        calls.clear();
    }
};

TEST_F(FrameLoop, LoadAwakesLowestOrderFirstAndReportsTheResumeRightAfterEachAwake) {
    // Created before "data" on purpose: only the execution order of -10 can put "data" first in
    // the expected list.
    GameObject::Create("a")->AddComponent<Recorder>("a");
    GameObject::Create("data")->AddComponent<Recorder>("data", -10);
    Load();
    const std::vector<std::string> expected = {"data.Awake", "data.OnEnable", "data.Resume",
                                               "a.Awake",    "a.OnEnable",    "a.Resume"};
    EXPECT_EQ(calls, expected);
    calls.clear();
    Step();
    // Start runs before the first fixed step and the first frame, lowest order first.
    const std::vector<std::string> frame = {"data.Start",    "a.Start",     "data.FixedUpdate",
                                            "a.FixedUpdate", "data.Update", "a.Update"};
    EXPECT_EQ(calls, frame);
}

TEST_F(FrameLoop, ObjectsCreatedDuringPlayAwakeAtOnceAndStartBeforeTheirFirstUpdate) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    Load();
    Step();
    // Guards the comparisons below: a missing Awake would give -1 and pass as earlier than Start.
    // With this settled, a missing Start or Update fails its own line.
    ASSERT_GE(IndexOf("late.Awake"), 0);
    EXPECT_LT(IndexOf("late.Awake"), IndexOf("late.Start"));
    EXPECT_LT(IndexOf("late.Start"), IndexOf("late.Update"));
    EXPECT_EQ(Count("late.FixedUpdate"), 0) << "made inside this frame's only fixed step";
    EXPECT_EQ(Count("late.Resume"), 0) << "the start-up resume is reported once, at load";
}

TEST_F(FrameLoop, InactiveObjectsAwakeWhenFirstActivatedAndSkipTheFrame) {
    GameObject* go = GameObject::Create("x");
    go->AddComponent<Recorder>("x");
    go->SetActive(false);
    Load();
    Step(3);
    // Neither the load nor three frames reach an inactive object, not even with Awake.
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    // Both callbacks run inside SetActive, before any further frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
    go->SetActive(false);
    EXPECT_EQ(calls.back(), "x.OnDisable");
    go->SetActive(true);
    // The first frame the object sees while active. It was switched off and on before this, yet
    // Awake stays at one call and Start runs only now.
    Step();
    EXPECT_EQ(Count("x.Awake"), 1);
    EXPECT_EQ(Count("x.Start"), 1);
    EXPECT_EQ(Count("x.Update"), 1);
}

TEST_F(FrameLoop, DestroyedObjectKeepsGettingCallbacksUntilTheFrameEnds) {
    GameObject* go = GameObject::Create("x");
    go->AddComponent<Recorder>("x");
    Load();
    Step();
    // Drops Awake, OnEnable, the resume and Start, so the list below holds only what happens after
    // Destroy.
    calls.clear();
    Destroy(go);
    Step();
    // The object still gets its full round of updates; OnDisable and OnDestroy come last, in that
    // order.
    EXPECT_EQ(calls, (std::vector<std::string>{"x.FixedUpdate", "x.Update", "x.OnDisable", "x.OnDestroy"}));
}

TEST_F(FrameLoop, PauseAndQuitReachEveryAwakeBehaviour) {
    GameObject::Create("x")->AddComponent<Recorder>("x");
    Load();
    calls.clear();
    scene->SetApplicationPaused(true);
    scene->SetApplicationPaused(false);
    scene->Quit();
    EXPECT_EQ(calls, (std::vector<std::string>{"x.Pause", "x.Resume", "x.Quit"}));
}

TEST_F(FrameLoop, FixedStepsAccumulateFromFrameTimeWithACapPerFrame) {
    auto* probe = GameObject::Create("p")->AddComponent<TimeProbe>();
    Load();
    for (int i = 0; i < 6; ++i)
        Frame(1.f / 60.f); // 0.1 s: five fixed steps
    // Six frames of 1/60 s make 0.1 s, and 0.1 / 0.02 gives five steps.
    EXPECT_EQ(scene->FixedStepCount(), 5);
    ASSERT_EQ(probe->fixedTimes.size(), 5u);
    // Inside a fixed step the clock shows that step's own time, so the readings rise by 0.02 from
    // 0.02 to 0.10 whatever the frame length.
    EXPECT_NEAR(probe->fixedTimes[0], 0.02f, 1e-6f);
    EXPECT_NEAR(probe->fixedTimes[4], 0.10f, 1e-6f);
    EXPECT_NEAR(probe->frameTimes.back(), 0.1f, 1e-5f);
    // A frame of a whole second advances game time by the cap only: 0.333 s, 16 fixed steps.
    Frame(1.0f);
    // 0.3333 / 0.02 is 16.67, so 16 whole steps run and the rest stays below one step.
    EXPECT_EQ(scene->FixedStepCount(), 5 + 16);
    EXPECT_NEAR(probe->frameTimes.back(), 0.1f + 0.3333333f, 1e-5f);
    // Real time ignores the cap: 0.1 s and the full second add up to 1.1.
    EXPECT_NEAR(Time::Unscaled(), 1.1f, 1e-5f);
}

TEST_F(FrameLoop, TimeScaleSlowsGameTimeButNotRealTime) {
    GameObject::Create("p")->AddComponent<TimeProbe>();
    Load();
    Time::SetScale(0.5f);
    Advance(1.f);
    EXPECT_NEAR(Time::SinceStart(), 0.5f, 1e-4f);
    // One real second at half speed is 0.5 s of game time, and 0.5 / 0.02 gives 25 steps.
    EXPECT_EQ(scene->FixedStepCount(), 25);
    Time::SetScale(-1.f); // refused
    EXPECT_EQ(Time::Scale(), 0.5f);
    // Unlike a negative scale, zero is accepted and freezes game time at 0.5 s while real time
    // runs on to 2 s.
    Time::SetScale(0.f);
    Advance(1.f);
    EXPECT_NEAR(Time::SinceStart(), 0.5f, 1e-4f);
    EXPECT_NEAR(Time::Unscaled(), 2.f, 1e-4f);
}
