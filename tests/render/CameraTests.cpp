// The camera's conversions, headless: the game drops coins with them in tests and on phones.
#include "SceneFixture.h"

#include "platform/core/Screen.h"
#include "platform/render/Camera.h"

namespace {
constexpr float eps = 1e-3f;
}

class CameraTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The screen size is static and some tests change it, so it is set before each one. This
        // portrait size gives an aspect of 0.5625.
        Screen::SetSize(540, 960);
    }
    // Both the orthographic size and the field of view are set whatever the mode, so a test can
    // switch the projection later and still have known values.
    Camera* MakeCamera(const Vector3& _pos, const Quaternion& _rot, bool _ortho = true) {
        GameObject* go = scene->CreateObject("cam");
        go->transform->SetPositionAndRotation(_pos, _rot);
        auto* c = go->AddComponent<Camera>();
        c->orthographic = _ortho;
        c->orthographicSize = 10;
        c->fieldOfView = 60;
        return c;
    }
};

TEST_F(CameraTest, OrthographicScreenPointsSpanTheVisibleBox) {
    // Tilted down over the machine, as the game's camera stands.
    Camera* cam = MakeCamera({0, 12, -10}, Math::Euler(40, 0, 0));
    Load();
    // The world points are built from the camera's own axes, so the expected screen positions do
    // not depend on how it is tilted.
    const Vector3 eye = cam->transform->Position(), fwd = cam->transform->Forward();
    const Vector3 up = cam->transform->Up(), right = cam->transform->Right();
    // The orthographic size is half the visible height, so half the width is 10 * 0.5625 = 5.625
    // units.
    const float halfW = 10.f * 540.f / 960.f;
    struct Case {
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {eye + fwd * 5.f, {270, 480, 5}},                         // straight ahead: the centre
        {eye + fwd * 7.f + up * 10.f, {270, 960, 7}},             // half the size up: the top edge
        {eye + fwd * 2.f - up * 10.f - right * halfW, {0, 0, 2}}, // bottom left corner
        {eye + fwd * 3.f + right * halfW * 0.5f, {405, 480, 3}},  // halfway to the right edge
        {eye - fwd * 1.f, {270, 480, -1}},                        // behind: negative distance
    };
    for (const auto& c : cases) {
        // Screen points have their origin at the bottom left with y growing upwards, and z is the
        // distance along the camera's forward axis. Halfway to the right edge is therefore 270 +
        // 135 = 405.
        const Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, eps);
        EXPECT_NEAR(s.y, c.screen.y, eps);
        EXPECT_NEAR(s.z, c.screen.z, eps);
        // And back again.
        const Vector3 w = cam->ScreenToWorldPoint(s);
        // The z kept in the screen point is what makes the way back unique, and it has to work for
        // the point behind the camera too.
        EXPECT_NEAR(glm::length(w - c.world), 0.f, eps);
    }
}

TEST_F(CameraTest, RaysThroughScreenPointsHitWhatIsDrawnThere) {
    for (bool ortho : {true, false}) {
        Camera* cam = MakeCamera({1, 8, -6}, Math::Euler(35, 10, 0), ortho);
        Load();
        // The centre and two points close to opposite corners, where an error in aspect or field
        // of view would show most.
        for (Vector2 p : {Vector2(270, 480), Vector2(10, 900), Vector2(530, 20)}) {
            const Ray ray = cam->ScreenPointToRay(p);
            // With a unit direction, GetPoint(d) is exactly d units from the ray's start.
            EXPECT_NEAR(glm::length(ray.direction), 1.f, eps);
            // Any point along the ray lands on the same screen point.
            for (float d : {1.f, 5.f, 20.f}) {
                const Vector3 s = cam->WorldToScreenPoint(ray.GetPoint(d));
                EXPECT_NEAR(s.x, p.x, 0.01f) << (ortho ? "ortho" : "perspective");
                EXPECT_NEAR(s.y, p.y, 0.01f);
            }
            // The ray starts on the near plane, in front of the camera.
            EXPECT_NEAR(glm::dot(ray.origin - cam->transform->Position(), cam->transform->Forward()),
                        cam->nearClipPlane, eps);
            // Orthographic rays all run parallel to the camera's forward axis. Perspective rays
            // spread out from the centre, so this holds only for the first mode.
            if (ortho) {
                EXPECT_NEAR(glm::dot(ray.direction, cam->transform->Forward()), 1.f, eps);
            }
        }
        // The second mode starts in an empty scene. The old one is reset first, because plain
        // assignment would build the new Scene while the old one was still alive.
        scene.reset();
        scene = std::make_unique<Scene>();
    }
}

TEST_F(CameraTest, ViewportAndScreenPointsFollowTheScreenSize) {
    Camera* cam = MakeCamera({0, 0, 0}, Math::identity);
    Load();
    // Each coordinate is divided by the screen size, 135 / 540 = 0.25 and 720 / 960 = 0.75, while
    // the depth passes through unchanged.
    const Vector3 v = cam->ScreenToViewportPoint({135, 720, 4});
    EXPECT_NEAR(v.x, 0.25f, eps);
    EXPECT_NEAR(v.y, 0.75f, eps);
    EXPECT_NEAR(v.z, 4.f, eps);
    // Both sides double, so the aspect and with it the viewport position stay the same, and only
    // the pixel coordinates grow.
    Screen::SetSize(1080, 1920); // the window grew: the same world point keeps its viewport place
    const Vector3 world(2, 3, 5);
    const Vector3 vp = cam->WorldToViewportPoint(world);
    const Vector3 s = cam->WorldToScreenPoint(world);
    EXPECT_NEAR(s.x, vp.x * 1080, 0.01f);
    EXPECT_NEAR(s.y, vp.y * 1920, 0.01f);
    EXPECT_NEAR(cam->ViewportToScreenPoint({0.5f, 0.5f, 0}).x, 540.f, eps);
    Screen::SetSize(540, 960);
}

TEST_F(CameraTest, ProjectionMatricesAgreeWithTheConversions) {
    for (bool ortho : {true, false}) {
        Camera* cam = MakeCamera({2, 9, -7}, Math::Euler(45, -20, 0), ortho);
        Load();
        const Matrix4 vp = cam->ProjectionMatrix() * cam->ViewMatrix();
        // The offset moves the point away from the view's centre; on the axis both results would
        // be 0.5 and a wrong scale would go unseen.
        const Vector3 world =
            cam->transform->Position() + cam->transform->Forward() * 12.f + Vector3(1, -2, 0.5f);
        const Vector4 clip = vp * Vector4(world, 1);
        // In perspective, w grows with depth and the division makes far things smaller; in
        // orthographic mode w is 1 and it changes nothing.
        const Vector3 ndc = Vector3(clip) / clip.w;
        const Vector3 viewport = cam->WorldToViewportPoint(world);
        // Normalised coordinates run from -1 to 1 and viewport ones from 0 to 1, hence the half
        // scale and shift.
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, eps);
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, eps);
        // A point between the near and far planes has a depth strictly within -1 to 1.
        EXPECT_GT(ndc.z, -1.f);
        EXPECT_LT(ndc.z, 1.f);
        scene.reset();
        scene = std::make_unique<Scene>();
    }
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstActiveOne) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera({0, 0, 0}, Math::identity);
    Camera* tagged = MakeCamera({0, 0, 0}, Math::identity);
    Load();
    // With no tag set, the camera made first wins.
    EXPECT_EQ(Camera::Main(), first);
    tagged->gameObject->tag = "MainCamera";
    EXPECT_EQ(Camera::Main(), tagged);
    // An inactive object is passed over even when tagged, so the choice falls back to the untagged
    // camera.
    tagged->gameObject->SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
    // Here only the component is switched off and its object stays active; that too rules the
    // camera out.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    tagged->gameObject->SetActive(true);
    EXPECT_EQ(Camera::Main(), tagged);
    Destroy(tagged->gameObject);
    // Destroy takes effect at the end of the frame, so one has to run before the camera is gone.
    // The first camera is still switched off, which leaves none.
    Frame();
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, NonsenseSettingsStillGiveFiniteAnswers) {
    Camera* cam = MakeCamera({0, 0, 0}, Math::identity);
    Load();
    cam->orthographicSize = std::nanf("");
    EXPECT_TRUE(Math::IsFinite(cam->WorldToScreenPoint({1, 1, 1})));
    // The field of view is used only in perspective, so the mode is switched before the negative
    // angle is tried.
    cam->orthographic = false;
    cam->fieldOfView = -5;
    EXPECT_TRUE(Math::IsFinite(cam->ScreenPointToRay({10, 10}).direction));
    Screen::SetSize(0, 0); // refused by the screen: the last size stays
    EXPECT_TRUE(Math::IsFinite(cam->ScreenToViewportPoint({1, 1, 0})));
}
