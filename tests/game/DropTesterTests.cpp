// The drop tester of the development keys: T drops testCount + 1 free coins at time scale 8, Y
// paid ones, and a run gives the game its normal speed back when it ends.
#include "GameFixture.h"

#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/TestingController.h"

class DropTester : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartStillMachine();
        tester = scene->FindObjectsOfType<TestingController>().front();
        coins = CoinManager::Instance();
    }
    void Key(::Key _key) {
        InputFeed::KeyDown(_key);
        Frame();
    }
    /// Short frames until the run is over (at most _seconds of real time): each wait then ends
    /// within a frame of its time.
    static constexpr float shortFrame = 0.005f;
    void RunOut(float _seconds) {
        for (int i = 0; i < static_cast<int>(_seconds / shortFrame) && tester->Testing(); ++i)
            Frame(shortFrame);
    }
    TestingController* tester = nullptr;
    CoinManager* coins = nullptr;
};

TEST_F(DropTester, TDropsOneHundredAndOneFreeCoinsAtEightTimesTheSpeed) {
    coins->coinsRemaining = 5;
    const float start = Time::SinceStart();
    Key(Key::T);
    EXPECT_TRUE(tester->Testing());
    EXPECT_FLOAT_EQ(Time::Scale(), 8.f);
    EXPECT_EQ(tester->DropCount(), 1) << "the first turn drops at once";
    Key(Key::T); // ignored during a run
    RunOut(20);
    EXPECT_FALSE(tester->Testing());
    EXPECT_FLOAT_EQ(Time::Scale(), 1.f);
    EXPECT_EQ(tester->DropCount(), 101);
    EXPECT_NEAR(Time::SinceStart() - start, 101.f, 101 * shortFrame * 8 + 0.5f)
        << "a turn a second of game time";
    EXPECT_GE(coins->coinsRemaining, 5) << "free coins cost nothing";
}

TEST_F(DropTester, APaidRunDropsOnlyWhileTheBankHoldsACoinYetMakesEveryTurn) {
    coins->coinsRemaining = 3;
    tester->testCount = 9;
    Key(Key::Y);
    RunOut(5);
    EXPECT_FALSE(tester->Testing());
    EXPECT_EQ(tester->DropCount(), 3);
    EXPECT_EQ(coins->coinsRemaining, 0);
}

TEST_F(DropTester, BothKeysInOneFrameStartOnlyTheFreeRun) {
    coins->coinsRemaining = 2;
    tester->testCount = 4;
    InputFeed::KeyDown(Key::Y);
    InputFeed::KeyDown(Key::T);
    Frame();
    RunOut(5);
    EXPECT_EQ(tester->DropCount(), 5);
    EXPECT_EQ(coins->coinsRemaining, 2) << "the paid run never started";
}
