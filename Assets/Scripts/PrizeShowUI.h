#pragma once
// PrizeShowUI: the pop-up that shows a prize just won.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Prize;

class PrizeShowUI : public Behaviour {
public:
    void ShowPrize(Prize* _prize);
    /// The last prize shown, or none.
    Ref<Prize> LastShown() const { return lastShown; }

private:
    Ref<Prize> lastShown;
};
