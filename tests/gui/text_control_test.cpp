// The text control over a resource font: glyphs in their tag colours, the typing effect with its
// particle and start delay, visibility restarting the effect, and angles kept per control.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/MediaServices.h"
#include "core/RenderContext.h"
#include "data/Vocabulary.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/BitmapFont.h"
#include "engine/resources/Font.h"
#include "gui/EditField.h"
#include "gui/Text.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

struct TextControlParticles : IParticleService {
    TextControlParticles() { GetMediaServices().particles = this; }
    ~TextControlParticles() override { GetMediaServices().particles = nullptr; }
    int CreateEmitter(const std::string& n) override { return n == "ink" ? 4 : -1; }
    void StartEmitter(int e) override { log.push_back("start"); }
    void SetEmitterLoopMode(int, int) override {}
    void StopEmitter(int, bool immediately) override { log.push_back(immediately ? "stop now" : "stop"); }
    void DestroyEmitter(int& e) override {
        log.push_back("destroy");
        e = -1;
    }
    bool IsWorking(int) override { return true; }
    void SetEmitterPosition(int e, float x, float y) override { SetEmitterPosition(e, x, y, false); }
    // "carried" when the particles already emitted move along.
    void SetEmitterPosition(int, float x, float y, bool carry) override {
        log.push_back("at " + std::to_string(static_cast<int>(std::lround(x))) + "," +
                      std::to_string(static_cast<int>(std::lround(y))) + (carry ? " carried" : ""));
    }
    std::vector<std::string> log;
};

// Resource fonts by name for the controls.
struct TextControlHost : FakeGuiHost {
    Font* GetResourceFont(const std::string& n) override { return n == "engfont" ? font : nullptr; }
    Font* font = nullptr;
};

struct TextControlFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        font = std::make_unique<Font>("nofile.fnt");
        // Every glyph 10 wide with 1 before and 1 after: a pitch of 12.
        for (wchar_t c : std::wstring(L"abcdefgh")) {
            font->glyphs[c] = std::make_unique<Sprite>(nullptr, 0, 0, 10, 10);
            font->preAdvance[c] = 1;
            font->postAdvance[c] = 1;
        }
        font->height = 10;
        host.font = font.get();
        device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
        ASSERT_NE(device, nullptr);
    }
    std::unique_ptr<CText> Control(std::vector<std::pair<std::string, std::string>> extra = {}) {
        auto t = std::make_unique<CText>();
        t->guiType = GetGuiTypeIndex("Text");  // as the layout's "type" gives it: the effect is a Text's
        t->layoutBounds.right = 200;
        t->layoutBounds.bottom = 40;
        t->params = {{"font_name", "engfont"}};
        for (auto& kv : extra) t->params[kv.first] = kv.second;
        t->LoadParams();
        return t;
    }
    std::vector<uint32_t> Drawn(CText& t) {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        t.Render();
        engine->Gfx_EndScene();
        return guitest::QuadColours(*device);
    }
    TextControlHost host;
    std::unique_ptr<Font> font;
    RecordingDevice* device = nullptr;
};

TEST_F(TextControlFixture, LoadingAlwaysSetsTheDefaultText) {
    CText t;
    t.SetText(L"given before");  // as the layout's "text" sets it
    t.params = {{"font_name", "engfont"}};
    t.LoadParams();
    EXPECT_TRUE(t.text.empty()) << "without \"default_text\" the text becomes the empty one";
    t.params["default_text"] = "Hello";
    t.LoadParams();
    EXPECT_EQ(t.text, L"Hello");  // a token the table lacks shows itself
}

TEST_F(TextControlFixture, ResourceFontGlyphsTakeTheirTagColours) {
    auto t = Control();
    ASSERT_EQ(t->GetActiveFont(), font.get());
    EXPECT_EQ(t->GetActiveListFont(), nullptr);
    struct Case {
        std::wstring text;
        std::vector<uint32_t> colours;
    };
    const uint32_t w = 0xFFFFFFFF, red = 0xFFFF0000;
    const Case cases[] = {
        {L"#FFFF0000*ab*c", {red, red, w}},
        {L"a#FFFF0000*bc", {w, red, red}},      // an open range closes at the end
        {L"ab#FF00", {w, w}},                   // a short tag drops the rest
        {L"a*b", {w, w}},                       // "*" without a tag stays (no glyph for it)
    };
    for (const Case& c : cases) {
        t->SetText(c.text);
        EXPECT_EQ(Drawn(*t), c.colours) << std::string(c.text.begin(), c.text.end());
    }
    // Left aligned at the control: glyph lefts 1, 13, 25.
    t->position = {100, 50};
    t->SetText(L"abc");
    Drawn(*t);
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_NEAR(device->draws[0].vertices[0].x, 101, 0.5);
    EXPECT_NEAR(device->draws[0].vertices[4].x, 113, 0.5);
    EXPECT_NEAR(device->draws[0].vertices[8].x, 125, 0.5);
    EXPECT_NEAR(device->draws[0].vertices[0].y, 50, 0.5);
}

TEST_F(TextControlFixture, TypingWaitsForItsDelayThenRevealsWithTheParticleFollowing) {
    TextControlParticles particles;
    auto t = Control({{"effect_on", "1"}, {"start_fx_time", "0.5"}, {"coeff_fx", "100"}, {"fx_particle", "ink"},
                      {"particle_dx", "0"}, {"particle_dy", "3"}});
    ASSERT_EQ(t->emitter, 4);
    t->SetText(L"abc");
    EXPECT_TRUE(t->effectRunning);
    EXPECT_EQ(particles.log, (std::vector<std::string>{"start"}));
    engine->Timer_SetDelta(1.0f / 60);  // 60 frames a second
    t->Update(0.25f);
    EXPECT_TRUE(Drawn(*t).empty());  // still in its delay
    t->Update(0.25f);
    // coeff_fx 100 fades each character in at 1000 alpha a second: 16 frames of 1/60 s each, the
    // character being revealed drawn white at its alpha, the earlier ones in the font's colour.
    std::vector<size_t> counts;
    std::vector<uint32_t> eighthFrame;
    for (int frame = 0; frame < 120 && t->effectRunning; ++frame) {
        const std::vector<uint32_t> colours = Drawn(*t);
        counts.push_back(colours.size());
        if (frame == 7 || frame == 23) eighthFrame.insert(eighthFrame.end(), colours.begin(), colours.end());
    }
    std::vector<size_t> expected(16, 1);
    expected.resize(32, 2);
    expected.resize(48, 3);
    expected.push_back(3);  // the whole line once more, then the effect ends
    EXPECT_EQ(counts, expected);
    ASSERT_EQ(eighthFrame.size(), 3u);
    // Seven frames in: alpha 7 x 1000 / 60, about 117, on the first character and on the second.
    EXPECT_NEAR(static_cast<int>(eighthFrame[0] >> 24), 117, 1);
    EXPECT_EQ(eighthFrame[0] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(eighthFrame[1], 0xFFFFFFFFu);
    EXPECT_NEAR(static_cast<int>(eighthFrame[2] >> 24), 117, 1);
    EXPECT_FALSE(t->effectRunning);
    EXPECT_EQ(Drawn(*t).size(), 3u);
    EXPECT_EQ(particles.log.back(), "at -1000,-1000 carried");
    EXPECT_EQ(particles.log[particles.log.size() - 2], "stop");
    // It jumps to the pen after the first glyph taking its particles along, then trails.
    EXPECT_EQ(particles.log[1], "at 12,3 carried");
    EXPECT_EQ(particles.log[2].find("carried"), std::string::npos);
    engine->Timer_SetDelta(0);

    // Hidden and shown again, it types again; a clone has no particle of its own.
    t->SetVisible(false);
    t->SetVisible(true);
    EXPECT_TRUE(t->effectRunning);
    CBaseGui* clone = nullptr;
    t->CloneWithName("copy", &clone);
    EXPECT_EQ(dynamic_cast<CText*>(clone)->emitter, -1);
    clone->Release();
    delete clone;
    t.reset();
    EXPECT_EQ(particles.log.back(), "destroy");
}

TEST_F(TextControlFixture, NarrowTextTypesForItsOwnLengthOverTheWideText) {
    auto t = Control({{"effect_on", "1"}, {"coeff_fx", "100"}});
    t->SetText(L"abc");
    // Two characters in UTF-8 (three bytes): the reveal ends after two, then the whole wide text.
    t->SetNarrowText("\xC3\xA9" "a");
    EXPECT_EQ(t->GetNarrowText(), "\xC3\xA9" "a");
    ASSERT_EQ(t->effectLines.size(), 1u);
    EXPECT_TRUE(t->effectLines[0].line.empty());
    EXPECT_EQ(t->effectLines[0].revealLength, 2);
    engine->Timer_SetDelta(1.0f / 60);
    std::vector<size_t> counts;
    for (int frame = 0; frame < 120 && t->effectRunning; ++frame) counts.push_back(Drawn(*t).size());
    std::vector<size_t> expected(16, 1);  // 16 frames a character at coeff_fx 100
    expected.resize(32, 2);
    expected.push_back(3);
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(Drawn(*t).size(), 3u);
    engine->Timer_SetDelta(0);

    t->SetNarrowText(nullptr);  // stored empty: no effect line, nothing typed
    EXPECT_EQ(t->GetNarrowText(), "");
    EXPECT_TRUE(t->effectLines.empty());
    // A wide text types for its own length.
    t->SetText(L"abc");
    ASSERT_EQ(t->effectLines.size(), 1u);
    EXPECT_EQ(t->effectLines[0].revealLength, 3);
    // Only a plain text control starts typing from a narrow text.
    CEditField field;
    field.effectOn = true;
    field.SetNarrowText("ab");
    EXPECT_EQ(field.GetNarrowText(), "ab");
    EXPECT_FALSE(field.effectRunning);
}

TEST_F(TextControlFixture, ANameOfBothAListAndAResourceFontLoadsTheListFont) {
    WriteEvenFont({"engfont"});
    FontList::Create();
    auto t = Control();
    BitmapFont* listFont = GetFont("engfont");
    ASSERT_NE(listFont, nullptr);
    EXPECT_EQ(t->primaryListFont, listFont);
    EXPECT_EQ(t->primaryResourceFont, nullptr);
    t->SetFont("engfont");  // replaces the resource font, yet the list font is still drawn
    EXPECT_EQ(t->primaryResourceFont, font.get());
    EXPECT_EQ(t->GetActiveListFont(), listFont);
    t->SetText(L"ab");
    Drawn(*t);
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_NEAR(device->draws[0].vertices[4].x - device->draws[0].vertices[0].x, 10, 0.5);  // the list pitch
    FontList::Destroy();
}

// The list is asked first, so a resource font is no miss; a name of neither is reported once.
TEST_F(TextControlFixture, OnlyAFontOfNeitherTheListNorTheResourcesIsReported) {
    FontList::Create();
    TakeLog();
    TakeGameLog();
    auto resourceText = Control();
    EXPECT_EQ(resourceText->primaryResourceFont, font.get());
    for (int made = 0; made < 2; ++made) {
        CText lost;
        lost.name = "title";
        lost.params = {{"font_name", "fnt_gone"}};
        lost.LoadParams();
        EXPECT_EQ(lost.primaryListFont, nullptr);
        EXPECT_EQ(lost.primaryResourceFont, nullptr);
    }
    EXPECT_EQ(TakeLog(), std::vector<std::string>{}) << "the list's own miss is not logged";
    const std::vector<std::string> lines = TakeGameLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\tFont \"fnt_gone\" (text control title) is unknown: neither the font list nor the "
                            "resource fonts hold it"),
              std::string::npos)
        << lines[0];
    FontList::Destroy();
}

TEST_F(TextControlFixture, TheTextRectangleTakesTheShifts) {
    auto t = Control({{"shift_left", "5"}, {"shift_top", "-3"}, {"shift_right", "7"}, {"shift_bottom", "2"}});
    t->layoutBounds.left = 10;
    t->layoutBounds.top = 20;
    const IntRect r = t->GetTextRect();
    EXPECT_EQ(r.left, 15);
    EXPECT_EQ(r.top, 17);
    EXPECT_EQ(r.right, 202);   // width 200 + 7 - 5
    EXPECT_EQ(r.bottom, 45);   // height 40 + 2 + 3
    t->SetText(L"#FFFF0000*ab*");
    EXPECT_EQ(t->CopyText(), L"ab");
}

TEST_F(TextControlFixture, ALineWithoutAnEffectLineDrawsNothingWhileTyping) {
    auto t = Control({{"effect_on", "1"}});
    t->SetText(L"");
    ASSERT_TRUE(t->effectRunning);
    ASSERT_TRUE(t->effectLines.empty());
    device->draws.clear();
    ASSERT_TRUE(engine->Gfx_BeginScene());
    t->RenderLine(L"abc", 2, 3);
    engine->Gfx_EndScene();
    EXPECT_TRUE(guitest::QuadColours(*device).empty());
}

TEST_F(TextControlFixture, TwoControlsOnOneFontTurnOnlyTheirOwnText) {
    auto turned = Control({{"angle_rotation", "1.5707964"}});
    auto plain = Control();
    EXPECT_EQ(font->rotation, 0);
    turned->SetText(L"ab");
    plain->SetText(L"ab");
    Drawn(*turned);
    // Turned a quarter: the second glyph lies below the first.
    EXPECT_NEAR(device->draws[0].vertices[4].x, device->draws[0].vertices[0].x, 1.0);
    Drawn(*plain);
    EXPECT_NEAR(device->draws[0].vertices[4].y, device->draws[0].vertices[0].y, 0.5);
    EXPECT_NEAR(device->draws[0].vertices[4].x - device->draws[0].vertices[0].x, 12, 0.5);
}

TEST_F(TextControlFixture, InAContextTheGlyphsFollowItsMatrix) {
    auto t = Control();
    t->SetText(L"ab");
    CRenderContext ctx;
    ctx.m.a = 2, ctx.m.d = 2, ctx.m.tx = 5, ctx.m.ty = 7;
    device->draws.clear();
    ASSERT_TRUE(engine->Gfx_BeginScene());
    t->RenderLineInContext(&ctx, t->GetText(), 0, 0);
    engine->Gfx_EndScene();
    ASSERT_EQ(device->draws.size(), 1u);
    const auto& v = device->draws[0].vertices;
    ASSERT_EQ(v.size(), 8u);
    EXPECT_NEAR(v[0].x, 7, 0.5);   // 1 x 2 + 5
    EXPECT_NEAR(v[0].y, 7, 0.5);
    EXPECT_NEAR(v[4].x, 31, 0.5);  // 13 x 2 + 5
    EXPECT_NEAR(v[2].x - v[0].x, 20, 0.5);  // glyphs twice as wide
    // Outside a context the same line draws unmapped.
    Drawn(*t);
    EXPECT_NEAR(device->draws[0].vertices[4].x, 13, 0.5);
}

}  // namespace
