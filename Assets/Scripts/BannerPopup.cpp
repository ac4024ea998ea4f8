/*
 * Scales a banner up from nothing and, in a separate routine that Show does not start, takes it
 * away again.
 */
#include "Assets/Scripts/BannerPopup.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace {
constexpr float growTime = 0.4f, showTime = 5.f, shrinkTime = 0.25f, hideAfter = 0.2f;
} // namespace

void BannerPopup::Show(Behaviour& _banner, Text& _label, const std::string& _text) {
    _label.text = _text;
    Show(_banner);
}

void BannerPopup::Show(Behaviour& _banner) {
    _banner.gameObject->SetActive(true);
    // Close deactivates the banner before its shrink has ended, so a leftover scale is cleared
    // here and growth starts from zero.
    _banner.transform->SetLocalScale(Vector3(0));
    Tween::Scale(*_banner.transform, 1.f, growTime).SetEase(Ease::InCirc);
}

Routine BannerPopup::Close(Behaviour& _banner) {
    co_await Wait(showTime);
    Tween::Scale(*_banner.transform, 0.f, shrinkTime).SetEase(Ease::InCirc);
    co_await Wait(hideAfter);
    _banner.gameObject->SetActive(false); // 0.05 s before the shrink would end
}
