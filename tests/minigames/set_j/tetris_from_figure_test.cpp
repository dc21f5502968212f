// The falling figures (87) on the harness: the lever drops the figure onto its wanted cell and the
// pallets glide off to solve; a figure that falls past its depth restarts the game; a figure in a
// cell where another is wanted shows the dialog and restarts; the snap to the grid at its exact
// halves; a pallet slid into the other backs off and the other snaps; "step" 0 falls one unit a
// frame; the mended cell size of 0; the state text written but a restore starting anew.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "minigames/set_j/TetrisFromFigure.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/TetrisFromFigureFixture.h"

namespace {

using TetrisLayout = tetris_fixture::Layout;
constexpr int kTetrisType = 87;
// Places in the game's sprite list. The saved text in the last test follows the same order: pallet
// A, pallet B, lever, figure.
constexpr size_t kTetrisPalletA = 0, kTetrisPalletB = 1, kTetrisLever = 2, kTetrisFigure = 3;

class TetrisFromFigureTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    // The default 60 frames give the figure time to go from its home at (40, 0) to the drop point
    // at (0, 40), where the game waits for the lever. With 0 frames the game is returned as it was
    // made. A null result means that the fixture could not be made or the type did not match.
    CTetrisFromFigure* Make(const TetrisLayout& layout = {}, int frames = 60) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kTetrisType, tetris_fixture::Fixture(layout))) return nullptr;
        game = dynamic_cast<CTetrisFromFigure*>(harness->game());
        harness->move(100, 700);
        if (frames > 0) harness->frames(frames);
        return game;
    }
    TSpriteStates& Sprite(size_t i) { return game->words.Sprites_Desc_States.at(i); }
    // Clicks 16 units in from the lever's corner: with the lever at (150, 0) that is (166, 16) in
    // the field, then turned into screen units.
    void PullLever() {
        const engVector at = tetris_fixture::OnScreen(Sprite(kTetrisLever).position + engVector{16, 16});
        harness->click(at.x, at.y);
    }
    // Frames until the state leaves `state` (at most `cap`).
    int FramesWhile(int state, int cap = 200) {
        int frames = 0;
        // The pointer test comes first so that a game the harness has replaced is not read. The
        // cap ends the loop if the state never changes, so callers check the state afterwards and
        // do not rely on the count.
        while (harness->game() == game && game->m_nState == state && frames < cap) {
            harness->frame();
            ++frames;
        }
        return frames;
    }
    // A game that the harness no longer holds counts as completed, and the order of the two tests
    // keeps it from being read.
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    CTetrisFromFigure* game = nullptr;
};

TEST_F(TetrisFromFigureTest, TheLeverDropsTheFigureOntoItsWantedCellAndThePalletsGlideOffToSolve) {
    ASSERT_TRUE(Make());
    ASSERT_EQ(game->m_nState, CTetrisFromFigure::kWaiting);
    EXPECT_EQ(Sprite(kTetrisFigure).position, (engVector{0, 40})) << "the queue moved up to the drop point";
    PullLever();
    EXPECT_EQ(CountSound(*harness, "lever_pull"), 1);
    // Stops on the first frame after the fall, so the landing place can be read before anything
    // else moves the figure: 200 for the top of the pallet less 20 gives 180.
    FramesWhile(CTetrisFromFigure::kFalling);
    EXPECT_EQ(game->m_nState, CTetrisFromFigure::kSolved);
    EXPECT_EQ(Sprite(kTetrisFigure).position.y, 180.0f) << "on the pallet, less its height";
    EXPECT_EQ(Sprite(kTetrisFigure).m_nImage, 2) << "the look of pallet A";
    EXPECT_EQ(CountSound(*harness, "figure_land"), 1);
    EXPECT_FALSE(game->completeFlag) << "the pallets glide to their ends first";
    // kSolved is not yet completion: the flag is set once the pallets have finished their glide,
    // within these 20 frames.
    harness->frames(20);
    EXPECT_TRUE(Completed());
}

TEST_F(TetrisFromFigureTest, AFigureFallingPastItsDepthEndsTheAttemptAndTheGameStartsAgain) {
    TetrisLayout layout;
    layout.pallets[0].at = {100, 200};  // pallet A no longer under the drop point
    ASSERT_TRUE(Make(layout));
    PullLever();
    // The figure drops at x 0 while the pallets now stand at 100 and 200, so nothing catches it
    // before its depth of 400.
    FramesWhile(CTetrisFromFigure::kFalling);
    EXPECT_EQ(game->m_nState, CTetrisFromFigure::kRestart);
    EXPECT_GT(Sprite(kTetrisFigure).position.y, 400.0f);
    // The restart is carried out in the frame after the state is entered. That is why the figure
    // is still below 400 in the check above and at home in the one below.
    harness->frame();
    EXPECT_EQ(Sprite(kTetrisFigure).position, (engVector{40, 0})) << "home again, the queue rebuilt";
    EXPECT_FALSE(Completed());
}

TEST_F(TetrisFromFigureTest, AFigureInACellWhereAnotherIsWantedShowsTheDialogAndRestarts) {
    TetrisLayout layout;
    // The cell under the drop point now wants 101, which is not the figure that falls, so landing
    // there counts as a mistake.
    layout.pallets[0].wanted = {"101"};
    layout.dialog = "tetris_wrong";
    ASSERT_TRUE(Make(layout));
    PullLever();
    FramesWhile(CTetrisFromFigure::kFalling);
    EXPECT_EQ(game->m_nState, CTetrisFromFigure::kRestart);
    EXPECT_EQ(CountSound(*harness, "pallet_wrong"), 1);
    EXPECT_EQ(Sprite(kTetrisFigure).position.y, 180.0f) << "the frame ends where it landed";
}

// Runs Follow on a pallet built by hand, with no harness. With lines every 50 from 100, 172 is 22
// from 150 and 28 from 200 and goes to 150; 176 is 26 and 24 away and goes to 200; 175 is 25 from
// both and takes the lower. With cells of 10 from 0, 873 goes to 870.
TEST_F(TetrisFromFigureTest, APalletLetGoSnapsToTheNearerGridLineAndATieGoesToTheLowerOne) {
    struct Case {
        float at, snapped;
        float from = 100, to = 400, cell = 50;
    };
    // Cells of 50 from 100 up to 400; a grid of a hundred cells of 10 walks to its far end.
    for (const Case& c : {Case{172, 150}, Case{176, 200}, Case{175, 150}, Case{150, 150}, Case{399, 400},
                          Case{873, 870, 0, 1000, 10}}) {
        TFigurePallet pallet;
        TSpriteStates sprite;
        // The sprite's size fields serve as the grid here: min_height is its first line,
        // max_height its last and min_length the cell.
        sprite.min_height = c.from, sprite.max_height = c.to, sprite.min_length = c.cell;
        sprite.position = {c.at, 0};
        pallet.pallet = &sprite;
        // A request for one snap: Follow moves the sprite and clears the flag.
        pallet.snap = true;
        pallet.Follow();
        EXPECT_EQ(sprite.position.x, c.snapped) << c.at;
        EXPECT_FALSE(pallet.snap) << c.at;
    }
    // A cell of 0 never snaps and never walks for ever.
    TFigurePallet pallet;
    TSpriteStates sprite;
    // Steps of 0 would never get from 100 to the pallet, so the snap has to be left out and the
    // position stays as it was.
    sprite.min_height = 100, sprite.max_height = 400, sprite.min_length = 0;
    sprite.position = {172, 0};
    pallet.pallet = &sprite;
    pallet.snap = true;
    pallet.Follow();
    EXPECT_EQ(sprite.position.x, 172.0f);
    TSpriteStates figure;
    figure.mutex = 100;
    figure.position = {172, -20};
    EXPECT_EQ(pallet.PlaceFigure(&figure), 0) << "a pallet without cells takes no figure";
}

TEST_F(TetrisFromFigureTest, APalletOfCellsOfOneUnitEntersAFigureInItsSeventiethColumnAndEightiethRow) {
    TetrisLayout layout;
    layout.pallets[0].cell = 1;
    ASSERT_TRUE(Make(layout));
    TFigurePallet* pallet = game->PalletOf(&Sprite(kTetrisPalletA));
    ASSERT_NE(pallet, nullptr);
    TSpriteStates figure;
    figure.mutex = 100;
    // With cells of 1 the figure is 70 columns along and 80 units above the pallet. Rows count
    // from 0 at the pallet, so the eightieth is row 79.
    figure.position = Sprite(kTetrisPalletA).position + engVector{70, -80};
    EXPECT_EQ(pallet->PlaceFigure(&figure), 1) << "a row the layout does not list";
    // Counted before it is indexed, because placed[79] would itself create a missing row. The size
    // check then guards the read of column 70: a row reaching that column holds 71 entries.
    ASSERT_EQ(pallet->placed.count(79), 1u);
    ASSERT_EQ(pallet->placed[79].size(), 71u);
    EXPECT_EQ(pallet->placed[79][70], &figure);
    // The pallet belongs to the game, which outlives this local figure, so its address must not
    // stay in the rows.
    pallet->placed.clear();  // the figure was the test's own
}

TEST_F(TetrisFromFigureTest, APalletSlidIntoTheOtherBacksOffAndTheOtherSnaps) {
    TetrisLayout layout;
    // The grid lines near 205 are 200 and 220, so a snap takes pallet B to 200.
    layout.pallets[1].at = {205, 200};  // off its grid of 20 from 160 until it is pushed
    layout.pallets[1].from = 160;
    ASSERT_TRUE(Make(layout));
    const engVector from = tetris_fixture::OnScreen({50, 210});
    // Dragged 150 from x 0, pallet A, 100 wide, would reach 250 and so must meet pallet B on the
    // way.
    harness->drag(from, {from.x + 150, from.y}, 10);
    EXPECT_LE(Sprite(kTetrisPalletA).position.x + 100, Sprite(kTetrisPalletB).position.x)
        << "pallet A stops short of pallet B";
    EXPECT_EQ(Sprite(kTetrisPalletB).position.x, 200.0f) << "pushed, pallet B snapped to its grid";
    EXPECT_EQ(static_cast<int>(Sprite(kTetrisPalletA).position.x) % 20, 0) << "let go, it snapped";
}

TEST_F(TetrisFromFigureTest, AStepOfNoSpeedFallsOneUnitAFrameWhateverTheFrameTime) {
    TetrisLayout layout;
    layout.step = 0;
    ASSERT_TRUE(Make(layout));
    PullLever();
    // Read after the pull, so that any fall during the click is not counted in the differences
    // below.
    const float y = Sprite(kTetrisFigure).position.y;
    // Frames of 0.1 s and 0.01 s differ tenfold in time yet each moves the figure one unit, so the
    // frame time plays no part at this step.
    harness->frame(0.1f);
    EXPECT_EQ(Sprite(kTetrisFigure).position.y, y + 1.0f);
    harness->frame(0.01f);
    EXPECT_EQ(Sprite(kTetrisFigure).position.y, y + 2.0f);
}

TEST_F(TetrisFromFigureTest, TheStateTextHoldsPositionsAndAnglesAndARestoreStartsFromTheFirstArrangement) {
    ASSERT_TRUE(Make());
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    // Two vectors for each of the four sprites, the position and then the angle with a 0, make the
    // size of 8. The figure is saved at its drop point (0, 40), not at its home.
    EXPECT_EQ(RawStateText(*text),
              "<Serialize><eng_vec_array size=\"8\">"
              "<eng_vector x=\"0\" y=\"200\"><x>0</x><y>200</y></eng_vector><eng_vector x=\"0\" y=\"0\"><x>0</x><y>0</y></eng_vector>"
              "<eng_vector x=\"200\" y=\"200\"><x>200</x><y>200</y></eng_vector><eng_vector x=\"0\" y=\"0\"><x>0</x><y>0</y></eng_vector>"
              "<eng_vector x=\"150\" y=\"0\"><x>150</x><y>0</y></eng_vector><eng_vector x=\"0\" y=\"0\"><x>0</x><y>0</y></eng_vector>"
              "<eng_vector x=\"0\" y=\"40\"><x>0</x><y>40</y></eng_vector><eng_vector x=\"0\" y=\"0\"><x>0</x><y>0</y></eng_vector>"
              "</eng_vec_array></Serialize>");
    const engVector from = tetris_fixture::OnScreen({50, 210});
    // The drag ends at 40, a line of the grid of 20, so the snap leaves it there. The save below
    // is thus made with pallet A away from its start, and finding it at 0 after the restore shows
    // that the saved positions are not applied.
    harness->drag(from, {from.x + 40, from.y}, 4);
    EXPECT_EQ(Sprite(kTetrisPalletA).position.x, 40.0f);
    game = dynamic_cast<CTetrisFromFigure*>(harness->restore(harness->save()));
    ASSERT_TRUE(game);
    EXPECT_EQ(Sprite(kTetrisPalletA).position.x, 0.0f) << "the game starts again from its arrangement";
}

}  // namespace
