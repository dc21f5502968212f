// The expanding dialog: its text box grows until the text fits, the dialog grows about its centre,
// the children keep their place relative to the enlarged background, the background is the
// nine-piece frame, and every opening starts again from the layout as loaded.
#include <gtest/gtest.h>

#include "dialogs/ExpandingDialog.h"
#include "engine/media/ExpandingSprite.h"
#include "engine/resources/BitmapFont.h"
#include "gui/TextBox.h"
#include "tests/dialogs/WidgetDialogsFixture.h"

namespace {

// Opens a 200 by 100 dialog whose text box has a chosen size and text, then compares the box, the
// children and the dialog with sizes worked out by hand. The box is measured against the text with
// the fixture's font, so font and text are set before Show, where the growing takes place. The
// buttons sit left of, right of and at the centre of the background, and one carries alignment
// keywords, so that each placing rule has a child to show it. The fixture owns the font; the text
// box is given a plain pointer to it.
struct ExpandingTest : WidgetDialogsFixture {
    void SetUp() override {
        WidgetDialogsFixture::SetUp();
        WriteEvenFont({"fonts/even.xml"}, true);
        font = std::make_unique<BitmapFont>("fonts/even.xml");
    }
    // A 200 x 100 dialog at (100, 100); its text box "text" of the given size holds `text`.
    CExpandingDialog* LoadExpanding(const std::string& keys, int boxW, int boxH, const std::wstring& text) {
        const std::string box = "<size x=\"" + std::to_string(boxW) + "\" y=\"" + std::to_string(boxH) + "\"/>";
        dialog = LoadDialog<CExpandingDialog>(
            "CExpandingDialog",
            "<pos x=\"100\" y=\"100\"/><size x=\"200\" y=\"100\"/><scale_ctrl_name>text</scale_ctrl_name>" + keys,
            Ctrl("back", "<type>BackGround</type><id>1</id><size x=\"200\" y=\"100\"/><sprites><spt>big</spt></sprites>",
                 "CBackGround") +
                Ctrl("text", "<type>TextBox</type><id>2</id><pos x=\"20\" y=\"20\"/>" + box, "CTextBox") +
                Ctrl("mid", "<type>Button</type><id>3</id><pos x=\"100\" y=\"10\"/>", "CButton") +
                Ctrl("right", "<type>Button</type><id>4</id><pos x=\"180\" y=\"90\"/>", "CButton") +
                Ctrl("left", "<type>Button</type><id>5</id><pos x=\"10\" y=\"10\"/>", "CButton") +
                Ctrl("ml", "<type>Button</type><id>6</id><pos x=\"30\" y=\"70\"/><expand_align>1</expand_align>"
                           "<expand_align_H>LEFT</expand_align_H><expand_align_V>MIDDLE</expand_align_V>",
                     "CButton"));
        if (!dialog) return nullptr;
        textBox = dynamic_cast<CTextBox*>(dialog->GetControl("text"));
        if (!textBox) return nullptr;
        textBox->fontObject = font.get();
        textBox->SetText(text);
        return dialog;
    }
    engVector At(const char* control) { return dialog->GetControl(control)->position; }

    std::unique_ptr<BitmapFont> font;
    CExpandingDialog* dialog = nullptr;
    CTextBox* textBox = nullptr;
};

TEST_F(ExpandingTest, AFittingTextStillGrowsOneStepAndTheChildrenKeepTheirPlaces) {
    ASSERT_NE(LoadExpanding("<back_ctrl_name>back</back_ctrl_name><add_scale_factorX>10</add_scale_factorX>", 100, 30, L"AB"),
              nullptr);
    // The second round must give the same numbers as the first: growth that started from the
    // enlarged sizes would add up from opening to opening.
    for (int opening = 0; opening < 2; ++opening) {
        dialog->Show();
        EXPECT_EQ(textBox->layoutBounds.right, 101) << "one step of a hundredth";
        // A hundredth of 30 is 0.3, less than a whole unit, so the side goes up to 31. The scale
        // factor still counts the step as 1.01 and not as 31 / 30, as the heights below show.
        EXPECT_EQ(textBox->layoutBounds.bottom, 31) << "a side below 100 grows by one unit";
        // fx = 1.01 + 0.10, fy = 1.01; the background is 200 x 100.
        EXPECT_NEAR(At("mid").x, 1.11f * 200 / 2, 1e-3) << "a child at the centre stays centred";
        EXPECT_NEAR(At("mid").y, 10, 1e-3);
        // The child at 180 is 20 from the right edge of 200; the background becomes 222 wide, so
        // it moves to 202. In the same way 90 of 100 becomes 91 of 101.
        EXPECT_NEAR(At("right").x, 1.11f * 200 - 20, 1e-3) << "a child right of the centre keeps its distance";
        EXPECT_NEAR(At("right").y, 1.01f * 100 - 10, 1e-3);
        EXPECT_NEAR(At("left").x, 10, 1e-3) << "a child left of the centre stays";
        EXPECT_NEAR(At("ml").x, 30, 1e-3) << "LEFT keeps x";
        EXPECT_NEAR(At("ml").y, 1.01f * 100 / 2, 1e-3) << "MIDDLE centres y";
        EXPECT_EQ(dialog->layoutBounds.right, 222);
        EXPECT_EQ(dialog->layoutBounds.bottom, 101);
        // The centre is at x 200 and y 150. Half the new width is 111 and half the new height
        // 50.5, which puts the corner at (89, 99.5).
        EXPECT_NEAR(dialog->position.x, 100 + 100 - 111, 1e-3) << "the centre stays";
        EXPECT_NEAR(dialog->position.y, 100 + 50 - 50.5f, 1e-3);
        ASSERT_NE(dialog->frameSprite, nullptr);
        EXPECT_NEAR(dialog->frameSprite->GetWidth(), 222, 1e-3);
        EXPECT_FALSE(dialog->ShouldRenderChild(dialog->GetControl("back"))) << "the frame replaces the background";
        EXPECT_TRUE(dialog->ShouldRenderChild(dialog->GetControl("mid")));
        dialog->Show();
        EXPECT_EQ(textBox->layoutBounds.right, 101) << "a second Show while open does nothing";
        dialog->Close(1);
        for (int k = 0; k < 10 && dialog->dialogState != CXDialog::Closed; ++k) Frame(dialog, 0.1f);
        // A Show on a dialog that is still open does nothing, so the next round is meaningful only
        // after a completed close.
        ASSERT_EQ(dialog->dialogState, CXDialog::Closed);
    }
}

TEST_F(ExpandingTest, TheBoxGrowsUntilTheTextFitsAndNoFurther) {
    ASSERT_NE(LoadExpanding("<back_ctrl_name>back</back_ctrl_name>", 100, 30, L"ABCDEFGHIJKLMNO"), nullptr);
    dialog->Show();
    const float width = textBox->GetTextSize().x;
    ASSERT_GT(width, 100);
    EXPECT_GT(textBox->layoutBounds.right, width);
    // Taking one unit off the final width gives a box that does not exceed the text, so the step
    // before would not have fitted.
    EXPECT_LE(textBox->layoutBounds.right - 1, width) << "it stops at the first step that fits";
    // The dialog widens in the box's proportion: a box grown from 100 to 150 would make it 300
    // wide. The tolerance of 1 allows for the cut to whole units.
    EXPECT_NEAR(dialog->layoutBounds.right, static_cast<int>(200 * textBox->layoutBounds.right / 100.0f), 1);
}

TEST_F(ExpandingTest, SmallBoxesAndTextsWiderThanTheScreenEnd) {
    ASSERT_NE(LoadExpanding("", 50, 10, L"ABCDEFGH"), nullptr);
    dialog->Show();
    // A hundredth of 50 is half a unit; cut to a whole number it would be no growth at all, and
    // the loop would not end.
    EXPECT_GT(textBox->layoutBounds.right, textBox->GetTextSize().x) << "a box of width 50 grows one unit a step";
    EXPECT_EQ(dialog->frameSprite, nullptr) << "no background named: no frame";
    EXPECT_GT(dialog->layoutBounds.right, 200) << "the dialog still grows";
    EXPECT_NEAR(At("left").x, 10, 1e-3);
    dialog->Close(1);
    for (int k = 0; k < 10 && dialog->dialogState != CXDialog::Closed; ++k) Frame(dialog, 0.1f);
    // Reading the log here discards earlier lines, so the count below belongs to the overlong text
    // alone.
    TakeGameLog();
    textBox->SetText(std::wstring(300, L'W'));
    dialog->Show();
    EXPECT_GE(textBox->layoutBounds.right, 1024) << "it stops at the screen's size";
    EXPECT_LT(textBox->layoutBounds.right, 1030);
    int lines = 0;
    for (const std::string& line : TakeGameLog()) lines += line.find("does not fit") != std::string::npos;
    // One line is expected for the whole opening, however many steps the box took to reach the
    // limit.
    EXPECT_EQ(lines, 1);
}

// Every word goes through both functions, and one that belongs to the other axis falls back to 1,
// the centre: LEFT gives 0 across but 1 down, and TOP the reverse. Lower case and an empty word
// fall back as well. MIDDLEWHOTSPOT counts down only, while CENTERWHOTSPOT gives 4 on both axes.
TEST_F(ExpandingTest, AlignmentKeywordsAreExact) {
    const struct {
        const char* word;
        int h, v;
    } cases[] = {{"LEFT", 0, 1},   {"TOP", 1, 0},       {"CENTER", 1, 1},         {"MIDDLE", 1, 1},
                 {"RIGHT", 2, 1},  {"BOTTOM", 1, 2},    {"AUTO", 3, 3},           {"CENTERWHOTSPOT", 4, 4},
                 {"MIDDLEWHOTSPOT", 1, 4}, {"left", 1, 1}, {"", 1, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(CExpandingDialog::HorizontalMode(c.word), c.h) << c.word;
        EXPECT_EQ(CExpandingDialog::VerticalMode(c.word), c.v) << c.word;
    }
}

}  // namespace
