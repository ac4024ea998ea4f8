#pragma once
// Scrollbar: a handle along a track whose position is a value from 0 to 1, and whose length is
// the visible share of what it scrolls. A vertical bar reads 1 with the handle at the top, the
// position of a scroll view showing the top of its content.
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class Scrollbar final : public Selectable {
public:
    enum class Direction { LeftToRight, BottomToTop };

    /// The handle, a child of the track (this element or a child of it); may be none.
    Ref<RectTransform> handleRect;
    Direction direction = Direction::BottomToTop;
    /// Runs with the new value whenever a touch or SetValue changes it.
    UiEvent<float> onValueChanged;

    Scrollbar() = default;
    Scrollbar(const Scrollbar&) = default;

    float Value() const { return value; }
    /// Clamps to 0..1; NaN is refused (logged). Runs onValueChanged when the value changed.
    void SetValue(float _value);
    void SetValueWithoutNotify(float _value);
    /// The handle's length as a share of the track, 0 to 1.
    float Size() const { return size; }
    void SetSize(float _size);

    bool HandlesDrag() const override { return true; }
    void PointerPressed(const detail::PointerEvent& _e) override;
    void DragBegan(const detail::PointerEvent& _e) override;
    void Dragged(const detail::PointerEvent& _e) override;
    void Awake() override { UpdateVisuals(); }

private:
    void Set(float _value, bool _notify);
    void UpdateVisuals();
    const RectTransform* Track() const;
    bool TrackPoint(Vector2 _screen, float& _along) const;
    float value = 0;
    float size = 0.2f;
    float grabOffset = 0; // where on the handle the touch took it, in track fractions
};
