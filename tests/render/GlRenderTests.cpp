// Drawing with a real graphics context under SDL's offscreen driver: pixels are read back and
// checked where coins, shadows and effects must be.
#include "SceneFixture.h"

#include "platform/core/Screen.h"
#include "platform/gl/GlProgram.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "platform/render/detail/Shaders.h"

#include <epoxy/gl.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <filesystem>

namespace {
// Renders small scenes through a real GL context and judges the result by colour thresholds on
// pixels read back from the window. The fixture gives each test its own window and renderer. A
// test builds its camera, light and parts, calls Load, then Draw, which renders and refills the
// shared pixel buffer; At and AtWorld only look things up in that buffer. AtWorld also projects
// through the main camera, so sampling has to come after Draw and before the scene is replaced.
// The last two tests leave scenes aside and build the shader sources directly on the same context.
struct Rgb {
    float r, g, b;
    float Max() const { return std::max({r, g, b}); }
    float Luma() const { return 0.3f * r + 0.59f * g + 0.11f * b; }
};
} // namespace

class GlRenderTest : public SceneFixture {
protected:
    // GTEST_SKIP returns from here at once and the test body is not run, so renderer stays null
    // without a context. TearDown still runs after a skip.
    void SetUp() override {
        SceneFixture::SetUp();
        window = Window::Open({"render test", 270, 480, false, false, false});
        if (!window) GTEST_SKIP() << "no graphics context under the offscreen driver";
        renderer = std::make_unique<GlRenderer>(*window);
        // Current() hands out settings that outlive the test, so a copy is taken before the
        // vignette is changed and TearDown writes it back.
        saved = RenderSettings::Current();
        RenderSettings::Current().vignette = 0; // keep corners comparable with the centre
    }
    void TearDown() override {
        RenderSettings::Current() = saved;
        // The renderer was built on the window, so it goes first, while the window and its context
        // still exist.
        renderer.reset();
        window.reset();
        SceneFixture::TearDown();
    }

    // A camera looking straight down at the origin (screen up is world +z), and a light.
    Camera* MakeTopDownView(float _size = 4) {
        GameObject* go = scene->CreateObject("Main Camera");
        go->tag = "MainCamera";
        go->transform->SetPositionAndRotation({0, 10, 0}, Math::Euler(90, 0, 0));
        auto* cam = go->AddComponent<Camera>();
        cam->orthographicSize = _size;
        cam->backgroundColor = Color::Black();
        return cam;
    }
    // Full shadow strength gives the shadow test its contrast. The tests that judge material
    // colours lower the returned light's intensity to 1.
    Light* MakeLight(const Quaternion& _rot) {
        GameObject* go = scene->CreateObject("Sun");
        go->transform->SetRotation(_rot);
        auto* l = go->AddComponent<Light>();
        l->intensity = 2;
        l->shadowStrength = 1;
        return l;
    }
    // Mesh and material are shared pointers, so several parts can use the same ones; the batching
    // and recolouring tests depend on that. The material may be null, as in the test without a
    // camera.
    MeshRenderer* MakePart(std::shared_ptr<Mesh> _mesh, std::shared_ptr<Material> _mat, const Vector3& _pos,
                           const Quaternion& _rot = Math::identity) {
        GameObject* go = scene->CreateObject("part");
        go->transform->SetPositionAndRotation(_pos, _rot);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = std::move(_mesh);
        r->SetMaterial(std::move(_mat));
        return r;
    }
    void Draw() {
        renderer->Render(*scene);
        ASSERT_TRUE(window->ReadPixels(pixels, width, height));
    }
    // The drawn colour at a screen point (origin bottom left), 0..1.
    Rgb At(Vector2 _screen) const {
        // A point outside the frame reads the nearest edge pixel instead of running past the
        // buffer. The clamp needs a width and height of at least 1, so a Draw must have filled
        // them.
        const int x = std::clamp(int(_screen.x), 0, width - 1);
        // Rows are stored top first while screen y counts from the bottom: with a height of 480, y
        // = 5 reads row 474.
        const int y = std::clamp(height - 1 - int(_screen.y), 0, height - 1);
        const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
    }
    // The projection uses the camera as it is now, while the pixels date from the last Draw. Move
    // the camera and you must draw again before sampling.
    Rgb AtWorld(const Vector3& _world) const {
        return At(Vector2(Camera::Main()->WorldToScreenPoint(_world)));
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    RenderSettings saved;
    // Four bytes a pixel, rows packed without padding, replaced by every Draw.
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

TEST_F(GlRenderTest, ALitCoinPileShowsGoldWhereTheCoinsAreAndTheFloorAround) {
    MakeTopDownView();
    MakeLight(Math::Euler(60, -30, 0))->intensity = 1;
    auto floorMat = Material::Make("Floor", {0.08f, 0.09f, 0.16f, 1}, 0, 0.1f);
    MakePart(Mesh::Box({20, 0.2f, 20}), floorMat, {0, -0.1f, 0});
    auto gold = Material::Make("Gold", {1, 0.76f, 0.3f, 1}, 1, 0.7f);
    gold->texture = Texture::CoinFace();
    gold->bumpiness = 0.01f;
    auto coin = Mesh::Coin(0.5f, 0.12f);
    // The floor's top is at y = 0 and a coin is 0.12 thick, so a centre at 0.06 lies on the floor
    // and one at 0.18 lies a layer higher. No two overlap seen from above.
    const Vector3 spots[] = {
        {-1.2f, 0.06f, 0}, {0, 0.06f, 0}, {1.2f, 0.06f, 0}, {-0.6f, 0.18f, 0.9f}, {0.6f, 0.18f, 0.9f}};
    for (const Vector3& p : spots)
        MakePart(coin, gold, p);
    Load();
    Draw();
    for (const Vector3& p : spots) {
        // Averaged over the face, star and rim included: gold is red and green well over blue.
        Rgb sum{0, 0, 0};
        int n = 0;
        // Seven steps each way make 49 samples. The bound is 0.31 so that rounding in the summed
        // steps cannot drop the last one, and the farthest corner, 0.42 from the centre, is still
        // inside the 0.5 radius.
        for (float dx = -0.3f; dx <= 0.31f; dx += 0.1f)
            for (float dz = -0.3f; dz <= 0.31f; dz += 0.1f) {
                const Rgb c = AtWorld(p + Vector3(dx, 0, dz));
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                ++n;
            }
        const Rgb c{sum.r / float(n), sum.g / float(n), sum.b / float(n)};
        EXPECT_GT(c.r, 0.5f) << p.x << "," << p.z;
        EXPECT_GT(c.r, c.g * 0.95f);
        EXPECT_LT(c.b, c.g * 0.7f);
    }
    const Rgb floor = AtWorld({0, 0, -2.5f});
    EXPECT_LT(floor.Max(), 0.45f);
    EXPECT_GT(floor.b, floor.r);
    // Five coins and the floor.
    EXPECT_EQ(renderer->DrawnRenderers(), 6);
}

TEST_F(GlRenderTest, RecolouringASharedMaterialRecoloursEveryPartAndASwapOnlyItsOwn) {
    MakeTopDownView();
    MakeLight(Math::Euler(70, 0, 0))->intensity = 1;
    auto machine = Material::Make("Machine", {1, 0, 0, 1}, 0, 0.1f);
    MeshRenderer* left = MakePart(Mesh::Box({1.5f, 1, 1.5f}), machine, {-1.2f, 0, 0});
    MakePart(Mesh::RoundedBox({1.5f, 1, 1.5f}), machine, {1.2f, 0, 0});
    Load();
    Draw();
    EXPECT_GT(AtWorld({-1.2f, 0.5f, 0}).r, 0.5f);
    EXPECT_GT(AtWorld({1.2f, 0.5f, 0}).r, 0.5f);
    // Changed in place after a frame has been drawn and with no new Load, so a colour kept from
    // the first frame would show up as leftover red.
    machine->color = {0, 0.9f, 0.2f, 1};
    Draw();
    for (float x : {-1.2f, 1.2f}) {
        const Rgb c = AtWorld({x, 0.5f, 0});
        EXPECT_GT(c.g, 0.4f);
        EXPECT_GT(c.g, c.r * 2.5f); // no red left
    }
    // Only the left part's material is replaced. The right one still holds the shared material and
    // has to stay green.
    left->SetMaterial(Material::Make("Blue", {0.1f, 0.2f, 1, 1}));
    Draw();
    EXPECT_GT(AtWorld({-1.2f, 0.5f, 0}).b, 0.5f);
    EXPECT_GT(AtWorld({1.2f, 0.5f, 0}).g, 0.4f);
}

TEST_F(GlRenderTest, ABoxCastsASoftShadowOnFloorsThatReceiveIt) {
    for (bool receive : {true, false}) {
        MakeTopDownView();
        MakeLight(Math::Euler(60, 0, 0)); // travels down and towards +z: the shadow falls on +z
        auto white = Material::Make("White", {0.8f, 0.8f, 0.8f, 1}, 0, 0.2f);
        MeshRenderer* floor = MakePart(Mesh::Box({20, 0.2f, 20}), white, {0, -0.1f, 0});
        floor->receiveShadows = receive;
        // With the light pitched 60 degrees, the box centre at height 2 throws its shadow 2 / tan
        // 60 = 1.15 towards +z. The shadow covers about z 0.37 to 1.94 and x -0.5 to 0.5, so the
        // sample at z = 1.3 is inside it and clear of the box as seen from above.
        MakePart(Mesh::Box({1, 1, 1}), white, {0, 2, 0});
        Load();
        Draw();
        const float shadowed = AtWorld({0, 0, 1.3f}).Luma(), lit = AtWorld({2.5f, 0, 1.3f}).Luma();
        if (receive) {
            EXPECT_LT(shadowed, lit * 0.6f);
            // Soft: the edge is a gradient, not a step from shadow to light within a pixel.
            const float inner = AtWorld({0.45f, 0, 1.3f}).Luma(), outer = AtWorld({0.55f, 0, 1.3f}).Luma();
            EXPECT_GT(outer - inner, 0.f);
            EXPECT_LT(outer - inner, lit - shadowed);
        } else {
            EXPECT_NEAR(shadowed, lit, 0.05f);
        }
        // The next pass needs a scene without this camera and light. Resetting first means the old
        // scene is gone before the new one is constructed.
        scene.reset();
        scene = std::make_unique<Scene>();
    }
}

TEST_F(GlRenderTest, DrawCallsDoNotGrowWithTheNumberOfCoins) {
    int calls[2] = {};
    const int counts[2] = {100, 1000};
    for (int run = 0; run < 2; ++run) {
        MakeTopDownView(12);
        MakeLight(Math::Euler(60, -30, 0));
        MakePart(Mesh::Box({30, 0.2f, 30}), Material::Make("Floor", {0.1f, 0.1f, 0.2f, 1}), {0, -0.1f, 0});
        auto coin = Mesh::Coin(0.3f, 0.08f);
        auto gold = Material::Make("Gold", {1, 0.76f, 0.3f, 1}, 1, 0.7f);
        auto shiny = Material::Make("Shiny", {1, 0.8f, 0.4f, 1}, 1, 0.9f);
        // Odd and even coins alternate between two materials, so batching has to gather parts that
        // were not created side by side. Coins fill rows of 40 spaced by their diameter: i = 41
        // lands at x = -11.4, z = -11.4. A second layer would start at 1600, which neither count
        // reaches.
        for (int i = 0; i < counts[run]; ++i)
            MakePart(coin, i % 2 ? gold : shiny,
                     {float(i % 40) * 0.6f - 12, 0.04f + float(i / 1600) * 0.1f,
                      float((i / 40) % 40) * 0.6f - 12});
        Load();
        Draw();
        calls[run] = renderer->DrawCalls();
        EXPECT_EQ(renderer->DrawnRenderers(), counts[run] + 1);
        scene.reset();
        scene = std::make_unique<Scene>();
    }
    EXPECT_EQ(calls[0], calls[1]);
    EXPECT_LT(calls[1], 20); // shadows and colour for three batches, plus the full-screen passes
}

// A coin far down a perspective view is drawn by a stand-in of fewer sides: a batch of its own,
// and still gold where it lies. With stand-ins off both coins share one batch.
TEST_F(GlRenderTest, ACoinSmallOnScreenIsDrawnByItsStandIn) {
    int calls[2] = {};
    for (int lods = 0; lods < 2; ++lods) {
        RendererSettings settings;
        settings.lods = lods == 1;
        renderer = std::make_unique<GlRenderer>(*window, settings);
        GameObject* go = scene->CreateObject("Main Camera");
        go->tag = "MainCamera";
        go->transform->SetPositionAndRotation({0, 1.5f, -3}, Math::Euler(20, 0, 0));
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = false;
        cam->backgroundColor = Color::Black();
        MakeLight(Math::Euler(60, -30, 0));
        auto coin = Mesh::Coin(0.3f, 0.08f);
        auto gold = Material::Make("Gold", {1, 0.76f, 0.3f, 1}, 1, 0.7f);
        MakePart(coin, gold, {0, 0.04f, 0});
        // About 15 units ahead of the camera against 3 for the near coin, so it appears roughly a
        // fifth as large.
        const Vector3 far(0, 0.04f, 12);
        MakePart(coin, gold, far);
        Load();
        Draw();
        calls[lods] = renderer->DrawCalls();
        // Sampled before the scene is reset, since AtWorld needs its camera. There is no floor
        // here, so red above the black background can only come from the coin.
        const Rgb there = AtWorld(far);
        EXPECT_GT(there.r, 0.3f);
        EXPECT_GT(there.r, there.b * 1.2f);
        scene.reset();
        scene = std::make_unique<Scene>();
    }
    EXPECT_EQ(calls[1], calls[0] + 2); // one more batch in the shadow map and one in colour
}

TEST_F(GlRenderTest, ABurstGlowsWhereItIsAndIsGoneWhenItEnds) {
    MakeTopDownView();
    GameObject* fx = scene->CreateObject("fx");
    fx->transform->SetPosition({1, 1, 1});
    auto* ps = fx->AddComponent<ParticleSystem>();
    // Without speed, gravity or spread the particles stay on the emitter, so one sample point is
    // enough to find them.
    ps->burst.speed = 0;
    ps->burst.gravity = {0, 0, 0};
    ps->burst.emitRadius = 0;
    ps->burst.size = 0.6f;
    ps->burst.lifetime = 0.5f;
    Load();
    Draw();
    const float before = AtWorld({1, 1, 1}).Luma();
    ps->Play();
    Draw();
    EXPECT_GT(AtWorld({1, 1, 1}).Luma(), before + 0.3f);
    // The point mirrored through the origin must stay dark, which also catches a burst drawn with
    // both axes flipped.
    EXPECT_LT(AtWorld({-1, 1, -1}).Luma(), 0.05f);
    // Twice the 0.5 lifetime, so the burst has run out.
    Advance(1);
    Draw();
    EXPECT_NEAR(AtWorld({1, 1, 1}).Luma(), before, 0.02f);
}

TEST_F(GlRenderTest, OverlaysDrawLastAtTheDrawableSize) {
    MakeTopDownView();
    Load();
    int seenW = 0, seenH = 0;
    const int id = renderer->AddOverlayPass([&](int _w, int _h) {
        seenW = _w;
        seenH = _h;
        // glClear obeys the scissor box, so only the 20 by 20 corner at the bottom left turns
        // magenta. The test is switched off again because GL state outlives the callback and would
        // clip later drawing.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 20, 20);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    Draw();
    EXPECT_EQ(seenW, window->DrawableWidth());
    EXPECT_EQ(seenH, window->DrawableHeight());
    EXPECT_EQ(Screen::Width(), window->DrawableWidth());
    const Rgb corner = At({5, 5});
    EXPECT_GT(corner.r, 0.9f);
    EXPECT_GT(corner.b, 0.9f);
    // The callback writes to locals of this test by reference, so it must not be called after they
    // are gone.
    renderer->RemoveOverlayPass(id);
    Draw();
    EXPECT_LT(At({5, 5}).Max(), 0.1f);
}

TEST_F(GlRenderTest, ScreenshotsArePngsOfTheDrawableSize) {
    MakeTopDownView();
    Load();
    renderer->Render(*scene);
    const std::string path = (std::filesystem::temp_directory_path() / "coinpusher_render_test.png").string();
    ASSERT_TRUE(window->SavePng(path));
    int w = 0, h = 0, comp = 0;
    // Reads the size from the file's header without decoding the image.
    ASSERT_TRUE(stbi_info(path.c_str(), &w, &h, &comp));
    EXPECT_EQ(w, window->DrawableWidth());
    EXPECT_EQ(h, window->DrawableHeight());
    std::filesystem::remove(path);
    const int problems = Log::ProblemCount();
    EXPECT_FALSE(window->SavePng("/nonexistent-folder/shot.png"));
    EXPECT_EQ(Log::ProblemCount(), problems + 1);
}

TEST_F(GlRenderTest, WithoutACameraTheFrameIsClearedAndMeshesAreLeftAlone) {
    MakePart(Mesh::Box({1, 1, 1}), nullptr, {0, 0, 0});
    Load();
    Draw();
    // The middle of the 270 by 480 window, given in screen coordinates because AtWorld would need
    // a camera.
    EXPECT_LT(At({135, 240}).Max(), 0.01f);
    EXPECT_EQ(renderer->DrawCalls(), 0);
}

// The shading variants and the desktop-only programs build where the renderer builds them.
TEST_F(GlRenderTest, ShadingVariantsAndDesktopProgramsBuild) {
    const bool esToo = epoxy_has_gl_extension("GL_ARB_ES3_compatibility");
    struct Case {
        detail::ShaderSource source;
        std::string defines;
        bool es;
    };
    std::vector<Case> cases;
    // Only the lit shader is built with CHEAP_SHADING, for desktop GL and, where the driver
    // allows, for ES. The desktop programs are never tried as ES.
    for (const auto& src : detail::AllShaderSources())
        if (std::string(src.name) == "lit")
            for (bool es : {false, true})
                if (!es || esToo) cases.push_back({src, "#define CHEAP_SHADING\n", es});
    for (const auto& src : detail::DesktopShaderSources())
        cases.push_back({src, "", false});
    // Keeps the loop below from passing on an empty list.
    ASSERT_GE(cases.size(), 2u);
    for (const Case& c : cases) {
        std::string log;
        const unsigned program =
            gl_detail::BuildProgram(detail::WithHeader(c.source.vertex, c.es, c.defines),
                                    detail::WithHeader(c.source.fragment, c.es, c.defines), log);
        EXPECT_NE(program, 0u) << c.source.name << (c.es ? " (ES)" : "") << ": " << log;
        // A failed build gives 0, which glDeleteProgram ignores.
        glDeleteProgram(program);
    }
}

TEST_F(GlRenderTest, EveryShaderAlsoCompilesAsGlslEs300) {
    if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility"))
        GTEST_SKIP() << "this driver cannot compile ES shaders";
    for (const auto& src : detail::AllShaderSources()) {
        for (bool es : {false, true}) {
            GLuint shaders[2] = {glCreateShader(GL_VERTEX_SHADER), glCreateShader(GL_FRAGMENT_SHADER)};
            // These strings must outlive the glShaderSource call, which takes a bare pointer; the
            // null length tells GL to read up to the terminator.
            const std::string text[2] = {detail::WithHeader(src.vertex, es),
                                         detail::WithHeader(src.fragment, es)};
            GLuint program = glCreateProgram();
            for (int i = 0; i < 2; ++i) {
                const char* p = text[i].c_str();
                glShaderSource(shaders[i], 1, &p, nullptr);
                glCompileShader(shaders[i]);
                GLint ok = 0;
                glGetShaderiv(shaders[i], GL_COMPILE_STATUS, &ok);
                char log[1024] = {};
                glGetShaderInfoLog(shaders[i], sizeof log, nullptr, log);
                EXPECT_TRUE(ok) << src.name << (es ? " (ES)" : "") << ": " << log;
                glAttachShader(program, shaders[i]);
            }
            glLinkProgram(program);
            GLint linked = 0;
            glGetProgramiv(program, GL_LINK_STATUS, &linked);
            EXPECT_TRUE(linked) << src.name << (es ? " (ES)" : "");
            // Deleting the program detaches its shaders, so the two deletes after it free them at
            // once.
            glDeleteProgram(program);
            glDeleteShader(shaders[0]);
            glDeleteShader(shaders[1]);
        }
    }
}
