// The slide button: the defaults after a scene switch with a control usable only at its base
// position, a click reversing a slide, "CSB_CLICK", and presses outside sliding panels away.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "gui/ButtonFrameFlags.h"
#include "gui/ControlSlideButton.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeFormsHost.h"

namespace {

struct SlideFixture : GuiFixture {
    // Layer 2: the button at (0, 0) 20 x 20, panels of 100 x 100 at (200, 0) and (400, 0) that
    // slide 150 down.
    CControlSlideButton* LoadSlide(const std::string& controls) {
        const std::string panel = "<size x=\"100\" y=\"100\"/><delta_second x=\"0\" y=\"150\"/>";
        WriteLayout("l.xml", Ctrl("left", "<pos x=\"200\" y=\"0\"/>" + panel) + Ctrl("right", "<pos x=\"400\" y=\"0\"/>" + panel) +
                                 "<ctrl><type>ControlSlideButton</type><name>slider</name><pos x=\"0\" y=\"0\"/>"
                                 "<size x=\"20\" y=\"20\"/><subtype>box</subtype><standart>1</standart>"
                                 "<slide_controls>" + controls + "</slide_controls></ctrl>");
        GetGuiManager().SetControlMaker({guitest::MakeTestByClass, CreateGuiByType});  // the button for real
        EXPECT_TRUE(Load(2, "l.xml"));
        left = GetGuiManager().FindControl(2, "left");
        right = GetGuiManager().FindControl(2, "right");
        return dynamic_cast<CControlSlideButton*>(GetGuiManager().FindControl(2, "slider"));
    }
    void Settle() {
        for (int i = 0; i < 5; ++i) {
            left->UpdateInput(0.1f);  // the slide steps in the input pass
            right->UpdateInput(0.1f);
        }
    }
    void Press(CControlSlideButton* b, float x, float y) {
        ButtonPressTaken() = false;
        forms.mouseX = x, forms.mouseY = y;
        forms.pressed = forms.held = true;
        forms.released = false;
        b->Update(0.01f);
        ButtonPressTaken() = false;
        forms.pressed = forms.held = false;
        forms.released = true;
        b->Update(0.01f);
        forms.released = false;
    }
    FakeFormsHost forms;
    CBaseGui* left = nullptr;
    CBaseGui* right = nullptr;
};

TEST_F(SlideFixture, DefaultsAfterASceneSwitchAndFirstPositionOnly) {
    CControlSlideButton* b = LoadSlide("<control name=\"left\" default_pos=\"second\" enabled_on_first_pos_only=\"true\"/>"
                                       "<control name=\"right\" default_pos=\"first\"/><control name=\"gone\"/><other name=\"x\"/>");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->slideControls.size(), 3u);
    GetEventManager().SendMessage(1, 27, 0);  // the scene manager's announcement
    EXPECT_TRUE(left->IsAtSecondPosition());
    EXPECT_FALSE(left->IsEnabled());
    EXPECT_FALSE(right->IsAtSecondPosition());
    Press(b, 10, 10);  // the click slides "left" back, enabled on arrival
    EXPECT_FALSE(left->IsEnabled());
    Settle();
    EXPECT_FLOAT_EQ(left->position.y, 0);
    EXPECT_TRUE(left->IsEnabled());
    EXPECT_TRUE(right->IsAtSecondPosition());
}

TEST_F(SlideFixture, ClickWhileSlidingSendsBackAndCsbClickClicks) {
    CControlSlideButton* b = LoadSlide("<control name=\"left\"/>");
    ASSERT_NE(b, nullptr);
    Press(b, 10, 10);
    EXPECT_EQ(left->switchState, 1);  // on its way to the second position
    Press(b, 10, 10);
    EXPECT_EQ(left->switchState, 2);  // sent back
    Settle();
    EXPECT_FLOAT_EQ(left->position.y, 0);
    EXPECT_TRUE(b->OnMessage(Msg::InitWithCode(kGuiMsgSlideClick)));
    Settle();
    EXPECT_TRUE(left->IsAtSecondPosition());
}

TEST_F(SlideFixture, PressOutsideSlidesPanelsAway) {
    CControlSlideButton* b = LoadSlide("<control name=\"left\"/><control name=\"right\"/>");
    ASSERT_NE(b, nullptr);
    Press(b, 250, 50);  // inside "left": only "right" slides
    Settle();
    EXPECT_FALSE(left->IsAtSecondPosition());
    EXPECT_TRUE(right->IsAtSecondPosition());
    Press(b, 700, 700);  // elsewhere: "left" too
    Settle();
    EXPECT_TRUE(left->IsAtSecondPosition());
}

}  // namespace
