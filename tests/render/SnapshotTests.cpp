// A mesh pictured on its own: drawn offscreen under SDL's offscreen driver and read back.
#include "SceneFixture.h"

#include "platform/render/GlRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Window.h"

class SnapshotTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        window = Window::Open({"snapshot test", 64, 64, false, false, false});
        if (!window) GTEST_SKIP() << "no graphics context under the offscreen driver";
        renderer = std::make_unique<GlRenderer>(*window);
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        SceneFixture::TearDown();
    }
    static const uint8_t* Px(const SnapshotImage& _i, int _x, int _y) {
        return &_i.rgba[(size_t(_y) * size_t(_i.width) + size_t(_x)) * 4];
    }
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
};

TEST_F(SnapshotTest, AMeshFillsThePictureOnAClearBackgroundInItsOwnColours) {
    // A red ball above a blue one (two submeshes, two materials), taller than wide.
    auto ball = Mesh::Sphere(0.5f, 24);
    auto mesh = Mesh::Merge({{ball, glm::translate(Matrix4(1), Vector3(0, 0.5f, 0))},
                             {ball, glm::translate(Matrix4(1), Vector3(0, -0.5f, 0))}},
                            true);
    const auto red = Material::Make("red", {0.9f, 0.1f, 0.1f}),
               blue = Material::Make("blue", {0.1f, 0.2f, 0.9f});
    SnapshotSettings s;
    s.width = 40;
    s.height = 80;
    s.margin = 0.05f;
    const SnapshotImage image = renderer->Snapshot(*mesh, {red, blue}, s);
    ASSERT_EQ(image.width, 40);
    ASSERT_EQ(image.height, 80);
    ASSERT_EQ(image.rgba.size(), size_t(40 * 80 * 4));
    // Row 0 is the top: the red ball is there.
    const uint8_t* top = Px(image, 20, 20);
    const uint8_t* bottom = Px(image, 20, 60);
    EXPECT_EQ(top[3], 255);
    EXPECT_GT(top[0], top[2] + 60);
    EXPECT_EQ(bottom[3], 255);
    EXPECT_GT(bottom[2], bottom[0] + 60);
    // Corners are clear; the fitted view leaves only the margin free above and below.
    EXPECT_EQ(Px(image, 0, 0)[3], 0);
    EXPECT_EQ(Px(image, 39, 79)[3], 0);
    EXPECT_GT(Px(image, 20, 6)[3], 128) << "the mesh reaches the margin";
    EXPECT_EQ(Px(image, 20, 1)[3], 0);
    // The renderer's own frame counters are not touched.
    EXPECT_EQ(renderer->DrawCalls(), 0);
}

TEST_F(SnapshotTest, AnEmptyMeshGivesNoPicture) {
    Mesh empty;
    EXPECT_TRUE(renderer->Snapshot(empty, {}).Empty());
}
