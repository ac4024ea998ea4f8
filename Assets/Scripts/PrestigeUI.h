#pragma once
// PrestigeUI: the banner that shows "Prestige " and the prestige count just reached.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;

class PrestigeUI : public Behaviour {
public:
    Ref<Text> levelTxt;
    void ShowReward();

private:
    Routine CloseAfterWait();
};
