// Linked turning discs (150) on the harness: a click on disc 1 turns it and its linked disc 2 and
// wins; a click on disc 2 turns it alone; a turn at a known time that lands once within 1 of its
// target; the edge of a range turns back and the flip stays; links take their own step and sign; a
// disc listed twice; the 500 ms gate; a turn without speed; the state (position, (angle, 0)) with
// its golden text, restore and reset; the drawing turned by the angle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/set_i/LinkedDiscs.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetITurningFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using DiscsLayout = set_i_fixture::linked_discs::Layout;
using Disc = set_i_fixture::linked_discs::Disc;
constexpr int kDiscsType = 150;
constexpr float kQuarter = 1.5707964f;

class LinkedDiscsTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CRotationAround5* Make(const DiscsLayout& layout = {}, int frames = 50) {
        return play.Make(kDiscsType, set_i_fixture::linked_discs::Fixture(layout), frames);
    }
    // A key-down on the middle of the disc whose corner is the field point, as it stands turned,
    // then updates until every turn ended.
    void Turn(const engVector& at) {
        play.StepWithButton(TurnedMiddle(at), true);
        for (int i = 0; i < 200 && play.game->m_nGameState == CRotationAround5::kTurning; ++i)
            play.game->Update(MiniGameHarness::kFrame);
    }
    float Angle(size_t i) { return play.Sprite(i).m_fAngle; }
    // The field point whose piece middle (OnScreen adds half a piece) is the middle of the disc at
    // `at` turned clockwise by its angle about its corner.
    engVector TurnedMiddle(const engVector& at) {
        for (const TSpriteStates& sprite : play.game->words.Sprites_Desc_States)
            if (sprite.position == at) {
                const float c = std::cos(sprite.m_fAngle), s = std::sin(sprite.m_fAngle), half = 16;
                return {at.x + half * c - half * s - half, at.y + half * s + half * c - half};
            }
        return at;
    }
    set_i_test::SetIGame<CRotationAround5> play;
};

TEST_F(LinkedDiscsTest, DiscOneTurnsItsLinkAndWinsWhileDiscTwoTurnsAlone) {
    ASSERT_TRUE(Make());
    Turn({60, 0});
    EXPECT_FLOAT_EQ(Angle(0), 0.0f);
    EXPECT_NEAR(Angle(1), kQuarter / 2, 1e-5f);
    EXPECT_EQ(play.game->m_nGameState, CRotationAround5::kIdle);
    Turn({60, 0});  // disc 2 back off its wanted angle: 90 degrees
    Turn({0, 0});   // disc 1 to 90, disc 2 to 135: not won
    EXPECT_EQ(play.game->m_nGameState, CRotationAround5::kIdle);
    EXPECT_FALSE(play.Completed());

    ASSERT_TRUE(Make());
    play.harness->move(100, 700);
    const engVector disc1 = set_i_fixture::OnScreen({0, 0});
    play.harness->click(disc1.x, disc1.y);
    EXPECT_EQ(CountSound(*play.harness, "disc_press"), 1);
    EXPECT_EQ(play.Sprite(0).m_nImage, CRotationAround5::kImageTurning);
    for (int i = 0; i < 10 && !play.game->GetIsComplete(); ++i) play.harness->frame();
    ASSERT_EQ(play.harness->game(), play.game);
    EXPECT_TRUE(play.game->GetIsComplete());
    EXPECT_NEAR(Angle(0), kQuarter, 1e-5f);
    EXPECT_NEAR(Angle(1), kQuarter / 2, 1e-5f);
    EXPECT_EQ(play.Sprite(0).m_nImage, CRotationAround5::kImageNormal);
    EXPECT_TRUE(play.Completed());
    EXPECT_EQ(CountSound(*play.harness, "disc_win"), 1);
    EXPECT_GE(CountSound(*play.harness, "disc_move"), 1);
}

TEST_F(LinkedDiscsTest, ATurnRunsAtItsSpeedAndEndsOnItsTarget) {
    DiscsLayout layout;
    layout.discs = {{1, {0, 0}, 90, 90}};
    layout.discs[0].speed = 1.0f;  // 1 radian a second
    ASSERT_TRUE(Make(layout));
    play.StepWithButton({0, 0}, true);
    for (int i = 0; i < 30; ++i) play.game->Update(MiniGameHarness::kFrame);
    // The start frame sets the targets; each of the thirty after it turns by a frame's time.
    EXPECT_NEAR(Angle(0), 30 * MiniGameHarness::kFrame, 1e-4f);
    EXPECT_EQ(play.game->m_nGameState, CRotationAround5::kTurning);
    // The linear approach lands once it starts a frame within 1 of its target: after 35 frames
    // (0.583) it is 0.988 short, and the 36th lands it.
    for (int i = 0; i < 5; ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_NEAR(Angle(0), 35 * MiniGameHarness::kFrame, 1e-4f);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_FLOAT_EQ(Angle(0), kQuarter);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.game->m_nGameState, CRotationAround5::kSolved);
}

TEST_F(LinkedDiscsTest, AtTheEdgeOfItsRangeADiscTurnsBackAndTheFlipStays) {
    DiscsLayout layout;
    // From 180 in 0..180 by 90: 270 is outside, so it turns to 90, and then on to 0.
    layout.discs = {{1, {0, 0}, 90, 45, {}, 180, 0, 180}};
    ASSERT_TRUE(Make(layout));
    Turn({0, 0});
    EXPECT_NEAR(Angle(0), kQuarter, 1e-5f);
    EXPECT_TRUE(play.Sprite(0).active_factor);
    Turn({0, 0});
    EXPECT_NEAR(Angle(0), 0.0f, 1e-5f);
    EXPECT_TRUE(play.Sprite(0).active_factor) << "0 lies in the range: the direction is kept";
    Turn({0, 0});  // -90 is outside: back to +90, flipped again
    EXPECT_NEAR(Angle(0), kQuarter, 1e-5f);
    EXPECT_FALSE(play.Sprite(0).active_factor);
    // The range's ends count: from 90 by 90 in 0..180 reaches 180 exactly.
    Turn({0, 0});
    EXPECT_NEAR(Angle(0), 2 * kQuarter, 1e-5f);
    EXPECT_FALSE(play.Sprite(0).active_factor);
}

TEST_F(LinkedDiscsTest, LinksTakeTheirOwnStepAndTheLinksSignNotTheirDirection) {
    struct Case {
        const char* what;
        float linkY;
        bool linkedFlipped;
        float expected;  // disc 2 afterwards, degrees
    };
    for (const Case& c : {Case{"positive link", 1, false, 30}, Case{"zero counts as positive", 0, false, 30},
                          Case{"negative link", -1, false, -30}, Case{"direction ignored", 1, true, 30},
                          Case{"negative, direction ignored", -0.5f, true, -30}}) {
        SCOPED_TRACE(c.what);
        DiscsLayout layout;
        layout.discs = {{1, {0, 0}, 90, 0, {{2, c.linkY}}, 0, -360, 360},
                        {2, {60, 0}, 30, 0, {}, 0, -360, 360}};
        ASSERT_TRUE(Make(layout, 50));
        play.Sprite(1).active_factor = c.linkedFlipped;
        Turn({0, 0});
        EXPECT_NEAR(Angle(0), kQuarter, 1e-5f);
        EXPECT_NEAR(Angle(1), c.expected * static_cast<float>(M_PI) / 180.0f, 1e-5f);
    }
    // A link out of the linked disc's range flips its direction, which then gives the turn: from
    // "active_factor" set it turns by +30; from clear by -30 even though that leaves the range too.
    DiscsLayout layout;
    layout.discs = {{1, {0, 0}, 90, 0, {{2, -1}}, 0, -360, 360}, {2, {60, 0}, 30, 0, {}, 0, 0, 360}};
    for (const bool flipped : {true, false}) {
        ASSERT_TRUE(Make(layout));
        play.Sprite(1).active_factor = flipped;
        Turn({0, 0});
        EXPECT_NEAR(Angle(1), (flipped ? 30 : -30) * static_cast<float>(M_PI) / 180.0f, 1e-5f) << flipped;
        EXPECT_EQ(play.Sprite(1).active_factor, !flipped);
    }
    // A link naming no disc is passed over.
    layout.discs = {{1, {0, 0}, 90, 90, {{7, 1}, {2, 1}}}, {2, {60, 0}, 45, 45}};
    ASSERT_TRUE(Make(layout));
    Turn({0, 0});
    EXPECT_NEAR(Angle(1), kQuarter / 2, 1e-5f);
}

TEST_F(LinkedDiscsTest, ADiscListedTwiceLeavesTheListOncePerEntry) {
    DiscsLayout layout;
    layout.discs = {{1, {0, 0}, 90, 90, {{1, -1}}, 0, -360, 360}};
    ASSERT_TRUE(Make(layout));
    play.StepWithButton({0, 0}, true);
    ASSERT_EQ(play.game->m_TurnList.size(), 2u);
    EXPECT_NEAR(play.Sprite(0).m_fTargetAngle, -kQuarter, 1e-5f) << "the link's target was set last";
    for (int i = 0; i < 100 && play.game->m_nGameState == CRotationAround5::kTurning; ++i)
        play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.game->m_TurnList.empty());
    EXPECT_NEAR(Angle(0), -kQuarter, 1e-5f);
    EXPECT_EQ(play.game->m_nGameState, CRotationAround5::kIdle);
}

TEST_F(LinkedDiscsTest, InputWaitsMoreThan500Milliseconds) {
    ASSERT_TRUE(Make({}, 0));
    play.ExpectTakenOnlyAfter500Ms({60, 0}, [&] { return play.game->m_nGameState; },
                                   CRotationAround5::kIdle, CRotationAround5::kTurning);
    // Under the modal dialog nothing turns.
    ASSERT_TRUE(Make());
    play.harness->showModal();
    play.StepWithButton({60, 0}, true);
    EXPECT_EQ(play.game->m_nGameState, CRotationAround5::kIdle);
}

TEST_F(LinkedDiscsTest, ATurnWithoutSpeedEndsAtOnceWithOneLogLine) {
    DiscsLayout layout;
    layout.discs = {{1, {0, 0}, 90, 0, {}, 0, 0, 360, 0.0f}};
    ASSERT_TRUE(Make(layout));
    Turn({0, 0});
    Turn({0, 0});
    EXPECT_NEAR(Angle(0), 2 * kQuarter, 1e-5f);
    EXPECT_EQ(set_i_test::LogLinesWith(*play.harness, "no speed", "a disc's turn"), 1);
}

TEST_F(LinkedDiscsTest, TheStateIsEachPositionThenTheAngleAndRestoresAndResets) {
    DiscsLayout layout;
    layout.discs = {{1, {100, 100}, 90, 180, {{2, 1}}}, {2, {200, 100}, 45, 180}};
    ASSERT_TRUE(Make(layout));
    play.StepWithButton({100, 100}, true);
    // A save while the turn runs ends it first.
    const std::optional<std::string> text = play.game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"4\">" + PointXml("100", "100") +
                                       PointXml("1.57079637", "0") + PointXml("200", "100") +
                                       PointXml("0.785398185", "0") + "</eng_vec_array></Serialize>");
    play.game->Update(MiniGameHarness::kFrame);
    const MiniGameTexts saved = play.harness->save();
    auto* restored = dynamic_cast<CRotationAround5*>(play.harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    play.game = restored;
    EXPECT_NEAR(Angle(0), kQuarter, 1e-6f);
    EXPECT_NEAR(Angle(1), kQuarter / 2, 1e-6f);
    EXPECT_EQ(play.harness->save(), saved);
    EXPECT_FALSE(restored->LoadState("garbage"));
    EXPECT_FALSE(restored->LoadState(nullptr));
    // Fewer entries than records: the records they reach take them.
    EXPECT_TRUE(restored->LoadState(set_i_test::VectorsText({{7, 8}, {0, 0}, {9, 9}}).c_str()));
    EXPECT_EQ(play.Sprite(0).position, (engVector{7, 8}));
    EXPECT_EQ(play.Sprite(1).position, (engVector{9, 9}));
    EXPECT_NEAR(Angle(1), kQuarter / 2, 1e-6f);
    restored->Reset();
    EXPECT_EQ(play.Sprite(0).position, (engVector{100, 100}));
    EXPECT_EQ(Angle(0), 0.0f);
    EXPECT_EQ(Angle(1), 0.0f);
    EXPECT_EQ(restored->m_nGameState, CRotationAround5::kIdle);
}

TEST_F(LinkedDiscsTest, EachDiscIsDrawnTurnedByItsAngle) {
    ASSERT_TRUE(Make());
    Turn({60, 0});
    Turn({60, 0});  // disc 2 at 90 degrees
    play.Sprite(1).visible = false;
    const std::vector<RecordedDraw> drawn = play.Drawn();
    // Disc 1 upright at its corner; disc 2 turned a quarter about its corner (hot spot), whatever
    // "visible" says.
    const float x1 = set_i_fixture::kOriginX, y = set_i_fixture::kOriginY, x2 = x1 + 60;
    EXPECT_TRUE(DrawnQuadAt(drawn, x1, y, x1 + 32, y + 32));
    EXPECT_TRUE(DrawnQuadAt(drawn, x2 - 32, y, x2, y + 32)) << "a quarter turn clockwise about the corner";
    EXPECT_FALSE(DrawnQuadAt(drawn, x2, y, x2 + 32, y + 32));
    EXPECT_EQ(play.DrawsOf("disc_plain"), 2);
}

}  // namespace
