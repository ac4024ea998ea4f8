/*
 * Keeps the latest prize passed in for LastShown to return.
 */
#include "Assets/Scripts/PrizeShowUI.h"

#include "Assets/Scripts/Prize.h"

void PrizeShowUI::ShowPrize(Prize* _prize) {
    lastShown = _prize;
}
