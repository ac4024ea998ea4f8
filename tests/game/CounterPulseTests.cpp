// The coin counter's pulse: every credit bounces it, however close together the credits come,
// and a burst of credits in one frame cannot blow it up.
#include "GameFixture.h"

#include "Assets/Scripts/UIManager.h"
#include "platform/ui/Text.h"

#include <algorithm>

class CounterPulse : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartStillMachine();
        ui = UIManager::Instance();
        Advance(0.5f); // the start's own pulses are over
    }
    float Scale() const { return ui->coinCounterText->transform->LocalScale().x; }
    UIManager* ui = nullptr;
};

TEST_F(CounterPulse, CreditsATenthOfASecondApartEachBounceTheCounter) {
    ui->UpdateCoinCount(1, true);
    EXPECT_FLOAT_EQ(Scale(), 1.3f);
    Advance(0.1f);
    const float between = Scale();
    EXPECT_LT(between, 1.2f);
    for (int i = 0; i < 10; ++i) {
        ui->UpdateCoinCount(2 + i, true);
        const float peak = Scale();
        Frame();
        EXPECT_GT(Scale(), 1.25f) << "pulse " << i << " starts from the scale it set, not the older one's";
        EXPECT_NEAR(peak, std::min(1.6f, between + 0.3f), 0.25f);
        Advance(0.08f);
        EXPECT_LT(Scale(), peak - 0.15f) << "and it settles visibly before the next";
    }
    Advance(0.3f);
    EXPECT_FLOAT_EQ(Scale(), 1.f);
}

TEST_F(CounterPulse, ABurstInOneFrameStaysWithinBounds) {
    for (int i = 0; i < 30; ++i)
        ui->UpdateCoinCount(i, true);
    EXPECT_LE(Scale(), 1.6f);
    Frame();
    EXPECT_LE(Scale(), 1.6f);
    for (int i = 0; i < 30; ++i)
        ui->UpdateCoinCount(i, false);
    EXPECT_GE(Scale(), 0.6f);
    Advance(0.3f);
    EXPECT_FLOAT_EQ(Scale(), 1.f);
}
