#pragma once
// ScrollRect: a scroll view. Its content (a child of the viewport, often laid out by a
// GridLayout) moves under the viewport when dragged, glides on after a flick, stops at its
// edges, and is clipped to the viewport. Linked scroll bars follow the content and move it.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/detail/PointerHandler.h"
#include "platform/ui/detail/UiPart.h"

class ScrollRect final : public Behaviour, public detail::UiPart, public detail::PointerHandler {
public:
    /// What scrolls: a direct child of the viewport, unscaled. May be none (nothing scrolls).
    Ref<RectTransform> content;
    /// The visible window; none: this element. It gets a RectMask if it has none.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    /// After a flick the content glides on, slowing by this factor per second.
    bool inertia = true;
    float decelerationRate = 0.135f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;

    ScrollRect() : UiPart(*this, detail::UiPartKind::ScrollRect, true) {}
    ScrollRect(const ScrollRect& _other);

    /// Per axis, 0 to 1: x 0 shows the content's left edge, y 1 its top. An axis with nothing to
    /// scroll reads 0 for x and 1 for y.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 _position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float _position);
    /// Local units per second of the glide.
    Vector2 Velocity() const { return velocity; }
    void StopMovement() { velocity = {0, 0}; }

    bool HandlesDrag() const override { return true; }
    void DragBegan(const detail::PointerEvent& _e) override;
    void Dragged(const detail::PointerEvent& _e) override;
    void DragEnded(const detail::PointerEvent& _e) override;
    void Awake() override;
    void Update() override;

private:
    RectTransform* View() const;
    bool Bounds(Vector2& _viewMin, Vector2& _viewMax, Vector2& _contentMin, Vector2& _contentMax) const;
    void MoveContentBy(Vector2 _offset);
    /// Keeps the content within its edges; returns the offset applied.
    Vector2 Clamp();
    void SyncScrollbars();
    bool ViewPoint(Vector2 _screen, Vector2& _local) const;

    bool dragging = false;
    Vector2 dragStartPointer{0, 0};
    Vector2 dragStartContent{0, 0};
    Vector2 velocity{0, 0};
    Vector2 lastContent{0, 0};
    float lastTime = -1;
    Vector2 writtenToBars{-1, -1}; // the scroll bar values this view set last
};
