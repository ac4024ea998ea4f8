// The prize panel and the prize pop-up drawn over the machine, as a player sees them on a
// 540 × 960 phone: the rarity frames must show on their tiles, and a tile never found must be
// drawn darker than a found one. With COINPUSHER_SHOTS set to a folder, the frames are written
// there as PNGs (panel-prizes.png, panel-settings.png, panel-popup.png) for the eye.
#include "GameFixture.h"

#include "Assets/Scripts/Prize.h"
#include "Assets/Scripts/PrizeAndPowersUI.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/PrizeShowUI.h"
#include "Assets/Scripts/PrizeUI.h"
#include "Assets/Scripts/UIManager.h"
#include "Assets/Toys.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>

class PrizePanelLook : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        window = Window::Open({"panel look", 540, 960, false, false, false});
        if (!window) GTEST_SKIP() << "no graphics context under the offscreen driver";
        if (!Text::FontAvailable()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        renderer = std::make_unique<GlRenderer>(*window);
        hud = UiRenderer::Create();
        ASSERT_TRUE(hud);
        renderer->AddOverlayPass([this](int _w, int _h) { hud->Draw(*scene, _w, _h); });
        BuildAndLoad();
        Toys::RenderPictures(*scene, *renderer); // as the game does once its renderer exists
        Advance(1);
        ui = UIManager::Instance();
        prizes = PrizeManager::Instance();
        if (prizes->possiblePrizes.size() < 5) GTEST_SKIP() << "the machine has no toys to show";
    }
    void TearDown() override {
        hud.reset();
        renderer.reset();
        window.reset();
        GameFixture::TearDown();
    }
    /// Draws the frame and keeps its pixels; writes it when shots are asked for.
    void Draw(const char* _name) {
        renderer->Render(*scene);
        ASSERT_TRUE(window->ReadPixels(pixels, width, height));
        const char* dir = std::getenv("COINPUSHER_SHOTS");
        if (!dir) return;
        // Six bits a channel and no alpha: small enough files for the docs, no visible banding.
        std::vector<uint8_t> rgb;
        rgb.reserve(pixels.size() / 4 * 3);
        for (size_t i = 0; i < pixels.size(); i += 4)
            for (size_t k = 0; k < 3; ++k)
                rgb.push_back(uint8_t(pixels[i + k] & 0xFC));
        const std::string path = (std::filesystem::path(dir) / _name).string();
        EXPECT_NE(stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3), 0) << path;
    }
    /// The mean brightness (0..255) over a HUD element's rectangle.
    float Brightness(const Component& _element) const {
        const auto c = _element.GetComponent<RectTransform>()->ScreenCorners();
        double sum = 0;
        int n = 0;
        // Only what lies on the screen: a tile may reach past the screen's edge.
        for (int y = std::max(0, int(c[0].y) + 4); y < std::min(height, int(c[2].y) - 4); ++y)
            for (int x = std::max(0, int(c[0].x) + 4); x < std::min(width, int(c[2].x) - 4); ++x) {
                const size_t i = (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
                sum += (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3.0;
                ++n;
            }
        EXPECT_GT(n, 0) << "the element is on the screen";
        return n ? float(sum / n) : 0;
    }
    /// Pixels along the edge of an element's rectangle (its frame) that are close to _want.
    int EdgeNear(const Component& _element, Color32 _want, int _tolerance) const {
        const auto c = _element.GetComponent<RectTransform>()->ScreenCorners();
        const int x0 = int(c[0].x), y0 = int(c[0].y), x1 = int(c[2].x), y1 = int(c[2].y), edge = 7;
        int n = 0;
        for (int y = std::max(0, y0 - 2); y < std::min(height, y1 + 2); ++y)
            for (int x = std::max(0, x0 - 2); x < std::min(width, x1 + 2); ++x) {
                if (x > x0 + edge && x < x1 - edge && y > y0 + edge && y < y1 - edge) continue;
                const size_t i = (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
                n += std::abs(pixels[i] - _want.r) < _tolerance &&
                     std::abs(pixels[i + 1] - _want.g) < _tolerance &&
                     std::abs(pixels[i + 2] - _want.b) < _tolerance;
            }
        return n;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<UiRenderer> hud;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    UIManager* ui = nullptr;
    PrizeManager* prizes = nullptr;
};

TEST_F(PrizePanelLook, ThePrizePageShowsFoundToysFramedByRarityAndMissingOnesDark) {
    ASSERT_GE(prizes->possiblePrizes.size(), 4u);
    prizes->prizeCollections = {{0, 3, false, PrizeType::EPIC},   {1, 2, false, PrizeType::RARE},
                                {2, 2, false, PrizeType::COMMON}, {3, 1, false, PrizeType::COMMON},
                                {4, 1, false, PrizeType::RARE},   {1, 1, false, PrizeType::COMMON}};
    ui->ShowPrizePanel();
    Advance(0.5f);
    Draw("panel-prizes.png");
    auto* panel = PrizeAndPowersUI::Instance();
    const PrizeUI* epic = panel->PrizeUIsOf(PrizeType::EPIC)[0].Get();
    const PrizeUI* rare = panel->PrizeUIsOf(PrizeType::RARE)[1].Get();
    const PrizeUI* found = panel->PrizeUIsOf(PrizeType::COMMON)[3].Get();
    const PrizeUI* missing = panel->PrizeUIsOf(PrizeType::COMMON)[5].Get();
    // Gold of the epic frame on the epic tile, none on a common one.
    EXPECT_GT(EdgeNear(*epic, {250, 215, 100, 255}, 40), 40);
    EXPECT_LT(EdgeNear(*found, {250, 215, 100, 255}, 40), 10);
    EXPECT_GT(EdgeNear(*rare, {245, 247, 255, 255}, 14), 20) << "the chrome frame's bright rim";
    EXPECT_GT(Brightness(*found), Brightness(*missing) + 40);

    // A sale: its coins rise from the sell button.
    const_cast<PrizeUI*>(epic)->Sell();
    Advance(0.3f);
    Draw("panel-sale.png");
    EXPECT_GT(EdgeNear(*epic, {250, 215, 100, 255}, 40), 40);
}

TEST_F(PrizePanelLook, TheSettingsAndThePopupDraw) {
    ui->ShowPrizePanel();
    PrizeAndPowersUI::Instance()->ToggleSettingsUI();
    PrizeAndPowersUI::Instance()->ChooseMachineColour(1);
    Advance(0.3f);
    Draw("panel-settings.png");
    const float veiled = Brightness(*PrizeAndPowersUI::Instance()->settingsUI->transform);
    ui->HidePrizePanel();

    GameObject* toy = scene->Instantiate(*prizes->possiblePrizes.at(2)->gameObject);
    toy->transform->SetPosition({0, -40, 0}); // out of sight, below the machine
    toy->SetActive(true);
    auto* prize = toy->GetComponent<Prize>();
    prize->prizeType = PrizeType::EPIC;
    ui->ShowPrizeWonUI(prize);
    Advance(0.6f);
    Draw("panel-popup.png");
    const std::string text = ui->prizeWonUI->prizeNameText->text;
    EXPECT_EQ(text.rfind("Epic\n", 0), 0u);
    EXPECT_EQ(text.find('('), std::string::npos);
    EXPECT_GT(veiled, 5.f);
}
