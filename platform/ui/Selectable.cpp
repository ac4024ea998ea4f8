/*
 * Tracks one touch in two flags, held and pointer inside, and derives the pressed state and the
 * tint from them. Whether the control may react is worked out on demand from its own state and the
 * groups above it.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

Selectable::Selectable(const Selectable& _other)
    : Component(_other), UiPart(*this, detail::UiPartKind::Selectable, false),
      interactable(_other.interactable), targetGraphic(_other.targetGraphic), colors(_other.colors),
      tintChildren(_other.tintChildren), pressedScale(_other.pressedScale) {}

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // Starts at the control itself, so a group on the same element counts too; a disabled group
    // blocks nothing.
    for (const Transform* t = transform; t; t = t->Parent()) {
        const RectTransform* rt = t->gameObject->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* g = rt->Part<CanvasGroup>(detail::UiPartKind::CanvasGroup);
            g && g->Enabled() && !g->interactable)
            return false;
    }
    return true;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    const RectTransform* rt = ElementRect();
    return rt ? rt->Part<Graphic>(detail::UiPartKind::Graphic) : nullptr;
}

Color Selectable::CurrentTint(bool _groupsAllow) const {
    // Disabled wins over pressed, even while a touch is held.
    if (!interactable || !Enabled() || !_groupsAllow) return colors.disabled;
    return IsPressed() ? colors.pressed : colors.normal;
}

void Selectable::PointerPressed(const detail::PointerEvent&) {
    // Decided once, at the press: a control enabled later doesn't pick up this touch.
    held = IsInteractable();
    pointerInside = true;
}

void Selectable::PointerMoved(const detail::PointerEvent&, bool _overSelf) {
    pointerInside = _overSelf;
}

void Selectable::PointerReleased(const detail::PointerEvent&, bool) {
    held = false;
    pointerInside = false;
}

void Selectable::PointerCancelled() {
    held = false;
    pointerInside = false;
}

void Selectable::OnDisable() {
    // Otherwise a control disabled under a finger would come back still held.
    PointerCancelled();
}
