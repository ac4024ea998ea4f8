#pragma once
// DailyRewardUI: the pop-up that greets the player once a day.
#include "platform/core/Behaviour.h"

class DailyRewardUI : public Behaviour {
public:
    void ShowReward();

private:
    Routine CloseAfterWait();
};
