#pragma once
// The machine without its starter pile and with its pusher held (GameFixture::StartStillMachine),
// with the HUD and the bank at hand: for tests of what the player sees and pays.
#include "GameFixture.h"

#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/UIManager.h"

class StillMachineFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartStillMachine();
        ui = UIManager::Instance();
        coins = CoinManager::Instance();
    }
    UIManager* ui = nullptr;
    CoinManager* coins = nullptr;
};
