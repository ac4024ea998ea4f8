/*
 * Ties each new component to its game object and passes enabled changes on to the scene.
 * Constructors take no owner: whoever builds a component first puts the object in AttachingTo, and
 * the constructor reads it from there. It must therefore be set before construction begins, copies
 * included.
 */
#include "platform/core/Component.h"

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

GameObject*& detail::AttachingTo() {
    static GameObject* current = nullptr;
    return current;
}

namespace {
GameObject* TakeAttachTarget() {
    GameObject* go = detail::AttachingTo();
    CP_ASSERT(go != nullptr, "components are made with GameObject::AddComponent");
    return go;
}
} // namespace

Component::Component() : gameObject(TakeAttachTarget()), transform(gameObject->transform) {}

// A game object's first component is its transform, made before the object's field points at it.
Component::Component(Transform* _self) : gameObject(TakeAttachTarget()), transform(_self) {}

// A clone keeps the enabled setting but starts un-awoken, on the object being built rather than
// the original's.
Component::Component(const Component& _other)
    : Object(_other), gameObject(TakeAttachTarget()), transform(gameObject->transform),
      enabled(_other.enabled) {}

Component::~Component() = default;

const std::string& Component::Name() const {
    return gameObject->name;
}
const std::string& Component::Tag() const {
    return gameObject->tag;
}
bool Component::CompareTag(std::string_view _tag) const {
    return gameObject->tag == _tag;
}

bool Component::IsActiveAndEnabled() const {
    return enabled && gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool _enabled) {
    if (enabled == _enabled) return;
    enabled = _enabled;
    Scene& scene = gameObject->GetScene();
    // The flag is already stored, but the scene is told only for an awoken component on an active
    // object; otherwise no enable or disable follows from this call.
    if (!awoken || !gameObject->ActiveInHierarchy()) return;
    if (_enabled)
        scene.EnableComponent(*this);
    else
        scene.DisableComponent(*this);
}
