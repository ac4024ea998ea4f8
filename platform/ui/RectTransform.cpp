/*
 * Computes HUD rectangles from anchors and keeps elements in place as their parents change. The
 * transform's local position is the stored truth; the anchored position is derived from it by
 * subtracting a reference point. Baseline records the parent rectangle, anchors, pivot and parent
 * that the position was last measured with, and Reconcile later moves the element by however far
 * the reference has shifted since. The rectangle also holds one slot per kind of HUD component,
 * with a pointer back from each registered part that both sides must clear on destruction.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/detail/UiWalk.h"

namespace {
// Where the pivot sits when the anchored position is zero, in the parent's local space.
Vector2 Reference(const Rect& _parent, Vector2 _anchorMin, Vector2 _anchorMax, Vector2 _pivot) {
    // For a parent from x -100 to 100, anchors 0 and 1 with pivot 0.5 give 0, while both anchors
    // at 1 give 100.
    return _parent.Min() + _parent.Size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}
ObjectId ParentId(const Transform& _t) {
    return _t.Parent() ? _t.Parent()->Id() : ObjectId{};
}
// Matches no parent, root or not: the next read measures from wherever the element is.
constexpr ObjectId unplaced{~0u, ~0u};
bool Finite(Vector2 _v) {
    return Math::IsFinite(_v.x) && Math::IsFinite(_v.y);
}
} // namespace

// ---------------------------------------------------------------- parts

detail::UiPart::UiPart(Component& _self, UiPartKind _kind, bool _requireRect) : self(&_self), kind(_kind) {
    RectTransform* r = _self.gameObject->GetComponent<RectTransform>();
    // Copied parts do not ask for a rectangle: theirs may come later in the clone, and AdoptParts
    // then links them.
    if (!r && _requireRect) r = _self.gameObject->AddComponent<RectTransform>();
    if (r) r->Register(*this);
}

detail::UiPart::~UiPart() {
    if (rect) rect->Unregister(*this);
}

void RectTransform::Register(detail::UiPart& _part) {
    detail::UiPart*& slot = parts[static_cast<size_t>(_part.kind)];
    // Registering the same part again is harmless; a second part of that kind is left without a
    // rectangle.
    if (slot && slot != &_part) {
        Log::Warning("HUD element '" + gameObject->name +
                     "' has two components of one kind; the later one is ignored");
        return;
    }
    slot = &_part;
    _part.rect = this;
}

void RectTransform::Unregister(detail::UiPart& _part) {
    detail::UiPart*& slot = parts[static_cast<size_t>(_part.kind)];
    if (slot == &_part) slot = nullptr;
    _part.rect = nullptr;
}

// A clone copies its components in order; parts copied before this rectangle join it here.
void RectTransform::AdoptParts() {
    // Parts that already have a rectangle are passed over, so this can run after some have
    // registered themselves.
    for (size_t i = 0; i < gameObject->ComponentCount(); ++i)
        if (auto* part = dynamic_cast<detail::UiPart*>(gameObject->ComponentAt(i)); part && !part->rect)
            Register(*part);
}

// ---------------------------------------------------------------- life

RectTransform::RectTransform() {
    if (gameObject->GetComponent<RectTransform>())
        Log::Warning("HUD element '" + gameObject->name +
                     "' got a second RectTransform; the first one counts");
    Baseline(ParentRect());
    AdoptParts();
}

// The clone's local pose was copied already. Changes the original had not been laid out yet are
// applied here, and the clone is placed against the original's parent rectangle: a cloned
// parent's rectangle matches it once the clone's root is in its final place.
RectTransform::RectTransform(const RectTransform& _other)
    : Component(_other), anchorMin(_other.anchorMin), anchorMax(_other.anchorMax), pivot(_other.pivot),
      sizeDelta(_other.sizeDelta) {
    const ::Rect otherParent = _other.ParentRect();
    const Vector2 anchored = _other.AnchoredPosition();
    const Vector3 lp = transform->LocalPosition();
    // The anchored position is read with the original's old baseline but applied with its current
    // anchors, which carries out the pending move in the clone.
    transform->SetLocalPosition({Reference(otherParent, anchorMin, anchorMax, pivot) + anchored, lp.z});
    Baseline(otherParent);
    // The clone's root gets its place only after the copy: it is measured from its parent then.
    if (!transform->Parent()) placedParent = unplaced;
    AdoptParts();
}

RectTransform::~RectTransform() {
    // Parts may outlive the rectangle during teardown; with their pointer cleared, their
    // destructors do not call back into it.
    for (detail::UiPart* p : parts)
        if (p) p->rect = nullptr;
}

RectTransform* RectTransform::Create(std::string _name, Transform* _parent, const RectSettings& _settings) {
    GameObject* go = GameObject::Create(std::move(_name), _parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Apply(_settings);
    return rt;
}

void RectTransform::Apply(const RectSettings& _settings) {
    anchorMin = _settings.anchorMin;
    anchorMax = _settings.anchorMax;
    pivot = _settings.pivot;
    sizeDelta = _settings.sizeDelta;
    // Comes last, because the position is measured with the anchors and pivot set above.
    SetAnchoredPosition(_settings.anchoredPosition);
}

// ---------------------------------------------------------------- geometry

Rect RectTransform::ParentRect() const {
    // A root, or a child of an object without a RectTransform, measures against an empty rectangle
    // at the origin. Otherwise the call climbs through Rect to the top of the chain, so the result
    // reflects current anchors and sizes, not the last layout.
    const Transform* p = transform->Parent();
    if (!p) return {};
    const RectTransform* parent = p->gameObject->GetComponent<RectTransform>();
    return parent ? parent->Rect() : ::Rect{};
}

Rect RectTransform::RectIn(const ::Rect& _parent) const {
    // The result is in the element's own space, with the pivot at the origin. Parent width 200,
    // anchors 0 to 1 and sizeDelta -20 give width 180, and pivot 0.5 puts x at -90.
    const Vector2 size = _parent.Size() * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::Rect() const {
    return RectIn(ParentRect());
}

void RectTransform::SetSize(Vector2 _size) {
    if (!Finite(_size)) {
        Log::Warning("HUD size refused for '" + gameObject->name + "': not a finite number");
        return;
    }
    // The inverse of RectIn, for the parent's present size; with stretched anchors the size still
    // follows the parent later.
    sizeDelta = _size - ParentRect().Size() * (anchorMax - anchorMin);
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

Vector2 RectTransform::PlacedReference() const {
    // Uses the recorded values, not the current ones: until the next layout the local position
    // still belongs to the old anchors, so changing them does not alter the anchored position that
    // is read.
    if (placedParent == ParentId(*transform))
        return Reference(placedParentRect, placedAnchorMin, placedAnchorMax, placedPivot);
    // Moved to another parent since: the world position stayed, so measure from the new parent.
    return Reference(ParentRect(), anchorMin, anchorMax, pivot);
}

Vector2 RectTransform::AnchoredPosition() const {
    return Vector2(transform->LocalPosition()) - PlacedReference();
}

void RectTransform::SetAnchoredPosition(Vector2 _position) {
    if (!Finite(_position)) {
        Log::Warning("HUD anchored position refused for '" + gameObject->name + "': not a finite number");
        return;
    }
    PlaceIn(ParentRect(), _position);
}

void RectTransform::PlaceIn(const ::Rect& _parent, Vector2 _anchoredPosition) {
    // Depth is not part of the layout and is carried over.
    const float z = transform->LocalPosition().z;
    transform->SetLocalPosition({Reference(_parent, anchorMin, anchorMax, pivot) + _anchoredPosition, z});
    Baseline(_parent);
}

// Moves nothing; it declares that the present local position belongs to these values, so it must
// follow a move, not replace one.
void RectTransform::Baseline(const ::Rect& _parent) {
    placedParentRect = _parent;
    placedAnchorMin = anchorMin;
    placedAnchorMax = anchorMax;
    placedPivot = pivot;
    placedParent = ParentId(*transform);
}

// Keeps the anchored position while the reference moves. If a centred parent grows from width 200
// to 300, an element anchored to its right edge has its reference go from 100 to 150 and moves by
// 50.
void RectTransform::Reconcile(const ::Rect& _parent) {
    // After a change of parent the old reference lies in another space, so the element stays where
    // it is and is measured afresh.
    if (placedParent != ParentId(*transform)) {
        Baseline(_parent);
        return;
    }
    if (placedParentRect == _parent && placedAnchorMin == anchorMin && placedAnchorMax == anchorMax &&
        placedPivot == pivot)
        return;
    const Vector2 shift = Reference(_parent, anchorMin, anchorMax, pivot) -
                          Reference(placedParentRect, placedAnchorMin, placedAnchorMax, placedPivot);
    // A shift that is not finite is dropped, so it cannot spoil the local position.
    if (Finite(shift) && (shift.x != 0 || shift.y != 0)) {
        const Vector3 lp = transform->LocalPosition();
        transform->SetLocalPosition({lp.x + shift.x, lp.y + shift.y, lp.z});
    }
    Baseline(_parent);
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
    const detail::Affine2 world = detail::WorldAffine(*transform);
    const ::Rect r = Rect();
    // Goes round from the lower left through upper left and upper right to lower right, as seen in
    // the element's own space.
    return {world.Apply(r.Min()), world.Apply({r.x, r.y + r.height}), world.Apply(r.Max()),
            world.Apply({r.x + r.width, r.y})};
}

// ---------------------------------------------------------------- screen points

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& _rect,
                                                              Vector2 _screenPoint, Vector2& _local) {
    if (!Finite(_screenPoint)) return false;
    detail::Affine2 inverse;
    // There is no inverse when the element is flattened, for instance by a scale of zero. On each
    // failure _local keeps its old value.
    if (!detail::WorldAffine(*_rect.transform).Inverse(inverse)) return false;
    const Vector2 local = inverse.Apply(_screenPoint);
    if (!Finite(local)) return false;
    _local = local;
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& _rect, Vector2 _screenPoint) {
    Vector2 local;
    // Testing in local space makes this hold for rotated and scaled elements too.
    return ScreenPointToLocalPointInRectangle(_rect, _screenPoint, local) && _rect.Rect().Contains(local);
}
