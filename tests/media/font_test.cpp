// Bitmap fonts: the "[ENGFONT]" reader, measuring, wrapping and aligned drawing (through the
// recording device), the XML fonts and the font list, and drawn pixels through OpenGL.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "core/CoreEngine.h"
#include "core/ScreenTransform.h"
#include "engine/gfx/GlDevice.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/BitmapFont.h"
#include "engine/resources/Font.h"
#include "tests/media/res_test_fixture.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/OpenWatch.h"

namespace {

// Glyph widths with their advances: A 1+8+2 = 11, B 0+6+1 = 7, C 1+4+1 = 6, D 5, space 3.
constexpr const char* kFontFile =
    "\xEF\xBB\xBF[ENGFONT]\r\n"
    "Char = \"Z\", 0, 0, 5, 5, 0, 0\n"
    "Bitmap = atlas.png\n"
    "Char = \"A\", 0, 0, 8, 10, 1, 2\n"
    "Char = 42 , 8 , 0 , 6 , 12 , 0 , 1\n"
    "Char=43,14,0,4,10,1,1\n"
    "Char = 44, 24, 0, 5, 10, 0, 0\n"
    "Char = \" \", 30, 0, 3, 1, 0, 0\n"
    "Char = D090, 40, 0, 7, 10, 0, 0\n"
    "Char = , 50, 0, 2, 2, 0, 0\n"
    "Char without equals\n"
    "Something else\n";

constexpr const char* kDescription = R"(<font>
  <common lineHeight="32" base="26"/>
  <pages><page id="0" file="fonts/atlas.png"/></pages>
  <chars>
    <char id="65" x="0" y="0" width="8" height="10" xoffset="1" yoffset="2" xadvance="8" page="0"/>
    <char id="86" x="8" y="0" width="8" height="10" xadvance="8" page="0"/>
    <char id="87" x="16" y="0" width="8" height="10" xadvance="9" page="3"/>
    <char x="1"/>
  </chars>
  <kernings><kerning first="65" second="86" amount="-2"/></kernings>
</font>)";

struct Fonts : ResFixture {
    void SetUp() override {
        ResFixture::SetUp();
        WritePng("fonts/atlas.png", 64, 16);
        Write("fonts/f.fnt", kFontFile);
        device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
        ASSERT_NE(device, nullptr);
    }
    // The top-left corners and colours of the glyph quads drawn by `draw`.
    std::vector<std::array<float, 2>> Drawn(const std::function<void()>& draw, std::vector<uint32_t>* colours = nullptr) {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        draw();
        engine->Gfx_EndScene();
        std::vector<std::array<float, 2>> corners;
        for (const RecordedDraw& d : device->draws)
            for (size_t q = 0; q + 3 < d.vertices.size(); q += 4) {
                corners.push_back({d.vertices[q].x, d.vertices[q].y});
                if (colours) colours->push_back(d.vertices[q].col);
            }
        return corners;
    }
    RecordingDevice* device = nullptr;
};

TEST_F(Fonts, ReadsGlyphsCodesAndTheTexture) {
    Font f("fonts/f.fnt");
    ASSERT_NE(f.texture, nullptr);
    for (uint32_t code : {0x41u, 0x42u, 0x43u, 0x44u, 0x20u, 0x410u}) EXPECT_NE(f.GetSprite(code), nullptr) << code;
    ASSERT_NE(f.GetSprite('Z'), nullptr);
    EXPECT_EQ(f.GetSprite('Z')->GetTexture(), nullptr);  // declared before the Bitmap line
    ASSERT_NE(f.GetSprite(0), nullptr);  // no digits and no quote: the code stays 0
    EXPECT_EQ(f.GetSprite(0)->GetWidth(), 2);
    EXPECT_EQ(f.GetSprite('A')->GetTexture(), f.texture);
    EXPECT_EQ(f.GetPreWidth('A'), 1);
    EXPECT_EQ(f.GetPostWidth('A'), 2);
    EXPECT_EQ(f.GetPostWidth('Q'), 0);
    EXPECT_EQ(f.height, 12);
    EXPECT_EQ(DecodeFontCharCode(0xE282AC), 0x20ACu);
    EXPECT_EQ(DecodeFontCharCode(0x41), 0x41u);
}

TEST_F(Fonts, BadHeaderAndMissingFilesAreLogged) {
    Write("bad.fnt", "FONT\nBitmap = atlas.png\nChar = \"A\", 0, 0, 8, 10, 1, 2\n");
    TakeLog();
    Font bad("bad.fnt");
    EXPECT_TRUE(bad.glyphs.empty());
    Font missing("none.fnt");
    EXPECT_TRUE(missing.glyphs.empty());
    Write("notex.fnt", "[ENGFONT]\nChar = \"A\", 0, 0, 8, 10, 1, 2\nBitmap = none.png\nChar = \"B\", 0, 0, 8, 10, 1, 2\n");
    Font notex("notex.fnt");  // reading stops at a texture that does not load
    EXPECT_NE(notex.GetSprite('A'), nullptr);
    EXPECT_EQ(notex.GetSprite('B'), nullptr);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Font bad.fnt has incorrect format.",
                                                   "Font none.fnt can't be read: file not found.",
                                                   "Can't create texture none.png (file not found)"}));
}

// Glyph rectangles that do not lie inside their atlas are counted and named in one line per font.
TEST_F(Fonts, GlyphsOutsideTheirAtlasAreReportedOncePerFont) {
    Write("fonts/out.fnt",
          "[ENGFONT]\nBitmap = atlas.png\nChar = \"A\", 0, 0, 8, 10, 0, 0\nChar = \"B\", 60, 0, 8, 10, 0, 0\n"
          "Char = \"C\", 0, 10, 8, 10, 0, 0\n");
    Write("fonts/out.xml",
          "<font><pages><page id='0' file='fonts/atlas.png'/></pages><chars>"
          "<char id='65' x='0' y='0' width='8' height='8' page='0'/>"
          "<char id='66' x='-1' y='0' width='8' height='8' page='0'/></chars></font>");
    TakeLog();
    Font f("fonts/out.fnt");
    BitmapFont b("fonts/out.xml");
    EXPECT_EQ(TakeLog(),
              (std::vector<std::string>{
                  "Font fonts/out.fnt: 2 glyphs lie outside the atlas fonts/atlas.png (64 x 16); the first, code 42, "
                  "at 60, 0, 8 x 10.",
                  "Font fonts/out.xml: 1 glyph lies outside the atlas fonts/atlas.png (64 x 16); the first, code 42, "
                  "at -1, 0, 8 x 8."}));
}

// Font files and atlases named from outside the game folder are refused before anything opens
// them, with one line in the game log however often the font is asked for.
TEST_F(Fonts, AtlasesAndFontsOutsideTheGameFolderAreNeverOpened) {
    std::string outsidePng = (root.parent_path() / (root.filename().string() + "-atlas.png")).string();
    std::string outsideXml = (root.parent_path() / (root.filename().string() + "-font.xml")).string();
    {
        std::vector<uint32_t> px(16, 0xFFFFFFFF);
        ASSERT_TRUE(stbi_write_png(outsidePng.c_str(), 4, 4, 4, px.data(), 16));
        std::ofstream(outsideXml) << kDescription;
    }
    OpenWatch pngWatch(outsidePng), xmlWatch(outsideXml);
    ASSERT_TRUE(pngWatch.Watching() && xmlWatch.Watching());
    std::string up = "../" + root.filename().string();
    Write("fonts/up.fnt", "[ENGFONT]\nBitmap = ../../" + root.filename().string() + "-atlas.png\nChar = 41, 0, 0, 4, 4, 0, 0\n");
    Write("fonts/abs.xml", "<font><pages><page id='0' file='" + outsidePng + "'/></pages></font>");
    Write("Data/Scripts/fonts/fonts.xml", "<fonts><font name='far' path='" + up + "-font.xml'/></fonts>");
    TakeLog();
    TakeGameLog();
    {
        Font f("fonts/up.fnt");
        EXPECT_EQ(f.texture, nullptr);
        BitmapFont b("fonts/abs.xml");
        ASSERT_EQ(b.pages.size(), 1u);
        EXPECT_EQ(b.pages[0], nullptr);
        EXPECT_EQ(engine->Texture_Load(outsidePng.c_str()), nullptr);
        FontList::Create();
        for (int frame = 0; frame < 50; ++frame) {
            GetFont("far");
            EXPECT_EQ(GetFont((up + "-font.xml").c_str()), GetFont("far"));
            EXPECT_EQ(GetFont(outsideXml.c_str()), nullptr);
        }
        FontList::Destroy();
    }
    EXPECT_EQ(pngWatch.Events(), 0);
    EXPECT_EQ(xmlWatch.Events(), 0);
    EXPECT_EQ(TakeGameLog(),
              (std::vector<std::string>{
                  "Font atlas 'fonts/../../" + root.filename().string() + "-atlas.png' refused: it leaves the game folder",
                  "Font atlas '" + outsidePng + "' refused: it leaves the game folder",
                  "Texture '" + outsidePng + "' refused: it leaves the game folder",
                  "Font '" + up + "-font.xml' refused: it leaves the game folder",
                  "Font '" + outsideXml + "' refused: it leaves the game folder"}));
    std::filesystem::remove(outsidePng);
    std::filesystem::remove(outsideXml);
}

// A description or list that is not XML says where it breaks.
TEST_F(Fonts, BrokenXmlFontsSayWhere) {
    Write("fonts/broken.xml", "<font>\n<pages>\n</font>");
    Write("fonts/other.xml", "<typeface/>");
    TakeLog();
    BitmapFont broken("fonts/broken.xml");
    BitmapFont other("fonts/other.xml");
    BitmapFont none("fonts/none.xml");
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                             "Font fonts/broken.xml is not valid XML: Start-end tags mismatch at line 3, column 3.",
                             "Font fonts/other.xml has no 'font' element.",
                             "Font fonts/none.xml can't be read: file not found."}));
}

TEST_F(Fonts, MeasuresLinesWithTrackingScaleAndProportion) {
    Font f("fonts/f.fnt");
    struct Case {
        const wchar_t* text;
        bool allLines;
        float tracking, scale, proportion, width;
    };
    const Case cases[] = {
        {L"AB", true, 0, 1, 1, 18},    {L"AB\nC", false, 0, 1, 1, 18}, {L"C\n\r\nAB", false, 0, 1, 1, 6},
        {L"C\n\r\nAB", true, 0, 1, 1, 18}, {L"A?B", true, 0, 1, 1, 18}, {L"AB", true, 1, 1, 1, 20},
        {L"AB", true, 0, 2, 1.5f, 54}, {L"", true, 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        f.SetTracking(c.tracking);
        f.SetScale(c.scale);
        f.SetProportion(c.proportion);
        EXPECT_FLOAT_EQ(f.GetStringWidth(c.text, c.allLines), c.width) << c.text << " " << c.allLines;
    }
}

TEST_F(Fonts, WrapsWordsIntoTheBox) {
    Font f("fonts/f.fnt");
    struct Case {
        const wchar_t* text;
        float width;
        const wchar_t* wrapped;
        int lines;
    };
    const Case cases[] = {
        {L"AB AB ABABAB C", 30, L"AB\nAB\nABABAB\nC", 4},  // breaks at the space before a word
        {L"ABABAB C", 30, L"ABABAB\nC", 2},                // an overlong first word breaks after itself
        {L"AB\nAB AB", 40, L"AB\nAB AB", 2},               // present line feeds count
        {L"AB AB", 100, L"AB AB", 1},
    };
    for (const Case& c : cases) {
        std::wstring text = c.text;
        EXPECT_EQ(f.WrapText(text, c.width), c.lines) << c.text;
        EXPECT_EQ(text, c.wrapped);
    }
}

TEST_F(Fonts, RenderAlignsEachLineAndStopsAtTheHighlight) {
    Font f("fonts/f.fnt");
    using P = std::array<float, 2>;
    // Right: each line ends at x = 100; the second line moves down by the tallest glyph (12).
    EXPECT_EQ(Drawn([&] { f.Render(100, 0, FONT_ALIGN_RIGHT, std::wstring_view(L"AB\nC")); }),
              (std::vector<P>{{83, 0}, {93, 0}, {95, 12}}));
    // Centre: half the width, truncated (B is 7 wide).
    EXPECT_EQ(Drawn([&] { f.Render(100, 0, FONT_ALIGN_CENTER, std::wstring_view(L"B")); }), (std::vector<P>{{97, 0}}));
    // Bottom of a 100-high box: one line of height 12.
    EXPECT_EQ(Drawn([&] { f.PrintfBox(0, 0, 100, 100, FONT_ALIGN_BOTTOM, L"C"); }), (std::vector<P>{{1, 88}}));
    // The shared buffer holds 1,023 units and its zero: a longer text prints only those.
    EXPECT_EQ(Drawn([&] { f.Printf(100, 0, FONT_ALIGN_RIGHT, L"AB\nC"); }), (std::vector<P>{{83, 0}, {93, 0}, {95, 12}}));
    EXPECT_EQ(Drawn([&] { f.Printf(0, 0, 0, std::wstring(1030, L'C')); }).size(), 1023u);

    float ox = -1, oy = -1;
    std::vector<uint32_t> colours;
    auto drawn = Drawn([&] { f.Render(0, 5, 0, std::wstring_view(L"ABCDE"), 3, 0x80, &ox, &oy); }, &colours);
    EXPECT_EQ(drawn.size(), 4u);
    EXPECT_EQ(colours, (std::vector<uint32_t>{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x80FFFFFF}));
    EXPECT_EQ(ox, 29);
    EXPECT_EQ(oy, 5);
    // The highlighted glyph's sprite is set back to the font's colour after its draw.
    for (int corner = 0; corner < 4; ++corner) EXPECT_EQ(f.GetSprite('D')->GetColor(corner), 0xFFFFFFFFu);
    // The highlight's colour stays with that draw; the font's colour reaches every glyph sprite at
    // once, also one drawn on its own (as a text control or a counter draws its glyphs).
    f.SetColor(0xFF102030);
    ASSERT_FALSE(f.glyphs.empty());
    for (const auto& [code, glyph] : f.glyphs)
        for (int corner = 0; corner < 4; ++corner) EXPECT_EQ(glyph->GetColor(corner), 0xFF102030u) << code;
    EXPECT_EQ(Drawn([&] { f.GetSprite('C')->Render(0, 0); }, &colours).size(), 1u);
    EXPECT_EQ(colours.back(), 0xFF102030u);
    colours.clear();
    Drawn([&] { f.Render(0, 0, 0, std::wstring_view(L"DAD")); }, &colours);
    EXPECT_EQ(colours, (std::vector<uint32_t>{0xFF102030, 0xFF102030, 0xFF102030}));
}


TEST_F(Fonts, XmlFontMeasuresWithKerningAndScalesMetrics) {
    Write("fonts/b.xml", kDescription);
    BitmapFont f("fonts/b.xml");
    EXPECT_EQ(f.path, "fonts/b.xml");
    ASSERT_NE(f.GetGlyph('A'), nullptr);
    EXPECT_EQ(f.GetGlyph('A')->hotX, -1);
    EXPECT_EQ(f.GetGlyph('A')->sprite->hotY, -2);
    EXPECT_EQ(f.GetGlyph('W')->sprite, nullptr);  // no such page
    EXPECT_EQ(f.glyphs.size(), 3u);
    EXPECT_EQ(f.GetTextWidth(L"AV"), 8 - 2 + 8);
    EXPECT_EQ(f.GetTextWidth(L"VA"), 16);
    EXPECT_EQ(f.GetTextWidth(L"A?V"), 16);  // the pair is not adjacent
    EXPECT_EQ(f.GetTextWidth(L"AV", 2), 28);
    f.SetScale(3, 3);
    EXPECT_EQ(f.ScaleValue(2, false), 64);
    EXPECT_EQ(f.ScaleValue(2, true), 52);
    BitmapFont bad("fonts/atlas.png");
    EXPECT_TRUE(bad.glyphs.empty());
    EXPECT_FALSE(bad.Load(""));
}

TEST_F(Fonts, FontListFindsByNameOrPathAndAddsReadableFiles) {
    Write("fonts/b.xml", kDescription);
    Write("fonts/c.xml", kDescription);
    Write("Data/Scripts/fonts/fonts.xml",
          "<fonts><font name=\"main\" path=\"fonts/b.xml\"/><font name=\"nopath\"/></fonts>");
    EXPECT_EQ(GetFont("main"), nullptr);  // before the list exists
    FontList* list = FontList::Create();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Entries().size(), 1u);
    BitmapFont* main = GetFont("main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(GetFont("fonts/b.xml"), main);
    BitmapFont* c = GetFont("fonts/c.xml");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(GetFont("fonts/c.xml"), c);
    EXPECT_EQ(list->Entries().size(), 2u);
    EXPECT_EQ(GetFont("fonts/none.xml"), nullptr);
    EXPECT_EQ(GetFont(""), nullptr);
    EXPECT_EQ(list->Entries().size(), 2u);

    // A miss is logged once, and not at all when the caller looks among the resource fonts next;
    // a quiet miss first does not swallow the line of a later plain request.
    TakeLog();
    EXPECT_EQ(FindListedFont("fnt_resource"), nullptr);
    EXPECT_EQ(FindListedFont("fnt_resource"), nullptr);
    EXPECT_EQ(FindListedFont("main"), main);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{});
    EXPECT_EQ(GetFont("fnt_resource"), nullptr);
    EXPECT_EQ(GetFont("fnt_resource"), nullptr);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Font fnt_resource is neither in the font list nor a readable file."}));
    FontList::Destroy();
    EXPECT_EQ(GetFont("main"), nullptr);
}

// Pixels through OpenGL: ink of a string spans its measured width; a kerning pair changes the
// measured width and not where the second glyph is drawn.
struct FontPixels : ResFixture {
    static constexpr int kW = 64, kH = 32;
    void SetUp() override {
        ResFixture::SetUp();
        if (!gl.Open(kW, kH)) GTEST_SKIP() << "no OpenGL context: " << gl.Error();
        renderer = engine->GfxRenderer();
        renderer->Done();
        renderer->SetDevice(device);
        ASSERT_TRUE(renderer->Init(kW, kH));
        SetCoreEngine(engine);
        GetScreenTransform() = CScreenTransform{};
        // Glyph cells: 8x10 green at x 0, 8x10 red at x 8, 8x10 red at x 16.
        std::vector<uint32_t> px(32 * 16, 0);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 24; ++x) px[size_t(y * 32 + x)] = x < 8 ? 0xFF00FF00 : 0xFF0000FF;  // RGBA bytes
        std::filesystem::create_directories(root / "fonts");
        ASSERT_TRUE(stbi_write_png((root / "fonts/atlas.png").string().c_str(), 32, 16, 4, px.data(), 32 * 4));
    }
    void TearDown() override {
        if (renderer) renderer->Done();
        SetCoreEngine(nullptr);
        ResFixture::TearDown();
    }
    // Columns of row y that are not black.
    std::vector<int> InkColumns(int y, uint32_t* firstRed = nullptr) {
        std::vector<uint32_t> row;
        EXPECT_TRUE(renderer->ReadScreen(0, y, kW, 1, &row));
        std::vector<int> ink;
        for (int x = 0; x < kW; ++x) {
            if ((row[size_t(x)] & 0xFFFFFF) == 0) continue;
            ink.push_back(x);
            if (firstRed && *firstRed == 0 && (row[size_t(x)] & 0xFFFFFF) == 0xFF0000) *firstRed = uint32_t(x);
        }
        return ink;
    }
    OffscreenGl gl;
    GlDevice device;
    Renderer* renderer = nullptr;
};

TEST_F(FontPixels, InkSpansTheMeasuredWidthAndKerningOnlyMeasures) {
    Write("fonts/p.fnt", "[ENGFONT]\nBitmap = atlas.png\nChar = \"A\", 0, 0, 8, 10, 0, 0\nChar = \"B\", 8, 0, 8, 10, 0, 0\n");
    Font f("fonts/p.fnt");
    ASSERT_TRUE(engine->Gfx_BeginScene());
    engine->Gfx_Clear(0xFF000000);
    f.Render(10, 4, 0, std::wstring_view(L"ABA"));
    std::vector<int> ink = InkColumns(8);
    ASSERT_FALSE(ink.empty());
    EXPECT_EQ(ink.front(), 10);
    EXPECT_EQ(float(ink.back() + 1 - ink.front()), f.GetStringWidth(L"ABA"));
    engine->Gfx_EndScene();

    Write("fonts/k.xml", R"(<font><common lineHeight="10" base="8"/><pages><page file="fonts/atlas.png"/></pages>
      <chars><char id="65" width="8" height="10" xadvance="8" page="0"/>
             <char id="86" x="8" width="8" height="10" xadvance="8" page="0"/>
             <char id="87" x="16" width="8" height="10" xadvance="8" page="0"/></chars>
      <kernings><kerning first="65" second="86" amount="-3"/></kernings></font>)");
    BitmapFont k("fonts/k.xml");
    // A kerning pair narrows the measured width only: drawing moves each glyph by its advance.
    struct Case {
        const wchar_t* text;
        uint32_t secondStarts;
        float measured;
    };
    for (const Case& c : {Case{L"AV", 18, 13}, Case{L"AW", 18, 16}}) {
        ASSERT_TRUE(engine->Gfx_BeginScene());
        engine->Gfx_Clear(0xFF000000);
        k.RenderText(c.text, 10, 4);
        uint32_t firstRed = 0;
        ink = InkColumns(8, &firstRed);
        EXPECT_EQ(firstRed, c.secondStarts) << c.text;
        ASSERT_FALSE(ink.empty());
        EXPECT_EQ(ink.back() + 1 - ink.front(), 16) << c.text;
        EXPECT_EQ(k.GetTextWidth(c.text), c.measured) << c.text;
        engine->Gfx_EndScene();
    }
}

}  // namespace
