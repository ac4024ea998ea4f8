#pragma once
// GameObject: a named node of the scene with a transform and components. The scene owns every
// game object; the game object owns its components.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

class Scene;

class GameObject final : public Object {
    // Declared first: the transform below is made into it during construction.
    std::vector<std::unique_ptr<Component>> components; // [0] is the transform

public:
    /// Makes an active object at the root of the current scene (or under _parent).
    static GameObject* Create(std::string _name, Transform* _parent = nullptr);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform* const transform; // never none while the object lives

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    /// Activation runs OnEnable/OnDisable of the components whose state changes; deactivating
    /// also ends the routines and tweens of the behaviours below.
    void SetActive(bool _active);
    bool CompareTag(std::string_view _tag) const { return tag == _tag; }
    Scene& GetScene() const { return *scene; }

    template <class T, class... Args> T* AddComponent(Args&&... _args);
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent(bool _includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool _includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool _includeInactive = false) const;
    template <class T> std::vector<T*> GetComponents() const;
    size_t ComponentCount() const { return components.size(); }
    Component* ComponentAt(size_t _i) const { return components[_i].get(); }

    /// Keeps this root object when the scene unloads its objects.
    void DontDestroyOnLoad();
    bool SurvivesLoad() const { return dontDestroyOnLoad; }
    /// True from Destroy until the object is freed at the end of the frame.
    bool IsDestroying() const { return destroyRequested; }

private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    explicit GameObject(Scene& _scene, std::string _name);
    void Attach(std::unique_ptr<Component> _c, Component::CloneFn _clone);
    template <class T> static Component* CloneAs(const Component& _src, GameObject& _dst);

    Scene* scene;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool dontDestroyOnLoad = false;
    bool destroyRequested = false;
};

namespace detail {
/// The object a component being constructed attaches to (set by AddComponent and by cloning).
GameObject*& AttachingTo();
} // namespace detail

template <class T, class... Args> T* GameObject::AddComponent(Args&&... _args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    GameObject* previous = detail::AttachingTo();
    detail::AttachingTo() = this;
    auto c = std::make_unique<T>(std::forward<Args>(_args)...);
    detail::AttachingTo() = previous;
    T* raw = c.get();
    Component::CloneFn clone = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) clone = &CloneAs<T>;
    Attach(std::move(c), clone);
    return raw;
}

template <class T> Component* GameObject::CloneAs(const Component& _src, GameObject& _dst) {
    GameObject* previous = detail::AttachingTo();
    detail::AttachingTo() = &_dst;
    auto c = std::make_unique<T>(static_cast<const T&>(_src));
    detail::AttachingTo() = previous;
    Component* raw = c.get();
    _dst.Attach(std::move(c), &CloneAs<T>);
    return raw;
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInParent(bool _includeInactive) const {
    for (const Transform* t = transform; t; t = t->Parent()) {
        if (!_includeInactive && !t->gameObject->activeInHierarchy) continue;
        if (T* found = t->gameObject->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T> T* GameObject::GetComponentInChildren(bool _includeInactive) const {
    if (!_includeInactive && !activeInHierarchy) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (int i = 0; i < transform->ChildCount(); ++i)
        if (T* found = transform->GetChild(i)->gameObject->GetComponentInChildren<T>(_includeInactive))
            return found;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool _includeInactive) const {
    std::vector<T*> out;
    auto visit = [&](auto& self, const GameObject* go) -> void {
        if (!_includeInactive && !go->activeInHierarchy) return;
        for (T* c : go->GetComponents<T>())
            out.push_back(c);
        for (int i = 0; i < go->transform->ChildCount(); ++i)
            self(self, go->transform->GetChild(i)->gameObject);
    };
    visit(visit, this);
    return out;
}

// Component's lookups forward to its object.
template <class T> T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
template <class T> T* Component::GetComponentInParent(bool _inc) const {
    return gameObject->GetComponentInParent<T>(_inc);
}
template <class T> T* Component::GetComponentInChildren(bool _inc) const {
    return gameObject->GetComponentInChildren<T>(_inc);
}
