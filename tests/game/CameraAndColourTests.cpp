/*
 * Checks that an orthographic camera's size follows the shape of the screen, first as a plain
 * calculation and then on a live camera as the screen turns, and that a colour choice reaches the
 * shared material and marks one frame. The calculation needs no scene; the other tests run on the
 * game fixture.
 */
#include "GameFixture.h"

#include "Assets/MachineManager.h"
#include "Assets/Scripts/CameraScaler.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

TEST(CameraFit, TheWidthOrTheHeightDecides) {
    // The expected sizes fit max(10, 16.75 × h / w): 1080 × 1920 gives 29.78, 1920 × 1080 gives
    // 9.42 and so the floor of 10, and at 1675 × 1000 the two meet.
    struct Case {
        int w, h;
        float size;
    } cases[] = {{1080, 1920, 29.78f},   {1080, 2400, 37.22f}, {1920, 1080, 10.f},
                 {2048, 1536, 12.5625f}, {1536, 2048, 22.33f}, {1675, 1000, 10.f}};
    for (const Case& c : cases)
        EXPECT_NEAR(CameraScaler::SizeFor(c.w, c.h), c.size, 0.01f) << c.w << "x" << c.h;
}

class MachineLook : public GameFixture {};

// CameraScaler on a camera of its own (the machine's camera also carries CameraFraming, which may
// raise the size above this floor; ScreenFill tests that).
TEST_F(MachineLook, TheCameraRefitsWhenTheScreenTurns) {
    Screen::SetSize(540, 960);
    GameObject* camObj = GameObject::Create("Camera");
    camObj->AddComponent<Camera>()->orthographic = true;
    camObj->AddComponent<CameraScaler>();
    const Camera* camera = camObj->GetComponent<Camera>();
    Load();
    Frame();
    EXPECT_NEAR(camera->orthographicSize, CameraScaler::SizeFor(540, 960), 1e-4f);
    Screen::SetSize(960, 540);
    Frame();
    EXPECT_NEAR(camera->orthographicSize, 10.f, 1e-4f);
    Screen::SetSize(540, 960);
}

TEST_F(MachineLook, AColourChoiceRecoloursTheSharedMaterialAndShowsOneFrame) {
    BuildAndLoad();
    MachineManager* m = MachineManager::Instance();
    for (size_t i = 0; i < m->colors.size(); ++i) {
        m->uiBorders.push_back(GameObject::Create("frame"));
    }
    // Chosen twice, because a repeated choice must leave its frame shown.
    m->ChangeColour(2);
    m->ChangeColour(2);
    EXPECT_EQ(m->selectedColorIndex, 2);
    EXPECT_EQ(m->mat->color, m->colors[2]);
    int shown = 0;
    for (auto& b : m->uiBorders)
        shown += b->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(m->uiBorders[2]->ActiveSelf());
    m->ChangeColour(99); // a saved index the table no longer has keeps the colour
    EXPECT_EQ(m->selectedColorIndex, 2);
}
