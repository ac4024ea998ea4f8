#pragma once
// Slider: a value between minValue and maxValue picked by dragging along a track, left to right
// (a volume setting). The fill stretches from the track's left end to the value; the handle sits
// at the value. Both are optional parts of the slider's own hierarchy.
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class Slider final : public Selectable {
public:
    /// Stretched from the left of its parent's rectangle to the value; may be none.
    Ref<RectTransform> fillRect;
    /// Placed at the value along its parent's rectangle (the track); may be none.
    Ref<RectTransform> handleRect;
    float minValue = 0;
    float maxValue = 1;
    /// Runs with the new value whenever a touch or SetValue changes it.
    UiEvent<float> onValueChanged;

    Slider() = default;
    Slider(const Slider&) = default;

    float Value() const { return value; }
    /// Clamps to the range; NaN is refused (logged). Runs onValueChanged when the value changed.
    void SetValue(float _value);
    void SetValueWithoutNotify(float _value);
    /// The value as a fraction of the range, 0 to 1.
    float NormalizedValue() const;

    bool HandlesDrag() const override { return true; }
    void PointerPressed(const detail::PointerEvent& _e) override;
    void DragBegan(const detail::PointerEvent& _e) override { Dragged(_e); }
    void Dragged(const detail::PointerEvent& _e) override;
    void Awake() override { UpdateVisuals(); }

private:
    void Set(float _value, bool _notify);
    void UpdateVisuals();
    float value = 0;
};
