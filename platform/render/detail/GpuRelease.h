#pragma once
// GPU names whose owner (a mesh or a texture) is gone. The owner may die anywhere, with or
// without a graphics context current; the renderer frees the names at its next frame.
#include <cstdint>
#include <vector>

namespace detail {
struct GpuRelease {
    enum class Kind : uint8_t { VertexArray, Buffer, Texture };
    Kind kind;
    uint32_t name;
    uint64_t context;
};
/// Queues a name of the renderer _context for freeing; 0 names are ignored.
void QueueGpuRelease(GpuRelease::Kind _kind, uint32_t _name, uint64_t _context);
/// Hands the queue to the renderer and empties it (the vector keeps its capacity).
void TakeGpuReleases(std::vector<GpuRelease>& _out);
} // namespace detail
