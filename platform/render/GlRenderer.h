#pragma once
// GlRenderer: draws a scene from Camera::Main() into its window with one directional light and
// soft shadows, then runs the overlay passes (the HUD) on top.
//
// Renderers that share a mesh and a material are drawn in one instanced draw call, so the
// number of draw calls does not grow with the number of coins. The frame is drawn with high
// dynamic range and multisampling, then tone-mapped with a glow around bright parts.
//
// Needs the window's graphics context: make it after the window and destroy it before (asserted).
#include "platform/core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Scene;
class Window;
class Mesh;
struct Material;

/// How a mesh is pictured on its own (an icon of a toy): seen along +z through an orthographic
/// view fitted to the mesh, on a transparent background, lit by one light and a plain ambient.
struct SnapshotSettings {
    int width = 128, height = 128; // pixels, 1 to 2048
    /// Turns the mesh in front of the camera (the camera looks along +z, screen up is +y).
    Quaternion rotation{1, 0, 0, 0};
    /// Empty space around the mesh, as a fraction of the picture.
    float margin = 0.06f;
    /// The direction the light travels, in the camera's world.
    Vector3 lightDirection{0.45f, -0.6f, 0.65f};
    Color lightColor{1, 0.97f, 0.92f};
    float lightIntensity = 2.6f;
    Color ambientSky{0.62f, 0.64f, 0.72f}, ambientGround{0.3f, 0.26f, 0.24f};
    float ambientIntensity = 1;
    float exposure = 1.1f;
};

/// An RGBA picture, 4 bytes a pixel, row 0 at the top; alpha is the mesh's coverage, colours are
/// not premultiplied. Empty when it could not be made.
struct SnapshotImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool Empty() const { return rgba.empty(); }
};

struct RendererSettings {
    int shadowMapSize = 2048;
    int msaaSamples = 4; // 0 or 1: none
    /// Tone mapping, glow and vignette; without it the scene is drawn straight to the window.
    bool postProcess = true;
    /// Meshes' cheaper stand-ins (Mesh::lods) drawn where they are small on screen.
    bool lods = true;
    /// Soft shadows from 9 filtered taps spread over the footprint the 16 of the first shading
    /// covered, and face relief from two height reads in place of four. Off: the first shading.
    bool cheapShading = true;
    /// The opaque surfaces of a batch drawn nearest first, so the depth test spares hidden pixels
    /// their shading; see-through ones farthest first, so they blend in order. Off: in the order
    /// the renderers were made.
    bool depthSort = true;
    /// Multisampling resolved by a pass of the renderer's own (desktop OpenGL), whose shader the
    /// driver's cache keeps between runs; off (and on OpenGL ES): by the driver's blit.
    bool ownResolve = true;
};

class GlRenderer {
public:
    explicit GlRenderer(Window& _window, const RendererSettings& _settings = {});
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Draws _scene at the window's drawable size. Without a camera the frame is cleared to black
    /// and only the overlays are drawn.
    void Render(const Scene& _scene);

    /// Drawn after the scene, in the order added, with the window's framebuffer bound and a
    /// viewport of the drawable size (width, height in pixels). Returns an id for removal.
    using OverlayPass = std::function<void(int _width, int _height)>;
    int AddOverlayPass(OverlayPass _pass);
    void RemoveOverlayPass(int _id);

    /// Renders _mesh with _materials (one per submesh, as a MeshRenderer takes them) offscreen and
    /// reads the picture back. Leaves the window's drawing as it was; costs a few milliseconds.
    SnapshotImage Snapshot(const Mesh& _mesh, const std::vector<std::shared_ptr<Material>>& _materials,
                           const SnapshotSettings& _settings = {});

    /// Draw calls of the last Render (scene, shadows, effects and post-processing; not overlays).
    int DrawCalls() const { return drawCalls; }
    /// Mesh renderers drawn in the last Render.
    int DrawnRenderers() const { return drawnRenderers; }

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
    int drawCalls = 0;
    int drawnRenderers = 0;
};
