// The buttons pressed in order (168) on the harness: a right press counted once its movie ends
// and the progress sprite, a wrong press that plays "movie2" and counts nothing, a press during a
// movie, buttons at most the count done no longer hit, an empty code, the win, the state text and
// restores, the reset (a press movie left where it stood), the skip, the press movie drawn on its
// button and the cursor of a button counted in the frame.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_h/GameCombinationLock7.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHCodeFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

using OrderLayout = combination_lock7_fixture::Layout;
using combination_lock7_fixture::OnScreen;
// Drives the game of buttons pressed in a given order and checks its count, movies, progress
// sprite, cursor and texts. A press starts a movie on the button and puts the game into
// kPressMovie; when the movie ends, a right press raises m_nCorrect and the game waits again or is
// solved. A test that needs the next press to be taken must therefore let the movie run out first,
// which PressAndWait does. Press alone leaves the game in the middle of the movie.
constexpr int kOrderType = 168;
// List places: the panel, buttons 1 to 3, the progress sprite.
constexpr size_t kProgress = 4;

class GameCombinationLock7Test : public SetHGameTest<CGameCombinationLock_7, kOrderType> {
protected:
    CGameCombinationLock_7* Make(const OrderLayout& layout = {}) {
        return MakeGame(combination_lock7_fixture::Fixture(layout));
    }
    void Press(int id) {
        const engVector at = OnScreen(id);
        harness->click(at.x, at.y);
    }
    // 15 frames are more than the fixture's press movie needs, which is over within the 11 frames
    // the first test gives it.
    void PressAndWait(int id) {
        Press(id);
        harness->frames(15);
    }
    // Works because each button's id equals its place in the sprite list; the panel at place 0 has
    // id 0.
    TSpriteStates& Button(int id) { return Sprite(static_cast<size_t>(id)); }
    int Sound(const char* name) { return CountSound(*harness, name); }
};

TEST_F(GameCombinationLock7Test, ARightPressCountsWhenItsMovieEndsAndTheProgressAdvances) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(game->m_Code, (std::vector<int>{1, 2, 3}));
    Press(1);
    ASSERT_EQ(game->m_iState, CGameCombinationLock_7::kPressMovie);
    ASSERT_TRUE(Button(1).m_pMovie);
    EXPECT_EQ(Button(1).m_pMovie->GetMovieName(), "cl7_right");
    EXPECT_EQ(Button(1).m_nImage, CGameCombinationLock_7::kImagePressed);
    // The progress sprite changes with the press, while m_nCorrect waits for the movie, so the two
    // differ as long as the movie runs.
    EXPECT_EQ(Sprite(kProgress).m_nImage, 2) << "image k + 1 after the k-th right press";
    EXPECT_EQ(game->m_nCorrect, 0u) << "counted when the movie ends";
    EXPECT_EQ(Sound("cl7_press"), 1);
    EXPECT_EQ(Sound("cl7_good"), 1);
    Press(2);  // during the movie
    // The pressed button is what the end of the movie is counted for, so a second press must not
    // replace it.
    EXPECT_EQ(game->m_pPressedButton, &Button(1)) << "a press during a movie is ignored";
    EXPECT_EQ(Sound("cl7_press"), 1);
    harness->frames(11);
    EXPECT_EQ(game->m_nCorrect, 1u);
    EXPECT_EQ(game->m_iState, CGameCombinationLock_7::kWaiting);
    EXPECT_FALSE(Button(1).m_pMovie) << "the movie goes when it ends";
    PressAndWait(2);
    Press(3);
    EXPECT_EQ(Sprite(kProgress).m_nImage, 4) << "image n + 1 after the last of n";
    // The last right press alone does not complete the game: its movie has to end first, and the
    // completion is looked for one frame after the solved state.
    EXPECT_FALSE(game->completeFlag);
    ASSERT_TRUE(RunWhileState(CGameCombinationLock_7::kPressMovie, 20));
    EXPECT_EQ(game->m_iState, CGameCombinationLock_7::kSolved);
    EXPECT_EQ(game->m_nCorrect, 3u);
    harness->frames(1);
    EXPECT_TRUE(Completed());
    EXPECT_EQ(Sound("cl7_win"), 1);
}

TEST_F(GameCombinationLock7Test, AWrongPressPlaysTheSecondMovieAndCountsNothing) {
    ASSERT_TRUE(Make());
    // The code begins with 1, so button 2 is wrong although it occurs later in the code.
    Press(2);
    ASSERT_TRUE(Button(2).m_pMovie);
    EXPECT_EQ(Button(2).m_pMovie->GetMovieName(), "cl7_wrong");
    EXPECT_EQ(Sound("cl7_bad"), 1);
    EXPECT_EQ(Sound("cl7_good"), 0);
    EXPECT_LT(Sprite(kProgress).m_nImage, 2) << "no progress";
    harness->frames(15);
    EXPECT_EQ(game->m_nCorrect, 0u);
    EXPECT_EQ(game->m_iState, CGameCombinationLock_7::kWaiting);
    EXPECT_NE(Button(2).m_nImage, CGameCombinationLock_7::kImagePressed);
    PressAndWait(1);
    EXPECT_EQ(game->m_nCorrect, 1u) << "the code goes on from where it stood";
}

TEST_F(GameCombinationLock7Test, ButtonsUpToTheCountDoneAreNoLongerHit) {
    ASSERT_TRUE(Make());
    // A button is hit only while its id is above m_nCorrect. At count 0 that leaves out the panel
    // with id 0; at count 1 it leaves out button 1 too, and button 2 stays pressable.
    EXPECT_EQ(game->HitTestButtons(OnScreen(1)), &Button(1));
    EXPECT_EQ(game->HitTestButtons(OnScreen(3)), &Button(3)) << "button 3 on its parent's place";
    // The point lies 110 to the right of the field origin, on the panel but left of button 3,
    // which starts at 420.
    EXPECT_EQ(game->HitTestButtons({300 + 110, 230}), nullptr) << "the panel has id 0";
    PressAndWait(1);
    EXPECT_EQ(game->HitTestButtons(OnScreen(1)), nullptr) << "id 1 after one right press";
    EXPECT_EQ(game->HitTestButtons(OnScreen(2)), &Button(2)) << "id 2 still";
    PressAndWait(1);
    // The count of 1 comes from the first press; the second finds no button and so starts neither
    // sound nor movie.
    EXPECT_EQ(Sound("cl7_press"), 1) << "a press on it does nothing";
    PressAndWait(2);
    EXPECT_EQ(game->HitTestButtons(OnScreen(2)), nullptr);
    EXPECT_EQ(game->HitTestButtons(OnScreen(3)), &Button(3));
}

TEST_F(GameCombinationLock7Test, AnEmptyCodeTakesNoPressAndNeverCompletes) {
    for (const char* code : {"", "|", "||"}) {
        SCOPED_TRACE(code);
        OrderLayout layout;
        layout.code = code;
        ASSERT_TRUE(Make(layout));
        EXPECT_TRUE(game->m_Code.empty());
        PressAndWait(1);
        EXPECT_EQ(game->m_iState, CGameCombinationLock_7::kWaiting);
        EXPECT_EQ(Sound("cl7_press"), 0);
        // With no entries the count of 0 already equals the code's length, and this must not be
        // taken for a solved game, however many frames pass.
        harness->frames(30);
        EXPECT_FALSE(Completed());
    }
    // Empty pieces are skipped, pieces without leading digits read as 0.
    OrderLayout pieces;
    // The pieces x, 2a and the long number become 0, 2 and 2147483647: a number too large for an
    // int is held at the largest value and does not wrap round.
    pieces.code = "|x||2a|99999999999|";
    ASSERT_TRUE(Make(pieces));
    EXPECT_EQ(game->m_Code, (std::vector<int>{0, 2, 2147483647}));
}

TEST_F(GameCombinationLock7Test, TheStateTextIsTheEmptyListAndARestoreKeepsNoProgress) {
    ASSERT_TRUE(Make());
    PressAndWait(1);
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    // Nothing of the one right press is in the text, which is why a restored game begins at count
    // 0.
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"0\"/></Serialize>");
    EXPECT_TRUE(game->LoadState(text->c_str()));
    EXPECT_EQ(Button(2).position, (engVector{40, 0})) << "the empty list moves nothing";
    EXPECT_FALSE(game->LoadState("garbage"));
    EXPECT_FALSE(game->LoadState(nullptr));
    const MiniGameTexts saved = harness->save();
    // The game pointer is renewed, since Button and Sound go on with the restored game.
    game = dynamic_cast<CGameCombinationLock_7*>(harness->restore(saved));
    ASSERT_TRUE(game);
    harness->frames(2);
    EXPECT_EQ(game->m_nCorrect, 0u) << "the restored game starts again";
    EXPECT_EQ(harness->save(), saved);

    harness->frames(50);  // past the restored game's gate
    PressAndWait(1);
    // The movie of button 2 is left running on purpose, so the reset meets the game in kPressMovie
    // with a count of 1.
    Press(2);
    ASSERT_EQ(game->m_nCorrect, 1u);
    game->Reset();
    EXPECT_EQ(game->m_nCorrect, 0u);
    EXPECT_EQ(game->m_iState, CGameCombinationLock_7::kWaiting);
    // A movie on a button is no sign of a running press after a reset; the state is. Movies
    // advance only while the state is kPressMovie, so this one stands still for 30 frames although
    // 11 would end it.
    ASSERT_TRUE(Button(2).m_pMovie) << "the press movie stays, where it stood";
    harness->frames(30);
    EXPECT_FALSE(Button(2).m_pMovie->IsFinished()) << "nothing plays it on";
    EXPECT_EQ(Button(1).m_nImage, CGameCombinationLock_7::kImageNormal);
    // Image k + 1 with k back at 0.
    EXPECT_EQ(Sprite(kProgress).m_nImage, 1);
    EXPECT_GE(harness->skip(), 0) << "the skip is answered within the cap";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

// The frame whose press movie ends counts the button: its cursor is no longer taken from it.
TEST_F(GameCombinationLock7Test, AButtonCountedInTheFrameGivesNoCursor) {
    OrderLayout layout;
    layout.cursor = "spt_cursor_hand";
    ASSERT_TRUE(Make(layout));
    const engVector at = OnScreen(1);
    harness->move(at.x, at.y);
    harness->frames(1);
    const int hand = game->m_nCursorKind;
    ASSERT_GE(hand, 0) << "the pointer on button 1 takes its cursor";
    Press(1);
    // A value the cursor lookup would overwrite. The pointer still rests on button 1, so the -1
    // survives only if the movie's frames leave it alone and the frame that counts the button does
    // so before looking for a cursor.
    game->m_nCursorKind = -1;
    for (int i = 0; i < 60 && game->m_nCorrect == 0; ++i) harness->frames(1);
    ASSERT_EQ(game->m_nCorrect, 1u);
    EXPECT_EQ(game->m_nCursorKind, -1) << "counted in this frame: m_nCorrect is no longer below its id";
}

TEST_F(GameCombinationLock7Test, ThePressMovieIsDrawnOnItsButtonAfterIt) {
    ASSERT_TRUE(Make());
    PressAndWait(1);
    PressAndWait(2);
    Press(3);
    ASSERT_TRUE(Button(3).m_pMovie);
    // The game's own movie is kept aside and put back right after the drawing. The probe is a
    // local object, and the button must not point to it once the test ends.
    IMoviePlayer* own = Button(3).m_pMovie;
    // The probe marks its place with a quad 4 by 4, which can be told from the button's 32 by 32
    // at the same corner.
    SetHMarkingMovie probe;
    Button(3).m_pMovie = &probe;
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    Button(3).m_pMovie = own;
    EXPECT_TRUE(DrawnQuadAt(draws, 420, 200, 424, 204)) << "the movie at button 3's place on its panel";
    EXPECT_TRUE(DrawnQuadAt(draws, 420, 200, 452, 232)) << "button 3";
    EXPECT_TRUE(DrawnQuadAt(draws, 300, 260, 396, 276)) << "the progress sprite";
    // The movie follows its button: the last quad at the button's place is the movie's.
    bool movieAfterButton = false, buttonSeen = false;
    // Draws are looked at one by one because their order matters here. A mark takes over whether
    // the button has been seen so far, so a movie drawn before its button leaves the result false.
    for (const RecordedDraw& draw : draws) {
        if (DrawnQuadAt({draw}, 420, 200, 452, 232)) buttonSeen = true;
        if (DrawnQuadAt({draw}, 420, 200, 424, 204)) movieAfterButton = buttonSeen;
    }
    EXPECT_TRUE(movieAfterButton);
}

}  // namespace
