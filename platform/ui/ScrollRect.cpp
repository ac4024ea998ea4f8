/*
 * Moves a content rectangle under a viewport by dragging, gliding and linked scroll bars, writing
 * its local position through one helper. A drag notes where the pointer and the content started
 * and places the content from there; the frame update measures the speed meanwhile and, after
 * release, spends it as a glide. Each update then holds the content to its edges and syncs the
 * bars last, so that they show the final position. The geometry comes from Bounds, in the
 * viewport's local space, and nothing scrolls while that fails.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectMask.h"

#include <cmath>

// Takes over the settings only: drag state, speed, clock and last bar values keep their initial
// values, so a copy starts at rest.
ScrollRect::ScrollRect(const ScrollRect& _other)
    : Behaviour(_other), UiPart(*this, detail::UiPartKind::ScrollRect, false), content(_other.content),
      viewport(_other.viewport), horizontal(_other.horizontal), vertical(_other.vertical),
      inertia(_other.inertia), decelerationRate(_other.decelerationRate),
      horizontalScrollbar(_other.horizontalScrollbar), verticalScrollbar(_other.verticalScrollbar) {}

RectTransform* ScrollRect::View() const {
    RectTransform* v = viewport.Get();
    return v ? v : ElementRect();
}

// The viewport's rectangle and the content's, both in the viewport's local space.
bool ScrollRect::Bounds(Vector2& _viewMin, Vector2& _viewMax, Vector2& _contentMin,
                        Vector2& _contentMax) const {
    const RectTransform* view = View();
    const RectTransform* c = content.Get();
    // Local positions are relative to the parent, so the two rectangles are comparable only when
    // the content is a direct child of the view.
    if (!view || !c || c->transform->Parent() != view->transform) return false;
    const ::Rect v = view->Rect();
    const ::Rect r = c->RectIn(v);
    const Vector2 at(c->transform->LocalPosition());
    const Vector2 scale(c->transform->LocalScale());
    _viewMin = v.Min();
    _viewMax = v.Max();
    // The rectangle is measured from the pivot, so it is scaled first and then moved to where the
    // pivot sits.
    _contentMin = at + r.Min() * scale;
    _contentMax = at + r.Max() * scale;
    return true;
}

// Example on y: view 0 to 100 and content -150 to 100 leave 150 spare, and (0 + 150) / 150 = 1,
// the top.
Vector2 ScrollRect::NormalizedPosition() const {
    Vector2 vMin, vMax, cMin, cMax;
    Vector2 n{0, 1};
    if (!Bounds(vMin, vMax, cMin, cMax)) return n;
    for (int axis = 0; axis < 2; ++axis) {
        const float spare = (cMax[axis] - cMin[axis]) - (vMax[axis] - vMin[axis]);
        // With next to nothing to scroll the axis keeps its default, which also avoids dividing by
        // zero.
        if (spare > 0.001f) n[axis] = Math::Clamp01((vMin[axis] - cMin[axis]) / spare);
    }
    return n;
}

// The inverse of NormalizedPosition: with 150 spare and a view starting at 0, 0.5 puts the
// content's lower edge at -75. A non-finite axis stays where it is. The horizontal and vertical
// flags are not asked; they limit drags only.
void ScrollRect::SetNormalizedPosition(Vector2 _position) {
    Vector2 vMin, vMax, cMin, cMax;
    if (!Bounds(vMin, vMax, cMin, cMax)) return;
    Vector2 offset{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        if (!Math::IsFinite(_position[axis])) continue;
        const float spare = (cMax[axis] - cMin[axis]) - (vMax[axis] - vMin[axis]);
        if (spare <= 0.001f) continue;
        const float wantMin = vMin[axis] - Math::Clamp01(_position[axis]) * spare;
        offset[axis] = wantMin - cMin[axis];
    }
    MoveContentBy(offset);
    // A glide still running would carry the content away from the position just set.
    velocity = {0, 0};
}

void ScrollRect::SetVerticalNormalizedPosition(float _position) {
    SetNormalizedPosition({NormalizedPosition().x, _position});
}

void ScrollRect::MoveContentBy(Vector2 _offset) {
    RectTransform* c = content.Get();
    if (!c || (_offset.x == 0 && _offset.y == 0)) return;
    const Vector3 lp = c->transform->LocalPosition();
    c->transform->SetLocalPosition({lp.x + _offset.x, lp.y + _offset.y, lp.z});
}

// Content shorter than the view rests at its top (or left); longer content may not leave a gap.
Vector2 ScrollRect::Clamp() {
    Vector2 vMin, vMax, cMin, cMax;
    if (!Bounds(vMin, vMax, cMin, cMax)) return {0, 0};
    Vector2 offset{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        const float spare = (cMax[axis] - cMin[axis]) - (vMax[axis] - vMin[axis]);
        // Example: a view 0 to 100 with content at 10 to 70 shifts y by 100 - 70 = 30, so the tops
        // meet.
        if (spare <= 0) {
            offset[axis] = axis == 1 ? vMax[axis] - cMax[axis] : vMin[axis] - cMin[axis];
        } else if (cMin[axis] > vMin[axis]) {
            offset[axis] = vMin[axis] - cMin[axis];
        } else if (cMax[axis] < vMax[axis]) {
            offset[axis] = vMax[axis] - cMax[axis];
        }
    }
    MoveContentBy(offset);
    // Update reads a nonzero axis as having hit an edge and ends the glide there.
    return offset;
}

bool ScrollRect::ViewPoint(Vector2 _screen, Vector2& _local) const {
    const RectTransform* view = View();
    return view && RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, _screen, _local);
}

void ScrollRect::DragBegan(const detail::PointerEvent& _e) {
    const RectTransform* c = content.Get();
    // Starts from the press position, so the movement made before the drag was recognised is not
    // lost. If the point can't be converted, dragging stays false and later moves are ignored.
    if (!c || !ViewPoint(_e.pressPosition, dragStartPointer)) return;
    dragging = true;
    dragStartContent = Vector2(c->transform->LocalPosition());
    velocity = {0, 0};
    Dragged(_e);
}

void ScrollRect::Dragged(const detail::PointerEvent& _e) {
    RectTransform* c = content.Get();
    Vector2 now;
    if (!dragging || !c || !ViewPoint(_e.position, now)) return;
    Vector2 delta = now - dragStartPointer;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    // Measured from the start of the drag, not added up move by move: a finger that went 40 past
    // an edge must come back those 40 before the content follows again.
    const Vector2 want = dragStartContent + delta;
    const Vector2 at(c->transform->LocalPosition());
    MoveContentBy(want - at);
    Clamp();
}

void ScrollRect::DragEnded(const detail::PointerEvent& _e) {
    // The last position must be applied before the flag drops, as Dragged does nothing without it.
    Dragged(_e);
    dragging = false;
    if (!inertia) velocity = {0, 0};
}

void ScrollRect::Awake() {
    if (RectTransform* view = View(); view && !view->Part(detail::UiPartKind::RectMask))
        view->gameObject->AddComponent<RectMask>();
}

void ScrollRect::Update() {
    const float now = gameObject->GetScene().UnscaledTime();
    // The first update has no earlier time and gets 0, so it neither measures a speed nor glides.
    const float dt = lastTime < 0 ? 0 : now - lastTime;
    lastTime = now;
    if (RectTransform* view = View(); view && !view->Part(detail::UiPartKind::RectMask))
        view->gameObject->AddComponent<RectMask>();
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 at(c->transform->LocalPosition());
    // The speed comes from how far the content really moved, so pushing against an edge reads as
    // standing still. At 60 frames a second each frame closes a sixth of the gap to the new speed.
    if (dragging) {
        // The finger's speed, smoothed over a few frames, for the glide after release.
        if (dt > 0) velocity += ((at - lastContent) / dt - velocity) * std::min(1.f, dt * 10);
    } else if (inertia && dt > 0 && (velocity.x != 0 || velocity.y != 0)) {
        MoveContentBy(velocity * dt);
        // Raising the factor to dt makes the slowdown independent of the frame rate: at 0.135, a
        // speed of 1000 is 135 after one second.
        velocity *= std::pow(Math::Clamp01(decelerationRate), dt);
        const Vector2 hit = Clamp();
        for (int axis = 0; axis < 2; ++axis)
            if (hit[axis] != 0 || std::fabs(velocity[axis]) < 1) velocity[axis] = 0;
    } else {
        velocity = {0, 0};
    }
    // Also catches content or a viewport that changed size while nothing moved.
    if (!dragging) Clamp();
    lastContent = Vector2(c->transform->LocalPosition());
    SyncScrollbars();
}

// A bar moved by a touch or by code moves the content; otherwise the bars follow the content.
void ScrollRect::SyncScrollbars() {
    Scrollbar* bars[2] = {horizontalScrollbar.Get(), verticalScrollbar.Get()};
    Vector2 vMin, vMax, cMin, cMax;
    if (!Bounds(vMin, vMax, cMin, cMax)) return;
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis];
        if (!bar) continue;
        // Before the first sync the bar follows the content.
        if (writtenToBars[axis] >= 0 && bar->Value() != writtenToBars[axis]) {
            // The bar no longer holds what was written last, so something else moved it. The other
            // axis keeps its current reading.
            Vector2 n = NormalizedPosition();
            n[axis] = bar->Value();
            SetNormalizedPosition(n);
        }
        const float viewLength = vMax[axis] - vMin[axis], contentLength = cMax[axis] - cMin[axis];
        // A view of 100 over content of 250 gives a handle of 0.4; content that fits gives 1.
        bar->SetSize(contentLength > viewLength && contentLength > 0 ? viewLength / contentLength : 1);
        // Read again, because the bar may just have moved the content. It is written without
        // notifying, then remembered so that the next frame can tell a foreign change from this
        // one.
        const float value = NormalizedPosition()[axis];
        bar->SetValueWithoutNotify(value);
        writtenToBars[axis] = value;
    }
}
