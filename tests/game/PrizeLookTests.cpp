// What the prizes and towers look like: the toys' pictures rendered from their own meshes, and
// the machine drawn with a rare and an epic toy and a standing tower on it. With
// COINPUSHER_SHOT_DIR set, the pictures are also written there as PNG files to look at.
#include "GameFixture.h"

#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinTowerRoot.h"
#include "Assets/Scripts/Prize.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/TokenPowerManager.h"
#include "Assets/Toys.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Sprite.h"

#include <stb/stb_image_write.h>

#include <cstdlib>
#include <string>

// Renders the toys and the machine through a real graphics context, then checks pixels for the
// toys' pictures, and materials, effects and positions for the machine scenes. Each test builds
// the machine, places what it needs, lets game time pass and renders. A shot can be saved only
// after Render, since SaveCrop reads back the last frame. PlaceToy puts a chosen toy on the field
// by hand and lists it with PrizeManager. Saving is a side product: no check on the toys or towers
// depends on the files.
class PrizeLook : public GameFixture {
protected:
    // GTEST_SKIP returns from SetUp at once, so without a window the renderer stays null and the
    // test body does not run. TearDown still runs, and its resets do nothing on empty pointers.
    void SetUp() override {
        GameFixture::SetUp();
        window = Window::Open({"prize look", 540, 960, false, false, false});
        if (!window) GTEST_SKIP() << "no graphics context under the offscreen driver";
        renderer = std::make_unique<GlRenderer>(*window);
    }
    void TearDown() override {
        // The renderer was made from *window, so it has to go first, while the window still
        // exists.
        renderer.reset();
        window.reset();
        GameFixture::TearDown();
    }
    static std::string ShotPath(const char* _name) {
        const char* dir = std::getenv("COINPUSHER_SHOT_DIR");
        return dir ? std::string(dir) + "/" + _name : std::string();
    }
    /// Writes the part of the last frame from row _top, _rows high, shrunk by _shrink (a box
    /// filter), when COINPUSHER_SHOT_DIR is set.
    void SaveCrop(const char* _name, int _top, int _rows, int _shrink) {
        const std::string path = ShotPath(_name);
        if (path.empty()) return;
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(window->ReadPixels(px, w, h));
        // More rows may be asked for than the frame has below _top: with h = 960, _top = 800 and
        // _rows = 330, only 160 are used. _top itself must lie inside the frame. The divisions
        // below round down, so edge columns and rows that do not fill a whole box are dropped.
        _rows = std::min(_rows, h - _top);
        const int ow = w / _shrink, oh = _rows / _shrink;
        std::vector<uint8_t> out(size_t(ow) * size_t(oh) * 3);
        for (int y = 0; y < oh; ++y)
            for (int x = 0; x < ow; ++x)
                for (int c = 0; c < 3; ++c) {
                    // Each output channel is the mean of one box: with _shrink = 2 and values 10,
                    // 20, 30 and 41 the sum is 101 and 25 is stored. The frame has four bytes a
                    // pixel and the output three, so alpha is left out.
                    int sum = 0;
                    for (int dy = 0; dy < _shrink; ++dy)
                        for (int dx = 0; dx < _shrink; ++dx)
                            sum +=
                                px[(size_t(_top + y * _shrink + dy) * size_t(w) + size_t(x * _shrink + dx)) *
                                       4 +
                                   size_t(c)];
                    out[(size_t(y) * size_t(ow) + size_t(x)) * 3 + size_t(c)] =
                        uint8_t(sum / (_shrink * _shrink));
                }
        stbi_write_png(path.c_str(), ow, oh, 3, out.data(), ow * 3);
    }
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
};

TEST_F(PrizeLook, EveryToyGetsAPictureOfItsOwnShape) {
    BuildAndLoad();
    PrizeManager* prizes = PrizeManager::Instance();
    ASSERT_GE(prizes->possiblePrizes.size(), 12u);
    // Holding the old sprites keeps them alive, so a new picture cannot be given a freed
    // placeholder's address and pass for unchanged.
    std::vector<std::shared_ptr<Sprite>> placeholders;
    for (const auto& t : prizes->possiblePrizes)
        placeholders.push_back(t->GetComponent<Prize>()->prizeSprite);
    Toys::RenderPictures(*scene, *renderer);

    // A contact sheet of the pictures, in a row of columns.
    const int columns = 5, cell = Toys::PictureSettings().width;
    // Rounds up, so a part-filled last row still gets its space: 12 toys give (12 + 4) / 5 = 3
    // rows.
    const int rows = static_cast<int>((prizes->possiblePrizes.size() + columns - 1) / columns);
    std::vector<Color32> sheet(size_t(columns * cell) * size_t(rows * cell), Color32{40, 30, 60, 255});
    std::vector<float> coverages;
    for (size_t i = 0; i < prizes->possiblePrizes.size(); ++i) {
        const auto& picture = prizes->possiblePrizes[i]->GetComponent<Prize>()->prizeSprite;
        ASSERT_TRUE(picture);
        EXPECT_NE(picture, placeholders[i]) << prizes->possiblePrizes[i]->Name();
        int covered = 0;
        for (int y = 0; y < picture->Height(); ++y)
            for (int x = 0; x < picture->Width(); ++x) {
                const Color32 p = picture->PixelAt(x, y);
                covered += p.a > 128 ? 1 : 0;
                // Toy 7 belongs to row 7 / 5 = 1 and column 7 % 5 = 2, so its pixel (x, y) lands
                // at (2 * cell + x, cell + y). A picture larger than cell in either direction
                // would run into its neighbour.
                Color32& s = sheet[size_t((int(i) / columns) * cell + y) * size_t(columns * cell) +
                                   size_t((int(i) % columns) * cell + x)];
                const float a = p.a / 255.f;
                // Lays the picture over the sheet by its alpha; the new colour is worked out from
                // the old s before s is overwritten. A red of 200 with alpha 128 over the sheet's
                // 40 gives 120.
                s = {uint8_t(p.r * a + s.r * (1 - a)), uint8_t(p.g * a + s.g * (1 - a)),
                     uint8_t(p.b * a + s.b * (1 - a)), 255};
            }
        const float coverage = float(covered) / float(picture->Width() * picture->Height());
        coverages.push_back(coverage);
        // The toy fills a good part of its tile and leaves its silhouette clear around it.
        EXPECT_GT(coverage, 0.15f) << prizes->possiblePrizes[i]->Name();
        EXPECT_LT(coverage, 0.9f) << prizes->possiblePrizes[i]->Name();
        // Catches a faint background too, which the count of pixels with alpha above 128 would
        // miss.
        EXPECT_EQ(picture->PixelAt(0, 0).a, 0) << prizes->possiblePrizes[i]->Name();
    }
    if (const std::string path = ShotPath("toy-pictures.png"); !path.empty())
        stbi_write_png(path.c_str(), columns * cell, rows * cell, 4, sheet.data(), columns * cell * 4);
}

namespace {
// Declared ahead because the next test calls it. The definition further down belongs to the same
// unnamed namespace, as a source file has just one.
Prize* PlaceToy(const char* _name, PrizeType _type, Vector3 _at, float _turn);
} // namespace

// Painted a few at a time, the pictures come out as painted all at once; a toy already on the
// field keeps its placeholder until the last is done, then shows its own.
TEST_F(PrizeLook, PicturesPaintedAFewAtATimeMatchThePicturesPaintedAtOnce) {
    BuildAndLoad();
    PrizeManager* prizes = PrizeManager::Instance();
    const size_t count = prizes->possiblePrizes.size();
    Prize* onField = PlaceToy("Rocket", PrizeType::COMMON, {-9.f, 3.f, -4.2f}, 20);
    ASSERT_TRUE(onField);
    const auto fieldPlaceholder = onField->prizeSprite;
    // Returns a copy of the shared pointer, so the sprites kept in placeholders and few stay the
    // same when the painter swaps a toy's picture.
    auto pictureOf = [&](size_t _i) {
        return prizes->possiblePrizes[_i]->GetComponent<Prize>()->prizeSprite;
    };
    std::vector<std::shared_ptr<Sprite>> placeholders;
    for (size_t i = 0; i < count; ++i)
        placeholders.push_back(pictureOf(i));

    Toys::PicturePainter painter;
    ASSERT_FALSE(painter.Paint(*scene, *renderer, 3));
    // One call with a limit of 3 must change toys 0, 1 and 2 and leave the others alone, so
    // painting follows the list's order and shows each batch at once.
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(pictureOf(i) != placeholders[i], i < 3) << i;
    EXPECT_EQ(onField->prizeSprite, fieldPlaceholder);
    // Counts the calls that returned false, beginning with the one above. The final call returns
    // true and is not counted, hence calls + 1 below: 12 toys take three false calls and a true
    // one, 4 = (12 + 2) / 3. So the call that paints the last toy must also report the end. The
    // limit of 100 stops the loop if the painter never finishes.
    int calls = 1;
    while (!painter.Paint(*scene, *renderer, 3))
        ASSERT_LT(++calls, 100);
    EXPECT_EQ(size_t(calls + 1), (count + 2) / 3);
    EXPECT_NE(onField->prizeSprite, fieldPlaceholder);
    // prizeID can be used as an index here because PlaceToy stored the toy's place in
    // possiblePrizes in it.
    EXPECT_EQ(onField->prizeSprite, pictureOf(size_t(onField->prizeID)));

    std::vector<std::shared_ptr<Sprite>> few;
    for (size_t i = 0; i < count; ++i)
        few.push_back(pictureOf(i));
    // few still owns the first set while everything is painted anew, so the pointers must differ;
    // equal pixels then show that the batch size has no effect on a picture.
    Toys::RenderPictures(*scene, *renderer);
    for (size_t i = 0; i < count; ++i) {
        ASSERT_TRUE(few[i] && pictureOf(i));
        EXPECT_NE(few[i], pictureOf(i)); // painted again
        EXPECT_EQ(few[i]->Pixels(), pictureOf(i)->Pixels()) << prizes->possiblePrizes[i]->Name();
    }
}

namespace {
// Copies the first toy whose name matches exactly, turned _turn degrees about y, and does the
// bookkeeping by hand: its list index as prizeID, the rarity, and an entry in currentPrizes.
// Returns null when no toy has that name, so callers assert on the result before using it.
Prize* PlaceToy(const char* _name, PrizeType _type, Vector3 _at, float _turn) {
    PrizeManager* prizes = PrizeManager::Instance();
    for (size_t i = 0; i < prizes->possiblePrizes.size(); ++i) {
        Transform* t = prizes->possiblePrizes[i].Get();
        if (t->Name() != _name) continue;
        GameObject* body = Instantiate(*t->gameObject, _at, Math::Euler(0, _turn, 0));
        body->SetActive(true);
        auto* prize = body->GetComponent<Prize>();
        prize->prizeID = static_cast<int>(i);
        prize->prizeType = _type;
        prizes->currentPrizes.push_back(prize);
        return prize;
    }
    return nullptr;
}
} // namespace

TEST_F(PrizeLook, RareAndEpicToysStandOutOnThePileBesideAStandingTower) {
    BuildAndLoad();
    Toys::RenderPictures(*scene, *renderer);
    Advance(1);
    // The toys start at y = 3, and the 2.5 s below give them time to drop before anything is
    // checked.
    Prize* common = PlaceToy("Rocket", PrizeType::COMMON, {-9.f, 3.f, -4.2f}, 20);
    Prize* rare = PlaceToy("Rubber Duck", PrizeType::RARE, {-3.f, 3.f, -4.6f}, 30);
    Prize* epic = PlaceToy("Teddy Bear", PrizeType::EPIC, {3.f, 3.f, -4.4f}, -20);
    ASSERT_TRUE(common && rare && epic);
    const Transform* tower = PrizeManager::Instance()->coinTower.Get();
    // The pusher held, so the picture is of the toys, not of where a stroke took them.
    StopPusher();
    Ref<GameObject> standing = Instantiate(*tower->gameObject, {0.f, 1.1f, 1.8f}, Math::identity);
    standing->SetActive(true);
    Advance(2.5f);

    // Rare: every part chrome, and twinkling; epic: the epic gold with its rings turning about it.
    auto slotsAll = [](Prize* _p, const Material* _m) {
        // A single slot with another material is enough for false. The rare toy must pass with its
        // children included, but the epic one is checked on its own MeshRenderer only, because its
        // rings carry a different material.
        for (MeshRenderer* r : _p->gameObject->GetComponentsInChildren<MeshRenderer>(true))
            for (const auto& m : r->materials)
                if (m.get() != _m) return false;
        return true;
    };
    EXPECT_TRUE(slotsAll(rare, rare->materials[1].get()));
    for (const auto& m : epic->GetComponent<MeshRenderer>()->materials)
        EXPECT_EQ(m, epic->materials[2]);
    EXPECT_EQ(epic->epicRings->GetComponent<MeshRenderer>()->SharedMaterial(), epic->epicRingsMaterial)
        << "the rings keep their violet glow";
    EXPECT_FALSE(slotsAll(common, common->materials[1].get()));
    EXPECT_TRUE(rare->rareSparkle->IsPlaying());
    EXPECT_FALSE(common->rareSparkle->IsPlaying());
    EXPECT_TRUE(epic->epicRings->ActiveInHierarchy());
    EXPECT_FALSE(rare->epicRings->ActiveInHierarchy());
    EXPECT_FALSE(common->epicRings->ActiveInHierarchy());
    ASSERT_TRUE(standing && standing->GetComponent<CoinTowerRoot>()) << "the tower still stands";
    EXPECT_EQ(static_cast<int>(standing->GetComponent<CoinTowerRoot>()->Coins().size()),
              standing->transform->ChildCount());

    Camera* cam = machine.camera.Get();
    renderer->Render(*scene);
    if (const std::string path = ShotPath("machine-prizes.png"); !path.empty()) window->SavePng(path);
    // A closer look, as a player's eye would settle on the toys.
    const float savedSize = cam->orthographicSize;
    const Vector3 savedPos = cam->transform->Position();
    const Vector3 focus =
        (rare->transform->Position() + epic->transform->Position() + standing->transform->Position()) / 3.f;
    // Moving back from focus along the view direction keeps focus in the middle of the picture. In
    // an orthographic view the 60 units do not change how large things look; orthographicSize does
    // the zoom.
    cam->orthographicSize = 10.f;
    cam->transform->SetPosition(focus - cam->transform->Forward() * 60.f);
    renderer->Render(*scene);
    if (const std::string path = ShotPath("prizes-close.png"); !path.empty()) window->SavePng(path);
    // The two looked at in the docs: the toys riding the pile, and the tower standing.
    SaveCrop("rare-and-epic-toys.png", 360, 330, 1);
    SaveCrop("standing-coin-tower.png", 190, 320, 1);
    cam->orthographicSize = savedSize;
    cam->transform->SetPosition(savedPos);
}

TEST_F(PrizeLook, AShowerLandsInsideTheMachineBesideAStandingMegaTower) {
    BuildAndLoad();
    StopPusher();
    Advance(1);
    const TokenPowerManager* powers = TokenPowerManager::Instance();
    Ref<GameObject> mega =
        Instantiate(*powers->coinTowerMegaPrefab->gameObject, {6.f, 1.1f, 1.2f}, Math::identity);
    mega->SetActive(true);
    Instantiate(*powers->coinShowerPrefab->gameObject, powers->coinShowerSpawnPoint->Position(),
                Math::identity)
        ->SetActive(true);
    // Short enough to picture the coins still in the air; the 3 s further down let them land.
    Advance(0.6f);
    renderer->Render(*scene);
    SaveCrop("shower-falling.png", 0, 960, 2);
    Advance(3);
    ASSERT_TRUE(mega && mega->GetComponent<CoinTowerRoot>()) << "the mega tower stands";
    // Every shower coin came down on the machine's floor or the pusher's table.
    int landed = 0;
    for (const auto& c : CoinManager::Instance()->currentCoins) {
        // Passes over entries whose coin is gone, and the tower's own coins, which hang under mega
        // and did not come from the shower.
        if (!c || c->IsChildOf(mega->transform)) continue;
        const Vector3 p = c->Position();
        EXPECT_GT(p.x, machine.insideMin.x);
        EXPECT_LT(p.x, machine.insideMax.x);
        EXPECT_LT(p.y, 3.f) << "landed, not caught on the glass or in the pins";
        EXPECT_LT(p.z, machine.insideMax.z);
        ++landed;
    }
    // Without a minimum the loop would also pass if it had found no coin to check.
    EXPECT_GE(landed, 10);
    renderer->Render(*scene);
    SaveCrop("shower-landed.png", 0, 960, 2);
}
