/*
 * Each light enters its scene's render registry when enabled and leaves it when disabled or
 * destroyed; Main returns the front of the current scene's list, or null without a scene, registry
 * or listed light.
 */
#include "platform/render/Light.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/detail/RenderRegistry.h"

// The enlisted flag is deliberately left out: it describes the source's place in the registry, so
// a copy starts unlisted.
Light::Light(const Light& _other)
    : Component(_other), color(_other.color), intensity(_other.intensity), shadows(_other.shadows),
      shadowStrength(_other.shadowStrength), shadowSoftness(_other.shadowSoftness) {}

Light::~Light() {
    OnDisable();
}

Vector3 Light::Direction() const {
    return glm::normalize(transform->Rotation() * Vector3(0, 0, 1));
}

Light* Light::Main() {
    if (!Scene::HasCurrent()) return nullptr;
    auto* reg = detail::RenderRegistry::Find(Scene::Current());
    return reg && !reg->lights.empty() ? reg->lights.front() : nullptr;
}

void Light::OnEnable() {
    detail::RenderRegistry::Enlist(gameObject->GetScene(), &detail::RenderRegistry::lights, this, enlisted);
}

void Light::OnDisable() {
    detail::RenderRegistry::Delist(gameObject->GetScene(), &detail::RenderRegistry::lights, this, enlisted);
}

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    return settings;
}
