// The rate-the-game dialog: its slideshow fades from picture to picture, a click on the picture
// after the first second zooms the enlarged one to its place, a click on that shrinks it back,
// and the dialog's own clicks pause while it zooms (and run without any image).
#include <gtest/gtest.h>

#include "dialogs/RateGameDialog.h"
#include "engine/gfx/Sprite.h"
#include "tests/dialogs/WidgetDialogsFixture.h"

namespace {

// Tests call LoadRate first: rate is null until then, and Open, Step and Image() use it unchecked.
// Image() also needs a loaded zoomable_image, since the dialog's image pointer is null without
// one.
struct RateTest : WidgetDialogsFixture {
    // The dialog at (100, 100), its picture control "pic" (16 x 16) at (20, 30) in it.
    CRateGameDialog* LoadRate(const std::string& images, const std::string& keys = "") {
        // The first element has a switch time of 9 and neither a picture control nor images. A
        // dialog that kept it would show 9 instead of 1, and would have no pictures.
        Write("Data/rate.xml", "<params><zoomable_image><images_switch_time>9</images_switch_time></zoomable_image>"
                               "<zoomable_image><images_switch_time>1</images_switch_time><zoom_speed>100</zoom_speed>"
                               "<parent_gui_ctrl_name>pic</parent_gui_ctrl_name>" +
                                   images + "</zoomable_image></params>");
        rate = LoadDialog<CRateGameDialog>(
            "CRateGameDialog", "<pos x=\"100\" y=\"100\"/><size x=\"300\" y=\"200\"/><data_file>Data/rate.xml</data_file>" + keys,
            Ctrl("pic", "<type>BackGround</type><id>1</id><pos x=\"20\" y=\"30\"/><size x=\"16\" y=\"16\"/>", "CBackGround"));
        return rate;
    }
    // Shares its name with the accessor below: with arguments it builds the XML of one slideshow
    // entry, without them it returns the live object. x and y are where the enlarged picture ends
    // its flight.
    static std::string Image(const char* small, const char* big, int x = 300, int y = 200) {
        return std::string("<image><spt_name>") + small + "</spt_name><zoomed_spt_name>" + big +
               "</zoomed_spt_name><zoomed_spt_pos x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/></image>";
    }
    // One frame on the dialog's clock and on the frame clock the zoom moves with.
    void Step(float seconds) {
        // The frame clock's delta is put back to 0 after the frame, so a bare Frame call moves the
        // dialog's clock alone. The fade test depends on that.
        engine->Timer_SetDelta(seconds, 0);
        Frame(rate, seconds);
        engine->Timer_SetDelta(0, 0);
    }
    void Open() {
        rate->Show();
        Step(0);
    }
    ZoomableImage& Image() { return *rate->image; }
    CRateGameDialog* rate = nullptr;
};

TEST_F(RateTest, TheDialogDrawsBeforeTheBlenderWithoutDarkeningAndTheLastImageElementWins) {
    ASSERT_NE(LoadRate(Image("pic_a", "big")), nullptr);
    EXPECT_FALSE(rate->FadesToBlackScreen());
    EXPECT_TRUE(rate->renderBeforeBlackBlender);
    ASSERT_NE(rate->image, nullptr);
    EXPECT_EQ(Image().switchTime, 1) << "the last zoomable_image wins";
    EXPECT_EQ(Image().current, 0);
    // The picture's place on the screen is the dialog's position plus the control's: 100 + 20 =
    // 120 and 100 + 30 = 130.
    EXPECT_FLOAT_EQ(Image().basePoint.x, 120);
    EXPECT_FLOAT_EQ(Image().basePoint.y, 130);
    ASSERT_NE(Image().images[0].picture, nullptr);
    EXPECT_EQ(Image().pictureControl->GetCurrentFrameSprite(), Image().images[0].picture);
    // A priority given before the opening does not last: 3 goes in, and the opened dialog reports
    // 80.
    rate->SetRenderPriority(3);
    Open();
    EXPECT_EQ(rate->GetRenderPriority(), 80);
}

TEST_F(RateTest, OneImageNeverSwitchesAndTwoFadeIntoEachOther) {
    ASSERT_NE(LoadRate(Image("pic_a", "big")), nullptr);
    Open();
    for (int k = 0; k < 5; ++k) Step(1);
    EXPECT_EQ(Image().current, 0);
    EXPECT_TRUE(Quads([&] { rate->OnChildRendered(Image().pictureControl); }).empty());

    ASSERT_NE(LoadRate(Image("pic_a", "big") + Image("pic_b", "big")), nullptr);
    Open();
    Step(0.5f);
    EXPECT_TRUE(Quads([&] { rate->OnChildRendered(Image().pictureControl); }).empty()) << "before the switch time";
    Step(0.5f);
    // The two half seconds have just reached the switch time of 1.
    Frame(rate, 0.25f);  // the dialog's clock runs, the frame clock stands: the fade waits
    EXPECT_FLOAT_EQ(Image().fadeAlpha, 0) << "the fade runs on the frame clock";
    Step(0.25f);  // 400 per second: 100 of 255
    const auto next = Quads([&] { rate->OnChildRendered(Image().pictureControl); });
    ASSERT_EQ(next.size(), 1u);
    // The alpha is the top byte of the colour: 0.25 s at 400 per second gives 100.
    EXPECT_EQ(next[0].colour >> 24, 100u);
    EXPECT_FLOAT_EQ(next[0].x, 120);
    EXPECT_FLOAT_EQ(next[0].w, 10) << "the next picture unscaled";
    EXPECT_EQ(Image().current, 0);
    // 100 + 0.5 * 400 = 300 passes 255, so the fade ends in this frame: the next picture becomes
    // the current one and the wait starts again from 0.
    Step(0.5f);
    EXPECT_EQ(Image().current, 1);
    EXPECT_FLOAT_EQ(Image().timer, 0);
    // The first second reaches the switch time, the second one completes the fade (400 against
    // 255) and the third is waiting again, so the index has gone from 1 back to 0 once.
    for (int k = 0; k < 3; ++k) Step(1);
    EXPECT_EQ(Image().current, 0) << "it wraps";
}

TEST_F(RateTest, AClickZoomsOnlyAfterTheFirstSecondAndTheFlightFollowsTheScale) {
    ASSERT_NE(LoadRate(Image("pic_a", "big")), nullptr);
    Open();
    Step(0.9f);
    Click(Image().pictureControl);
    EXPECT_EQ(Image().zoomState, 0) << "a click in the first second does nothing";
    Step(0.2f);
    Click(Image().pictureControl);
    ASSERT_EQ(Image().zoomState, ZoomableImage::ZoomingIn);
    EXPECT_FALSE(Image().pictureControl->IsVisible());
    ASSERT_FLOAT_EQ(Image().images[0].picture->width, 16) << "the control holds its picture at its own size";
    // The enlarged picture is 40 wide and the small one 16, so the flight starts at a scale of
    // 0.4.
    EXPECT_FLOAT_EQ(Image().zoomScaleX, 16.0f / 40) << "the enlarged picture starts at the small size";
    Step(0.3f);  // 40 -> 70 percent: half the way
    EXPECT_NEAR(Image().zoomPosition.x, (120 + 300) / 2.0f, 0.01);
    EXPECT_NEAR(Image().zoomPosition.y, (130 + 200) / 2.0f, 0.01);
    const auto drawn = Quads([&] { rate->Render(); });
    bool zoomDrawn = false;
    // Render draws other quads too, so the zoomed one is searched for by its x and its width, 40 *
    // 0.7 = 28.
    for (const WidgetQuad& q : drawn) zoomDrawn |= q.x == Image().zoomPosition.x && std::abs(q.w - 40 * 0.7f) < 0.01f;
    EXPECT_TRUE(zoomDrawn) << "the zoomed picture is drawn at its place and scale";
    // 70 + 50 percent would overshoot, and the zoom stops at full size exactly on its target.
    Step(0.5f);
    EXPECT_EQ(Image().zoomState, ZoomableImage::Zoomed);
    EXPECT_FLOAT_EQ(Image().zoomPosition.x, 300);

    // The press goes through the host's mouse, not Click, because the enlarged picture is a sprite
    // of the slideshow and no control.
    host.pressed = true;
    host.mouseX = 340, host.mouseY = 210;  // the enlarged picture spans 300-339 x 200-219
    Step(0.01f);
    EXPECT_EQ(Image().zoomState, ZoomableImage::Zoomed) << "right edge excluded";
    EXPECT_TRUE(rate->IsVisible()) << "the dialog's own click does not run while zoomed";
    host.mouseX = 300, host.mouseY = 200;
    Step(0.01f);
    host.pressed = false;
    ASSERT_EQ(Image().zoomState, ZoomableImage::ZoomingOut);
    // Shrinking from 100 to 40 percent takes 0.6 s at this speed, so one second finishes it.
    Step(1);
    EXPECT_EQ(Image().zoomState, 0);
    EXPECT_TRUE(Image().pictureControl->IsVisible());
    EXPECT_EQ(Image().zoomSprite, nullptr);
}

TEST_F(RateTest, EqualWidthsJumpStraightToTheEnlargedPlace) {
    ASSERT_NE(LoadRate(Image("pic_a", "sixteen", 500, 400)), nullptr);
    Open();
    Step(1.1f);
    Click(Image().pictureControl);
    ASSERT_EQ(Image().zoomState, ZoomableImage::ZoomingIn);
    // With equal widths the scale starts at 1 and has no range by which to measure the flight, so
    // even a 0.01 s frame puts the picture on its target.
    Step(0.01f);
    EXPECT_FLOAT_EQ(Image().zoomPosition.x, 500);
    EXPECT_FLOAT_EQ(Image().zoomPosition.y, 400);
}

TEST_F(RateTest, WithoutAnImageTheDialogsOwnClicksStillWork) {
    ASSERT_NE(LoadRate("", "<close_on_any_click>1</close_on_any_click>"), nullptr);
    // The dialog was loaded with a zoomable_image element; reading the parameters again without
    // one has to drop that image, not keep it.
    Write("Data/rate.xml", "<params/>");
    rate->LoadParams();
    ASSERT_EQ(rate->image, nullptr);
    Open();
    host.pressed = true;
    Step(0.01f);
    host.pressed = false;
    EXPECT_EQ(rate->dialogState, CXDialog::Closed);
}

}  // namespace
