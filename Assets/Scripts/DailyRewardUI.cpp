/*
 * Shows this object through BannerPopup and starts the routine that closes it.
 */
#include "Assets/Scripts/DailyRewardUI.h"

#include "Assets/Scripts/BannerPopup.h"

void DailyRewardUI::ShowReward() {
    BannerPopup::Show(*this);
    StartRoutine(CloseAfterWait());
}

Routine DailyRewardUI::CloseAfterWait() {
    return BannerPopup::Close(*this);
}
