// The music box (298) on the harness: a piece's slide to a free cell of its row at a known time,
// the melody note by note with each piece's distance shown and the arrangement solving; a wrong
// arrangement's melody and the pieces back to plain; the click on "play" over a free cell; a row
// without a piece; the strict hit test with and without a hit sprite; levels with their cell sounds
// and the pieces' return after the wait; the final object moved once; the cells and pieces drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/media/SoundManager.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "minigames/set_d/MusicBox.h"
#include "minigames/shared/SharedBodies.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/MusicBoxFixture.h"
#include "world/WorldObject.h"

namespace {

namespace mb = music_box_fixture;
constexpr int kMusicBoxType = 298;
constexpr int kPauseFrames = 60;  // the fixture's 1 s between notes
// At 60 frames a second 44 frames are about 733 ms; 42 would fall exactly on the 700 ms limit.
constexpr int kGateFrames = 44;   // past the 700 ms before the game takes input

// The default board has two rows of three cells stored row by row, so (row, col) is cells[3 * row
// + col]: (1, 0) is cells[3]. Piece mb_a starts at (0, 0) with its target at (0, 2), mb_b at (1,
// 1) with its target at (1, 0). The tests' clicks and expected states follow from these places.
class MusicBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    // Runs past the input gate before returning, so a test's first click already counts. Null
    // means that no game was made or that it is of another class. A second call in one test
    // replaces the game, so earlier pointers must not be used after it.
    CMusicBox* Make(const mb::Layout& layout = {}) {
        harness.forgetSavedGame();
        if (!harness.make(kMusicBoxType, mb::Fixture(layout))) return nullptr;
        harness.frames(kGateFrames);
        return dynamic_cast<CMusicBox*>(harness.game());
    }
    void Press(int row, int col) {
        const engVector at = mb::CellCentre(row, col);
        harness.click(at.x, at.y);
    }
    // A test that moves the button must pass its own layout here as well, or the click lands at
    // the default place.
    void PressPlay(const mb::Layout& layout = {}) { harness.click(layout.play.x + 20, layout.play.y + 20); }
    CWorldObject* Object(const char* name) {
        auto* game = dynamic_cast<CMusicBox*>(harness.game());
        return game ? game->FindObject(name) : nullptr;
    }
    // A missing object or game reads as -1, which no test expects, so the comparison fails instead
    // of following a null pointer.
    int StateOf(const char* name) {
        CWorldObject* object = Object(name);
        return object ? object->GetStateIndex() : -1;
    }
    MiniGameHarness harness;
};

TEST_F(MusicBoxTest, ThePiecesSlideInTheirRowsAndTheMelodyOfTheTargetsSolves) {
    CMusicBox* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->cells.size(), 6u);
    EXPECT_EQ(GetSoundManager().MusicReduceMode(), 2) << "the back music is reduced while the game runs";
    CWorldObject* a = Object("mb_a");
    EXPECT_EQ(a->GetPosition()->x, mb::kCellX + mb::kInset);
    EXPECT_EQ(StateOf("mb_a"), 1);
    EXPECT_TRUE(game->cells[0].occupied);
    Press(0, 2);
    EXPECT_EQ(game->phase, CMusicBox::kMoving);
    EXPECT_EQ(CountSound(harness, "mb_c0"), 1) << "the vacated cell sounds";
    // Occupancy changes at the click and not at the arrival: the cell left behind is free and the
    // goal taken while the piece is still sliding.
    EXPECT_FALSE(game->cells[0].occupied);
    EXPECT_TRUE(game->cells[2].occupied);
    harness.frames(2);  // 50 ms into the 100 ms slide: half way from column 0 to column 2
    // The slide covers 120 units in 100 ms, so 50 ms make 60. The tolerance of 12 units stands for
    // 10 ms, less than one frame.
    EXPECT_NEAR(a->GetPosition()->x, mb::kCellX + mb::kInset + 60, 12);
    harness.frames(6);
    EXPECT_EQ(a->GetPosition()->x, mb::CellCorner(0, 2).x + mb::kInset);
    EXPECT_EQ(game->phase, CMusicBox::kIdle);
    // The sound goes by the column reached: column 2 gives mb_a2.
    EXPECT_EQ(CountSound(harness, "mb_a2"), 1) << "the piece's sound of its new column";
    Press(1, 0);
    harness.frames(8);
    PressPlay();
    // The melody is chosen when "play" is clicked, before the first note: with both pieces on
    // their targets it is the solving one.
    EXPECT_EQ(CountSound(harness, "mb_solved"), 1);
    EXPECT_EQ(CountSound(harness, "mb_wrong"), 0);
    harness.frame();
    EXPECT_EQ(StateOf("mb_a"), 4) << "on its target";
    EXPECT_EQ(CountSound(harness, "mb_c2"), 1) << "the first piece's cell";
    EXPECT_EQ(StateOf("mb_b"), 1) << "its note comes after the pause";
    // One pause separates two notes; the two extra frames keep the check clear of the exact
    // moment.
    harness.frames(kPauseFrames + 2);
    EXPECT_EQ(StateOf("mb_b"), 4);
    EXPECT_EQ(CountSound(harness, "mb_c3"), 1);
    // The last note is followed by a pause of its own, so the win comes one pause after mb_b's
    // note.
    EXPECT_FALSE(game->solved);
    harness.frames(kPauseFrames + 2);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, CMusicBox::kFinished);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

// The state shown with a note is 4 less the number of columns to the target: 0 off gives 4, 1 off
// gives 3, 2 off gives 2. State 1 is the plain look outside the melody.
TEST_F(MusicBoxTest, AWrongArrangementPlaysTheOtherMelodyShowsTheDistancesAndStartsAgain) {
    CMusicBox* game = Make();
    ASSERT_NE(game, nullptr);
    Press(0, 1);  // mb_a one column off its target, mb_b (column 1) one off column 0
    harness.frames(8);
    PressPlay();
    EXPECT_EQ(CountSound(harness, "mb_wrong"), 1);
    EXPECT_EQ(CountSound(harness, "mb_solved"), 0);
    harness.frame();
    EXPECT_EQ(StateOf("mb_a"), 3);
    harness.frames(kPauseFrames + 2);
    EXPECT_EQ(StateOf("mb_b"), 3);
    harness.frames(kPauseFrames + 2);
    // The pause after the last note leads into a further wait, and only when that ends do the
    // pieces turn plain and the phase idle.
    EXPECT_EQ(game->phase, CMusicBox::kAfterMelody);
    harness.frames(kPauseFrames + 2);
    EXPECT_EQ(game->phase, CMusicBox::kIdle);
    EXPECT_EQ(StateOf("mb_a"), 1);
    EXPECT_EQ(StateOf("mb_b"), 1);
    EXPECT_FALSE(game->solved);
    // Two columns off shows state 2.
    Press(1, 2);
    harness.frames(8);
    // Sends mb_a back from column 1 to 0, two off its target; mb_b already stands in column 2, two
    // off column 0.
    Press(0, 0);
    harness.frames(8);
    PressPlay();
    harness.frame();
    EXPECT_EQ(StateOf("mb_a"), 2);
    harness.frames(kPauseFrames + 2);
    EXPECT_EQ(StateOf("mb_b"), 2);
}

TEST_F(MusicBoxTest, PlayOverAFreeCellStartsTheMelodyAndMovesThePieceInOneFrame) {
    mb::Layout layout;
    // Puts the button on a free cell in the row of mb_a, so one click hits both.
    layout.play = mb::CellCorner(0, 2);
    CMusicBox* game = Make(layout);
    ASSERT_NE(game, nullptr);
    PressPlay(layout);
    EXPECT_EQ(game->phase, CMusicBox::kMoving);
    // The wrong melody is due in any case, since mb_b still stands off its target.
    EXPECT_EQ(CountSound(harness, "mb_wrong"), 1);
    EXPECT_TRUE(game->cells[2].occupied);
}

// With mb_a alone, row 1 has nothing to slide. The click still sets movingCell, but the phase, the
// occupancy and the sounds stay as they were, so a set movingCell does not by itself mean a move.
TEST_F(MusicBoxTest, AFreeCellOfARowWithoutAPieceIsOnlyRemembered) {
    mb::Layout layout;
    layout.onlyFirstPiece = true;
    CMusicBox* game = Make(layout);
    ASSERT_NE(game, nullptr);
    Press(1, 0);
    EXPECT_EQ(game->phase, CMusicBox::kIdle);
    ASSERT_NE(game->movingCell, nullptr);
    EXPECT_EQ(game->movingCell->row, 1);
    EXPECT_FALSE(game->cells[3].occupied);
    EXPECT_EQ(CountSound(harness, "mb_c0"), 0);
}

// A hit sprite replaces the normal one as the area tested: 21 units in is inside the 40 unit cell
// but outside the hit sprite. Points exactly on an edge miss, and without either sprite there is
// no area to hit.
TEST_F(MusicBoxTest, CellsAreHitStrictlyInsideTheirHitSpriteElseTheirNormalSprite) {
    struct Case {
        const char* what;
        std::string hit, normal;
        float x, y;
        bool hovered;
    };
    // Cell (0, 1) is free at the start; an occupied one would not be hovered wherever the point
    // lay.
    const float left = mb::CellCorner(0, 1).x, top = mb::CellCorner(0, 1).y;
    const std::vector<Case> cases = {
        {"the left edge", "", "spt_mb_cell", left, top + 20, false},
        {"the top edge", "", "spt_mb_cell", left + 20, top, false},
        {"just inside", "", "spt_mb_cell", left + 1, top + 1, true},
        {"the right edge", "", "spt_mb_cell", left + 40, top + 20, false},
        {"inside the hit sprite", "spt_mb_hit", "spt_mb_cell", left + 19, top + 19, true},
        {"inside the cell, past the hit sprite", "spt_mb_hit", "spt_mb_cell", left + 21, top + 10, false},
        {"a cell with neither sprite", "", "", left + 20, top + 20, false},
    };
    for (const Case& c : cases) {
        mb::Layout layout;
        layout.hitSprite = c.hit;
        layout.cellSprite = c.normal;
        CMusicBox* game = Make(layout);
        ASSERT_NE(game, nullptr) << c.what;
        harness.move(c.x, c.y);
        harness.frame();
        EXPECT_EQ(game->cells[1].state == CMusicBox::kHovered, c.hovered) << c.what;
        // The direct search must agree with the hover state, so that what lights up is also what a
        // click would find.
        EXPECT_EQ(game->FindFreeCellAt(c.x, c.y) != nullptr, c.hovered) << c.what;
    }
}

TEST_F(MusicBoxTest, TheBoardStopsAtItsLastPointAndAnOccupiedCellIsNeverHovered) {
    mb::Layout layout;
    layout.cellCount = 4;  // the second row's last two cells have no point: no pieces are placed
    CMusicBox* game = Make(layout);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->cells.size(), 4u);
    EXPECT_FALSE(game->cells[0].occupied);
    EXPECT_TRUE(game->pieceObjects.empty());
    game = Make();
    ASSERT_NE(game, nullptr);
    // The point is the middle of the cell, so only the piece standing there keeps the search from
    // finding it.
    EXPECT_EQ(game->FindFreeCellAt(mb::CellCentre(0, 0).x, mb::CellCentre(0, 0).y), nullptr);
}

TEST_F(MusicBoxTest, LevelsTakeTheirCellSoundsAndThePiecesReturnAfterTheWait) {
    mb::Layout layout;
    // One target per level for each piece: mb_a wants column 2 and then 1, mb_b column 0 and then
    // 2.
    layout.pointsA = {{0, 2}, {0, 1}};
    layout.pointsB = {{1, 0}, {1, 2}};
    layout.level1Sounds = {"l1_0", "l1_1", "l1_2", "l1_3", "l1_4", "l1_5"};
    CMusicBox* game = Make(layout);
    ASSERT_NE(game, nullptr);
    Press(0, 2);
    harness.frames(8);
    Press(1, 0);
    harness.frames(8);
    PressPlay(layout);
    EXPECT_EQ(CountSound(harness, "mb_wrong"), 1) << "levels to go: the other melody";
    // Two notes with their pauses take 2 * 62 = 124 frames; one more leads into the wait.
    harness.frames(2 * (kPauseFrames + 2) + 1);
    EXPECT_EQ(game->level, 1);
    EXPECT_EQ(game->phase, CMusicBox::kAfterMelody);
    // The cells take the new level's sounds as soon as the level rises, before the pieces have
    // gone back.
    EXPECT_EQ(game->cells[2].sound, "l1_2");
    EXPECT_TRUE(game->relabelled);
    CWorldObject* a = Object("mb_a");
    harness.frames(kPauseFrames / 2);
    EXPECT_EQ(a->GetPosition()->x, mb::CellCorner(0, 2).x + mb::kInset) << "no return during the wait";
    harness.frames(kPauseFrames / 2 + 2);
    EXPECT_EQ(game->phase, CMusicBox::kReturning);
    // Eight frames, about 133 ms, outlast the 100 ms slide back.
    harness.frames(8);
    EXPECT_EQ(game->phase, CMusicBox::kIdle);
    EXPECT_EQ(a->GetPosition()->x, mb::kCellX + mb::kInset) << "back on its start cell";
    // The return also restores the occupancy; otherwise cell 0 could still be clicked as free and
    // cell 2 would stay blocked.
    EXPECT_TRUE(game->cells[0].occupied);
    EXPECT_FALSE(game->cells[2].occupied);
    // The second level: its melody is still the other sound, and its end solves.
    Press(0, 1);
    harness.frames(8);
    Press(1, 2);
    harness.frames(8);
    PressPlay(layout);
    EXPECT_EQ(CountSound(harness, "mb_solved"), 0) << "the last level is not done before its melody";
    harness.frame();
    // The first note already uses the new list: mb_a stands on cell 1, so l1_1 is heard.
    EXPECT_EQ(CountSound(harness, "l1_1"), 1);
    harness.frames(2 * (kPauseFrames + 2));
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, CMusicBox::kFinished);
}

// Both pieces start on their first targets, so a direct call to CheckLevel passes level 0 without
// a melody. It returns false while levels remain, even though it has just raised the level.
TEST_F(MusicBoxTest, ANewLevelWithoutItsGroupTakesTheThirdSoundList) {
    mb::Layout layout;
    layout.pointsA = {{0, 0}, {0, 1}};
    layout.pointsB = {{1, 1}, {1, 1}};
    layout.newLevelSounds = {"n0", "n1"};
    CMusicBox* game = Make(layout);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->CheckLevel(true)) << "one level of two done";
    EXPECT_EQ(game->level, 1);
    EXPECT_TRUE(game->relabelled);
    EXPECT_EQ(game->cells[1].sound, "n1");
    // Two names serve six cells; from cell 2 on the sound becomes empty instead of keeping the
    // earlier one.
    EXPECT_EQ(game->cells[2].sound, "") << "past the list";
}

TEST_F(MusicBoxTest, TheFinalObjectMovesOnOnceThroughTheWaitsAfterTheMelody) {
    mb::Layout layout;
    // Both levels want the start cells: the melody's end takes level 0, the wait's check level 1.
    layout.pointsA = {{0, 0}, {0, 0}};
    layout.pointsB = {{1, 1}, {1, 1}};
    CMusicBox* game = Make(layout);
    ASSERT_NE(game, nullptr);
    PressPlay(layout);
    harness.frames(2 * (kPauseFrames + 2) + 1);
    EXPECT_EQ(game->phase, CMusicBox::kAfterMelody);
    EXPECT_EQ(game->level, 1);
    // One level is still open, so the final object has not moved.
    EXPECT_EQ(StateOf("gate"), 0);
    harness.frames(kPauseFrames + 2);
    EXPECT_EQ(game->level, 2);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, CMusicBox::kAfterMelody) << "solved in the wait, the game waits on";
    EXPECT_EQ(StateOf("gate"), 1);
    // The game may close during one of these waits, so it is checked before and after the frames;
    // without a game StateOf would give -1.
    for (int wait = 0; wait < 3 && harness.game(); ++wait) {
        harness.frames(kPauseFrames + 2);
        if (harness.game()) EXPECT_EQ(StateOf("gate"), 1) << "moved on once, however many waits pass";
    }
}

TEST_F(MusicBoxTest, TheCellsAreDrawnWithTheHoveredOneThenThePieces) {
    CMusicBox* game = Make();
    ASSERT_NE(game, nullptr);
    harness.move(mb::CellCentre(0, 1).x, mb::CellCentre(0, 1).y);
    harness.frames(2);
    Sprite* hover = game->cells[1].hoverSprite;
    Sprite* normal = game->cells[0].sprite;
    ASSERT_NE(hover, nullptr);
    ASSERT_NE(normal, nullptr);
    std::vector<RecordedDraw> hovered, plain;
    int lastCell = -1, lastPiece = -1, index = 0;
    for (const RecordedDraw& draw : harness.lastFrameDraws()) {
        if (draw.call.handle == hover->GetTexture()) hovered.push_back(draw), lastCell = index;
        if (draw.call.handle == normal->GetTexture()) plain.push_back(draw), lastCell = index;
        // The piece is told by its place and size, 30 by 30 at the inset of cell (0, 0), while the
        // cells are told by their textures.
        if (DrawnQuadAt({draw}, mb::kCellX + mb::kInset, mb::kCellY + mb::kInset, mb::kCellX + mb::kInset + 30,
                        mb::kCellY + mb::kInset + 30))
            lastPiece = index;
        ++index;
    }
    const engVector hoveredAt = mb::CellCorner(0, 1), plainAt = mb::CellCorner(1, 2);
    EXPECT_TRUE(DrawnQuadAt(hovered, hoveredAt.x, hoveredAt.y, hoveredAt.x + 40, hoveredAt.y + 40));
    // The hover sprite stands in for the normal one: the hovered cell must not be drawn with both.
    EXPECT_FALSE(DrawnQuadAt(plain, hoveredAt.x, hoveredAt.y, hoveredAt.x + 40, hoveredAt.y + 40));
    EXPECT_TRUE(DrawnQuadAt(plain, plainAt.x, plainAt.y, plainAt.x + 40, plainAt.y + 40));
    // Still -1 if the piece was never drawn; checked first so that the order below compares two
    // real draws.
    ASSERT_GE(lastPiece, 0) << "mb_a on its start cell";
    // Comparing the last cell draw with the piece's draw shows that no cell is painted over it.
    EXPECT_LT(lastCell, lastPiece) << "the pieces over the cells";
}

TEST_F(MusicBoxTest, TheStateTextIsTheEmptyIntegerList) {
    CMusicBox* game = Make();
    ASSERT_NE(game, nullptr);
    // A piece is moved before saving to show that the text stays the empty list even when the
    // board has changed.
    Press(0, 2);
    harness.frames(8);
    EXPECT_EQ(game->SaveState(), SaveEmptyIntState());
    EXPECT_TRUE(game->LoadState(SaveEmptyIntState()));
    // Text that is not an integer list is refused, while the empty list loads.
    EXPECT_FALSE(game->LoadState("not a text"));
}

}  // namespace
