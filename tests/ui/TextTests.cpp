/*
 * Checks how Text measures itself: width, line count, height and fitted size, all queried directly
 * on labels without drawing a frame. The fixture gives each test a canvas, and Label hangs a Text
 * of a chosen size and font size under it. Tests then change fields on that Text and query again,
 * so they also check that measurements follow later edits. The font search directories outlive a
 * single label, so the test that redirects them has to put them back.
 */
#include "HudFixture.h"

#include "platform/ui/detail/Font.h"

// Labels measured without a window.
class TextMeasure : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // GTEST_SKIP returns from SetUp at once and the test body does not run, so canvas is never
        // used while still null.
        if (!Text::FontAvailable()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        canvas = MakeCanvas();
    }
    Text* Label(const char* _text, Vector2 _size, float _fontSize = 24) {
        RectTransform* rt = RectTransform::Create("label", canvas->transform, At({0, 0}, _size));
        auto* t = rt->gameObject->AddComponent<Text>();
        t->text = _text;
        t->fontSize = _fontSize;
        return t;
    }
    RectTransform* canvas = nullptr;
};

TEST_F(TextMeasure, WidthFollowsTheTextTheSizeAndTheWeight) {
    Text* one = Label("8", {400, 100});
    Text* four = Label("8888", {400, 100});
    const float w = one->PreferredWidth();
    EXPECT_GT(w, 10.f);
    EXPECT_NEAR(four->PreferredWidth(), 4 * w, 0.5f);
    four->fontSize = 48;
    // Twice the size doubles the width: four digits at 48 measure like eight at 24.
    EXPECT_NEAR(four->PreferredWidth(), 8 * w, 1.f);
    Text* regular = Label("8888", {400, 100});
    Text* bold = Label("8888", {400, 100});
    bold->bold = true;
    EXPECT_GT(bold->PreferredWidth(), regular->PreferredWidth() + 1);
    EXPECT_EQ(Label("", {400, 100})->PreferredWidth(), 0.f);
}

TEST_F(TextMeasure, LinesBreakAtNewlinesAndWrapAtTheWidth) {
    Text* tab = Label("Common\n3/12", {200, 100});
    EXPECT_EQ(tab->LineCount(), 2);
    EXPECT_GT(tab->PreferredHeight(), 2 * tab->fontSize);
    Text* sentence = Label("Tap above the machine to drop a coin", {150, 200});
    EXPECT_GE(sentence->LineCount(), 3);
    sentence->wrap = false;
    EXPECT_EQ(sentence->LineCount(), 1);
    EXPECT_GT(sentence->PreferredWidth(), 150.f);
    Text* word = Label("Supercalifragilistic", {60, 200}); // a word wider than the label breaks inside
    EXPECT_GE(word->LineCount(), 2);
}

TEST_F(TextMeasure, BestFitShrinksTheTextUntilItFits) {
    Text* banner = Label("Prestige 12", {120, 40}, 60);
    EXPECT_EQ(banner->RenderedFontSize(), 60.f);
    banner->bestFit = true;
    // With wrapping off, the text has to fit by shrinking instead of breaking at the space.
    banner->wrap = false;
    banner->minFontSize = 8;
    const float fitted = banner->RenderedFontSize();
    EXPECT_LT(fitted, 60.f);
    EXPECT_GE(fitted, 8.f);
    // PreferredWidth is taken at fontSize, still 60, so it is scaled to the fitted size; a fitted
    // size of 20, for example, would leave a third of it.
    EXPECT_LE(banner->PreferredWidth() * fitted / 60.f, 120.f + 0.5f);
    banner->minFontSize = 30; // never below the smallest size, even when that overflows
    EXPECT_EQ(banner->RenderedFontSize(), 30.f);
}

TEST_F(TextMeasure, OddInputMeasuresWithoutFuss) {
    // C3 A9 is a valid two-byte UTF-8 character, while FF and FE never occur in UTF-8. The space
    // after \xFE also ends the escape, since the b of "broken" is a hex digit.
    Text* t = Label("caf\xC3\xA9 \xFF\xFE broken", {300, 60});
    EXPECT_GT(t->PreferredWidth(), 0.f);
    t->fontSize = NAN;
    EXPECT_EQ(t->PreferredWidth(), 0.f);
    t->fontSize = -5;
    EXPECT_EQ(t->LineCount(), 0);
}

TEST_F(TextMeasure, AMissingFontLogsOneLineAndMeasuresNothing) {
    detail::SetFontSearchDirectories({"/nonexistent/fonts"});
    // Counted after the redirect and before the first query, so the three queries below may add
    // just one problem between them.
    const int problems = Log::ProblemCount();
    Text* t = Label("120", {200, 60});
    EXPECT_FALSE(Text::FontAvailable());
    EXPECT_EQ(t->PreferredWidth(), 0.f);
    EXPECT_EQ(t->LineCount(), 0);
    EXPECT_EQ(t->text, "120"); // the game's texts are kept all the same
    EXPECT_EQ(Log::ProblemCount(), problems + 1);
    // The EXPECT checks above don't stop the test on failure, so this restore is still reached.
    // The same label must then measure again without being recreated.
    detail::SetFontSearchDirectories(detail::DefaultFontSearchDirectories());
    EXPECT_TRUE(Text::FontAvailable());
    EXPECT_GT(t->PreferredWidth(), 0.f);
}
