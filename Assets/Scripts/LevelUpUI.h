#pragma once
// LevelUpUI: the banner that shows "Level " and the level just reached, grows in, stays five
// seconds and shrinks away.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;

class LevelUpUI : public Behaviour {
public:
    Ref<Text> levelTxt;
    void ShowReward();

private:
    Routine CloseAfterWait();
};
