#pragma once
// PowerUI: a purchase button of the power page (or of the power rail). It shows its price, can be
// pressed only while the player holds enough tokens, and a purchase runs the power, takes the
// tokens, refreshes the other buttons of its page and closes the prize panel when it is open.
#include "Assets/Scripts/PowerType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Button;
class Text;

class PowerUI : public Behaviour {
public:
    /// The power this button buys. Set by the scene.
    PowerType powerType = PowerType::COIN_SHOWER;
    /// Its price in tokens.
    int cost = 10;
    /// Shows the price; may be none. Set by the scene.
    Ref<Text> costText;
    /// The purchase button; may be none (then nothing can be bought). Set by the scene.
    Ref<Button> buyBtn;

    /// The page or the panel was shown: the button and its price are brought up to date.
    void OnEnable() override;
    /// The button can be pressed exactly when the player has at least `cost` tokens.
    void UpdateBuyBtn();
    /// Bound to buyBtn; only an interactable button reaches it.
    void BuyPowerUp();

    /// Purchases through this button (statistics).
    int Purchases() const { return purchases; }

private:
    int purchases = 0;
};
