#pragma once
// The OpenGL entry points of the engine's renderers: desktop OpenGL 3.3 core through libepoxy, or
// OpenGL ES 3.0 (WebGL 2) in the web build. Private to platform/: no game header includes it.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace gl_detail {
/// True on desktop OpenGL, false on OpenGL ES (the shaders then take the ES 3.00 header).
inline bool IsDesktopGl() {
#if defined(__EMSCRIPTEN__)
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}
/// The context's version as major * 10 + minor (33 for 3.3, 30 for ES 3.0).
inline int GlVersion() {
#if defined(__EMSCRIPTEN__)
    return 30;
#else
    return epoxy_gl_version();
#endif
}
} // namespace gl_detail
