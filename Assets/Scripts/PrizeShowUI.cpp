#include "Assets/Scripts/PrizeShowUI.h"

#include "Assets/Scripts/Prize.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr float startScale = 0.3f;
constexpr float growTime = 0.2f;
constexpr float showTime = 3;
constexpr float shrinkTime = 0.3f;
// The pop-up is hidden this long into its shrink, before the shrink has run its course.
constexpr float hideAfterShrinkStart = 0.25f;

const char* RarityWord(PrizeType _type) {
    switch (_type) {
    case PrizeType::COMMON:
        return "Common\n";
    case PrizeType::RARE:
        return "Rare\n";
    case PrizeType::EPIC:
        return "Epic\n";
    }
    return "";
}

// A body made from a template bears the template's name and a suffix that starts with "(".
std::string NameBeforeParenthesis(const std::string& _name) {
    return _name.substr(0, _name.find('('));
}
} // namespace

void PrizeShowUI::ShowPrize(Prize* _prize) {
    if (!_prize) return;
    lastShown = _prize;
    ++shownCount;
    gameObject->SetActive(true);
    prizeImage->sprite = _prize->prizeSprite;
    prizeNameText->text = RarityWord(_prize->prizeType) + NameBeforeParenthesis(_prize->gameObject->name);
    if (rareBorder) rareBorder->SetActive(_prize->prizeType == PrizeType::RARE);
    if (epicBorder) epicBorder->SetActive(_prize->prizeType == PrizeType::EPIC);
    transform->SetLocalScale(Vector3(startScale));
    Tween::Scale(*transform, 1, growTime).SetEase(Ease::InCubic);
    StartRoutine(CloseAfterWait());
}

Routine PrizeShowUI::CloseAfterWait() {
    co_await Wait(showTime);
    transform->SetLocalScale(Vector3(1));
    Tween::Scale(*transform, 0, shrinkTime).SetEase(Ease::InCubic);
    co_await Wait(hideAfterShrinkStart);
    gameObject->SetActive(false); // also ends the routines of later showings
}
