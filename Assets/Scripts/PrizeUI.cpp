/*
 * Fills one prize tile and sells from it. Populate stores which prize the tile stands for and its
 * active colours, then hands over to UpdateCount, which sets the parts that depend on the count
 * and can run again for later counts. Sell checks the count in PrizeManager's collection, pays
 * through UIManager, and refreshes the panel whether or not a sale took place.
 */
#include "Assets/Scripts/PrizeUI.h"

#include "Assets/Scripts/PrizeAndPowersUI.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

int PrizeUI::SalePrice(PrizeType _type) {
    switch (_type) {
    case PrizeType::EPIC:
        return 20;
    case PrizeType::RARE:
        return 10;
    case PrizeType::COMMON:
        return 5;
    }
    // A value outside the three rarities ends here and is worth nothing.
    return 0;
}

void PrizeUI::Populate(std::shared_ptr<Sprite> _img, const std::string& _name, int _count,
                       PrizeType _prizeType, int _prizeID) {
    prizeName = _name;
    // Both colours must be read before UpdateCount runs below, because a count of 0 overwrites
    // them with inactiveColor.
    activeBGColor = BG->color;
    activeImgColor = img->color;
    prizeType = _prizeType;
    prizeID = _prizeID;
    img->sprite = std::move(_img);
    nameText->text = _name;
    UpdateCount(_count);
    rareBorder->SetActive(_prizeType == PrizeType::RARE);
    epicBorder->SetActive(_prizeType == PrizeType::EPIC);
    sellTokenText->text = std::to_string(SalePrice(_prizeType));
    gameObject->SetActive(true);
}

void PrizeUI::UpdateCount(int _count) {
    gameObject->SetActive(true);
    countText->text = std::to_string(_count);
    count = _count;
    // Count 0 gives a dimmed "NOT FOUND" tile, 1 gives the picture and name alone, and 2 adds the
    // badge and the sell button.
    const bool found = _count > 0;
    BG->color = found ? activeBGColor : inactiveColor;
    img->color = found ? activeImgColor : inactiveColor;
    countObject->SetActive(_count > 1);
    nameText->text = found ? prizeName : "NOT FOUND";
    sellBtn->SetActive(_count > 1);
}

void PrizeUI::Sell() {
    PrizeManager* prizes = PrizeManager::Instance();
    PrizeAndPowersUI* panel = PrizeAndPowersUI::Instance();
    // The collection decides, not the count last shown: a sale never takes the last one.
    const auto entry = std::find_if(
        prizes->prizeCollections.begin(), prizes->prizeCollections.end(),
        [&](const PrizeCollectionData& _e) { return _e.prizeIndex == prizeID && _e.prizeType == prizeType; });
    // Fewer than two held means no payment; the refresh is all that happens.
    if (entry == prizes->prizeCollections.end() || entry->prizeCount < 2) {
        panel->UpdateCurrentPrizePanel();
        return;
    }
    panel->ShowSale(SalePrice(prizeType), *sellBtn->transform);
    prizes->RemovePrizeFromCollection(prizeID, prizeType);
    UIManager::Instance()->AddCoinUI(Vector3(0), false, SalePrice(prizeType));
    count -= 1;
    countText->text = std::to_string(count);
    // Going from 2 to 1 hides the button and the badge at once.
    if (count <= 1) {
        sellBtn->SetActive(false);
        countObject->SetActive(false);
    }
    ++panel->prizesSold;
    panel->UpdateCurrentPrizePanel();
}
