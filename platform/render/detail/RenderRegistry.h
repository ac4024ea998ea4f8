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

    template <class T> static void AddOrdered(std::vector<T*>& _list, T* _item) {
        if (std::find(_list.begin(), _list.end(), _item) == _list.end()) _list.push_back(_item);
    }
    template <class T> static void RemoveOrdered(std::vector<T*>& _list, T* _item) {
        auto it = std::find(_list.begin(), _list.end(), _item);
        if (it != _list.end()) _list.erase(it);
    }
};
} // namespace detail
