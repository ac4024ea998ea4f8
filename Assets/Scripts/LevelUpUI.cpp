/*
 * Shows the coin manager's current level on the banner, then starts the closing routine on this
 * behaviour.
 */
#include "Assets/Scripts/LevelUpUI.h"

#include "Assets/Scripts/BannerPopup.h"
#include "Assets/Scripts/CoinManager.h"
#include "platform/ui/Text.h"

void LevelUpUI::ShowReward() {
    BannerPopup::Show(*this, *levelTxt, "Level " + std::to_string(CoinManager::Instance()->lvl));
    StartRoutine(CloseAfterWait());
}

Routine LevelUpUI::CloseAfterWait() {
    return BannerPopup::Close(*this);
}
