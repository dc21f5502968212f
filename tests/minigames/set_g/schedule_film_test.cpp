// The scrolling columns (201) on the harness: the click that brings the flagged frame to its height
// solves, one short of it does not; the wrap past the bottom limit (exactly at it stays); an empty
// column's button still runs the solved test; the positions with (column, place) saved, read back and
// passed over where they name nothing; the reset to "min_length".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "minigames/set_g/ScheduleFilm.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/minigames/set_g/SetGTexts.h"

namespace {

constexpr int kFilmType = 201;
using schedule_film_fixture::kButtonAt;

class ScheduleFilmTest : public SetGGameTest<CScheduleFilm> {
protected:
    CScheduleFilm* Make(const schedule_film_fixture::Layout& layout = {}) {
        return MakeGame(kFilmType, schedule_film_fixture::Fixture(layout));
    }
    // One frame with the button going down over the column button (the game reads the press).
    void Press(int button) { PressOn(kButtonAt[button]); }
    float FrameY(int i) { return game->words.Sprites_Desc_States.at(static_cast<size_t>(i)).position.y; }

};

TEST_F(ScheduleFilmTest, TheClickThatBringsTheFlaggedFrameToItsHeightSolves) {
    ASSERT_TRUE(Make());
    Press(0);
    EXPECT_EQ(FrameY(0), 20);
    EXPECT_EQ(FrameY(1), 60);
    EXPECT_EQ(game->m_iState, CScheduleFilm::kPlaying) << "one step short";
    Press(0);
    EXPECT_EQ(FrameY(0), 40);
    EXPECT_EQ(FrameY(1), 80) << "exactly at the bottom limit it stays";
    EXPECT_EQ(game->m_iState, CScheduleFilm::kSolved);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(ScheduleFilmTest, NoClickPassesWhileTheInputGateIsShut) {
    harness.reset();
    harness = std::make_unique<MiniGameHarness>();
    ASSERT_TRUE(harness->make(kFilmType, schedule_film_fixture::Fixture()));
    game = dynamic_cast<CScheduleFilm*>(harness->game());
    harness->frames(5);
    Press(0);
    EXPECT_EQ(FrameY(0), 0);
}

TEST_F(ScheduleFilmTest, AFramePastTheBottomJumpsToTheTopWithoutTheRest) {
    schedule_film_fixture::Layout layout;
    layout.frames = {{0, {0, 0}, 1, 1000}, {0, {0, 75}}};
    layout.top = 5;
    ASSERT_TRUE(Make(layout));
    Press(0);
    EXPECT_EQ(FrameY(0), 20);
    EXPECT_EQ(FrameY(1), 5) << "95 is past 80";
    Press(1);  // the empty column: nothing moves, still unsolved
    EXPECT_EQ(FrameY(0), 20);
    EXPECT_EQ(game->m_iState, CScheduleFilm::kPlaying);
}

TEST_F(ScheduleFilmTest, WithoutFlaggedFramesAnyButtonSolves) {
    schedule_film_fixture::Layout layout;
    layout.frames = {{0, {0, 0}}};
    ASSERT_TRUE(Make(layout));
    Press(1);
    EXPECT_EQ(game->m_iState, CScheduleFilm::kSolved);
}

TEST_F(ScheduleFilmTest, PositionsAreSavedWithTheirColumnAndPlaceAndReadBack) {
    ASSERT_TRUE(Make());
    Press(0);
    const MiniGameTexts saved = harness->save();
    EXPECT_EQ(SetGRaw(saved.texts[0]), SetGCirclesText({{0, 20}, {0, 60}}, {{0, 0}, {0, 1}}));
    game = dynamic_cast<CScheduleFilm*>(harness->restore(saved));
    ASSERT_TRUE(game);
    EXPECT_EQ(FrameY(0), 20);
    EXPECT_EQ(FrameY(1), 60);
    harness->frame();
    EXPECT_EQ(harness->save(), saved);
    EXPECT_EQ(game->m_iState, CScheduleFilm::kPlaying) << "a restored layout is tested at the next click";

    // Entries naming no column or place, or no number, are passed over.
    MiniGameTexts odd = saved;
    odd.texts[0] = SetGCirclesText({{0, 40}, {0, 33}, {0, 34}, {0, 35}}, {{0, 0}, {11, 0}, {0, 2}, {-1, 0}});
    game = dynamic_cast<CScheduleFilm*>(harness->restoreRaw(odd));
    ASSERT_TRUE(game);
    EXPECT_EQ(FrameY(0), 40);
    EXPECT_EQ(FrameY(1), 40) << "its description's place";
}

TEST_F(ScheduleFilmTest, TheResetPutsEachFrameAtItsMinLength) {
    ASSERT_TRUE(Make());
    Press(0);
    game->words.Sprites_Desc_States[1].min_length = 7;
    harness->reset();
    EXPECT_EQ(FrameY(0), 0);
    EXPECT_EQ(FrameY(1), 7);
    EXPECT_EQ(game->m_iState, CScheduleFilm::kPlaying);
}

}  // namespace
