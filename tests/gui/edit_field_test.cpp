// The text control and the input field: the factory, list-font choice, colour tags, a rotated
// control leaving the shared font unturned, and the field's edit mode with the events it posts.
#include <gtest/gtest.h>

#include <sstream>

#include "core/EventManager.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/resources/BitmapFont.h"
#include "gui/EditField.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// Filled by listeners without captures, which cannot reach the fixture. The codes stay in the
// order posted, and SetUp empties the list for the next test.
std::vector<int>& PostedEdits() {
    static std::vector<int> posted;
    return posted;
}

struct EditFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        WriteEvenFont({"fonts/even.xml", "fonts/second.xml"});
        FontList::Create();
        device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
        PostedEdits().clear();
        // Codes 12 to 16 are listened to one by one, with the code itself as the owner id. The
        // same number comes back as data, so one lambda can serve all five, and TearDown can
        // remove them by code.
        for (int code = 12; code <= 16; ++code)
            GetEventManager().AddListener(0, code, kAnySender, static_cast<uintptr_t>(code),
                                          [](EventSender, uintptr_t data) { PostedEdits().push_back(static_cast<int>(data)); });
    }
    void TearDown() override {
        for (int code = 12; code <= 16; ++code) GetEventManager().RemoveListenersOf(static_cast<uintptr_t>(code));
        FontList::Destroy();
        GuiFixture::TearDown();
    }
    // Renders the control alone in a scene of its own and returns one entry per quad, in drawing
    // order. An entry is {x0, y0, x1, y1} of the top edge: equal y values mean a level glyph,
    // different ones a turned glyph.
    std::vector<std::array<float, 4>> Drawn(CBaseGui& control) {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        control.Render();
        engine->Gfx_EndScene();
        std::vector<std::array<float, 4>> quads;  // corner 0 and corner 1, to see a turn
        for (const RecordedDraw& d : device->draws)
            for (size_t q = 0; q + 3 < d.vertices.size(); q += 4)
                quads.push_back({d.vertices[q].x, d.vertices[q].y, d.vertices[q + 1].x, d.vertices[q + 1].y});
        return quads;
    }
    guitest::FakeMovies movies;
    FakeGuiHost host;
    RecordingDevice* device = nullptr;
};

TEST_F(EditFixture, FactoryFontsAndTags) {
    std::unique_ptr<CBaseGui> text(CreateGuiByType("Text"));
    std::unique_ptr<CBaseGui> edit(CreateGuiByClassName("CEditField"));
    ASSERT_NE(dynamic_cast<CText*>(text.get()), nullptr);
    ASSERT_NE(dynamic_cast<CEditField*>(edit.get()), nullptr);
    auto* t = static_cast<CText*>(text.get());
    t->params = {{"font_name", "fonts/even.xml"}, {"align_y", "2"}};
    t->LoadParams();
    EXPECT_EQ(t->GetActiveListFont(), GetFont("fonts/even.xml"));
    // The flag asks for the second font. It has an effect only once "second_font_name" is loaded
    // below, until when the primary font is returned.
    t->SetTextFlag(false);  // no second font: the primary is drawn
    EXPECT_EQ(t->GetActiveListFont(), GetFont("fonts/even.xml"));
    t->params["second_font_name"] = "fonts/second.xml";
    t->LoadParams();
    EXPECT_EQ(t->GetActiveListFont(), GetFont("fonts/second.xml"));
    EXPECT_EQ(t->GetListFontLineHeight(), 20);
    // The tag and its stars are removed from the text. The range counts characters of what is left
    // and includes its end, so "AB" in "ABC" runs from 0 to 1.
    t->SetText(L"#FFFF0000*AB*C");
    EXPECT_EQ(t->text, L"ABC");
    ASSERT_EQ(t->ranges.size(), 1u);
    EXPECT_EQ(t->ranges[0].last, 1);
    t->position = {100, 100};
    t->layoutBounds.bottom = 200;
    std::vector<std::array<float, 4>> quads = Drawn(*t);
    ASSERT_EQ(quads.size(), 3u);  // drawn alone: align_y 2 does not centre it
    EXPECT_EQ(quads[0][1], Drawn(*t)[0][1]);
}

TEST_F(EditFixture, ARotatedControlLeavesItsFontUnturnedForOthers) {
    CText turned, plain;
    // Both controls use the same font on purpose: a turn left behind in the shared font by one
    // would show in the other.
    for (CText* t : {&turned, &plain}) t->params = {{"font_name", "fonts/even.xml"}};
    turned.params["angle_rotation"] = "1.0";
    turned.params["use_angle_glyph_rotation"] = "1";
    turned.params["angle_glyph_rotation"] = "0.5";
    turned.LoadParams();
    plain.LoadParams();
    for (CText* t : {&turned, &plain}) t->SetText(L"AB");
    // Plain is drawn before and after the turned control, and the two results must match exactly.
    std::vector<std::array<float, 4>> before = Drawn(plain);
    std::vector<std::array<float, 4>> turnedQuads = Drawn(turned);
    ASSERT_EQ(turnedQuads.size(), 2u);
    EXPECT_NE(turnedQuads[0][1], turnedQuads[0][3]);  // its glyphs are turned
    std::vector<std::array<float, 4>> after = Drawn(plain);
    EXPECT_EQ(before, after);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0][1], after[0][3]);  // the top edge stays level
}

TEST_F(EditFixture, EditModeEventsAndFocus) {
    CEditField field;
    field.params = {{"font_name", "fonts/even.xml"}, {"available_chars", "abcdefghijklmnopqrstuvwxyz"}, {"char_count", "3"}};
    field.LoadParams();
    field.SetText(L"ab");
    field.OnChar('c');  // not editing
    EXPECT_TRUE(PostedEdits().empty());
    field.BeginEdit();
    EXPECT_EQ(GetGuiManager().GetFocusControl(), &field);
    EXPECT_EQ(field.text, L"ab|");
    // While editing, text contains the caret as a "|" character; GetText leaves it out. Code that
    // wants the typed value has to use GetText.
    EXPECT_EQ(field.GetText(), L"ab");
    // The text goes from "ab|" to "abc|", and 'd' and 'A' change nothing. Left gives "ab|c",
    // Backspace "a|c" and Delete "a|", so Enter accepts "a".
    field.OnChar('c');
    field.OnChar('d');    // over the limit
    field.OnChar('A');    // not allowed
    field.OnKeyDown(37);  // Left
    field.OnChar(8);      // Backspace
    field.OnKeyDown(46);  // Delete: no event
    field.OnChar(13);     // Enter
    EXPECT_EQ(PostedEdits(), (std::vector<int>{14, 16, 15, 12}));
    EXPECT_EQ(field.GetText(), L"a");
    EXPECT_FALSE(field.IsEditing());
    EXPECT_EQ(GetGuiManager().GetFocusControl(), nullptr);

    field.BeginEdit();
    field.BeginEdit();  // twice: one caret, at the end
    EXPECT_EQ(field.text, L"a|");
    field.OnChar(27);
    EXPECT_EQ(PostedEdits().back(), 13);
    field.BeginEdit();
    field.EndEdit();  // no event
    // Four events from the first edit and the 13 from Escape make 5; EndEdit closes the edit
    // without adding one.
    EXPECT_EQ(PostedEdits().size(), 5u);
    EXPECT_EQ(field.text, L"a");

    CEditField closed;
    closed.params = {{"auto_edit", "1"}};
    closed.LoadParams();
    closed.BeginEdit();
    closed.OnChar('a');  // no "available_chars": nothing typed
    EXPECT_EQ(closed.text, L"|");
}

TEST_F(EditFixture, PressesInsideBeginAndOutsideAcceptTheEdit) {
    CEditField field;
    field.params = {{"font_name", "fonts/even.xml"}, {"auto_edit", "1"}};
    field.LoadParams();
    field.position = {100, 100};
    // The bounds are relative to the position, so the field covers x 100 to 180 and y 100 to 120.
    // The point (120, 110) is inside and (10, 10) is outside.
    field.bounds.right = 80;
    field.bounds.bottom = 20;
    field.SetText(L"ab");
    struct Press {
        float x, y;
        bool down;
        const wchar_t* text;
        std::vector<int> events;
    };
    // The rows are one sequence on one field, so their order matters. The events add up as well:
    // the last row still expects a single 12, as a press outside a field that is no longer editing
    // posts nothing.
    const Press presses[] = {
        {10, 10, true, L"ab", {}},        // outside a field not editing: nothing
        {120, 110, false, L"ab", {}},     // inside, button up: nothing
        {120, 110, true, L"ab|", {}},     // inside: the edit begins
        {120, 110, true, L"ab|", {}},     // held inside: stays
        {10, 10, true, L"ab", {12}},      // outside: accepted
        {10, 10, true, L"ab", {12}},
    };
    for (size_t i = 0; i < std::size(presses); ++i) {
        const Press& p = presses[i];
        host.mouseX = p.x, host.mouseY = p.y;
        engine->Input_SetKeyState(1, p.down ? 1 : 0);
        field.Update(0.1f);
        EXPECT_EQ(field.text, p.text) << "press " << i;
        EXPECT_EQ(PostedEdits(), p.events) << "press " << i;
    }
    // Without the outside-click flag the edit stays open.
    field.SetEndEditOnOutsideClick(false);
    // The mouse is still held at (10, 10) from the last row, a press that would have accepted the
    // edit with the flag on.
    field.BeginEdit();
    field.Update(0.1f);
    EXPECT_TRUE(field.IsEditing());
    EXPECT_EQ(PostedEdits().size(), 1u);
    engine->Input_SetKeyState(1, 0);
}

TEST_F(EditFixture, CaretBlinkSetsTheSharedGlyphForEveryTextOfTheFont) {
    // The font gets a glyph for the caret, character 124, and one for 'A', so that the caret is
    // drawn as a quad whose alpha can be read.
    Write("fonts/caret.xml", "<font><common lineHeight=\"20\"/><pages><page id=\"0\" file=\"fonts/page.png\"/></pages><chars>"
                             "<char id=\"124\" width=\"2\" height=\"10\" xadvance=\"2\" page=\"0\"/>"
                             "<char id=\"65\" width=\"8\" height=\"10\" xadvance=\"10\" page=\"0\"/></chars></font>");
    CEditField field;
    field.params = {{"font_name", "fonts/caret.xml"}};
    field.LoadParams();
    field.SetText(L"A");
    field.BeginEdit();
    BitmapFont* font = GetFont("fonts/caret.xml");
    ASSERT_NE(font, nullptr);
    std::vector<uint32_t> alphas;
    device->draws.clear();
    ASSERT_TRUE(engine->Gfx_BeginScene());
    field.Render();  // counter below 40: the caret is hidden
    engine->Gfx_EndScene();
    for (const RecordedDraw& d : device->draws)
        for (size_t q = 0; q + 3 < d.vertices.size(); q += 4) alphas.push_back(d.vertices[q].col >> 24);
    // Quads come in text order for "A|": the letter is opaque and the caret has alpha 0. The top
    // byte of a vertex colour is its alpha.
    EXPECT_EQ(alphas, (std::vector<uint32_t>{255, 0}));
    EXPECT_EQ(font->GetGlyph('|')->alpha, 0) << "the glyph keeps the phase";
    CText other;  // another text of the font shows its "|" in the same phase
    other.params = {{"font_name", "fonts/caret.xml"}};
    other.LoadParams();
    other.SetText(L"|");
    device->draws.clear();
    ASSERT_TRUE(engine->Gfx_BeginScene());
    other.Render();
    engine->Gfx_EndScene();
    // A hidden "|" is still drawn as a quad, just fully transparent, so the number of vertices
    // does not change with the blink.
    ASSERT_EQ(device->draws.size(), 1u);
    ASSERT_EQ(device->draws[0].vertices.size(), 4u);
    EXPECT_EQ(device->draws[0].vertices[0].col >> 24, 0u);

    // One cycle is 81 draws: the first 40 hide the caret, the next 41 show it, then it starts over.
    std::vector<int> shownAt;
    // The first Render above was draw 1 of the cycle, so draw n here is draw n + 1 of it. Draw 40
    // is the 41st, where the caret appears, and draw 80 is the 81st, the last one shown. Draws 81
    // and 82 are hidden again in the next cycle.
    for (int draw = 1; draw <= 82; ++draw) {
        device->draws.clear();
        ASSERT_TRUE(engine->Gfx_BeginScene());
        field.Render();
        engine->Gfx_EndScene();
        ASSERT_EQ(device->draws.size(), 1u);
        ASSERT_EQ(device->draws[0].vertices.size(), 8u);
        // Vertices 0 to 3 belong to the 'A' and 4 to 7 to the caret, so vertex 4 tells whether the
        // caret is visible.
        if (device->draws[0].vertices[4].col >> 24) shownAt.push_back(draw);
    }
    ASSERT_FALSE(shownAt.empty());
    EXPECT_EQ(shownAt.front(), 40);  // the draw before was the 40th of the cycle
    EXPECT_EQ(shownAt.back(), 80);
    EXPECT_EQ(shownAt.size(), 41u);
}

}  // namespace
