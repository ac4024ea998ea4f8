#pragma once
// The renderer's shader programs as source text. Bodies are written once for both desktop
// GLSL 3.30 and GLSL ES 3.00 (phones); WithHeader adds the version line of either.
#include <string>
#include <vector>

namespace detail {
struct ShaderSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};
/// Every program the renderer builds on both desktop OpenGL and OpenGL ES.
const std::vector<ShaderSource>& AllShaderSources();
/// The programs it builds on desktop OpenGL only (they need more than GLSL ES 3.00 offers).
const std::vector<ShaderSource>& DesktopShaderSources();
/// The source with its version and precision lines for desktop (false) or ES (true), then
/// _defines (whole lines, such as "#define X\n").
std::string WithHeader(const char* _body, bool _es, const std::string& _defines = {});
} // namespace detail
