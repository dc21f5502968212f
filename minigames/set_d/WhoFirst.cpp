/*
 * Plays a board race as a phase machine: InitGame lays out cells, pieces and goals, and UpdateGame
 * runs one step of the current phase whenever the input gate is open. A player move leads through
 * kPlayerMoved to kComputerTurn, where ChooseMove rates steps with WayLength and StepComputerTurn
 * carries out the best one; StepComputerMoved then tests both goal sets. The layout, the search
 * and the moves share each cell's occupant and clickable flag, so a moving piece must update both
 * on the cell it leaves and the cell it takes. Skip reuses the computer's phases for both sides.
 */
#include "minigames/set_d/WhoFirst.h"

#include <cstdlib>
#include <deque>
#include <string>
#include <utility>

#include "engine/util/StringSplit.h"
#include "game/FindObject.h"
#include "gui/XDialog.h"
#include "world/WorldObject.h"

namespace {

// The four diagonals in the order the computer tries them: (row, column) steps.
constexpr int kWhoFirstDiagonals[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

// The cell index of a text of the data, or -1 when it is none.
int WhoFirstIndexOf(const std::string& text) {
    const float value = SetMiniGame::NumberOf(text);
    // An empty text must not turn into a cell index, hence -1. The cast drops a fraction, so a
    // value of 7.9 gives 7.
    return text.empty() ? -1 : static_cast<int>(value);
}

}  // namespace

bool CWhoFirst::PlayerGoalsFilled() {
    // Asking also writes: the goal flags are set again on each call before the pieces are compared
    // with the goals.
    for (int goal : playerGoals)
        if (Cell* cell = CellAtIndex(goal)) cell->playerGoal = true;
    return GoalsHeldBy(playerGoals, playerPieces);
}

void CWhoFirst::PlacePieces(const TParam& side, std::vector<CWorldObject*>& pieces) {
    for (size_t j = 0; j < side.actions.size(); ++j) {
        CWorldObject* piece = FindObjectByName(side.actions[j]);
        PreparePiece(piece);
        if (piece)
            if (Cell* cell = CellAtIndex(WhoFirstIndexOf(TextAt(side.actions2, static_cast<long>(j))))) {
                PutOn(piece, *cell);
                // An occupied cell is not clickable, and that is what stops IsLegal, WayLength and
                // ChooseMove from landing on it.
                SetClickable(*cell, false);
            }
        // Appended even when the name found no object, so the list gets one entry for each name.
        pieces.push_back(piece);
    }
}

void CWhoFirst::InitGame() {
    TParam players, evils;
    BeginBoard(players, evils);
    selfPlayCounter = 0;
    const bool evenPlayable = fieldParams.value2 == "1";
    // With value2 "1", cell (0,0) is playable and (0,1) is not; with another value it is the
    // reverse. This loop writes the flag of every cell, so it has to run before the blocked cells
    // and the pieces switch theirs off.
    for (auto& cells : board)
        for (Cell& cell : cells) SetClickable(cell, ((cell.row % 2) == (cell.column % 2)) == evenPlayable);
    std::vector<std::string> blocked;
    SplitString(blocked, fieldParams.value3, "|");
    for (const std::string& text : blocked)
        if (Cell* cell = CellAtIndex(WhoFirstIndexOf(text))) SetClickable(*cell, false);
    PlacePieces(players, playerPieces);
    PlacePieces(evils, computerPieces);
    for (const std::string& text : evils.actions3) {
        const int goal = WhoFirstIndexOf(text);
        computerGoals.push_back(goal);
        if (Cell* cell = CellAtIndex(goal)) cell->computerGoal = true;
    }
    for (const std::string& text : players.actions3) playerGoals.push_back(WhoFirstIndexOf(text));
    for (int goal : playerGoals)
        if (Cell* cell = CellAtIndex(goal)) cell->playerGoal = true;
}

bool CWhoFirst::IsLegal(const Cell& from, const Cell& to) {
    const int dr = to.row - from.row, dc = to.column - from.column;
    if (!IsClickable(to)) return false;
    if (std::abs(dr) == 1 && std::abs(dc) == 1) return true;
    if (std::abs(dr) != 2 || std::abs(dc) != 2) return false;
    // The sums are even because the distance is exactly 2, so the division is exact: from (2,2) to
    // (4,4) the middle is (3,3). Either side's piece may be jumped, and it stays on the board.
    const Cell* middle = CellAt((from.row + to.row) / 2, (from.column + to.column) / 2);
    return middle && middle->occupant;
}

// Searches the board as it stands, with no piece lifted. From (4,4) to a goal at (2,2) the result
// is 3 when (3,3) is free and 2 when (3,3) is occupied and gets jumped. A start that is itself a
// goal gives 1, which leaves 0 free to mean no way.
int CWhoFirst::WayLength(const Cell& from, bool playerGoals) {
    // Breadth first: the first goal reached has the fewest cells of every path without repeats.
    const auto isGoal = [playerGoals](const Cell& cell) { return playerGoals ? cell.playerGoal : cell.computerGoal; };
    std::vector<char> seen(board.size() * (board.empty() ? 0 : board.front().size()), 0);
    const size_t columns = board.empty() ? 0 : board.front().size();
    std::deque<std::pair<const Cell*, int>> frontier{{&from, 1}};
    // Cells are flattened to row * columns + column, which relies on all rows being as long as the
    // first.
    seen[static_cast<size_t>(from.row) * columns + static_cast<size_t>(from.column)] = 1;
    while (!frontier.empty()) {
        const auto [cell, length] = frontier.front();
        frontier.pop_front();
        if (isGoal(*cell)) return length;
        for (const auto& d : kWhoFirstDiagonals) {
            Cell* next = CellAt(cell->row + d[0], cell->column + d[1]);
            if (!next) continue;
            if (next->occupant) next = CellAt(cell->row + 2 * d[0], cell->column + 2 * d[1]);
            if (!next || !IsClickable(*next)) continue;
            char& mark = seen[static_cast<size_t>(next->row) * columns + static_cast<size_t>(next->column)];
            if (mark) continue;
            // Marked when queued, not when taken out, so a cell reached from two sides enters the
            // queue once.
            mark = 1;
            frontier.push_back({next, length + 1});
        }
    }
    return 0;
}

bool CWhoFirst::ChooseMove(const std::vector<CWorldObject*>& pieces, bool playerGoals, CWorldObject*& piece,
                           Cell*& to) {
    int best = kNoWay;
    piece = nullptr;
    to = nullptr;
    for (CWorldObject* candidatePiece : pieces) {
        const Cell* at = CellOfPiece(candidatePiece);
        // A piece already on a goal of its side is left there, so a side whose other pieces are
        // stuck has no move.
        if (!at || (playerGoals ? at->playerGoal : at->computerGoal)) continue;
        for (const auto& d : kWhoFirstDiagonals) {
            Cell* next = CellAt(at->row + d[0], at->column + d[1]);
            if (!next) continue;
            if (next->occupant) next = CellAt(at->row + 2 * d[0], at->column + 2 * d[1]);
            if (!next || !IsClickable(*next)) continue;
            const int length = WayLength(*next, playerGoals);
            // The strict comparison keeps the earliest candidate on a tie, in the order of pieces
            // and then of diagonals.
            if (length > 0 && length < best) {
                best = length;
                piece = candidatePiece;
                to = next;
            } else if (length == 0 && best == kNoWay) {
                // A step without a way to a goal is a fallback, taken while no step with a way has
                // been found. A later fallback replaces an earlier one, and the first step with a
                // way replaces them all.
                piece = candidatePiece;
                to = next;
            }
        }
    }
    return piece && to;
}

void CWhoFirst::StepComputerTurn() {
    const bool ownPieces = computerSide;
    CWorldObject* piece = nullptr;
    Cell* to = nullptr;
    if (!ChooseMove(ownPieces ? computerPieces : playerPieces, !ownPieces, piece, to)) {
        // mend: as written the player's turn would come back with self-play on, on a board where
        // no piece of the player's has a way to its goals: the game could not be finished. It ends.
        if (selfPlay) {
            NoteMissingData("self-play found no move before the player's goals were filled");
            Finish();
            return;
        }
        phase = kPlayerTurn;
        return;
    }
    // The count rises before the test, so 200 moves are carried out and the 201st attempt ends the
    // game.
    if (selfPlay && ++selfPlayMoves > kMostSelfPlayMoves) {
        // mend: as written a self-play that goes to and fro would never end the skip; 200 moves are
        // far more than any board's pieces need to reach their goals.
        NoteMissingData("self-play did not fill the player's goals in 200 moves");
        Finish();
        return;
    }
    // The old cell is looked up and emptied before the new one is filled; otherwise two cells
    // would hold the piece during the lookup.
    if (Cell* from = CellOfPiece(piece)) {
        from->occupant = nullptr;
        SetClickable(*from, true);
    }
    to->occupant = piece;
    SetClickable(*to, false);
    destination = to;
    StartMove(piece, *to, kComputerMoved);
}

void CWhoFirst::StepComputerMoved() {
    // Tested before the computer's goals, so the player wins when one move leaves both sets
    // filled.
    if (PlayerGoalsFilled()) {
        Finish();
        return;
    }
    if (ComputerGoalsFilled()) {
        if (loseDialog) loseDialog->Show();
        else InitGame();
    }
    phase = kPlayerTurn;
    if (!selfPlay) return;
    // Skip starts the counter at 1 with the player's side. After the first move it is 2 and the
    // player's side moves again; after the second it reaches 3, returns to 0 and the computer's
    // side moves. The cycle is then player, player, computer.
    if (++selfPlayCounter < 3) {
        computerSide = false;
    } else {
        selfPlayCounter = 0;
        computerSide = true;
    }
    phase = kComputerTurn;
}

void CWhoFirst::UpdateGame(float) {
    if (!InputGateOpen()) return;
    CWorldObject* pressed = ReleasedObject();
    switch (phase) {
        case kPlayerTurn:
            if (pressed) PressInPlayerTurn(pressed);
            break;
        case kPlayerMoved:
            if (PlayerGoalsFilled()) {
                Finish();
            } else {
                movingPiece = nullptr;
                destination = nullptr;
                phase = kComputerTurn;
            }
            break;
        case kComputerTurn: StepComputerTurn(); break;
        case kComputerMoved: StepComputerMoved(); break;
        default: break;
    }
}

bool CWhoFirst::Skip() {
    // Self-play starts from a fresh layout. The counter is set after this call because InitGame
    // zeroes it.
    InitGame();
    selfPlay = true;
    computerSide = false;
    selfPlayCounter = 1;
    selfPlayMoves = 0;
    phase = kComputerTurn;
    return false;
}

void CWhoFirst::RenderInterface() {
    CFindObject::RenderInterface();
    std::vector<std::vector<std::string>> lines;
    for (const auto& row : board)
        for (const Cell& cell : row) lines.push_back({"id: " + std::to_string(cell.id)});
    RenderCellLines(lines);
}
