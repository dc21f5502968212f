/*
 * Runs a turn-based board game in which the player and the computer move pieces towards their own
 * goal cells. InitGame fills the board from the data, and UpdateGame then steps through the
 * phases: player move, goal check, computer choice, computer move, goal check. For its choice the
 * computer searches the board from its pieces, and that search writes levels and visited marks
 * into the shared cells, so they have to be wiped between two pieces. Skip bypasses the turns and
 * lets the pieces glide to their goals while UpdateGame watches for the end.
 */
#include "minigames/set_d/ZenCheckers3.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include "core/Tween.h"
#include "game/FindObject.h"
#include "game/minigames/PuzzleBase.h"
#include "gui/XDialog.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kZenCheckers3EaseLinear = 1;

float ZenCheckers3Distance(const engVector& a, const engVector& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The cell must have its object, since the pointer is followed without a test. The search measures
// distance between these object positions and not in columns and rows, so uneven column and row
// spacing influences which piece and which cell is preferred.
engVector ZenCheckers3PlaceOf(const CGoalRaceGame::Cell& cell) { return *cell.object->GetPosition(); }

// A (column, row) of the data as whole numbers; what is no finite number reads as -1 (off the board).
int ZenCheckers3Whole(float value) {
    // The clamp comes before the cast because converting a float outside the range of int is
    // undefined. The cast drops the fraction: 2.9 reads as column 2.
    return std::isfinite(value) ? static_cast<int>(std::clamp(value, -1.0e6f, 1.0e6f)) : -1;
}

}  // namespace

// Row-major index into the flat `failed` list of TraceBack. With 8 columns, the cell in column 3
// of row 2 gets 2 * 8 + 3 = 19.
size_t CZenCheckers_3::IndexOf(const Cell& cell) const {
    return static_cast<size_t>(cell.row) * static_cast<size_t>(columns) + static_cast<size_t>(cell.column);
}

// Pieces and start cells are paired by position in their lists: the piece found at index j stands
// on points[j]. The order in which the registry hands out the objects therefore decides who stands
// where.
void CZenCheckers_3::PlaceSide(const TParam& side, std::vector<CWorldObject*>& pieces) {
    GetWorldObjectRegistry().CollectObjectsByDescriptionName(side.value, pieces, this);
    for (size_t j = 0; j < pieces.size(); ++j) {
        PreparePiece(pieces[j]);
        // A piece beyond the end of the start list is still prepared and stays in `pieces`, but
        // gets no cell.
        if (j >= side.points.size()) continue;
        const engVector at = side.points[j];
        if (Cell* cell = CellAtColumnRow(ZenCheckers3Whole(at.x), ZenCheckers3Whole(at.y))) PutOn(pieces[j], *cell);
    }
}

void CZenCheckers_3::InitGame() {
    TParam players, evils;
    // Has to come first: it fills both parameter sets, and the lookups by column and row below
    // need the finished board.
    BeginBoard(players, evils);
    PlaceSide(players, playerPieces);
    PlaceSide(evils, computerPieces);
    playerGoalCells = players.points2;
    computerGoalCells = evils.points2;
    // A goal off the board is kept as no cell (-1), so that it never reads as another row's cell.
    for (const engVector& goal : computerGoalCells) {
        Cell* cell = CellAtColumnRow(ZenCheckers3Whole(goal.x), ZenCheckers3Whole(goal.y));
        computerGoals.push_back(cell ? cell->id : -1);
        // SearchFrom reads this mark: a marked cell can be stepped onto in the search even while a
        // piece holds it.
        if (cell) cell->computerGoal = true;
    }
    for (const engVector& goal : playerGoalCells) {
        const Cell* cell = CellAtColumnRow(ZenCheckers3Whole(goal.x), ZenCheckers3Whole(goal.y));
        playerGoals.push_back(cell ? cell->id : -1);
    }
}

// Tests geometry and the jumped cell, not whether `to` is free; UpdateClickable is what offers
// free cells alone.
bool CZenCheckers_3::IsLegal(const Cell& from, const Cell& to) {
    const int dc = to.column - from.column, dr = to.row - from.row;
    if (dc != 0 && dr != 0) return false;
    const int distance = std::abs(dc) + std::abs(dr);
    if (distance == 1) return true;
    if (distance != 2) return false;
    // At distance 2 on a straight line the average is the cell between: columns 3 and 5 give 4.
    // The diagonal case, also of distance 2, was turned away above, so the division leaves no
    // remainder.
    const Cell* middle = CellAt((from.row + to.row) / 2, (from.column + to.column) / 2);
    return middle && middle->occupant;
}

void CZenCheckers_3::UpdateClickable() {
    // Everything is switched off first, so a cell that was a valid target in the last frame does
    // not stay clickable after the selection or the board has changed.
    for (auto& row : board)
        for (Cell& cell : row) SetClickable(cell, false);
    for (CWorldObject* piece : playerPieces)
        if (Cell* cell = CellOfPiece(piece)) SetClickable(*cell, true);
    Cell* at = CellOfPiece(selectedPiece);
    if (!at) return;
    SetClickable(*at, true);
    for (const auto& d : kDirections) {
        Cell* next = CellAtColumnRow(at->column + d[0], at->row + d[1]);
        if (!next) continue;
        // A free neighbour is a plain step. The cell beyond is looked at when the neighbour is
        // occupied, which matches the two distances IsLegal accepts.
        if (!next->occupant) {
            SetClickable(*next, true);
        } else if (Cell* landing = CellAtColumnRow(at->column + 2 * d[0], at->row + 2 * d[1]);
                   landing && !landing->occupant) {
            SetClickable(*landing, true);
        }
    }
}

// The caller's list shrinks on the way: a piece that holds a goal passed here is erased and so is
// not moved any more. With goals 4, 9 and 14 and pieces on 4 and 14, the piece on 4 leaves the
// list, 9 becomes the target, and the piece on 14 stays available.
CZenCheckers_3::Cell* CZenCheckers_3::TargetGoal(std::vector<CWorldObject*>& working) {
    if (computerGoals.empty()) return nullptr;
    size_t i = 0;
    while (i < computerGoals.size()) {
        const Cell* goal = CellAtIndex(computerGoals[i]);
        const auto holder = std::find_if(working.begin(), working.end(), [goal](CWorldObject* piece) {
            return piece && goal && goal->occupant == piece;
        });
        if (holder == working.end()) return CellAtIndex(computerGoals[i]);
        working.erase(holder);
        ++i;
    }
    return CellAtIndex(computerGoals.back());
}

// Breadth-first search that writes into the cells the number of moves needed to reach them. The
// start keeps level 0, which requires that ForgetSearch has run since the last search. It stops as
// soon as the target gets its level; a target out of reach keeps level 0.
void CZenCheckers_3::SearchFrom(Cell& from, Cell& target) {
    const engVector goal = ZenCheckers3PlaceOf(target);
    std::vector<Cell*> frontier{&from};
    int level = 0;
    while (!frontier.empty()) {
        ++level;
        std::vector<Cell*> next;
        for (Cell* cell : frontier) cell->visited = true;
        for (Cell* cell : frontier)
            for (const auto& d : kDirections) {
                Cell* over = CellAtColumnRow(cell->column + d[0], cell->row + d[1]);
                if (!over) continue;
                Cell* reached = nullptr;
                // An occupied cell is jumped, except for a computer goal, which counts as a step
                // even when held. The path can therefore contain occupied cells, and DestinationOf
                // has to test for that.
                if (over->occupant && !over->computerGoal) {
                    Cell* jump = CellAtColumnRow(cell->column + 2 * d[0], cell->row + 2 * d[1]);
                    if (!jump) continue;
                    if (jump->occupant && !IsPlayerPiece(jump->occupant)) from.blockers.insert({1, jump});
                    if (!jump->occupant && !jump->visited) reached = jump;
                } else if (!over->visited) {
                    reached = over;
                }
                if (!reached) continue;
                reached->visited = true;
                reached->level = level;
                if (reached == &target) return;
                next.push_back(reached);
            }
        // Sorting changes the order inside one level and not the levels themselves, which remain
        // move counts.
        std::sort(next.begin(), next.end(), [&goal](const Cell* a, const Cell* b) {
            return ZenCheckers3Distance(ZenCheckers3PlaceOf(*a), goal) < ZenCheckers3Distance(ZenCheckers3PlaceOf(*b), goal);
        });
        frontier = std::move(next);
    }
}

// Walks back from `at` to the start over levels that fall by one. A cell is appended after the
// recursion has succeeded, so the chain runs from the first move to the target and leaves out the
// start itself.
bool CZenCheckers_3::TraceBack(Cell& from, Cell& at, std::vector<Cell*>& chain, std::vector<char>& failed) {
    if (&at == &from) return true;
    // A cell from which no chain of falling levels reaches the start is not tried twice.
    if (failed[IndexOf(at)]) return false;
    for (const auto& d : kDirections)
        for (int reach = 2; reach >= 1; --reach) {
            Cell* back = CellAtColumnRow(at.column + reach * d[0], at.row + reach * d[1]);
            // Unreached cells have level 0 like the start, so a cell of level 1 may try them too.
            // They lead nowhere, because no cell has level -1. An unreached target fails in the
            // same way and leaves the path empty.
            if (!back || back->level != at.level - 1) continue;
            if (TraceBack(from, *back, chain, failed)) {
                chain.push_back(&at);
                return true;
            }
        }
    failed[IndexOf(at)] = 1;
    return false;
}

void CZenCheckers_3::ScoreCandidates(Cell& from, const engVector& target) {
    const float away = ZenCheckers3Distance(ZenCheckers3PlaceOf(from), target);
    for (const auto& d : kDirections) {
        Cell* next = CellAtColumnRow(from.column + d[0], from.row + d[1]);
        if (!next) continue;
        const float nearer = ZenCheckers3Distance(ZenCheckers3PlaceOf(*next), target);
        // This also drops the case away = 0, as no distance is below 0, so the divisor below is
        // sound on that side.
        if (!(nearer < away)) continue;
        if (!next->occupant) {
            // The key is the remaining share of the distance in percent, smaller being better.
            // From 200 away, a cell at 160 gives 100 / 1.25 = 80 and one at 100 gives 50. A cell
            // on the target itself gives 100 / infinity = 0 and comes first.
            from.candidates.insert({static_cast<int>(100.0f / (away / nearer)), next});
            continue;
        }
        Cell* landing = CellAtColumnRow(from.column + 2 * d[0], from.row + 2 * d[1]);
        if (!landing || landing->occupant) continue;
        // The landing is scored by its own distance, though the jump qualified through the cell
        // jumped over. A landing farther off than the start gets a key above 100.
        const float beyond = ZenCheckers3Distance(ZenCheckers3PlaceOf(*landing), target);
        from.candidates.insert({static_cast<int>(100.0f / (away / beyond)), landing});
    }
}

CZenCheckers_3::Cell* CZenCheckers_3::DestinationOf(Cell& cell) {
    for (const auto& [key, candidate] : cell.candidates)
        if (!candidate->occupant) return candidate;
    if (cell.path.empty()) return nullptr;
    // The path is keyed by level, so its smallest key is the first move; later cells are out of
    // reach this turn.
    const auto [first, last] = cell.path.equal_range(cell.path.begin()->first);
    for (auto it = first; it != last; ++it)
        if (!it->second->occupant) return it->second;
    return nullptr;
}

void CZenCheckers_3::ForgetSearch() {
    for (auto& row : board)
        for (Cell& cell : row) {
            cell.visited = false;
            cell.level = 0;
        }
}

void CZenCheckers_3::ChooseMove(CWorldObject*& piece, Cell*& to) {
    piece = nullptr;
    to = nullptr;
    // A copy, because TargetGoal erases from it and the real list must keep all pieces.
    std::vector<CWorldObject*> working = computerPieces;
    Cell* target = TargetGoal(working);
    if (!target) return;
    const engVector goal = ZenCheckers3PlaceOf(*target);
    std::multimap<int, Cell*> ranks;
    std::vector<char> failed;
    for (CWorldObject* candidatePiece : working) {
        Cell* from = CellOfPiece(candidatePiece);
        if (!from) continue;
        from->path.clear();
        from->blockers.clear();
        from->candidates.clear();
        SearchFrom(*from, *target);
        std::vector<Cell*> chain;
        failed.assign(board.size() * static_cast<size_t>(columns), 0);
        if (TraceBack(*from, *target, chain, failed))
            for (Cell* cell : chain) from->path.insert({cell->level, cell});
        ScoreCandidates(*from, goal);
        // Comes after the path is stored, which uses the levels as keys, and before the next piece
        // searches the same cells.
        ForgetSearch();
        // The candidate count as an unsigned 32-bit number: none counts as 4294967295 (key 0).
        const uint32_t count = static_cast<uint32_t>(from->candidates.size()) - (from->candidates.empty() ? 1u : 0u);
        const double share = static_cast<double>(ZenCheckers3Distance(ZenCheckers3PlaceOf(*from), goal)) / count;
        // The negative sign puts the largest share first in the ascending map. A distance of 300
        // with 2 candidates gives -150, with 1 candidate -300, so the second piece is asked first.
        ranks.insert({static_cast<int>(-share), from});
    }
    if (ranks.empty()) return;
    std::vector<const Cell*> tried;
    auto entry = ranks.begin();
    Cell* v = entry->second;
    while (true) {
        if (Cell* destination = DestinationOf(*v)) {
            piece = v->occupant;
            to = destination;
            return;
        }
        // Two pieces can block each other in a ring; meeting a piece for the second time ends the
        // walk.
        if (std::find(tried.begin(), tried.end(), v) != tried.end()) break;
        tried.push_back(v);
        Cell* blocker = nullptr;
        std::vector<const Cell*> examined;  // each of v's blockers once
        for (const auto& [key, cell] : v->blockers) {
            if (std::find(examined.begin(), examined.end(), cell) != examined.end()) continue;
            examined.push_back(cell);
            if (cell->occupant && !IsPlayerPiece(cell->occupant)) {
                blocker = cell;
                break;
            }
        }
        // Follows the chain of blocking pieces without advancing `entry`, so the ranking resumes
        // where it was left once the chain runs out.
        if (blocker) {
            v = blocker;
            continue;
        }
        if (++entry == ranks.end()) break;
        v = entry->second;
    }
    // Taken without a destination: the computer passes.
    piece = v->occupant;
}

void CZenCheckers_3::UpdateGame(float) {
    if (!InputGateOpen()) return;
    UpdateClickable();
    CWorldObject* pressed = ReleasedObject();
    switch (phase) {
        case kPlayerTurn:
            if (pressed) PressInPlayerTurn(pressed);
            break;
        case kMoving: {
            // A skip's glides carry no end event: the game ends once every piece stands.
            bool gliding = false;
            for (CWorldObject* piece : playerPieces) gliding = gliding || (piece && piece->GetCurrentTween());
            for (CWorldObject* piece : computerPieces) gliding = gliding || (piece && piece->GetCurrentTween());
            if (!gliding) Finish();
            break;
        }
        case kPlayerMoved:
            // Checked before the computer gets its turn, so a winning move ends the game without a
            // reply.
            if (PlayerGoalsFilled()) {
                Finish();
                break;
            }
            if (destination) destination->candidates.clear();
            destination = nullptr;
            movingPiece = nullptr;
            phase = kComputerTurn;
            break;
        case kComputerTurn: {
            CWorldObject* piece = nullptr;
            Cell* to = nullptr;
            ChooseMove(piece, to);
            if (!piece || !to) {
                phase = kPlayerTurn;
                break;
            }
            // The board is updated before the glide starts: the old cell is freed first, then the
            // new one taken, so the cells already show the result while the piece is still moving.
            if (Cell* from = CellOfPiece(piece)) from->occupant = nullptr;
            to->occupant = piece;
            destination = to;
            StartMove(piece, *to, kComputerMoved);
            break;
        }
        case kComputerMoved:
            if (ComputerGoalsFilled()) {
                if (loseDialog) loseDialog->Show();
                else InitGame();
            }
            phase = kPlayerTurn;
            break;
        default: break;
    }
}

// The first call starts the glides and answers false; a second call ends the game at once and
// answers true.
bool CZenCheckers_3::Skip() {
    if (skipStarted) {
        Finish();
        return true;
    }
    PuzzleBase::Reset();
    skipStarted = true;
    phase = kMoving;
    const auto glide = [this](const std::vector<CWorldObject*>& pieces, const std::vector<engVector>& goals) {
        for (size_t j = 0; j < pieces.size(); ++j) {
            // Goals are matched by index, and a piece with no goal left in the list is sent to
            // column 0, row 0.
            const engVector at = j < goals.size() ? goals[j] : engVector{0, 0};
            Cell* cell = CellAtColumnRow(ZenCheckers3Whole(at.x), ZenCheckers3Whole(at.y));
            if (!pieces[j] || !cell) continue;
            const engVector to = ZenCheckers3PlaceOf(*cell);
            *pieces[j]->GetBasePosition() = to;
            AddMoveTween(pieces[j], to, kSkipGlideMs, 1, false, 0, kZenCheckers3EaseLinear);
        }
    };
    glide(playerPieces, playerGoalCells);
    glide(computerPieces, computerGoalCells);
    return false;
}

void CZenCheckers_3::RenderInterface() {
    CFindObject::RenderInterface();
    std::vector<std::vector<std::string>> lines;
    for (const auto& row : board)
        for (const Cell& cell : row) {
            std::vector<std::string> cellLines = {"id: " + std::to_string(cell.id),
                                                  "h: " + std::to_string(cell.column) + ", " + std::to_string(cell.row),
                                                  "pi: " + std::to_string(cell.level)};
            if (cell.computerGoal) cellLines.push_back("e_end");
            // Marks cells that can be neither clicked nor show a piece in this frame.
            if (!IsClickable(cell) && !cell.occupant) cellLines.push_back("block");
            if (std::find(playerGoals.begin(), playerGoals.end(), cell.id) != playerGoals.end())
                cellLines.push_back("p_end");
            lines.push_back(std::move(cellLines));
        }
    RenderCellLines(lines);
}
