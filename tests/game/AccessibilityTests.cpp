// A game everyone can play: every control of the HUD and its panels, in every state that shows
// it, is a touch target of at least 48 × 48 at the 540 × 960 reference; every label keeps a
// contrast of at least 4.5 : 1 against what lies behind it, worked out from the built HUD's own
// colours; reduced motion cuts the camera's glides; a catch buzzes where vibration is on.
#include "GameFixture.h"

#include "Assets/Scripts/AdManager.h"
#include "Assets/Scripts/CareSettingsUI.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/GameDataJson.h"
#include "Assets/Scripts/PlayerPreferences.h"
#include "Assets/Scripts/PrizeAndPowersUI.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/SaveFile.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/input/Haptics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>

namespace {
constexpr float minTarget = 48;
constexpr double minContrast = 4.5;

std::string PathOf(const GameObject& _o) {
    std::string path = _o.name;
    for (const Transform* t = _o.transform->Parent(); t; t = t->Parent())
        path = t->gameObject->name + "/" + path;
    return path;
}

double Linear(float _c) {
    const double c = std::clamp(static_cast<double>(_c), 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(Color _c) {
    return 0.2126 * Linear(_c.r) + 0.7152 * Linear(_c.g) + 0.0722 * Linear(_c.b);
}
double Contrast(Color _a, Color _b) {
    const double la = Luminance(_a), lb = Luminance(_b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
Color Over(Color _top, Color _below) {
    const float a = std::clamp(_top.a, 0.f, 1.f);
    return {_top.r * a + _below.r * (1 - a), _top.g * a + _below.g * (1 - a), _top.b * a + _below.b * (1 - a),
            1};
}
Color Times(Color _a, Color _b) {
    return {_a.r * _b.r, _a.g * _b.g, _a.b * _b.b, _a.a * _b.a};
}

/// The colour an image shows at its middle (where a label on it stands), with its tint.
Color ImageColour(const Image& _image) {
    Color c = _image.color;
    if (_image.sprite) {
        const Sprite& s = *_image.sprite;
        const Color32 p = s.PixelAt(s.Width() / 2, s.Height() / 2);
        c = Times(c, Color{p.r / 255.f, p.g / 255.f, p.b / 255.f, p.a / 255.f});
    }
    return c;
}

/// The tint the controls above _t lay on it, and the fading groups' alpha.
Color TintFromAbove(const Transform* _t) {
    Color tint = Color::White();
    for (const Transform* t = _t; t; t = t->Parent()) {
        if (const auto* sel = t->gameObject->GetComponent<Selectable>();
            sel && (sel->tintChildren || t == _t))
            tint = Times(tint, sel->CurrentTint(true));
        if (const auto* group = t->gameObject->GetComponent<CanvasGroup>()) tint.a *= group->alpha;
    }
    return tint;
}

/// What lies behind a label: the images of its ancestors, composited from the root down over
/// the machine (taken at its darkest and its brightest behind translucent bars).
Color Behind(const Text& _text, Color _machine) {
    std::vector<const Image*> chain;
    for (const Transform* t = _text.transform->Parent(); t; t = t->Parent())
        if (const auto* image = t->gameObject->GetComponent<Image>(); image && image->Enabled())
            chain.push_back(image);
    Color c = _machine;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        c = Over(Times(ImageColour(**it), TintFromAbove((*it)->transform)), c);
    return c;
}

struct Measured {
    double plate = 0;   // the text against what lies behind it
    double outline = 0; // the text against its own outline, when it has one
};

class Accessibility : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Screen::SetSize(540, 960);
    }
    /// Every active control now, by path: its size in reference units.
    void CollectTargets() {
        for (GameObject* root : scene->Roots()) {
            const auto* canvas = root->GetComponent<Canvas>();
            if (!canvas || !root->ActiveInHierarchy()) continue;
            const float scale = canvas->ScaleFactor();
            for (Selectable* s : root->GetComponentsInChildren<Selectable>()) {
                // The scroll bars are indicators: the views beside them take the drags.
                if (dynamic_cast<Scrollbar*>(s) && !s->interactable) continue;
                const auto c = s->GetComponent<RectTransform>()->ScreenCorners();
                const Vector2 size{std::abs(c[2].x - c[0].x) / scale, std::abs(c[2].y - c[0].y) / scale};
                const auto [it, fresh] = targets.try_emplace(PathOf(*s->gameObject), size);
                if (!fresh) it->second = {std::min(it->second.x, size.x), std::min(it->second.y, size.y)};
            }
        }
    }
    /// Every active, visible label now, by path: its contrasts.
    void CollectLabels() {
        for (GameObject* root : scene->Roots()) {
            if (!root->GetComponent<Canvas>() || !root->ActiveInHierarchy()) continue;
            for (Text* text : root->GetComponentsInChildren<Text>()) {
                if (text->text.empty() || !text->Enabled()) continue;
                const Color tint = TintFromAbove(text->transform);
                const Color fg = Times(text->color, tint);
                if (fg.a < 0.05f) continue; // faded out: nothing to read
                Measured m{1e9, 0};
                for (const Color machine : {Color{0, 0, 0, 1}, Color{0.85f, 0.8f, 0.7f, 1}}) {
                    const Color back = Behind(*text, machine);
                    const Color shown = Over(fg, back);
                    m.plate = std::min(m.plate, Contrast(shown, back));
                    if (text->outlineWidth >= 1.f && text->outlineColor.a >= 0.8f) {
                        const Color outline = Over(Times(text->outlineColor, tint), back);
                        m.outline = m.outline == 0 ? Contrast(shown, outline)
                                                   : std::min(m.outline, Contrast(shown, outline));
                    }
                }
                labels[PathOf(*text->gameObject) + " \"" + text->text.substr(0, 24) + "\""] = m;
            }
        }
    }
    void CollectBoth() {
        CollectTargets();
        CollectLabels();
    }
    /// Walks the HUD through every state that shows controls, collecting as it goes.
    void Tour() {
        BuildAndLoad();
        Advance(12); // the first day's plinko game is over
        CollectBoth();
        UIManager* ui = UIManager::Instance();
        PrizeManager* prizes = PrizeManager::Instance();
        prizes->prizeCollections.push_back({0, 3, false, PrizeType::COMMON}); // a sell button
        prizes->prizeCollections.push_back({1, 2, false, PrizeType::RARE});
        prizes->prizeCollections.push_back({2, 2, false, PrizeType::EPIC});
        ui->ShowPrizePanel();
        Advance(0.5f);
        CollectBoth();
        PrizeAndPowersUI* panel = PrizeAndPowersUI::Instance();
        for (int tab = 1; tab < 4; ++tab) {
            panel->ShowPrizeTab(tab);
            Frame();
            CollectBoth();
        }
        panel->ShowPowers();
        Frame();
        CollectBoth();
        panel->ShowStats();
        Advance(0.6f);
        CollectBoth();
        panel->ShowPrizes();
        panel->ToggleSettingsUI();
        Frame();
        CollectBoth();
        for (GameObject* root : scene->Roots())
            for (CareSettingsUI* care : root->GetComponentsInChildren<CareSettingsUI>())
                care->OfferCode(SaveFile::Encrypt(GameDataJson::ToJson(GameData{})));
        Frame();
        CollectBoth();
        panel->ToggleSettingsUI();
        ui->HidePrizePanel();
        Frame();
        // A plinko game, an advert.
        DailyPlinkoManager::Instance()->StartNewPlinko();
        Advance(3);
        CollectBoth();
        DailyPlinkoManager::Instance()->Complete(PlinkoReward::NONE);
        Advance(6);
        AdManager::Instance()->ShowAd();
        for (int i = 0; i < 40; ++i) {
            Advance(0.5f);
            CollectBoth();
        }
    }
    std::map<std::string, Vector2> targets;
    std::map<std::string, Measured> labels;
};
} // namespace

TEST_F(Accessibility, EveryControlIsATouchTargetOfAtLeast48By48) {
    Tour();
    withTutorial = true; // and the tutorial's controls
    scene = std::make_unique<Scene>();
    BuildAndLoad();
    Advance(1);
    CollectTargets();
    ASSERT_GT(targets.size(), 25u) << "the tour reached the panels";
    Vector2 smallest{1e9f, 1e9f};
    for (const auto& [path, size] : targets) {
        EXPECT_GE(size.x, minTarget) << path;
        EXPECT_GE(size.y, minTarget) << path;
        smallest = {std::min(smallest.x, size.x), std::min(smallest.y, size.y)};
        if (std::getenv("SHOW_TARGETS")) std::printf("  %.0f x %.0f  %s\n", size.x, size.y, path.c_str());
    }
    std::printf("touch targets: %zu, smallest %.0f x %.0f\n", targets.size(), smallest.x, smallest.y);
}

TEST_F(Accessibility, EveryLabelStandsOutFromWhatLiesBehindIt) {
    Tour();
    ASSERT_GT(labels.size(), 60u);
    double worstPlate = 1e9, worstEffective = 1e9;
    for (const auto& [path, m] : labels) {
        const double effective = std::max(m.plate, m.outline);
        EXPECT_GE(effective, minContrast) << path << " plate " << m.plate << " outline " << m.outline;
        worstPlate = std::min(worstPlate, m.plate);
        worstEffective = std::min(worstEffective, effective);
    }
    std::printf("labels: %zu, lowest contrast %.2f:1 (against the plate alone %.2f:1)\n", labels.size(),
                worstEffective, worstPlate);
}

TEST_F(Accessibility, ReducedMotionCutsTheCameraGlideAndIsKeptInPreferences) {
    BuildAndLoad();
    Advance(12);
    PlayerPreferences::Instance()->SetReduceMotion(true);
    Camera* cam = Camera::Main();
    const Vector3 home = cam->transform->Position();
    DailyPlinkoManager::Instance()->StartNewPlinko();
    Advance(0.1f);
    const Vector3 board = cam->transform->Position();
    EXPECT_GT(glm::length(board - home), 1.f) << "at the board at once, no glide";
    Advance(0.5f);
    EXPECT_LT(glm::length(cam->transform->Position() - board), 1e-3f);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "Preferences.json"));

    // The next start keeps the choice; a damaged file gives the defaults and is kept aside.
    scene = std::make_unique<Scene>();
    BuildAndLoad();
    EXPECT_TRUE(PlayerPreferences::ReduceMotion());
    std::ofstream(dataDir / "Preferences.json") << "{\"reduceMotion\": 7}";
    scene = std::make_unique<Scene>();
    BuildAndLoad();
    Frame();
    EXPECT_FALSE(PlayerPreferences::ReduceMotion());
    EXPECT_TRUE(std::filesystem::exists(dataDir / "Preferences.json.unreadable"));
}

TEST_F(Accessibility, ACatchBuzzesBrieflyOnlyWithVibrationOn) {
    BuildAndLoad(); // the starter pile: the pusher soon shoves coins into the catcher
    PlayerPreferences* prefs = PlayerPreferences::Instance();
    Advance(20);
    const int buzzes = prefs->Buzzes();
    EXPECT_GT(buzzes, 0);
    EXPECT_LE(buzzes, static_cast<int>(20 / prefs->buzzGap) + 1) << "no more than one per gap";
    prefs->SetVibration(false);
    const int requested = Haptics::Requested();
    Advance(20);
    EXPECT_EQ(prefs->Buzzes(), buzzes);
    EXPECT_EQ(Haptics::Requested(), requested);
}
