// The letters under a carriage (207) on the harness: right and swap spell the word and solve, a
// wrong swap does not and no carriage move ever solves; a press in the frame the carriage arrives
// is taken; five slots give indexes 0-3 with both ends refused; the gaps skip the pair (2, 3);
// "need_position2" counts as right; a carriage without a speed arrives at once; the empty state,
// never read; nothing runs before the gate.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "minigames/set_g/AssembleWords2.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/minigames/set_g/SetGTexts.h"

namespace {

namespace words_fixture = assemble_words2_fixture;
// Presses the buttons 201 (left), 202 (right) and 203 (swap) and follows the letters, the carriage
// (sprite 999) and the phase. Carriage index i stands over slots i and i + 1, and a swap exchanges
// the letters there. A letter shows image 2 on a right place and 1 elsewhere. Moves take several
// frames during which presses are dropped, so most tests press through a helper that waits for the
// carriage to arrive.
constexpr int kWordsType = 207;

class AssembleWords2Test : public SetGGameTest<CAssembleWords_2> {
protected:
    CAssembleWords_2* Make(const words_fixture::Layout& layout = {}) { return MakeGame(kWordsType, words_fixture::Fixture(layout)); }
    void Press(int button) {
        PressOn(words_fixture::ButtonAt(button));
        // Runs until the carriage stands still, so the next press is taken. The limit of 60 frames
        // ends the wait if it never arrives, and the checks then fail instead of the test hanging.
        for (int frames = 0; frames < 60 && game->m_nPhase == CAssembleWords_2::kCarriageMoves; ++frames) harness->frame();
    }
};

TEST_F(AssembleWords2Test, RightAndSwapSpellTheWordAndAWrongSwapDoesNot) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(Sprite(1).m_nImage, 2) << "A on its place";
    EXPECT_EQ(Sprite(2).m_nImage, 1);
    Press(203);
    EXPECT_EQ(Sprite(1).position, words_fixture::SlotAt(1)) << "A and C swapped";
    EXPECT_EQ(game->m_nPhase, CAssembleWords_2::kWaiting);
    Press(203);
    EXPECT_EQ(Sprite(1).position, words_fixture::SlotAt(0)) << "and back";
    PressOn(words_fixture::ButtonAt(202));
    EXPECT_EQ(game->m_nPhase, CAssembleWords_2::kCarriageMoves);
    // The move starts in the frame after the press. PressOn has already run one frame of it, so
    // these five make six: 6 x 333 / 60 = 33.3 of the 60 px.
    harness->frames(5);
    EXPECT_NEAR(Sprite(999).position.x, 6 * 333.0f / 60, 2.0f) << "a known time on the way";
    // This press falls in the seventh frame of the move, at about 39 of 60 px. Press() then waits
    // for the arrival, so a wrongly taken swap would show in the position of letter 2 below.
    Press(203);  // pressed while the carriage moves: nothing
    harness->frames(20);
    EXPECT_EQ(Sprite(999).position, (engVector{60, -50}));
    EXPECT_EQ(game->m_nCarriageIndex, 1);
    EXPECT_EQ(Sprite(2).position, words_fixture::SlotAt(1));
    Press(203);
    EXPECT_EQ(Sprite(2).position, words_fixture::SlotAt(2));
    EXPECT_EQ(Sprite(3).m_nImage, 2);
    EXPECT_EQ(game->m_nPhase, CAssembleWords_2::kSolved);
    // Heard are the two swaps at index 0, the move right and the last swap.
    EXPECT_EQ(CountSound(*harness, "words_press"), 4) << "the press while the carriage moves is not heard";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(AssembleWords2Test, APressInTheFrameTheCarriageArrivesIsTaken) {
    words_fixture::Layout layout;
    layout.carriageSpeed = 72;  // 40 px a frame: the 60 px to the next slot take two frames
    ASSERT_TRUE(Make(layout));
    // Runs one frame with the button held or let go over the given piece. Unlike Press() it
    // doesn't wait for the carriage, so the test decides in which frame each press falls.
    auto down = [this](int button, bool held) {
        const engVector at = set_g_fixture::OnScreen(words_fixture::ButtonAt(button));
        harness->input().MoveTo(at.x, at.y);
        harness->input().Hold(1, held);
        harness->frame();
    };
    // The press starts the move, the next frame brings the carriage to 40 px and the third to 60.
    // The arrival must be handled before the buttons in that frame, or the swap would be dropped
    // as one made on the way.
    down(202, true);
    down(202, false);
    ASSERT_EQ(game->m_nPhase, CAssembleWords_2::kCarriageMoves) << "under way";
    down(203, true);  // the carriage arrives in this frame
    EXPECT_EQ(Sprite(999).position, (engVector{60, -50}));
    EXPECT_EQ(Sprite(2).position, words_fixture::SlotAt(2)) << "the swap was taken";
    EXPECT_EQ(game->m_nPhase, CAssembleWords_2::kSolved);
    EXPECT_EQ(CountSound(*harness, "words_press"), 2);
}

TEST_F(AssembleWords2Test, FiveSlotsGiveIndexesZeroToThreeAndAMoveNeverSolves) {
    words_fixture::Layout five;
    // Each letter starts on its wanted slot, so only the rule that a move never solves keeps the
    // game open.
    five.wantedSlot = {0, 1, 2, 3, 4};
    ASSERT_TRUE(Make(five));
    Press(201);
    EXPECT_EQ(game->m_nCarriageIndex, 0) << "left at 0";
    EXPECT_EQ(game->m_nPhase, CAssembleWords_2::kWaiting);
    std::vector<int> seen;
    for (int press = 0; press < 4; ++press) {
        Press(202);
        seen.push_back(game->m_nCarriageIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 3})) << "right at 3";
    EXPECT_EQ(game->m_nPhase, CAssembleWords_2::kWaiting) << "every letter right, but a move does not solve";
    EXPECT_FALSE(game->GetIsComplete());
}

TEST_F(AssembleWords2Test, GapsSkipThePairAcrossThem) {
    words_fixture::Layout gaps;
    gaps.wantedSlot = {1, 0, 2, 4, 3};
    gaps.heightSegment = 2;
    gaps.widthSegment = 4;
    ASSERT_TRUE(Make(gaps));
    std::vector<int> seen;
    // From 1 the move right lands on 3 and the move left from 3 lands on 1, as index 2 would stand
    // over the gap.
    for (const int button : {202, 202, 201, 201}) {
        Press(button);
        seen.push_back(game->m_nCarriageIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 1, 0}));
    EXPECT_EQ(Sprite(999).position.x, 0);
    EXPECT_EQ(CountSound(*harness, "words_press"), 5) << "the jump left sounds twice";
}

TEST_F(AssembleWords2Test, TheSecondPlaceCountsAndACarriageWithoutASpeedArrivesAtOnce) {
    words_fixture::Layout second;
    second.secondPlaces = true;
    ASSERT_TRUE(Make(second));
    EXPECT_EQ(Sprite(1).m_nImage, 2) << "on \"need_position2\"";
    EXPECT_EQ(Sprite(2).m_nImage, 1);

    for (const float speed : {0.0f, -3.0f}) {
        words_fixture::Layout still;
        still.carriageSpeed = speed;
        ASSERT_TRUE(Make(still));
        // PressOn and a single frame instead of Press(), whose wait would hide a late arrival.
        PressOn(words_fixture::ButtonAt(202));
        harness->frame();
        EXPECT_EQ(Sprite(999).position, (engVector{60, -50})) << speed;
        EXPECT_EQ(game->m_nPhase, CAssembleWords_2::kWaiting) << speed;
    }
}

TEST_F(AssembleWords2Test, TheStateIsTheEmptyListAndNothingRunsBeforeTheGate) {
    ASSERT_TRUE(Make());
    // Changes the field first: the saved list is empty even so, and the reset below has a swap to
    // undo.
    Press(203);
    const MiniGameTexts saved = harness->save();
    EXPECT_EQ(RawStateText(saved.texts[0]), "<Serialize><int_array size=\"0\"/></Serialize>");
    EXPECT_FALSE(game->LoadState(saved.texts[0].c_str()));
    harness->reset();
    EXPECT_EQ(Sprite(1).position, words_fixture::SlotAt(0));
    EXPECT_EQ(game->m_nCarriageIndex, 0);

    // MakeGame would run 50 frames and pass the gate, so the game is made by hand here. The
    // pointer is cleared and the old harness destroyed before the new one is built; assignment
    // alone would have both alive for a moment.
    game = nullptr;
    harness.reset();
    harness = std::make_unique<MiniGameHarness>();
    ASSERT_TRUE(harness->make(kWordsType, words_fixture::Fixture()));
    game = dynamic_cast<CAssembleWords_2*>(harness->game());
    ASSERT_TRUE(game);
    const engVector at = set_g_fixture::OnScreen(words_fixture::ButtonAt(203));
    PressFrame(*harness, at.x, at.y);
    EXPECT_LT(Sprite(203).m_nImage, 2) << "no hover before the gate";
    EXPECT_EQ(Sprite(1).position, words_fixture::SlotAt(0)) << "no swap before the gate";
}

}  // namespace
