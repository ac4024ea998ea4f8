#pragma once
// Mesh: triangles generated in code, shared between renderers through std::shared_ptr<Mesh>.
// A mesh may hold several submeshes (index ranges), one per material slot of its renderers.
//
// Local axes: y is up. A coin or a cylinder stands on its axis along y, so a coin with an
// identity rotation lies flat on a floor.
#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GlRenderer;

struct Vertex {
    Vector3 position{0, 0, 0};
    Vector3 normal{0, 1, 0};
    Vector2 uv{0, 0};
};

/// A range of the index list drawn with one material slot.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// An axis-aligned box.
struct Bounds {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
};

/// The raised rim of a coin: a flat ring around a recessed face, with a bevel on the outer edge.
struct CoinRimSettings {
    float rimWidth = 0.14f;  // fraction of the radius taken by the rim ring
    float rimHeight = 0.12f; // how far the rim stands above the face, as a fraction of the thickness
    float bevel = 0.2f;      // size of the outer bevel, as a fraction of the thickness
    /// Around the coin. 24 keep its outline within a third of a pixel of a circle at phone size
    /// (a coin about 70 pixels across), at half the triangles of 48.
    int segments = 24;
    /// Coins with fewer sides drawn in its place where it is small on screen, each while its
    /// outline still stays within a third of a pixel of a circle (see Mesh::lods).
    bool lods = true;
    /// The faces as fans of triangles about their centres, as coins were first drawn: many thin
    /// triangles meet in one pixel there, which multisampling shades again for each. Off: each
    /// face is a zigzag strip across its polygon, the same surface without that hot spot.
    bool centreFans = false;
};

struct RoundedBoxSettings {
    float radius = 0.05f; // of the rounded edges, at most half the smallest side
    int cornerSegments = 3;
};

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;

    /// Replaces the geometry. Indices out of range, or submeshes reaching past the index list,
    /// are refused with a log line and leave the mesh as it was. No submeshes: one for all indices.
    bool SetGeometry(std::vector<Vertex> _vertices, std::vector<uint32_t> _indices,
                     std::vector<SubMesh> _subMeshes = {});
    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    const std::vector<SubMesh>& SubMeshes() const { return subMeshes; }
    int SubMeshCount() const { return static_cast<int>(subMeshes.size()); }
    /// Local bounds of all vertices.
    const Bounds& LocalBounds() const { return bounds; }
    /// Rises with every geometry change, so the renderer knows when to upload again.
    uint32_t Version() const { return version; }
    /// A cheaper mesh with the same outline, drawn in this one's place into the shadow map (its
    /// first submesh stands for all of this mesh's); none: the mesh itself casts the shadow.
    std::shared_ptr<const Mesh> shadowMesh;
    /// Cheaper stand-ins drawn in this mesh's place while it is small on screen, from the most
    /// detailed to the least: each is drawn while the radius of this mesh's bounding sphere covers
    /// at most maxScreenRadius pixels. Each has this mesh's submeshes; its own shadowMesh is used
    /// in the shadow map. None: the mesh is always drawn itself.
    struct Lod {
        std::shared_ptr<const Mesh> mesh;
        float maxScreenRadius = 0; // pixels
    };
    std::vector<Lod> lods;

    // --- shapes, all centred on the local origin ---
    /// A coin lying flat: faces up and down (y), a raised rim with a bevelled outer edge on both
    /// faces. The faces and the rim map the coin's disc onto the unit square (seen from above);
    /// the outer edge uses the square's corner (0, 0), so a face texture leaves the edge plain.
    /// One submesh.
    static std::shared_ptr<Mesh> Coin(float _radius, float _thickness, const CoinRimSettings& _rim = {});
    static std::shared_ptr<Mesh> Box(const Vector3& _size);
    static std::shared_ptr<Mesh> RoundedBox(const Vector3& _size, const RoundedBoxSettings& _settings = {});
    static std::shared_ptr<Mesh> Sphere(float _radius, int _segments = 24);
    /// Along y: _height is the whole length, caps included.
    static std::shared_ptr<Mesh> Capsule(float _radius, float _height, int _segments = 24);
    /// Along y, with flat caps.
    static std::shared_ptr<Mesh> Cylinder(float _radius, float _height, int _segments = 32);
    /// In the xz plane: _radius to the tube's centre line, _tubeRadius of the tube.
    static std::shared_ptr<Mesh> Torus(float _radius, float _tubeRadius, int _segments = 32,
                                       int _tubeSegments = 16);

    /// One part of a merged mesh: a mesh placed by a local matrix.
    struct Part {
        std::shared_ptr<const Mesh> mesh;
        Matrix4 placement{1};
    };
    /// Joins the parts into one mesh (for toys made of several shapes). With _keepSubMeshes every
    /// part's submeshes stay separate material slots, in part order; else all share one slot.
    static std::shared_ptr<Mesh> Merge(const std::vector<Part>& _parts, bool _keepSubMeshes = false);

private:
    friend class GlRenderer;
    static std::shared_ptr<Mesh> CoinOfSides(float _radius, float _thickness, const CoinRimSettings& _rim,
                                             int _sides);
    /// The GPU copy, made and kept by the renderer: opaque names of the graphics API, 0 for none.
    struct GpuHandle {
        uint32_t vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        uint32_t uploadedVersion = 0;
        uint64_t context = 0; // the renderer that made them; names from another one are stale
    };
    mutable GpuHandle gpu;

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    Bounds bounds;
    uint32_t version = 0;
};
