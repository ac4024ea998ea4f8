#pragma once
// Component: a part of a game object. The game object owns its components; a component lives
// until its game object is freed or it is destroyed on its own.
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>

class GameObject;
class Transform;

class Component : public Object {
public:
    Component();
    Component(const Component& _other); // used by cloning: attaches to the object being built
    ~Component() override;

    /// The object this component is on, and its transform. Never none while the component lives.
    GameObject* const gameObject;
    Transform* const transform;

    const std::string& Name() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view _tag) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent(bool _includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool _includeInactive = false) const;

    /// Engine hooks for every component. Behaviours add the game callbacks on top.
    /// Awake runs once, the first time the object is active in the hierarchy after the scene loaded.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    /// Runs before the component is freed, for components that were awoken.
    virtual void OnDestroy() {}

    /// Whether the component takes part in the frame (behaviours and switchable colliders).
    bool Enabled() const { return enabled; }
    void SetEnabled(bool _enabled);
    bool IsActiveAndEnabled() const;
    bool IsAwake() const { return awoken; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Transform;
    explicit Component(Transform* _self);
    using CloneFn = Component* (*)(const Component&, GameObject&);
    CloneFn cloneFn = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool onEnabledCalled = false; // OnEnable ran without a matching OnDisable
    bool destroyRequested = false;
};
