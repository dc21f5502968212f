// The text box control: set-up from its parameters, lines coloured by their runs, the reveal
// clock, clones with lines of their own, and the glyphs of a coloured paragraph as drawn.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <sstream>

#include "core/MediaServices.h"
#include "core/RenderContext.h"
#include "core/ScreenTransform.h"
#include "data/GameParamsGlobal.h"
#include "data/InterfaceRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/DebugInfo.h"
#include "engine/gfx/RecordingDevice.h"
#include "gui/TextBox.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// Registers itself as the global particle service for its lifetime and logs the calls in order.
// Only "sparks" yields an emitter, number 7; other names give -1. Tests declare it before the box,
// so the box is destroyed while the service is still registered.
struct TextBoxFakeParticles : IParticleService {
    TextBoxFakeParticles() { GetMediaServices().particles = this; }
    ~TextBoxFakeParticles() override { GetMediaServices().particles = nullptr; }
    int CreateEmitter(const std::string& n) override {
        log.push_back("create " + n);
        return n == "sparks" ? 7 : -1;
    }
    void StartEmitter(int e) override { log.push_back("start " + std::to_string(e)); }
    void SetEmitterLoopMode(int, int) override {}
    void StopEmitter(int, bool) override {}
    void DestroyEmitter(int& e) override {
        // The number is logged before it is overwritten: the emitter comes by reference, and the
        // caller's variable must read -1 afterwards.
        log.push_back("destroy " + std::to_string(e));
        e = -1;
    }
    bool IsWorking(int) override { return working; }
    // The short form counts as not carried, so the log tells which of the two behaviours the box
    // asked for.
    void SetEmitterPosition(int e, float x, float y) override { SetEmitterPosition(e, x, y, false); }
    void SetEmitterPosition(int e, float x, float y, bool carry) override {
        log.push_back("at " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) +
                      (carry ? " carried" : ""));
    }
    std::vector<std::string> log;
    bool working = true;
};

// Knows one sprite, "seal", 40 x 10. It hands out a pointer to its own member, so it has to
// outlive the box that shows it.
struct TextBoxSprites : ISpriteSource {
    Sprite* GetSprite(const std::string& n) override { return n == "seal" ? &seal : nullptr; }
    Sprite seal{0, 0, 0, 40, 10};
};

// Supplies a box ready for layout without loading parameters, and a device that records draws
// instead of showing them. The tests check the control's state directly and the drawn result
// through the recorded quads.
struct TextBoxFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        WriteEvenFont({"fonts/even.xml"}, true);
        font = std::make_unique<BitmapFont>("fonts/even.xml");
        device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
        // Drawing tests read the recorded draws through this pointer; a failure here ends the
        // set-up and the test body does not run.
        ASSERT_NE(device, nullptr);
    }
    std::unique_ptr<CTextBox> Box(float w, float h) {
        auto box = std::make_unique<CTextBox>();
        box->layoutBounds.right = static_cast<int>(w);
        box->layoutBounds.bottom = static_cast<int>(h);
        box->styleFlags = kGuiStyleMultiline;
        // The box gets a plain pointer to the fixture's font. The boxes are locals of the test
        // body, so they are gone before the font is.
        box->fontObject = font.get();
        return box;
    }
    std::vector<uint32_t> DrawnColours(CTextBox& box) {
        // Earlier draws are dropped first, so the result holds one colour per quad of this
        // rendering alone, in drawing order. Drawing also changes the box, which is why some tests
        // call this and ignore the result.
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        box.Render();
        engine->Gfx_EndScene();
        return guitest::QuadColours(*device);
    }
    guitest::FakeMovies movies;
    FakeGuiHost host;
    std::unique_ptr<BitmapFont> font;
    RecordingDevice* device = nullptr;
};

TEST_F(TextBoxFixture, FactoryMakesItByClassAndType) {
    std::unique_ptr<CBaseGui> byClass(CreateGuiByClassName("CTextBox"));
    std::unique_ptr<CBaseGui> byType(CreateGuiByType("TextBox"));
    EXPECT_NE(dynamic_cast<CTextBox*>(byClass.get()), nullptr);
    EXPECT_NE(dynamic_cast<CTextBox*>(byType.get()), nullptr);
}

TEST_F(TextBoxFixture, LinesTakeTheRunColourAndSetColorSparesIt) {
    auto box = Box(45, 200);
    box->SetText(L"x #FFFF0000*ab cd* ef");
    // At 45 wide, "x ab" (35) stands alone, and "cd ef" is exactly 45 and so is split as well.
    ASSERT_EQ(box->GetLineCount(), 3);
    EXPECT_EQ(box->GetLine(0)->GetText(), L"x ab");
    // There is one colour per character, spaces included: "x" and the space keep the box colour,
    // "ab" takes the run's.
    EXPECT_EQ(box->GetLine(0)->Colours(), (std::vector<uint32_t>{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF0000, 0xFFFF0000}));
    EXPECT_EQ(box->GetLine(1)->Colours(), (std::vector<uint32_t>{0xFFFF0000, 0xFFFF0000}));
    box->SetColorText("FF00FF00");
    EXPECT_EQ(box->GetLine(0)->Colours()[0], 0xFF00FF00u);
    EXPECT_EQ(box->GetLine(0)->Colours()[2], 0xFFFF0000u);
    EXPECT_EQ(box->GetLine(2)->Colours()[0], 0xFF00FF00u);
    std::wstring laid;
    box->GetLaidOutText(laid);
    // The lines are joined without a separator, and the spaces dropped at the wraps do not come
    // back: 4 + 2 + 2 = 8 characters.
    EXPECT_EQ(laid, L"x abcdef");
    EXPECT_EQ(box->CountCharacters(), 8);
    // An index past the last line gives null, so callers can test the result instead of the count.
    EXPECT_EQ(box->GetLine(3), nullptr);
    EXPECT_EQ(box->GetTextSize().y, 60);
    box->ClearText();
    EXPECT_EQ(box->GetLineCount(), 0);
}

TEST_F(TextBoxFixture, StyleTextSetsTheFlagsAndTheAlignment) {
    auto box = Box(100, 200);
    box->styleFlags = 0;
    box->SetStyle("TS_MULTILINE | TS_ALIGNHCENTER | TS_ALIGNBOTTOM");
    // The alignment words end up in the two alignment fields and leave no bit in the flags. Each
    // call replaces the flags: the second text names no TS_MULTILINE, so they drop to 0.
    EXPECT_EQ(box->styleFlags, kGuiStyleMultiline);
    EXPECT_EQ(box->horizontalAlign, 1);
    EXPECT_EQ(box->verticalAlign, 2);
    box->SetStyleFlags("TS_ALIGNRIGHT");  // the layout's "style" element takes the same road
    EXPECT_EQ(box->styleFlags, 0u);
    EXPECT_EQ(box->horizontalAlign, 2);
}

TEST_F(TextBoxFixture, WrapBySymbolComesFromTheGameSwitch) {
    auto box = Box(35, 200);
    GameParams().textbox_wrap_strings_by_symbol = true;
    box->SetText(L"aaaaaa");
    // The switch is global and must be put back for the other tests. It is read when the text is
    // set: the lines already made stay two, "aaa" and "aaa", each 30 wide in a box of 35.
    GameParams().textbox_wrap_strings_by_symbol = false;
    EXPECT_EQ(box->GetLineCount(), 2);
}

TEST_F(TextBoxFixture, RevealClockTable) {
    struct Case {
        float time, velocity;
        int characters;
        float half, done;  // seconds to half and to the end
    };
    // Without a velocity the reveal takes the effect time as it stands, 2 seconds. With velocity
    // 10 and 40 characters it takes 2 x 40 / 10 = 8 seconds.
    for (Case c : {Case{2, 0, 40, 1, 2}, Case{2, 10, 40, 4, 8}}) {
        auto box = Box(1000, 200);
        box->configuredEffect = 2;
        box->effectTime = c.time;
        box->velocity = c.velocity;
        box->SetText(std::wstring(c.characters, L'a'));
        ASSERT_EQ(box->CountCharacters(), c.characters);
        // The steps land 0.01 s beside the boundaries so that rounding cannot decide the result:
        // just past the half, then just before the end, then just past it.
        box->UpdateInput(c.half + 0.01f);
        EXPECT_EQ(box->visibleCharacters, c.characters / 2);
        EXPECT_EQ(box->runningEffect, 2);
        // Setting an equal text leaves the clock running, so code that sets its text again every
        // frame does not hold the reveal at the start.
        box->SetText(std::wstring(c.characters, L'a'));  // the same text: no restart
        EXPECT_NEAR(box->effectClock, c.half + 0.01f, 1e-6);
        box->UpdateInput(c.done - c.half - 0.02f);
        EXPECT_EQ(box->runningEffect, 2);
        box->UpdateInput(0.02f);
        EXPECT_EQ(box->runningEffect, 0);
    }
}

TEST_F(TextBoxFixture, TypewriterDrawsOnlyRevealedGlyphs) {
    auto box = Box(45, 200);
    box->configuredEffect = 2;
    box->effectTime = 1;
    box->SetText(L"ab cd");  // two lines: "ab" and "cd"
    box->UpdateInput(0.6f);  // 3 of 4 revealed
    // 0.6 of 4 characters is 2.4, cut to 2. Drawing takes this as the index of the last glyph to
    // show, hence three glyphs on the screen.
    ASSERT_EQ(box->visibleCharacters, 2);
    // Line one draws glyphs 0..2 (it has two), line two glyphs 0..0.
    EXPECT_EQ(DrawnColours(*box).size(), 3u);
    box->UpdateInput(1);
    EXPECT_EQ(DrawnColours(*box).size(), 4u);
}

TEST_F(TextBoxFixture, CentredColouredParagraphGlyphsLandWhereLaidOut) {
    auto box = Box(65, 200);
    box->horizontalAlign = 1;
    box->position = {100, 50};
    box->SetText(L"aa #FFFF0000*bb cc* dd");  // "aa bb" (45 wide), "cc dd"
    ASSERT_EQ(box->GetLineCount(), 2);
    device->draws.clear();
    ASSERT_TRUE(engine->Gfx_BeginScene());
    box->Render();
    engine->Gfx_EndScene();
    std::vector<std::array<float, 2>> corners;
    std::vector<uint32_t> colours;
    // One recorded draw can batch several quads of four vertices; the first vertex of each is the
    // glyph's corner compared below.
    for (const RecordedDraw& d : device->draws)
        for (size_t q = 0; q + 3 < d.vertices.size(); q += 4) {
            corners.push_back({d.vertices[q].x, d.vertices[q].y});
            colours.push_back(d.vertices[q].col);
        }
    const CScreenTransform& view = GetScreenTransform();
    std::vector<std::array<float, 2>> expected;
    std::vector<uint32_t> expectedColours;
    const uint32_t white = 0xFFFFFFFF, red = 0xFFFF0000;
    for (int l = 0; l < 2; ++l) {
        const TextBoxLine& line = box->lines[l];
        // (65 - 44.96) / 2 = 10.02, rounded down to 10, so lines start on whole design units.
        EXPECT_EQ(line.x, std::floor((65 - 45 / 1.001f) / 2));
        EXPECT_EQ(line.y, 20.0f * l);
        for (const CBitmapFontText::Glyph& g : line.text->Glyphs()) {
            // The device receives screen coordinates, so the expected corner is summed in design
            // units (control, line, glyph) and then mapped by the same transform.
            engVector p = view.DesignToScreen({100 + line.x + g.x, 50 + line.y});
            expected.push_back({p.x, p.y});
        }
    }
    // Spaces are drawn as quads too, which makes five per line. In "aa bb" the space comes before
    // the run and is white; in "cc dd" it comes after the closing star and is white again.
    for (uint32_t c : {white, white, white, red, red, red, red, white, white, white}) expectedColours.push_back(c);
    ASSERT_EQ(corners.size(), expected.size());
    for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_NEAR(corners[i][0], expected[i][0], 1e-3) << i;
        EXPECT_NEAR(corners[i][1], expected[i][1], 1e-3) << i;
    }
    EXPECT_EQ(colours, expectedColours);
}

TEST_F(TextBoxFixture, LoadsItsParametersAndClonesItsOwnLines) {
    Write("fonts/fonts.xml", "");
    auto box = Box(200, 200);
    box->params = {{"text_effect", "9"}, {"time_effect", "3"}, {"color", "FF112233"}, {"text_scale", "2"},
                   {"base_x", "1"}, {"base_y", "2"}};
    box->LoadParams();
    // An effect number of 9 is not taken over; the box ends up with effect 0, that is, with no
    // reveal.
    EXPECT_EQ(box->configuredEffect, 0);
    EXPECT_EQ(box->effectTime, 3);
    EXPECT_EQ(box->colour, 0xFF112233u);
    EXPECT_EQ(box->textScale, 2);
    EXPECT_EQ(box->effectVector.x, 1);
    EXPECT_EQ(box->effectVector.y, 2);
    box->SetText(L"ab");
    CBaseGui* clone = nullptr;
    box->CloneWithName("copy", &clone);
    auto* copy = dynamic_cast<CTextBox*>(clone);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetLineCount(), 1);
    // The clone must own line objects of its own; sharing them would leave it with dangling lines
    // once the source clears its text.
    EXPECT_NE(copy->GetLine(0), box->GetLine(0));
    EXPECT_EQ(copy->GetLine(0)->Colours()[0], 0xFF112233u);
    box->ClearText();  // the source's lines go; the clone keeps its own
    EXPECT_EQ(DrawnColours(*copy).size(), 2u);
    // Release does not free the control itself, so the clone is deleted as well.
    copy->Release();
    delete copy;
}

TEST_F(TextBoxFixture, LoadingAlwaysSetsTheDefaultTextAndLetsTheParticleGo) {
    TextBoxFakeParticles particles;
    auto box = Box(200, 200);
    box->SetText(L"given before");
    // The emitter is put in by hand, as if an earlier record had created it, to show that loading
    // destroys it and resets the field to -1.
    box->particle = particles.CreateEmitter("sparks");
    box->params = {{"text_strikeout", "1"}, {"text_strike_out_color", "FF00FF00"}, {"text_strike_out_delta", "3 4"}};
    box->LoadParams();
    EXPECT_TRUE(box->GetText().empty()) << "without \"default_text\" the text is the empty one";
    EXPECT_EQ(box->GetLineCount(), 0);
    EXPECT_EQ(box->particle, -1);
    EXPECT_EQ(particles.log.back(), "destroy 7");
    // The strike settings are those of an applied parameter record, not layout keys.
    EXPECT_FALSE(box->strike);
    EXPECT_EQ(box->strikeColour, 0xFFFFFFFFu);
    EXPECT_EQ(box->strikeDelta.x, 0);
    box->params = {{"default_text", "Hello"}};
    box->LoadParams();
    EXPECT_EQ(box->GetText(), L"Hello");  // a token the table lacks shows itself
}

TEST_F(TextBoxFixture, AppliedParamsSetStrikeFadeAndAParticleOnlyTheSourceOwns) {
    TextBoxFakeParticles particles;
    auto box = Box(200, 200);
    box->position = {10, 20};
    box->SetText(L"ab");
    TTextBoxParams p;
    p.text_scale = 2;
    p.text_strikeout = true;
    p.text_strike_out_delta = {1, 2};
    p.text_strike_out_color = "FF00FF00";
    p.text_disappear_time_start = 1;
    p.text_disappear_speed = 100;
    p.text_particle = "sparks";
    p.text_particle_timer = 0.5f;
    p.text_particle_shift = {5, 6};
    // A half-faded value is set first, so the check below proves that applying a record makes the
    // text opaque again and does not merely find the default.
    box->textAlpha = 10;
    box->ApplyTextBoxParams(p);
    EXPECT_EQ(box->textAlpha, 255);
    EXPECT_EQ(box->guiScale.x, 2);
    EXPECT_TRUE(box->strike);
    EXPECT_EQ(box->strikeDelta.y, 2);
    EXPECT_EQ(box->strikeColour, 0xFF00FF00u);
    EXPECT_EQ(box->particle, 7);
    EXPECT_TRUE(box->GetText().empty());  // the record's token has no text here
    // Applying the record replaced the text with an empty one, so the glyphs needed for the
    // drawing checks are set again.
    box->SetText(L"ab");

    CBaseGui* clone = nullptr;
    box->CloneWithName("copy", &clone);
    EXPECT_EQ(dynamic_cast<CTextBox*>(clone)->particle, -1);
    clone->Release();
    delete clone;
    // Checked after the clone is deleted: cloning creates no emitter, and destroying the clone
    // does not destroy the source's.
    EXPECT_EQ(particles.log, (std::vector<std::string>{"create sparks"}));

    box->Update(0.4f);  // the particle waits for its timer, the text for its delay
    EXPECT_EQ(particles.log.size(), 1u);
    EXPECT_EQ(box->textAlpha, 255);
    box->Update(0.2f);
    // After 0.4 + 0.2 = 0.6 s the 0.5 s timer has run out. The emitter is placed at the box plus
    // its shift, (10 + 5, 20 + 6), before it starts, so nothing is emitted at an old position.
    EXPECT_EQ(particles.log, (std::vector<std::string>{"create sparks", "at 15,26 carried", "start 7"}));
    // The total is now 1.2 s, past the fade's delay of 1 s, so the alpha has begun to fall.
    box->Update(0.6f);
    EXPECT_LT(box->textAlpha, 255);

    // Two glyphs, then the strike (grown in by now) in its own colour.
    const auto colours = DrawnColours(*box);
    ASSERT_EQ(colours.size(), 3u);
    // The alpha byte is masked out, because the text is fading at this moment and only the
    // strike's hue is fixed.
    EXPECT_EQ(colours[2] & 0x00FFFFFFu, 0x0000FF00u);
    box->strike = false;
    EXPECT_EQ(DrawnColours(*box).size(), 2u);

    p.text_particle = "missing";
    p.text_strike_out_color.clear();
    box->ApplyTextBoxParams(p);  // the old emitter goes; a colour left empty keeps the strike colour
    EXPECT_EQ(box->particle, -1);
    EXPECT_EQ(box->strikeColour, 0xFF00FF00u);
    EXPECT_EQ(particles.log.back(), "create missing");
    // The old emitter is destroyed before the new one is requested, so a name that yields none
    // leaves the box with -1 and not with the old particle.
    EXPECT_EQ(particles.log[particles.log.size() - 2], "destroy 7");

    // A particle that has finished is let go at the next draw, not left behind.
    p.text_particle = "sparks";
    p.text_particle_timer = 0;
    box->ApplyTextBoxParams(p);
    box->Update(0.1f);
    DrawnColours(*box);
    EXPECT_EQ(box->particle, 7);
    // The finished state is noticed while drawing: the draw before this line kept emitter 7
    // because it was still working, the next one destroys it.
    particles.working = false;
    DrawnColours(*box);
    EXPECT_EQ(box->particle, -1);
    EXPECT_EQ(particles.log.back(), "destroy 7");
}

TEST_F(TextBoxFixture, ASpriteReplacesTheTextCentredInTheBox) {
    TextBoxSprites sprites;
    auto box = Box(100, 50);
    box->resources = &sprites;
    box->position = {10, 20};
    box->spriteOffset = {3, 4};
    box->SetText(L"abc");
    // An unknown name returns false and leaves the text in place, so the next draw still shows
    // three glyphs.
    EXPECT_FALSE(box->SetImage("none"));
    EXPECT_EQ(DrawnColours(*box).size(), 3u);
    ASSERT_TRUE(box->SetImage("seal"));
    box->alpha = 128;
    auto colours = DrawnColours(*box);
    ASSERT_EQ(colours.size(), 1u);
    // The box's alpha of 128 becomes the top byte, 0x80, over an unchanged white.
    EXPECT_EQ(colours[0], 0x80FFFFFFu);
    // x = 10 + 100 / 2 - 40 / 2 + 3, y = 20 + 4
    const Vertex& corner = device->draws[0].vertices[0];
    EXPECT_NEAR(corner.x, 43, 0.5);
    // Only the width is centred. Centred in height as well, the corner would lie at 20 + (50 - 10)
    // / 2 + 4 = 44.
    EXPECT_NEAR(corner.y, 24, 0.5);
}

TEST_F(TextBoxFixture, DrawnInAContextTheLinesFollowItsMatrixAndTypingEffectsStayOut) {
    auto box = Box(200, 50);
    box->SetText(L"ab");
    CRenderContext ctx;
    ctx.m.tx = 30, ctx.m.ty = 40;
    auto draw = [&] {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        box->DrawSelf(&ctx);
        engine->Gfx_EndScene();
        return guitest::QuadColours(*device).size();
    };
    ASSERT_EQ(draw(), 2u);
    // The corner is copied now, because the next drawing clears the recorded draws.
    const float firstX = device->draws[0].vertices[0].x, firstY = device->draws[0].vertices[0].y;
    box->Render();  // the same line drawn at the control's own position (0, 0)
    device->draws.clear();
    ASSERT_TRUE(engine->Gfx_BeginScene());
    box->Render();
    engine->Gfx_EndScene();
    EXPECT_NEAR(firstX - device->draws[0].vertices[0].x, 30, 0.5);
    EXPECT_NEAR(firstY - device->draws[0].vertices[0].y, 40, 0.5);
    box->SetTextEffect(2);
    box->SetText(L"cd");
    // With typing effect 2 set, drawing through a context puts out no glyph at all.
    EXPECT_EQ(draw(), 0u);
}

// The outline follows the debug-info switch (F10), not cheat mode, and only where the overlay's
// "ctrl_info" mode asks for text controls' rectangles.
TEST_F(TextBoxFixture, DebugInfoOutlinesTheBoxOnlyWhenTheOverlayAsksForTextControls) {
    auto box = Box(100, 50);
    box->position = {10, 20};
    CDebugInfo& info = GetDebugInfo();
    info.modeFlags = CDebugInfo::kCtrlInfo;
    info.ctrlInfo[CDebugInfo::kCtrlText] = CDebugInfo::kInfoRect;
    auto outline = [&] {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        box->Render();
        engine->Gfx_EndScene();
        std::vector<std::pair<float, float>> points;
        // Only vertices in the outline's green are collected, rounded to whole pixels; the box has
        // no text that could add others.
        for (const RecordedDraw& d : device->draws)
            for (const Vertex& v : d.vertices)
                if (v.col == 0xFF00FF00u) points.emplace_back(std::round(v.x), std::round(v.y));
        return points;
    };
    EXPECT_TRUE(outline().empty());  // the debug info off
    host.cheat = true;
    EXPECT_TRUE(outline().empty()) << "cheat mode alone shows nothing";
    host.cheat = false;
    info.debugInfoOn = true;
    const auto points = outline();
    // The debug info is shared by the whole program, so the modes are cleared before an assertion
    // that can leave the test early. This also prepares the last check: the switch is still on,
    // but no mode asks for the outline.
    info.modeFlags = 0;
    info.ctrlInfo.clear();
    ASSERT_FALSE(points.empty());
    // The limits start inverted, so the first point sets both the minimum and the maximum.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (auto [x, y] : points) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // The outline spans the box from its position to position plus size, 10 + 100 and 20 + 50; a
    // tolerance of 1 allows for how the edges are drawn.
    EXPECT_NEAR(minX, 10, 1);
    EXPECT_NEAR(maxX, 110, 1);
    EXPECT_NEAR(minY, 20, 1);
    EXPECT_NEAR(maxY, 70, 1);
    EXPECT_TRUE(outline().empty());  // the overlay switched off
    info.debugInfoOn = false;
}

}  // namespace
