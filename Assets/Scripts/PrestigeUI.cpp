/*
 * Shows the coin manager's current prestige count on the banner, then starts the closing routine
 * on this behaviour.
 */
#include "Assets/Scripts/PrestigeUI.h"

#include "Assets/Scripts/BannerPopup.h"
#include "Assets/Scripts/CoinManager.h"
#include "platform/ui/Text.h"

void PrestigeUI::ShowReward() {
    BannerPopup::Show(*this, *levelTxt, "Prestige " + std::to_string(CoinManager::Instance()->prestige));
    StartRoutine(CloseAfterWait());
}

Routine PrestigeUI::CloseAfterWait() {
    return BannerPopup::Close(*this);
}
