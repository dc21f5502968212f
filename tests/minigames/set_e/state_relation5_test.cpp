// Linked counters (284) on the harness: the solving press and its link movie; a press past the target
// no longer counts as reached; a reached link stays; links step down from 2 and above; one link movie
// at most; links that solve without a movie; the drawing of the counters' images; no state text.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "minigames/set_e/StateRelation5.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_e/SetETestSupport.h"
#include "tests/minigames/harness/fixtures/StateRelation5Fixture.h"

namespace {

using CounterLayout = state_relation5_fixture::Layout;
constexpr int kCounterType = 284;

// Presses go in by position on the field, and results are read straight from the counter sprites.
// The helpers go through the current game pointer on each call, so a test may call Make again and
// keep using them.
class StateRelation5Test : public SetEGameTest<CStateRelation5> {
protected:
    // Gives null when the game cannot be built, so ASSERT_TRUE(Make()) ends a test before a sprite
    // is touched. The 50 frames, about 0.83 s at 60 a second, pass before the first press.
    CStateRelation5* Make(const CounterLayout& layout = {}) {
        if (!MakeGame(kCounterType, state_relation5_fixture::Fixture(layout))) return nullptr;
        harness->frames(50);
        return game;
    }
    // The id must belong to a sprite of the layout: the pointer found is dereferenced without a
    // check.
    TSpriteStates& Counter(int id) { return *game->GetSpriteById(id); }
    // After the press the pointer is parked at (100, 700), off the counters, so the frames that
    // follow do not run with it over the pressed one.
    void Press(const engVector& field) {
        const engVector at = state_relation5_fixture::OnScreen(field);
        PressFrame(*harness, at.x, at.y);
        harness->move(100, 700);
    }
    ::Sprite* Shown(int id) { return Counter(id).m_vImages[TSpriteStates::kStatesList].at(0); }
    ::Sprite* Image(int id, size_t place) { return Counter(id).m_vImages[TSpriteStates::kStatesList].at(place); }

};

TEST_F(StateRelation5Test, TheSolvingPressReachesItsTargetThenItsLinkAndTheGameCompletesAfterTheMovies) {
    ASSERT_TRUE(Make());
    EXPECT_TRUE(game->m_pBackMovie) << "the background movie runs from the set-up";
    // Counter 1 goes from 1 to its target 2, which starts the target movie. The link to counter 2
    // is held back until that movie ends.
    Press({0, 0});
    EXPECT_EQ(Counter(1).brush, 2);
    EXPECT_EQ(Shown(1), Image(1, 6)) << "(2 - 1) x 3 + look 3";
    EXPECT_EQ(game->m_nState, CStateRelation5::kMovie);
    EXPECT_TRUE(game->m_pTargetMovie);
    EXPECT_EQ(Counter(2).brush, 1) << "the links wait for the movie";
    // Enough frames for the target movie to finish. The link then raises counter 2 from 1 to 2 and
    // starts a movie of its own, and only after that does the game close.
    harness->frames(16);
    EXPECT_EQ(Counter(2).brush, 2);
    EXPECT_TRUE(game->m_pLinkMovie);
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
}

TEST_F(StateRelation5Test, APressPastTheTargetNoLongerCountsAsReachedAndTheGameStaysOpen) {
    ASSERT_TRUE(Make());
    // Counter 2 is pressed directly this time, so counter 1 stays at 1 and the game cannot be
    // complete even while counter 2 stands on its target.
    Press({60, 0});
    harness->frames(30);
    EXPECT_EQ(Counter(2).brush, 2);
    EXPECT_EQ(Counter(2).m_nValue, CStateRelation5::kLookReached);
    // The press goes up from the target 2 to 3. The look falls from reached back to 1, so the
    // image place changes from (2 - 1) x 3 + 3 = 6 to (3 - 1) x 3 + 1 = 7.
    Press({60, 0});
    EXPECT_EQ(Counter(2).brush, 3);
    EXPECT_EQ(Shown(2), Image(2, 7)) << "(3 - 1) x 3 + look 1";
    harness->frames(30);
    EXPECT_EQ(game->m_nState, CStateRelation5::kPlaying);
    EXPECT_FALSE(Completed());
}

TEST_F(StateRelation5Test, AReachedLinkIsNotChangedAndLinksStepDownFromTwoAndAbove) {
    CounterLayout layout;
    // A piece lists its id, place, counter, target and links. Counter 1 aims at 5, so the two
    // presses on it below bring it to 2 and 3 without reaching the target, and only its links
    // matter.
    layout.pieces = {{1, {0, 0}, 1, 5, "2|3"}, {2, {60, 0}, 1, 2}, {3, {120, 0}, 3, 1}};
    ASSERT_TRUE(Make(layout));
    Press({60, 0});  // sprite 2 reaches 2
    harness->frames(30);
    // Written by hand, after the set-up and the first press, so that the link meets a counter
    // above 2.
    Counter(3).brush = 3;  // the description's counter
    Press({0, 0});
    harness->frames(30);
    EXPECT_EQ(Counter(1).brush, 2);
    EXPECT_EQ(Counter(2).brush, 2) << "reached: the link leaves it";
    EXPECT_EQ(Counter(3).brush, 2) << "3 steps down";
    // The second press sends the same links again: counter 3 goes from 2 to 1, while counter 2 is
    // still left alone.
    Press({0, 0});
    harness->frames(30);
    EXPECT_EQ(Counter(3).brush, 1) << "2 steps down and reaches its target";
}

TEST_F(StateRelation5Test, OnlyTheFirstChangedLinkPlaysItsMovie) {
    CounterLayout layout;
    // Both linked counters go from 1 to 2 and miss their target 3, so they change without being
    // reached. Piece 3 names its own link movie, "cnt_back", which makes it possible to tell whose
    // movie is playing.
    layout.pieces = {{1, {0, 0}, 1, 5, "2|3"}, {2, {60, 0}, 1, 3}, {3, {120, 0}, 1, 3, "", "cnt_reach", "cnt_back"}};
    ASSERT_TRUE(Make(layout));
    Press({0, 0});
    harness->frame();
    EXPECT_EQ(Counter(2).brush, 2);
    EXPECT_EQ(Counter(3).brush, 2);
    ASSERT_TRUE(game->m_pLinkMovie);
    EXPECT_EQ(game->m_pLinkMovie->GetMovieName(), "cnt_link") << "sprite 2's; sprite 3 changed without its own";
    EXPECT_EQ(game->m_nState, CStateRelation5::kMovie);
    // The first changed sprite names a movie that does not exist: the second's is not played either.
    layout.pieces[1].linkMovie = "no_such_movie";
    layout.pieces[2].linkMovie = "cnt_link";
    // The game is built afresh, so the counters start from 1 again and no movie is left from the
    // first half.
    ASSERT_TRUE(Make(layout));
    Press({0, 0});
    harness->frame();
    EXPECT_EQ(Counter(3).brush, 2);
    EXPECT_FALSE(game->m_pLinkMovie);
    EXPECT_EQ(game->m_nState, CStateRelation5::kPlaying);
}

TEST_F(StateRelation5Test, LinksThatSolveWithoutAMovieCompleteTheGameAndUnknownMoviesPlayNothing) {
    CounterLayout layout;
    layout.backMovie = "no_such_movie";
    // Both movie names are left empty on each piece, so neither the target nor the link has
    // anything to wait for.
    layout.pieces = {{1, {0, 0}, 1, 2, "2", "", ""}, {2, {60, 0}, 1, 2, "", "", ""}};
    ASSERT_TRUE(Make(layout));
    EXPECT_FALSE(game->m_pBackMovie);
    Press({0, 0});  // sprite 1 reaches 2 without a movie; its link then brings sprite 2 to 2
    EXPECT_FALSE(game->m_pTargetMovie);
    // The link is applied in the frames after the press, not necessarily within it, so two frames
    // pass before counter 2 is read.
    harness->frames(2);
    EXPECT_EQ(Counter(2).brush, 2);
    EXPECT_FALSE(game->m_pLinkMovie);
    EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
}

TEST_F(StateRelation5Test, DrawsEachCountersImageInWhiteAtTheGameAlpha) {
    ASSERT_TRUE(Make());
    // Brings counter 1 to its target, so the picture looked for is the reached look of counter
    // value 2.
    Press({0, 0});
    ::Sprite* reached = game->GetResourceSprite("cnt_2_reached");
    ASSERT_TRUE(reached);
    game->SetGameAlpha(128);
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    bool found = false;
    for (const RecordedDraw& draw : draws) {
        // Draws are picked out by texture, because the background and the other counters are in
        // the same recording.
        if (draw.call.handle != reached->GetTexture()) continue;
        found = true;
        for (const Vertex& v : draw.vertices) EXPECT_EQ(v.col, 0x80FFFFFFu);
    }
    // Without this check the colour loop would pass even if the picture had never been drawn.
    EXPECT_TRUE(found);
    EXPECT_TRUE(DrawnQuadAt(draws, 300, 200, 332, 232));
}

TEST_F(StateRelation5Test, TheResetSetsEveryCounterToOneAndTheSkipClosesAtOnce) {
    ASSERT_TRUE(Make());
    Press({60, 0});
    // Counter 2 had reached 2 and goes back to 1 with look 1: (1 - 1) x 3 + 1 is image place 1.
    game->Reset();
    EXPECT_EQ(Counter(2).brush, 1);
    EXPECT_EQ(Shown(2), Image(2, 1));
    EXPECT_EQ(game->m_nState, CStateRelation5::kPlaying);
    EXPECT_FALSE(game->LoadState("<Serialize/>"));
    // True means that the skip is finished in this one call, with no frames needed to carry it
    // out.
    EXPECT_TRUE(game->Skip());
}

}  // namespace
