/*
 * Sizes the rail's icons when it is shown, then polls the token count each frame and refreshes the
 * buttons when it differs from the count last seen. With a group, the same update also blocks
 * touches at once while a plinko game is active and fades the rail gradually. The group stays an
 * active object throughout, so Update keeps running and can bring it back.
 */
#include "Assets/Scripts/PowerRail.h"

#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/PowerUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

void PowerRail::Show(float _height) {
    height = _height;
    if (auto* rect = GetComponent<RectTransform>()) rect->sizeDelta.y = _height;
    // The icon fills what the price leaves of its button's height, but never more than its width,
    // in the middle of that room.
    for (const Ref<RectTransform>& icon : icons) {
        const RectTransform* button =
            icon ? icon->transform->Parent()->GetComponent<RectTransform>() : nullptr;
        if (!button) continue;
        const ::Rect r = button->Rect();
        // With the default 26 and 6, a button 80 wide and 120 high leaves a room of 82; the width
        // allows 68, so the icon is 68 square and sits 6 + 7 = 13 below the top.
        const float room = r.height - priceHeight - 2 * margin;
        const float side = std::max(0.f, std::min(room, r.width - 2 * margin));
        icon->sizeDelta = {side, side};
        icon->SetAnchoredPosition({0, -margin - (room - side) * 0.5f});
    }
    gameObject->SetActive(true);
}

void PowerRail::Hide() {
    gameObject->SetActive(false);
}

bool PowerRail::Shown() const {
    return gameObject->ActiveSelf();
}

bool PowerRail::Usable() const {
    return Shown() && (!group || group->blocksRaycasts);
}

int PowerRail::Purchases() const {
    int sum = 0;
    for (const Ref<PowerUI>& button : buttons)
        if (button) sum += button->Purchases();
    return sum;
}

void PowerRail::OnEnable() {
    seenTokens = -1; // the buttons' own OnEnable has refreshed them; catch up from here
}

void PowerRail::Update() {
    if (CoinManager::Instance()->tokens != seenTokens) Refresh();
    if (!group) return;
    const bool away = DailyPlinkoManager::Instance()->isActive;
    group->blocksRaycasts = group->interactable = !away;
    // A 0.05 s frame with a fadeTime of 0.25 moves alpha by 0.2, so a full fade takes five frames;
    // a fadeTime of zero finishes in one.
    const float step = fadeTime > 0 ? Time::DeltaTime() / fadeTime : 1.f;
    group->alpha = away ? std::max(0.f, group->alpha - step) : std::min(1.f, group->alpha + step);
}

void PowerRail::Refresh() {
    seenTokens = CoinManager::Instance()->tokens;
    for (const Ref<PowerUI>& button : buttons)
        if (button) button->UpdateBuyBtn();
}
