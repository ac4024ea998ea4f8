/*
 * Stores each pose relative to the parent and derives world values on demand by walking up the
 * parent chain, with nothing cached. World setters convert into the parent's space and go through
 * the local setters, which raise version. SetParent moves the object between child lists or the
 * scene's roots, then passes the new parent's active state to the scene. Moving a parent leaves
 * its children's version unchanged.
 */
#include "platform/core/Transform.h"

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

Transform::Transform(const Transform& _other)
    : Component(_other), localPosition(_other.localPosition), localRotation(_other.localRotation),
      localScale(_other.localScale) {}

void Transform::SetLocalPosition(const Vector3& _p) {
    localPosition = _p;
    ++version;
}
void Transform::SetLocalRotation(const Quaternion& _q) {
    localRotation = _q;
    ++version;
}
void Transform::SetLocalScale(const Vector3& _s) {
    localScale = _s;
    ++version;
}

Matrix4 Transform::LocalToWorld() const {
    // Scale applies first, then rotation, then translation: with scale 2 and position (3, 0, 0),
    // unrotated, local point (1, 0, 0) lands at (5, 0, 0).
    Matrix4 local = glm::translate(Matrix4(1), localPosition) * glm::mat4_cast(localRotation) *
                    glm::scale(Matrix4(1), localScale);
    return parent ? parent->LocalToWorld() * local : local;
}
Matrix4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

Vector3 Transform::Position() const {
    // An object's own rotation and scale do not move its origin, so the parent's matrix is enough.
    return parent ? Vector3(parent->LocalToWorld() * Vector4(localPosition, 1)) : localPosition;
}
Quaternion Transform::Rotation() const {
    return parent ? parent->Rotation() * localRotation : localRotation;
}
Vector3 Transform::LossyScale() const {
    return parent ? parent->LossyScale() * localScale : localScale;
}

void Transform::SetPosition(const Vector3& _p) {
    SetLocalPosition(parent ? Vector3(parent->WorldToLocal() * Vector4(_p, 1)) : _p);
}
void Transform::SetRotation(const Quaternion& _q) {
    // Cancels the parent's turn: under a parent at 90 degrees, a world turn of 120 about the same
    // axis is stored as 30.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * _q : _q);
}
void Transform::SetPositionAndRotation(const Vector3& _p, const Quaternion& _q) {
    SetPosition(_p);
    SetRotation(_q);
}

Vector3 Transform::TransformPoint(const Vector3& _local) const {
    return Vector3(LocalToWorld() * Vector4(_local, 1));
}
Vector3 Transform::InverseTransformPoint(const Vector3& _world) const {
    return Vector3(WorldToLocal() * Vector4(_world, 1));
}
Vector3 Transform::TransformDirection(const Vector3& _local) const {
    return Rotation() * _local;
}

void Transform::SetParent(Transform* _parent, bool _worldPositionStays) {
    if (_parent == parent) return;
    // A cycle would make the walks up the parent chain endless. IsChildOf counts the transform
    // itself, so this also rejects self-parenting.
    CP_ASSERT(!_parent || !_parent->IsChildOf(this), "an object cannot be parented under itself");
    CP_ASSERT(!_parent || &_parent->gameObject->GetScene() == &gameObject->GetScene(),
              "parents share a scene");
    // Read before parent changes, because these getters go through the old parent.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    Scene& scene = gameObject->GetScene();
    if (parent) {
        auto& sib = parent->children;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    } else {
        scene.RemoveRoot(gameObject);
    }
    parent = _parent;
    if (parent)
        parent->children.push_back(this);
    else
        scene.roots.push_back(gameObject);
    if (_worldPositionStays) {
        localPosition = parent ? Vector3(parent->WorldToLocal() * Vector4(worldPos, 1)) : worldPos;
        localRotation = parent ? glm::inverse(parent->Rotation()) * worldRot : worldRot;
        // Divides per axis: world scale 6 under a parent of scale 2 is stored as 3.
        localScale = parent ? worldScale / parent->LossyScale() : worldScale;
    }
    // The pose fields above are written directly, so the change is counted once here, even when
    // the local pose stays the same.
    ++version;
    scene.ActivateHierarchy(*gameObject, parent ? parent->gameObject->ActiveInHierarchy() : true);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent)
        t = t->parent;
    return t;
}

int Transform::SiblingIndex() const {
    if (!parent) {
        const auto& roots = gameObject->GetScene().Roots();
        return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject) - roots.begin());
    }
    return static_cast<int>(std::find(parent->children.begin(), parent->children.end(), this) -
                            parent->children.begin());
}

void Transform::SetSiblingIndex(int _index) {
    if (!parent) return; // root order is creation order
    auto& sib = parent->children;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // Clamped after the erase, so the size counts only the other siblings: with three children,
    // index 5 becomes 2, the last place.
    const size_t at = static_cast<size_t>(std::clamp(_index, 0, static_cast<int>(sib.size())));
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent ? parent->ChildCount() : 0);
}

bool Transform::IsChildOf(const Transform* _ancestor) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == _ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view _name) const {
    // Depth first: a match below an earlier child wins over a later direct child. The starting
    // transform itself is not tested.
    for (Transform* c : children) {
        if (c->gameObject->name == _name) return c;
        if (Transform* deeper = c->Find(_name)) return deeper;
    }
    return nullptr;
}
