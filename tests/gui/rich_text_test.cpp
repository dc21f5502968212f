// The rich text: words wrapped into the rectangle, hearts as line breaks, colour ranges spread
// over the lines, the layout cache (keyed by text, font and width, and bounded), the visible lines
// with the wheel, the picture drawn in place of the text, and the text offset and line spacing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "gui/RichText.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeFormsHost.h"

namespace {

struct RichHost : FakeFormsHost {
    Font* GetResourceFont(const std::string& n) override { return n == "engfont" ? font : n == "other" ? other : nullptr; }
    Font* font = nullptr;
    Font* other = nullptr;
};

// A resource font whose every glyph (the space too) is 10 wide with 1 before and after: 12 a
// character; lines 10 high.
std::unique_ptr<Font> RichEvenFont() {
    auto font = std::make_unique<Font>("nofile.fnt");
    for (wchar_t c : std::wstring(L"abcdefghijklmnopqrstuvwxyz ")) {
        font->glyphs[c] = std::make_unique<Sprite>(nullptr, 0, 0, 10, 10);
        font->preAdvance[c] = 1;
        font->postAdvance[c] = 1;
    }
    font->height = 10;
    return font;
}

struct RichTextFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        font = RichEvenFont();
        other = RichEvenFont();
        forms.font = font.get();
        forms.other = other.get();
        device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
        ASSERT_NE(device, nullptr);
    }
    // A rich text of width x height over the even font.
    std::unique_ptr<CRichText> Rich(int width, int height, const std::wstring& t) {
        auto r = std::make_unique<CRichText>();
        r->layoutBounds.right = width;
        r->layoutBounds.bottom = height;
        r->params = {{"font_name", "engfont"}};
        r->LoadParams();
        r->SetText(t);
        return r;
    }
    static std::vector<std::wstring> Texts(const CRichText& r) {
        std::vector<std::wstring> out;
        for (const TextLine& line : r.lines) out.push_back(line.text);
        return out;
    }
    size_t QuadsDrawn(CRichText& r) {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        r.Render();
        engine->Gfx_EndScene();
        return guitest::QuadColours(*device).size();
    }
    // The first corner of each quad drawn for the rich text's frame.
    std::vector<engVector> QuadCorners(CRichText& r) {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        r.Render();
        engine->Gfx_EndScene();
        std::vector<engVector> corners;
        for (const RecordedDraw& d : device->draws)
            for (size_t q = 0; q + 3 < d.vertices.size(); q += 4) corners.push_back({d.vertices[q].x, d.vertices[q].y});
        return corners;
    }
    RichHost forms;
    std::unique_ptr<Font> font, other;
    RecordingDevice* device = nullptr;
};

TEST_F(RichTextFixture, LayoutTable) {
    const std::wstring heart(1, kRichTextLineBreak);
    struct Case {
        const char* what;
        int width;
        std::wstring text;
        std::vector<std::wstring> lines;
    };
    const std::vector<Case> cases = {
        {"two words and a heart", 200, L"one" + heart + L"two", {L"one ", L"two"}},
        {"a trailing heart adds an empty line", 200, L"one" + heart, {L"one ", L""}},
        {"several spaces give one", 200, L"a   b  ", {L"a b"}},
        {"words wrap, broken lines keep their space", 100, L"aaa bbb ccc", {L"aaa bbb ", L"ccc"}},
        // It does not start a line of its own: it stays on the line being filled and overflows.
        {"a word wider than the rectangle", 50, L"ab abcdefghab ab", {L"ab abcdefghab ", L"ab"}},
        {"a wide first word", 50, L"abcdefghab ab", {L"abcdefghab ", L"ab"}},
        {"a heart next to spaces", 200, L"a " + heart + L" b", {L"a ", L"b"}},
        {"only a heart", 200, heart, {L"", L""}},
    };
    for (const Case& c : cases) {
        auto r = Rich(c.width, 100, c.text);
        EXPECT_EQ(Texts(*r), c.lines) << c.what;
    }
    auto empty = Rich(100, 100, L"");
    EXPECT_TRUE(empty->lines.empty());
}

TEST_F(RichTextFixture, ColourRangeAcrossABreak) {
    // "aaa bbb ccc" with bbb and ccc coloured; the lines are "aaa bbb " (0-7) and "ccc" (8-10).
    auto r = Rich(100, 100, L"aaa #FFFF0000*bbb ccc*");
    ASSERT_EQ(Texts(*r), (std::vector<std::wstring>{L"aaa bbb ", L"ccc"}));
    ASSERT_EQ(r->lines[0].ranges.size(), 1u);
    EXPECT_EQ(r->lines[0].ranges[0].first, 4);
    EXPECT_EQ(r->lines[0].ranges[0].last, 7);
    ASSERT_EQ(r->lines[1].ranges.size(), 1u);
    EXPECT_EQ(r->lines[1].ranges[0].first, 0);
    EXPECT_EQ(r->lines[1].ranges[0].last, 2);
    EXPECT_EQ(r->lines[1].ranges[0].colour, 0xFFFF0000u);

    // Three lines, the middle one whole; a range past the last line is dropped.
    auto three = Rich(50, 100, L"#FF00FF00*ab cd ef* #FF0000FF*gh*");
    ASSERT_EQ(Texts(*three), (std::vector<std::wstring>{L"ab ", L"cd ", L"ef ", L"gh"}));
    EXPECT_EQ(three->lines[1].ranges[0].first, 0);
    EXPECT_EQ(three->lines[1].ranges[0].last, 2);
    EXPECT_EQ(three->lines[2].ranges[0].last, 1);
    EXPECT_EQ(three->lines[3].ranges[0].colour, 0xFF0000FFu);
}

TEST_F(RichTextFixture, CacheKeyedByTheTextAloneAndBounded) {
    auto r = Rich(100, 100, L"abcd");  // four characters: laid out every time, never cached
    r->LayoutLines();
    EXPECT_EQ(r->CacheSize(), 0u);
    r->SetText(L"abcde");
    EXPECT_EQ(r->CacheSize(), 1u);
    r->LayoutLines();
    EXPECT_EQ(r->CacheSize(), 1u);

    // A text seen before keeps its old lines after the size or the font changed.
    r->SetText(L"aaa bbb ccc");
    const std::vector<std::wstring> narrow{L"aaa bbb ", L"ccc"};
    EXPECT_EQ(Texts(*r), narrow);
    r->layoutBounds.right = 200;
    r->LayoutLines();
    EXPECT_EQ(Texts(*r), narrow);
    other->preAdvance[L'a'] = 40;  // another font with wide a's
    r->SetFont("other");
    r->LayoutLines();
    EXPECT_EQ(Texts(*r), narrow);
    r->SetText(L"aaa bbb cc");  // a new text is laid out for the present size and font
    EXPECT_EQ(Texts(*r), (std::vector<std::wstring>{L"aaa ", L"bbb cc"}));

    for (int i = 0; i < 300; ++i) r->SetText(L"text " + std::to_wstring(i));
    EXPECT_LE(r->CacheSize(), kRichTextCacheLimit);
    EXPECT_EQ(Texts(*r), std::vector<std::wstring>{L"text 299"});
}

TEST_F(RichTextFixture, VisibleLinesAndTheWheel) {
    const std::wstring h(1, kRichTextLineBreak);
    auto r = Rich(100, 35, L"a" + h + L"b" + h + L"c" + h + L"d" + h + L"e");  // five lines, three fit
    EXPECT_EQ(r->GetVisibleLineCount(), 3);
    EXPECT_EQ(QuadsDrawn(*r), 6u);  // "a ", "b ", "c ": the trailing spaces are glyphs here
    const struct {
        int wheel;
        int first;
    } turns[] = {{-1, 1}, {-1, 2}, {-1, 2}, {-3, 2}, {1, 1}, {1, 0}, {1, 0}, {0, 0}};
    for (const auto& t : turns) {
        forms.wheel = t.wheel;
        r->Update(0.01f);
        EXPECT_EQ(r->firstVisible, t.first) << t.wheel;
    }
    forms.wheel = -2;
    r->Update(0.01f);
    EXPECT_EQ(r->firstVisible, 2);
    EXPECT_EQ(QuadsDrawn(*r), 5u);  // "c ", "d ", "e"
    engVector size = r->GetTextSize();
    EXPECT_FLOAT_EQ(size.x, 24);
    EXPECT_FLOAT_EQ(size.y, 30);
    EXPECT_FLOAT_EQ(r->GetTextHeight(), 0);
}

TEST_F(RichTextFixture, PictureInPlaceOfTheText) {
    Sprite picture(nullptr, 0, 0, 20, 20);
    forms.sprites["spt_pic"] = &picture;
    auto r = Rich(100, 100, L"abc def");
    EXPECT_EQ(QuadsDrawn(*r), 7u);  // six letters and the space
    EXPECT_FALSE(r->SetPicture("missing"));
    EXPECT_TRUE(r->SetPicture("spt_pic"));
    EXPECT_EQ(QuadsDrawn(*r), 1u);  // only the picture
    EXPECT_EQ(r->lines.size(), 1u);  // the text still lays out
    auto noText = Rich(100, 100, L"");
    noText->SetPicture("spt_pic");
    EXPECT_EQ(QuadsDrawn(*noText), 1u);
    EXPECT_FALSE(r->SetPicture(""));
    EXPECT_EQ(QuadsDrawn(*r), 7u);
}

TEST_F(RichTextFixture, TextOffsetSurvivesLoadParamsAndLineSpacingWidensThePitch) {
    const std::wstring two = L"a" + std::wstring(1, kRichTextLineBreak) + L"b";
    auto plain = Rich(100, 100, two);
    const std::vector<engVector> at = QuadCorners(*plain);
    ASSERT_EQ(at.size(), 3u);  // "a ", then "b": the trailing space is a glyph here
    EXPECT_FLOAT_EQ(at[2].y - at[0].y, 10);  // one line's height apart without spacing

    auto moved = Rich(100, 100, two);
    moved->SetTextOffset({4, 2});
    moved->params["text_dx"] = "30";  // the kept offset wins over the layout's own
    moved->LoadParams();  // without "default_text" it empties the text: it is given again after
    moved->SetText(two);
    moved->SetLineSpacing(5);
    const std::vector<engVector> shifted = QuadCorners(*moved);
    ASSERT_EQ(shifted.size(), 3u);
    EXPECT_FLOAT_EQ(shifted[0].x - at[0].x, 4);
    EXPECT_FLOAT_EQ(shifted[0].y - at[0].y, 2);
    EXPECT_FLOAT_EQ(shifted[2].y - shifted[0].y, 15);  // the line's 10 and the spacing's 5

    // Without SetTextOffset the layout's "text_dx" still places the text, as before.
    auto fromLayout = Rich(100, 100, two);
    fromLayout->params["text_dx"] = "30";
    fromLayout->LoadParams();
    fromLayout->SetText(two);
    EXPECT_FLOAT_EQ(QuadCorners(*fromLayout)[0].x - at[0].x, 30);
}

}  // namespace
