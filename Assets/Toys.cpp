/*
 * Models the toy prizes in code and turns each into an inactive template with mesh, collider,
 * rigid body, prize data and rarity effects. Designs lists each toy as parts with a placement and
 * a material; MakeAll merges the parts by material, derives the collision hull and the size of the
 * effects from the merged mesh, and gives the prize a painted disc as its picture. PicturePainter
 * later replaces the discs with rendered snapshots, a few per call, keeping its place between
 * calls. It finds the toys through the scene's PrizeManager, so they must be listed there before
 * painting starts.
 */
#include "Assets/Toys.h"

#include "Assets/Scripts/Prize.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Sprite.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>

namespace {
// ---------------------------------------------------------------- shapes the primitives lack

/// Builds a mesh triangle by triangle; each triangle is wound to face the way its normals point.
struct ShapeBuilder {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    // Normalizes the normal, so callers may pass a direction of any length except zero, which
    // would yield invalid numbers. Returns the index that Tri expects.
    uint32_t Add(Vector3 _p, Vector3 _n) {
        vertices.push_back({_p, glm::normalize(_n), {0, 0}});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    // The cross product shows which way the triangle faces as wound; if it points against the sum
    // of the normals, two corners are swapped. Callers can therefore pass corners in either order.
    // Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1), so normals along -z cause the swap.
    void Tri(uint32_t _a, uint32_t _b, uint32_t _c) {
        const Vector3 pa = vertices[_a].position, pb = vertices[_b].position, pc = vertices[_c].position;
        const Vector3 facing = vertices[_a].normal + vertices[_b].normal + vertices[_c].normal;
        if (glm::dot(glm::cross(pb - pa, pc - pa), facing) < 0) std::swap(_b, _c);
        indices.insert(indices.end(), {_a, _b, _c});
    }
    /// A flat facet (its own vertices, so edges stay sharp).
    void Facet(Vector3 _a, Vector3 _b, Vector3 _c, Vector3 _outward) {
        // Only the sign against _outward counts, so a rough hint is enough. The corners must not
        // lie on one line: the cross product would be zero and could not be normalized.
        Vector3 n = glm::cross(_b - _a, _c - _a);
        if (glm::dot(n, _outward) < 0) n = -n;
        Tri(Add(_a, n), Add(_b, n), Add(_c, n));
    }
    std::shared_ptr<Mesh> Finish(const char* _name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = _name;
        mesh->SetGeometry(std::move(vertices), std::move(indices));
        return mesh;
    }
};

/// A truncated cone along y, centred on the origin: _bottom radius at -h/2, _top at +h/2 (0: a
/// point), with flat caps.
std::shared_ptr<Mesh> Frustum(float _bottom, float _top, float _height, int _segments = 32) {
    ShapeBuilder b;
    const float h = _height * 0.5f;
    // For a cone of radius 0.5 and height 1 the slope is 0.5, and the normal (1, 0.5) is at right
    // angles to the side, which runs by (-0.5, 1). A body wider at the top gets normals that lean
    // down. _height must not be zero.
    const float slope = (_bottom - _top) / _height; // the side's normal leans up by this
    for (int i = 0; i < _segments; ++i) {
        const float a0 = 2 * Math::pi * static_cast<float>(i) / static_cast<float>(_segments);
        const float a1 = 2 * Math::pi * static_cast<float>(i + 1) / static_cast<float>(_segments);
        const Vector3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        const Vector3 n0 = d0 + Vector3(0, slope, 0), n1 = d1 + Vector3(0, slope, 0);
        // Neighbouring segments compute the same normals along their common edge, so the side
        // shades round although its vertices are not shared. The caps go through Facet and keep a
        // hard rim.
        const uint32_t b0 = b.Add(d0 * _bottom + Vector3(0, -h, 0), n0);
        const uint32_t b1 = b.Add(d1 * _bottom + Vector3(0, -h, 0), n1);
        const uint32_t t0 = b.Add(d0 * _top + Vector3(0, h, 0), n0);
        const uint32_t t1 = b.Add(d1 * _top + Vector3(0, h, 0), n1);
        b.Tri(b0, b1, t1);
        // With _top 0 both upper corners fall on the tip: this triangle and the top cap would have
        // no area, and Facet would get a zero normal.
        if (_top > 0) b.Tri(b0, t1, t0);
        b.Facet({0, -h, 0}, d0 * _bottom + Vector3(0, -h, 0), d1 * _bottom + Vector3(0, -h, 0), {0, -1, 0});
        if (_top > 0)
            b.Facet({0, h, 0}, d0 * _top + Vector3(0, h, 0), d1 * _top + Vector3(0, h, 0), {0, 1, 0});
    }
    return b.Finish("Frustum");
}

std::shared_ptr<Mesh> Cone(float _radius, float _height, int _segments = 24) {
    return Frustum(_radius, 0, _height, _segments);
}

/// A cut gem: a flat table on top, a crown of facets down to the girdle, a pointed pavilion.
std::shared_ptr<Mesh> Gem(float _radius, int _sides = 8) {
    ShapeBuilder b;
    const float tableY = 0.32f * _radius, girdleY = 0.05f * _radius, tipY = -0.85f * _radius;
    const float tableR = 0.55f * _radius;
    for (int i = 0; i < _sides; ++i) {
        const float a0 = 2 * Math::pi * static_cast<float>(i) / static_cast<float>(_sides);
        const float a1 = 2 * Math::pi * static_cast<float>(i + 1) / static_cast<float>(_sides);
        const float am = (a0 + a1) * 0.5f;
        const Vector3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        const Vector3 dm(std::cos(am), 0, std::sin(am));
        // The table's corners sit half a step round from the girdle's: with 8 sides the girdle has
        // them at 0, 45 and 90 degrees, the table at 22.5 and 67.5. t1 is the next segment's t0,
        // so the facets close up without gaps.
        const Vector3 t0 = Vector3(0, tableY, 0) + dm * tableR;
        const Vector3 t1 = Vector3(0, tableY, 0) + Vector3(std::cos(am + 2 * Math::pi / float(_sides)), 0,
                                                           std::sin(am + 2 * Math::pi / float(_sides))) *
                                                       tableR;
        const Vector3 g0 = Vector3(0, girdleY, 0) + d0 * _radius, g1 = Vector3(0, girdleY, 0) + d1 * _radius;
        // The table, the crown's kite facets and the pavilion.
        b.Facet({0, tableY, 0}, t0, t1, {0, 1, 0});
        // This triangle points down to a girdle corner and the next one rests on a girdle edge; by
        // turns they fill the zigzag between the two rings.
        b.Facet(t0, g1, t1, dm + Vector3(0, 0.8f, 0));
        b.Facet(t0, g0, g1, dm + Vector3(0, 0.8f, 0));
        b.Facet(g0, g1, {0, tipY, 0}, dm + Vector3(0, -0.6f, 0));
    }
    return b.Finish("Gem");
}

/// A five-pointed star standing in the xy plane, _thickness deep along z, with bevelled faces
/// that rise to a ridge along the middle.
std::shared_ptr<Mesh> StarPrism(float _outer, float _inner, float _thickness, int _points = 5) {
    ShapeBuilder b;
    const float h = _thickness * 0.5f;
    std::vector<Vector3> rim;
    for (int i = 0; i < _points * 2; ++i) {
        // Starts at 90 degrees so that a point is at the top, then steps 36 degrees for five
        // points, taking the outer and inner radius by turns.
        const float a = Math::pi * 0.5f + Math::pi * static_cast<float>(i) / static_cast<float>(_points);
        const float r = i % 2 == 0 ? _outer : _inner;
        rim.emplace_back(std::cos(a) * r, std::sin(a) * r, 0);
    }
    const int n = static_cast<int>(rim.size());
    for (int side : {-1, 1}) {
        // The rim lies at z 0 and only the centre reaches half the thickness, so the star thins to
        // an edge all round. Five points give 10 rim corners and 20 facets.
        const Vector3 apex(0, 0, static_cast<float>(side) * h);
        for (int i = 0; i < n; ++i) {
            const Vector3 a = rim[static_cast<size_t>(i)], c = rim[static_cast<size_t>((i + 1) % n)];
            const Vector3 out = glm::normalize((a + c) * 0.5f) * 0.6f + Vector3(0, 0, float(side));
            b.Facet(apex, a, c, out);
        }
    }
    return b.Finish("Star");
}

// ---------------------------------------------------------------- building a toy

Matrix4 At(Vector3 _p, Vector3 _scale = Vector3(1), Vector3 _eulerDeg = Vector3(0)) {
    // Applied right to left: stretch along the part's own axes, then turn, then move. Stretching
    // after the turn would shear a tilted part.
    return glm::translate(Matrix4(1), _p) * glm::mat4_cast(Math::Euler(_eulerDeg)) *
           glm::scale(Matrix4(1), _scale);
}

// MakeAll groups parts by comparing the material pointers, so parts of one colour must hold the
// same object; an equal copy would cost another submesh.
struct ToyPart {
    std::shared_ptr<Mesh> mesh;
    Matrix4 placement;
    std::shared_ptr<Material> material;
};

struct ToyDesign {
    const char* name;
    std::vector<ToyPart> parts;
    Color mainColor; // the placeholder picture's colour
};

/// The palette of the toys: bright plastic, paint and a few metals.
struct Palette {
    std::shared_ptr<Material> yellow, orange, black, white, red, blue, cyanGlow, green, pink, brown, tan,
        silver, darkSilver, gold, purple, cream, glass, mint, waffle, wood, gemPink, lampGlow;
    // Each call makes new materials. MakeAll calls it once, so the toys share them, and the shared
    // pointers keep them alive after the palette is gone.
    static Palette Make() {
        Palette p;
        p.yellow = Material::Make("Toy Yellow", {1.0f, 0.84f, 0.12f}, 0, 0.72f);
        p.orange = Material::Make("Toy Orange", {1.0f, 0.45f, 0.08f}, 0, 0.6f);
        p.black = Material::Make("Toy Black", {0.05f, 0.05f, 0.07f}, 0, 0.8f);
        p.white = Material::Make("Toy White", {0.95f, 0.95f, 0.97f}, 0, 0.55f);
        p.red = Material::Make("Toy Red", {0.9f, 0.1f, 0.12f}, 0, 0.7f);
        p.blue = Material::Make("Toy Blue", {0.12f, 0.38f, 0.95f}, 0, 0.65f);
        p.cyanGlow = Material::Make("Toy Cyan Light", {0.4f, 0.95f, 1.0f}, 0, 0.9f);
        p.cyanGlow->emission = {0.3f, 1.4f, 1.8f};
        p.green = Material::Make("Toy Green", {0.2f, 0.78f, 0.3f}, 0, 0.6f);
        p.pink = Material::Make("Toy Pink", {1.0f, 0.52f, 0.72f}, 0, 0.55f);
        p.brown = Material::Make("Toy Brown", {0.58f, 0.36f, 0.2f}, 0, 0.25f);
        p.tan = Material::Make("Toy Tan", {0.92f, 0.76f, 0.55f}, 0, 0.3f);
        p.silver = Material::Make("Toy Silver", {0.78f, 0.8f, 0.86f}, 0.9f, 0.7f);
        p.darkSilver = Material::Make("Toy Steel", {0.45f, 0.47f, 0.53f}, 0.9f, 0.6f);
        p.gold = Material::Make("Toy Gold", {1.0f, 0.8f, 0.3f}, 0.65f, 0.72f);
        p.purple = Material::Make("Toy Purple", {0.55f, 0.25f, 0.85f}, 0, 0.6f);
        p.cream = Material::Make("Toy Cream", {1.0f, 0.95f, 0.85f}, 0, 0.45f);
        p.glass = Material::Make("Toy Glass", {0.55f, 0.85f, 1.0f}, 0.2f, 0.95f);
        p.glass->emission = {0.05f, 0.15f, 0.25f};
        p.mint = Material::Make("Toy Mint", {0.6f, 0.95f, 0.78f}, 0, 0.45f);
        p.waffle = Material::Make("Toy Waffle", {0.85f, 0.6f, 0.3f}, 0, 0.3f);
        p.wood = Material::Make("Toy Wood", {0.3f, 0.16f, 0.1f}, 0, 0.5f);
        p.gemPink = Material::Make("Toy Gem", {1.0f, 0.3f, 0.65f}, 0.3f, 0.95f);
        p.gemPink->emission = {0.25f, 0.02f, 0.12f};
        p.lampGlow = Material::Make("Toy Lamp", {1.0f, 0.9f, 0.4f}, 0, 0.9f);
        p.lampGlow->emission = {1.6f, 1.2f, 0.3f};
        return p;
    }
};

/// The shared primitive meshes of the toys.
struct Shapes {
    // Spheres, cylinder, cone and box are one unit across, so the scale given to At is the part's
    // size before toyScale. The box's rounding is part of its mesh and stretches with it.
    std::shared_ptr<Mesh> sphere = Mesh::Sphere(0.5f, 24);
    std::shared_ptr<Mesh> smallSphere = Mesh::Sphere(0.5f, 12);
    std::shared_ptr<Mesh> cylinder = Mesh::Cylinder(0.5f, 1, 28);
    std::shared_ptr<Mesh> cone = Cone(0.5f, 1);
    std::shared_ptr<Mesh> box = Mesh::RoundedBox(Vector3(1), {0.12f, 2});
    std::shared_ptr<Mesh> capsule = Mesh::Capsule(0.5f, 2, 16);
};

// Each design: its parts, centred about the origin, front towards -z (the player), about 1.2
// to 1.8 across before toyScale.
std::vector<ToyDesign> Designs(const Palette& p, const Shapes& s) {
    // The order of the entries is the order of MakeAll's result. Parts overlap without being cut,
    // so a detail shows only as far as it stands out of its neighbour; after moving or resizing
    // one, check the other.
    std::vector<ToyDesign> d;
    // A sphere of diameter _d at _at, stretched by _k.
    auto ball = [&](Vector3 _at, float _d, const std::shared_ptr<Material>& _m, Vector3 _k = Vector3(1),
                    Vector3 _rot = Vector3(0)) {
        // _k multiplies the diameter per axis: the duck's beak, 0.34 with (1.2, 0.45, 1.3), comes
        // out about 0.41 wide, 0.15 high and 0.44 deep.
        return ToyPart{s.sphere, At(_at, _k * _d, _rot), _m};
    };
    auto dot = [&](Vector3 _at, float _d, const std::shared_ptr<Material>& _m) {
        return ToyPart{s.smallSphere, At(_at, Vector3(_d)), _m};
    };
    auto cyl = [&](Vector3 _at, float _d, float _h, const std::shared_ptr<Material>& _m,
                   Vector3 _rot = Vector3(0)) {
        return ToyPart{s.cylinder, At(_at, {_d, _h, _d}, _rot), _m};
    };
    // The tip points up the y axis until _rot turns it: 180 about x puts it at the bottom, -90
    // about x points it at the player.
    auto cone = [&](Vector3 _at, float _d, float _h, const std::shared_ptr<Material>& _m,
                    Vector3 _rot = Vector3(0)) {
        return ToyPart{s.cone, At(_at, {_d, _h, _d}, _rot), _m};
    };
    auto box = [&](Vector3 _at, Vector3 _size, const std::shared_ptr<Material>& _m,
                   Vector3 _rot = Vector3(0)) {
        return ToyPart{s.box, At(_at, _size, _rot), _m};
    };

    // The eyes' centres lie 0.328 from the centre of the head, whose radius is 0.33, so they are
    // half sunk into it. If the head moves, eyes and beak must move with it.
    d.push_back({"Rubber Duck",
                 {ball({0, -0.12f, 0.05f}, 1.0f, p.yellow, {1.0f, 0.72f, 1.3f}),
                  ball({0, 0.08f, 0.62f}, 0.4f, p.yellow, {0.9f, 1.0f, 1.1f}, {-35, 0, 0}),
                  ball({0, 0.42f, -0.32f}, 0.66f, p.yellow),
                  ball({0, 0.36f, -0.72f}, 0.34f, p.orange, {1.2f, 0.45f, 1.3f}),
                  dot({0.16f, 0.54f, -0.58f}, 0.11f, p.black), dot({-0.16f, 0.54f, -0.58f}, 0.11f, p.black),
                  ball({0.42f, -0.05f, 0.1f}, 0.36f, p.yellow, {0.4f, 0.8f, 1.3f}),
                  ball({-0.42f, -0.05f, 0.1f}, 0.36f, p.yellow, {0.4f, 0.8f, 1.3f})},
                 {1.0f, 0.84f, 0.12f}});

    // The chest plate reaches z -0.30 where the body ends at -0.275, so it stands out by 0.025.
    // The eyes are centred on the head's front face at -0.23.
    d.push_back(
        {"Robot",
         {box({0, -0.05f, 0}, {0.8f, 0.7f, 0.55f}, p.blue),
          box({0, 0.52f, 0}, {0.56f, 0.44f, 0.46f}, p.silver), dot({0.13f, 0.56f, -0.23f}, 0.13f, p.cyanGlow),
          dot({-0.13f, 0.56f, -0.23f}, 0.13f, p.cyanGlow), cyl({0, 0.83f, 0}, 0.05f, 0.22f, p.darkSilver),
          dot({0, 0.97f, 0}, 0.14f, p.red), box({0, 0.0f, -0.28f}, {0.42f, 0.22f, 0.04f}, p.red),
          ToyPart{s.capsule, At({0.52f, -0.05f, 0}, {0.2f, 0.3f, 0.2f}), p.silver},
          ToyPart{s.capsule, At({-0.52f, -0.05f, 0}, {0.2f, 0.3f, 0.2f}), p.silver},
          box({0.2f, -0.56f, 0}, {0.24f, 0.3f, 0.34f}, p.darkSilver),
          box({-0.2f, -0.56f, 0}, {0.24f, 0.3f, 0.34f}, p.darkSilver)},
         {0.12f, 0.38f, 0.95f}});

    std::vector<ToyPart> rocket = {cyl({0, -0.1f, 0}, 0.62f, 0.95f, p.white),
                                   cone({0, 0.64f, 0}, 0.62f, 0.55f, p.red),
                                   ball({0, 0.12f, -0.27f}, 0.26f, p.glass, {1, 1, 0.45f}),
                                   cyl({0, -0.64f, 0}, 0.4f, 0.14f, p.darkSilver)};
    for (int i = 0; i < 3; ++i) {
        // Gives 90, 210 and 330 degrees: the first fin is at the back (+z), the other two towards
        // the front on either side.
        const float a = static_cast<float>(i) * 120.f + 90.f;
        const float r = a * Math::deg2Rad;
        rocket.push_back(
            box({std::cos(r) * 0.38f, -0.42f, std::sin(r) * 0.38f}, {0.07f, 0.42f, 0.3f}, p.red, {0, -a, 0}));
    }
    d.push_back({"Rocket", rocket, {0.9f, 0.1f, 0.12f}});

    std::vector<ToyPart> crown = {cyl({0, -0.1f, 0}, 1.1f, 0.38f, p.gold),
                                  ball({0, 0.08f, 0}, 1.0f, p.purple, {1, 0.45f, 1}),
                                  ToyPart{Mesh::Torus(0.56f, 0.06f, 32, 8), At({0, -0.29f, 0}), p.gold}};
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 72.f * Math::deg2Rad - Math::pi * 0.5f;
        const Vector3 out(std::cos(a), 0, std::sin(a));
        // The cone runs from y 0.07, just inside the band whose top is at 0.09, up to 0.43; the
        // ball centred at 0.46 covers its tip.
        crown.push_back(cone(out * 0.47f + Vector3(0, 0.25f, 0), 0.3f, 0.36f, p.gold));
        crown.push_back(dot(out * 0.47f + Vector3(0, 0.46f, 0), 0.12f, p.gold));
        crown.push_back(ball(out * 0.55f + Vector3(0, -0.1f, 0), 0.17f, i % 2 ? p.blue : p.red, {1, 1, 0.5f},
                             {0, -static_cast<float>(i) * 72.f + 90.f, 0}));
    }
    d.push_back({"Crown", crown, {1.0f, 0.76f, 0.28f}});

    d.push_back({"Gem", {ToyPart{Gem(0.72f), At({0, 0.15f, 0}), p.gemPink}}, {1.0f, 0.3f, 0.65f}});

    // The white strip tops the red body by 0.02 and is 0.01 longer at either end, so it shows as a
    // stripe; faces at equal height would flicker through each other.
    std::vector<ToyPart> car = {box({0, -0.05f, 0}, {0.82f, 0.3f, 1.75f}, p.red),
                                box({0, -0.04f, 0}, {0.2f, 0.32f, 1.77f}, p.white),
                                box({0, 0.2f, 0.15f}, {0.56f, 0.28f, 0.62f}, p.black),
                                box({0, 0.33f, 0.8f}, {0.95f, 0.06f, 0.26f}, p.red),
                                box({0.32f, 0.2f, 0.8f}, {0.05f, 0.22f, 0.05f}, p.darkSilver),
                                box({-0.32f, 0.2f, 0.8f}, {0.05f, 0.22f, 0.05f}, p.darkSilver)};
    for (float x : {-0.46f, 0.46f})
        for (float z : {-0.55f, 0.55f}) {
            // Turned 90 degrees about z, the cylinder's axis becomes the axle along x. The hub is
            // as wide as the tyre, so it is shifted outwards by 6 percent, about 0.028, to show on
            // the outer side.
            car.push_back(cyl({x, -0.15f, z}, 0.44f, 0.2f, p.black, {0, 0, 90}));
            car.push_back(cyl({x * 1.06f, -0.15f, z}, 0.2f, 0.2f, p.silver, {0, 0, 90}));
        }
    d.push_back({"Race Car", car, {0.9f, 0.1f, 0.12f}});

    d.push_back(
        {"Teddy Bear",
         {ball({0, -0.18f, 0}, 0.84f, p.brown, {1, 1.1f, 0.9f}),
          ball({0, -0.2f, -0.28f}, 0.55f, p.tan, {1, 1.1f, 0.5f}), ball({0, 0.45f, 0}, 0.66f, p.brown),
          dot({0.25f, 0.72f, 0.02f}, 0.26f, p.brown), dot({-0.25f, 0.72f, 0.02f}, 0.26f, p.brown),
          dot({0.25f, 0.72f, -0.07f}, 0.14f, p.tan), dot({-0.25f, 0.72f, -0.07f}, 0.14f, p.tan),
          ball({0, 0.38f, -0.28f}, 0.28f, p.tan, {1.2f, 0.9f, 0.8f}), dot({0, 0.43f, -0.39f}, 0.1f, p.black),
          dot({0.12f, 0.55f, -0.27f}, 0.09f, p.black), dot({-0.12f, 0.55f, -0.27f}, 0.09f, p.black),
          ball({0.42f, -0.08f, -0.05f}, 0.28f, p.brown, {1, 1.5f, 1}, {0, 0, 25}),
          ball({-0.42f, -0.08f, -0.05f}, 0.28f, p.brown, {1, 1.5f, 1}, {0, 0, -25}),
          ball({0.22f, -0.6f, -0.12f}, 0.34f, p.brown, {1, 0.9f, 1.3f}),
          ball({-0.22f, -0.6f, -0.12f}, 0.34f, p.brown, {1, 0.9f, 1.3f}),
          ball({0.09f, 0.16f, -0.3f}, 0.16f, p.red, {1, 0.8f, 0.6f}),
          ball({-0.09f, 0.16f, -0.3f}, 0.16f, p.red, {1, 0.8f, 0.6f})},
         {0.58f, 0.36f, 0.2f}});

    // The star's face slopes from z -0.2 at the centre to 0 at the rim and lies at about -0.14
    // where the eyes are, so they are half sunk. A change of the star's thickness or radii needs
    // new depths for eyes and mouth.
    d.push_back({"Lucky Star",
                 {ToyPart{StarPrism(0.8f, 0.36f, 0.4f), At({0, 0, 0}), p.yellow},
                  dot({0.14f, 0.08f, -0.14f}, 0.11f, p.black), dot({-0.14f, 0.08f, -0.14f}, 0.11f, p.black),
                  ball({0, -0.1f, -0.13f}, 0.14f, p.red, {1.4f, 0.5f, 0.5f})},
                 {1.0f, 0.84f, 0.12f}});

    d.push_back(
        {"Cupcake",
         {ToyPart{Frustum(0.36f, 0.5f, 0.5f), At({0, -0.4f, 0}), p.pink},
          ball({0, 0.02f, 0}, 1.05f, p.cream, {1, 0.5f, 1}),
          ball({0, 0.27f, 0}, 0.68f, p.cream, {1, 0.7f, 1}), cone({0, 0.5f, 0}, 0.32f, 0.2f, p.cream),
          dot({0, 0.66f, 0}, 0.24f, p.red), cyl({0.03f, 0.82f, 0}, 0.03f, 0.16f, p.green, {0, 0, -15}),
          dot({0.3f, 0.12f, -0.3f}, 0.07f, p.blue), dot({-0.32f, 0.1f, -0.25f}, 0.07f, p.yellow),
          dot({0.05f, 0.3f, -0.3f}, 0.07f, p.green)},
         {1.0f, 0.52f, 0.72f}});

    // Turned over, the cone has its tip at y -0.85 and its wide end at 0.15, hidden inside the
    // lower scoop, which begins at -0.11.
    d.push_back(
        {"Ice Cream",
         {cone({0, -0.35f, 0}, 0.66f, 1.0f, p.waffle, {180, 0, 0}), ball({0, 0.25f, 0}, 0.72f, p.pink),
          ball({0, 0.68f, 0}, 0.6f, p.mint), dot({0, 1.0f, 0}, 0.2f, p.red)},
         {0.6f, 0.95f, 0.78f}});

    std::vector<ToyPart> mushroom = {cyl({0, -0.32f, 0}, 0.46f, 0.6f, p.cream),
                                     ball({0, 0.05f, 0}, 1.2f, p.red, {1, 0.62f, 1})};
    const Vector3 spots[] = {
        {0, 1, 0},           {0.7f, 0.55f, 0},  {-0.6f, 0.5f, -0.4f}, {0.2f, 0.55f, -0.75f},
        {-0.2f, 0.6f, 0.7f}, {0.5f, 0.5f, 0.6f}};
    for (const Vector3& sp : spots) {
        const Vector3 n = glm::normalize(sp);
        // Puts the spot's centre on the cap's surface: 0.6 is half the cap's width of 1.2, 0.372
        // is that times its flattening of 0.62, and 0.05 is its height. The first spot lands at y
        // 0.422, the very top. These numbers must follow the cap's.
        mushroom.push_back(ball(Vector3(n.x * 0.6f, 0.05f + n.y * 0.372f, n.z * 0.6f), 0.22f, p.white));
    }
    d.push_back({"Mushroom", mushroom, {0.9f, 0.1f, 0.12f}});

    std::vector<ToyPart> ufo = {ball({0, -0.05f, 0}, 1.6f, p.silver, {1, 0.26f, 1}),
                                ball({0, 0.14f, 0}, 0.7f, p.glass),
                                cyl({0, -0.22f, 0}, 0.5f, 0.1f, p.cyanGlow)};
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45.f * Math::deg2Rad;
        ufo.push_back(dot({std::cos(a) * 0.66f, -0.04f, std::sin(a) * 0.66f}, 0.13f, p.lampGlow));
    }
    d.push_back({"UFO", ufo, {0.78f, 0.8f, 0.86f}});

    // The bowl's upper edge is at y 0.26 (-0.05 plus half of 0.62) with radius 0.44, the same
    // height and radius as the ring that forms its lip. The handles are rings turned 90 degrees
    // about x so that they stand upright.
    d.push_back(
        {"Trophy",
         {box({0, -0.72f, 0}, {0.62f, 0.18f, 0.62f}, p.wood), cyl({0, -0.5f, 0}, 0.16f, 0.3f, p.gold),
          cyl({0, -0.6f, 0}, 0.36f, 0.06f, p.gold),
          ToyPart{Frustum(0.16f, 0.44f, 0.62f), At({0, -0.05f, 0}), p.gold},
          ToyPart{Mesh::Torus(0.44f, 0.045f, 32, 8), At({0, 0.26f, 0}), p.gold},
          ToyPart{Mesh::Torus(0.17f, 0.045f, 20, 8), At({0.44f, -0.02f, 0}, Vector3(1), {90, 0, 0}), p.gold},
          ToyPart{Mesh::Torus(0.17f, 0.045f, 20, 8), At({-0.44f, -0.02f, 0}, Vector3(1), {90, 0, 0}), p.gold},
          ball({0, -0.0f, -0.38f}, 0.2f, p.red, {1, 1, 0.4f})},
         {1.0f, 0.76f, 0.28f}});

    // The pupils reach z -0.455 and the whites -0.435, so the pupils stand out by 0.02 instead of
    // vanishing inside them.
    d.push_back({"Penguin",
                 {ball({0, 0, 0}, 0.92f, p.black, {1, 1.4f, 0.95f}),
                  ball({0, -0.1f, -0.24f}, 0.74f, p.white, {1, 1.2f, 0.6f}),
                  dot({0.13f, 0.38f, -0.36f}, 0.15f, p.white), dot({-0.13f, 0.38f, -0.36f}, 0.15f, p.white),
                  dot({0.13f, 0.38f, -0.42f}, 0.07f, p.black), dot({-0.13f, 0.38f, -0.42f}, 0.07f, p.black),
                  cone({0, 0.24f, -0.5f}, 0.14f, 0.22f, p.orange, {-90, 0, 0}),
                  ball({0.16f, -0.62f, -0.16f}, 0.26f, p.orange, {1, 0.35f, 1.5f}),
                  ball({-0.16f, -0.62f, -0.16f}, 0.26f, p.orange, {1, 0.35f, 1.5f}),
                  ball({0.45f, -0.05f, 0}, 0.4f, p.black, {0.3f, 1.3f, 0.7f}, {0, 0, 20}),
                  ball({-0.45f, -0.05f, 0}, 0.4f, p.black, {0.3f, 1.3f, 0.7f}, {0, 0, -20})},
                 {0.05f, 0.05f, 0.07f}});
    return d;
}

/// The extreme points of the mesh along a spread of directions: a hull of a few dozen points
/// that hugs the toy, cheap for the physics however many vertices the mesh has.
std::vector<Vector3> HullPoints(const Mesh& _mesh) {
    // Also the upper limit on the points returned. With 40, y runs from 0.975 down to -0.975 in
    // steps of 0.05.
    constexpr int directions = 40;
    std::vector<Vector3> out;
    const auto& vs = _mesh.Vertices();
    for (int i = 0; i < directions; ++i) {
        // A Fibonacci sphere of directions.
        const float y = 1 - 2 * (static_cast<float>(i) + 0.5f) / static_cast<float>(directions);
        const float r = std::sqrt(std::max(0.f, 1 - y * y));
        // The golden angle in radians, which keeps successive directions from lining up and
        // spreads them evenly over the sphere.
        const float a = static_cast<float>(i) * 2.39996323f;
        const Vector3 dir(std::cos(a) * r, y, std::sin(a) * r);
        // Lower than any real projection, so the first vertex is taken; of equally distant ones
        // the earliest stays. A mesh without vertices would give just the origin.
        float best = -1e30f;
        Vector3 bestPoint{0, 0, 0};
        for (const Vertex& v : vs) {
            const float d = glm::dot(v.position, dir);
            if (d > best) {
                best = d;
                bestPoint = v.position;
            }
        }
        // Neighbouring directions often find the same corner. Points closer than 0.001 units (1e-6
        // squared) count as one.
        bool seen = false;
        for (const Vector3& p : out)
            seen = seen || glm::dot(p - bestPoint, p - bestPoint) < 1e-6f;
        if (!seen) out.push_back(bestPoint);
    }
    return out;
}

std::shared_ptr<Sprite> Placeholder(Color _color) {
    CircleSettings c;
    c.size = 96;
    c.fillTop = _color;
    c.fillBottom = {_color.r * 0.6f, _color.g * 0.6f, _color.b * 0.6f, 1};
    c.borderColor = {1, 1, 1, 0.9f};
    c.borderWidth = 4;
    return Sprite::Circle(c);
}

/// Two thin rings around an epic toy, tilted apart; hidden on the other rarities.
GameObject* MakeRings(Scene& _scene, Transform* _toy, float _radius) {
    GameObject* rings = _scene.CreateObject("Epic Rings", _toy);
    auto* r = rings->AddComponent<MeshRenderer>();
    const auto torus = Mesh::Torus(_radius, 0.035f, 40, 6);
    // Three rings in one mesh, so one renderer draws them: a pair tilted 62 degrees either way
    // about x, and one 12 percent wider tilted 78 degrees about z. No material is set here;
    // MakeAll hands it to the Prize.
    r->mesh =
        Mesh::Merge({{torus, At({0, 0, 0}, Vector3(1), {62, 0, 0})},
                     {torus, At({0, 0, 0}, Vector3(1), {-62, 0, 0})},
                     {Mesh::Torus(_radius * 1.12f, 0.03f, 40, 6), At({0, 0, 0}, Vector3(1), {0, 0, 78})}});
    r->castShadows = false;
    rings->SetActive(false);
    return rings;
}

/// Specks of light twinkling all round a rare toy.
ParticleSystem* MakeSparkle(Scene& _scene, Transform* _toy, float _radius) {
    GameObject* go = _scene.CreateObject("Rare Sparkle", _toy);
    auto* ps = go->AddComponent<ParticleSystem>();
    ParticleBurstSettings& s = ps->burst;
    s.count = 9;
    s.speed = 0.35f;
    s.speedSpread = 0.6f;
    s.lifetime = 0.7f;
    s.lifetimeSpread = 0.4f;
    s.size = 0.2f;
    s.endSize = 0.02f;
    s.startColor = {1, 1, 1, 1};
    s.endColor = {0.55f, 0.85f, 1, 0};
    // Points up, so the specks drift upwards while they shrink and fade out.
    s.gravity = {0, 0.4f, 0};
    s.drag = 1;
    s.coneAngle = 180;
    s.emitRadius = _radius;
    s.additive = true;
    return ps;
}
} // namespace

Toys::RarityLooks Toys::RarityLooks::Make() {
    RarityLooks l;
    // Rare: polished chrome that mirrors the machine's lights.
    l.rare = Material::Make("Prize Rare Chrome", {0.96f, 0.97f, 1.0f}, 1.0f, 0.96f);
    // Epic: gold that glows from within...
    l.epic = Material::Make("Prize Epic Gold", {1.0f, 0.74f, 0.3f}, 0.5f, 0.82f);
    l.epic->emission = {0.4f, 0.12f, 0.36f};
    // ... inside rings of violet light.
    l.epicRings = Material::Make("Prize Epic Rings", {0.75f, 0.45f, 1.0f}, 0, 0.9f);
    l.epicRings->emission = {0.9f, 0.3f, 2.2f};
    return l;
}

std::vector<GameObject*> Toys::MakeAll(Scene& _scene, const RarityLooks& _looks) {
    const Palette palette = Palette::Make();
    const Shapes shapes;
    std::vector<GameObject*> out;
    for (const ToyDesign& design : Designs(palette, shapes)) {
        // One submesh per material, so a toy costs a draw call per colour, not per part.
        std::vector<std::shared_ptr<Material>> materials;
        // Runs parallel to materials: byMaterial[i] holds the parts painted with materials[i]. The
        // robot's 11 parts come down to 5 entries in order of first use: blue, silver, cyan light,
        // steel, red.
        std::vector<std::vector<Mesh::Part>> byMaterial;
        for (const ToyPart& part : design.parts) {
            auto at = std::find(materials.begin(), materials.end(), part.material);
            if (at == materials.end()) {
                materials.push_back(part.material);
                byMaterial.emplace_back();
                // The push_back may have moved the vector's storage, so the iterator is taken
                // afresh.
                at = materials.end() - 1;
            }
            // toyScale is applied after the placement, so it also scales the distances between
            // parts. With the size baked into the vertices, the hull and bounds below come out at
            // the scaled size too.
            byMaterial[size_t(at - materials.begin())].push_back(
                {part.mesh, glm::scale(Matrix4(1), Vector3(toyScale)) * part.placement});
        }
        std::vector<Mesh::Part> groups;
        for (const auto& parts : byMaterial)
            groups.push_back({Mesh::Merge(parts), Matrix4(1)});
        // This merge keeps one submesh per group, in the order of materials. The renderer pairs
        // the two lists by index, so neither may be reordered alone.
        auto mesh = Mesh::Merge(groups, true);
        mesh->name = design.name;
        GameObject* toy = _scene.CreateObject(design.name);
        toy->tag = Tags::toy;
        auto* renderer = toy->AddComponent<MeshRenderer>();
        renderer->mesh = mesh;
        renderer->materials = materials;
        auto* hull = toy->AddComponent<ConvexHullCollider>();
        hull->points = HullPoints(*mesh);
        hull->material = {0.45f, 0.05f};
        auto* body = toy->AddComponent<Rigidbody>();
        body->mass = toyMass;
        body->drag = 0.05f;
        body->angularDrag = 0.3f;
        auto* prize = toy->AddComponent<Prize>();
        // The order is plain, rare, epic; the first is null because RarityLooks has no material
        // for it.
        prize->materials = {nullptr, _looks.rare, _looks.epic};
        prize->prizeSprite = Placeholder(design.mainColor);
        const Bounds& bounds = mesh->LocalBounds();
        // Half the diagonal of the bounding box: a box of 2 by 3 by 6 has a diagonal of 7 and a
        // reach of 3.5. Rings and sparkle thus grow with the toy.
        const float reach = glm::length(bounds.Size()) * 0.5f;
        prize->epicRings = MakeRings(_scene, toy->transform, reach * 0.95f);
        prize->epicRingsMaterial = _looks.epicRings;
        prize->rareSparkle = MakeSparkle(_scene, toy->transform, reach * 0.8f);
        toy->SetActive(false);
        out.push_back(toy);
    }
    return out;
}

// In the rotation the right-hand factor acts first: the toy turns 32 degrees about its upright
// axis, then tips by 18 about x. In the other order it would seem to lean sideways.
SnapshotSettings Toys::PictureSettings() {
    SnapshotSettings s;
    s.width = s.height = 160;
    // A three-quarter view from a little above, as a toy on a shop shelf.
    s.rotation = Math::Euler(-18, 0, 0) * Math::Euler(0, 32, 0);
    return s;
}

// The count is too large to be reached, so a single call to Paint runs to the end of the list.
void Toys::RenderPictures(Scene& _scene, GlRenderer& _renderer) {
    PicturePainter painter;
    painter.Paint(_scene, _renderer, std::numeric_limits<int>::max());
}

// Returns true when nothing is left to do, false when it must be called again. With 14 paintable
// prizes and a _count of 5, three calls render 5, 5 and 4, and the third returns true. A scene
// without a PrizeManager also counts as done.
bool Toys::PicturePainter::Paint(Scene& _scene, GlRenderer& _renderer, int _count) {
    PrizeManager* prizes = nullptr;
    for (PrizeManager* m : _scene.FindObjectsOfType<PrizeManager>())
        prizes = m;
    if (!prizes) return true;
    // The pictures are sized once, on the first call that finds a manager. Should the prize list
    // change length later, the two limits in the loop keep next inside both.
    if (!started) {
        started = true;
        pictures.assign(prizes->possiblePrizes.size(), nullptr);
    }
    const SnapshotSettings settings = PictureSettings();
    // next belongs to the painter, so the following call resumes where this one stops. A _count of
    // 0 or less is taken as 1, so that repeated calls reach the end.
    for (int made = 0;
         next < prizes->possiblePrizes.size() && next < pictures.size() && made < std::max(_count, 1);
         ++next) {
        const size_t i = next;
        const Transform* toy = prizes->possiblePrizes[i].Get();
        if (!toy) continue;
        auto* renderer = toy->GetComponent<MeshRenderer>();
        auto* prize = toy->GetComponent<Prize>();
        // Entries without a toy, mesh or Prize are passed over and do not use up _count; a
        // snapshot that comes back empty does.
        if (!renderer || !renderer->mesh || !prize) continue;
        ++made;
        const SnapshotImage image = _renderer.Snapshot(*renderer->mesh, renderer->materials, settings);
        if (image.Empty()) continue; // the painted placeholder stays
        std::vector<Color32> pixels(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
        // Each pixel takes four bytes, red, green, blue and alpha: pixel 2 is read from bytes 8 to
        // 11.
        for (size_t p = 0; p < pixels.size(); ++p)
            pixels[p] = {image.rgba[p * 4], image.rgba[p * 4 + 1], image.rgba[p * 4 + 2],
                         image.rgba[p * 4 + 3]};
        pictures[i] = Sprite::Create(image.width, image.height, std::move(pixels));
        prize->prizeSprite = pictures[i];
    }
    // Prizes in the scene are brought up to date only after the last picture. prizeID serves as
    // the index into pictures; a prize whose ID is negative or too large, or whose picture was not
    // made, keeps the sprite it has.
    if (next < prizes->possiblePrizes.size() && next < pictures.size()) return false;
    // Prizes already on the field (restored from the save) carry the placeholder of their time.
    for (Prize* prize : _scene.FindObjectsOfType<Prize>())
        if (prize->prizeID >= 0 && static_cast<size_t>(prize->prizeID) < pictures.size() &&
            pictures[static_cast<size_t>(prize->prizeID)])
            prize->prizeSprite = pictures[static_cast<size_t>(prize->prizeID)];
    return true;
}
