// Buttons that cycle pictures until every combination is collected (107) on the harness: the
// buttons' turns both ways, the check 0.2 s after a press, the combinations collected once and the
// win by all of them or by "max_count", the scramble, the final effect waited for at most a minute,
// the buttons' looks at the start and after a reset, the skip, the state text and the pictures drawn.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/engVector.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_j/CollectLayers2.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/CollectLayers2Fixture.h"

namespace {

namespace cl = collect_layers2_fixture;
constexpr int kLayers2Type = 107;

// Make opens a game past its input gate, Press plays one button, and the tests read the sprite
// records directly. The records lie in a fixed order on which the index sums rest: the pieces, the
// buttons, the indicator list, then one indicator per picture. With three pieces and one button
// the first indicator is therefore record 5.
class CollectLayers2Test : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    // The pointer is cleared and the old harness destroyed before the new one is built, so a
    // failed build returns null and leaves nothing stale in game. The 50 frames take about 0.83 s;
    // a click made earlier could be refused by the gate.
    CCollectLayers2* Make(const cl::Layout& layout = {}) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kLayers2Type, cl::Fixture(layout))) return nullptr;
        game = dynamic_cast<CCollectLayers2*>(harness->game());
        harness->move(100, 700);
        harness->frames(50);  // past the gate
        return game;
    }
    TSpriteStates& Record(size_t i) { return game->words.Sprites_Desc_States.at(i); }
    // The pointer leaves the button right after the click, so a hover look does not hide the look
    // under test. With frames at 0 the caller sees the state the press itself left, before the
    // pause has run; 14 frames, about 0.23 s, are enough to get past the check.
    void Press(int j, int frames = 30) {
        harness->click(cl::ButtonOnScreen(j).x, cl::ButtonOnScreen(j).y);
        harness->move(100, 700);
        harness->frames(frames);
    }
    // This counts on the pieces being the first records; a larger number would read on into the
    // buttons.
    std::vector<int> Pictures(size_t pieces) {
        std::vector<int> pictures;
        for (size_t i = 0; i < pieces; ++i) pictures.push_back(Record(i).m_nImage);
        return pictures;
    }
    // The harness is asked first, so completeFlag is not read through game after the harness has
    // dropped it.
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    CCollectLayers2* game = nullptr;
};

TEST_F(CollectLayers2Test, AButtonTurnsItsPiecesForwardOrBackAndTheCheckWaitsAFifthOfASecond) {
    cl::Layout layout;
    // The button turns pieces 1 and 2, counted from 1. The first goes 1 to 2, the second is marked
    // to turn back and goes 3 to 2, and the third already shows 2, so one press forms the
    // combination.
    layout.pieces = {{1}, {3, true}, {2}};
    layout.buttons = {{1, 2}};
    // With 0 no single picture wins, so the collected 2 leads to kStateMovie and not to kStateWon.
    layout.winning = 0;
    ASSERT_TRUE(Make(layout));
    Press(0, 0);
    EXPECT_EQ(Pictures(3), (std::vector<int>{2, 2, 2})) << "the first forward, the second back";
    EXPECT_EQ(game->m_nGameState, CCollectLayers2::kStatePause);
    EXPECT_EQ(Record(3).m_nImage, CCollectLayers2::kImagePressed);
    harness->frames(10);  // 1/6 s after the press
    EXPECT_EQ(game->m_nGameState, CCollectLayers2::kStatePause);
    EXPECT_TRUE(game->m_setCollected.empty());
    // 14 frames since the press are 0.23 s, just over the fifth of a second that 10 frames had not
    // reached.
    harness->frames(4);
    EXPECT_EQ(game->m_nGameState, CCollectLayers2::kStateMovie) << "2, 2, 2 formed";
    EXPECT_EQ(game->m_setCollected, (std::set<int>{2}));
    // Three pieces, one button and the indicator list come first, so 5 + 2 is the indicator of
    // picture 2.
    EXPECT_TRUE(Record(5 + 2).visible) << "its indicator";
    EXPECT_EQ(Record(3).m_nImage, CCollectLayers2::kImageNormal);
    game->Reset();
    EXPECT_EQ(Record(3).m_nImage, CCollectLayers2::kImageNormal) << "the pressed button's normal look";
    EXPECT_EQ(Pictures(3), (std::vector<int>{1, 3, 2}));
    // Wrapping both ways: 3 forward is 0, 0 back is 3.
    game->m_nGameState = CCollectLayers2::kStateIdle;
    // The four pictures are numbered 0 to 3, and these two values put the pieces at the ends where
    // a turn must wrap. The state was set to idle by hand so that the press does not depend on
    // what the movie left.
    Record(0).m_nImage = 3;
    Record(1).m_nImage = 0;
    Press(0, 0);
    EXPECT_EQ(Pictures(2), (std::vector<int>{0, 3}));
}

TEST_F(CollectLayers2Test, EveryPictureCollectedWinsInAnyOrderAndASecondTimeDoesNothing) {
    cl::Layout layout;
    layout.pieces = {{0}, {0}, {0}};
    layout.winning = 0;
    constexpr int kWon = CCollectLayers2::kWon, kNone = CCollectLayers2::kNone;
    struct Case {
        std::vector<int> formed;
        std::vector<int> answers;
    };
    // CheckCombination answers with the picture just collected, with kNone for one already held,
    // and with kWon once all four are in. In the first case the second 2 adds nothing, so the win
    // comes with the fifth formation, the fourth different picture. An answer of 0 means picture 0
    // was collected, not that nothing was.
    const std::vector<Case> cases = {
        {{2, 0, 2, 3, 1}, {2, 0, kNone, 3, kWon}},
        {{3, 1, 0, 2}, {3, 1, 0, kWon}},
    };
    for (const Case& c : cases) {
        // A new game for each case, since the collected set carries over from one check to the
        // next.
        ASSERT_TRUE(Make(layout));
        for (size_t n = 0; n < c.formed.size(); ++n) {
            for (size_t i = 0; i < 3; ++i) Record(i).m_nImage = c.formed[n];
            EXPECT_EQ(game->CheckCombination(), c.answers[n]) << "picture " << c.formed[n] << " formed " << n;
        }
    }
    // Pieces that differ are no combination.
    ASSERT_TRUE(Make(layout));
    Record(1).m_nImage = 1;
    EXPECT_EQ(game->CheckCombination(), CCollectLayers2::kNone);
    EXPECT_TRUE(game->m_setCollected.empty());
}

TEST_F(CollectLayers2Test, TheWinningPictureWinsAtOnceAndZeroNeverWinsEarly) {
    struct Case {
        const char* what;
        int winning;
        int picture;
        int answer;
    };
    // The first row wins with one picture collected, because it equals max_count. In the last row
    // picture 0 equals it too, yet is merely collected: 0 switches the early win off.
    const std::vector<Case> cases = {
        {"max_count 2, picture 2", 2, 2, CCollectLayers2::kWon},
        {"max_count 2, picture 1", 2, 1, 1},
        {"max_count 0, picture 0", 0, 0, 0},
    };
    cl::Layout layout;
    for (const Case& c : cases) {
        layout.winning = c.winning;
        ASSERT_TRUE(Make(layout)) << c.what;
        Record(0).m_nImage = Record(1).m_nImage = c.picture;
        EXPECT_EQ(game->CheckCombination(), c.answer) << c.what;
    }
}

TEST_F(CollectLayers2Test, TheScrambleGivesPicturesNoEarlierPieceTookAndKeepsThemAfterAHundredMisses) {
    cl::Layout layout;
    layout.pieces = {{0}, {0}, {0}, {0}};
    layout.buttons = {{2}};
    ASSERT_TRUE(Make(layout));
    // The pictures are drawn at random, so the scramble is repeated to make a chance pass
    // unlikely.
    for (int round = 0; round < 20; ++round) {
        game->ScramblePieces();
        const std::vector<int> pictures = Pictures(4);
        EXPECT_EQ(std::set<int>(pictures.begin(), pictures.end()).size(), 4u) << "four pieces, four pictures";
    }
    // Five pieces of four pictures: the fifth finds none left and keeps its own.
    layout.pieces = {{0}, {0}, {0}, {0}, {2}};
    ASSERT_TRUE(Make(layout));
    // The indicator is shown by hand first, otherwise finding it hidden afterwards would prove
    // nothing. Its index is five pieces, one button and the list.
    Record(7).visible = true;  // the first indicator
    game->ScramblePieces();
    EXPECT_EQ(Record(4).m_nImage, 2);
    EXPECT_FALSE(Record(7).visible) << "indicators are hidden";
}

TEST_F(CollectLayers2Test, TheMovieEndsBeforeTheScrambleAndTheFinalEffectIsWaitedForAtMostAMinute) {
    cl::Layout layout;
    layout.pieces = {{0}, {1}};
    layout.buttons = {{2}};
    layout.winning = 0;
    layout.effectKnown = true;  // it works until finished
    ASSERT_TRUE(Make(layout));
    Press(0, 14);  // pictures 0, 2 - no combination
    EXPECT_EQ(game->m_nGameState, CCollectLayers2::kStateIdle);
    // The button turns the second piece, so from 3 it wraps to 0 and matches the first piece's 0.
    Record(1).m_nImage = 3;
    Press(0, 14);  // 0, 0: collected
    EXPECT_EQ(game->m_nGameState, CCollectLayers2::kStateMovie);
    harness->frames(14);
    EXPECT_EQ(game->m_nGameState, CCollectLayers2::kStateIdle);
    EXPECT_NE(Record(0).m_nImage, Record(1).m_nImage) << "scrambled";

    // The win: the effect that never stops is let go after a minute.
    game->m_setCollected = {0, 1, 2};
    // Pictures 0, 1 and 2 were put in the set by hand, so 3 is the last one missing. The press
    // takes the second piece from 2 to 3, and 3, 3 wins.
    Record(0).m_nImage = 3;
    Record(1).m_nImage = 2;
    Press(0, 14);
    ASSERT_EQ(game->m_nGameState, CCollectLayers2::kStateWon);
    EXPECT_EQ(CountSound(*harness, "cl_win"), 1);
    // At 60 frames a second this is 59.8 s, and the 12 frames after it bring the wait to just over
    // 60 s. The frames left over from the press also count, so the margin below the minute is
    // small.
    harness->frames(3590);
    EXPECT_FALSE(Completed()) << "under a minute";
    harness->frames(12);
    EXPECT_TRUE(Completed());
}

TEST_F(CollectLayers2Test, AButtonStartsOnItsFirstPictureAndAResetGivesEverySpriteItsFirstState) {
    ASSERT_TRUE(Make());
    // Records: the pieces 0 and 1, the buttons 2 and 3.
    EXPECT_EQ(Pictures(2), (std::vector<int>{1, 0}));
    EXPECT_EQ(Record(2).m_nImage, 0) << "set-up gives the buttons no look";
    EXPECT_EQ(Record(3).m_nImage, 0);
    // Hovering changes the button's look, and leaving gives it the normal image, not the 0 it
    // started with. That makes the return to 0 after the reset visible.
    harness->move(cl::ButtonOnScreen(1).x, cl::ButtonOnScreen(1).y);
    harness->move(100, 700);
    EXPECT_EQ(Record(3).m_nImage, CCollectLayers2::kImageNormal) << "left after its hover look";
    Press(0, 0);
    ASSERT_EQ(game->m_nGameState, CCollectLayers2::kStatePause);
    game->Reset();
    EXPECT_EQ(Pictures(2), (std::vector<int>{1, 0}));
    EXPECT_EQ(Record(3).m_nImage, 0) << "its first_state";
    // For the button still held as pressed, the normal look wins over the first state that the
    // other button gets back. The pointer to it is then cleared, so a later step cannot act on an
    // old press.
    EXPECT_EQ(Record(2).m_nImage, CCollectLayers2::kImageNormal) << "the pressed button shows image 1";
    EXPECT_EQ(game->m_pPressedButton, nullptr);
}

TEST_F(CollectLayers2Test, SkipCopiesOnePieceToAllAndEndsAlsoWithoutPieces) {
    for (const bool withPieces : {true, false}) {
        cl::Layout layout;
        if (!withPieces) layout.pieces.clear();
        layout.buttons = {{}};
        ASSERT_TRUE(Make(layout));
        // False does not mean that the skip was refused: the state is already kStateWon, and the
        // next frame completes the game.
        EXPECT_FALSE(game->Skip());
        EXPECT_EQ(game->m_nGameState, CCollectLayers2::kStateWon);
        // Without pieces, records 0 and 1 are other sprites and their images need not agree.
        if (withPieces) EXPECT_EQ(Record(0).m_nImage, Record(1).m_nImage);
        harness->frame();
        EXPECT_TRUE(Completed()) << "no final effect: done at once";
    }
}

TEST_F(CollectLayers2Test, TheStateTextHoldsTheCollectedPicturesThenEveryIndex) {
    cl::Layout layout;
    layout.pieces = {{2}, {2}, {1}, {0}};
    layout.buttons = {};
    layout.indicators = 0;
    layout.holder = false;
    ASSERT_TRUE(Make(layout));
    // The set is filled out of order, but a std::set iterates upwards, so the text begins 0, 3.
    // The -1 parts the collected pictures from the image indices.
    game->m_setCollected = {3, 0};
    // The four pieces, then the indicator list.
    EXPECT_EQ(RawStateText(*game->SaveState()), IntArrayText({0, 3, -1, 2, 2, 1, 0, 0}));
    // The part before the -1 replaces the collected set, so 0 and 3 are gone. The two indices
    // after it go to the first two records.
    ASSERT_TRUE(game->LoadState(IntArrayText({1, -1, 3, 0}).c_str()));
    EXPECT_EQ(game->m_setCollected, (std::set<int>{1}));
    EXPECT_EQ(Pictures(4), (std::vector<int>{3, 0, 1, 0})) << "a shorter list leaves the rest";
    ASSERT_TRUE(game->LoadState(IntArrayText({2, 1}).c_str())) << "no -1: every value is collected";
    EXPECT_EQ(game->m_setCollected, (std::set<int>{1, 2}));
    EXPECT_FALSE(game->LoadState("<Serialize><int_array"));
    EXPECT_FALSE(game->LoadState(nullptr));
    EXPECT_FALSE(game->LoadState("")) << "never saved";
    // The failed loads must leave the set of the last good one as it was.
    EXPECT_EQ(game->m_setCollected, (std::set<int>{1, 2}));
    game->Reset();
    EXPECT_TRUE(game->m_setCollected.empty());
    EXPECT_EQ(Pictures(4), (std::vector<int>{2, 2, 1, 0}));
}

TEST_F(CollectLayers2Test, EachPieceIsDrawnWithItsPictureAndTheIndicatorOnlyWhileShown) {
    cl::Layout layout;
    layout.pieces = {{0}, {1}};
    layout.buttons = {{2}};
    layout.winning = 0;
    ASSERT_TRUE(Make(layout));
    // The sprite is looked up in the first piece's list, yet it also finds the second piece's quad
    // at (400, 200), so one lookup serves both pieces.
    auto picture = [&](int k) { return Record(0).m_vImages[TSpriteStates::kStatesList].at(static_cast<size_t>(k)); };
    harness->frame();
    EXPECT_EQ(SpriteQuadCorners(*harness, picture(0)), (std::vector<engVector>{{300, 200}}));
    EXPECT_EQ(SpriteQuadCorners(*harness, picture(1)), (std::vector<engVector>{{400, 200}}));
    // Record 4 follows two pieces, one button and the indicator list: the indicator of picture 0.
    Sprite* lamp = Record(4).m_vImages[TSpriteStates::kStatesList].at(0);
    EXPECT_TRUE(SpriteQuadCorners(*harness, lamp).empty());
    Record(1).m_nImage = 3;
    // The check falls inside these 14 frames and the movie has only just begun. Many more frames
    // would reach the scramble, which changes the pictures and hides the indicator.
    Press(0, 14);  // 0, 0 collected: its movie runs with its indicator
    EXPECT_EQ(SpriteQuadCorners(*harness, picture(0)), (std::vector<engVector>{{300, 200}, {400, 200}}));
    EXPECT_EQ(SpriteQuadCorners(*harness, picture(1)), (std::vector<engVector>{}));
    EXPECT_EQ(SpriteQuadCorners(*harness, lamp), (std::vector<engVector>{{300, 400}}));
}

}  // namespace
