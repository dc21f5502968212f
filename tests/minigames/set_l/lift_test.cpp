// The lift (48) on the harness: one axis a frame (the dominant one, at most 13), the movable mask,
// the unsafe part that sends the slider home while the lift sinks (at "step" a second, or 2 a
// frame), no pick-up until the lift is home, the win without a release, the locked pointer, the
// lift drawn at the slider's height, the reset and the saved positions.
#include <gtest/gtest.h>

#include <string>

#include "game/LocationHost.h"
#include "minigames/set_l/Lift.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {
// Drags a slider on the harness and checks how a second sprite, the lift, follows its height. Grab
// takes the slider and DragBy then gives the pointer one offset a frame; as the pointer is locked
// on the slider, offsets add up from its current place. A place off the movable mask only stops
// the slider, while an unsafe one sends it home at once and leaves the lift to sink back over the
// next frames. The state goes from kIdle through kDragging to kLiftReturning and back, and no new
// grab is taken until the lift is home.
constexpr int kLiftType = 48;
const engVector kLiftSlider{50, 150};
}  // namespace

class LiftTest : public SetLGameTest<CLift> {
protected:
    // The lift is entry 0 and the slider entry 2; the entry between them stands at 0, 0 and
    // appears in the saved list too.
    TSpriteStates& Slider() { return Piece(2); }
    TSpriteStates& Lift() { return Piece(0); }
    // Grabs the slider; the pointer is then locked on it.
    void Grab() { Press(Slider().position, true); }
    // One held frame with the pointer moved by d from the slider.
    void DragBy(const engVector& d) { Press(Slider().position + d, true); }
};

TEST_F(LiftTest, ADragMovesAlongTheDominantAxisByAtMost13) {
    struct Case {
        engVector d, moved;
    };
    // The offset 20, 8 goes along x and is cut to 13, while 5, -9 goes along y uncut. In -30, -29
    // both parts exceed 13, and the expected move is 13 in y although x is slightly larger.
    const Case cases[] = {{{20, 8}, {13, 0}},   {{5, -9}, {0, -9}},   {{-3, 4}, {0, 4}},
                          {{-30, -29}, {0, -13}}, {{2, -30}, {0, -13}}, {{0, 0}, {0, 0}}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Make(kLiftType, set_l_fixture::LiftDescription()));
        Grab();
        EXPECT_EQ(Count("setl_grab"), 1);
        DragBy(c.d);
        EXPECT_EQ(Slider().position, kLiftSlider + c.moved) << c.d.x << ", " << c.d.y;
        EXPECT_FLOAT_EQ(Lift().position.y, Slider().position.y) << "the lift follows the slider's height";
        EXPECT_FLOAT_EQ(Lift().position.x, 250.0f);
        engVector pointer;
        GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
        // The host gives the pointer in screen coordinates and the slider's position is in the
        // field's, hence the conversion.
        EXPECT_EQ(pointer, set_l_fixture::OnScreen(Slider().position)) << "locked on the slider";
        EXPECT_EQ(Slider().m_nImage, CLift::kLookHeld);
        EXPECT_TRUE(DrawnNear(Image(Lift(), TSpriteStates::kStatesList), {250, Slider().position.y}));
    }
}

TEST_F(LiftTest, OffTheMovableMaskTheSliderStays) {
    ASSERT_TRUE(Make(kLiftType, set_l_fixture::LiftDescription()));
    Grab();
    // Three steps of 13 take the slider from 150 to 189, the last place on the path; a fourth
    // would reach 202.
    for (int i = 0; i < 3; ++i) DragBy({0, 13});
    EXPECT_FLOAT_EQ(Slider().position.y, 189.0f);
    DragBy({0, 13});
    EXPECT_FLOAT_EQ(Slider().position.y, 189.0f) << "202 lies off the path";
    // A refused step does not end the drag: the slider is still held and no home sound is played,
    // unlike on the unsafe part.
    EXPECT_EQ(game->m_nState, CLift::kDragging);
    EXPECT_EQ(Count("setl_home"), 0);
}

TEST_F(LiftTest, TheUnsafePartSendsTheSliderHomeAndTheLiftSinksBeforeAnotherPickUp) {
    // A step of 60 a second sinks the lift 1 a frame; a step of 0 selects the fixed 2 a frame.
    for (const float step : {60.0f, 0.0f}) {
        TWordsDesc description = set_l_fixture::LiftDescription();
        description.step = step;
        ASSERT_TRUE(Make(kLiftType, description));
        Grab();
        DragBy({0, -13});
        DragBy({0, -13});
        EXPECT_FLOAT_EQ(Lift().position.y, 124.0f);
        // The slider goes from 50 to 89 in three moves, still on the safe half, with the lift at
        // 124 after two moves up.
        for (int i = 0; i < 3; ++i) DragBy({13, 0});
        EXPECT_FLOAT_EQ(Slider().position.x, 89.0f);
        // 102 is off the safe half.
        DragBy({13, 0});
        EXPECT_EQ(Slider().position, kLiftSlider) << "home";
        EXPECT_EQ(Slider().m_nImage, CLift::kLookRest);
        EXPECT_EQ(Count("setl_home"), 1);
        EXPECT_EQ(game->m_nState, CLift::kLiftReturning);
        harness->frames(5);
        // Five frames from 124 give 134 at 2 a frame and 129 at 1 a frame.
        EXPECT_NEAR(Lift().position.y, step == 0.0f ? 134.0f : 129.0f, 0.01f) << "step " << step;
        // The button is still down from the drag, so it has to come up before the next line can be
        // a new press.
        Press(kLiftSlider, false);
        Press(kLiftSlider, true);
        EXPECT_EQ(Count("setl_grab"), 1) << "no pick-up while the lift sinks";
        Press(kLiftSlider, false);
        EXPECT_EQ(Count("setl_drop"), 0);
        // At the slower rate the 26 units from 124 to 150 take 26 frames, so 40 are enough for
        // both steps.
        harness->frames(40);
        EXPECT_EQ(Lift().position, (engVector{250, 150})) << "home, step " << step;
        EXPECT_EQ(game->m_nState, CLift::kIdle);
    }
}

TEST_F(LiftTest, AReleaseInTheFrameThatSendsTheSliderHomeEndsTheDragWithTheLiftWhereItIs) {
    ASSERT_TRUE(Make(kLiftType, set_l_fixture::LiftDescription()));
    Grab();
    DragBy({0, -13});
    DragBy({0, -13});
    for (int i = 0; i < 3; ++i) DragBy({13, 0});
    // 102 is off the safe half, and the button comes up in the same frame.
    Press(Slider().position + engVector{13, 0}, false);
    EXPECT_EQ(Slider().position, kLiftSlider) << "home";
    EXPECT_EQ(Count("setl_home"), 1);
    EXPECT_EQ(Count("setl_drop"), 0) << "no slider was held any more";
    // The slider is sent home first and the release is handled after it in the same frame, so the
    // state ends as kIdle and kLiftReturning does not last.
    EXPECT_EQ(game->m_nState, CLift::kIdle);
    harness->frames(5);
    // Only the returning state sinks the lift, so it waits at 124 and does not block the next
    // grab.
    EXPECT_FLOAT_EQ(Lift().position.y, 124.0f) << "the lift does not sink";
    Grab();
    EXPECT_EQ(Count("setl_grab"), 2) << "the slider is taken again at once";
}

TEST_F(LiftTest, WonWhenTheHeldSliderPassesItsLineWithoutARelease) {
    ASSERT_TRUE(Make(kLiftType, set_l_fixture::LiftDescription()));
    Grab();
    // Eight moves of 13 lift the slider by 104, from 150 to 46. The win needs a height strictly
    // less than 40: 40 itself fails and 39 wins.
    for (int i = 0; i < 8; ++i) DragBy({0, -13});
    EXPECT_FLOAT_EQ(Slider().position.y, 46.0f);
    EXPECT_FALSE(game->completeFlag);
    DragBy({0, -6});
    EXPECT_FLOAT_EQ(Slider().position.y, 40.0f);
    EXPECT_FALSE(game->completeFlag) << "on the line is not above it";
    DragBy({0, -1});
    EXPECT_TRUE(game->completeFlag);
    EXPECT_EQ(game->m_pSlider, &Slider()) << "still held";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(LiftTest, ReleaseResetAndThePositionsSavedAndRestored) {
    TWordsDesc description = set_l_fixture::LiftDescription();
    description.step = 60.0f;
    ASSERT_TRUE(Make(kLiftType, description));
    Grab();
    DragBy({0, -13});
    Press(Slider().position, false);
    EXPECT_EQ(Count("setl_drop"), 1);
    EXPECT_EQ(Slider().m_nImage, CLift::kLookRest);
    std::string golden;
    // List order again: the lift at the slider's height of 137, the middle entry, then the slider.
    // Whole numbers are written without decimals.
    for (const auto& [x, y] : {std::pair{250, 137}, std::pair{0, 0}, std::pair{50, 137}}) {
        const std::string sx = std::to_string(x), sy = std::to_string(y);
        golden += "<eng_vector x=\"" + sx + "\" y=\"" + sy + "\"><x>" + sx + "</x><y>" + sy + "</y></eng_vector>";
    }
    EXPECT_EQ(RawStateText(harness->save().texts[0]),
              "<Serialize><eng_vec_array size=\"3\">" + golden + "</eng_vec_array></Serialize>");
    harness->reset();
    // A reset brings only the slider home at once, with its sound; the lift sinks as it does after
    // an unsafe move.
    EXPECT_EQ(Slider().position, kLiftSlider);
    EXPECT_EQ(Count("setl_home"), 1);
    EXPECT_EQ(game->m_nState, CLift::kLiftReturning);
    harness->frames(5);
    EXPECT_NEAR(Lift().position.y, 142.0f, 0.01f) << "sinking 1 a frame";
    // Fifteen frames in all exceed the 13 units from 137 to 150, so this also shows that the lift
    // stops at home and does not overshoot to 152.
    harness->frames(10);
    EXPECT_EQ(Lift().position, (engVector{250, 150}));
    ASSERT_TRUE(game->LoadState("<Serialize><eng_vec_array size=\"1\"><param x=\"250\" y=\"90\"/></eng_vec_array></Serialize>"));
    EXPECT_EQ(Lift().position, (engVector{250, 90}));
    // The restored place becomes the lift's target as well as its position.
    EXPECT_EQ(Lift().m_vTargetPosition, (engVector{250, 90}));
    EXPECT_FALSE(game->LoadState("garbage"));
}
