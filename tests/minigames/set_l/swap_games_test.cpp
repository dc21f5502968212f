// The swap counters (24) and the two-click exchange (20) on the harness: picking and letting go, a
// swap glided at its speed, the clicks a running swap ignores, the save that finishes a swap, the
// finished look, the cancelling clicks of the exchange, its drawn glide and its completion while
// gliding, the skips with "show_skip", the resets and the saved texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "minigames/bases/StrangePuzzleGame.h"
#include "minigames/set_l/CollectRightGame.h"
#include "minigames/set_l/SwapCounters.h"
#include "tests/minigames/bases/BaseStateTexts.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {

constexpr int kSwapCountersType = 24, kCollectRightType = 20;
// MoveTowards at speed 1: 333 units a second.
constexpr float kSwapUnitsPerFrame = 333.0f * MiniGameHarness::kFrame;

using SwapCountersTest = SetLGameTest<CSwapCounters>;
using CollectRightTest = SetLGameTest<CCollectRightGame>;


}  // namespace

// Adds the way a piece is picked in the swap counters: one click to show it over, a second to pick
// it. The tests of this game build on the fixture's three pieces at (100, 40), (200, 40) and (100,
// 140), where the first two lie in each other's home and the third in its own.
class SwapCountersPlay : public SwapCountersTest {
protected:
    // The pointer first leaves every piece, so that the first click shows the piece over.
    void Pick(const engVector& at) {
        // The point is far from the pieces. Without this move a pointer already resting on the
        // piece would make the first click count differently, and the two clicks could pick it and
        // let it go again.
        Press({500, 300}, false);
        Click(at);
        Click(at);
    }
};

TEST_F(SwapCountersPlay, TwoPicksGlideThePiecesAtTheirSpeedAndTheSolvedPuzzleShowsTheFinishedLook) {
    ASSERT_TRUE(Make(kSwapCountersType, set_l_fixture::SwapDescription()));
    Pick({100, 40});
    EXPECT_EQ(game->m_nFirstIndex, 0);
    EXPECT_EQ(Piece(0).m_nLook, CTemplateMiniGame::kLookFinished) << "the picked piece shows it is picked";
    Pick({200, 40});
    // The glide must be running before the targets are read; they are the two places crosswise,
    // fixed when the second piece is picked.
    ASSERT_EQ(game->m_nSwapState, CSwapCounters::kSwapRunning);
    EXPECT_EQ(game->m_nSecondIndex, 1);
    EXPECT_EQ(game->m_vSwapTarget1, (engVector{200, 40}));
    EXPECT_EQ(game->m_vSwapTarget2, (engVector{100, 40}));
    const float before = Piece(0).position.x;
    harness->frame();
    EXPECT_NEAR(Piece(0).position.x - before, kSwapUnitsPerFrame, 0.3f) << "one frame at speed 1";
    // What piece 0 has gained on 100, piece 1 must have lost from 200, so the two terms add up to
    // 200 at any moment of the glide.
    EXPECT_NEAR(Piece(1).position.x + (Piece(0).position.x - 100.0f), 200.0f, 0.01f) << "both glide alike";
    // A third piece during the swap is not even picked.
    Pick({100, 140});
    EXPECT_EQ(game->m_nFirstIndex, 0);
    EXPECT_EQ(game->m_nSecondIndex, 1);
    EXPECT_EQ(Piece(2).position, (engVector{100, 140}));
    // 100 units at 333 a second: the swap ends after 18 frames, and the puzzle is solved.
    bool sawFinished = false;
    // The cap of 30 frames leaves room beyond the 18 or so the glide needs. The loop also ends
    // when the harness no longer holds this game, since the pointer must not be read after that.
    for (int frame = 0; frame < 30 && harness->game() == game && !sawFinished; ++frame) {
        harness->frame();
        // The game is compared before its flag is read: the frame just run may have closed it, and
        // then the flag must not be touched.
        if (harness->game() != game || !game->completeFlag) continue;
        sawFinished = true;
        // The finished look is looked for one frame after the flag is seen, provided the game is
        // still open by then.
        harness->frame();
        if (harness->game() != game) break;
        for (const TSpriteStates& piece : game->words.Sprites_Desc_States)
            EXPECT_EQ(piece.m_nLook, CTemplateMiniGame::kLookFinished) << piece.m_nRunningNumber;
    }
    EXPECT_TRUE(sawFinished);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(SwapCountersPlay, APressOnThePickedPieceLetsItGoAndAWrongSwapDoesNotSolve) {
    ASSERT_TRUE(Make(kSwapCountersType, set_l_fixture::SwapDescription()));
    Pick({100, 40});
    ASSERT_EQ(game->m_nFirstIndex, 0);
    // Press and release are sent apart to show that the press alone lets the piece go, and that
    // the release belonging to it does not pick the piece anew.
    Press({100, 40}, true);
    EXPECT_EQ(game->m_nFirstIndex, -1);
    EXPECT_EQ(Piece(0).m_nLook, CTemplateMiniGame::kLookNormal);
    Press({100, 40}, false);
    EXPECT_EQ(game->m_nFirstIndex, -1) << "the release does not pick it again";
    // Piece 0 swapped with piece 2, which lay home: no solution.
    Pick({100, 40});
    Pick({100, 140});
    // The way is 100 units at about 5.55 a frame, so 40 frames are enough for the swap to end and
    // the pieces to stand exactly on their targets.
    harness->frames(40);
    EXPECT_EQ(Piece(0).position, (engVector{100, 140}));
    EXPECT_EQ(Piece(2).position, (engVector{100, 40}));
    EXPECT_EQ(game->m_nSwapState, CSwapCounters::kSwapIdle);
    EXPECT_FALSE(game->completeFlag);
    EXPECT_NE(Piece(0).m_nLook, CTemplateMiniGame::kLookFinished) << "an ended swap leaves the finished look";
    EXPECT_NE(Piece(2).m_nLook, CTemplateMiniGame::kLookFinished);
}

TEST_F(SwapCountersPlay, ASaveDuringASwapFinishesItAndTheRestoreKeepsThePositions) {
    ASSERT_TRUE(Make(kSwapCountersType, set_l_fixture::SwapDescription()));
    Pick({100, 40});
    Pick({100, 140});
    harness->frame();
    ASSERT_EQ(game->m_nSwapState, CSwapCounters::kSwapRunning);
    // Saving changes the running game: the swap is finished first, so the text holds end positions
    // and never a point on the way. The checks below therefore read the game after the save, with
    // no frame in between.
    const MiniGameTexts saved = harness->save();
    EXPECT_EQ(Piece(0).position, (engVector{100, 140})) << "the game stands where the save says";
    EXPECT_EQ(Piece(2).position, (engVector{100, 40}));
    EXPECT_EQ(game->m_nSwapState, CSwapCounters::kSwapIdle);
    EXPECT_EQ(RawStateText(saved.texts[0]), "<Serialize><eng_vec_array size=\"3\">" + PointXml("100", "140") +
                                                PointXml("200", "40") + PointXml("100", "40") +
                                                "</eng_vec_array></Serialize>");
    // The restored game is read through the pointer returned here, not through the fixture's own,
    // which belongs to the game that was saved.
    auto* restored = dynamic_cast<CSwapCounters*>(harness->restore(saved));
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->words.Sprites_Desc_States[0].position, (engVector{100, 140}));
    // The target has to follow the restored position; were it left at the old place, the piece
    // would have somewhere to glide to.
    EXPECT_EQ(restored->words.Sprites_Desc_States[0].m_vTargetPosition, (engVector{100, 140}));
    harness->frame();
    // A frame of the restored game moves nothing, so saving again gives the same texts.
    EXPECT_EQ(harness->save(), saved);
}

TEST_F(SwapCountersPlay, TheSkipWithShowSkipPutsThePiecesHomeAndCompletesWithoutItTheGameEnds) {
    for (const bool showSkip : {true, false}) {
        TWordsDesc description = set_l_fixture::SwapDescription();
        description.show_skip = showSkip;
        ASSERT_TRUE(Make(kSwapCountersType, description));
        // One piece is left picked, so the skip is tried in the middle of a choice and not only on
        // an untouched board.
        Pick({100, 40});
        const int frames = harness->skip();
        EXPECT_GE(frames, 0) << showSkip << ": the skip ends the game within the cap";
        if (showSkip) EXPECT_LE(frames, 240);
    }
    TWordsDesc description = set_l_fixture::SwapDescription();
    ASSERT_TRUE(Make(kSwapCountersType, description));
    Pick({100, 40});
    // Called directly, the skip returns false while it sets the flag and puts the pieces home, all
    // without a frame. The picked piece is let go as well.
    EXPECT_FALSE(game->Skip()) << "with \"show_skip\" the game shows its solution";
    EXPECT_TRUE(game->completeFlag);
    EXPECT_EQ(Piece(0).position, (engVector{200, 40}));
    EXPECT_EQ(Piece(1).position, (engVector{100, 40}));
    EXPECT_EQ(game->m_nFirstIndex, -1);
}

TEST_F(SwapCountersPlay, TheResetPutsThePiecesBackAndLetsThemBePickedAgain) {
    ASSERT_TRUE(Make(kSwapCountersType, set_l_fixture::SwapDescription()));
    Pick({100, 40});
    Pick({100, 140});
    harness->frames(40);
    Pick({100, 40});  // piece 2 now lies there and is picked
    // Taken before the reset to have a text to compare with: the reset must change what is saved,
    // not just what is shown.
    const MiniGameTexts played = harness->save();
    harness->reset();
    harness->frame();
    EXPECT_EQ(Piece(0).position, (engVector{100, 40}));
    EXPECT_EQ(Piece(2).position, (engVector{100, 140}));
    EXPECT_EQ(game->m_nFirstIndex, -1);
    for (const TSpriteStates& piece : game->words.Sprites_Desc_States)
        EXPECT_NE(piece.m_nLook, CTemplateMiniGame::kLookFinished) << piece.m_nRunningNumber;
    EXPECT_NE(harness->save().texts[0], played.texts[0]);
    // Piece 0 is back at (100, 40), where piece 2 was picked before the reset, so index 0 shows
    // that neither the old choice nor the old places remain.
    Pick({100, 40});
    EXPECT_EQ(game->m_nFirstIndex, 0) << "a piece picked before the reset can be picked again";
}

// ---- the exchange ----

TEST_F(CollectRightTest, EmptyGroundOrTheChosenPieceCancelsTheChoice) {
    ASSERT_TRUE(Make(kCollectRightType, set_l_fixture::SwapDescription()));
    // In this game one click is enough to choose a piece; the counters above need a second one.
    Click({100, 40});
    EXPECT_EQ(game->m_pNeedSpt, &Piece(0));
    EXPECT_EQ(game->m_nSelectStep, CCollectRightGame::kChosen);
    Click({100, 40});
    EXPECT_EQ(game->m_pNeedSpt, nullptr) << "the chosen piece again";
    EXPECT_EQ(game->m_nSelectStep, CCollectRightGame::kChoose);
    Click({100, 40});
    Click({300, 300});
    EXPECT_EQ(game->m_pNeedSpt, nullptr) << "empty ground";
    EXPECT_EQ(game->m_nSelectStep, CCollectRightGame::kChoose);
    EXPECT_EQ(Piece(0).position, (engVector{100, 40}));
}

TEST_F(CollectRightTest, TheExchangeIsAtOnceItsPictureGlidesAndTheGameCompletesWhileGliding) {
    ASSERT_TRUE(Make(kCollectRightType, set_l_fixture::SwapDescription()));
    Click({100, 40});
    Sprite* pressed = Image(Piece(0), TSpriteStates::kPressList);
    EXPECT_TRUE(DrawnNear(pressed, {100, 40})) << "the chosen piece is drawn pressed at its place";
    // Only the press is sent, so the state between press and release can be looked at. Each piece
    // has two places: position, which counts for the solution and changes here, and
    // m_vTargetPosition, where the picture is drawn and which glides after it.
    Press({200, 40}, true);
    EXPECT_EQ(Piece(0).position, (engVector{200, 40})) << "the positions change at once";
    EXPECT_EQ(Piece(1).position, (engVector{100, 40}));
    EXPECT_EQ(game->m_nSelectStep, CCollectRightGame::kGliding);
    const engVector drawn0 = Piece(0).m_vTargetPosition;
    // The bound is loose because the glide may already have begun in the frame of the press; one
    // frame moves it by about 5.55, far less than the 50 allowed.
    EXPECT_LT(drawn0.x, 200.0f - 50.0f) << "piece 0 is drawn near its old place";
    Sprite* normal = Image(Piece(0), TSpriteStates::kStatesList);
    // The release is one more frame, so the drawn place moves on by one frame's way while the flag
    // is set from the positions already exchanged.
    Press({200, 40}, false);
    EXPECT_TRUE(game->completeFlag) << "solved on the positions while the pictures glide";
    EXPECT_NEAR(Piece(0).m_vTargetPosition.x - drawn0.x, kSwapUnitsPerFrame, 0.3f) << "speed 1";
    EXPECT_NEAR(Piece(1).m_vTargetPosition.x, 200.0f - (Piece(0).m_vTargetPosition.x - 100.0f), 0.01f);
    EXPECT_TRUE(DrawnNear(normal, {Piece(0).m_vTargetPosition.x, 40})) << "drawn where it glides";
    EXPECT_FALSE(DrawnNear(normal, {200, 40})) << "not drawn at the new place yet";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(CollectRightTest, PressesDuringTheGlideAreIgnored) {
    ASSERT_TRUE(Make(kCollectRightType, set_l_fixture::SwapDescription()));
    Click({100, 40});
    Click({100, 140});
    ASSERT_EQ(game->m_nSelectStep, CCollectRightGame::kGliding);
    // This click would choose piece 1 if the game were waiting for a choice. While the pictures
    // glide it neither chooses a piece nor ends the glide.
    Click({200, 40});
    EXPECT_EQ(game->m_pNeedSpt, nullptr);
    EXPECT_EQ(game->m_nSelectStep, CCollectRightGame::kGliding);
    harness->frames(40);
    EXPECT_EQ(game->m_nSelectStep, CCollectRightGame::kChoose);
    // At the end of the glide the drawn place has caught up with the position, and the game takes
    // a choice again.
    EXPECT_EQ(Piece(0).m_vTargetPosition, (engVector{100, 140}));
}

TEST_F(CollectRightTest, TheSavedTextIsTheRunningNumbersWithThePositionsAndTheResetMovesTheDrawnPlaces) {
    ASSERT_TRUE(Make(kCollectRightType, set_l_fixture::SwapDescription()));
    Click({100, 40});
    Click({100, 140});
    const MiniGameTexts saved = harness->save();
    const std::string text = RawStateText(saved.texts[0]);
    auto entry = [](const std::string& x, const std::string& y, int number) {
        return "<intAndEngVector><coord x=\"" + x + "\" y=\"" + y + "\"><x>" + x + "</x><y>" + y + "</y></coord><int>" +
               std::to_string(number) + "</int></intAndEngVector>";
    };
    // The entries keep the order of the list, each with its piece's own number and its new place:
    // 0 and 2 have traded places, 1 is where it was.
    EXPECT_EQ(text, "<Serialize size=\"3\">" + entry("100", "140", 0) + entry("200", "40", 1) + entry("100", "40", 2) +
                        "</Serialize>");
    // The reset has to set both places. With the position alone put back, the picture would still
    // stand at the exchanged place.
    harness->reset();
    EXPECT_EQ(Piece(0).position, (engVector{100, 40}));
    EXPECT_EQ(Piece(0).m_vTargetPosition, (engVector{100, 40})) << "drawn at the start too";
    EXPECT_EQ(game->m_nSelectStep, CCollectRightGame::kChoose);
    // The skip with "show_skip" shows the solution and completes.
    EXPECT_FALSE(game->Skip());
    EXPECT_TRUE(game->completeFlag);
    // The skip moves the drawn place too, so the solution is on the screen at once and not only in
    // the positions.
    EXPECT_EQ(Piece(1).m_vTargetPosition, (engVector{100, 40}));
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}
