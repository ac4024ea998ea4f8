/*
 * Builds game objects around a transform that exists from construction, and hands later components
 * and activity changes to the scene. The object owns its components through the components vector,
 * while the transform pointer only refers to the first entry.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Assert.h"
#include "platform/core/Scene.h"

namespace {
Transform* MakeTransform(GameObject* _owner, std::vector<std::unique_ptr<Component>>& _components) {
    // The earlier target is put back afterwards, so making an object while another is being built
    // does not redirect that one's components.
    GameObject* previous = detail::AttachingTo();
    detail::AttachingTo() = _owner;
    auto t = std::make_unique<Transform>();
    detail::AttachingTo() = previous;
    Transform* raw = t.get();
    _components.push_back(std::move(t));
    return raw;
}
} // namespace

GameObject::GameObject(Scene& _scene, std::string _name)
    : name(std::move(_name)), transform(MakeTransform(this, components)), scene(&_scene) {}

GameObject::~GameObject() {
    // Components go last-added first, the transform last.
    while (!components.empty())
        components.pop_back();
}

GameObject* GameObject::Create(std::string _name, Transform* _parent) {
    return Scene::Current().CreateObject(std::move(_name), _parent);
}

void GameObject::Attach(std::unique_ptr<Component> _c, Component::CloneFn _clone) {
    _c->cloneFn = _clone;
    Component& c = *_c;
    components.push_back(std::move(_c));
    scene->OnComponentAttached(c);
}

void GameObject::SetActive(bool _active) {
    if (activeSelf == _active) return;
    activeSelf = _active;
    const Transform* p = transform->Parent();
    // A root has no parent to hold it inactive, so it counts as being under an active one.
    scene->ActivateHierarchy(*this, p ? p->gameObject->ActiveInHierarchy() : true);
}

void GameObject::DontDestroyOnLoad() {
    CP_ASSERT(transform->Parent() == nullptr, "only root objects survive a load");
    dontDestroyOnLoad = true;
}
