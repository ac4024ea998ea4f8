#pragma once
// Per-scene lists of what can be seen, kept by the components themselves as they are enabled and
// disabled (and so as their objects are activated, deactivated and freed). Drawing, Camera::Main
// and the particle effects read these lists and never search the scene.
#include <algorithm>
#include <cstdint>
#include <vector>

class Scene;
class Camera;
class MeshRenderer;
class Light;
class ParticleSystem;

namespace detail {
struct RenderRegistry {
    std::vector<Camera*> cameras;           // in the order they were enabled
    std::vector<Light*> lights;             // in the order they were enabled
    std::vector<MeshRenderer*> renderers;   // unordered: each renderer knows its index
    std::vector<ParticleSystem*> particles; // in the order they were enabled

    bool Empty() const { return cameras.empty() && lights.empty() && renderers.empty() && particles.empty(); }

    /// The lists of _scene, made on first use.
    static RenderRegistry& Of(const Scene& _scene);
    /// The lists of _scene, or none when nothing of it was ever enabled.
    static RenderRegistry* Find(const Scene& _scene);
    /// Forgets _scene's lists once they are empty.
    static void ReleaseIfEmpty(const Scene& _scene);

    /// The camera that draws the scene: the first tagged "MainCamera", else the first enabled;
    /// none without one.
    Camera* MainCamera() const;

    /// Puts _item on the list _list of its scene's registry, after those enabled before it;
    /// _enlisted (the component's own flag) keeps it from going on twice.
    template <class T>
    static void Enlist(const Scene& _scene, std::vector<T*> RenderRegistry::*_list, T* _item,
                       bool& _enlisted) {
        if (_enlisted) return;
        _enlisted = true;
        AddOrdered(Of(_scene).*_list, _item);
    }
    /// Takes _item off again, and forgets the registry once it is empty.
    template <class T>
    static void Delist(const Scene& _scene, std::vector<T*> RenderRegistry::*_list, T* _item,
                       bool& _enlisted) {
        if (!_enlisted) return;
        _enlisted = false;
        if (RenderRegistry* reg = Find(_scene)) {
            RemoveOrdered(reg->*_list, _item);
            ReleaseIfEmpty(_scene);
        }
    }

    template <class T> static void AddOrdered(std::vector<T*>& _list, T* _item) {
        if (std::find(_list.begin(), _list.end(), _item) == _list.end()) _list.push_back(_item);
    }
    template <class T> static void RemoveOrdered(std::vector<T*>& _list, T* _item) {
        auto it = std::find(_list.begin(), _list.end(), _item);
        if (it != _list.end()) _list.erase(it);
    }
};
} // namespace detail
