// The button caption on a test control: the "btn_text" element and the parameter list, the five
// looks, the alpha limit that is put back after the draw, the label's own scale, and clones
// sharing one label.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/gfx/RecordingDevice.h"
#include "engine/resources/BitmapFont.h"
#include "gui/ButtonLabel.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// Gives each test a 200 x 40 button at (100, 50) and two font files. The files are written before
// the font list is created, and the list is destroyed before the base fixture is taken down.
struct LabelFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        WriteEvenFont({"fonts/even.xml", "fonts/other.xml"});
        FontList::Create();
        device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
        button.position = {100, 50};
        button.layoutBounds.right = 200;
        button.layoutBounds.bottom = 40;
    }
    void TearDown() override {
        FontList::Destroy();
        GuiFixture::TearDown();
    }
    // Parses into the shared document, which drops the nodes of an earlier call; the label has to
    // keep what it needs from them. The state is the look applied to the label straight away.
    void Read(const char* xml, int state = 0) {
        doc.load_string(xml);
        label.ReadElement(doc.first_child(), button, state);
    }
    std::vector<uint32_t> DrawnColours() {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        label.Render(button, false, 0);
        engine->Gfx_EndScene();
        std::vector<uint32_t> colours;
        // Takes the colour of the first vertex of every four, giving one entry per quad: "AB" has
        // 8 vertices and yields two colours. The bound leaves out an incomplete group at the end.
        for (const RecordedDraw& d : device->draws)
            for (size_t q = 0; q + 3 < d.vertices.size(); q += 4) colours.push_back(d.vertices[q].col);
        return colours;
    }
    guitest::FakeMovies movies;
    FakeGuiHost host;
    RecordingDevice* device = nullptr;
    guitest::TestControl button;
    CButtonLabel label;
    pugi::xml_document doc;
};

TEST_F(LabelFixture, UntypedFontFillsEveryLookOnlyWhenItComesFirst) {
    Read(R"(<btn_text token="OK"><font type="hover" color="FF00FF00">fonts/other.xml</font>
              <font color="FFFF0000">fonts/even.xml</font></btn_text>)");
    // The hover font was read first, and the untyped one after it overwrote all five looks, hover
    // included. A special look therefore has to follow the general one.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(label.GetLookFont(i), "fonts/even.xml") << i;
        EXPECT_EQ(label.looks[i].colour, 0xFFFF0000u) << i;
    }
    CButtonLabel second;
    doc.load_string(R"(<btn_text token="OK"><font>fonts/even.xml</font>
              <font type="hover" color="FF00FF00">fonts/other.xml</font><font type="odd">x</font>
              <font type="">y</font><font type="press"></font></btn_text>)");
    // Here the untyped font comes first, so the hover font survives. State 1 makes hover the look
    // that the label itself shows below.
    second.ReadElement(doc.first_child(), button, 1);
    EXPECT_EQ(second.GetLookFont(1), "fonts/other.xml");
    EXPECT_EQ(second.looks[1].colour, 0xFF00FF00u);
    // The "press" element without content also leaves this look with the font it got from the
    // untyped one.
    EXPECT_EQ(second.GetLookFont(2), "fonts/even.xml") << "an empty type names no look";
    EXPECT_EQ(second.GetLookFont(0), "fonts/even.xml");
    EXPECT_EQ(second.looks[0].colour, 0xFFFFFFFFu);  // no colour given
    // Looks run from 0 to 4; an index past them gives an empty name instead of reading beyond the
    // array.
    EXPECT_EQ(second.GetLookFont(5), "");
    ASSERT_NE(second.Label(), nullptr);
    EXPECT_EQ(second.Label()->font, "fonts/other.xml");  // the hover look applied
    EXPECT_EQ(second.Label()->GetColor(), 0xFF00FF00u);
    EXPECT_EQ(second.Label()->text, L"OK");  // an unknown token shows itself
}

TEST_F(LabelFixture, AlignmentWordsReachTheLabelAndKeepItsLines) {
    Read(R"(<btn_text token="OK"><font>fonts/even.xml</font><align>TS_ALIGNHCENTER TS_ALIGNVCENTER</align></btn_text>)");
    ASSERT_NE(label.Label(), nullptr);
    EXPECT_EQ(label.Label()->horizontalAlign, 1);
    EXPECT_EQ(label.Label()->verticalAlign, 1);
    ASSERT_EQ(label.Label()->GetLineCount(), 1);
    // The 20 is the width of the two letters. The result is relative to the label, so the button's
    // own x of 100 is not in it.
    EXPECT_EQ(label.Label()->lines[0].x, 90);  // (200 - 20) / 2
    CButtonLabel listed;
    listed.ApplyTextParamList({{"text_token", "OK"}, {"text_align", "TS_ALIGNRIGHT"}}, button, 0);
    EXPECT_EQ(listed.Label()->horizontalAlign, 2);
}

TEST_F(LabelFixture, ParameterListNormalFontSkipsThePressedHoverLook) {
    // Without a text token the list is refused and no label is made, even though a font is given.
    EXPECT_FALSE(label.ApplyTextParamList({{"font_type_normal", "fonts/even.xml;FF0000FF"}}, button, 0));
    EXPECT_EQ(label.Label(), nullptr);
    EXPECT_TRUE(label.ApplyTextParamList({{"text_token", "PLAY"},
                                          {"font_type_normal", " fonts/even.xml ; FF0000FF "},
                                          {"font_type_disabled", "fonts/other.xml"},
                                          {"text_spacing", "4;6;10;2"}},
                                         button, 0));
    EXPECT_EQ(label.GetLookFont(1), "fonts/even.xml");
    // The normal font brings its colour to look 2 as well, while look 3 keeps an empty font and
    // the default white. The spaces around both parts of the value are dropped.
    EXPECT_EQ(label.looks[2].colour, 0xFF0000FFu);
    EXPECT_EQ(label.GetLookFont(3), "");
    EXPECT_EQ(label.looks[3].colour, 0xFFFFFFFFu);
    EXPECT_EQ(label.GetLookFont(4), "fonts/other.xml");
    EXPECT_EQ(label.looks[4].colour, 0xFF0000FFu);  // one part: the colour stays
    // The first two numbers of the spacing become the offset and the other two enlarge the label
    // beyond the button: 200 + 10 = 210 and 40 + 2 = 42.
    EXPECT_EQ(label.offset.x, 4);
    EXPECT_EQ(label.offset.y, 6);
    EXPECT_EQ(label.Label()->layoutBounds.right, 210);
    EXPECT_EQ(label.Label()->layoutBounds.bottom, 42);

    struct Case {
        const char* value;
        const char* font;
        uint32_t colour;
    };
    // A part after the semicolon always sets the colour: empty gives white, text that is no hex
    // number gives 0, and a third part is ignored. An empty value clears the font but leaves the
    // colour.
    for (Case c : {Case{"f;", "f", 0xFFFFFFFF}, Case{"f;zz", "f", 0}, Case{"f;80FFFFFF;x", "f", 0x80FFFFFF},
                   Case{"", "", 0x12345678}}) {
        // Starts with recognisable old values, so a field the parser leaves alone can be told from
        // one it sets.
        ButtonLabelLook look{0x12345678, "old"};
        CButtonLabel::ParseFontAndColor(c.value, look);
        EXPECT_EQ(look.font, c.font) << c.value;
        EXPECT_EQ(look.colour, c.colour) << c.value;
    }
}

TEST_F(LabelFixture, AlphaIsLimitedForTheDrawAndPutBack) {
    Read(R"(<btn_text token="AB"><font>fonts/even.xml</font></btn_text>)");
    ASSERT_EQ(label.Label()->GetLineCount(), 1);
    button.alpha = 128;
    std::vector<uint32_t> colours = DrawnColours();
    ASSERT_EQ(colours.size(), 2u);
    // The alpha is the top byte of the colour, hence the shift by 24.
    for (uint32_t c : colours) EXPECT_EQ(c >> 24, 128u);
    // The label is shared between copies, so the reduced alpha must not stay in it. If it did, the
    // draw at full alpha below would still come out at 128.
    EXPECT_EQ(label.Label()->GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(label.Label()->position.x, 100);
    button.alpha = 255;
    EXPECT_EQ(DrawnColours()[0], 0xFFFFFFFFu);
}

TEST_F(LabelFixture, OwnScaleOnlyWithTextScale) {
    Read(R"(<btn_text token="AB"><font>fonts/even.xml</font><spacing left="3" top="4"/></btn_text>)");
    button.SetScale(2);
    // Called only for the drawing, which is when the label takes over the button's scale and
    // position; the colours are not needed.
    DrawnColours();
    EXPECT_EQ(label.Label()->guiScale.x, 2);
    // The spacing is added unscaled: 100 + 3 = 103 and 50 + 4 = 54, although the button's scale is
    // 2.
    EXPECT_EQ(label.Label()->position.x, 103);
    EXPECT_EQ(label.Label()->position.y, 54);

    CButtonLabel scaled;
    doc.load_string(R"(<btn_text token="AB"><text_scale>0.5</text_scale><angle>90</angle></btn_text>)");
    scaled.ReadElement(doc.first_child(), button, 0);
    scaled.Render(button, false, 0);
    EXPECT_EQ(scaled.Label()->guiScale.x, 0.5f) << "its own text scale, not the button's 2";
    // The angle is given in degrees and kept in radians, so 90 becomes half of pi.
    EXPECT_NEAR(scaled.Label()->rotation, 1.5707964f, 1e-6);
}

TEST_F(LabelFixture, TextWithoutALabelAndSharedByCopies) {
    label.SetText(L"ignored");  // no label yet: nothing happens
    EXPECT_EQ(label.Label(), nullptr);
    // An element without a token makes no label, but the same object can still get one from a
    // later element.
    Read("<btn_text/>");
    EXPECT_EQ(label.Label(), nullptr);
    Read(R"(<btn_text token="TOKEN"/>)");
    ASSERT_NE(label.Label(), nullptr);
    EXPECT_EQ(label.Label()->text, L"TOKEN");
    {
        // Copying shares the label instead of duplicating it, so text set through one copy shows
        // in the others. The inner scope destroys the copy to prove that the label does not go
        // with it.
        CButtonLabel copy = label;
        EXPECT_EQ(copy.Label(), label.Label());
        copy.SetText(L"shared");
    }
    // The copy is gone; the label it shared lives on with the copy's text.
    EXPECT_EQ(label.Label()->text, L"shared");
    label.Render(button, true, 4);  // hidden when disabled: nothing drawn, nothing changed
}

}  // namespace
