// Generated shapes: closed, wound outwards, with normals that agree, and the coin's rim standing
// above its face. Volumes are measured from the triangles, so an inside-out or gappy mesh fails.
#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {
// The enclosed volume by the divergence theorem: positive when triangles face outwards.
double SignedVolume(const Mesh& _m) {
    double v = 0;
    const auto& idx = _m.Indices();
    const auto& vs = _m.Vertices();
    for (size_t i = 0; i < idx.size(); i += 3) {
        const glm::dvec3 a(vs[idx[i]].position), b(vs[idx[i + 1]].position), c(vs[idx[i + 2]].position);
        // Each triangle forms a tetrahedron with the origin, and this is its signed volume:
        // corners (1,0,0), (0,1,0), (0,0,1) give 1/6. On a closed mesh the parts outside the shape
        // cancel, so the sum does not depend on where the origin is.
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}
// Triangles whose winding disagrees with their vertex normals.
int WindingDisagreements(const Mesh& _m) {
    int bad = 0;
    const auto& idx = _m.Indices();
    const auto& vs = _m.Vertices();
    for (size_t i = 0; i < idx.size(); i += 3) {
        const Vertex &a = vs[idx[i]], &b = vs[idx[i + 1]], &c = vs[idx[i + 2]];
        const Vector3 n = glm::cross(b.position - a.position, c.position - a.position);
        // Triangles with practically no area have no direction to compare, so they are not counted
        // either way.
        if (glm::length(n) < 1e-9f) continue;
        // Only the sign matters, so neither vector is normalised. A normal at right angles to the
        // face counts as bad too.
        if (glm::dot(n, a.normal + b.normal + c.normal) <= 0) ++bad;
    }
    return bad;
}

// The mesh comes from a function so that it is built inside the running test, not along with the
// list of cases. The tolerance is a fraction of the volume: 0.01 on the unit sphere allows an
// error of about 0.042.
struct ShapeCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    double volume;    // expected
    double tolerance; // relative
};
} // namespace

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, IsClosedWoundOutwardsAndOfTheRightVolume) {
    const ShapeCase& c = GetParam();
    auto mesh = c.make();
    ASSERT_TRUE(mesh);
    ASSERT_FALSE(mesh->Indices().empty());
    EXPECT_EQ(WindingDisagreements(*mesh), 0);
    EXPECT_NEAR(SignedVolume(*mesh), c.volume, c.volume * c.tolerance);
    for (const Vertex& v : mesh->Vertices())
        EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-3f);
}

constexpr double pi = 3.14159265358979;
// The box must match almost exactly, while flat facets only approximate the round shapes, hence
// their wider tolerances. The capsule's length of 3 includes its round ends: a cylinder of length
// 2 plus one whole sphere of radius 0.5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        ShapeCase{"Box",
                  [] {
                      return Mesh::Box({1, 2, 3});
                  },
                  6.0, 1e-6},
        // A rounded box loses its corners: the box minus the rounded-off edge and corner material.
        ShapeCase{"RoundedBox",
                  [] {
                      // With radius 0.2, each of the 12 edges has a straight run of 2 - 0.4 = 1.6
                      // and loses a square less a quarter circle; each of the 8 corners loses a
                      // cube less an eighth of a sphere. That leaves about 7.80 of 8.
                      return Mesh::RoundedBox({2, 2, 2}, {0.2f, 6});
                  },
                  8.0 - (12 * 1.6 * (0.04 - pi * 0.04 / 4) + 8 * (0.008 - pi * 0.008 / 6)), 0.01},
        ShapeCase{"Sphere", [] { return Mesh::Sphere(1, 64); }, 4.0 / 3.0 * pi, 0.01},
        ShapeCase{"Cylinder", [] { return Mesh::Cylinder(0.5f, 2, 64); }, pi * 0.25 * 2, 0.01},
        ShapeCase{"Capsule", [] { return Mesh::Capsule(0.5f, 3, 64); },
                  pi * 0.25 * 2 + 4.0 / 3.0 * pi * 0.125, 0.01},
        ShapeCase{"Torus", [] { return Mesh::Torus(1, 0.25f, 96, 48); }, 2 * pi* pi * 1 * 0.0625, 0.01},
        // A coin is a cylinder less the two recessed faces (with their sloped walls) and the bevels.
        ShapeCase{"Coin",
                  [] {
                      return Mesh::Coin(0.3f, 0.08f, {0.14f, 0.12f, 0.2f, 96});
                  },
                  [] {
                      // The same fractions as in the call above: the face ends at 1 - 0.14 of the
                      // radius, and its depth and the bevel are 0.12 and 0.2 of the thickness.
                      const double R = 0.3, t = 0.08, ri = R * 0.86, e = 0.12 * t, b = 0.2 * t;
                      // The wall runs outwards as far as it rises, but over at most 0.4 of the
                      // rim: here min(0.0096, 0.0168) = 0.0096.
                      const double slope = std::min(e, (R - ri) * 0.4);
                      // A flat disc plus the ring above the sloped wall. The ring is a triangle of
                      // area slope * e / 2 swept round the circle through its centroid, a third of
                      // the slope out from ri.
                      const double recess = pi * ri * ri * e + 2 * pi * (ri + slope / 3) * slope * e / 2;
                      // The same sweep for the triangle cut off the outer edge, whose centroid
                      // lies b / 3 inside R.
                      const double bevel = 2 * pi * (R - b / 3) * b * b / 2;
                      return pi * R * R * t - 2 * recess - 2 * bevel;
                  }(),
                  0.005}),
    [](const auto& _info) { return _info.param.name; });

TEST(CoinMesh, HasARaisedRimAroundARecessedFaceOnBothSides) {
    const float R = 0.3f, t = 0.08f;
    CoinRimSettings rim;
    auto coin = Mesh::Coin(R, t, rim);
    const Bounds& b = coin->LocalBounds();
    EXPECT_NEAR(b.min.x, -R, 1e-4f);
    EXPECT_NEAR(b.max.x, R, 1e-4f);
    EXPECT_NEAR(b.max.y, t / 2, 1e-5f);
    EXPECT_NEAR(b.min.y, -t / 2, 1e-5f);
    const float faceRadius = R * (1 - rim.rimWidth);
    // The starting values lie far outside the coin, so if no vertex falls within a band, the
    // height checks on faceTop and rimTop fail.
    float faceTop = -1, faceBottom = 1, rimTop = -1;
    for (const Vertex& v : coin->Vertices()) {
        const float r = glm::length(Vector2(v.position.x, v.position.z));
        // The margins of 0.99 and 0.95 keep vertices at the foot of the wall and on the outer
        // bevel out of the two bands.
        if (r < faceRadius * 0.99f) {
            faceTop = std::max(faceTop, v.position.y);
            faceBottom = std::min(faceBottom, v.position.y);
        } else if (r < R * 0.95f) {
            rimTop = std::max(rimTop, v.position.y);
        }
    }
    EXPECT_NEAR(faceTop, t / 2 - rim.rimHeight * t, 1e-5f);
    EXPECT_NEAR(faceBottom, -faceTop, 1e-5f);
    EXPECT_NEAR(rimTop, t / 2, 1e-5f);
}

// Each stand-in has fewer sides than the one before, is as closed and as big as the coin, and at
// the largest size it is drawn at its outline stays within a third of a pixel of a circle.
TEST(CoinMesh, StandInsKeepTheOutlineWithinAThirdOfAPixel) {
    const float R = 0.3f;
    auto coin = Mesh::Coin(R, 0.08f);
    ASSERT_GE(coin->lods.size(), 2u);
    const double volume = SignedVolume(*coin);
    const float sphere = glm::length(coin->LocalBounds().Size()) * 0.5f;
    int previousSides = 1000;
    float previousReach = 1e9f;
    for (const Mesh::Lod& lod : coin->lods) {
        ASSERT_TRUE(lod.mesh);
        const Mesh& m = *lod.mesh;
        // The sides: corners of the outer edge, at the full radius.
        std::vector<float> angles;
        for (const Vertex& v : m.Vertices())
            if (std::abs(glm::length(Vector2(v.position.x, v.position.z)) - R) < 1e-5f)
                angles.push_back(std::atan2(v.position.z, v.position.x));
        std::sort(angles.begin(), angles.end());
        angles.erase(std::unique(angles.begin(), angles.end(),
                                 [](float _a, float _b) { return std::abs(_a - _b) < 1e-4f; }),
                     angles.end());
        // The seam's corner may appear at both -pi and pi.
        const bool seam = std::abs(angles.front() + 2 * float(pi) - angles.back()) < 1e-3f;
        const int sides = int(angles.size()) - (seam ? 1 : 0);
        EXPECT_LT(sides, previousSides);
        EXPECT_LT(lod.maxScreenRadius, previousReach);
        EXPECT_EQ(m.SubMeshCount(), coin->SubMeshCount());
        EXPECT_EQ(m.shadowMesh, coin->shadowMesh);
        EXPECT_EQ(WindingDisagreements(m), 0);
        // The volume shrinks with the area of the polygon that stands for the circle.
        auto polygon = [](int _n) { return double(_n) / (2 * pi) * std::sin(2 * pi / double(_n)); };
        EXPECT_NEAR(SignedVolume(m), volume * polygon(sides) / polygon(24), volume * 0.01) << sides;
        const float radiusPixels = lod.maxScreenRadius * R / sphere;
        EXPECT_LE(radiusPixels * (1 - std::cos(float(pi) / float(sides))), 1.f / 3.f + 1e-3f) << sides;
        previousSides = sides;
        previousReach = lod.maxScreenRadius;
    }
    CoinRimSettings without;
    without.lods = false;
    EXPECT_TRUE(Mesh::Coin(R, 0.08f, without)->lods.empty());
}

// The faces drawn as strips cover the same disc as the fans about their centres did.
TEST(CoinMesh, FacesWithoutCentreFansHoldTheSameSurface) {
    CoinRimSettings fans;
    fans.centreFans = true;
    auto fanned = Mesh::Coin(0.3f, 0.08f, fans), stripped = Mesh::Coin(0.3f, 0.08f);
    EXPECT_NEAR(SignedVolume(*stripped), SignedVolume(*fanned), 1e-9);
    EXPECT_LT(stripped->Vertices().size(), fanned->Vertices().size());
    // No vertex of a face gathers more than a handful of triangles.
    std::vector<int> uses(stripped->Vertices().size());
    for (uint32_t i : stripped->Indices())
        ++uses[i];
    EXPECT_LE(*std::max_element(uses.begin(), uses.end()), 8);
}

TEST(CoinMesh, AFaceTextureShowsOnTheFacesAndLeavesTheEdgePlain) {
    const float R = 0.5f;
    auto coin = Mesh::Coin(R, 0.1f);
    auto face = Texture::CoinFace({CoinFaceDesign::Star, 64});
    auto texel = [&](Vector2 _uv) {
        // A coordinate of exactly 1 gives 64, one past the last texel, so it is clamped to 63.
        const int x = std::clamp(int(_uv.x * 64), 0, 63), y = std::clamp(int(_uv.y * 64), 0, 63);
        return &face->Pixels()[size_t(y * 64 + x) * 4];
    };
    int designTexels = 0;
    for (const Vertex& v : coin->Vertices()) {
        const uint8_t* t = texel(v.uv);
        if (std::abs(v.normal.y) < 0.01f) {
            // The edge: plain white, flat.
            EXPECT_EQ(t[0], 255);
            EXPECT_EQ(t[3], 0);
        } else if (std::abs(v.normal.y) > 0.999f) {
            // A face seen from its side: the disc maps onto the square, mirrored underneath.
            const float sx = v.normal.y > 0 ? 1.f : -1.f;
            // At x 0.5 the top face gives u 1 and the underside u 0.
            EXPECT_NEAR(v.uv.x, 0.5f + sx * v.position.x / (2 * R), 1e-5f);
            EXPECT_NEAR(v.uv.y, 0.5f - v.position.z / (2 * R), 1e-5f);
        }
    }
    // The star is in relief at the centre of the face.
    EXPECT_GT(texel({0.5f, 0.5f})[3], 100);
    // The fourth byte is the relief, and zero is flat. At least a twentieth of the face, over 204
    // texels, must be raised.
    for (int i = 0; i < 64 * 64; ++i)
        designTexels += face->Pixels()[size_t(i) * 4 + 3] > 0;
    EXPECT_GT(designTexels, 64 * 64 / 20);
}

TEST(MeshGeometry, RefusesBrokenGeometryAndKeepsWhatItHad) {
    // The broken input below is logged on purpose; quiet mode does not stop ProblemCount from
    // counting.
    Log::SetQuiet(true);
    auto box = Mesh::Box({1, 1, 1});
    const size_t before = box->Indices().size();
    const uint32_t version = box->Version();
    const int problems = Log::ProblemCount();
    const std::vector<Vertex> three(3);
    EXPECT_FALSE(box->SetGeometry(three, {0, 1, 3}));           // index past the vertices
    EXPECT_FALSE(box->SetGeometry(three, {0, 1}));              // not whole triangles
    EXPECT_FALSE(box->SetGeometry(three, {0, 1, 2}, {{0, 6}})); // submesh past the indices
    std::vector<Vertex> nan(3);
    // One bad coordinate in one vertex is enough to refuse the whole set.
    nan[1].position.x = std::nanf("");
    EXPECT_FALSE(box->SetGeometry(nan, {0, 1, 2}));
    EXPECT_EQ(Log::ProblemCount(), problems + 4);
    EXPECT_EQ(box->Indices().size(), before);
    // A refused change must leave the version alone, as the version is how a change of geometry
    // shows.
    EXPECT_EQ(box->Version(), version);
    EXPECT_TRUE(box->SetGeometry(three, {0, 1, 2}));
    EXPECT_EQ(box->SubMeshCount(), 1);
    EXPECT_GT(box->Version(), version);
}

TEST(MeshGeometry, BadSizesGiveASmallPlaceholderAndALogLine) {
    Log::SetQuiet(true);
    const int problems = Log::ProblemCount();
    auto coin = Mesh::Coin(std::nanf(""), 0.1f);
    auto cyl = Mesh::Cylinder(-1, 1);
    ASSERT_TRUE(coin && cyl);
    EXPECT_FALSE(coin->Indices().empty());
    // At least two, because one bad size may log more than one line.
    EXPECT_GE(Log::ProblemCount(), problems + 2);
}

TEST(MeshMerge, JoinsPartsKeepingThemClosedEvenWhenMirrored) {
    auto box = Mesh::Box({1, 1, 1});
    auto ball = Mesh::Sphere(0.5f, 32);
    // The scale applies first: the ball is mirrored in x, then moved to x 3. Mirroring reverses
    // the winding, so Merge has to turn those triangles round, or the two checks below would see
    // them inside out.
    Matrix4 mirrored = glm::scale(glm::translate(Matrix4(1), Vector3(3, 0, 0)), Vector3(-1, 1, 1));
    auto merged = Mesh::Merge({{box, Matrix4(1)}, {ball, mirrored}}, true);
    // Vertices are carried over one for one, not welded.
    EXPECT_EQ(merged->Vertices().size(), box->Vertices().size() + ball->Vertices().size());
    EXPECT_EQ(merged->SubMeshCount(), 2);
    EXPECT_EQ(WindingDisagreements(*merged), 0);
    EXPECT_NEAR(SignedVolume(*merged), SignedVolume(*box) + SignedVolume(*ball), 1e-4);
    EXPECT_NEAR(merged->LocalBounds().max.x, 3.5f, 1e-4f);
    // Without the flag the parts share one submesh.
    EXPECT_EQ(Mesh::Merge({{box, Matrix4(1)}, {ball, Matrix4(1)}})->SubMeshCount(), 1);
}
