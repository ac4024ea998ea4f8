/*
 * Keeps a renderer listed in its scene's registry while it is enabled, and works out the material
 * and world box that go with its mesh. registryIndex holds its place in that list, with size_t(-1)
 * for not listed, so a repeated enable or disable does nothing. The destructor disables too, so no
 * dead pointer stays in the list.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/detail/RenderRegistry.h"

// registryIndex is left at size_t(-1): the copy is not in the list until its own OnEnable.
MeshRenderer::MeshRenderer(const MeshRenderer& _other)
    : Component(_other), mesh(_other.mesh), materials(_other.materials), castShadows(_other.castShadows),
      receiveShadows(_other.receiveShadows) {}

MeshRenderer::~MeshRenderer() {
    OnDisable();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> _material) {
    const size_t slots =
        mesh ? std::max<size_t>(1, size_t(mesh->SubMeshCount())) : std::max<size_t>(1, materials.size());
    materials.assign(slots, std::move(_material));
}

const std::shared_ptr<Material>& MeshRenderer::MaterialFor(int _index) const {
    static const std::shared_ptr<Material> none;
    if (materials.empty()) return none;
    // Clamps at both ends: with two materials, index 5 gives the second and -1 the first.
    return materials[std::min(size_t(std::max(_index, 0)), materials.size() - 1)];
}

Bounds MeshRenderer::WorldBounds() const {
    const Matrix4 m = transform->LocalToWorld();
    if (!mesh || mesh->Vertices().empty()) {
        const Vector3 p(m[3]);
        return {p, p};
    }
    const Bounds& lb = mesh->LocalBounds();
    // The box of the transformed box: centre moved, extents through the absolute matrix.
    const Vector3 c(m * Vector4(lb.Center(), 1));
    const Vector3 e = lb.Size() * 0.5f;
    // Absolute columns give the widest reach on each world axis: half extents of 0.5 turned 45
    // degrees about y reach about 0.707 in x and z.
    const glm::mat3 a(glm::abs(Vector3(m[0])), glm::abs(Vector3(m[1])), glm::abs(Vector3(m[2])));
    const Vector3 we = a * e;
    return {c - we, c + we};
}

void MeshRenderer::OnEnable() {
    if (registryIndex != size_t(-1)) return;
    auto& list = detail::RenderRegistry::Of(gameObject->GetScene()).renderers;
    registryIndex = list.size();
    list.push_back(this);
}

void MeshRenderer::OnDisable() {
    if (registryIndex == size_t(-1)) return;
    auto* reg = detail::RenderRegistry::Find(gameObject->GetScene());
    if (reg) {
        auto& list = reg->renderers;
        // The last entry fills the gap and must learn its new index, or its own removal would take
        // out another renderer.
        list[registryIndex] = list.back();
        list[registryIndex]->registryIndex = registryIndex;
        list.pop_back();
        detail::RenderRegistry::ReleaseIfEmpty(gameObject->GetScene());
    }
    registryIndex = size_t(-1);
}
