#pragma once
// RectTransform: the screen rectangle of a HUD element, a component next to the element's
// ordinary Transform. The Transform stays the one source of truth for position, rotation and
// scale: a HUD element's world position is its pixel position on the screen (origin bottom left,
// y up), and its local position is its pivot's place relative to the parent's pivot. The
// rectangle adds anchors in the parent's rectangle, a pivot and a size, and derives the anchored
// position (the pivot's offset from the anchors) from the local position, so a tween that moves
// an icon in world space and code that sets its anchored position both work.
//
// Anchors, pivot and size are plain fields. A change to them, or to a parent's size (the canvas
// following the screen), keeps each element's anchored position: the element moves with its
// anchors at the next layout pass (every frame, and before each draw and hit test).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/detail/UiPart.h"

#include <array>
#include <string>

/// A new element's rectangle. The defaults: anchored at the parent's middle, 100 x 100.
struct RectSettings {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition{0, 0};
};

class RectTransform final : public Component {
public:
    /// Corners of the anchor box as fractions of the parent's rectangle ((0,0) its lower left).
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    /// The point of this rectangle that sits at the local position, as fractions of its size.
    Vector2 pivot{0.5f, 0.5f};
    /// Size added to the anchor box: the full size when both anchors meet.
    Vector2 sizeDelta{100, 100};

    RectTransform();
    RectTransform(const RectTransform& _other);
    ~RectTransform() override;

    /// A new active HUD element (a game object with a RectTransform) under _parent (none: at the root).
    static RectTransform* Create(std::string _name, Transform* _parent = nullptr,
                                 const RectSettings& _settings = {});
    /// Takes the anchors, pivot, size and anchored position of _settings.
    void Apply(const RectSettings& _settings);

    /// The pivot's offset from the anchor reference point, in the parent's local units.
    Vector2 AnchoredPosition() const;
    /// Moves the local position so that the anchored position becomes _position. Refuses NaN.
    void SetAnchoredPosition(Vector2 _position);

    /// The rectangle in this element's own local space: the pivot is at the origin.
    ::Rect Rect() const;
    /// Sets sizeDelta so that the rectangle has _size with the current anchors.
    void SetSize(Vector2 _size);
    /// Anchors spanning the parent's whole rectangle, no size delta, centred: fills the parent.
    void StretchToParent();

    /// The corners in screen points: lower left, upper left, upper right, lower right.
    std::array<Vector2, 4> ScreenCorners() const;
    /// The parent's rectangle in the parent's local space; zero for a root element or a parent
    /// without a RectTransform.
    ::Rect ParentRect() const;

    // --- used by the layout pass, the renderer and the hit tests ---
    /// The rectangle this element has inside a parent rectangle of _parent.
    ::Rect RectIn(const ::Rect& _parent) const;
    /// Brings the local position in line with anchors, pivot and _parent (the parent's current
    /// rectangle), keeping the anchored position.
    void Reconcile(const ::Rect& _parent);
    /// SetAnchoredPosition for a parent rectangle already known (layouts).
    void PlaceIn(const ::Rect& _parent, Vector2 _anchoredPosition);
    /// The HUD component of the given kind on this element, or none.
    Component* Part(detail::UiPartKind _kind) const {
        const detail::UiPart* p = parts[static_cast<size_t>(_kind)];
        return p ? p->self : nullptr;
    }
    template <class T> T* Part(detail::UiPartKind _kind) const { return static_cast<T*>(Part(_kind)); }

private:
    friend class detail::UiPart;
    void Register(detail::UiPart& _part);
    void Unregister(detail::UiPart& _part);
    void AdoptParts();
    Vector2 PlacedReference() const;
    void Baseline(const ::Rect& _parent);

    // What the local position was last placed against: while these still hold, the anchored
    // position is the local position minus their reference point.
    ::Rect placedParentRect;
    Vector2 placedAnchorMin{0.5f, 0.5f}, placedAnchorMax{0.5f, 0.5f}, placedPivot{0.5f, 0.5f};
    ObjectId placedParent{};
    std::array<detail::UiPart*, static_cast<size_t>(detail::UiPartKind::Count)> parts{};
};

/// Conversions between screen points and HUD rectangles, for a screen-overlay canvas (no camera).
struct RectTransformUtility {
    /// Converts a screen point into _rect's local space. False (and _local untouched) when the
    /// point is not finite or the element is scaled to nothing.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& _rect, Vector2 _screenPoint,
                                                   Vector2& _local);
    /// True when the screen point lies inside the element's rectangle.
    static bool RectangleContainsScreenPoint(const RectTransform& _rect, Vector2 _screenPoint);
};
