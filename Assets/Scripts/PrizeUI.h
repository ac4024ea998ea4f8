#pragma once
// PrizeUI: one tile of the prize panel: a prize of one rarity, its picture and name (or "NOT
// FOUND"), how many the player holds, and a sell button while there are two or more.
#include "Assets/Scripts/PrizeType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>

class Image;
class Sprite;
class Text;

class PrizeUI : public Behaviour {
public:
    /// How many of this prize in this rarity the player holds, as last shown.
    int count = 0;
    Ref<Image> img;
    Ref<Text> nameText;
    Ref<Text> countText;
    Ref<Image> BG;
    Ref<GameObject> countObject; // the count badge
    /// Picture and background of a prize not found yet.
    Color inactiveColor{0.1f, 0.1f, 0.16f, 1};
    Ref<GameObject> sellBtn;
    Ref<Text> sellTokenText;
    Ref<GameObject> rareBorder;
    Ref<GameObject> epicBorder;
    Color activeBGColor = Color::White();
    Color activeImgColor = Color::White();
    std::string prizeName;

    /// Sets a new tile up for prize _prizeID of rarity _prizeType.
    void Populate(std::shared_ptr<Sprite> _img, const std::string& _name, int _count, PrizeType _prizeType,
                  int _prizeID);
    void UpdateCount(int _count);
    /// The sell button: takes one of this prize from the collection and pays its price in coins.
    void Sell();

    PrizeType Type() const { return prizeType; }
    int PrizeID() const { return prizeID; }

    /// Coins a sale of one prize of _type pays.
    static int SalePrice(PrizeType _type);

private:
    PrizeType prizeType = PrizeType::COMMON;
    int prizeID = -1;
};
