// The text bubble: shown by name with a token, it takes the token's text, plays its sound, stays
// out of the modal list and darkens nothing; the first press of the left button afterwards closes
// it, wherever it lands and even while it still opens, and leaves it at its second place; later
// presses wait for the next showing.
#include <gtest/gtest.h>

#include "dialogs/BBTDialog.h"
#include "engine/text/Localization.h"
#include "gui/GuiManager.h"
#include "tests/dialogs/DialogsFixture.h"

namespace {

struct BubbleTest : DialogsFixture {
    void SetUp() override {
        DialogsFixture::SetUp();
        const std::string texts = "<Localization><Element><Token>tip_one</Token><Text>Look up</Text></Element>"
                                  "<Element><Token>tip_two</Token><Text>Look down</Text></Element></Localization>";
        GetLocalization().LoadFromMemory(texts.data(), texts.size(), "texts.xml");
        WriteLayout("bubble.xml", Ctrl("Text", "<type>Text</type><id>1</id>"));
        LoadScreen(Ctrl("BBTDialog", "<type>Dialog</type><visible>0</visible><effect_active>1</effect_active>"
                                     "<delta_second x=\"0\" y=\"-40\"/><ext_path>bubble.xml</ext_path>",
                        "CBBTDialog") +
                   Ctrl("mute", "<type>Dialog</type><visible>0</visible>", "CBBTDialog"));
        bubble = Dialog<CBBTDialog>("BBTDialog");
        ASSERT_NE(bubble, nullptr);
    }
    void TearDown() override {
        GetLocalization().LoadFromMemory("", 0, "none");
        DialogsFixture::TearDown();
    }
    std::wstring Shown() { return bubble->GetControl("Text")->GetText(); }
    void PressAt(float x, float y) {
        host.mouseX = x, host.mouseY = y;
        host.pressed = true;
        bubble->UpdateInput(0.01f);
        host.pressed = false;
    }
    CBBTDialog* bubble = nullptr;
};

TEST_F(BubbleTest, ATokenShowsItsTextAndASecondShowingReplacesIt) {
    EXPECT_TRUE(bubble->ShowByCommand("tip_one"));
    EXPECT_EQ(Shown(), L"Look up");
    EXPECT_EQ(bubble->lastToken, "tip_one");
    EXPECT_EQ(bubble->dialogState, CXDialog::Opening);
    EXPECT_TRUE(GetGuiManager().modal.empty()) << "modeless";
    EXPECT_FALSE(bubble->FadesToBlackScreen());
    EXPECT_EQ(bubble->switchState, 1) << "on its way to its second place";
    EXPECT_EQ(sounds.started, std::vector<std::string>{"hint_object_dialog"}) << "no splash sound";
    Frame(bubble, 0.1f);
    EXPECT_TRUE(bubble->ShowByCommand("tip_two"));
    EXPECT_EQ(Shown(), L"Look down");
    EXPECT_EQ(sounds.started, (std::vector<std::string>{"hint_object_dialog", "hint_object_dialog"}));
    EXPECT_NE(bubble->dialogState, CXDialog::Closed) << "kept open";
    // A token without a text shows the token itself.
    EXPECT_TRUE(bubble->ShowByCommand("no_such_token"));
    EXPECT_EQ(Shown(), L"no_such_token");
}

TEST_F(BubbleTest, WithoutItsTextControlTheBubbleStaysClosedAndSaysSo) {
    auto* mute = Dialog<CBBTDialog>("mute");
    EXPECT_FALSE(mute->ShowByCommand("tip_one"));
    EXPECT_EQ(mute->dialogState, CXDialog::Closed);
    EXPECT_FALSE(mute->IsVisible());
}

TEST_F(BubbleTest, TheFirstPressClosesItEvenWhileItOpensAndLaterOnesWaitForTheNextShowing) {
    bubble->ShowByCommand("tip_one");
    Frame(bubble, 0.05f);
    ASSERT_EQ(bubble->dialogState, CXDialog::Opening);
    PressAt(900, 700);  // far from it
    EXPECT_TRUE(bubble->closing);
    for (int i = 0; i < 10; ++i) Frame(bubble, 0.1f);
    EXPECT_EQ(bubble->dialogState, CXDialog::Closed);
    EXPECT_TRUE(bubble->result);
    const engVector out = bubble->basePosition + engVector{0, -40};
    EXPECT_EQ(bubble->position, out) << "the close leaves it going to its second place";

    bubble->ShowByCommand("tip_two");
    EXPECT_FALSE(bubble->closing);
    for (int i = 0; i < 10; ++i) Frame(bubble, 0.1f);
    ASSERT_EQ(bubble->dialogState, CXDialog::Shown);
    EXPECT_EQ(bubble->position, out) << "at its second place";
    PressAt(10, 10);
    EXPECT_EQ(bubble->dialogState, CXDialog::Closed) << "shown: closed at once (no closing effect)";
    // The close leaves it there: the next showing finds it out already.
    bubble->ShowByCommand("tip_one");
    Frame(bubble, 0.01f);
    EXPECT_EQ(bubble->position, out);
}

}  // namespace
