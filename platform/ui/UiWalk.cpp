/*
 * Turns 3D transforms into the 2D affine maps the HUD uses and lays out rectangles from parent to
 * child.
 */
#include "platform/ui/detail/UiWalk.h"

#include "platform/ui/GridLayout.h"

#include <glm/gtc/quaternion.hpp>

// glm stores columns, so r[0] is the rotated x axis; z is dropped.
detail::Affine2 detail::LocalAffine(const Transform& _t) {
    const glm::mat3 r = glm::mat3_cast(_t.LocalRotation());
    const Vector3 s = _t.LocalScale();
    const Vector3 p = _t.LocalPosition();
    return {r[0][0] * s.x, r[0][1] * s.x, r[1][0] * s.y, r[1][1] * s.y, p.x, p.y};
}

detail::Affine2 detail::WorldAffine(const Transform& _t) {
    const Transform* parent = _t.Parent();
    return parent ? WorldAffine(*parent) * LocalAffine(_t) : LocalAffine(_t);
}

void detail::LayoutElement(Transform& _t, const ::Rect& _parentRect) {
    if (!_t.gameObject->ActiveInHierarchy()) return;
    ::Rect own{};
    // Without a RectTransform, own stays zero and the children are laid out against an empty
    // rectangle.
    if (RectTransform* rt = _t.gameObject->GetComponent<RectTransform>()) {
        rt->Reconcile(_parentRect);
        if (auto* grid = rt->Part<GridLayout>(UiPartKind::GridLayout); grid && grid->Enabled())
            grid->Apply(_parentRect);
        own = rt->RectIn(_parentRect);
    }
    for (int i = 0; i < _t.ChildCount(); ++i)
        LayoutElement(*_t.GetChild(i), own);
}
