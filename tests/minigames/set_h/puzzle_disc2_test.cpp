// The step discs with swaps and a pawn (186) on the harness: the slot rule of exactly "coeff_swap"
// discs (0: four) with its images, sixty turns of 6 degrees back at 0, the linked turn, the swap
// that glides and the swap with nothing to move, the pawn that crosses only passages both discs
// name and arrives at once without speeds, the replayed skip, the golden text and restores, the
// reset and the drawing clipped to its rectangle.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_h/PuzzleDisc2.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHTurningFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

using StepLayout = puzzle_disc2_fixture::Layout;
constexpr int kStepType = 186;
constexpr float kStepDegree = 3.1415927f / 180.0f;

class PuzzleDisc2Test : public SetHGameTest<CPuzzleDisc_2, kStepType> {
protected:
    CPuzzleDisc_2* Make(const StepLayout& layout = {}) {
        layout_ = layout;
        return MakeGame(puzzle_disc2_fixture::Fixture(layout));
    }
    TSpriteStates& Disc(int id) { return *game->GetSpriteById(id); }
    // A click on the disc's rim (its middle may hold the pawn).
    void ClickDisc(int id) {
        const engVector at = puzzle_disc2_fixture::OnScreen(Disc(id).position + engVector{0, 15});
        harness->click(at.x, at.y);
    }
    void Swap() {
        const engVector at = puzzle_disc2_fixture::ButtonOnScreen();
        harness->click(at.x, at.y);
    }
    bool Settle() {
        for (int i = 0; i < 300; ++i) {
            if (harness->game() != game) return false;
            const int s = game->m_iState;
            if (s == CPuzzleDisc_2::kWaiting || s == CPuzzleDisc_2::kSolved) return true;
            harness->frames(1);
        }
        return false;
    }
    StepLayout layout_;
};

std::string StepText(const std::vector<std::pair<std::string, std::string>>& points) {
    std::string text = "<Serialize><eng_vec_array size=\"" + std::to_string(points.size()) + "\">";
    for (const auto& [x, y] : points) text += PointXml(x, y);
    return text + "</eng_vec_array></Serialize>";
}

TEST_F(PuzzleDisc2Test, TheSwapGlidesAndExactlyTheCountOfDiscsInPlaceSolves) {
    ASSERT_TRUE(Make());
    EXPECT_FLOAT_EQ(game->words.coeff_swap, 4.0f) << "0 reads as 4";
    Swap();
    EXPECT_EQ(game->m_iState, CPuzzleDisc_2::kSwapping);
    EXPECT_EQ(CountSound(*harness, "pd2_swap"), 1);
    EXPECT_EQ(Disc(1).brush, 2) << "the slots held are exchanged";
    EXPECT_EQ(Disc(2).brush, 1);
    // Speed 2 is 666 units a second: 60 units take about 6 frames; after 2 frames (the click's
    // release and one more) disc 1 is on its way.
    harness->frames(1);
    EXPECT_GT(Disc(1).position.x, 20.0f);
    EXPECT_LT(Disc(1).position.x, 80.0f);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Disc(1).position, (engVector{80, 20}));
    EXPECT_EQ(game->m_iState, CPuzzleDisc_2::kSolved) << "four in place, the fifth off its angle";
    EXPECT_EQ(Disc(1).m_nImage, CPuzzleDisc_2::kImageInPlace);
    EXPECT_EQ(Disc(5).m_nImage, CPuzzleDisc_2::kImageNormal);
    EXPECT_EQ(game->words.Sprites_Desc_States.at(10).m_nImage, CPuzzleDisc_2::kImageLit) << "disc 1's indicator";
    EXPECT_GE(FramesUntilClosed(*harness), 0);

    // Five in place do not solve with the count 4; they do with the count 5.
    StepLayout five;
    five.discs[4].need = 0;
    ASSERT_TRUE(Make(five));
    Swap();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(game->m_iState, CPuzzleDisc_2::kWaiting);
    five.inPlace = 5;
    ASSERT_TRUE(Make(five));
    Swap();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(game->m_iState, CPuzzleDisc_2::kSolved);
}

TEST_F(PuzzleDisc2Test, SixtyTurnsOfSixDegreesComeBackToZeroAndLinksTurnAsTheDataSays) {
    StepLayout layout;
    layout.step = 6;
    layout.discs[2].links = {4};
    ASSERT_TRUE(Make(layout));
    for (int i = 0; i < 59; ++i) {
        ClickDisc(3);
        ASSERT_TRUE(Settle());
    }
    EXPECT_NEAR(Disc(3).m_fAngle, 354 * kStepDegree, 1e-3);
    EXPECT_NEAR(Disc(4).m_fAngle, 0.0f, 1e-6) << "without \"type_no_demo\" a linked disc keeps its angle";
    EXPECT_NEAR(Disc(4).m_fTargetAngle, 354 * kStepDegree, 1e-3) << "its target grew";
    ClickDisc(3);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Disc(3).m_fAngle, 0.0f) << "358.2 degrees or more starts again at 0";
    EXPECT_EQ(Disc(3).m_fTargetAngle, 0.0f);
    EXPECT_EQ(CountSound(*harness, "pd2_press"), 60);

    // With "type_no_demo" the linked disc turns with it, a step a frame.
    layout.step = 90;
    layout.linkedTurn = true;
    ASSERT_TRUE(Make(layout));
    ClickDisc(3);
    harness->frames(2);
    EXPECT_NEAR(Disc(4).m_fAngle, 18 * kStepDegree, 1e-4) << "three steps: the release frame and two";
    EXPECT_NEAR(Disc(4).m_fAngle, Disc(3).m_fAngle, 1e-6);
    ASSERT_TRUE(Settle());
    EXPECT_NEAR(Disc(4).m_fAngle, 90 * kStepDegree, 1e-5);
}

TEST_F(PuzzleDisc2Test, TheRowAndColumnRuleAndASwapWithNothingToMove) {
    StepLayout layout;
    layout.rowsAndColumns = true;
    // The slots (angle 0) stand apart; discs 1 and 2 share their row at 90 degrees.
    layout.discs = {{{20, 20}, {300, 300}, 90}, {{80, 20}, {300, 310}, 90}, {{140, 80}, {300, 320}, 90}};
    ASSERT_TRUE(Make(layout));
    ClickDisc(3);  // 90 -> 180: alone in its row and column
    ASSERT_TRUE(Settle());
    EXPECT_EQ(game->m_iState, CPuzzleDisc_2::kWaiting) << "discs 1 and 2 share row and angle";
    ClickDisc(2);  // 180: shares its angle with disc 3, but neither row nor column
    ASSERT_TRUE(Settle());
    EXPECT_EQ(game->m_iState, CPuzzleDisc_2::kSolved);

    // Two discs on one place: the swap ends at once.
    StepLayout same;
    same.discs = {{{20, 20}, {20, 20}}, {{20, 20}, {20, 20}}, {{140, 20}, {140, 20}, 0, 90}};
    ASSERT_TRUE(Make(same));
    Swap();
    EXPECT_EQ(game->m_iState, CPuzzleDisc_2::kWaiting) << "nothing to glide: the swap ends on its next frame";
    EXPECT_EQ(Disc(1).brush, 2) << "the slots held are still exchanged";

    // A button outside 11 to 14 names its pair by "icon_position"; both slot numbers the same name
    // one disc twice, and that is still a pair: the button sounds and the swap runs (and ends).
    ASSERT_TRUE(Make());
    TSpriteStates& button = *game->GetSpriteById(11);
    button.id = 15;
    button.icon_position = {3, 3};
    Swap();
    EXPECT_EQ(CountSound(*harness, "pd2_swap"), 1);
    EXPECT_EQ(game->m_iState, CPuzzleDisc_2::kWaiting) << "disc 3 stays on its place";
    EXPECT_EQ(Disc(3).brush, 3);
}

TEST_F(PuzzleDisc2Test, ThePawnCrossesOnlyPassagesBothDiscsName) {
    StepLayout layout;
    layout.pawn = true;
    layout.pawnGoal = 3;
    layout.discs = {{{20, 20}, {20, 20}, 270, 0, {{2, 0}}},
                    {{80, 20}, {80, 20}, 0, 0, {{3, 0}, {1, 0}}},
                    {{140, 20}, {140, 20}, 270, 0, {}}};
    ASSERT_TRUE(Make(layout));
    TSpriteStates& pawn = Sprite(game->words.Sprites_Desc_States.size() - 1);
    EXPECT_EQ(pawn.position, (engVector{20, 20})) << "on its first disc";
    EXPECT_EQ(pawn.parent, 1);
    ClickDisc(1);  // 270 -> 360 = 0: disc 1 and 2 name each other at 0
    ASSERT_TRUE(RunWhileState(CPuzzleDisc_2::kTurning));
    EXPECT_EQ(game->m_iState, CPuzzleDisc_2::kPawnTravels);
    EXPECT_EQ(pawn.parent, 2);
    // Its "speed" 1: MoveTowards' 333 units a second, 33.3 in 6 frames (0.1 s).
    const float from = pawn.position.x;
    harness->frames(6);
    EXPECT_NEAR(pawn.position.x - from, 33.3f, 0.05f);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(pawn.position, (engVector{80, 20}));
    EXPECT_EQ(game->m_iState, CPuzzleDisc_2::kWaiting) << "disc 2 is not the goal";
    ClickDisc(1);  // 90: the passage back to disc 1 closes
    ASSERT_TRUE(Settle());
    EXPECT_EQ(pawn.parent, 2);
    ClickDisc(3);  // 0: disc 2 names disc 3 at 0, but disc 3 names no passage back
    ASSERT_TRUE(Settle());
    EXPECT_EQ(pawn.parent, 2) << "a one-sided entry is no passage";
    EXPECT_EQ(RawStateText(*game->SaveState()), "<Serialize><eng_vec_array size=\"0\"/></Serialize>")
        << "the pawn mode keeps an empty list";

    // No speeds: the pawn lands on its goal at once.
    layout.pawnGoal = 2;
    layout.pawnSpeed = 0;
    layout.pawnTurn = 0;
    ASSERT_TRUE(Make(layout));
    TSpriteStates& landing = Sprite(game->words.Sprites_Desc_States.size() - 1);
    ClickDisc(1);
    ASSERT_TRUE(RunWhileState(CPuzzleDisc_2::kTurning));
    harness->frames(1);
    EXPECT_EQ(landing.position, (engVector{80, 20}));
    EXPECT_EQ(game->m_iState, CPuzzleDisc_2::kSolved);
}

// The pawn may start on any sprite: here on the slot 23, a pad that never turns, whose passage to
// disc 2 opens when disc 2 stands at 90 degrees and names the pad back at the pad's angle 0.
TEST_F(PuzzleDisc2Test, ThePawnStartsOnAFixedPadAndCrossesFromItToADisc) {
    StepLayout layout;
    layout.pawn = true;
    layout.pawnStart = 23;
    layout.pawnGoal = 2;
    layout.slotPassages = {{2, 90}};
    layout.discs[1].passages = {{23, 0}};
    ASSERT_TRUE(Make(layout));
    TSpriteStates& pawn = Sprite(game->words.Sprites_Desc_States.size() - 1);
    EXPECT_EQ(pawn.position, (engVector{140, 20})) << "on the pad";
    EXPECT_EQ(pawn.parent, 23);
    ClickDisc(2);  // 0 -> 90
    ASSERT_TRUE(RunWhileState(CPuzzleDisc_2::kTurning));
    EXPECT_EQ(game->m_iState, CPuzzleDisc_2::kPawnTravels);
    EXPECT_EQ(pawn.parent, 2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(pawn.position, Disc(2).position);
    EXPECT_EQ(game->m_iState, CPuzzleDisc_2::kSolved);
}

// With "type_no_demo" the pawn turns with the disc it stands on when that disc turns as the clicked
// disc's "vector_int" sprite; as the clicked disc's "parent" sprite it turns without the pawn.
TEST_F(PuzzleDisc2Test, ThePawnTurnsWithALinkedDiscItStandsOnButNotWithTheParentSprite) {
    for (const bool asParent : {true, false}) {
        SCOPED_TRACE(asParent ? "disc 1 is disc 3's \"parent\"" : "disc 1 is in disc 3's \"vector_int\"");
        StepLayout layout;
        layout.pawn = true;
        layout.linkedTurn = true;
        if (asParent) layout.discs[2].parent = 1;
        else layout.discs[2].links = {1};
        ASSERT_TRUE(Make(layout));
        TSpriteStates& pawn = Sprite(game->words.Sprites_Desc_States.size() - 1);
        ASSERT_EQ(pawn.parent, 1);
        ClickDisc(3);
        ASSERT_TRUE(RunWhileState(CPuzzleDisc_2::kTurning));
        EXPECT_NEAR(Disc(1).m_fAngle, 90 * kStepDegree, 1e-5) << "disc 1 turned with disc 3";
        EXPECT_NEAR(pawn.m_fAngle, asParent ? 0.0f : 90 * kStepDegree, 1e-5);
    }
}

TEST_F(PuzzleDisc2Test, TheSkipReplaysItsClicksAndSolves) {
    StepLayout layout;
    layout.showSkip = true;
    layout.replay = {3, 11};
    ASSERT_TRUE(Make(layout));
    ClickDisc(4);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(game->Skip()) << "the skip plays itself out";
    EXPECT_NEAR(Disc(4).m_fAngle, 0.0f, 1e-6) << "from a reset";
    EXPECT_TRUE(game->m_bAutoPlay);
    for (int i = 0; i < 200 && harness->game() == game && !game->completeFlag; ++i) harness->frames(1);
    ASSERT_EQ(harness->game(), game);
    EXPECT_TRUE(game->completeFlag);
    EXPECT_NEAR(Disc(3).m_fAngle, 90 * kStepDegree, 1e-5) << "disc 3 was clicked";
    EXPECT_EQ(Disc(1).position, (engVector{80, 20})) << "the swap was pressed";

    layout.showSkip = false;
    ASSERT_TRUE(Make(layout));
    EXPECT_TRUE(game->Skip()) << "without \"show_skip\" the template's skip";
}

TEST_F(PuzzleDisc2Test, TheStateTextHoldsPlacesSlotsAndAnglesAndTheDrawingIsClipped) {
    StepLayout one;
    one.discs = {{{100, 100}, {100, 100}, 90}};
    ASSERT_TRUE(Make(one));
    EXPECT_EQ(RawStateText(*game->SaveState()),
              StepText({{"100", "100"}, {"1", "1"}, {"1.57079637", "0"}}));

    StepLayout unsolved;
    unsolved.discs[3].need = 90;
    ASSERT_TRUE(Make(unsolved));
    Swap();
    ASSERT_TRUE(Settle());
    ClickDisc(3);
    ASSERT_TRUE(Settle());
    const MiniGameTexts saved = harness->save();
    game = dynamic_cast<CPuzzleDisc_2*>(harness->restore(saved));
    ASSERT_TRUE(game);
    harness->frames(2);
    EXPECT_EQ(Disc(1).position, (engVector{80, 20}));
    EXPECT_EQ(Disc(1).brush, 2);
    EXPECT_NEAR(Disc(3).m_fAngle, 90 * kStepDegree, 1e-5);
    EXPECT_EQ(harness->save(), saved);
    for (const char* bad : {static_cast<const char*>(nullptr), "", "garbage"})
        EXPECT_FALSE(game->LoadState(bad)) << (bad ? bad : "null");

    game->Reset();
    EXPECT_EQ(Disc(1).position, (engVector{20, 20}));
    EXPECT_EQ(Disc(1).brush, 1);
    EXPECT_EQ(Disc(3).m_fAngle, 0.0f);

    StepLayout clipped;
    clipped.clipAt = {310, 210};
    clipped.clipSize = {100, 50};
    ASSERT_TRUE(Make(clipped));
    // The clip is set only with a player's profile; on the harness's 800 x 600 surface it is the
    // design's scaled by 800 / 1024, one pixel lower.
    constexpr float kScale = 800.0f / 1024.0f;
    const bool hadProfile = GetClipSettings().hasProfile;
    GetClipSettings().hasProfile = true;
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    GetClipSettings().hasProfile = hadProfile;
    ASSERT_FALSE(draws.empty());
    for (const RecordedDraw& draw : draws) {
        EXPECT_NEAR(draw.call.clip.x, 310 * kScale, 1);
        EXPECT_NEAR(draw.call.clip.y, 210 * kScale + 1, 1);
        EXPECT_NEAR(draw.call.clip.w, 100 * kScale, 1);
        EXPECT_NEAR(draw.call.clip.h, 50 * kScale, 1);
    }
    // Without the rectangle nothing is clipped.
    ASSERT_TRUE(Make());
    GetClipSettings().hasProfile = true;
    const std::vector<RecordedDraw> open = harness->drawn([&] { game->Render(); });
    GetClipSettings().hasProfile = hadProfile;
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(open.front().call.clip, (GfxRect{0, 0, 1024, 768})) << "the whole surface";
}

}  // namespace
