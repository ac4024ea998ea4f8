#pragma once
// MeshRenderer: draws a mesh at its object's transform, one material per submesh.
//
// Meshes and materials are shared (std::shared_ptr): renderers drawing the same mesh with the
// same material are drawn together in one instanced batch, so a thousand coins cost as few draw
// calls as one. Either may be none: a renderer without a mesh draws nothing, a slot without a
// material is drawn with a plain grey one.
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <vector>

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& _other);
    ~MeshRenderer() override;

    std::shared_ptr<Mesh> mesh;
    /// One per submesh; extra slots are ignored, missing ones use the last material given.
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    /// Puts _material in every slot (one slot per submesh, at least one): a material swap.
    void SetMaterial(std::shared_ptr<Material> _material);
    /// The first slot's material, or none.
    std::shared_ptr<Material> SharedMaterial() const { return materials.empty() ? nullptr : materials[0]; }
    /// The material drawn for submesh _index, or none.
    const std::shared_ptr<Material>& MaterialFor(int _index) const;

    /// World bounds of the mesh at the current pose (an empty box at the position without a mesh).
    Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class GlRenderer;
    size_t registryIndex = size_t(-1);
};
