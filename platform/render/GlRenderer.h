#pragma once
// GlRenderer: draws a scene from Camera::Main() into its window with one directional light and
// soft shadows, then runs the overlay passes (the HUD) on top.
//
// Renderers that share a mesh and a material are drawn in one instanced draw call, so the
// number of draw calls does not grow with the number of coins. The frame is drawn with high
// dynamic range and multisampling, then tone-mapped with a glow around bright parts.
//
// Needs the window's graphics context: make it after the window and destroy it before (asserted).
#include <cstdint>
#include <functional>
#include <memory>

class Scene;
class Window;

struct RendererSettings {
    int shadowMapSize = 2048;
    int msaaSamples = 4; // 0 or 1: none
    /// Tone mapping, glow and vignette; without it the scene is drawn straight to the window.
    bool postProcess = true;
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
