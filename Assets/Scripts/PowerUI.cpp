#include "Assets/Scripts/PowerUI.h"

#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/TokenPowerManager.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>

void PowerUI::OnEnable() {
    UpdateBuyBtn();
    if (costText) costText->text = std::to_string(cost);
}

void PowerUI::UpdateBuyBtn() {
    if (buyBtn) buyBtn->interactable = CoinManager::Instance()->tokens >= cost;
}

void PowerUI::BuyPowerUp() {
    TokenPowerManager::Instance()->HandlePower(powerType);
    CoinManager::Instance()->RemoveTokens(cost);
    TokenPowerManager::Instance()->CountPurchase(cost);
    ++purchases;
    // The siblings the player can no longer afford turn off at once.
    if (Transform* page = transform->Parent())
        for (PowerUI* sibling : page->gameObject->GetComponentsInChildren<PowerUI>())
            sibling->UpdateBuyBtn();
    // From the power page the panel closes; a button outside it (the rail) leaves the panel, and
    // its new-prize marker, as they are.
    UIManager* ui = UIManager::Instance();
    if (ui->prizePanel && ui->prizePanel->ActiveSelf()) ui->HidePrizePanel();
}
