#pragma once
// Transform: the pose of a game object and its place in the hierarchy. Every game object has one.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

class Transform final : public Component {
public:
    Transform() : Component(this) {}
    Transform(const Transform& _other); // copies the local pose; the hierarchy is rebuilt by the clone

    Vector3 LocalPosition() const { return localPosition; }
    Quaternion LocalRotation() const { return localRotation; }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalPosition(const Vector3& _p);
    void SetLocalRotation(const Quaternion& _q);
    void SetLocalScale(const Vector3& _s);

    Vector3 Position() const;
    Quaternion Rotation() const;
    /// Scale along the world axes, assuming no shear (as the game's hierarchies have).
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& _p);
    void SetRotation(const Quaternion& _q);
    void SetPositionAndRotation(const Vector3& _p, const Quaternion& _q);
    Matrix4 LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(const Vector3& _local) const;
    Vector3 InverseTransformPoint(const Vector3& _world) const;
    Vector3 TransformDirection(const Vector3& _local) const;
    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    void Translate(const Vector3& _worldOffset) { SetPosition(Position() + _worldOffset); }

    /// The parent, or none for a root object.
    Transform* Parent() const { return parent; }
    /// Moves this object under _parent (none: to the root). With _worldPositionStays the world
    /// pose is kept, else the local pose is kept.
    void SetParent(Transform* _parent, bool _worldPositionStays = true);
    Transform* Root();
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int _index) const { return children.at(static_cast<size_t>(_index)); }
    int SiblingIndex() const;
    void SetSiblingIndex(int _index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform* _ancestor) const;
    /// A direct or deeper child by name, or none.
    Transform* Find(std::string_view _name) const;

    /// Rises with every change of this transform's own pose, so the physics can notice teleports.
    uint32_t Version() const { return version; }

private:
    friend class GameObject;
    friend class Scene;
    Vector3 localPosition{0, 0, 0};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1, 1, 1};
    Transform* parent = nullptr;      // owned by the scene; cleared before either is freed
    std::vector<Transform*> children; // in sibling order
    uint32_t version = 0;
};
