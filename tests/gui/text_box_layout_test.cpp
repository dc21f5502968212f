// The text box's wrapping walk over a font where every printable character advances 10 and a
// space 5: single lines, long words with and without wrapping by symbol, colour runs across a
// wrap, forced breaks, literal hash signs, a block taller than the box, alignment and rotation.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "engine/resources/BitmapFont.h"
#include "gui/TextBoxLayout.h"
#include "tests/media/res_test_fixture.h"

namespace {

// Each test gets a freshly loaded font, so the kerning test can alter it without touching the
// others. The layout inputs hold only a plain pointer to it; the fixture owns it.
struct LayoutFixture : ResFixture {
    void SetUp() override {
        ResFixture::SetUp();
        WriteEvenFont({"fonts/even.xml"}, true);
        font = std::make_unique<BitmapFont>("fonts/even.xml");
        // The expected widths below rest on these advances: 10 + 10 + 5 + 10 = 35. A different
        // font stops the test here instead of failing later in the wrapping.
        ASSERT_EQ(font->GetTextWidth(L"ab c"), 35);
    }
    TextBoxLayoutInput Box(const std::wstring& text, float right, bool multiline = true) {
        TextBoxLayoutInput in;
        in.font = font.get();
        in.text = text;
        in.right = right;
        in.bottom = 200;
        in.multiline = multiline;
        return in;
    }
    static std::vector<std::wstring> Texts(const std::vector<TextBoxLaidLine>& lines) {
        std::vector<std::wstring> texts;
        for (const auto& l : lines) texts.push_back(l.text);
        return texts;
    }
    std::unique_ptr<BitmapFont> font;
};

using Lines = std::vector<std::wstring>;

TEST_F(LayoutFixture, WrapsAtSpacesAndKeepsLongWordsWhole) {
    struct Case {
        const wchar_t* text;
        float right;
        bool multiline, bySymbol;
        Lines lines;
    };
    const Case cases[] = {
        {L"aaa bbb ccc", 65, true, false, {L"aaa", L"bbb", L"ccc"}},
        {L"aaa bbb ccc", 65, false, false, {L"aaa"}},  // a single-line box drops the rest
        {L"aaa bbb ccc", 200, false, false, {L"aaa bbb ccc"}},
        {L"aaaaaa bb", 35, true, false, {L"aaaaaa", L"bb"}},
        {L"aaaaaa bb", 35, true, true, {L"aaa", L"aaa", L"bb"}},
        {L"ab\u2665 cd", 200, true, false, {L"ab", L"cd"}},
        {L"ab\u2665 cd", 200, false, false, {L"ab"}},
        {L"#FF00*ab", 200, true, false, {L"#FF00*ab"}},  // too few digits: literal
        {L"a\u00AEtag\u00AEb", 200, true, false, {L"ab"}},
        {L"   ", 200, true, false, {}},
        {L"", 200, true, false, {}},
        {L"abc", 0, true, false, {}},
        // A character wider than the whole box stands alone on its line.
        {L"abc", 5, true, true, {L"a", L"b", L"c"}},
        {L"abc", 5, false, true, {L"a"}},
    };
    for (const Case& c : cases) {
        TextBoxLayoutInput in = Box(c.text, c.right, c.multiline);
        in.wrapBySymbol = c.bySymbol;
        EXPECT_EQ(Texts(LayOutTextBox(in)), c.lines) << std::string(c.text, c.text + wcslen(c.text));
    }
}

TEST_F(LayoutFixture, KerningCountsAsTheFontMeasuresAWholeLine) {
    font->kernings['a']['b'] = -4;  // "ab" is 16 wide, "ab ab" 37
    ASSERT_EQ(font->GetTextWidth(L"ab ab"), 37);
    // 37 is below 38, so two words share a line; at 37 the same pair fills the box exactly and is
    // split. Without the kerning the pair would be 45 wide and wrap in both.
    EXPECT_EQ(Texts(LayOutTextBox(Box(L"ab ab ab", 38))), (Lines{L"ab ab", L"ab"}));
    EXPECT_EQ(Texts(LayOutTextBox(Box(L"ab ab ab", 37))), (Lines{L"ab", L"ab", L"ab"}));
    TextBoxLayoutInput in = Box(L"ababab", 33);
    in.wrapBySymbol = true;  // "abab" is 32: the third "a" breaks the line
    EXPECT_EQ(Texts(LayOutTextBox(in)), (Lines{L"abab", L"ab"}));
}

TEST_F(LayoutFixture, ColourRunsCloseAtTheStarAndContinueAcrossAWrap) {
    std::vector<TextBoxLaidLine> one = LayOutTextBox(Box(L"x #FFFF0000*ab cd* ef", 200));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].text, L"x ab cd ef");
    ASSERT_EQ(one[0].spans.size(), 1u);
    EXPECT_EQ(one[0].spans[0].colour, 0xFFFF0000u);
    // The indices count the text without its markup, and the end is exclusive: "ab cd" covers
    // characters 2 to 6.
    EXPECT_EQ(one[0].spans[0].start, 2);
    EXPECT_EQ(one[0].spans[0].end, 7);

    std::vector<TextBoxLaidLine> wrapped = LayOutTextBox(Box(L"x #FFFF0000*ab cd* ef", 45));
    // "x ab" is 35 wide and " cd" would make it 60; "cd ef" is exactly 45, so it breaks too. The
    // open run is cut at the wrap and starts again at 0 on the next line.
    EXPECT_EQ(Texts(wrapped), (Lines{L"x ab", L"cd", L"ef"}));
    ASSERT_EQ(wrapped[0].spans.size(), 1u);
    EXPECT_EQ(wrapped[0].spans[0].start, 2);
    ASSERT_EQ(wrapped[1].spans.size(), 1u);
    EXPECT_EQ(wrapped[1].spans[0].start, 0);
    EXPECT_EQ(wrapped[1].spans[0].end, 2);
    EXPECT_EQ(wrapped[1].spans[0].colour, 0xFFFF0000u);
    EXPECT_TRUE(wrapped[2].spans.empty());

    std::vector<TextBoxLaidLine> tagged = LayOutTextBox(Box(L"#FF00FF00*\u00AEdoor\u00AEab*", 200));
    ASSERT_EQ(tagged.size(), 1u);
    ASSERT_EQ(tagged[0].spans.size(), 1u);
    EXPECT_EQ(tagged[0].spans[0].tag, L"door");
    EXPECT_EQ(tagged[0].spans[0].colour, 0xFF00FF00u);
}

TEST_F(LayoutFixture, PlacesLinesByAlignmentAndRotation) {
    TextBoxLayoutInput in = Box(L"ab", 100);
    in.bottom = 25;
    struct Case {
        int h, v;
        float x, y;
    };
    // The text counts as 20 / 1.001 = 19.98 wide. Centred, 40.01 comes out as 40 and (25 - 20) / 2
    // = 2.5 as 2; aligned right, the fraction is kept.
    for (Case c : {Case{0, 0, 0, 0}, Case{1, 1, 40, 2}, Case{2, 2, 100 - 20 / 1.001f, 5}}) {
        in.horizontalAlign = c.h;
        in.verticalAlign = c.v;
        std::vector<TextBoxLaidLine> lines = LayOutTextBox(in);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NEAR(lines[0].x, c.x, 1e-3) << c.h;
        EXPECT_EQ(lines[0].y, c.y) << c.v;
    }
    // Both alignments are still 2 from the last case, so aligning to the bottom would put the
    // first line at 25 - 40 = -15.
    in.text = L"ab\u2665cd";  // 40 high in a 25 high box: top whatever the alignment
    std::vector<TextBoxLaidLine> tall = LayOutTextBox(in);
    ASSERT_EQ(tall.size(), 2u);
    EXPECT_EQ(tall[0].y, 0);
    EXPECT_EQ(tall[1].y, 20);
    in.horizontalAlign = 0;
    in.rotation = static_cast<float>(M_PI / 2);
    tall = LayOutTextBox(in);
    // The second line's offset (0, 20) becomes (-20, 0) after a quarter turn.
    EXPECT_NEAR(tall[1].x, -20, 1e-4);
    EXPECT_NEAR(tall[1].y, 0, 1e-4);
    in.lineHeight = 30;
    in.rotation = 0;
    // A line height given in the input replaces the font's own step of 20.
    EXPECT_EQ(LayOutTextBox(in)[1].y, 30);
}

}  // namespace
