// The pusher's strokes, pauses and saved phase, on a pusher of its own.
#include "SceneFixture.h"

#include "Assets/Scripts/MovingPlatform.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

class Pusher : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        GameObject* go = GameObject::Create("Pusher");
        go->AddComponent<BoxCollider>()->size = {4, 1, 4};
        body = go->AddComponent<Rigidbody>();
        body->isKinematic = true;
        pusher = go->AddComponent<MovingPlatform>();
        pusher->rbody = body;
        pusher->inPos = {0, 0, 4};
        pusher->outPos = {0, 0, 0};
        pusher->extendedPos = {0, 0, -2};
        pusher->pushTime = 1;
    }
    float Z() const { return body->Position().z; }
    Rigidbody* body = nullptr;
    MovingPlatform* pusher = nullptr;
};

TEST_F(Pusher, AFreshPusherStartsAtOutPosAndMovesInForOneStrokeThenRests) {
    Load();
    Step();
    EXPECT_NEAR(Z(), 0.f, 1e-4f) << "the first step places it at the start of its first stroke";
    EXPECT_TRUE(pusher->pushingIn);
    Step(25); // half a stroke (the first step was at its start)
    EXPECT_NEAR(Z(), 2.f, 1e-3f);
    while (pusher->pushingIn)
        Step();
    EXPECT_NEAR(Z(), 4.f, 1e-4f);
    Step(4); // resting 0.1 s at the end
    EXPECT_NEAR(Z(), 4.f, 1e-4f);
    Step(52);
    EXPECT_NEAR(Z(), 0.f, 0.09f);
}

TEST_F(Pusher, AnExtendedStrokeWaitsForTheNextOutwardStrokeAndIsUsedOnce) {
    Load();
    while (pusher->pushingIn)
        Step(); // now moving out, to outPos
    Step(10);
    pusher->doExtendedNext = true;
    std::vector<float> ends;
    bool wasIn = pusher->pushingIn;
    while (ends.size() < 3) {
        Step();
        if (!wasIn && pusher->pushingIn) ends.push_back(Z()); // an outward stroke just ended
        wasIn = pusher->pushingIn;
    }
    EXPECT_NEAR(ends[0], 0.f, 1e-3f) << "the stroke under way still ends at outPos";
    EXPECT_NEAR(ends[1], -2.f, 1e-3f) << "the next outward stroke reaches extendedPos";
    EXPECT_NEAR(ends[2], 0.f, 1e-3f) << "and the one after it outPos again";
    EXPECT_FALSE(pusher->doExtendedNext);
}

TEST_F(Pusher, APauseHalfwayResumesFromTheSamePoint) {
    Load();
    Step(26);
    pusher->TogglePause();
    const float paused = Z();
    Advance(10);
    EXPECT_NEAR(Z(), paused, 1e-4f);
    pusher->TogglePause();
    Step();
    EXPECT_NEAR(Z(), paused + 0.08f, 0.05f);
}

TEST_F(Pusher, ASavedRestResumesAfterTheSameRest) {
    // Saved 0.05 s before the next stroke, moving out from inPos.
    pusher->LoadSavedState({Vector3(0, 0, 4), false, -0.05f});
    Load();
    Step(2); // 0.04 s: still resting
    EXPECT_NEAR(Z(), 4.f, 1e-4f);
    Step(2);
    EXPECT_LT(Z(), 4.f);
    EXPECT_FALSE(pusher->pushingIn);
}

TEST_F(Pusher, ASaveOfMoreThanAStrokeCompletesItInTheFirstStep) {
    pusher->LoadSavedState({Vector3(0, 0, -1.5f), true, 12.f}); // saved while paused for long
    Load();
    Step();
    EXPECT_NEAR(Z(), 4.f, 1e-4f);
    EXPECT_FALSE(pusher->pushingIn);
    EXPECT_FALSE(pusher->Extending());
}
