#pragma once
// The walk over a canvas that drawing and hit tests share: sibling order is drawing order, each
// element's matrix, group alpha, interactability and clipping follow from its ancestors.
// Internal to the HUD toolkit.
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace detail {

/// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty). HUD elements turn about z and
/// scale; other turns are seen flattened onto the screen.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 _p) const { return {a * _p.x + c * _p.y + tx, b * _p.x + d * _p.y + ty}; }
    Affine2 operator*(const Affine2& _o) const {
        return {a * _o.a + c * _o.b, b * _o.a + d * _o.b,        a * _o.c + c * _o.d,
                b * _o.c + d * _o.d, a * _o.tx + c * _o.ty + tx, b * _o.tx + d * _o.ty + ty};
    }
    /// False when the map squashes the plane (a zero scale) or is not finite.
    bool Inverse(Affine2& _out) const {
        const float det = a * d - b * c;
        if (!(std::fabs(det) > 1e-12f) || !Math::IsFinite(det)) return false;
        const float inv = 1.f / det;
        _out = {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
        return true;
    }
    static Affine2 ScaleAbout(Vector2 _centre, float _scale) {
        return {_scale, 0, 0, _scale, _centre.x * (1 - _scale), _centre.y * (1 - _scale)};
    }
};

Affine2 LocalAffine(const Transform& _t);
Affine2 WorldAffine(const Transform& _t);

/// An axis-aligned box of screen points; the clip of a mask and its ancestors.
struct ScreenBox {
    Vector2 min{-1e30f, -1e30f}, max{1e30f, 1e30f};
    bool Contains(Vector2 _p) const {
        return _p.x >= min.x && _p.x <= max.x && _p.y >= min.y && _p.y <= max.y;
    }
    bool Unbounded() const { return min.x <= -1e29f && min.y <= -1e29f && max.x >= 1e29f && max.y >= 1e29f; }
    ScreenBox Intersect(const ScreenBox& _o) const {
        ScreenBox r{glm::max(min, _o.min), glm::min(max, _o.max)};
        r.max = glm::max(r.max, r.min);
        return r;
    }
    static ScreenBox Around(const Affine2& _world, const ::Rect& _rect) {
        const Vector2 p[4] = {_world.Apply(_rect.Min()), _world.Apply({_rect.x, _rect.y + _rect.height}),
                              _world.Apply(_rect.Max()), _world.Apply({_rect.x + _rect.width, _rect.y})};
        ScreenBox r{p[0], p[0]};
        for (const Vector2& q : p) {
            r.min = glm::min(r.min, q);
            r.max = glm::max(r.max, q);
        }
        if (!Math::IsFinite(r.min.x + r.min.y + r.max.x + r.max.y)) r = {{0, 0}, {0, 0}};
        return r;
    }
};

/// What an element inherits from its ancestors.
struct WalkState {
    Affine2 world;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    ScreenBox clip;
};

/// One element met by the walk: its object, rectangle component (may be none) and local rectangle.
struct WalkNode {
    GameObject& object;
    RectTransform* rect;
    ::Rect local;
};

inline float GroupAlpha(float _alpha) {
    return Math::IsFinite(_alpha) ? Math::Clamp01(_alpha) : 0.f;
}

/// Visits _t and its active descendants in drawing order. The visitor has
///   bool Enter(const WalkNode&, WalkState& _state)   // false: skip the children; may adjust _state for them
///   void Leave(const WalkNode&)
template <class V>
void WalkElement(Transform& _t, const WalkState& _inherited, const ::Rect& _parentRect, V& _visitor) {
    GameObject& go = *_t.gameObject;
    if (!go.ActiveInHierarchy()) return;
    RectTransform* rt = go.GetComponent<RectTransform>();
    WalkState state = _inherited;
    state.world = _inherited.world * LocalAffine(_t);
    WalkNode node{go, rt, rt ? rt->RectIn(_parentRect) : ::Rect{}};
    if (rt) {
        if (auto* g = rt->Part<CanvasGroup>(UiPartKind::CanvasGroup); g && g->Enabled()) {
            state.alpha *= GroupAlpha(g->alpha);
            state.interactable = state.interactable && g->interactable;
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        }
    }
    if (!_visitor.Enter(node, state)) return;
    if (rt) {
        if (auto* m = rt->Part<RectMask>(UiPartKind::RectMask); m && m->Enabled())
            state.clip = state.clip.Intersect(ScreenBox::Around(state.world, node.local));
    }
    for (int i = 0; i < _t.ChildCount(); ++i)
        WalkElement(*_t.GetChild(i), state, node.local, _visitor);
    _visitor.Leave(node);
}

template <class V> void WalkCanvas(Canvas& _canvas, V& _visitor) {
    WalkState root;
    if (const Transform* parent = _canvas.transform->Parent()) root.world = WorldAffine(*parent);
    WalkElement(*_canvas.transform, root, ::Rect{}, _visitor);
}

/// Reconciles every active element below _t with its parent's rectangle and runs grid layouts,
/// top down.
void LayoutElement(Transform& _t, const ::Rect& _parentRect);

} // namespace detail
