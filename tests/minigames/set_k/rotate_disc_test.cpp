// The discs turned in steps (60) on the harness: the start angle, a drag and the settle on the
// nearest step (at a known time and on both sides of half a step), the linked disc, the tolerance
// of the five solution tests at their boundaries, the staged test's advance on hover, the buttons
// (target with "paint" 0 or a missing disc, hold per update), the face swap, the skip with and
// without speed, the gate, the state text and its restore.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "minigames/set_k/GameRotateDisc.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"

namespace {

using set_k_fixture::DiscDragPoint;
using set_k_fixture::kDisc;
using set_k_fixture::kDiscSettleFrames;
constexpr int kDiscType = 60;
// A float constant, so expected angles are rounded in the same precision as the float angles they
// are compared with.
constexpr float kDiscPi = 3.1415927f;
float DiscRadians(float degrees) { return degrees * kDiscPi / 180.0f; }

// Builds one board per case through MakeDisc, then acts on it with drags, clicks or angles written
// straight into the sprites. Sprite(n) follows the order of Sprites_Desc_States: 0 is the disc of
// the fixture, and whatever a test appends comes after it.
class RotateDiscTest : public SetKGameTest<CGameRotateDisc> {
protected:
    // The default of 45 frames is 750 ms at 60 a second, just past the 700 ms in which input is
    // ignored, so a test can click at once. Pass fewer frames to look at the board inside that
    // wait.
    CGameRotateDisc* MakeDisc(const set_k_fixture::Edit& edit = {}, int frames = 45) {
        return Make(kDiscType, set_k_fixture::RotateDiscFixture(edit), frames);
    }
    // Only the difference between the two points turns the disc: a drag from 135 to 175 adds 40
    // degrees, and a negative value lowers the angle.
    void DragBy(float degrees) { harness->drag(DiscDragPoint(135), DiscDragPoint(135 + degrees), 12); }
    // A second disc (id 2, "mutex" 2) at (200, 100).
    static TSpriteStates SecondDisc() {
        // Copied from the fixture's disc, so the number of steps, the start angle of 90 degrees
        // and the pictures stay the same unless a test changes them.
        TSpriteStates disc = set_k_fixture::RotateDiscDescription().Sprites_Desc_States[0];
        disc.id = 2;
        disc.mutex = 2;
        disc.position = {200, 100};
        return disc;
    }
    // Aims 10 units right and down of the top left corner, so it suits unturned pictures such as
    // the buttons. A turned disc may no longer cover that point; use ClickDisc for those.
    void ClickAt(const engVector& at) { harness->click(set_k_fixture::kOriginX + at.x + 10, set_k_fixture::kOriginY + at.y + 10); }
    // A click on a disc at `at` turned by `turned` degrees (its picture turns about its top left).
    void ClickDisc(const engVector& at, float turned) {
        // The middle of a square picture lies on its diagonal, 45 degrees from the corner it turns
        // about, so the aim turns along with it. Unturned, the click lands about (14, 14) from the
        // corner; at 90 degrees it lands at about (-14, 14). A wrong `turned` value misses the
        // disc.
        const float a = DiscRadians(turned + 45);
        harness->click(set_k_fixture::kOriginX + at.x + 20 * std::cos(a), set_k_fixture::kOriginY + at.y + 20 * std::sin(a));
    }
};

TEST_F(RotateDiscTest, TheStartAngleIsFirstAngleStepsOfATurnAndNoStepsCountAsOne) {
    struct Case {
        int angles, first;
        float degrees;
    };
    // The angle is first * 360 / angles: 3 * 360 / 8 is 135. Zero steps are taken as one, which
    // avoids a division by zero and gives a full 360 that is not wrapped back to 0.
    for (const Case c : {Case{8, 3, 135}, Case{4, 1, 90}, Case{0, 1, 360}, Case{1, 0, 0}}) {
        TSpriteStates disc;
        disc.angles = c.angles;
        disc.first_angle = c.first;
        EXPECT_NEAR(CGameRotateDisc::StartAngle(disc), DiscRadians(c.degrees), 1e-5f) << c.angles << " " << c.first;
    }
    ASSERT_TRUE(MakeDisc([](TWordsDesc& d) {
        d.Sprites_Desc_States[0].angles = 8;
        d.Sprites_Desc_States[0].first_angle = 3;
    }));
    EXPECT_NEAR(Sprite(0).m_fAngle, DiscRadians(135), 1e-5f);
}

TEST_F(RotateDiscTest, ADragTurnsTheDiscAndTheReleaseSettlesItOnItsStepAndSolves) {
    ASSERT_TRUE(MakeDisc());
    // The disc starts at 90 degrees and is wanted at 0, so this drag lands on the solution.
    DragBy(-90);
    EXPECT_EQ(CountSound(*harness, "disc_grab"), 1);
    EXPECT_GE(CountSound(*harness, "disc_turn"), 1) << "the looping turn sound";
    EXPECT_LT(std::fabs(Sprite(0).m_fAngle), 0.02f);
    // The release may already have finished the game. The harness is asked first because `game`
    // may be read only while the harness still has a game.
    EXPECT_TRUE(!harness->game() || game->completeFlag || game->m_nMode >= CGameRotateDisc::kSettle);
    harness->frames(kDiscSettleFrames);
    EXPECT_TRUE(!harness->game() || game->completeFlag);
    EXPECT_EQ(CountSound(*harness, "disc_settle"), 1);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(RotateDiscTest, AReleaseShortOfHalfAStepSettlesBackPastItOnToTheNextStep) {
    struct Case {
        float dragged, settles;
    };
    // From 90 degrees, a step being 90: 40 degrees (44 %) go back, 50 degrees (56 %) on to 180.
    for (const Case c : {Case{40, 90}, Case{50, 180}}) {
        ASSERT_TRUE(MakeDisc());
        DragBy(c.dragged);
        ASSERT_EQ(game->m_nMode, CGameRotateDisc::kSettle) << c.dragged;
        EXPECT_NEAR(game->m_pSpriteRotate->m_fTargetAngle, DiscRadians(c.settles), 1e-4f);
        // "coeff_swap" 3: 0.05 radians a frame.
        const float start = Sprite(0).m_fAngle;
        harness->frames(4);
        // The absolute value covers both directions, as the first case turns back and the second
        // turns on.
        EXPECT_NEAR(std::fabs(Sprite(0).m_fAngle - start), 0.2f, 0.01f) << c.dragged;
        harness->frames(kDiscSettleFrames);
        EXPECT_EQ(game->m_nMode, CGameRotateDisc::kIdle);
        EXPECT_NEAR(Sprite(0).m_fAngle, DiscRadians(c.settles), 0.01f) << c.dragged;
    }
}

TEST_F(RotateDiscTest, TheLinkedDiscTurnsTheOtherWayOrTheSameWay) {
    for (const bool same : {false, true}) {
        ASSERT_TRUE(MakeDisc([&](TWordsDesc& d) {
            // Links the first disc to the second one, whose id and "mutex" are both 2;
            // "accept_good_state" then chooses whether it turns the same way or the opposite way.
            d.Sprites_Desc_States[0].sequence = 2;
            d.Sprites_Desc_States[0].accept_good_state = same;
            d.Sprites_Desc_States.push_back(SecondDisc());
        }));
        const float before = Sprite(1).m_fAngle;
        harness->drag(DiscDragPoint(135), DiscDragPoint(175), 8);  // +40 degrees, then the settle back
        const float turned = Sprite(1).m_fAngle - before;
        EXPECT_NEAR(turned, same ? DiscRadians(40) : -DiscRadians(40), 0.02f) << same;
        // The dragged disc goes from 130 back to 90, being less than half a step away. The linked
        // one stands at 130 or at 50 and must end on 90 too.
        harness->frames(kDiscSettleFrames);
        EXPECT_NEAR(Sprite(1).m_fAngle, DiscRadians(90), 0.02f) << "snapped with every sprite";
    }
}

// Calls CheckSolution directly on boards built at the wanted angle, so no settling can move the
// disc off the boundary under test.
TEST_F(RotateDiscTest, TheToleranceIsStrictForTheAngleTestsAndWideForTheFaceTest) {
    // need_angle 10 against an angle of 0: exactly the tolerance ("max_count" 10).
    struct Case {
        const char* name;
        set_k_fixture::Edit variant;
        bool right;
    };
    const Case cases[] = {
        {"angles", [](TWordsDesc&) {}, false},
        {"angles and faces", [](TWordsDesc& d) { d.iterations_matrix = "x", d.type_no_demo = true; }, true},
        {"staged", [](TWordsDesc& d) { d.CheckButtonNeed = true; }, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(MakeDisc([&](TWordsDesc& d) {
            d.max_count = 10;
            d.Sprites_Desc_States[0].first_angle = 0;
            d.Sprites_Desc_States[0].need_angle = 10;
            // Applied last, so a case can pick its solution test on top of the shared tolerance
            // and angles.
            c.variant(d);
        }));
        EXPECT_EQ(game->CheckSolution(), c.right) << c.name;
    }
    // No wrapping: 359 degrees does not match 0; 4.9 does, 5 does not (the default tolerance).
    ASSERT_TRUE(MakeDisc([](TWordsDesc& d) { d.Sprites_Desc_States[0].first_angle = 0; }));
    // All three angles run on one board, in this order on purpose: the match at 4.9 sets the right
    // image, and the miss at 5.0 shows that a failed test puts the plain one back.
    for (const auto& [degrees, right] : {std::pair{359.0f, false}, std::pair{4.9f, true}, std::pair{5.0f, false}}) {
        // Written straight into the sprite, because a drag would end in a settle on a multiple of
        // 90 degrees.
        Sprite(0).m_fAngle = DiscRadians(degrees);
        EXPECT_EQ(game->CheckSolution(), right) << degrees;
        EXPECT_EQ(Sprite(0).m_nImage, right ? CGameRotateDisc::kRight : CGameRotateDisc::kPlain);
    }
}

TEST_F(RotateDiscTest, TheStagedTestAdvancesWhenTheDiscIsHoveredInPlace) {
    ASSERT_TRUE(MakeDisc([](TWordsDesc& d) {
        d.CheckButtonNeed = true;
        d.Sprites_Desc_States[0].first_angle = 0;
        // The angles wanted stage by stage. The first entry becomes "need_angle" at the start, and
        // passing a stage loads the next one.
        d.Sprites_Desc_States[0].floats = {0, 90};
        TSpriteStates indicator;
        indicator.id = CGameRotateDisc::kIndicatorId;
        indicator.position = {0, 200};
        indicator.user_sound1 = "disc_stage";
        indicator.States = {"disc_lamp", "disc_lamp", "disc_lamp2", "disc_lamp3"};
        d.Sprites_Desc_States.push_back(indicator);
    }));
    EXPECT_EQ(Sprite(0).need_angle, 0);
    // The disc already stands on 0, the angle of the first stage, so moving the pointer over it is
    // enough and no click is made.
    harness->move(set_k_fixture::kOriginX + kDisc.x + 10, set_k_fixture::kOriginY + kDisc.y + 10);
    EXPECT_EQ(game->m_nStage, 1) << "the hover ran the test";
    EXPECT_EQ(Sprite(0).need_angle, 90);
    EXPECT_EQ(Sprite(1).m_nImage, 2) << "the indicator stepped";
    EXPECT_EQ(CountSound(*harness, "disc_stage"), 1);
    Sprite(0).m_fAngle = DiscRadians(90);
    // No entry follows 90, so a match here solves the game instead of moving to another stage.
    EXPECT_TRUE(game->CheckSolution()) << "the last stage";
}

TEST_F(RotateDiscTest, TheButtonsTurnTheSelectedDiscAndItsGroup) {
    // Shared by both boards below. The resulting sprite order is 0 and 1 for the discs, 2 for the
    // step button, 3 for the hold button and 4 for the target button.
    auto buttons = [](TWordsDesc& d) {
        d.iterations_matrix = "buttons";
        d.trap_anim = "press";
        // Puts the disc with "mutex" 2 into the first disc's group, so a button turn of the first
        // carries the second along.
        d.Sprites_Desc_States[0].vector_int = {2};
        d.Sprites_Desc_States.push_back(SecondDisc());
        TSpriteStates step;
        step.mutex = CGameRotateDisc::kStepButton;
        step.speed = 90;
        step.position = {0, 200};
        step.user_sound3 = "disc_button";
        step.States = {"disc_button"};
        d.Sprites_Desc_States.push_back(step);
        // The other two buttons are copies of the step button, so they share its picture and
        // sound, and the target button also keeps its 90 degrees.
        TSpriteStates hold = step;
        hold.mutex = CGameRotateDisc::kHoldButton;
        hold.speed = 2;
        hold.position = {60, 200};
        d.Sprites_Desc_States.push_back(hold);
        TSpriteStates target = step;
        target.mutex = CGameRotateDisc::kTargetButton;
        target.position = {120, 200};
        d.Sprites_Desc_States.push_back(target);
    };
    ASSERT_TRUE(MakeDisc(buttons));
    ClickAt({0, 200});
    EXPECT_EQ(game->m_nMode, CGameRotateDisc::kIdle) << "no disc selected";
    // A selection is needed before the step button does anything; 90 is the angle the disc has at
    // this moment.
    ClickDisc(kDisc, 90);
    EXPECT_EQ(game->m_pLastSprite, &Sprite(0));
    ClickAt({0, 200});
    ASSERT_EQ(game->m_nMode, CGameRotateDisc::kStepTurn);
    // Long enough for the turn to end, from 90 to 180 degrees for both discs.
    harness->frames(60);
    EXPECT_NEAR(Sprite(0).m_fAngle, DiscRadians(180), 0.02f);
    EXPECT_NEAR(Sprite(1).m_fAngle, DiscRadians(180), 0.02f) << "mutex 2 is in the disc's group";

    // The hold button: 2 degrees in every update while held, not scaled by the frame time.
    const float before = Sprite(0).m_fAngle;
    // A drag from a point to itself keeps the button pressed without moving the pointer off it.
    // The 22 degrees gained are less than half a step of 90, so the release returns the disc to
    // 180.
    harness->drag(set_k_fixture::OnScreen({60, 200}), set_k_fixture::OnScreen({60, 200}), 10);
    EXPECT_EQ(game->m_nMode, CGameRotateDisc::kIdle);
    EXPECT_NEAR(Sprite(0).m_fAngle, before, 0.02f) << "22 degrees snapped back to the step";

    // The target button: "paint" 0 picks one of the ids 1 to 3; a missing id only toggles the scale.
    ClickAt({120, 200});
    EXPECT_EQ(game->m_nMode, CGameRotateDisc::kStepTurn);
    // The choice is not fixed, so either disc is accepted.
    EXPECT_TRUE(game->m_pLastSprite == &Sprite(0) || game->m_pLastSprite == &Sprite(1));
    EXPECT_FLOAT_EQ(Sprite(4).m_fScale, 1.2f);
    ASSERT_TRUE(MakeDisc([&](TWordsDesc& d) {
        buttons(d);
        // Neither disc has the id 7, so no turn starts and nothing gets selected, yet the button
        // still changes its scale.
        d.Sprites_Desc_States[4].paint = 7;
    }));
    ClickAt({120, 200});
    EXPECT_EQ(game->m_nMode, CGameRotateDisc::kIdle);
    EXPECT_EQ(game->m_pLastSprite, nullptr);
    EXPECT_FLOAT_EQ(Sprite(4).m_fScale, 1.2f);
}

TEST_F(RotateDiscTest, TwoDiscsClickedInTurnSwapTheirFacesAtOnce) {
    ASSERT_TRUE(MakeDisc([](TWordsDesc& d) {
        d.iterations_matrix = "buttons";
        d.Sprites_Desc_States.push_back(SecondDisc());
        d.Sprites_Desc_States[0].brush = 1;
        d.Sprites_Desc_States[1].brush = 2;
        // Two steps of 90 degrees, so the discs differ in angle as well as in face and the
        // exchange of both can be seen.
        d.Sprites_Desc_States[1].first_angle = 2;
        d.Sprites_Desc_States[1].move_sound = "disc_swap";
    }));
    // No frames are run between the second click and the checks, which shows that the swap is not
    // animated. Angles go along with faces: the first disc goes from 90 to 180 and the second from
    // 180 to 90.
    ClickDisc({200, 100}, 180);
    ClickDisc(kDisc, 90);
    EXPECT_EQ(Sprite(0).brush, 2);
    EXPECT_EQ(Sprite(1).brush, 1);
    EXPECT_NEAR(Sprite(0).m_fAngle, DiscRadians(180), 1e-5f);
    EXPECT_NEAR(Sprite(1).m_fAngle, DiscRadians(90), 1e-5f);
    EXPECT_EQ(CountSound(*harness, "disc_swap"), 1);
    EXPECT_EQ(game->m_pLastSprite, nullptr);
}

TEST_F(RotateDiscTest, TheSelectionRulesMoveOrDropTheSelection) {
    // Disc 1 is clicked twice, then disc 2: with "back_translate_4" every click selects the disc
    // clicked, the selected one too; with "back_translate_5" only a click on another
    // disc moves the selection; with neither the second click drops it and the third selects.
    struct Case {
        const char* rule;
        bool firstKeptAfterSecondClick;
    };
    for (const Case& c : {Case{"back_translate_4", true}, Case{"back_translate_5", false}, Case{"", false}}) {
        const std::string rule = c.rule;
        ASSERT_TRUE(MakeDisc([&](TWordsDesc& d) {
            d.iterations_matrix = "buttons";
            if (rule == "back_translate_4") d.back_translate_4 = "select";
            if (rule == "back_translate_5") d.back_translate_5 = "select";
            d.Sprites_Desc_States.push_back(SecondDisc());
            // Different faces, so that a swap would show in the check at the end of the loop.
            d.Sprites_Desc_States[0].brush = 1;
            d.Sprites_Desc_States[1].brush = 2;
            d.Sprites_Desc_States[1].first_angle = 2;
        }));
        ClickDisc(kDisc, 90);
        EXPECT_EQ(game->m_pLastSprite, &Sprite(0)) << c.rule;
        ClickDisc(kDisc, 90);
        EXPECT_EQ(game->m_pLastSprite, c.firstKeptAfterSecondClick ? &Sprite(0) : nullptr) << c.rule;
        // With "back_translate_4" the first disc is still selected here, so this click would swap
        // faces without that rule. In the other two cases nothing is selected any more and the
        // click starts a new selection.
        ClickDisc({200, 100}, 180);
        EXPECT_EQ(game->m_pLastSprite, &Sprite(1)) << c.rule;
        EXPECT_EQ(Sprite(0).brush, 1) << c.rule << ": no face swap";
    }
}

TEST_F(RotateDiscTest, TheSkipTurnsEveryDiscToItsAngleAndWithoutASpeedLandsThereAtOnce) {
    for (const float speed : {3.0f, 0.0f}) {
        ASSERT_TRUE(MakeDisc([&](TWordsDesc& d) { d.coeff_swap = speed; }));
        // False means that the skip has started a turn and the game is not finished yet; the
        // frames that follow complete it.
        EXPECT_FALSE(game->Skip());
        ASSERT_EQ(game->m_nMode, CGameRotateDisc::kSkipTurn);
        harness->frame();
        // After one frame at speed 3 the disc has turned 0.05 of its 1.57 radians. Without a speed
        // it has already landed, so there is no turning to check.
        if (speed > 0) EXPECT_GT(Sprite(0).m_fAngle, 0.5f) << "turning";
        EXPECT_GE(FramesUntilClosed(*harness), 0) << speed;
    }
    // With "show_skip" off there is no turn to wait for, and Skip answers true at once.
    ASSERT_TRUE(MakeDisc([](TWordsDesc& d) { d.show_skip = false; }));
    EXPECT_TRUE(game->Skip());
}

TEST_F(RotateDiscTest, ASlowSkipTurnAtAHighFrameRateTurnsAllTheWay) {
    // "coeff_swap" 0.05: the quarter turn home takes about 31 s, 7,500 frames at 240 a second.
    ASSERT_TRUE(MakeDisc([](TWordsDesc& d) { d.coeff_swap = 0.05f; }));
    EXPECT_FALSE(game->Skip());
    // 7,000 frames at 240 a second are 29.2 s, which turn the disc by 1.46 of the 1.57 radians and
    // leave about 0.11.
    harness->frames(7000, 1.0f / 240.0f);
    ASSERT_NE(harness->game(), nullptr) << "the skip ended before the disc stood on its angle";
    EXPECT_EQ(game->m_nMode, CGameRotateDisc::kSkipTurn) << "still turning after 29 s";
    EXPECT_NEAR(Sprite(0).m_fAngle, DiscRadians(90) - 0.05f * 7000.0f / 240.0f, 0.02f);
    // The remaining 0.11 radians take about 2.3 s, some 540 frames even at 240 a second, so 900
    // leave room.
    EXPECT_GE(FramesUntilClosed(*harness, 900), 0) << "the skip ends once the disc stands on its angle";
}

TEST_F(RotateDiscTest, TheFirst700MsTakeNoInput) {
    // Two frames are about 33 ms, so the drag begins well inside the wait.
    ASSERT_TRUE(MakeDisc({}, 2));
    DragBy(-90);
    EXPECT_EQ(game->m_nMode, CGameRotateDisc::kIdle);
    EXPECT_NEAR(Sprite(0).m_fAngle, DiscRadians(90), 1e-5f);
}

TEST_F(RotateDiscTest, TheStateTextHoldsEveryAngleWithTheRowFirstInTheButtonVariant) {
    ASSERT_TRUE(MakeDisc());
    EXPECT_EQ(State(), "<Serialize><float_array size=\"1\"><param>1.57079637</param></float_array></Serialize>");
    ASSERT_TRUE(MakeDisc([](TWordsDesc& d) {
        d.iterations_matrix = "buttons";
        // The second number becomes the disc's "brush", which the button variant saves ahead of
        // the angles as the row.
        d.Sprites_Desc_States[0].icon_position = {2, 3};
        d.Sprites_Desc_States.push_back(SecondDisc());
    }));
    EXPECT_EQ(Sprite(0).brush, 3);
    EXPECT_EQ(State(), "<Serialize><float_array size=\"3\"><param>3</param><param>1.57079637</param>"
                       "<param>1.57079637</param></float_array></Serialize>");
    // The first value is the row and the next is the angle of the first disc; there is none for
    // the second disc, which keeps its 90 degrees.
    EXPECT_TRUE(game->LoadState("<Serialize><float_array size=\"2\"><param>2</param><param>0.5</param>"
                                "</float_array></Serialize>"));
    EXPECT_EQ(Sprite(0).brush, 2);
    EXPECT_FLOAT_EQ(Sprite(0).m_fAngle, 0.5f);
    EXPECT_NEAR(Sprite(1).m_fAngle, DiscRadians(90), 1e-5f) << "a short text leaves the rest";
    EXPECT_FALSE(game->LoadState("<Serialize"));
    ExpectRestoredStateSavesAlike();
    // Discards the loaded values: the row comes from the description again and the angle from the
    // start step.
    game->Reset();
    EXPECT_EQ(Sprite(0).brush, 3);
    EXPECT_NEAR(Sprite(0).m_fAngle, DiscRadians(90), 1e-5f);
}

TEST_F(RotateDiscTest, ATurnedDiscIsDrawnAtItsAngle) {
    ASSERT_TRUE(MakeDisc([](TWordsDesc& d) { d.Sprites_Desc_States[0].first_angle = 0; }));
    harness->frame();
    // The picture is 32 units square. Turned a quarter about its top left corner it covers x 368
    // to 400 instead, so the same rectangle no longer matches.
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 400, 300, 432, 332)) << "unturned";
    Sprite(0).m_fAngle = DiscRadians(90);
    harness->frame();
    EXPECT_FALSE(DrawnQuadAt(harness->lastFrameDraws(), 400, 300, 432, 332)) << "turned a quarter";
}

}  // namespace

namespace {

TEST_F(RotateDiscTest, CheckersWantListedAnglesOfTheirDiscsAndTheLastTestWantsEqualAngles) {
    ASSERT_TRUE(MakeDisc([](TWordsDesc& d) {
        d.type_no_demo = true;
        d.blink_mg_objects_particle = true;
        // The tolerance in degrees for the checkers, and a strict one: 171 is 9 away from 180 and
        // passes, 170 is exactly 10 away and fails.
        d.step = 10;
        TSpriteStates checker;
        checker.mutex = CGameRotateDisc::kChecker;
        checker.position = {0, 200};
        // Each pair is a disc id and the angle wanted of it. The unknown id is skipped and does
        // not make the checker fail, as the 180 case shows.
        checker.Points = {{99, 0}, {1, 180}};  // id 99 names no disc
        checker.States = {"disc_checker", "disc_checker", "disc_checker", "disc_checker_done"};
        d.Sprites_Desc_States.push_back(checker);
    }));
    struct Case {
        float degrees;
        bool right;
    };
    for (const Case c : {Case{180, true}, Case{171, true}, Case{170, false}, Case{0, false}}) {
        Sprite(0).m_fAngle = DiscRadians(c.degrees);
        EXPECT_EQ(game->CheckSolution(), c.right) << c.degrees;
        // The checker shows its own result, and the cases run on one board, so the miss at 170
        // also proves that the selected image is taken back.
        EXPECT_EQ(Sprite(1).m_nImage, c.right ? CGameRotateDisc::kSelected : CGameRotateDisc::kPlain) << c.degrees;
    }
    // Without "blink_mg_objects_particle": every disc within 0.1 radians of the first.
    ASSERT_TRUE(MakeDisc([](TWordsDesc& d) {
        d.type_no_demo = true;
        d.Sprites_Desc_States.push_back(SecondDisc());
    }));
    // Both discs stand near 90 degrees here, although a plain board wants 0: this test compares
    // the discs with each other and ignores "need_angle". The limit of 0.1 radians is about 5.7
    // degrees.
    Sprite(1).m_fAngle = Sprite(0).m_fAngle + 0.09f;
    EXPECT_TRUE(game->CheckSolution());
    Sprite(1).m_fAngle = Sprite(0).m_fAngle + 0.11f;
    EXPECT_FALSE(game->CheckSolution());
}

}  // namespace
