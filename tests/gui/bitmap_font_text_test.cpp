// The text line over a list font: layout, range colours and names, the reset colour, the glyph
// limit, the per-draw phase and the font going away, drawn through the recording device.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/RenderContext.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "gui/BitmapFontText.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// A advances 8, B 9, C 10; "?" has no glyph.
constexpr const char* kLineFont = R"(<font>
  <common lineHeight="20" base="16"/>
  <pages><page id="0" file="fonts/page.png"/></pages>
  <chars>
    <char id="65" x="0" y="0" width="8" height="10" xadvance="8" page="0"/>
    <char id="66" x="8" y="0" width="8" height="10" xadvance="9" page="0"/>
    <char id="67" x="16" y="0" width="8" height="10" xadvance="10" page="0"/>
  </chars>
</font>)";

struct LineFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        WritePng("fonts/page.png", 32, 16);
        Write("fonts/line.xml", kLineFont);
        font = std::make_unique<BitmapFont>("fonts/line.xml");
        device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
        ASSERT_NE(device, nullptr);
    }
    // The colours of the glyph quads that `line` draws.
    std::vector<uint32_t> DrawnColours(CBitmapFontText& line, int last = -1, const uint8_t* alpha = nullptr) {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        line.Render({100, 100}, 0, 1, 1, alpha, nullptr, last);
        engine->Gfx_EndScene();
        return guitest::QuadColours(*device);
    }
    guitest::FakeMovies movies;
    FakeGuiHost host;
    std::unique_ptr<BitmapFont> font;
    RecordingDevice* device = nullptr;
};

TEST_F(LineFixture, MissingGlyphsTakeNoRoomAndWidthComesFromTheFont) {
    CBitmapFontText line(font.get(), L"A?BC");
    ASSERT_EQ(line.Glyphs().size(), 3u);
    EXPECT_EQ(line.Glyphs()[0].x, 0);
    EXPECT_EQ(line.Glyphs()[1].x, 8);
    EXPECT_EQ(line.Glyphs()[2].x, 17);
    EXPECT_EQ(line.Width(), font->GetTextWidth(L"A?BC"));
    EXPECT_EQ(line.LineHeight(), 20);
    EXPECT_EQ(font->users.count(&line), 1u);
}

TEST_F(LineFixture, RangesColourExclusiveButNameInclusive) {
    CBitmapFontText line(font.get(), L"ABCABCABCA");
    line.SetRangeColor(2, 20, 0xFFFF0000, L"red");
    // The range ends at the text's end: its name reaches index 10, nothing past it.
    EXPECT_EQ(line.GetRangeName(10), "red");
    EXPECT_EQ(line.GetRangeName(11), "");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(line.Colours()[i], i < 2 ? 0xFFFFFFFFu : 0xFFFF0000u) << i;

    CBitmapFontText two(font.get(), L"ABCABCA");
    two.SetRangeColor(0, 3, 0xFF00FF00, L"first");
    two.SetRangeColor(3, 6, 0xFF0000FF, L"second");
    two.SetRangeColor(30, 40, 0xFF000000, L"beyond");  // stored, colours nothing
    EXPECT_EQ(two.GetRangeName(3), "first");
    EXPECT_EQ(two.Colours()[2], 0xFF00FF00u);
    EXPECT_EQ(two.Colours()[3], 0xFF0000FFu);
    EXPECT_EQ(two.GetRangeName(6), "second");
    EXPECT_EQ(two.GetRangeName(7), "");  // stored as (30, 7): no index lies in it
    EXPECT_EQ(two.GetRangeName(35), "");
}

TEST_F(LineFixture, ReplaceColorChangesOnlyDefaultGlyphs) {
    CBitmapFontText line(font.get(), L"ABC");
    line.SetRangeColor(0, 1, 0xFF00FF00, L"");
    line.ReplaceColor(0xFF123456);
    EXPECT_EQ(line.Colours(), (std::vector<uint32_t>{0xFF00FF00, 0xFF123456, 0xFF123456}));
    line.SetText(L"ABCA");  // a new glyph takes the new default
    EXPECT_EQ(line.Colours()[3], 0xFF123456u);
}

TEST_F(LineFixture, GlyphLimitAlphaLimitAndResetColour) {
    CBitmapFontText line(font.get(), L"ABC");
    line.SetRangeColor(1, 2, 0xFFFF0000, L"door");
    EXPECT_EQ(DrawnColours(line, 0).size(), 1u);
    EXPECT_EQ(DrawnColours(line, -1).size(), 3u);
    EXPECT_EQ(DrawnColours(line, 7).size(), 3u);
    line.resetColour = 0xFF0000FF;
    EXPECT_EQ(DrawnColours(line)[1], 0xFFFF0000u);  // name not in the reset set
    host.colourResets.insert("door");
    std::vector<uint32_t> reset = DrawnColours(line);
    EXPECT_EQ(reset[1], 0xFF0000FFu);
    EXPECT_EQ(reset[2], 0xFF0000FFu);  // glyph 2 lies in the range by name (inclusive)
    EXPECT_EQ(reset[0], 0xFFFFFFFFu);
    uint8_t limit = 128;
    for (uint32_t c : DrawnColours(line, -1, &limit)) EXPECT_EQ(c >> 24, 128u);
}

TEST_F(LineFixture, PhaseGrowsPerDrawAndSameTextKeepsIt) {
    CBitmapFontText line(font.get(), L"AB");
    line.SetRangeColor(0, 1, 0xFF00FF00, L"");
    DrawnColours(line);
    DrawnColours(line);
    EXPECT_NEAR(line.Glyphs()[1].phase, 2 * 0.08726647f, 1e-6);
    EXPECT_FALSE(line.SetText(L"AB"));
    EXPECT_NEAR(line.Glyphs()[0].phase, 2 * 0.08726647f, 1e-6);
    EXPECT_TRUE(line.SetText(L"ABC"));
    EXPECT_EQ(line.Glyphs()[0].phase, 0);
    EXPECT_EQ(line.Colours()[0], 0xFF00FF00u);  // the first glyphs keep their colours
}

TEST_F(LineFixture, NoFontOrAReleasedFontDrawsNothing) {
    CBitmapFontText line(font.get(), L"ABC");
    CBitmapFontText other(font.get(), L"A");
    const float width = line.Width();
    font.reset();
    EXPECT_EQ(line.GetFont(), nullptr);
    EXPECT_TRUE(line.Glyphs().empty());
    EXPECT_TRUE(DrawnColours(line).empty());
    EXPECT_EQ(line.Width(), width);  // the width keeps its old value
    CBitmapFontText none(nullptr, L"ABC");
    EXPECT_TRUE(DrawnColours(none).empty());
    none.SetFont(nullptr);
}


// A material that records where each sprite is drawn and with which context.
struct GlyphRecordingMaterial : IMaterial {
    void DrawSprite(Sprite* sprite, const CRenderContext* ctx) override {
        drawn.push_back({ctx->m.tx, ctx->m.ty, ctx->m.a, sprite->GetColor(0)});
    }
    struct Draw {
        float x, y, scale;
        uint32_t colour;
    };
    std::vector<Draw> drawn;
};

struct StrikeFixture : LineFixture {
    // The horizontal extent of the strike bar's lines drawn by RenderWithContext.
    std::pair<float, float> BarExtent(CBitmapFontText& line, const CRenderContext& ctx) {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        line.RenderWithContext(ctx);
        engine->Gfx_EndScene();
        float lo = 1e9f, hi = -1e9f;
        for (const RecordedDraw& d : device->draws)
            if (d.call.prim == PRIM_LINES)
                for (const Vertex& v : d.vertices) lo = std::min(lo, v.x), hi = std::max(hi, v.x);
        return {lo, hi};
    }
    GlyphRecordingMaterial material;
};

TEST_F(StrikeFixture, TheStrikeWaitsForItsDelayThenGrows70PercentPerSecondOfFrameTime) {
    CBitmapFontText line(font.get(), L"ABC");
    EXPECT_EQ(line.underlineLength, 100);  // a new line shows the full bar
    EXPECT_EQ(line.underlineDelay, 0);
    line.underlineLength = 0;
    line.underlineDelay = 0.5f;
    engine->Timer_SetDelta(0.1f);
    for (int i = 0; i < 5; ++i) line.UpdateUnderline(0.1f);
    EXPECT_EQ(line.underlineLength, 0);  // the delay has just run out
    line.UpdateUnderline(0.1f);
    EXPECT_NEAR(line.underlineLength, 7, 1e-4);
    int updates = 1;
    while (line.underlineLength < 100 && updates < 100) line.UpdateUnderline(0.1f), ++updates;
    EXPECT_EQ(line.underlineLength, 100);
    EXPECT_EQ(updates, 15);  // 1.5 s of 0.1 s frames: 70 percent per second, the last step clamped
    EXPECT_LT(line.underlineDelay, -1.0f);  // the delay keeps falling
    engine->Timer_SetDelta(0);
}

TEST_F(StrikeFixture, ContextDrawingPlacesGlyphsThroughTheMatrixAndKeepsTheBarInScreenUnits) {
    CBitmapFontText line(font.get(), L"ABC");
    line.underline = true;
    line.underlineLength = 50;
    line.underlineOffset = {3, 4};
    for (float k : {1.0f, 2.0f}) {
        CRenderContext ctx;
        ctx.m.a = ctx.m.d = k;
        ctx.m.tx = 100, ctx.m.ty = 40;
        ctx.alpha = 128;
        ctx.material = &material;
        material.drawn.clear();
        const auto [lo, hi] = BarExtent(line, ctx);
        ASSERT_EQ(material.drawn.size(), 3u);
        EXPECT_FLOAT_EQ(material.drawn[1].x, 100 + k * 8);  // glyph B sits at x 8 in the line
        EXPECT_FLOAT_EQ(material.drawn[2].x, 100 + k * 17);
        EXPECT_FLOAT_EQ(material.drawn[2].scale, k);
        EXPECT_EQ(material.drawn[0].colour >> 24, 128u);
        EXPECT_NEAR(lo, 103, 0.51f) << k;
        EXPECT_NEAR(hi, 103 + line.Width() / 2, 0.51f) << k;  // not scaled by the context
    }
    line.underline = false;
    EXPECT_EQ(BarExtent(line, CRenderContext{{}, 255, nullptr, &material}).first, 1e9f);
}

TEST_F(StrikeFixture, ReplaceColorWithTheCurrentColourOrOnAnEmptyLine) {
    CBitmapFontText line(font.get(), L"AB");
    line.SetRangeColor(0, 1, 0xFF00FF00, L"");
    line.ReplaceColor(0xFFFFFFFF);
    EXPECT_EQ(line.Colours(), (std::vector<uint32_t>{0xFF00FF00, 0xFFFFFFFF}));
    CBitmapFontText empty(font.get(), L"");
    empty.ReplaceColor(0xFF112233);
    EXPECT_TRUE(empty.Colours().empty());
    empty.SetText(L"A");
    EXPECT_EQ(empty.Colours(), (std::vector<uint32_t>{0xFF112233}));
    EXPECT_EQ(line.GetText(), L"AB");
}

}  // namespace
