#pragma once
// PrizeShowUI: the pop-up that shows a prize just won: it grows in with the prize's picture, its
// rarity and its name, and shrinks away about three seconds later.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class GameObject;
class Image;
class Prize;
class Text;

class PrizeShowUI : public Behaviour {
public:
    /// Two lines: the rarity word and the prize's name.
    Ref<Text> prizeNameText;
    Ref<Image> prizeImage;
    /// Frames shown for a rare or an epic prize; either may be none.
    Ref<GameObject> rareBorder;
    Ref<GameObject> epicBorder;

    /// Shows the pop-up for a prize body (it may be on its way out: it is read at once).
    void ShowPrize(Prize* _prize);
    /// The last prize shown, or none.
    Ref<Prize> LastShown() const { return lastShown; }
    /// Pop-ups shown since the start (for the statistics line).
    int ShownCount() const { return shownCount; }

private:
    Routine CloseAfterWait();

    Ref<Prize> lastShown;
    int shownCount = 0;
};
