// A text block with a list font and no font of its own gets a text box made for it.
#include <gtest/gtest.h>

#include "core/HandleRecords.h"
#include "engine/resources/BitmapFont.h"
#include "gui/TextBox.h"
#include "player/PlayerName.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// The font file is written before the font list is created, and the list is destroyed before the
// base fixture takes its own set-up down.
struct TextBlockBoxTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        WriteEvenFont({"fonts/even.xml"}, true);
        FontList::Create();
    }
    void TearDown() override {
        FontList::Destroy();
        GuiFixture::TearDown();
    }
};

TEST_F(TextBlockBoxTest, TheBoxTakesTheBlocksLayout) {
    CTextBlock block;
    block.key = "Hello";
    block.fontName = "fonts/even.xml";
    block.layoutInt = 2;
    block.layoutFloat = 0.5f;
    // The fractions show how the size is rounded: it is cut toward zero, so 120.9 becomes 120 and
    // -30.7 becomes -30, where rounding down would give -31.
    block.width = 120.9f;
    block.height = -30.7f;
    block.scale = 2.0f;
    ReplaceUserName(block, nullptr);
    auto* box = dynamic_cast<CTextBox*>(block.control.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetParamValue("font"), "fonts/even.xml");
    EXPECT_NE(box->fontObject, nullptr);
    EXPECT_EQ(box->configuredEffect, 2);
    EXPECT_FLOAT_EQ(box->effectTime, 0.5f);
    EXPECT_FLOAT_EQ(box->GetWidth(), 120.0f);
    EXPECT_FLOAT_EQ(box->GetHeight(), -30.0f);
    EXPECT_FLOAT_EQ(box->GetScaleX(), 2.0f);
    EXPECT_EQ(box->text, L"Hello");

    // A raw pointer is enough for the comparison, since the block itself goes on holding the box
    // through the second call.
    BaseObject* made = block.control.get();
    ReplaceUserName(block, nullptr);
    EXPECT_EQ(block.control.get(), made) << "a block keeps its box";

    // The key is left unset here, so the font name alone must not lead to a box.
    CTextBlock empty;
    empty.fontName = "fonts/even.xml";
    ReplaceUserName(empty, nullptr);
    EXPECT_FALSE(empty.control) << "no text, no box";
}

}  // namespace
