/*
 * Enters a collider into its scene's physics world when enabled and takes it out when disabled, so
 * the world's list follows the component's state.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/detail/World.h"

using physics_detail::World;

Collider::~Collider() = default;

Rigidbody* Collider::AttachedRigidbody() const {
    // A negative entry means not in the world, so no body.
    World* w = entry >= 0 ? World::Find(gameObject->GetScene()) : nullptr;
    return w ? w->AttachedRigidbody(*this) : nullptr;
}

void Collider::Awake() {
    World::Of(gameObject->GetScene());
}

void Collider::OnEnable() {
    World::Of(gameObject->GetScene()).AddCollider(*this);
}

void Collider::OnDisable() {
    if (World* w = World::Find(gameObject->GetScene())) w->RemoveCollider(*this);
}
