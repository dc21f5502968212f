// The shifting tile field (365) on the harness: the moves (the slide of the other rows with
// wrapping, the "CheckButtonNeed" proviso at its boundary, a diagonal step, the tile under the
// cursor, the reach), the hover looks, the win and its pause, the skip script with entries that
// cannot move and the game without one, the "parent" chain of images, the empty state text, the
// reset, the drawing of the clipped field with its wrapped copies, and data that gives nothing
// usable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "engine/gfx/RecordingDevice.h"
#include "tests/support/RecordingEngine.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "minigames/set_b/SwapTiles.h"
#include "minigames/shared/SharedBodies.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SwapTilesFixture.h"

namespace {

using swap_tiles_fixture::CellCentre;
using swap_tiles_fixture::Layout;
constexpr int kTilesType = 365;
constexpr int kTilesPastGate = 45;
constexpr int kTilesSlideFrames = 20;

CSwapTiles* Tiles(MiniGameHarness& harness) { return dynamic_cast<CSwapTiles*>(harness.game()); }

CSwapTiles* MakeTiles(MiniGameHarness& harness, const Layout& layout = {}) {
    if (!harness.make(kTilesType, swap_tiles_fixture::Fixture(layout))) return nullptr;
    harness.frames(kTilesPastGate);
    return Tiles(harness);
}

// Cell (column, row) of the default grid as a place relative to the field origin.
engVector TilesCell(int column, int row) { return {40.0f + 40.0f * column, 40.0f + 40.0f * row}; }

TSpriteStates* TilesSprite(CSwapTiles* game, int id) { return game->GetSpriteById(id); }

void TilesClickCell(MiniGameHarness& harness, int column, int row) {
    const engVector at = CellCentre(column, row);
    harness.click(at.x, at.y);
    harness.frames(kTilesSlideFrames);
}

// The ids of the tiles in cell order of a grid of that many columns and rows (0 for a cell no
// tile stands on exactly).
std::vector<int> TilesGrid(CSwapTiles* game, int columns, int rows) {
    std::vector<int> ids(static_cast<size_t>(columns * rows), 0);
    for (const TSpriteStates& sprite : game->words.Sprites_Desc_States) {
        if (sprite.mutex != CSwapTiles::kTileMutex) continue;
        for (int i = 0; i < columns * rows; ++i)
            if (sprite.position == TilesCell(i % columns, i / columns)) ids[static_cast<size_t>(i)] = sprite.id;
    }
    return ids;
}

struct MoveCase {
    const char* name;
    Layout layout;
    int column, row;  // the clicked cell
    std::vector<int> grid;
    engVector cursor;  // where the cursor ends
    int turnedId;      // the tile that shows its second side besides the start tile (0: none)
    bool moved;        // the move sound played
};

Layout TilesFourRows(bool check, float step) {
    Layout layout;
    layout.vectors = "40x40|40x40|3x4|1x1|20x20|120x160";
    layout.cells = "1|2|3|4|5|6|7|8|9|10|11|12";
    layout.tiles = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    layout.checkButtonNeed = check;
    layout.step = step;
    return layout;
}

Layout TilesWithStep(float step) {
    Layout layout;
    layout.step = step;
    return layout;
}

class SwapTilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetB();
    }
};

TEST_F(SwapTilesTest, MovesTurnTheTileAndSlideTheOtherLines) {
    const std::vector<MoveCase> cases = {
        // The rows off the cursor's slide left, the left-most tile wrapping to the right end.
        {"right", {}, 2, 1, {2, 3, 1, 4, 5, 6, 8, 9, 7}, TilesCell(2, 1), 6, true},
        {"left", {}, 0, 1, {3, 1, 2, 4, 5, 6, 9, 7, 8}, TilesCell(0, 1), 4, true},
        // The columns off the cursor's slide down, the bottom tile wrapping to the top.
        {"up", {}, 1, 0, {7, 2, 9, 1, 5, 3, 4, 8, 6}, TilesCell(1, 0), 2, true},
        // "CheckButtonNeed": rows 40 away lie within a reach of 41, the row 80 away does not.
        {"checked rows", TilesFourRows(true, 41), 2, 1, {2, 3, 1, 4, 5, 6, 8, 9, 7, 10, 11, 12}, TilesCell(2, 1), 6,
         true},
        // A diagonal neighbour within reach turns without sliding anything.
        {"diagonal", TilesWithStep(57), 2, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}, TilesCell(2, 0), 3, true},
        // The tile under the cursor, a neighbour at exactly the reach and a diagonal beyond it.
        {"under the cursor", {}, 1, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}, TilesCell(1, 1), 0, false},
        {"exactly the reach", TilesWithStep(40), 2, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}, TilesCell(1, 1), 0, false},
        {"diagonal out of reach", {}, 2, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}, TilesCell(1, 1), 0, false},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A target no move turns: the game stays open to be looked at.
        Layout layout = c.layout;
        layout.targets = "1";
        MiniGameHarness harness;
        CSwapTiles* game = MakeTiles(harness, layout);
        ASSERT_NE(game, nullptr);
        const int columns = 3, rows = static_cast<int>(c.grid.size()) / columns;
        TilesClickCell(harness, c.column, c.row);
        game = Tiles(harness);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(TilesGrid(game, columns, rows), c.grid);
        EXPECT_EQ(game->m_pCursor->position, c.cursor);
        EXPECT_NE(game->m_nPhase, CSwapTiles::kSliding);
        for (const TSpriteStates& tile : game->words.Sprites_Desc_States)
            if (tile.mutex == CSwapTiles::kTileMutex)
                EXPECT_EQ(CSwapTiles::IsSecondSide(tile), tile.id == 5 || tile.id == c.turnedId) << tile.id;
        EXPECT_EQ(CountSound(harness, "tiles_move"), c.moved ? 1 : 0);
    }
}

TEST_F(SwapTilesTest, CheckedSlideWithTheCellAsReachOnlyTurnsTheScriptedTile) {
    // With a reach of one cell no click reaches a tile; the skip's move is not bound by the reach,
    // and no row lies less than a cell from the cursor's, so nothing slides.
    Layout layout = TilesFourRows(true, 40);
    layout.script = "6";
    layout.pauseTime = 5;
    MiniGameHarness harness;
    CSwapTiles* game = MakeTiles(harness, layout);
    ASSERT_NE(game, nullptr);
    const engVector right = CellCentre(2, 1);
    harness.click(right.x, right.y);
    EXPECT_EQ(CountSound(harness, "tiles_move"), 0) << "a neighbour at exactly the reach";
    game->Skip();
    harness.frames(kTilesSlideFrames);
    EXPECT_EQ(TilesGrid(game, 3, 4), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(game->m_pCursor->position, TilesCell(2, 1));
    EXPECT_TRUE(CSwapTiles::IsSecondSide(*TilesSprite(game, 6)));
}

TEST_F(SwapTilesTest, HoverLooksAndSoundFollowTheReach) {
    MiniGameHarness harness;
    CSwapTiles* game = MakeTiles(harness);
    ASSERT_NE(game, nullptr);
    const engVector right = CellCentre(2, 1), corner = CellCentre(0, 0);
    harness.move(right.x, right.y);
    harness.frame();
    EXPECT_EQ(TilesSprite(game, 6)->m_nStateIndex, CSwapTiles::kFrontHover);
    harness.frames(3);
    EXPECT_EQ(CountSound(harness, "tiles_hover"), 1);
    // The diagonal corner is out of reach: the right tile loses its hover look, the corner gets none.
    harness.move(corner.x, corner.y);
    harness.frame();
    EXPECT_EQ(TilesSprite(game, 6)->m_nStateIndex, CSwapTiles::kFrontNormal);
    EXPECT_EQ(TilesSprite(game, 1)->m_nStateIndex, CSwapTiles::kFrontNormal);
    EXPECT_EQ(CountSound(harness, "tiles_hover"), 1);
    // A turned tile hovered shows its hovered back, and its normal back after.
    TilesClickCell(harness, 0, 1);
    TilesClickCell(harness, 1, 1);
    harness.move(CellCentre(0, 1).x, CellCentre(0, 1).y);
    harness.frame();
    EXPECT_EQ(TilesSprite(game, 4)->m_nStateIndex, CSwapTiles::kBackHover) << "the tile turned by the first move";
    harness.move(corner.x - 200, corner.y);
    harness.frame();
    EXPECT_EQ(TilesSprite(game, 4)->m_nStateIndex, CSwapTiles::kBackNormal);
}

TEST_F(SwapTilesTest, TheWinCompletesAfterThePauseAndAWrongMoveDoesNot) {
    {
        MiniGameHarness harness;
        CSwapTiles* game = MakeTiles(harness);
        ASSERT_NE(game, nullptr);
        TilesClickCell(harness, 1, 0);
        EXPECT_EQ(game->m_nPhase, CSwapTiles::kPlaying);
        EXPECT_FALSE(game->IsComplete());
        // Back down: the start tile 5 turns to its first side, so the targets are further off.
        TilesClickCell(harness, 1, 1);
        EXPECT_EQ(game->m_nPhase, CSwapTiles::kPlaying);
        EXPECT_FALSE(CSwapTiles::IsSecondSide(*TilesSprite(game, 5)));
    }
    MiniGameHarness fresh;
    CSwapTiles* game = MakeTiles(fresh);
    ASSERT_NE(game, nullptr);
    const engVector right = CellCentre(2, 1);
    fresh.click(right.x, right.y);
    fresh.frames(4);
    EXPECT_EQ(game->m_nPhase, CSwapTiles::kSolved);
    EXPECT_FALSE(game->IsComplete()) << "the pause of 0.1 s runs first";
    EXPECT_EQ(CountSound(fresh, "tiles_win"), 0);
    // Each time the pause runs out, the game is complete and the win sounds.
    for (int i = 1; i <= 3; ++i) {
        // One call counts the pause down past 0, the next finds it run out and starts it again.
        game->Update(0.15f);
        game->Update(0.15f);
        EXPECT_TRUE(game->IsComplete());
        EXPECT_EQ(CountSound(fresh, "tiles_win"), i);
    }
    EXPECT_GE(FramesUntilClosed(fresh), 0);
}

TEST_F(SwapTilesTest, SkipPlaysTheScriptAndASecondCallEndsIt) {
    {
        MiniGameHarness harness;
        CSwapTiles* game = MakeTiles(harness);
        ASSERT_NE(game, nullptr);
        EXPECT_FALSE(game->IsComplete()) << "a game is not solved by its script alone";
        ASSERT_GE(harness.skip(), 0);
        EXPECT_EQ(CountSound(harness, "tiles_move"), 1);
        if (harness.game()) EXPECT_GE(FramesUntilClosed(harness), 0);
    }
    // An entry naming no sprite, a decoration or the tile under the cursor makes no move, so the
    // script waits there (one log line names it) until the second call ends the game.
    for (const char* script : {"99|6", "70|6", "5|6"}) {
        SCOPED_TRACE(script);
        Layout layout;
        layout.script = script;
        layout.decorations = {{70, false}};
        MiniGameHarness harness;
        CSwapTiles* game = MakeTiles(harness, layout);
        ASSERT_NE(game, nullptr);
        EXPECT_FALSE(game->Skip());
        harness.frames(60);
        EXPECT_EQ(game->m_nPhase, CSwapTiles::kPlaying);
        EXPECT_EQ(game->m_nSkipCount, 0);
        EXPECT_EQ(CountSound(harness, "tiles_move"), 0);
        const std::vector<std::string> log = harness.log();
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::string& line) {
                                    return line.find("skip entry 0") != std::string::npos &&
                                           line.find("swap_tiles.xml") != std::string::npos;
                                }),
                  1);
        EXPECT_TRUE(game->Skip());
        EXPECT_GE(FramesUntilClosed(harness), 0);
    }
    // The second call jumps to the end at once.
    MiniGameHarness harness;
    Layout endless;
    endless.script = "4|6|4|6|4|6|4|6";
    CSwapTiles* game = MakeTiles(harness, endless);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->Skip());
    harness.frame();
    EXPECT_TRUE(game->Skip());
    EXPECT_EQ(game->m_nPhase, CSwapTiles::kSolved);
}

TEST_F(SwapTilesTest, AGameWithoutASkipScriptCountsAsSolvedOnceTheGateOpens) {
    Layout layout;
    layout.script = "";
    MiniGameHarness harness;
    ASSERT_TRUE(harness.make(kTilesType, swap_tiles_fixture::Fixture(layout)));
    CSwapTiles* game = Tiles(harness);
    ASSERT_NE(game, nullptr);
    harness.frame();
    EXPECT_EQ(game->m_nPhase, CSwapTiles::kPlaying) << "the gate holds the first 700 ms";
    harness.frames(kTilesPastGate);
    EXPECT_EQ(game->m_nPhase, CSwapTiles::kSolved);
    EXPECT_EQ(CountSound(harness, "tiles_move"), 0);
    const std::vector<std::string> log = harness.log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("no \"ints\"") != std::string::npos && line.find("swap_tiles.xml") != std::string::npos;
    }));
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(SwapTilesTest, ImagesFollowTheParentChainEachSpriteOnce) {
    Layout layout;
    layout.parents = {{1, 2}, {2, 3}, {7, 8}, {8, 7}, {9, 9}};
    MiniGameHarness harness;
    CSwapTiles* game = MakeTiles(harness, layout);
    ASSERT_NE(game, nullptr);
    game->SetSpriteImage(TilesSprite(game, 1), CSwapTiles::kBackNormal);
    EXPECT_EQ(TilesSprite(game, 2)->m_nStateIndex, CSwapTiles::kBackNormal);
    EXPECT_EQ(TilesSprite(game, 3)->m_nStateIndex, CSwapTiles::kBackNormal);
    EXPECT_EQ(TilesSprite(game, 4)->m_nStateIndex, CSwapTiles::kFrontNormal);
    // Loops end.
    game->SetSpriteImage(TilesSprite(game, 7), CSwapTiles::kBackHover);
    EXPECT_EQ(TilesSprite(game, 8)->m_nStateIndex, CSwapTiles::kBackHover);
    game->SetSpriteImage(TilesSprite(game, 9), CSwapTiles::kBackHover);
    EXPECT_EQ(TilesSprite(game, 9)->m_nStateIndex, CSwapTiles::kBackHover);
    // An index beyond the six pictures changes nothing, up the chain either.
    game->SetSpriteImage(TilesSprite(game, 1), 6);
    EXPECT_EQ(TilesSprite(game, 1)->m_nStateIndex, CSwapTiles::kBackNormal);
    EXPECT_EQ(TilesSprite(game, 2)->m_nStateIndex, CSwapTiles::kBackNormal);
}

TEST_F(SwapTilesTest, SaveRestoreSaveKeepsTheEmptyListAndRestartsTheBoard) {
    MiniGameHarness harness;
    CSwapTiles* game = MakeTiles(harness);
    ASSERT_NE(game, nullptr);
    TilesClickCell(harness, 1, 0);
    // The template family's record keeps its state in the first text.
    const MiniGameTexts saved = harness.save();
    EXPECT_EQ(saved.texts[0], SaveEmptyIntState());
    game = dynamic_cast<CSwapTiles*>(harness.restore(saved));
    ASSERT_NE(game, nullptr);
    harness.frames(2);
    EXPECT_EQ(TilesGrid(game, 3, 3), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(harness.save(), saved);
}

TEST_F(SwapTilesTest, ResetLaysTheStartBoardAndPlaysOn) {
    Layout layout;
    layout.pauseTime = 0.5f;
    MiniGameHarness harness;
    CSwapTiles* game = MakeTiles(harness, layout);
    ASSERT_NE(game, nullptr);
    TilesClickCell(harness, 1, 0);
    ASSERT_EQ(game->m_nPhase, CSwapTiles::kPlaying);
    harness.reset();
    harness.frame();
    game = Tiles(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->m_nPhase, CSwapTiles::kPlaying);
    EXPECT_EQ(TilesGrid(game, 3, 3), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(game->m_pCursor->position, TilesCell(1, 1));
    EXPECT_FALSE(CSwapTiles::IsSecondSide(*TilesSprite(game, 2)));
    EXPECT_TRUE(CSwapTiles::IsSecondSide(*TilesSprite(game, 5)));
    // The reset board is won as the start board was.
    TilesClickCell(harness, 2, 1);
    EXPECT_EQ(game->m_nPhase, CSwapTiles::kSolved);
}

TEST_F(SwapTilesTest, DrawsTheFieldClippedWithWrappedCopiesAndRaisedDecorations) {
    Layout layout;
    layout.debugInfo = true;
    layout.decorations = {{70, false}, {71, true}};
    MiniGameHarness harness;
    CSwapTiles* game = MakeTiles(harness, layout);
    ASSERT_NE(game, nullptr);
    Sprite* turned = game->GetResourceSprite("spt_tile_turned");
    Sprite* deco = game->GetResourceSprite("spt_tile_deco");
    ASSERT_NE(turned, nullptr);
    const bool hadProfile = GetClipSettings().hasProfile;
    GetClipSettings().hasProfile = true;
    const std::vector<RecordedDraw> draws = harness.drawn([game] { game->Render(); });
    GetClipSettings().hasProfile = hadProfile;
    // The start tile (turned) at the middle cell, (380, 280), and its copies a field's size away.
    for (const RecordedDraw& draw : draws)
        if (draw.call.handle == turned->GetTexture())
            // The field (320, 220) to (440, 340) on the harness's 800 x 600 surface.
            EXPECT_EQ(draw.call.clip, (GfxRect{250, 172, 93, 93})) << "tiles are clipped to the field";
    EXPECT_EQ(QuadsDrawnWith(draws, turned), 5);
    for (const engVector& at : {engVector{380, 280}, engVector{500, 280}, engVector{260, 280}, engVector{380, 400},
                                engVector{380, 160}})
        EXPECT_TRUE(DrawnQuadAt(draws, at.x - 18, at.y - 18, at.x + 18, at.y + 18)) << at.x << "," << at.y;
    // The debug dots: one untextured fan per tile.
    int dots = 0;
    for (const RecordedDraw& draw : draws)
        if (draw.call.texture == 0 && draw.call.prim == PRIM_TRIPLES) ++dots;
    EXPECT_GE(dots, 1);
    // The plain decoration in the field's pass, the raised one only in the interface pass.
    EXPECT_TRUE(DrawnQuadAt(draws, 490, 190, 510, 210));
    EXPECT_EQ(QuadsDrawnWith(draws, deco), 1);
    EXPECT_EQ(QuadsDrawnWith(harness.drawn([game] { game->RenderInterface(); }), deco), 1);
}

TEST_F(SwapTilesTest, TheCursorTheTilesAndTheDebugDotsShowInWhiteAtTheGamesAlpha) {
    Layout layout;
    layout.debugInfo = true;
    MiniGameHarness harness;
    CSwapTiles* game = MakeTiles(harness, layout);
    ASSERT_NE(game, nullptr);
    Sprite* cursor = game->GetResourceSprite("spt_tile_cursor");
    Sprite* turned = game->GetResourceSprite("spt_tile_turned");
    ASSERT_TRUE(cursor && turned);
    const float alphaWas = static_cast<float>(game->GetGameAlpha());
    game->SetGameAlpha(96);
    const std::vector<RecordedDraw> draws = harness.drawn([game] { game->Render(); });
    game->SetGameAlpha(alphaWas);
    int cursors = 0, dots = 0;
    for (const RecordedDraw& draw : draws) {
        if (draw.call.handle == cursor->GetTexture() || draw.call.handle == turned->GetTexture()) {
            cursors += draw.call.handle == cursor->GetTexture() ? static_cast<int>(draw.vertices.size() / 4) : 0;
            for (const Vertex& v : draw.vertices) EXPECT_EQ(v.col, 0x60FFFFFFu) << "white at the game's alpha";
        } else if (draw.call.texture == 0 && draw.call.prim == PRIM_TRIPLES) {
            ++dots;
            for (const Vertex& v : draw.vertices) EXPECT_EQ(v.col, 0xFFFFFFFFu) << "the debug dots are opaque white";
        }
    }
    EXPECT_EQ(cursors, 1) << "the cursor frame once, over its cell";
    EXPECT_GE(dots, 1);
}

TEST_F(SwapTilesTest, DataWithoutAFieldOrCursorPlaysWithoutFault) {
    struct DataCase {
        const char* name;
        Layout layout;
    };
    Layout noCursor, noVectors, outside, badNumbers;
    noCursor.cursor = false;
    noVectors.vectors = "";
    // More ids than cells: the tenth stands at the grid origin.
    outside.cells = "1|2|3|4|5|6|7|8|9|10";
    outside.tiles = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    badNumbers.vectors = "nanxinf|40x40|3x3|1x1|20x20|0x0";
    const std::vector<DataCase> cases = {
        {"no cursor", noCursor}, {"no vectors", noVectors}, {"ids beyond the grid", outside},
        {"numbers that are none", badNumbers}};
    for (const DataCase& c : cases) {
        SCOPED_TRACE(c.name);
        MiniGameHarness harness;
        CSwapTiles* game = MakeTiles(harness, c.layout);
        ASSERT_NE(game, nullptr);
        if (std::string(c.name) == "ids beyond the grid")
            EXPECT_EQ(TilesSprite(game, 10)->m_vStartPosition, TilesCell(0, 0));
        for (int column = 0; column < 3; ++column) TilesClickCell(harness, column, 1);
        game = Tiles(harness);
        ASSERT_NE(game, nullptr);
        EXPECT_NE(game->m_nPhase, CSwapTiles::kSliding) << "every slide comes to its end";
        // Without a cursor the script's move waits; the second skip ends the game.
        if (harness.skip() < 0) EXPECT_GE(harness.skip(), 0);
    }
}

}  // namespace
