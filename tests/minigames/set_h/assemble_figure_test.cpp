// Three figures (194) on the harness: two pieces swapped finish a figure and the field scrolls 800
// up at a known pace, a figure already whole advances on its first piece click, the last figure
// solves and lights sprite 203, the movie button without a movie, a piece placed by no sprite, the
// golden text, restored levels in and out of range, the game's own music and the reset.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_h/AssembleFigure.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

using FigureLayout = assemble_figure_fixture::Layout;
constexpr int kFigureType = 194;
// Positions in the sprite list, not ids: entry 0 carries id 1 and entry 8 is sprite 203. The same
// numbers index the layout's sprites, so the two lists must keep one order.
constexpr size_t kFigPiece1 = 0, kFigPiece2 = 1, kFigPiece3 = 2, kFigButton = 6, kFigMovie = 7, kFigDone = 8;

class AssembleFigureTest : public SetHGameTest<CAssembleFigure, kFigureType> {
protected:
    CAssembleFigure* Make(const FigureLayout& layout = {}) {
        // Kept for ClickAt, which works out its screen point from it; a test's own local layout
        // reaches the clicks only through this copy.
        this->layout = layout;
        return MakeGame(assemble_figure_fixture::Fixture(layout));
    }
    // Aims at the place sprite i has in the layout, not where it stands now. After a swap or a
    // scroll the click lands on whatever has moved there.
    void ClickAt(size_t i) {
        const engVector at = assemble_figure_fixture::OnScreen(layout, i);
        harness->click(at.x, at.y);
    }
    // The level is passed as text so that a test can also spell values out of range.
    std::string LevelText(const std::string& level) {
        return "<Serialize><int_array size=\"1\"><param>" + level + "</param></int_array></Serialize>";
    }
    FigureLayout layout;
};

TEST_F(AssembleFigureTest, ASwapFinishesTheFigureAndTheFieldScrollsUp) {
    ASSERT_TRUE(Make());
    EXPECT_GE(CountSound(*harness, "af_music"), 1) << "the game's own music";
    ClickAt(kFigPiece1);
    EXPECT_EQ(game->m_iSelectedId, 1);
    EXPECT_EQ(Sprite(kFigPiece1).m_nImage, CAssembleFigure::kImageChosen);
    EXPECT_EQ(game->m_iLevel, 1);
    // The second click swaps the two pieces and tests the figure at once, so the level is already
    // 2 here; the scroll state is checked a frame later.
    ClickAt(kFigPiece2);
    EXPECT_EQ(Sprite(kFigPiece1).position, (engVector{40, 0}));
    EXPECT_EQ(Sprite(kFigPiece2).position, (engVector{0, 0}));
    EXPECT_EQ(CountSound(*harness, "af_swap"), 1);
    EXPECT_EQ(game->m_iLevel, 2);
    harness->frame();
    EXPECT_EQ(game->m_iState, CAssembleFigure::kScrolling);
    EXPECT_EQ(CountSound(*harness, "af_figure"), 1);
    // 333 units a second: 60 frames take the field 333 up; the fixed sprites stay.
    const float start = Sprite(kFigPiece3).position.y;
    harness->frames(60);
    // One frame moves about 5.55, so a tolerance of 6 allows for one frame more or less.
    EXPECT_NEAR(start - Sprite(kFigPiece3).position.y, 333.0f, 6.0f);
    EXPECT_EQ(Sprite(kFigMovie).position, (engVector{0, 60}));
    // 800 at 333 a second takes about 144 frames. Some 84 are left after the 60 above, well within
    // the cap of 120.
    EXPECT_TRUE(RunWhileState(CAssembleFigure::kScrolling, 120));
    EXPECT_EQ(game->m_iState, CAssembleFigure::kPlaying);
    // Steps of about 5.55 do not add up to 800, so this exact compare holds only if the end of the
    // scroll sets the final places.
    EXPECT_EQ(Sprite(kFigPiece3).position, (engVector{0, 0})) << "800 up, exactly";
    EXPECT_EQ(Sprite(kFigPiece1).position, (engVector{40, -800}));
    EXPECT_FALSE(Completed());
}

TEST_F(AssembleFigureTest, AFigureAlreadyWholeAdvancesOnItsFirstPieceClick) {
    FigureLayout whole;
    // Each piece names its own sprite as its place, so both are right before any click.
    whole.sprites[kFigPiece1].place = 1;
    whole.sprites[kFigPiece2].place = 2;
    ASSERT_TRUE(Make(whole));
    harness->frames(5);
    EXPECT_EQ(game->m_iLevel, 1) << "no click, no test";
    ClickAt(kFigPiece1);
    EXPECT_EQ(game->m_iLevel, 2);
    EXPECT_EQ(game->m_iSelectedId, 1) << "the choice stays";
}

TEST_F(AssembleFigureTest, TheThirdFigureSolvesAndLightsSprite203) {
    ASSERT_TRUE(Make());
    std::vector<MiniGameFixture::Step> script = assemble_figure_fixture::Fixture(layout).solve;
    script.pop_back();  // the last scroll is watched here
    harness->play(script);
    // One past the three figures: level 4 means that all are finished.
    EXPECT_EQ(game->m_iLevel, 4);
    harness->frame();
    EXPECT_EQ(Sprite(kFigDone).m_nImage, CAssembleFigure::kImageChosen) << "as the last scroll starts";
    EXPECT_FALSE(Completed());
    // The result is not checked, because the flow may close the game meanwhile, which returns
    // false; Completed() accepts that case too.
    RunWhileState(CAssembleFigure::kScrolling, 200);
    harness->frames(3);
    EXPECT_TRUE(Completed());
}

TEST_F(AssembleFigureTest, ThePieceClickedAgainIsUnchosenAndAPieceWithoutAPlaceCounts) {
    FigureLayout layout;
    layout.sprites[kFigPiece2].place = 77;  // names no sprite: in place
    ASSERT_TRUE(Make(layout));
    ClickAt(kFigPiece2);
    EXPECT_EQ(game->m_iLevel, 1) << "piece 1 still stands off its place";
    ClickAt(kFigPiece2);
    EXPECT_EQ(game->m_iSelectedId, 0);
    EXPECT_EQ(Sprite(kFigPiece2).position, (engVector{40, 0})) << "a swap with itself";
    EXPECT_EQ(game->m_iLevel, 1);
}

TEST_F(AssembleFigureTest, TheMovieButtonWithoutAMovieReleasesAtOnce) {
    ASSERT_TRUE(Make());
    ASSERT_EQ(game->m_pMovie, nullptr);
    ClickAt(kFigButton);
    EXPECT_EQ(game->m_iState, CAssembleFigure::kPlaying);
    ClickAt(kFigPiece1);
    EXPECT_EQ(game->m_iSelectedId, 1) << "the pieces still answer";
}

TEST_F(AssembleFigureTest, TheGoldenTextAndRestoredLevels) {
    ASSERT_TRUE(Make());
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), LevelText("1"));
    struct Case {
        const char* level;
        int expected;
        float piece3y;
        bool solved;
    };
    // Each level passed lifts piece 3 by 800 from its start at 800: level 2 gives 0, level 3 gives
    // -800. Level 4 is solved and leaves the field unscrolled. 0 is raised to 1 and 9 lowered to
    // 4.
    for (const Case& c : {Case{"2", 2, 0, false}, Case{"3", 3, -800, false}, Case{"4", 4, 800, true},
                          Case{"0", 1, 800, false}, Case{"9", 4, 800, true}}) {
        SCOPED_TRACE(c.level);
        // A new game for each case, so that no shift from the case before adds to this one.
        ASSERT_TRUE(Make());
        EXPECT_TRUE(game->LoadState(LevelText(c.level).c_str()));
        EXPECT_EQ(game->m_iLevel, c.expected);
        EXPECT_EQ(Sprite(kFigPiece3).position.y, c.piece3y);
        EXPECT_EQ(Sprite(kFigMovie).position.y, 60) << "a fixed sprite stays";
        // The completion is looked for only after an update has followed the load.
        harness->frame();
        EXPECT_EQ(Completed(), c.solved);
    }
    ASSERT_TRUE(Make());
    EXPECT_FALSE(game->LoadState("garbage"));
    EXPECT_FALSE(game->LoadState(nullptr));
    // A refused text leaves the level as it was.
    EXPECT_EQ(game->m_iLevel, 1);
    ClickAt(kFigPiece1);
    ClickAt(kFigPiece2);
    ASSERT_EQ(game->m_iLevel, 2);
    // Called while the scroll to the second figure is still unfinished, so the level and the
    // swapped places must both go back.
    game->Reset();
    EXPECT_EQ(game->m_iLevel, 1);
    EXPECT_EQ(Sprite(kFigPiece1).position, (engVector{0, 0}));
    const MiniGameTexts saved = harness->save();
    ASSERT_TRUE(harness->restore(saved));
    harness->frames(2);
    EXPECT_EQ(harness->save(), saved);
}

TEST_F(AssembleFigureTest, SpritesAreDrawnAtTheirPlacesUnscaled) {
    ASSERT_TRUE(Make());
    // Records the draws of one Render call, with no update before it that could move a sprite.
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    // Piece 1 at (0, 0) appears at (300, 200), so piece 2 at (40, 0) must start at 340; each quad
    // keeps its 32 x 32 size.
    EXPECT_TRUE(DrawnQuadAt(draws, 300, 200, 332, 232)) << "piece 1";
    EXPECT_TRUE(DrawnQuadAt(draws, 340, 200, 372, 232)) << "piece 2";
    EXPECT_TRUE(DrawnQuadAt(draws, 500, 200, 532, 232)) << "sprite 203";
}

}  // namespace
