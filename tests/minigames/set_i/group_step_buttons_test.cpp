// The group buttons (116) on the harness: a step past the last image back to 1, the rotate mode both
// ways, a piece shared by two groups, the 200 ms gate, a release pressing and the next frame
// applying, the win effect the flag waits for, Skip, the glow's tint on the piece's own copy, reset
// and the state text of image indices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "minigames/set_i/GroupStepButtons.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetIPictureFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"
#include "tests/support/FakeMedia.h"

namespace {

using GroupStepsLayout = set_i_fixture::group_steps::Layout;
constexpr int kGroupStepsType = 116;
const engVector kGroupStepsFirstButton{0, 80}, kGroupStepsSecondButton{60, 80};

class GroupStepButtonsTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CPuzzleAround* Make(const GroupStepsLayout& layout = {}, int frames = 20) {
        return play.Make(kGroupStepsType, set_i_fixture::group_steps::Fixture(layout), frames);
    }
    // A release over the button, then the frame that applies it.
    void Release(const engVector& field) {
        play.StepWithButton(field, true);
        play.StepWithButton(field, false);
        play.game->Update(MiniGameHarness::kFrame);
    }
    std::vector<int> Pieces() {
        return {play.Sprite(0).m_nImage, play.Sprite(1).m_nImage, play.Sprite(2).m_nImage};
    }
    int Lamp(int n) { return play.Sprite(static_cast<size_t>(4 + n)).m_nImage; }
    set_i_test::SetIGame<CPuzzleAround> play;
};

TEST_F(GroupStepButtonsTest, AStepPastTheLastImageGoesBackTo1) {
    GroupStepsLayout layout;
    layout.pieces = {{{0, 0}, 1, 3, 2}, {{60, 0}, 2, 2, 2}, {{120, 0}, 3, 1, 1}};
    ASSERT_TRUE(Make(layout));
    Release(kGroupStepsFirstButton);
    EXPECT_EQ(Pieces(), std::vector<int>({1, 3, 1})) << "4 images: 3 steps to 1, 2 to 3";
    EXPECT_EQ(CountSound(*play.harness, "around_press"), 1);
    EXPECT_EQ(play.Sprite(3).m_nImage, CPuzzleAround::kLookNormal) << "the button back from look 3";
}

TEST_F(GroupStepButtonsTest, TheRotateModePassesStatesOnePlaceEitherWay) {
    for (const bool backward : {true, false}) {
        GroupStepsLayout layout;
        layout.rotate = true;
        layout.pieces = {{{0, 0}, 1, 1, 1}, {{60, 0}, 2, 2, 1}, {{120, 0}, 3, 3, 1}};
        layout.buttons = {{kGroupStepsFirstButton, 1001, {1, 2, 3}, 2001, backward}};
        ASSERT_TRUE(Make(layout));
        Release(kGroupStepsFirstButton);
        EXPECT_EQ(Pieces(), backward ? std::vector<int>({2, 3, 1}) : std::vector<int>({3, 1, 2})) << backward;
    }
}

TEST_F(GroupStepButtonsTest, ASharedPieceMovesBothIndicatorsAndOnlyTheWholeSetWins) {
    ASSERT_TRUE(Make());
    // 1002 steps pieces 2 and 3: piece 2 right, piece 3 off its 1.
    Release(kGroupStepsSecondButton);
    EXPECT_EQ(Pieces(), std::vector<int>({1, 2, 2}));
    EXPECT_EQ(Lamp(1), CPuzzleAround::kLookNormal);
    EXPECT_EQ(Lamp(2), CPuzzleAround::kLookNormal);
    EXPECT_EQ(play.game->m_nGameState, CPuzzleAround::kWaiting);
    // Two more: piece 3 round to 1, piece 2 to 1.
    Release(kGroupStepsSecondButton);
    Release(kGroupStepsSecondButton);
    EXPECT_EQ(Pieces(), std::vector<int>({1, 1, 1}));
    // 1001: pieces 1 and 2 to 2: both groups right through the shared piece 2.
    Release(kGroupStepsFirstButton);
    EXPECT_EQ(Lamp(1), CPuzzleAround::kLookRight);
    EXPECT_EQ(Lamp(2), CPuzzleAround::kLookRight);
    EXPECT_EQ(play.game->m_nGameState, CPuzzleAround::kSolved);
    EXPECT_EQ(CountSound(*play.harness, "around_win_sound"), 1);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.game->GetIsComplete()) << "no effect: the flag in the first frame of state 10";
}

TEST_F(GroupStepButtonsTest, NothingReactsFor200Ms) {
    ASSERT_TRUE(Make({}, 0));
    for (const uint32_t since : {199u, 200u, 201u}) {
        play.game->m_bInputReady = false;
        play.game->gateStart = play.harness->milliseconds() - since;
        Release(kGroupStepsSecondButton);
        EXPECT_EQ(Pieces()[2], since > 200 ? 2 : 1) << since << " ms";
    }
}

TEST_F(GroupStepButtonsTest, TheFlagWaitsForTheWinEffectAndSkipShowsTheWantedStates) {
    GroupStepsLayout layout;
    layout.effect = "around_win";
    layout.pieces = {{{0, 0}, 1, 1, 2}, {{60, 0}, 2, 1, 0}, {{120, 0}, 3, 1, 1}};
    ASSERT_TRUE(Make(layout));
    EXPECT_FALSE(play.game->Skip());
    EXPECT_EQ(Pieces(), std::vector<int>({2, 1, 1})) << "a wanted 0 shows 1";
    EXPECT_EQ(play.game->m_nGameState, CPuzzleAround::kSolved);
    auto& particles = *dynamic_cast<FakeParticles*>(GetMediaServices().particles);
    const int effect = play.game->m_hWinEffect;
    ASSERT_GE(effect, 0);
    EXPECT_EQ(particles.starts[effect], 1);
    EXPECT_EQ(particles.positions[effect], (engVector{400, 300}));
    play.harness->frames(10);
    EXPECT_FALSE(play.game->GetIsComplete()) << "the effect still works";
    particles.Finish(effect);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.game->GetIsComplete());
}

TEST_F(GroupStepButtonsTest, RightPiecesGlowInTheTintOnTheirOwnCopyUntilTheyLeaveTheirState) {
    ASSERT_TRUE(Make());
    Release(kGroupStepsSecondButton);  // piece 2 shows its 2; pieces 1 and 3 do not
    // Piece 2 is listed by both buttons: it glows once for each, whether or not the group is right.
    const std::vector<RecordedDraw> drawn = play.Drawn();
    int tinted = 0, additive = 0;
    for (const RecordedDraw& draw : drawn)
        for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) {
            if (draw.vertices[q].col == 0xFFFF0000u) ++tinted;
            if (draw.vertices[q].col == 0xFFFF0000u && draw.call.blend == (BLEND_DEFAULT & ~BLEND_ALPHABLEND)) ++additive;
        }
    EXPECT_EQ(tinted, 2);
    EXPECT_EQ(additive, 2);
    EXPECT_TRUE(play.game->Glowing(1));
    EXPECT_FALSE(play.game->Glowing(2));
    // The shared picture keeps its own colour and blending.
    ::Sprite* picture = play.game->GetResourceSprite("around_state_2");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetBlendMode(), BLEND_DEFAULT);
    // Off its state the piece stops glowing.
    Release(kGroupStepsSecondButton);
    EXPECT_FALSE(play.game->Glowing(1));
}

TEST_F(GroupStepButtonsTest, TheStateIsTheImageIndicesAndResetShowsTheStartStates) {
    ASSERT_TRUE(Make());
    Release(kGroupStepsSecondButton);
    play.harness->move(100, 700);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(RawStateText(*play.game->SaveState()), set_i_test::IntsText({1, 2, 2, 1, 1, 1, 1}));
    const MiniGameTexts saved = play.harness->save();
    auto* restored = dynamic_cast<CPuzzleAround*>(play.harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    play.game = restored;
    EXPECT_EQ(Pieces(), std::vector<int>({1, 2, 2}));
    EXPECT_EQ(play.harness->save(), saved);
    EXPECT_FALSE(restored->LoadState("garbage"));
    EXPECT_TRUE(restored->LoadState(set_i_test::IntsText({0, 3}).c_str()));
    EXPECT_EQ(Pieces(), std::vector<int>({1, 3, 2})) << "a piece's 0 reads as 1";
    EXPECT_TRUE(restored->LoadState(set_i_test::IntsText({1, 2, 2, 0}).c_str()));
    EXPECT_EQ(play.Sprite(3).m_nImage, 1) << "and so does a button's";
    restored->Reset();
    EXPECT_EQ(Pieces(), std::vector<int>({1, 1, 1}));
    EXPECT_EQ(restored->m_nGameState, CPuzzleAround::kWaiting);
}

}  // namespace
