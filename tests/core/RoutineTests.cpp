// Timed routines: waits in game time, ownership by their behaviour, and cancellation.
#include "SceneFixture.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <memory>

namespace {
// Leaves a trace in marks at each stretch, so a test reads from the list how far a routine got.
struct Owner : Behaviour {
    std::vector<float> marks;
    // Records the game time before each wait and -1 after the last one. Marks(1.5f, 2) started at
    // t leaves t, t + 1.5, -1; a count of 0 goes straight to -1 without suspending.
    Routine Marks(float _wait, int _count) {
        for (int i = 0; i < _count; ++i) {
            marks.push_back(Time::SinceStart());
            co_await Wait(_wait);
        }
        marks.push_back(-1); // finished
    }
    // The token's use count tells whether the coroutine frame still exists, since the argument and
    // the local each hold a reference until the frame is destroyed.
    Routine HoldsToken(std::shared_ptr<int> _token) {
        auto kept = _token; // a local whose destructor must run on cancel
        co_await Wait(100);
        marks.push_back(*kept);
    }
    Routine DeactivatesItself() {
        marks.push_back(1);
        co_await Wait(0.5f);
        gameObject->SetActive(false); // ends this routine too
        marks.push_back(2);           // this stretch still finishes
        co_await NextFrame();
        marks.push_back(3);
    }
    Routine Frames() {
        co_await NextFrame();
        marks.push_back(static_cast<float>(Time::FrameCount()));
        co_await Wait(0);
        marks.push_back(static_cast<float>(Time::FrameCount()));
    }
};
} // namespace

class Routines : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        owner = GameObject::Create("owner")->AddComponent<Owner>();
        Load();
    }
    Owner* owner = nullptr;
};

TEST_F(Routines, FirstStretchRunsAtOnceAndEachWaitResumesAfterItsGameTime) {
    Advance(0.1f);
    RoutineHandle h = owner->StartRoutine(owner->Marks(1.5f, 2));
    ASSERT_EQ(owner->marks.size(), 1u);
    EXPECT_TRUE(owner->IsRunning(h));
    // Stops 0.02 s short of the 1.5 s wait, so the second mark must still be missing; the next
    // 0.02 s completes it.
    Advance(1.48f);
    EXPECT_EQ(owner->marks.size(), 1u);
    Advance(0.02f);
    ASSERT_EQ(owner->marks.size(), 2u);
    EXPECT_NEAR(owner->marks[1] - owner->marks[0], 1.5f, 1e-4f);
    Advance(1.5f);
    EXPECT_EQ(owner->marks.back(), -1);
    EXPECT_FALSE(owner->IsRunning(h));
    EXPECT_EQ(scene->RunningRoutineCount(), 0u);
}

TEST_F(Routines, ARoutineThatNeverWaitsEndsAtOnce) {
    RoutineHandle h = owner->StartRoutine(owner->Marks(1, 0));
    // The body reached its end inside StartRoutine, so nothing is left to refer to and the handle
    // is empty.
    EXPECT_FALSE(h);
    EXPECT_EQ(owner->marks, (std::vector<float>{-1}));
}

TEST_F(Routines, NextFrameAndZeroWaitResumeInALaterFrameNeverTheSameOne) {
    Step();
    owner->StartRoutine(owner->Frames());
    Step();
    Step();
    // The counts belong to the two Steps after the start. A zero wait that resumed at once would
    // give 2 twice.
    EXPECT_EQ(owner->marks, (std::vector<float>{2, 3}));
}

TEST_F(Routines, StoppingByHandleAndStoppingAllRunTheLocalsDestructors) {
    auto token = std::make_shared<int>(7);
    RoutineHandle a = owner->StartRoutine(owner->HoldsToken(token));
    owner->StartRoutine(owner->HoldsToken(token));
    EXPECT_EQ(token.use_count(), 5); // ours, and two per routine (argument and local)
    owner->StopRoutine(a);
    // Ending one routine drops its argument and its local, 5 to 3. Stopping the other leaves only
    // the test's own reference.
    EXPECT_EQ(token.use_count(), 3);
    EXPECT_FALSE(owner->IsRunning(a));
    owner->StopAllRoutines();
    EXPECT_EQ(token.use_count(), 1);
    // Runs past the 100 s wait, after which a routine still alive would have pushed 7.
    Advance(101);
    EXPECT_TRUE(owner->marks.empty());
}

TEST_F(Routines, DeactivatingOrDestroyingTheOwnerEndsItsRoutines) {
    auto token = std::make_shared<int>(1);
    owner->StartRoutine(owner->HoldsToken(token));
    owner->gameObject->SetActive(false);
    // Deactivation frees the routine at once, without a frame in between, whereas destruction is
    // checked only after a Step.
    EXPECT_EQ(token.use_count(), 1);
    owner->gameObject->SetActive(true);
    owner->StartRoutine(owner->HoldsToken(token));
    Destroy(owner->gameObject);
    Step();
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(scene->RunningRoutineCount(), 0u);
}

TEST_F(Routines, ARoutineThatDeactivatesItsOwnObjectFinishesTheStretchAndStops) {
    owner->StartRoutine(owner->DeactivatesItself());
    Advance(1.f);
    // The 0.5 s wait ends halfway through the second, which leaves ample frames for the 3 that
    // must not come.
    EXPECT_EQ(owner->marks, (std::vector<float>{1, 2}));
    EXPECT_EQ(scene->RunningRoutineCount(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveBehaviourRunsNothing) {
    owner->gameObject->SetActive(false);
    RoutineHandle h = owner->StartRoutine(owner->Marks(1, 3));
    EXPECT_FALSE(h);
    EXPECT_TRUE(owner->marks.empty());
}
