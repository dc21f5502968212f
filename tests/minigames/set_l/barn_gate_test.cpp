// The barn gate (40) on the harness: a wrong pattern keeps the last plank down, no choice while a
// plank slides, four planks never tested, a held sweep choosing one plank after another, the slide's
// end 48 down, a slid plank drawn there, the saved positions and a restore that takes displaced
// planks as down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/set_l/BarnGate.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {
constexpr int kBarnType = 40;
constexpr int kBarnSlideFrames = 30;  // a slide of 24 steps and a frame to spare

// The raised place of plank k, at x 60, 120, 180, 240 and 300. It doesn't follow a plank that has
// slid.
engVector PlankAt(int k) { return {60.0f + 60.0f * static_cast<float>(k), 40}; }
}  // namespace

class BarnGateTest : public SetLGameTest<CBarnGate> {
protected:
    int StateOf(int k) const { return game->m_vPlanks.at(static_cast<size_t>(k)).state; }
    // A click on plank k and the frames of its slide.
    void Lower(int k) {
        // The click counts only while no plank slides, so the wait after it lets calls of Lower
        // follow each other. A wrong third plank starts the earlier two upwards after its own
        // slide; that rise needs further frames from the caller.
        Click(PlankAt(k));
        harness->frames(kBarnSlideFrames);
    }
};

TEST_F(BarnGateTest, AWrongPatternSendsTheTwoEarlierPlanksUpAndKeepsTheLastDown) {
    ASSERT_TRUE(Make(kBarnType, set_l_fixture::BarnGateDescription()));
    ASSERT_EQ(game->m_vPlanks.size(), 5u) << "the drawn sprite of \"mutex\" 1 is no plank";
    Lower(0);
    EXPECT_EQ(StateOf(0), CBarnGate::kDown);
    // The plank starts at 40, and 24 steps of 2 bring it to 40 + 48 = 88; a 25th would make the
    // way 50.
    EXPECT_FLOAT_EQ(Piece(0).position.y, 88.0f) << "24 steps of 2: the step that would reach 50 is not taken";
    Lower(1);
    Lower(2);
    EXPECT_FALSE(game->completeFlag);
    harness->frames(kBarnSlideFrames);  // the two slide back up
    for (int k : {0, 1}) {
        EXPECT_EQ(StateOf(k), CBarnGate::kUp) << "plank " << k;
        // Compared exactly: the way up ends on the start position itself, not a step short as the
        // way down does.
        EXPECT_EQ(Piece(k).position, Piece(k).m_vStartPosition) << "plank " << k;
    }
    EXPECT_EQ(StateOf(2), CBarnGate::kDown) << "the plank chosen last stays down";
    EXPECT_FLOAT_EQ(Piece(2).position.y, 88.0f);
    // The next try begins with plank 2 down: 0 and 4 complete the pattern.
    Lower(4);
    EXPECT_FALSE(game->completeFlag);
    // Clicked without the wait in Lower, because the win may close the window and take the game
    // along. SolvedWithin checks that the game is still there before it reads the flag. The planks
    // went down as 2, 4, 0, so the order of choice doesn't matter.
    Click(PlankAt(0));
    EXPECT_TRUE(SolvedWithin(kBarnSlideFrames));
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(BarnGateTest, NoPlankIsChosenWhileOneSlidesEitherWay) {
    ASSERT_TRUE(Make(kBarnType, set_l_fixture::BarnGateDescription()));
    Click(PlankAt(0));
    // With the two frames of the click, 7 of the 24 steps are done, so the next click falls in the
    // middle of the slide.
    harness->frames(5);
    Click(PlankAt(1));
    EXPECT_EQ(StateOf(1), CBarnGate::kUp) << "plank 0 still slides down";
    harness->frames(kBarnSlideFrames);
    Lower(1);
    Click(PlankAt(3));  // the third down: 0 and 1 start up
    harness->frames(kBarnSlideFrames);
    ASSERT_EQ(StateOf(3), CBarnGate::kDown);
    ASSERT_EQ(StateOf(0), CBarnGate::kSlidingUp) << "they leave once the third is down";
    Click(PlankAt(4));
    EXPECT_EQ(StateOf(4), CBarnGate::kUp) << "0 and 1 still slide up";
    harness->frames(kBarnSlideFrames);
    EXPECT_EQ(StateOf(0), CBarnGate::kUp);
    Click(PlankAt(4));
    EXPECT_EQ(StateOf(4), CBarnGate::kSlidingDown);
}

TEST_F(BarnGateTest, WithFourPlanksAThirdNeverGoesDownAndThePatternIsNeverTested) {
    // A third plank needs three still up. Five planks with two down leave three, which is enough;
    // four leave two, so the third is refused, and the pattern test, which waits for three down,
    // isn't reached.
    ASSERT_TRUE(Make(kBarnType, set_l_fixture::BarnGateDescription(4)));
    Lower(0);
    Lower(2);
    EXPECT_TRUE(game->IsPatternRight()) << "0 and 2 down is the pattern";
    Lower(1);
    EXPECT_EQ(StateOf(1), CBarnGate::kUp) << "only two are up";
    EXPECT_FALSE(game->completeFlag) << "never three down, never tested";
    // A pattern of one entry too few is never right.
    TWordsDesc shortPattern = set_l_fixture::BarnGateDescription();
    shortPattern.points.pop_back();
    ASSERT_TRUE(Make(kBarnType, shortPattern));
    // The same three planks that win with the full pattern, so only the missing entry can keep the
    // flag unset.
    for (int k : {0, 2, 4}) Lower(k);
    EXPECT_FALSE(game->completeFlag);
}

TEST_F(BarnGateTest, AHeldSweepChoosesThePlanksOneAfterAnother) {
    ASSERT_TRUE(Make(kBarnType, set_l_fixture::BarnGateDescription()));
    harness->input().Hold(1, true);
    for (int k = 0; k < 3; ++k) {
        const engVector at = set_l_fixture::OnScreen(PlankAt(k));
        harness->input().MoveTo(at.x, at.y);
        harness->frame();
        if (k == 0) {
            EXPECT_EQ(StateOf(0), CBarnGate::kSlidingDown) << "chosen as the pointer comes";
        } else {
            EXPECT_EQ(StateOf(k), CBarnGate::kUp) << "plank " << k << " waits for the slide of plank " << k - 1;
            // The waiting plank is taken inside these frames, about when the slide before it ends,
            // and has only a few left to slide itself. It is thus still moving when the pointer
            // reaches the next plank, which the check for kUp above relies on.
            harness->frames(kBarnSlideFrames);
            EXPECT_NE(StateOf(k), CBarnGate::kUp) << "plank " << k << " taken once the slide ended";
        }
    }
    harness->input().Hold(1, false);
    harness->frames(kBarnSlideFrames);
    EXPECT_EQ(StateOf(2), CBarnGate::kDown);
}

TEST_F(BarnGateTest, ASlidPlankIsDrawnWhereItStands) {
    ASSERT_TRUE(Make(kBarnType, set_l_fixture::BarnGateDescription()));
    Sprite* plank = Image(Piece(0), TSpriteStates::kStatesList);
    harness->frame();
    EXPECT_TRUE(ShownNear(plank, PlankAt(0)));
    Lower(0);
    harness->frame();
    EXPECT_TRUE(ShownNear(plank, {60, 88}));
    // DrawnNear also counts quads at alpha 0, so not even an invisible picture may remain at the
    // old place.
    EXPECT_FALSE(DrawnNear(plank, PlankAt(0)));
}

TEST_F(BarnGateTest, TheSavedPositionsRestoreDisplacedPlanksAsDown) {
    ASSERT_TRUE(Make(kBarnType, set_l_fixture::BarnGateDescription()));
    Lower(2);
    harness->reset();
    harness->frame();
    EXPECT_EQ(Piece(2).position, Piece(2).m_vStartPosition);
    EXPECT_EQ(StateOf(2), CBarnGate::kUp) << "the reset takes every plank up";

    Lower(2);
    Click(PlankAt(0));
    // Two frames of the click and these three make five steps: 40 + 5 * 2 = 50, a plank saved in
    // the middle of its slide.
    harness->frames(3);
    const MiniGameTexts saved = harness->save();
    const std::string text = *game->SaveState();
    EXPECT_NE(text.find("<eng_vector x=\"180\" y=\"88\">\n\t\t\t<x>180</x>\n\t\t\t<y>88</y>"), std::string::npos) << text;
    EXPECT_NE(text.find("<eng_vector x=\"60\" y=\"50\">"), std::string::npos) << "five steps of a slide";
    // All sprites are saved, the five planks and the one that is no plank.
    EXPECT_NE(text.find("<eng_vec_array size=\"6\">"), std::string::npos);
    ASSERT_NE(harness->restore(saved), nullptr);
    // The pointer is fetched again before Piece or StateOf use it, since the restore may have put
    // another game in the harness.
    game = dynamic_cast<CBarnGate*>(harness->game());
    ASSERT_NE(game, nullptr);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(StateOf(k), k == 0 || k == 2 ? CBarnGate::kDown : CBarnGate::kUp) << k;
    // More than a full slide: plank 0 would reach 88 by now if the restore had let its slide go
    // on.
    harness->frames(kBarnSlideFrames + 20);
    EXPECT_FLOAT_EQ(Piece(0).position.y, 50.0f) << "a restored plank stands where it was saved";
    EXPECT_EQ(harness->save(), saved);
    Click(PlankAt(4));
    EXPECT_TRUE(SolvedWithin(kBarnSlideFrames)) << "0, 2 and 4 displaced: the pattern";
}
