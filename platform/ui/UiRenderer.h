#pragma once
// UiRenderer: draws every canvas of a scene over what is on screen, in one batched pass: sprites
// and colour rectangles, text from the glyph atlas (smooth edges, outlines and shadows at any
// scale), alpha blending, scroll views clipped to their viewports. The 3D renderer calls Draw as
// its overlay pass, after the 3D scene, into the framebuffer that is bound; the two share only
// the GL context. GL state that Draw changes is put back before it returns.
#include <memory>

class Scene;

struct UiRendererStats {
    int drawCalls = 0;
    int quads = 0;
};

class UiRenderer {
public:
    /// Needs a current OpenGL 3.3 core (or OpenGL ES 3.0) context, which must outlive the
    /// renderer. None when the context cannot serve (the reason is logged).
    static std::unique_ptr<UiRenderer> Create();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Lays out and draws the active canvases of _scene onto a framebuffer of _width x _height
    /// pixels (the screen's size: screen points are its pixels).
    void Draw(Scene& _scene, int _width, int _height);
    /// What the last Draw sent to GL.
    UiRendererStats LastFrame() const;

private:
    UiRenderer();
    struct Impl;
    std::unique_ptr<Impl> impl;
};
