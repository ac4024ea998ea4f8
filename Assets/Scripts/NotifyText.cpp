#include "Assets/Scripts/NotifyText.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace {
constexpr float growTime = 0.4f, shrinkDelay = 1.f, shrinkTime = 0.5f;
} // namespace

void NotifyText::Notify(int _coins) {
    // The row before the first whose threshold is above the burst, else the last row.
    int chosen = static_cast<int>(notifies.size()) - 1;
    for (size_t i = 0; i < notifies.size(); ++i)
        if (notifies[i].coins > _coins) {
            chosen = static_cast<int>(i) - 1;
            break;
        }
    if (chosen < 0) return;
    text->text = notifies[static_cast<size_t>(chosen)].text;
    transform->SetLocalScale(Vector3(0));
    Tween::Scale(*transform, 1.f, growTime).SetEase(Ease::InCirc);
    Tween::Scale(*transform, 0.f, shrinkTime).SetEase(Ease::InCirc).SetDelay(shrinkDelay);
}
