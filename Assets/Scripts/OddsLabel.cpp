/*
 * Rebuilds the odds text on enable and on each frame, and assigns it to the label only when it
 * differs from the string already there.
 */
#include "Assets/Scripts/OddsLabel.h"

#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/GameOdds.h"
#include "Assets/Scripts/PrizeManager.h"
#include "platform/ui/Text.h"

// A manager without an instance gives an empty string, so Refresh blanks the label.
std::string OddsLabel::Current() const {
    switch (shows) {
    case Shows::PrizePanel: {
        const PrizeManager* prizes = PrizeManager::Instance();
        const CoinSpawner* spawner = CoinSpawner::Instance();
        return prizes && spawner ? GameOdds::PrizePanelText(*prizes, *spawner) : std::string();
    }
    case Shows::PlinkoBoard: {
        const DailyPlinkoManager* plinko = DailyPlinkoManager::Instance();
        return plinko ? GameOdds::PlinkoBoardText(*plinko) : std::string();
    }
    }
    return {};
}

void OddsLabel::Refresh() {
    if (!text) return;
    std::string now = Current();
    if (now != text->text) text->text = std::move(now);
}
