/*
 * Finds the UI element under a pointer and carries one press or drag from down to up. PointerDown
 * picks two controls from the hit element, one for the press and one for drags, which may be the
 * same; PointerMove and PointerUp then work with those two and not with whatever lies beneath the
 * pointer later. The captured flag marks a gesture in progress: without it, moves and releases
 * return false. Cancel ends a gesture without a release, and freed components are dropped from it.
 */
#include "platform/ui/UiEventSystem.h"

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/detail/UiWalk.h"

namespace {
using detail::PointerHandler;
using detail::UiPartKind;

// The last element in drawing order that takes touches at the point: the topmost.
struct HitFinder {
    Vector2 point;
    GameObject* hit = nullptr;

    bool Enter(const detail::WalkNode& _node, detail::WalkState& _state) {
        if (!_state.blocksRaycasts) return false;
        const RectTransform* rt = _node.rect;
        if (!rt) return true;
        auto enabled = [&](UiPartKind _k) {
            const Component* c = rt->Part(_k);
            return c && c->Enabled();
        };
        const auto* graphic = rt->Part<Graphic>(UiPartKind::Graphic);
        const bool target = enabled(UiPartKind::Selectable) || enabled(UiPartKind::ScrollRect) ||
                            (graphic && graphic->Enabled() && graphic->raycastTarget);
        if (target && _state.clip.Contains(point)) {
            detail::Affine2 inverse;
            // The clip is tested with the point as given, the rectangle in the element's own
            // coordinates, so rotation and scale are accounted for. A transform without an inverse
            // cannot be hit. Later elements overwrite earlier hits.
            if (_state.world.Inverse(inverse) && _node.local.Contains(inverse.Apply(point)))
                hit = &_node.object;
        }
        return true;
    }
    void Leave(const detail::WalkNode&) {}
};

PointerHandler* HandlerOf(Component* _c) {
    return dynamic_cast<PointerHandler*>(_c);
}

// The nearest control at or above _from that takes presses (or drags).
Component* FindHandler(GameObject* _from, bool _drag) {
    // Disabled controls are passed over and the climb continues. From a label inside a button in a
    // scroll view, the press search can end at the button while the drag search goes on to the
    // scroll view.
    for (Transform* t = _from ? _from->transform : nullptr; t; t = t->Parent()) {
        const RectTransform* rt = t->gameObject->GetComponent<RectTransform>();
        if (!rt) continue;
        for (UiPartKind kind : {UiPartKind::Selectable, UiPartKind::ScrollRect}) {
            Component* c = rt->Part(kind);
            if (!c || !c->IsActiveAndEnabled()) continue;
            PointerHandler* h = HandlerOf(c);
            if (h && (_drag ? h->HandlesDrag() : h->HandlesPress())) return c;
        }
    }
    return nullptr;
}
} // namespace

UiEventSystem::UiEventSystem(Scene& _scene, UiEventSettings _settings) : scene(_scene), settings(_settings) {}

GameObject* UiEventSystem::RaycastTarget(Vector2 _screenPoint) {
    if (!Math::IsFinite(_screenPoint.x) || !Math::IsFinite(_screenPoint.y)) return nullptr;
    Canvas::CanvasesOf(scene, canvases);
    // One finder serves all the canvases, so a hit in a later canvas replaces one in an earlier
    // canvas.
    HitFinder finder{_screenPoint};
    for (Canvas* c : canvases) {
        c->UpdateLayout();
        detail::WalkCanvas(*c, finder);
    }
    return finder.hit;
}

bool UiEventSystem::PointerDown(Vector2 _screenPoint) {
    // Ends a gesture still in progress, so its controls hear of the cancellation before new ones
    // are chosen.
    Cancel();
    GameObject* hit = RaycastTarget(_screenPoint);
    if (!hit) return false;
    // Set even when no control is found: a touch on a plain raycast target is still taken, and its
    // moves and release return true.
    captured = true;
    pressPosition = _screenPoint;
    press = FindHandler(hit, false);
    drag = FindHandler(hit, true);
    const detail::PointerEvent e{_screenPoint, _screenPoint};
    if (PointerHandler* h = HandlerOf(press.Get())) h->PointerPressed(e);
    // A control that takes both (a slider) drags from the press on.
    if (drag && drag == press) {
        dragging = true;
        if (PointerHandler* h = HandlerOf(drag.Get())) h->DragBegan(e);
    }
    return true;
}

bool UiEventSystem::PointerMove(Vector2 _screenPoint) {
    if (!captured) return false;
    if (!Math::IsFinite(_screenPoint.x) || !Math::IsFinite(_screenPoint.y)) return true;
    const detail::PointerEvent e{_screenPoint, pressPosition};
    // The distance is taken from the press position, not from the last move: with a threshold of
    // 10, an offset of (6, 8) is just enough.
    if (!dragging && drag && glm::length(_screenPoint - pressPosition) >= settings.dragThreshold) {
        // The press (a tile's button in a scroll view) gives way to the drag.
        if (PointerHandler* h = HandlerOf(press.Get())) h->PointerCancelled();
        // With the press forgotten, the coming PointerUp ends the drag but sends no release to the
        // button.
        press = nullptr;
        dragging = true;
        if (PointerHandler* h = HandlerOf(drag.Get())) h->DragBegan(e);
    }
    if (dragging) {
        if (PointerHandler* h = HandlerOf(drag.Get())) h->Dragged(e);
        if (drag == press) return true;
    }
    // The second argument says whether the pointer is still over the pressed control, found by a
    // fresh raycast on each move.
    if (PointerHandler* h = HandlerOf(press.Get()))
        h->PointerMoved(e, FindHandler(RaycastTarget(_screenPoint), false) == press.Get());
    return true;
}

bool UiEventSystem::PointerUp(Vector2 _screenPoint) {
    if (!captured) return false;
    // An unusable position still has to end the gesture, so the press position stands in for it.
    if (!Math::IsFinite(_screenPoint.x) || !Math::IsFinite(_screenPoint.y)) _screenPoint = pressPosition;
    const detail::PointerEvent e{_screenPoint, pressPosition};
    // Both handles are taken before any handler runs: a click may open or close panels.
    Ref<Component> pressed = press, dragged = drag;
    const bool wasDragging = dragging;
    captured = dragging = false;
    press = drag = nullptr;
    if (wasDragging)
        if (PointerHandler* h = HandlerOf(dragged.Get())) h->DragEnded(e);
    if (PointerHandler* h = HandlerOf(pressed.Get()))
        h->PointerReleased(e, FindHandler(RaycastTarget(_screenPoint), false) == pressed.Get());
    return true;
}

void UiEventSystem::Cancel() {
    // A control that holds both the press and the drag gets both calls, the cancellation first.
    if (PointerHandler* h = HandlerOf(press.Get())) h->PointerCancelled();
    if (dragging)
        if (PointerHandler* h = HandlerOf(drag.Get())) h->DragEnded({pressPosition, pressPosition});
    captured = dragging = false;
    press = drag = nullptr;
}

// The captured flag stays set, so the rest of the gesture is still taken but reaches no handler of
// the freed component.
void UiEventSystem::OnComponentFreed(Component& _c) {
    if (press.Get() == &_c) press = nullptr;
    if (drag.Get() == &_c) drag = nullptr;
}
