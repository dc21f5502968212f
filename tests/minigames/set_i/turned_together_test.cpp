// Pieces and switches turned together (137) on the harness: a piece turned onto its right angle and
// a switch moved to its wanted state win; a turn at a known time and its links, a linked turn of a
// fraction of a degree; the right-angle test across the seam; switch states, their links and the
// mended "sequence" of 0; no clicks during a turn or in the first 500 ms; the skip and a skip
// without speed; the state (every angle, a turn first ended), its restore and the reset; the
// drawing turned by the angle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/set_i/TurnedTogether.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetITurningFixtures.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using SwitchLayout = set_i_fixture::pieces_switches::Layout;
using SwitchRecord = set_i_fixture::pieces_switches::Record;
constexpr int kSwitchType = 137;
constexpr float kSwitchDegree = 3.1415927f / 180.0f;

class TurnPiecesAndSwitchesTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CRotateObject* Make(const SwitchLayout& layout = {}, int frames = 50) {
        return play.Make(kSwitchType, set_i_fixture::pieces_switches::Fixture(layout), frames);
    }
    // A key-down on the record whose corner is the field point (as it stands turned), then updates
    // of the game alone until its turn has ended.
    void Press(const engVector& at) {
        engVector middle = at;
        for (const TSpriteStates& sprite : play.game->words.Sprites_Desc_States)
            if (sprite.position == at) {
                const float c = std::cos(sprite.m_fAngle), s = std::sin(sprite.m_fAngle);
                middle = {at.x + 16 * c - 16 * s - 16, at.y + 16 * s + 16 * c - 16};
            }
        play.StepWithButton(middle, true);
        for (int i = 0; i < 400 && play.game->m_nGameState == CRotateObject::kTurning; ++i)
            play.game->Update(MiniGameHarness::kFrame);
    }
    set_i_test::SetIGame<CRotateObject> play;
};

TEST_F(TurnPiecesAndSwitchesTest, APieceOnItsRightAngleAndASwitchInItsWantedStateWin) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(play.Sprite(0).m_nImage, CRotateObject::kImageNormal);
    Press({0, 0});
    EXPECT_EQ(CountSound(*play.harness, "piece_rotate"), 1);
    EXPECT_NEAR(play.Sprite(0).m_fAngle, 90 * kSwitchDegree, 1e-5);
    EXPECT_EQ(play.Sprite(0).m_nImage, CRotateObject::kImageRight);
    EXPECT_EQ(play.Sprite(2).m_nImage, CRotateObject::kImageRight) << "the indicator watching piece 1";
    EXPECT_EQ(play.game->m_nGameState, CRotateObject::kWaiting) << "the switch is not yet wanted";
    Press({60, 0});
    EXPECT_EQ(CountSound(*play.harness, "sw_press"), 1);
    EXPECT_EQ(play.Sprite(1).brush, 2);
    EXPECT_EQ(play.Sprite(1).m_nImage, CRotateObject::kLookRight);
    EXPECT_EQ(play.game->m_nGameState, CRotateObject::kSolved);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.game->GetIsComplete());
    // A turn more leaves the right angle: the indicator goes dark.
    play.game->m_nGameState = CRotateObject::kWaiting;
    Press({0, 0});
    EXPECT_EQ(play.Sprite(2).m_nImage, CRotateObject::kImageNormal);
}

TEST_F(TurnPiecesAndSwitchesTest, ATurnRunsAtItsSpeedTakesItsLinksAndTakesNoClickMeanwhile) {
    SwitchLayout layout;
    // Piece 1 turns piece 2 by -45 degrees with it; both at 1 radian a second.
    layout.records = {{1, 1, {0, 0}, {90}, {{2, -45}}, 0, 1.0f}, {2, 2, {60, 0}, {315}, {}, 0, 1.0f}};
    ASSERT_TRUE(Make(layout));
    play.StepWithButton({0, 0}, true);
    EXPECT_EQ(play.Sprite(1).m_nImage, CRotateObject::kImageTurning);
    for (int i = 0; i < 30; ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_NEAR(play.Sprite(0).m_fAngle, 0.5f, 1e-4);
    EXPECT_NEAR(play.Sprite(1).m_fAngle, -0.5f, 1e-4) << "each at its own speed toward its own target";
    // A click on piece 2 meanwhile is not taken.
    play.StepWithButton({60, 0}, true);
    EXPECT_NEAR(play.Sprite(1).m_fTargetAngle, -45 * kSwitchDegree, 1e-5);
    for (int i = 0; i < 100 && play.game->m_nGameState == CRotateObject::kTurning; ++i)
        play.game->Update(MiniGameHarness::kFrame);
    EXPECT_NEAR(play.Sprite(0).m_fAngle, 90 * kSwitchDegree, 1e-5);
    // Piece 2 at -45 is normalised into [-0.1, 2 pi - 0.1) by the win test: 315 degrees, right.
    EXPECT_NEAR(play.Sprite(1).m_fAngle, 315 * kSwitchDegree, 1e-4);
    EXPECT_EQ(play.game->m_nGameState, CRotateObject::kSolved);
}

TEST_F(TurnPiecesAndSwitchesTest, ALinkedTurnOfAFractionOfADegreeTurnsByAllOfIt) {
    // Piece 1 turns piece 2 by 22.5 degrees with it: four clicks bring piece 2 from 0 to its right
    // angle of 90 exactly, every one of them a whole 22.5.
    SwitchLayout layout;
    layout.records = {{1, 1, {0, 0}, {0}, {{2, 22.5f}}}, {2, 2, {60, 0}, {90}}};
    ASSERT_TRUE(Make(layout));
    for (int click = 1; click <= 4; ++click) {
        Press({0, 0});
        EXPECT_NEAR(play.Sprite(1).m_fAngle, 22.5f * click * kSwitchDegree, 1e-4) << "after click " << click;
    }
    EXPECT_EQ(play.Sprite(1).m_nImage, CRotateObject::kImageRight);
}

TEST_F(TurnPiecesAndSwitchesTest, ATurnEndsOnceItsLastStepLeavesLessThanAHundredthOfARadian) {
    // A "step" of 1 degree (0.01745 rad) at 1 radian a second: the first step of 1/60 leaves 0.0008,
    // and the angle approach puts the piece on its target in that frame.
    SwitchLayout layout;
    layout.records = {{1, 1, {0, 0}, {90}, {}, 0, 1.0f}};
    layout.step = 1;
    ASSERT_TRUE(Make(layout));
    play.StepWithButton({0, 0}, true);
    ASSERT_EQ(play.game->m_nGameState, CRotateObject::kTurning);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.game->m_nGameState, CRotateObject::kWaiting);
    EXPECT_NEAR(play.Sprite(0).m_fAngle, kSwitchDegree, 1e-6);
}

TEST_F(TurnPiecesAndSwitchesTest, ATurnOfAWholeCircleDownGlidesToItsEnd) {
    // Piece 1 turns piece 2 by -360 degrees with it, at 1 radian a second: a whole turn glides (the
    // angle approach would bring the angle back by a turn in every step and never end it).
    SwitchLayout layout;
    layout.records = {{1, 1, {0, 0}, {90}, {{2, -360}}, 0, 1.0f}, {2, 2, {60, 0}, {}, {}, 0, 1.0f}};
    ASSERT_TRUE(Make(layout));
    play.StepWithButton({0, 0}, true);
    ASSERT_EQ(play.game->m_nGameState, CRotateObject::kTurning);
    for (int i = 0; i < 30; ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_NEAR(play.Sprite(1).m_fAngle, -0.5f, 1e-4);
    for (int i = 0; i < 400 && play.game->m_nGameState == CRotateObject::kTurning; ++i)
        play.game->Update(MiniGameHarness::kFrame);
    EXPECT_NE(play.game->m_nGameState, CRotateObject::kTurning);
    EXPECT_NEAR(play.Sprite(1).m_fAngle, -2 * 3.1415927f, 1e-4);
}

TEST_F(TurnPiecesAndSwitchesTest, ARightAngleMatchesWithin02AfterTheShiftIntoMinus01To2PiMinus01) {
    struct Case {
        float angle;
        int right;  // degrees
        bool matches;
    };
    const Case cases[] = {{6.25f, 0, true},   {6.1f, 0, false},  {0.19f, 0, true},  {0.21f, 0, false},
                          {6.25f, 360, true}, {0.0f, 360, true}, {1.7f, 90, true},  {1.78f, 90, false},
                          {-0.09f, 0, true},  {-0.11f, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.angle) + " against " + std::to_string(c.right));
        SwitchLayout layout;
        layout.records = {{1, 1, {0, 0}, {c.right}}};
        ASSERT_TRUE(Make(layout, 1));
        play.Sprite(0).m_fAngle = c.angle;
        EXPECT_EQ(play.game->CheckSolved(), c.matches);
        EXPECT_EQ(play.Sprite(0).m_nImage, c.matches ? CRotateObject::kImageRight : CRotateObject::kImageNormal);
    }
    // A piece without right angles is left out of the win test.
    SwitchLayout layout;
    layout.records = {{1, 1, {0, 0}}};
    ASSERT_TRUE(Make(layout, 1));
    EXPECT_TRUE(play.game->CheckSolved());
}

TEST_F(TurnPiecesAndSwitchesTest, SwitchStatesRunOneToNMinusOneAndLinkedChangesWrapAsTheRulesSay) {
    struct Case {
        const char* what;
        int states, sequence;  // the switch's looks; 7 names with "sequence" 3 make n = 2
        int linkedFrom, change, linkedAfter;
        int after;  // the clicked switch
    };
    // The clicked switch (id 5) moves switch id 7 (n = 4: 13 names, "sequence" 3) by the change.
    const Case cases[] = {
        {"n = 2 keeps state 1", 2, 3, 1, 1, 2, 1},
        {"n = 3 steps to 2", 3, 3, 1, 1, 2, 2},
        {"a change to 0 gives n", 3, 3, 1, -1, 4, 2},
        {"below 0 gives 1", 3, 3, 1, -2, 1, 2},
        {"n or above gives 1", 3, 3, 1, 3, 1, 2},
        {"just below n stays", 3, 3, 1, 2, 3, 2},
        {"a \"sequence\" of 0 reads as 1: 10 names are 10 states", 3, 0, 1, 1, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SwitchLayout layout;
        SwitchRecord clicked{100, 5, {0, 0}, {}, {{7, static_cast<float>(c.change)}}};
        clicked.states = c.states;
        clicked.sequence = c.sequence;
        clicked.needState = 9;
        SwitchRecord linked{100, 7, {60, 0}};
        linked.states = 4;
        linked.firstState = c.linkedFrom;
        linked.needState = 9;
        layout.records = {clicked, linked};
        ASSERT_TRUE(Make(layout));
        Press({0, 0});
        EXPECT_EQ(play.Sprite(0).brush, c.after);
        EXPECT_EQ(play.Sprite(1).brush, c.linkedAfter);
    }
    EXPECT_EQ(set_i_test::LogLinesWith(*play.harness, "sequence", "reads as 1"), 1);
    // Each state shows its own looks: state 2, look 3 of "sequence" 3 is place 6.
    SwitchLayout layout;
    layout.records = {{100, 5, {0, 0}}};
    ASSERT_TRUE(Make(layout));
    play.harness->input().MoveTo(100, 700);
    Press({0, 0});
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.DrawsOf("sw_2_right"), 1);
}

TEST_F(TurnPiecesAndSwitchesTest, InputWaitsMoreThan500Milliseconds) {
    ASSERT_TRUE(Make({}, 0));
    play.ExpectTakenOnlyAfter500Ms({0, 0}, [&] { return play.game->m_nGameState; },
                                   CRotateObject::kWaiting, CRotateObject::kTurning);
}

TEST_F(TurnPiecesAndSwitchesTest, TheSkipTurnsEveryPieceToItsFirstRightAngleAndCompletes) {
    SwitchLayout layout;
    layout.records = {{1, 1, {0, 0}, {180, 90}, {}, 0, 2.0f}, {100, 5, {60, 0}}};
    ASSERT_TRUE(Make(layout));
    Press({0, 0});  // 90: right already, but the skip starts over from the reset
    EXPECT_FALSE(play.game->Skip());
    EXPECT_EQ(play.game->m_nGameState, CRotateObject::kSkipping);
    EXPECT_EQ(play.Sprite(0).m_fAngle, 0.0f);
    for (int i = 0; i < 30; ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_NEAR(play.Sprite(0).m_fAngle, 1.0f, 1e-4) << "half a second at 2 radians a second";
    EXPECT_EQ(play.Sprite(1).brush, 2);
    EXPECT_FALSE(play.game->GetIsComplete());
    for (int i = 0; i < 100 && !play.game->GetIsComplete(); ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.game->GetIsComplete());
    EXPECT_NEAR(play.Sprite(0).m_fAngle, 180 * kSwitchDegree, 1e-5);

    // Through the flow: the window closes within the cap; at no speed the turn ends at once.
    layout.records[0].speed = 0;
    ASSERT_TRUE(Make(layout));
    EXPECT_GE(play.harness->skip(), 0);
    EXPECT_EQ(set_i_test::LogLinesWith(*play.harness, "no speed", "skip turn"), 1);
    EXPECT_GE(FramesUntilClosed(*play.harness), 0);
}

TEST_F(TurnPiecesAndSwitchesTest, TheStateIsEveryAngleWithATurnFirstEndedAndARestoreChecksTheLooks) {
    SwitchLayout layout;
    layout.records[0].speed = 1.0f;
    ASSERT_TRUE(Make(layout));
    play.StepWithButton({0, 0}, true);
    play.game->Update(MiniGameHarness::kFrame);
    const std::optional<std::string> text = play.game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), "<Serialize><float_array size=\"3\"><param>1.57079637</param><param>0</param>"
                                   "<param>0</param></float_array></Serialize>");
    EXPECT_EQ(play.game->m_nGameState, CRotateObject::kWaiting);
    EXPECT_EQ(play.Sprite(0).m_nImage, CRotateObject::kImageRight);
    const MiniGameTexts saved = play.harness->save();
    auto* restored = dynamic_cast<CRotateObject*>(play.harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    play.game = restored;
    EXPECT_NEAR(play.Sprite(0).m_fAngle, 90 * kSwitchDegree, 1e-6);
    EXPECT_EQ(play.Sprite(0).m_nImage, CRotateObject::kImageRight) << "the restore checks the looks";
    EXPECT_EQ(play.Sprite(2).m_nImage, CRotateObject::kImageRight);
    EXPECT_EQ(play.harness->save(), saved);
    EXPECT_FALSE(restored->LoadState("garbage"));
    restored->Reset();
    EXPECT_EQ(play.Sprite(0).m_fAngle, 0.0f);
    EXPECT_EQ(play.Sprite(0).m_nImage, CRotateObject::kImageNormal);
    EXPECT_EQ(play.Sprite(1).brush, 1);
}

TEST_F(TurnPiecesAndSwitchesTest, APieceIsDrawnTurnedByItsAngle) {
    ASSERT_TRUE(Make());
    Press({0, 0});
    play.harness->input().MoveTo(100, 700);
    play.game->Update(MiniGameHarness::kFrame);
    const std::vector<RecordedDraw> drawn = play.Drawn();
    const float x = set_i_fixture::kOriginX, y = set_i_fixture::kOriginY;
    EXPECT_TRUE(DrawnQuadAt(drawn, x - 32, y, x, y + 32)) << "a quarter turn about its corner";
    EXPECT_EQ(play.DrawsOf("piece_right"), 1);
    EXPECT_EQ(play.DrawsOf("ind_on"), 1);
}

}  // namespace

namespace {

// A piece whose "speed" the data leaves out turns at 1 radian a second.
TEST(TurnPiecesAndSwitchesDefaults, APieceWithoutSpeedTurnsAtOneRadianASecond) {
    set_i_test::RegisterSetI();
    SwitchLayout layout;
    layout.records = {{1, 1, {0, 0}, {90}, {}, 0, 7.0f}};
    MiniGameFixture fixture = set_i_fixture::pieces_switches::Fixture(layout);
    std::string& description = fixture.files[template_fixture::kDescribedPath];
    const size_t at = description.find("<speed>7</speed>");
    ASSERT_NE(at, std::string::npos) << description;
    description.erase(at, std::string("<speed>7</speed>").size());
    set_i_test::SetIGame<CRotateObject> play;
    ASSERT_TRUE(play.Make(kSwitchType, fixture));
    play.StepWithButton({0, 0}, true);
    for (int i = 0; i < 30; ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_NEAR(play.Sprite(0).m_fAngle, 0.5f, 1e-4);
}

}  // namespace
