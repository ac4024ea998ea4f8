/*
 * Builds triangle meshes for coins, boxes and round shapes, checks them, and queues their graphics
 * objects for release. Round shapes describe a profile that Lathe turns about the y axis, while
 * boxes lay out a grid per face; both collect vertices and indices in a Builder, whose Finish
 * passes them to SetGeometry. Merge gathers the geometry of existing meshes and ends in
 * SetGeometry too, so that is where arrays are checked, bounds computed and the version raised. A
 * dying mesh puts its graphics names in one process-wide queue, which TakeGpuReleases empties into
 * the caller's list.
 */
#include "platform/render/Mesh.h"

#include "platform/core/Log.h"
#include "platform/render/detail/GpuRelease.h"

#include <algorithm>
#include <cmath>

namespace {
std::vector<detail::GpuRelease>& ReleaseQueue() {
    static std::vector<detail::GpuRelease> queue;
    return queue;
}

// Triangles are wound counter-clockwise seen from outside (right-handed: the cross product of
// the first two edges points out of the surface).
struct Builder {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    // Returns the new vertex's index, which stays valid because vertices are only ever appended.
    uint32_t Add(const Vector3& _p, const Vector3& _n, const Vector2& _uv) {
        vertices.push_back({_p, _n, _uv});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void Tri(uint32_t _a, uint32_t _b, uint32_t _c) { indices.insert(indices.end(), {_a, _b, _c}); }
    void Quad(uint32_t _a, uint32_t _b, uint32_t _c, uint32_t _d) { // a b c d counter-clockwise
        Tri(_a, _b, _c);
        Tri(_a, _c, _d);
    }
    // Moves the arrays out, so the builder is spent afterwards. SetGeometry's result is not passed
    // on: a refused shape still comes back as a mesh, without the geometry.
    std::shared_ptr<Mesh> Finish(const char* _name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = _name;
        mesh->SetGeometry(std::move(vertices), std::move(indices));
        return mesh;
    }
};

// A point of a profile turned about the y axis: radius, height, and the normal in the (r, y) plane.
struct ProfilePoint {
    float r, y;
    // Need not have unit length, since Lathe normalizes it, but must not be zero.
    float nr, ny;
    float v = 0; // texture v along the profile (cylindrical mapping)
};
// The planar modes project the texture straight down the y axis, with u mirrored for the
// underside; Corner gives every vertex (0, 0), so the whole strip takes one spot of the texture.
enum class UvMode { Cylindrical, PlanarTop, PlanarBottom, Corner };

// Turns each strip of profile points about y; points of one strip share smooth normals, strips
// meet at hard edges. Profiles run from the top down, so the surface faces outwards.
void Lathe(Builder& _b, const std::vector<ProfilePoint>& _strip, int _segments, UvMode _uv,
           float _uvRadius = 1) {
    // Lets several strips share one builder: this strip's indices count from the vertices already
    // there.
    const uint32_t base = static_cast<uint32_t>(_b.vertices.size());
    const int rows = static_cast<int>(_strip.size());
    // Runs to _segments inclusive, so the first column is repeated at the full turn. The repeat
    // has the same position but u = 1 instead of 0; without it the last segment would squeeze the
    // whole texture backwards into itself.
    for (int j = 0; j <= _segments; ++j) {
        const float a = 2 * Math::pi * static_cast<float>(j) / static_cast<float>(_segments);
        const float c = std::cos(a), s = std::sin(a);
        for (const ProfilePoint& p : _strip) {
            const Vector3 pos(p.r * c, p.y, p.r * s);
            const Vector3 n = glm::normalize(Vector3(p.nr * c, p.ny, p.nr * s));
            Vector2 uv{0, 0};
            switch (_uv) {
            case UvMode::Cylindrical:
                uv = {static_cast<float>(j) / static_cast<float>(_segments), p.v};
                break;
            case UvMode::PlanarTop:
                uv = {0.5f + pos.x / (2 * _uvRadius), 0.5f - pos.z / (2 * _uvRadius)};
                break;
            case UvMode::PlanarBottom:
                uv = {0.5f - pos.x / (2 * _uvRadius), 0.5f - pos.z / (2 * _uvRadius)};
                break;
            case UvMode::Corner:
                uv = {0, 0};
                break;
            }
            _b.Add(pos, n, uv);
        }
    }
    for (int j = 0; j < _segments; ++j)
        for (int k = 0; k + 1 < rows; ++k) {
            // Vertices lie column by column, one column of rows points per angle. With 3 rows,
            // point 1 of column 2 is base + 7, and its neighbour at the next angle is base + 10.
            const uint32_t a = base + static_cast<uint32_t>(j * rows + k);
            const uint32_t b = a + 1;                           // next profile point, same angle
            const uint32_t c = a + static_cast<uint32_t>(rows); // same profile point, next angle
            const uint32_t d = c + 1;
            // Degenerate quads at the axis would add zero-area triangles: skip the collapsed half.
            if (_strip[static_cast<size_t>(k)].r > 0) _b.Tri(a, c, b);
            // This triangle has its edge b-d on the lower point's circle, so it vanishes when that
            // radius is 0; the one above has a-c on the upper circle. A quad touching the axis
            // thus keeps exactly one triangle.
            if (_strip[static_cast<size_t>(k) + 1].r > 0) _b.Tri(b, c, d);
        }
}

// A flat polygon of _segments corners on the circle of _radius at height _y, facing up (_ny > 0)
// or down. A fan about the centre would crowd every triangle into the centre's pixel: here the
// centre joins four quarter points only, and each quarter's segment zigzags across itself.
void FlatDisc(Builder& _b, float _radius, float _y, float _ny, int _segments, UvMode _uv, float _uvRadius) {
    const uint32_t base = static_cast<uint32_t>(_b.vertices.size());
    const Vector3 n(0, _ny > 0 ? 1.f : -1.f, 0);
    auto add = [&](const Vector3& _pos) {
        const Vector2 uv = _uv == UvMode::PlanarTop
                               ? Vector2{0.5f + _pos.x / (2 * _uvRadius), 0.5f - _pos.z / (2 * _uvRadius)}
                               : Vector2{0.5f - _pos.x / (2 * _uvRadius), 0.5f - _pos.z / (2 * _uvRadius)};
        _b.Add(_pos, n, uv);
    };
    for (int j = 0; j < _segments; ++j) {
        const float a = 2 * Math::pi * static_cast<float>(j) / static_cast<float>(_segments);
        add({_radius * std::cos(a), _y, _radius * std::sin(a)});
    }
    add({0, _y, 0});
    const uint32_t centre = base + static_cast<uint32_t>(_segments);
    // The modulo closes the circle: the last quarter ends at corner _segments, which is corner 0.
    auto corner = [&](int _j) { return base + static_cast<uint32_t>(_j % _segments); };
    auto tri = [&](uint32_t _i, uint32_t _j, uint32_t _k) {
        const Vector3 a = _b.vertices[_i].position, b = _b.vertices[_j].position,
                      c = _b.vertices[_k].position;
        // The zigzag below and the two facings give corners in varying order, so the winding is
        // settled here by comparing the triangle's own normal with n.
        if (glm::dot(glm::cross(b - a, c - a), n) < 0) std::swap(_j, _k); // wound to face out
        _b.Tri(_i, _j, _k);
    };
    // Needs at least 4 segments, or a quarter would have no corners of its own. With 12, the first
    // quarter spans corners 0 to 3: the centre triangle takes 0 and 3, then come (0, 1, 3) and (1,
    // 2, 3). Each quarter yields as many triangles as it has segments, so the disc has _segments
    // in all.
    for (int q = 0; q < 4; ++q) {
        int lo = q * _segments / 4, hi = (q + 1) * _segments / 4;
        tri(centre, corner(lo), corner(hi));
        // Alternating the end that advances keeps the triangles from all sharing one corner, which
        // would only move the crowding from the centre to the edge.
        for (bool fromLow = true; hi - lo >= 2; fromLow = !fromLow) {
            if (fromLow) {
                tri(corner(lo), corner(lo + 1), corner(hi));
                ++lo;
            } else {
                tri(corner(lo), corner(hi - 1), corner(hi));
                --hi;
            }
        }
    }
}

ProfilePoint Flat(float _r, float _y, float _ny) {
    return {_r, _y, 0, _ny};
}

bool SizeOk(float _v, const char* _what) {
    // The comparison is false for NaN, so that is refused here as well as zero and negative sizes.
    if (_v > 0 && Math::IsFinite(_v)) return true;
    Log::Warning(std::string("mesh refused: ") + _what + " must be positive and finite");
    return false;
}
int Clamp(int _v, int _lo, int _hi) {
    return std::clamp(_v, _lo, _hi);
}
} // namespace

// Name 0 is what a mesh holds for an object that was never created, so it is dropped. The context
// travels along because a name means something only within the context that made it.
void detail::QueueGpuRelease(GpuRelease::Kind _kind, uint32_t _name, uint64_t _context) {
    if (_name != 0) ReleaseQueue().push_back({_kind, _name, _context});
}
void detail::TakeGpuReleases(std::vector<GpuRelease>& _out) {
    _out.clear();
    // Swapping after the clear leaves the queue empty, so each release is handed out once, and the
    // two vectors trade their storage instead of copying.
    _out.swap(ReleaseQueue());
}

Mesh::~Mesh() {
    using K = detail::GpuRelease::Kind;
    // Only queues the names and makes no graphics calls, so a mesh can be destroyed while no
    // graphics context is current.
    detail::QueueGpuRelease(K::VertexArray, gpu.vertexArray, gpu.context);
    detail::QueueGpuRelease(K::Buffer, gpu.vertexBuffer, gpu.context);
    detail::QueueGpuRelease(K::Buffer, gpu.indexBuffer, gpu.context);
}

bool Mesh::SetGeometry(std::vector<Vertex> _vertices, std::vector<uint32_t> _indices,
                       std::vector<SubMesh> _subMeshes) {
    // All checks run before the first member is assigned: a refused call leaves the old geometry,
    // bounds and version untouched.
    const size_t n = _vertices.size();
    if (_indices.size() % 3 != 0 ||
        std::any_of(_indices.begin(), _indices.end(), [n](uint32_t i) { return i >= n; })) {
        Log::Warning("mesh '" + name + "' refused: indices must form triangles of existing vertices");
        return false;
    }
    // The sum is made in 64 bits because in 32 it could wrap: 4294967295 + 3 would become 2 and
    // pass the test.
    for (const SubMesh& s : _subMeshes)
        if (uint64_t(s.firstIndex) + s.indexCount > _indices.size()) {
            Log::Warning("mesh '" + name + "' refused: a submesh reaches past the index list");
            return false;
        }
    for (const Vertex& v : _vertices)
        if (!Math::IsFinite(v.position) || !Math::IsFinite(v.normal)) {
            Log::Warning("mesh '" + name + "' refused: a vertex is not finite");
            return false;
        }
    // Without submeshes the whole index list becomes one. This must happen before _indices is
    // moved from, as it reads its size.
    if (_subMeshes.empty()) _subMeshes.push_back({0, static_cast<uint32_t>(_indices.size())});
    vertices = std::move(_vertices);
    indices = std::move(_indices);
    subMeshes = std::move(_subMeshes);
    bounds = {};
    if (!vertices.empty()) {
        // Starts from a real vertex, not the origin, so the box of a mesh lying far from the
        // origin does not stretch to include it. An empty mesh keeps the default bounds.
        bounds.min = bounds.max = vertices[0].position;
        for (const Vertex& v : vertices) {
            bounds.min = glm::min(bounds.min, v.position);
            bounds.max = glm::max(bounds.max, v.position);
        }
    }
    // Raised only on success, so a changed number tells a holder of derived data that the geometry
    // was replaced.
    ++version;
    return true;
}

// ---------------------------------------------------------------- shapes

std::shared_ptr<Mesh> Mesh::Coin(float _radius, float _thickness, const CoinRimSettings& _rim) {
    if (!SizeOk(_radius, "coin radius") || !SizeOk(_thickness, "coin thickness")) return Box(Vector3(0.1f));
    const int seg = Clamp(_rim.segments, 8, 256);
    auto mesh = CoinOfSides(_radius, _thickness, _rim, seg);
    if (!_rim.lods) return mesh;
    // A polygon of n sides strays r (1 - cos(pi / n)) from its circle of r pixels: each stand-in
    // serves while that stays within a third of a pixel. Thresholds are for the bounding sphere.
    const float sphere = glm::length(mesh->LocalBounds().Size()) * 0.5f / _radius;
    for (int sides = seg * 2 / 3; sides >= 8; sides = sides * 3 / 4) {
        const float outline = (1.f / 3.f) / (1.f - std::cos(Math::pi / float(sides)));
        auto lod = CoinOfSides(_radius, _thickness, _rim, sides);
        lod->name = "Coin " + std::to_string(sides);
        lod->shadowMesh = mesh->shadowMesh;
        mesh->lods.push_back({lod, outline * sphere});
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::CoinOfSides(float _radius, float _thickness, const CoinRimSettings& _rim,
                                        int _sides) {
    const int seg = _sides;
    const float R = _radius, h = _thickness * 0.5f;
    // The clamps keep the profile from crossing itself. A bevel of at most 0.45 of the thickness
    // leaves a side wall between the two bevels, a rim height of at most 0.4 keeps the two faces
    // apart, and a ring width of at most 0.6 R leaves a face.
    const float b = std::clamp(_rim.bevel, 0.f, 0.45f) * _thickness;    // outer bevel
    const float e = std::clamp(_rim.rimHeight, 0.f, 0.4f) * _thickness; // rim above the face
    const float w = std::clamp(_rim.rimWidth, 0.02f, 0.6f) * R;         // rim ring width
    const float ri = std::max(R - w, 0.f);                              // face radius
    // The wall's run is at most 0.4 of the ring width, so some of the ring is left for the flat
    // top and the bevel.
    const float slope = std::min(e, w * 0.4f);                          // inner wall run
    const float rimInner = ri + slope;
    // On a thick coin with a narrow rim the bevel could reach inwards past the inner wall; it is
    // made to start no nearer the centre than the wall's top. With R 1, b 0.02 and rimInner 0.82
    // it starts at 0.98.
    const float bevelStart = std::max(R - b, rimInner);
    const float face = h - e;

    Builder bld;
    for (int side = 0; side < 2; ++side) {
        // The top side as given; the bottom is its mirror image in y.
        const UvMode uv = side == 0 ? UvMode::PlanarTop : UvMode::PlanarBottom;
        auto strip = [&](std::vector<ProfilePoint> _pts) {
            if (side == 1) { // mirrored: flip heights and normals, and run the other way to face out
                for (auto& p : _pts)
                    p.y = -p.y, p.ny = -p.ny;
                std::reverse(_pts.begin(), _pts.end());
            }
            Lathe(bld, _pts, seg, uv, R);
        };
        // The face, recessed below the rim.
        if (_rim.centreFans || ri <= 0)
            strip({Flat(0, face, 1), Flat(ri, face, 1)});
        else
            FlatDisc(bld, ri, side == 0 ? face : -face, side == 0 ? 1.f : -1.f, seg, uv, R);
        // With no rim height, slope is 0 too, and normalizing the zero vector would give NaN
        // normals that SetGeometry refuses. The face and ring then simply lie in one plane.
        if (e > 0) {
            // The rim's inner wall, facing the centre and up.
            const Vector2 n = glm::normalize(Vector2(-e, slope));
            strip({{ri, face, n.x, n.y}, {rimInner, h, n.x, n.y}});
        }
        strip({Flat(rimInner, h, 1), Flat(bevelStart, h, 1)});
        // The bevel: normals turn from up to outwards, so its light rolls like a rounded edge.
        if (b > 0) strip({{bevelStart, h, 0, 1}, {R, h - b, 1, 0}});
    }
    // The side wall is its own mirror image, so it is made once, outside the loop.
    Lathe(bld, {{R, h - b, 1, 0}, {R, -(h - b), 1, 0}}, seg, UvMode::Corner);
    auto mesh = bld.Finish("Coin");
    // The shadow map sees only the outline: a plain disc of the coin's size and fewer sides.
    mesh->shadowMesh = Cylinder(_radius, _thickness, std::max(8, seg * 2 / 3));
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Box(const Vector3& _size) {
    // Taking absolute sizes keeps the faces turned outwards; a negative size would mirror the box
    // and reverse its winding.
    const Vector3 h = glm::abs(_size) * 0.5f;
    Builder b;
    // Each face: its normal and two in-plane axes u, v with u x v = normal.
    const Vector3 axes[6][3] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    for (const auto& f : axes) {
        const Vector3 n = f[0], u = f[1], v = f[2];
        uint32_t idx[4];
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i) {
            // The product is per component, scaling a corner of the cube from -1 to 1 to the half
            // sizes. Corners are not shared between faces, so each face keeps its own flat normal.
            const Vector3 p = (n + u * corners[i][0] + v * corners[i][1]) * h;
            idx[i] = b.Add(p, n, {corners[i][0] * 0.5f + 0.5f, corners[i][1] * 0.5f + 0.5f});
        }
        b.Quad(idx[0], idx[1], idx[2], idx[3]);
    }
    return b.Finish("Box");
}

std::shared_ptr<Mesh> Mesh::RoundedBox(const Vector3& _size, const RoundedBoxSettings& _settings) {
    const Vector3 h = glm::abs(_size) * 0.5f;
    // Limited to the smallest half size so opposite roundings cannot overlap. A zero or negative
    // radius, or a box flat along one axis, ends up as a plain Box.
    const float r = std::clamp(_settings.radius, 0.f, std::min({h.x, h.y, h.z}));
    if (r <= 0) return Box(_size);
    const int cs = Clamp(_settings.cornerSegments, 1, 16);
    const Vector3 inner = h - Vector3(r);
    // Grid coordinates along one face axis (-1..1 of the half size), dense in the rounded ends.
    auto coords = [&](float _half, float _in) {
        // With half 1, radius 0.2 and 2 corner segments the values are -1, -0.94, -0.8, 0.8, 0.94
        // and 1: the flat middle is a single step.
        std::vector<float> c;
        for (int k = 0; k <= cs; ++k)
            c.push_back(-_in - r * std::cos(Math::pi * 0.5f * float(k) / float(cs)));
        for (int k = 0; k <= cs; ++k)
            c.push_back(_in + r * std::sin(Math::pi * 0.5f * float(k) / float(cs)));
        for (float& x : c)
            x /= _half;
        return c;
    };
    Builder b;
    const Vector3 axes[6][3] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    for (const auto& f : axes) {
        const Vector3 n = f[0], u = f[1], v = f[2];
        // The dot product with the absolute axis picks the half size along it: u = (0, 0, -1)
        // gives h.z.
        const float hu = glm::dot(glm::abs(u), h), hv = glm::dot(glm::abs(v), h);
        const auto cu = coords(hu, glm::dot(glm::abs(u), inner)),
                   cv = coords(hv, glm::dot(glm::abs(v), inner));
        const uint32_t base = static_cast<uint32_t>(b.vertices.size());
        for (float y : cv)
            for (float x : cu) {
                const Vector3 p = n * glm::dot(glm::abs(n), h) + u * (x * hu) + v * (y * hv);
                // The nearest point of the inner box, which is smaller by r on every side. Pushing
                // it out by r towards p rounds the edge: with half sizes 1 and r 0.2, p = (1, 1,
                // 0) gives q = (0.8, 0.8, 0) and lands at (0.94, 0.94, 0). The neighbouring face
                // gets the same position and normal there, so no seam shows.
                const Vector3 q = glm::clamp(p, -inner, inner);
                const Vector3 d = p - q;
                // The face normal stands in when the radius is so tiny that d has no usable
                // direction.
                const Vector3 nn = glm::length(d) > 1e-7f ? glm::normalize(d) : n;
                b.Add(q + nn * r, nn, {x * 0.5f + 0.5f, y * 0.5f + 0.5f});
            }
        const uint32_t w = static_cast<uint32_t>(cu.size());
        for (uint32_t y = 0; y + 1 < cv.size(); ++y)
            for (uint32_t x = 0; x + 1 < w; ++x) {
                const uint32_t a = base + y * w + x;
                // Counter-clockwise from outside because u x v = n for each face.
                b.Quad(a, a + 1, a + 1 + w, a + w);
            }
    }
    return b.Finish("RoundedBox");
}

std::shared_ptr<Mesh> Mesh::Sphere(float _radius, int _segments) {
    if (!SizeOk(_radius, "sphere radius")) _radius = 0.5f;
    // Half as many rings as segments, since the arc covers half a circle; quads at the equator
    // come out about square.
    const int seg = Clamp(_segments, 4, 256), rings = std::max(seg / 2, 2);
    std::vector<ProfilePoint> arc;
    for (int i = 0; i <= rings; ++i) {
        const float a = Math::pi * float(i) / float(rings); // from the top pole down
        arc.push_back({_radius * std::sin(a), _radius * std::cos(a), std::sin(a), std::cos(a),
                       float(i) / float(rings)});
    }
    Builder b;
    Lathe(b, arc, seg, UvMode::Cylindrical);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Mesh::Capsule(float _radius, float _height, int _segments) {
    if (!SizeOk(_radius, "capsule radius")) _radius = 0.5f;
    // The height includes both caps: radius 0.5 and height 2 give half 0.5 and tips at 1 and -1. A
    // height below the diameter gives a plain sphere.
    const float half = std::max(_height * 0.5f - _radius, 0.f);
    const int seg = Clamp(_segments, 4, 256), quarter = std::max(seg / 4, 2);
    std::vector<ProfilePoint> arc;
    for (int i = 0; i <= quarter; ++i) {
        const float a = Math::pi * 0.5f * float(i) / float(quarter);
        arc.push_back({_radius * std::sin(a), half + _radius * std::cos(a), std::sin(a), std::cos(a)});
    }
    // Repeats the equator's normal at the lower height, so the strip between the two arcs becomes
    // the straight wall.
    for (int i = 0; i <= quarter; ++i) {
        const float a = Math::pi * 0.5f * float(i) / float(quarter);
        arc.push_back({_radius * std::cos(a), -half - _radius * std::sin(a), std::cos(a), -std::sin(a)});
    }
    // Spaced by point number, not by length, so the wall takes one step of v however tall it is.
    for (size_t i = 0; i < arc.size(); ++i)
        arc[i].v = float(i) / float(arc.size() - 1);
    Builder b;
    Lathe(b, arc, seg, UvMode::Cylindrical);
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Mesh::Cylinder(float _radius, float _height, int _segments) {
    if (!SizeOk(_radius, "cylinder radius") || !SizeOk(_height, "cylinder height")) return Box(Vector3(0.1f));
    const int seg = Clamp(_segments, 3, 256);
    const float h = _height * 0.5f;
    Builder b;
    // Separate strips for top, wall and bottom give hard edges. Their order of points sets the
    // facing: centre to edge looks up, edge to centre looks down.
    Lathe(b, {Flat(0, h, 1), Flat(_radius, h, 1)}, seg, UvMode::PlanarTop, _radius);
    Lathe(b, {{_radius, h, 1, 0, 0}, {_radius, -h, 1, 0, 1}}, seg, UvMode::Cylindrical);
    Lathe(b, {Flat(_radius, -h, -1), Flat(0, -h, -1)}, seg, UvMode::PlanarBottom, _radius);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Mesh::Torus(float _radius, float _tubeRadius, int _segments, int _tubeSegments) {
    if (!SizeOk(_radius, "torus radius") || !SizeOk(_tubeRadius, "torus tube radius"))
        return Box(Vector3(0.1f));
    const int tube = Clamp(_tubeSegments, 3, 128);
    std::vector<ProfilePoint> ring;
    for (int i = 0; i <= tube; ++i) {
        // Starting at the top and going outwards meets Lathe's rule that the surface lies outside
        // a profile running down. The last point repeats the first with v = 1 to close the tube's
        // texture.
        const float a =
            Math::pi * 0.5f + 2 * Math::pi * float(i) / float(tube); // from the top, outwards first
        const float c = -std::cos(a), s = std::sin(a);
        ring.push_back({_radius + _tubeRadius * c, _tubeRadius * s, c, s, float(i) / float(tube)});
    }
    Builder b;
    Lathe(b, ring, Clamp(_segments, 3, 256), UvMode::Cylindrical);
    return b.Finish("Torus");
}

std::shared_ptr<Mesh> Mesh::Merge(const std::vector<Part>& _parts, bool _keepSubMeshes) {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subs;
    for (const Part& part : _parts) {
        if (!part.mesh) continue;
        // Part indices count from 0 and are shifted by this: after a Box of 24 vertices, the next
        // part's index 0 becomes 24.
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        // The inverse transpose keeps normals perpendicular under uneven scaling, where the
        // placement itself would tilt them. The placement must be invertible, or the normals are
        // not finite and SetGeometry refuses the whole merge.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.placement)));
        for (const Vertex& v : part.mesh->Vertices())
            vertices.push_back({Vector3(part.placement * Vector4(v.position, 1)),
                                glm::normalize(normalMatrix * v.normal), v.uv});
        // A mirroring placement turns the winding inside out: swap two corners back.
        const bool mirrored = glm::determinant(glm::mat3(part.placement)) < 0;
        for (const SubMesh& s : part.mesh->SubMeshes()) {
            // Submeshes follow the order of the parts, and of the submeshes within each, so a list
            // of materials must do the same. When they are not kept, subs stays empty and
            // SetGeometry makes a single one.
            if (_keepSubMeshes) subs.push_back({static_cast<uint32_t>(indices.size()), s.indexCount});
            for (uint32_t i = s.firstIndex; i < s.firstIndex + s.indexCount; i += 3) {
                const auto& src = part.mesh->Indices();
                indices.push_back(base + src[i]);
                indices.push_back(base + src[mirrored ? i + 2 : i + 1]);
                indices.push_back(base + src[mirrored ? i + 1 : i + 2]);
            }
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Merged";
    mesh->SetGeometry(std::move(vertices), std::move(indices), std::move(subs));
    return mesh;
}
