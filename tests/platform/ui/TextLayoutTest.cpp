/*
 * Checks text layout in its two stages: Parse splits a string into spans by its colour and size
 * tags, and Build turns the spans into positioned runs for a box. Most tests go through the Lay
 * helper, which joins both stages, while the tag test looks at the spans alone. Expected widths
 * and heights are mostly measured from the font itself, so they do not depend on fixed pixel
 * values for its glyphs.
 */
#include "platform/core/Paths.h"
#include "platform/render/Font.h"
#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The assets path is set first so that it is in place when the default font is asked for.
        // If that font is missing, the fatal assert keeps the test body from running, so Lay can
        // use the pointer without a check.
        Paths::SetAssetsDir(std::string(ADV_BUILD_DIR) + "/assets");
        font = Font::Default();
        ASSERT_TRUE(font);
    }
    // Settings are taken by value, and their rich text flag decides whether tags are read or kept
    // as plain text.
    TextLayoutResult Lay(const std::string& text, TextSettings s, float w, float h) {
        return TextLayout::Build(*font, TextLayout::Parse(text, s.richText), s, w, h);
    }
    std::shared_ptr<Font> font;
};

// Puts brackets round each span, so a test sees where the text was split as well as what it says.
std::string Joined(const std::vector<TextSpan>& spans) {
    std::string out;
    for (auto& s : spans) out += "[" + s.text + "]";
    return out;
}

TEST_F(TextLayoutTest, RichTextTagsNestAndUnknownOnesStayText) {
    // A tag that is unknown, has a bad value or closes nothing stays in the text and does not
    // split it. In the last case the size closer meets an open colour tag, so it stays as text,
    // while the colour closer that follows is consumed.
    struct Case {
        const char* in;
        const char* spans;
    } cases[] = {
        {"plain", "[plain]"},
        {"a<color=#FF0000>b<size=40>c</size>d</color>e", "[a][b][c][d][e]"},
        {"<b>bold</b>", "[<b>bold</b>]"},
        {"x</color>y", "[x</color>y]"},
        {"<color=#12345>bad</color>", "[<color=#12345>bad</color>]"},
        {"<size=big>n</size>", "[<size=big>n</size>]"},
        {"<color=#00FF0080>open to the end", "[open to the end]"},
        {"a < b > c", "[a < b > c]"},
        {"<size=30><color=#FFFFFF>x</size></color>", "[x</size>]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Joined(TextLayout::Parse(c.in, true)), c.spans);
    }
    EXPECT_EQ(Joined(TextLayout::Parse("a<size=9>b</size>", false)), "[a<size=9>b</size>]");

    auto spans = TextLayout::Parse("a<color=#FF000080>b<size=40>c</size></color>", true);
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_FALSE(spans[0].hasColor);
    EXPECT_TRUE(spans[1].hasColor);
    // The last two hex digits are alpha: 80 is 128 of 255.
    EXPECT_NEAR(spans[1].color.a, 128 / 255.0f, 1e-4);
    // Size 0 marks a span for which no size tag is open.
    EXPECT_EQ(spans[1].size, 0);
    EXPECT_TRUE(spans[2].hasColor); // the colour reaches into the size tag
    EXPECT_EQ(spans[2].size, 40);
    EXPECT_EQ(TextLayout::Parse("<size=99999>x", true)[0].size, 300); // clamped
}

TEST_F(TextLayoutTest, WrapsBetweenWordsAndCjkCharacters) {
    TextSettings s;
    s.fontSize = 32;
    // Japanese has no spaces: it still wraps, and no line is wider than the box.
    auto jp = Lay("事件の真相を調べるために現場へ向かった", s, 200, 1000);
    EXPECT_GT(jp.lineCount, 2);
    // The extra pixel leaves room for rounding.
    for (auto& r : jp.runs) EXPECT_LE(r.x + r.width, 201.0f);
    // Latin text breaks at spaces, leaving no space at a line's end.
    auto en = Lay("alpha beta gamma", s, font->Measure("alpha beta", 32) + 10.0f, 1000);
    ASSERT_EQ(en.lineCount, 2);
    EXPECT_EQ(en.runs[0].text, "alpha beta");
    EXPECT_EQ(en.runs[1].text, "gamma");
    // Overflow: one line, however narrow the box.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(Lay("事件の真相を調べるために", s, 50, 1000).lineCount, 1);
    // An explicit break and line spacing.
    s.lineSpacing = 2;
    auto two = Lay("上\n下", s, 500, 1000);
    ASSERT_EQ(two.runs.size(), 2u);
    float skip = static_cast<float>(font->Metrics(32).lineHeight);
    // The distance between line tops is the font's line height times the spacing.
    EXPECT_NEAR(two.runs[1].top - two.runs[0].top, 2 * skip, 1.0f);
}

TEST_F(TextLayoutTest, AlignmentTruncationAndPreferredSize) {
    TextSettings s;
    s.fontSize = 30;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    // The text's real width gives the expected left edges: 0, half of the free space, and all of
    // it.
    float w = static_cast<float>(font->Measure("調べる", 30));
    struct Case {
        TextAnchor a;
        float x;
    } cases[] = {{TextAnchor::UpperLeft, 0}, {TextAnchor::MiddleCenter, (400 - w) / 2}, {TextAnchor::LowerRight, 400 - w}};
    for (auto& c : cases) {
        auto r = Lay("調べる", s, 400, 200);
        s.alignment = c.a;
        r = Lay("調べる", s, 400, 200);
        EXPECT_NEAR(r.runs[0].x, c.x, 1.0f);
    }
    s.alignment = TextAnchor::LowerLeft;
    auto low = Lay("調べる", s, 400, 200);
    // The bottom of the line must meet the bottom of the 200 high box.
    EXPECT_NEAR(low.runs[0].top + font->Metrics(30).lineHeight, 200, 2.0f);

    // Truncate drops the lines that do not fit; overflow keeps them.
    TextSettings t;
    t.fontSize = 30;
    float line = static_cast<float>(font->Metrics(30).lineHeight);
    // Room for two and a half lines: the half line is dropped whole, so two runs remain. The line
    // count and the height still describe all four lines, so a caller can tell how much room the
    // text wants.
    auto cut = Lay("一\n二\n三\n四", t, 400, line * 2.5f);
    EXPECT_EQ(cut.runs.size(), 2u);
    EXPECT_EQ(cut.lineCount, 4);
    t.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(Lay("一\n二\n三\n四", t, 400, line * 2.5f).runs.size(), 4u);
    EXPECT_NEAR(cut.height, line * 4, 1.0f);
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    TextSettings s;
    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 80;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    const std::string text = "調べる調べる";
    auto r = Lay(text, s, 300, 200);
    EXPECT_LE(font->Measure(text, r.fontSize), 300);
    // Together with the check above this pins the result: the chosen size fits the width and one
    // step more does not.
    EXPECT_GT(font->Measure(text, r.fontSize + 1), 300);
    // Plenty of room: the maximum. No room at all: the minimum.
    EXPECT_EQ(Lay("一", s, 1000, 1000).fontSize, 80);
    EXPECT_EQ(Lay(text, s, 5, 5).fontSize, 10);
    // Bigger size tags count in the fit.
    auto tagged = Lay("<size=60>大</size>" + text, s, 300, 200);
    EXPECT_LT(tagged.fontSize, r.fontSize);
}

} // namespace
