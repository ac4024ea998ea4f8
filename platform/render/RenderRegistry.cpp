/*
 * Keeps one render registry per scene in a single list, searched by the scene's serial number.
 * Asking with Of creates a missing entry, while Find only looks and may return null; an entry can
 * be dropped once its registry is empty.
 */
#include "platform/render/detail/RenderRegistry.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

#include <memory>
#include <utility>

namespace {
// Few scenes live at once (one in the game, one per test), so a short list serves.
std::vector<std::pair<uint64_t, std::unique_ptr<detail::RenderRegistry>>>& Registries() {
    static std::vector<std::pair<uint64_t, std::unique_ptr<detail::RenderRegistry>>> list;
    return list;
}
} // namespace

detail::RenderRegistry& detail::RenderRegistry::Of(const Scene& _scene) {
    if (RenderRegistry* r = Find(_scene)) return *r;
    // The list owns registries through pointers, so references handed out earlier survive its
    // growth.
    Registries().emplace_back(_scene.Serial(), std::make_unique<RenderRegistry>());
    return *Registries().back().second;
}

detail::RenderRegistry* detail::RenderRegistry::Find(const Scene& _scene) {
    for (auto& [serial, reg] : Registries())
        if (serial == _scene.Serial()) return reg.get();
    return nullptr;
}

void detail::RenderRegistry::ReleaseIfEmpty(const Scene& _scene) {
    auto& list = Registries();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].first == _scene.Serial() && list[i].second->Empty()) {
            list.erase(list.begin() + std::ptrdiff_t(i));
            return;
        }
}

// The first camera tagged MainCamera wins; without one the first in the list serves, and null
// means there are no cameras.
Camera* detail::RenderRegistry::MainCamera() const {
    for (Camera* c : cameras)
        if (c->gameObject->CompareTag("MainCamera")) return c;
    return cameras.empty() ? nullptr : cameras.front();
}
