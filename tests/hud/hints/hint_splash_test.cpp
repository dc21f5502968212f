// The tutorial's splash over the real message dialog: a step's presentation reaches the dialog
// (pictures, text settings after the layout's own, buttons, box, pointer), the splash shows
// without entering the modal list, closes, forgets its pictures, answers whether a point lies on
// its picture, reports its six buttons by name and follows a reload of the layout.
#include <gtest/gtest.h>

#include <cmath>

#include "core/EventManager.h"
#include "data/HintRecords.h"
#include "hud/hints/HintSplash.h"
#include "tests/hud/hints/HintFixture.h"

namespace {

struct HintSplashTest : HintFixture {
    void TearDown() override {
        splash.SetButtonListener(nullptr);
        HintFixture::TearDown();
    }
    THintDesc CoinStep() {
        THintDesc desc;
        desc.backSprite = SpriteOf("spt_hint_back");
        desc.imageSprite = SpriteOf("spt_pointer");
        desc.image_local_pos = {5, 6};
        desc.check_positions = {30, 12};
        desc.text_local_pos = {40, 8};
        desc.text_width = 200;
        desc.text_align = "TS_ALIGNHCENTER";
        desc.skip_button = true;
        desc.skip_button_pos = {150, 70};
        desc.ok_button_pos = {20, 70};
        desc.arrowSprite = SpriteOf("spt_pointer");
        desc.array_pos = {100, 110};
        desc.array_rotate = 90;
        desc.range_arrow_modulations = 12;
        desc.coeff_speed_arrow_modulations = 0.2f;
        desc.global = true;
        desc.animations = {CAnimation{"glow", 0, {1, 2}, false, ""}};
        return desc;
    }

    CHintSplash splash;
};

TEST_F(HintSplashTest, AStepsPresentationReachesTheDialogWhichShowsModeless) {
    ASSERT_EQ(HintTutorialSplash(), HintTutorialSplash());
    ASSERT_NE(HintTutorialSplash(), nullptr);
    TutorialSplashPlacement placement;
    placement.x = 400;
    placement.y = 300;
    placement.text = L"Find the coin";
    placement.placeButtons = true;
    splash.ShowStep(CoinStep(), placement);
    dialog->UpdateTransition(0);

    EXPECT_EQ(splash.GetState(), CXDialog::Shown);
    EXPECT_TRUE(splash.IsVisible());
    EXPECT_TRUE(splash.IsEnabled());
    EXPECT_EQ(GetGuiManager().GetTopmostDialog(), nullptr) << "the controls beside the splash keep working";
    EXPECT_EQ(dialog->m_vPosition, (engVector{400, 300}));
    EXPECT_EQ(dialog->m_pBackSprite, SpriteOf("spt_hint_back"));
    EXPECT_EQ(dialog->m_pSecondSprite, SpriteOf("spt_pointer"));
    EXPECT_EQ(dialog->m_vSecondSpriteOffset, (engVector{5, 6}));
    EXPECT_TRUE(dialog->m_bCompensateViewOffset);
    EXPECT_EQ(Child("ch_kill_tutorial")->position, (engVector{30, 12}));
    ASSERT_EQ(dialog->m_vAnimations.size(), 1u);
    EXPECT_NE(dialog->m_vAnimations[0].instance, -1);

    // The picture's opaque left half is the splash; the transparent half and the outside are not.
    EXPECT_TRUE(splash.Contains(401, 301));
    EXPECT_FALSE(splash.Contains(430, 301));
    EXPECT_FALSE(splash.Contains(399, 301));

    CBaseGui* text = Child("text_desc");
    EXPECT_EQ(text->GetText(), L"Find the coin");
    EXPECT_EQ(text->position, (engVector{40, 8}));
    EXPECT_EQ(text->layoutBounds.right, 200);
    EXPECT_EQ(text->layoutBounds.bottom, 30) << "a height of 0 leaves the layout's";
    struct ButtonCase {
        const char* name;
        bool shown;
        float x;
    };
    for (const ButtonCase& c : {ButtonCase{"button_skip", true, 150}, ButtonCase{"button_ok", false, 20},
                                ButtonCase{"button_no", false, 0}}) {
        EXPECT_EQ(Child(c.name)->IsVisible(), c.shown) << c.name;
        EXPECT_EQ(Child(c.name)->IsEnabled(), c.shown) << c.name;
        EXPECT_FLOAT_EQ(Child(c.name)->position.x, c.x) << c.name;
    }
    // The pointer swings about the splash's position plus "array_pos", turned by the degrees.
    EXPECT_EQ(dialog->m_pPointerSprite, SpriteOf("spt_pointer"));
    EXPECT_EQ(dialog->m_vPointerBase, (engVector{500, 410}));
    EXPECT_EQ(dialog->m_vPointerPos, (engVector{500, 410}));
    EXPECT_NEAR(dialog->m_fPointerAngle, 3.14159265f / 2, 1e-5);
    EXPECT_FLOAT_EQ(dialog->m_fPointerDistance, 12);
    EXPECT_FLOAT_EQ(dialog->m_fPointerSpeed, 0.2f);

    // The next step: the text starts from the layout's own settings; without button placement the
    // positions stay; a step without an image or an arrow shows none; no background keeps the old.
    THintDesc plain;
    plain.ok_button = true;
    plain.ok_button_pos = {90, 90};
    placement.placeButtons = false;
    placement.text = L"Now the hint";
    splash.ShowStep(plain, placement);
    EXPECT_EQ(text->position, (engVector{5, 6}));
    EXPECT_EQ(text->layoutBounds.right, 120);
    EXPECT_TRUE(Child("button_ok")->IsVisible());
    EXPECT_FLOAT_EQ(Child("button_ok")->position.x, 20);
    EXPECT_EQ(dialog->m_pPointerSprite, nullptr);
    EXPECT_EQ(dialog->m_pSecondSprite, nullptr);
    EXPECT_EQ(dialog->m_pBackSprite, SpriteOf("spt_hint_back"));
    EXPECT_TRUE(dialog->m_vAnimations.empty());

    splash.Close(true);
    EXPECT_EQ(splash.GetState(), CXDialog::Closed);
    EXPECT_FALSE(splash.IsVisible());
    splash.ForgetSprites();
    EXPECT_EQ(dialog->m_pBackSprite, nullptr);
    EXPECT_FALSE(splash.Contains(401, 301));
}

TEST_F(HintSplashTest, TheSixButtonsReportTheirNamesAndAReloadIsFollowed) {
    std::vector<std::string> pressed;
    splash.SetButtonListener([&](const std::string& button) { pressed.push_back(button); });
    EXPECT_TRUE(splash.HasControl("button_skip_hint_step"));
    EXPECT_TRUE(splash.HasControl("ch_kill_tutorial"));
    EXPECT_FALSE(splash.HasControl("ButtonMenu"));
    for (const char* button : {"button_no", "button_skip"})
        GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(Child(button)));
    GetEventManager().SendMessage(0, 0, reinterpret_cast<EventSender>(Child("button_ok")));  // a press, no click
    EXPECT_EQ(pressed, (std::vector<std::string>{"button_no", "button_skip"}));
    splash.SetButtonListener(nullptr);
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(Child("button_ok")));
    EXPECT_EQ(pressed.size(), 2u) << "unwired";

    // A reload makes a new dialog: the splash works on it, and without the dialog it is gone.
    ASSERT_TRUE(Load(2, "hint_screen.xml"));
    dialog = dynamic_cast<CHintDialog*>(Top(2, "hint_splash"));
    ASSERT_NE(dialog, nullptr);
    splash.ShowStep(THintDesc{}, {});
    EXPECT_TRUE(dialog->IsVisible());
    WriteLayout("empty.xml", Ctrl("other", "", "CBackGround"));
    ASSERT_TRUE(Load(2, "empty.xml"));
    EXPECT_EQ(HintTutorialSplash(), nullptr);
    EXPECT_EQ(splash.GetState(), CXDialog::Closed);
    EXPECT_FALSE(splash.HasControl("button_ok"));
    splash.ShowStep(THintDesc{}, {});  // nothing to show: no crash
}

}  // namespace
