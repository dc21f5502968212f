// What the field games' tests share: a game of a type made through the harness from its fixture, a
// deal laid into a picture puzzle, the recording particles, and time on the main game's clock so
// that scores count.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/GameClassSets.h"
#include "core/MediaServices.h"
#include "flow/FlowGlobals.h"
#include "game/minigames/PuzzleGame.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/fixtures/FieldGameFixtures.h"
#include "tests/support/FakeMedia.h"

namespace field_testing {

// The game of that type the harness made from the fixture (the family's classes registered as the
// program registers them), two frames into the mini window.
template <class Game>
Game* MakeField(MiniGameHarness& harness, int type, const MiniGameFixture& fixture) {
    RegisterGameClassSets();
    auto* game = dynamic_cast<Game*>(harness.make(type, fixture));
    if (game) harness.frames(2);
    return game;
}

// A deal given row by row (the piece of cell index r * side + c).
inline std::map<FieldCell, int> Deal(const std::vector<int>& rowByRow, int side) {
    std::map<FieldCell, int> cells;
    for (int i = 0; i < static_cast<int>(rowByRow.size()); ++i) cells[{i % side, i / side}] = rowByRow[i];
    return cells;
}

// The piece map row by row.
inline std::vector<int> PiecesRowByRow(const CFieldMiniGame& game, int side) {
    std::vector<int> ids(static_cast<size_t>(side) * side, -1);
    for (const auto& [cell, piece] : game.pieces) ids[static_cast<size_t>(cell.second) * side + cell.first] = piece.id;
    return ids;
}

inline void LayDeal(CPuzzleGame& game, const std::vector<int>& rowByRow, int side) {
    game.ClearPieces();
    game.BuildPieceLayers(Deal(rowByRow, side));
}

inline void ClickCell(MiniGameHarness& harness, int column, int row, int side) {
    const engVector at = field_fixture::CellCentre(column, row, side);
    harness.click(at.x, at.y);
}

inline FakeParticles& Particles() { return *dynamic_cast<FakeParticles*>(GetMediaServices().particles); }

// Scores count only while the main game has time left.
inline void GiveMainGameTime() {
    if (g_pMainGame) g_pMainGame->timeLimit = 100000;
}

}  // namespace field_testing
