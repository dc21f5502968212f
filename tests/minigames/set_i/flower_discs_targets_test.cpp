// The flower discs with per-disc targets (141) on the harness: the right look and its hovered
// look, the angle test with "type_no_demo" and the full turn, the turned test of "CheckButtonNeed",
// a turn and a short exchange, the demonstration of "bonus_matrix" (a touch step with the clicked
// set-up, an empty script, a piece without a number, a second skip), and the state text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/set_i/FlowerDiscsTargets.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/CollectFlowerFixture.h"
#include "tests/minigames/harness/fixtures/SetICentreFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

constexpr int kFlowerTargetsType = 141;
// Indexes into the sprites, counted from 0, while the scripts of "bonus_matrix" name a disc by its
// number: "rotate:1" turns the sprite at index 0.
constexpr size_t kFlowerTargetsDisc1 = 0, kFlowerTargetsPetalA = 2, kFlowerTargetsPetalB = 3, kFlowerTargetsFixed = 4;

class FlowerDiscsTargetsTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CCollectFlower_3* Make(const std::function<void(TWordsDesc&)>& edit = {}) {
        return play.Make(kFlowerTargetsType, set_i_fixture::flower_targets::Fixture(edit), 50);
    }
    // Steps the game directly, without the harness's own frame, so that a test can stop on the
    // exact state each update leaves.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) play.game->Update(MiniGameHarness::kFrame);
    }
    int Look(size_t i) { return play.Sprite(i).m_nImage; }
    set_i_test::SetIGame<CCollectFlower_3> play;
};

TEST_F(FlowerDiscsTargetsTest, RightPetalsShowLook4AndLook5WhileHovered) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(Look(kFlowerTargetsFixed), CCollectFlower_3::kImageRight);
    EXPECT_EQ(Look(kFlowerTargetsPetalA), CCollectFlower::kImageNormal);
    // The fixed petal stands a quarter turn round disc 1, so this point lies on it.
    const engVector at = collect_flower_fixture::PetalPoint({100, 100}, 3.1415927f / 2);
    play.harness->move(at.x, at.y);
    play.harness->frame();
    EXPECT_EQ(Look(kFlowerTargetsFixed), CCollectFlower_3::kImageRightHover);
    EXPECT_EQ(CountSound(*play.harness, "petal_hover"), 0);
    EXPECT_EQ(play.DrawsOf("flower_petal_right_hover"), 1);
    // A point away from the petals, so the look has to fall back from hovered to plain right.
    play.harness->move(100, 700);
    play.harness->frame();
    EXPECT_EQ(Look(kFlowerTargetsFixed), CCollectFlower_3::kImageRight);
    EXPECT_EQ(play.DrawsOf("flower_petal_right"), 1);
}

TEST_F(FlowerDiscsTargetsTest, WithAnglesAnEntryOf0AcceptsAFullTurnAndTheReachIsATenth) {
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.type_no_demo = true; }));
    TSpriteStates& fixed = play.Sprite(kFlowerTargetsFixed);  // kind 1 on disc 1, entry "1|0"
    struct Case {
        float angle;
        bool right;
    };
    // The two ends of the turn are not alike. Near 0 the reach takes 0.1 and refuses 0.11, but
    // 6.19, only about 0.093 short of 2 pi, is refused, while 6.25, about 0.033 short, is taken.
    for (const Case& c : {Case{6.25f, true}, Case{6.19f, false}, Case{0.1f, true}, Case{0.11f, false}, Case{1.57f, false}}) {
        fixed.m_fAngle = c.angle;
        // Called for its side effect: the test of the arrangement also sets each petal's look,
        // which is what the next line reads.
        play.game->CheckSolved();
        EXPECT_EQ(fixed.m_nImage, c.right ? CCollectFlower_3::kImageRight : CCollectFlower::kImageNormal) << c.angle;
    }
}

TEST_F(FlowerDiscsTargetsTest, TheTurnedTestPassesAt350And10Degrees) {
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.CheckButtonNeed = true; }));
    // Copies, not references: the angles and the place changed below leave the game's own petals
    // alone.
    TSpriteStates a = play.Sprite(kFlowerTargetsPetalA), b = play.Sprite(kFlowerTargetsPetalB);
    // 57.29578 is the number of degrees in a radian. 350 and 10 are 340 apart as plain numbers but
    // 20 apart across 0, and the pair passes.
    a.m_fAngle = 350.0f / 57.29578f;
    b.m_fAngle = 10.0f / 57.29578f;
    EXPECT_TRUE(play.game->PassesTurnedTest(a, b));
    b.m_fAngle = 180.0f / 57.29578f;
    EXPECT_FALSE(play.game->PassesTurnedTest(a, b)) << "170 apart";
    // Back to the angles that passed, so that only the shared place can cause the refusal.
    b.m_fAngle = 10.0f / 57.29578f;
    b.position = a.position;
    EXPECT_FALSE(play.game->PassesTurnedTest(a, b)) << "one place";
}

TEST_F(FlowerDiscsTargetsTest, AnEndedTurnBringsTheAnglesAndTheDiscsTargetIntoATurnNotTheLinkedTargets) {
    ASSERT_TRUE(Make());
    play.harness->play(set_i_fixture::flower_targets::Fixture().change);
    // The limit makes a turn that never ends fail at the assertion below instead of hanging the
    // run.
    for (int i = 0; i < 120 && play.game->m_nGameState == CCollectFlower::kTurning; ++i) play.harness->frame();
    ASSERT_EQ(play.game->m_nGameState, CCollectFlower::kIdle);
    const float quarter = 3.1415927f / 2;
    // Disc 2 is linked the other way: from 0 its target is a quarter back, its angle that target
    // brought into [-0.01, 2 pi - 0.01).
    const TSpriteStates& disc2 = play.Sprite(collect_flower_fixture::kDisc2);
    // In numbers: -1.5708 + 6.2832 = 4.7124 for the angle, while the target stays at -1.5708.
    EXPECT_NEAR(disc2.m_fAngle, 3 * quarter, 1e-4f);
    EXPECT_NEAR(disc2.m_fTargetAngle, -quarter, 1e-4f);
    EXPECT_NEAR(play.Sprite(kFlowerTargetsDisc1).m_fAngle, quarter, 1e-4f);
    EXPECT_NEAR(play.Sprite(kFlowerTargetsDisc1).m_fTargetAngle, quarter, 1e-4f);
}

TEST_F(FlowerDiscsTargetsTest, ClickedPetalsExchangeShortAndSolve) {
    ASSERT_TRUE(Make());
    // The clicks only start the exchange; it needs the frames below to run out before the game can
    // complete.
    play.harness->play(set_i_fixture::flower_targets::Fixture().solve);
    EXPECT_EQ(play.game->m_nGameState, CCollectFlower::kExchanging);
    for (int i = 0; i < 60 && !play.Completed(); ++i) play.harness->frame();
    EXPECT_TRUE(play.Completed());
    EXPECT_EQ(CountSound(*play.harness, "petal_swap"), 1);
}

TEST_F(FlowerDiscsTargetsTest, TheDemonstrationTouchesWithTheClickedSetUpAndASecondSkipDoesNothing) {
    ASSERT_TRUE(Make());
    // False because the demonstration still has to play: this call only reads the script into
    // steps, and the updates carry them out.
    EXPECT_FALSE(play.game->Skip());
    ASSERT_EQ(play.game->m_mapSkipSteps.size(), 1u);
    EXPECT_EQ(play.game->m_mapSkipSteps[0].kind, CCollectFlower_3::kStepTouch);
    EXPECT_FALSE(play.game->Skip());
    EXPECT_EQ(play.game->m_nSkipStep, 0);
    // The first update after a skip only enters the demonstration; the second starts its first
    // step.
    Frames(1);
    EXPECT_EQ(play.game->m_nGameState, CCollectFlower_3::kDemonstrating);
    Frames(1);
    ASSERT_EQ(play.game->m_nGameState, CCollectFlower::kExchanging);
    // Read while the exchange runs: the petal's destination is already set, and its "sequence" is
    // checked once it has landed.
    EXPECT_EQ(play.Sprite(kFlowerTargetsPetalA).need_position, (engVector{200, 100})) << "the clicked set-up";
    for (int i = 0; i < 40 && play.game->m_nGameState == CCollectFlower::kExchanging; ++i) Frames(1);
    EXPECT_EQ(play.Sprite(kFlowerTargetsPetalA).sequence, 2);
    EXPECT_EQ(play.game->m_nGameState, CCollectFlower::kSolved);
    // The completed flag is read one update after kSolved.
    Frames(1);
    EXPECT_TRUE(play.game->GetIsComplete());
}

TEST_F(FlowerDiscsTargetsTest, AnEmptyScriptEndsInTwoFramesAndAPieceWithoutANumberEndsIt) {
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.bonus_matrix = ""; }));
    EXPECT_FALSE(play.game->Skip());
    Frames(1);
    EXPECT_EQ(play.game->m_nGameState, CCollectFlower_3::kDemonstrating);
    // With no step left to start, the update that would have started one solves the game instead.
    Frames(1);
    EXPECT_EQ(play.game->m_nGameState, CCollectFlower::kSolved);
    Frames(1);
    EXPECT_TRUE(play.game->GetIsComplete());

    ASSERT_TRUE(Make([](TWordsDesc& d) { d.bonus_matrix = "rotate:1|touch|rotate:1"; }));
    play.game->Skip();
    // The "touch" in the middle names no piece, so it is kept in the list as a step of another
    // kind instead of being dropped.
    EXPECT_EQ(play.game->m_mapSkipSteps[1].kind, CCollectFlower_3::kStepOther);
    Frames(2);
    ASSERT_EQ(play.game->m_nGameState, CCollectFlower::kTurning);
    for (int i = 0; i < 60 && play.game->m_nGameState != CCollectFlower::kSolved; ++i) Frames(1);
    // The count covers the first turn and the step that ended the script. Disc 1 confirms it
    // below: one quarter turn, about 1.57, where a second "rotate:1" would have brought it to
    // about 3.14.
    EXPECT_EQ(play.game->m_nSkipStep, 2) << "the third step is never played";
    EXPECT_NEAR(play.Sprite(kFlowerTargetsDisc1).m_fAngle, 3.1415927f / 2, 0.02f);
}

TEST_F(FlowerDiscsTargetsTest, ASaveDuringTheDemonstrationEndsTheRunningStepOnly) {
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.bonus_matrix = "rotate:1|rotate:1"; }));
    play.game->Skip();
    Frames(2);
    ASSERT_EQ(play.game->m_nGameState, CCollectFlower::kTurning);
    // Saving in the middle of a turn finishes that turn first, so the text holds a settled
    // arrangement. The second "rotate:1" must not start: the step count stays at 1 and the disc
    // stands at one quarter, not two.
    const std::string text = RawStateText(*play.game->SaveState());
    EXPECT_EQ(play.game->m_nSkipStep, 1);
    EXPECT_NEAR(play.Sprite(kFlowerTargetsDisc1).m_fAngle, 3.1415927f / 2, 0.02f);
    // 15 is three vectors for each of the five sprites, indexes 0 to 4.
    EXPECT_NE(text.find("<eng_vec_array size=\"15\">"), std::string::npos) << text;
}

}  // namespace
