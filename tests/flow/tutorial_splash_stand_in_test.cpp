// The layout's "hint_splash" as the tutorial's splash: a step's presentation reaches its children,
// the splash shows without entering the modal list, closes at once, forgets its pictures, reports
// its six buttons by name and follows a reload of the layout.
#include <gtest/gtest.h>

#include <cmath>

#include "core/EventManager.h"
#include "data/HintRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/TutorialSplashStandIn.h"
#include "gui/Text.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

struct SplashStandInTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        // Real controls: the splash is read by the real factory.
        GetGuiManager().ResetControlMaker();
        std::string children = Child("hint_back", "CBackGround", 1) + Child("hint_image", "CBackGround", 2) +
                               Child("hint_text", "CText", 3) + Child("hint_arrow", "CBackGround", 4);
        // The pictures and the text use ids 1 to 4, so the six buttons get 5 to 10.
        int id = 5;
        for (const char* button : {"button_ok", "button_yes", "button_no", "button_skip", "button_show_special",
                                   "button_skip_hint_step"})
            children += Child(button, "CButton", id++);
        // The children's file has to exist before the screen is loaded, because the dialog names
        // it in ext_path.
        WriteLayout("splash.xml", children);
        // The dialog starts hidden and at (10, 20), so a later visible state or another position
        // can only come from the splash.
        WriteLayout("screen.xml", "<ctrl><class_name>CXDialog</class_name><type>Dialog</type><name>hint_splash</name>"
                                  "<pos x=\"10\" y=\"20\"/><size x=\"300\" y=\"100\"/><visible>0</visible>"
                                  "<ext_path>splash.xml</ext_path></ctrl>");
        ASSERT_TRUE(Load(2, "screen.xml"));
    }
    void TearDown() override {
        // The listener may hold references to a test's local variables, which are gone by now,
        // even when an assertion ended the test early.
        splash.SetButtonListener(nullptr);
        GuiFixture::TearDown();
    }
    // Builds one control's XML. All children share position (1, 2) and size 30 x 10, which the
    // tests use to tell a value set by a step from the layout's own.
    static std::string Child(const char* name, const char* cls, int id) {
        return std::string("<ctrl><class_name>") + cls + "</class_name><name>" + name + "</name><id>" +
               std::to_string(id) + "</id><pos x=\"1\" y=\"2\"/><size x=\"30\" y=\"10\"/></ctrl>";
    }
    // Looked up again on every call, so no pointer to a control is kept across a reload.
    CBaseGui* Dialog() { return Top(2, "hint_splash"); }
    CBaseGui* Child(const char* name) { return Dialog()->FindChild(name, true); }

    CTutorialSplashStandIn splash;
};

// The steps run on one splash and build on each other: a full step with placed buttons, a plain
// step, closing, then forgetting the pictures. Several later checks depend on what the first step
// left behind.
TEST_F(SplashStandInTest, AStepsPresentationReachesTheChildrenAndTheSplashStaysModeless) {
    ASSERT_EQ(LocationTutorialSplash(), LocationTutorialSplash());
    ASSERT_NE(LocationTutorialSplash(), nullptr);
    Sprite back(0, 0, 0, 64, 32), image(0, 0, 0, 16, 16), arrow(0, 0, 0, 8, 24);
    THintDesc desc;
    desc.backSprite = &back;
    desc.imageSprite = &image;
    desc.image_local_pos = {5, 6};
    desc.text_local_pos = {40, 8};
    desc.text_width = 200;
    desc.text_align = "TS_ALIGNHCENTER";
    desc.skip_button = true;
    desc.skip_button_pos = {150, 70};
    // A position without ok_button set: the button is expected to move but stay hidden.
    desc.ok_button_pos = {20, 70};
    desc.arrowSprite = &arrow;
    desc.array_pos = {100, 110};
    desc.array_rotate = 90;
    TutorialSplashPlacement placement;
    placement.x = 400;
    placement.y = 300;
    placement.text = L"Find the coin";
    placement.placeButtons = true;
    splash.ShowStep(desc, placement);

    EXPECT_EQ(splash.GetState(), 1);
    EXPECT_TRUE(splash.IsVisible());
    EXPECT_TRUE(splash.IsEnabled());
    EXPECT_EQ(GetGuiManager().GetTopmostDialog(), nullptr) << "the controls beside the splash keep working";
    EXPECT_FLOAT_EQ(Dialog()->position.x, 400);
    // The dialog keeps its 300 x 100 size at (400, 300), so it spans x 400 to 700 and y 300 to
    // 400. The two points refused below lie one unit left of it and one below it.
    EXPECT_TRUE(splash.Contains(401, 301));
    EXPECT_FALSE(splash.Contains(399, 301));
    EXPECT_FALSE(splash.Contains(400, 401));
    EXPECT_EQ(Child("hint_back")->GetCurrentFrameSprite(), &back);
    EXPECT_EQ(Child("hint_image")->GetCurrentFrameSprite(), &image);
    EXPECT_TRUE(Child("hint_image")->IsVisible());
    // Child positions are relative to the dialog: x is the step's 5, not 405.
    EXPECT_FLOAT_EQ(Child("hint_image")->position.x, 5);
    auto* text = dynamic_cast<CText*>(Child("hint_text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), L"Find the coin");
    EXPECT_FLOAT_EQ(text->position.x, 40);
    // The right bound is the step's text_width of 200 in place of the layout's 30.
    EXPECT_EQ(text->layoutBounds.right, 200);
    EXPECT_EQ(text->layoutBounds.bottom, 10) << "a height of 0 leaves the layout's";
    // The alignment arrives as a name and is stored on the control as a number, here 2.
    EXPECT_EQ(text->align, 2);
    struct ButtonCase {
        const char* name;
        bool shown;
        float x;
    };
    // Hidden buttons are placed too: button_no goes from the layout's x of 1 to 0, the position of
    // a step that sets none for it.
    for (const ButtonCase& c : {ButtonCase{"button_skip", true, 150}, ButtonCase{"button_ok", false, 20},
                                ButtonCase{"button_no", false, 0}}) {
        EXPECT_EQ(Child(c.name)->IsVisible(), c.shown) << c.name;
        EXPECT_FLOAT_EQ(Child(c.name)->position.x, c.x) << c.name;
    }
    EXPECT_EQ(Child("hint_arrow")->GetCurrentFrameSprite(), &arrow);
    // The step gives degrees and the control holds radians: 90 becomes pi / 2, about 1.5708.
    EXPECT_NEAR(Child("hint_arrow")->GetRotation(), 3.14159265f / 2, 1e-4);

    // Without button placement the layout's positions stay; a step without an image or an arrow
    // hides them.
    THintDesc plain;
    plain.ok_button = true;
    plain.ok_button_pos = {90, 90};
    placement.placeButtons = false;
    splash.ShowStep(plain, placement);
    EXPECT_TRUE(Child("button_ok")->IsVisible());
    // The x of 20 was set by the first step; the 90 asked for here is ignored because placeButtons
    // is false, though the button is still shown.
    EXPECT_FLOAT_EQ(Child("button_ok")->position.x, 20);
    EXPECT_FALSE(Child("hint_arrow")->IsVisible());
    EXPECT_FALSE(Child("hint_image")->IsVisible());
    EXPECT_EQ(Child("hint_back")->GetCurrentFrameSprite(), &back) << "no sprite leaves the picture untouched";

    splash.Close(true);
    // Closing reaches state 3 within the call, without an update in between.
    EXPECT_EQ(splash.GetState(), 3);
    EXPECT_FALSE(splash.IsVisible());
    splash.ForgetSprites();
    EXPECT_EQ(Child("hint_back")->GetCurrentFrameSprite(), nullptr);
    EXPECT_EQ(Child("hint_image")->GetCurrentFrameSprite(), nullptr);
    EXPECT_EQ(Child("hint_arrow")->GetCurrentFrameSprite(), &arrow) << "only the background and the image go";
}

// Covers the way back from the controls to the listener, then what the splash does when its
// controls are replaced or removed.
TEST_F(SplashStandInTest, TheSixButtonsReportTheirNamesAndAReloadIsFollowed) {
    std::vector<std::string> pressed;
    splash.SetButtonListener([&](const std::string& button) { pressed.push_back(button); });
    EXPECT_TRUE(splash.HasControl("button_skip_hint_step"));
    // The lookup covers any child of the dialog, not just the buttons.
    EXPECT_TRUE(splash.HasControl("hint_text"));
    EXPECT_FALSE(splash.HasControl("ButtonMenu"));
    // The control's address serves as the event's sender, and that is how a click is matched to a
    // button's name. The second argument is 1 for a click.
    for (const char* button : {"button_no", "button_skip"})
        GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(Child(button)));
    GetEventManager().SendMessage(0, 0, reinterpret_cast<EventSender>(Child("button_ok")));  // a press, no click
    EXPECT_EQ(pressed, (std::vector<std::string>{"button_no", "button_skip"}));
    splash.SetButtonListener(nullptr);
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(Child("button_ok")));
    EXPECT_EQ(pressed.size(), 2u) << "unwired";

    // A reload makes new controls: the splash works on them, and without the dialog it is gone.
    ASSERT_TRUE(Load(2, "screen.xml"));
    THintDesc desc;
    splash.ShowStep(desc, {});
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->IsVisible());
    WriteLayout("empty.xml", "<ctrl><class_name>CBackGround</class_name><name>other</name></ctrl>");
    // This layout replaces the screen and holds no "hint_splash", so the lookup gives null and the
    // state reads 3, as after closing.
    ASSERT_TRUE(Load(2, "empty.xml"));
    EXPECT_EQ(LocationTutorialSplash(), nullptr);
    EXPECT_EQ(splash.GetState(), 3);
    EXPECT_FALSE(splash.HasControl("button_ok"));
    splash.ShowStep(desc, {});  // nothing to show: no crash
}

}  // namespace
