// The two discs pairing tokens (222) on the harness: three clicks on disc B pair the rest and win;
// a quarter turn takes four updates whatever their time; the pair aligned at the start is solved by
// the reset and its shutter opens after the first turn; a wrong pair keeps its look until the next
// click; exactly four solved pairs win; missing discs and discs without a step; the state text of
// the visible tokens, never read back; the tokens drawn at their disc's angle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/set_g/RotationAround14.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/minigames/set_g/SetGTexts.h"

namespace {

constexpr int kPairsType = 222;
constexpr float kPairsQuarter = 1.5707964f;
const engVector kPairsDiscAAt = rotation_around14_fixture::kDiscAAt;
const engVector kPairsDiscBAt = rotation_around14_fixture::kDiscBAt;

class RotationAround14Test : public SetGGameTest<CRotationAround_14> {
protected:
    CRotationAround_14* Make(const rotation_around14_fixture::Layout& layout = {}) {
        return MakeGame(kPairsType, rotation_around14_fixture::Fixture(layout));
    }
    TSpriteStates& DiscA() { return Sprite(2000); }
    TSpriteStates& DiscB() { return Sprite(1000); }
    // The press (one frame) on the disc; the pointer then moves away (a frame).
    void ClickDisc(const engVector& at) { PressOn(at); }
    void Settle() {
        for (int frames = 0; frames < 120 && game->m_nPhase != CRotationAround_14::kWaiting &&
                             game->m_nPhase != CRotationAround_14::kSolved;
             ++frames)
            harness->frame();
    }
};

TEST_F(RotationAround14Test, ThreeClicksOnDiscBPairTheRestAndWin) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(Sprite(4).brush, CRotationAround_14::kRowSolved) << "aligned at the start";
    const int opened = CountSound(*harness, "pair_shutter_moves");
    for (int click = 1; click <= 3; ++click) {
        ClickDisc(kPairsDiscBAt);
        Settle();
        EXPECT_EQ(Sprite(click).brush, CRotationAround_14::kRowSolved) << click;
        EXPECT_EQ(Sprite(10 + click).brush, CRotationAround_14::kRowSolved) << click;
        EXPECT_EQ(Sprite(20 + click).position.x, 450) << "its shutter opened";
        if (click < 3) EXPECT_EQ(game->m_nPhase, CRotationAround_14::kWaiting) << click;
    }
    EXPECT_EQ(game->m_nPhase, CRotationAround_14::kSolved);
    EXPECT_EQ(CountSound(*harness, "pair_press"), 3);
    EXPECT_EQ(CountSound(*harness, "pair_shutter_moves"), opened + 3);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(RotationAround14Test, AQuarterTurnTakesFourUpdatesWhateverTheirTime) {
    for (const float dt : {1.0f / 60.0f, 1.0f / 20.0f}) {
        ASSERT_TRUE(Make());
        const engVector at = set_g_fixture::OnScreen(kPairsDiscBAt);
        PressFrame(*harness, at.x, at.y);  // the targets
        harness->move(100, 700);
        EXPECT_NEAR(DiscB().m_fAngle, kPairsQuarter / 4, 1e-5f) << dt;
        EXPECT_NEAR(DiscA().m_fAngle, -kPairsQuarter / 4, 1e-5f) << dt;
        EXPECT_NEAR(Sprite(1).m_fAngle, kPairsQuarter - kPairsQuarter / 4, 1e-5f) << "token 1 on disc A";
        harness->frames(2, dt);
        EXPECT_EQ(game->m_nPhase, CRotationAround_14::kTurning) << dt;
        harness->frame(dt);
        EXPECT_EQ(game->m_nPhase, CRotationAround_14::kShutters) << dt;
        EXPECT_NEAR(DiscB().m_fAngle, kPairsQuarter, 1e-5f);
        EXPECT_NEAR(DiscA().m_fAngle, 3 * kPairsQuarter, 1e-5f) << "wrapped into [0, 2 pi)";
    }
}

TEST_F(RotationAround14Test, TheStartPairOpensItsShutterAfterTheFirstTurnAndAWrongPairWaitsForTheNextClick) {
    ASSERT_TRUE(Make());
    EXPECT_TRUE(Sprite(24).active_factor);
    EXPECT_EQ(Sprite(24).position.x, 400) << "not before a turn";
    ClickDisc(kPairsDiscAAt);  // A back a quarter, B half a turn: tokens 1 (A) and 12 (B) meet
    Settle();
    EXPECT_EQ(Sprite(24).position.x, 450);
    EXPECT_EQ(Sprite(1).brush, CRotationAround_14::kRowWrong);
    EXPECT_EQ(Sprite(12).brush, CRotationAround_14::kRowWrong);
    EXPECT_EQ(Sprite(4).brush, CRotationAround_14::kRowSolved) << "a solved token keeps its look";
    harness->frames(30);
    EXPECT_EQ(Sprite(1).brush, CRotationAround_14::kRowWrong);
    ClickDisc(kPairsDiscBAt);
    EXPECT_EQ(Sprite(1).brush, CRotationAround_14::kRowNormal) << "cleared by the click";
    EXPECT_EQ(Sprite(12).brush, CRotationAround_14::kRowNormal);
}

TEST_F(RotationAround14Test, OnlyExactlyFourSolvedPairsWin) {
    rotation_around14_fixture::Layout three;
    three.tokensB = {270, 180, 90};  // token 14 is missing: its pair never forms
    ASSERT_TRUE(Make(three));
    for (int click = 0; click < 3; ++click) {
        ClickDisc(kPairsDiscBAt);
        Settle();
    }
    EXPECT_EQ(game->m_nPhase, CRotationAround_14::kWaiting) << "three pairs";
    for (const int solved : {3, 5, 4}) {
        rotation_around14_fixture::Layout five;
        five.tokensA = {90, 180, 270, 0, 45};
        ASSERT_TRUE(Make(five));
        for (int id = 1; id <= 5; ++id) Sprite(id).brush = id <= solved ? CRotationAround_14::kRowSolved : 1;
        EXPECT_EQ(game->CountSolvedPairs(), solved == 4) << solved;
    }
}

TEST_F(RotationAround14Test, MissingDiscsTurnNothingAndADiscWithoutAStepArrivesAtOnce) {
    rotation_around14_fixture::Layout open;
    open.withDiscA = false;
    ASSERT_TRUE(Make(open));
    ClickDisc(kPairsDiscBAt);
    harness->frame();
    EXPECT_EQ(game->m_nPhase, CRotationAround_14::kWaiting);
    EXPECT_FLOAT_EQ(DiscB().m_fAngle, 0.0f);
    EXPECT_EQ(LogLinesWith("1000 and 2000"), 1);

    for (const int steps : {0, -8}) {
        rotation_around14_fixture::Layout still;
        still.steps = steps;
        ASSERT_TRUE(Make(still));
        ClickDisc(kPairsDiscBAt);  // the move away's update brings both there
        EXPECT_NEAR(DiscB().m_fAngle, kPairsQuarter, 1e-5f) << steps;
        EXPECT_EQ(game->m_nPhase, CRotationAround_14::kShutters) << steps;
    }
}

TEST_F(RotationAround14Test, TheStateListsTheVisibleTokensOfDiscAAndIsNeverRead) {
    rotation_around14_fixture::Layout layout;
    ASSERT_TRUE(Make(layout));
    Sprite(3).visible = false;
    const MiniGameTexts saved = harness->save();
    EXPECT_EQ(RawStateText(saved.texts[0]),
              "<Serialize><int_array size=\"3\"><param>1</param><param>2</param><param>4</param></int_array></Serialize>");
    EXPECT_FALSE(game->LoadState(saved.texts[0].c_str()));
    ClickDisc(kPairsDiscBAt);
    Settle();
    harness->reset();
    EXPECT_FLOAT_EQ(DiscB().m_fAngle, 0.0f);
    EXPECT_EQ(Sprite(1).brush, CRotationAround_14::kRowNormal);
    EXPECT_EQ(Sprite(21).position.x, 400) << "the shutter closed again";
    EXPECT_EQ(Sprite(4).brush, CRotationAround_14::kRowSolved);
}

TEST_F(RotationAround14Test, TokensAreDrawnAtTheirDiscsAngle) {
    ASSERT_TRUE(Make());
    ::Sprite* picture = game->GetSpriteImage(&Sprite(4));
    ASSERT_TRUE(picture);
    harness->frame();
    // Tokens 1, 3, 11 and 13 at 90 and 270 degrees stand upright, 2 and 12 at 180 across (the solved
    // pair shows its own picture).
    int across = 0, upright = 0;
    for (const engVector& extent : SpriteQuadExtents(*harness, picture)) {
        across += std::fabs(extent.x - 64) < 0.5f && std::fabs(extent.y - 32) < 0.5f;
        upright += std::fabs(extent.x - 32) < 0.5f && std::fabs(extent.y - 64) < 0.5f;
    }
    EXPECT_GT(across, 0);
    EXPECT_EQ(upright, 2 * across);
}

}  // namespace
