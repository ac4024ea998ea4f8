#pragma once
// Building a GL shader program, for the engine's two GL users (the 3D renderer and the HUD
// overlay). Internal to the engine: game code never includes it. Needs a current GL context.
#include <string>

namespace gl_detail {
/// Compiles _vertex and _fragment and links them. Returns the program's name, or 0 with the
/// compiler's or linker's message in _log; nothing is left behind on failure.
unsigned BuildProgram(const std::string& _vertex, const std::string& _fragment, std::string& _log);
} // namespace gl_detail
