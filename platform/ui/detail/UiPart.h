#pragma once
// The HUD components that layout, drawing and hit tests look for on every element register with
// the element's RectTransform, so a walk over the HUD finds them without searching each object.
// Game code never uses this header directly.
#include <cstdint>

class Component;
class RectTransform;

namespace detail {

enum class UiPartKind : uint8_t {
    Canvas,
    CanvasGroup,
    RectMask,
    Graphic,
    Selectable,
    ScrollRect,
    GridLayout,
    Count
};

/// Mixed into each such component. The registration lives exactly as long as both ends: whichever
/// of the part and its RectTransform goes first clears the link.
class UiPart {
public:
    UiPart(const UiPart&) = delete;
    UiPart& operator=(const UiPart&) = delete;

protected:
    /// _self is the component this part is mixed into. With _requireRect, an object without a
    /// RectTransform gets one (new elements); clones pass false, their RectTransform is copied too.
    UiPart(Component& _self, UiPartKind _kind, bool _requireRect);
    ~UiPart();
    /// The element's rectangle, or none when the object has no RectTransform.
    RectTransform* ElementRect() const { return rect; }

private:
    friend class ::RectTransform;
    Component* self;
    RectTransform* rect = nullptr;
    UiPartKind kind;
};

} // namespace detail
