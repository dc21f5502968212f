/*
 * Plays a row-and-column claiming game between the player and a computer opponent that scores
 * lines. The board is a grid of cells, and every row, column and diagonal is also kept as a list
 * of pointers into that grid, so a claim shows in all its lines at once. UpdateGame moves through
 * the phases: a player's claim hands the turn to ComputerMove, and CheckEnd judges the board after
 * either side. A player's full line leads through a timed wait to Solve; a computer's line, or no
 * cell left to take, leads to RestartOrDialog.
 */
#include "minigames/set_c/TickTackToe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/Angles.h"
#include "core/CoreLog.h"
#include "core/MediaServices.h"
#include "data/ParamLookup.h"
#include "gui/XDialog.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

bool TickTackToeSamePlace(CWorldObject* a, CWorldObject* b) {
    const engVector* p = a->GetPosition();
    const engVector* q = b->GetPosition();
    return p && q && p->x == q->x && p->y == q->y;
}

// A count of the data truncated to an integer, within the sets' bound of ten million.
int64_t TickTackToeCount(float value) {
    // Infinity and NaN become 0, which BuildBoard refuses. Clamping comes before the cast because
    // converting a float outside the integer's range is undefined; the bound also keeps rows times
    // columns within 64 bits. A value of 3.7 gives 3.
    if (!std::isfinite(value)) return 0;
    return static_cast<int64_t>(std::clamp<double>(value, -SetMiniGame::kLargestNumber, SetMiniGame::kLargestNumber));
}

}  // namespace

CTickTackToe::~CTickTackToe() { ClearGrid(); }

// The lines point into the rows' cells, so they go first and never outlive them.
void CTickTackToe::ClearGrid() {
    lines.clear();
    rows.clear();
}

void CTickTackToe::InitGame() {
    BeginSetUp();
    phase = kStart;
    ClearGrid();
    addParams = fieldParams = soundsParam = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Field", fieldParams);
    FindParamGroup(behavior.params, "Sounds", soundsParam);
    KeepLoseDialog(restartDialog, addParams.value3, RestartAfterLoseDialog);
    // Lines are built once the grid is complete: adding a cell to a row later could move its cells
    // and leave the pointers dangling.
    if (BuildBoard()) BuildLines();
}

bool CTickTackToe::BuildBoard() {
    std::vector<CWorldObject*> objects;
    GetWorldObjectRegistry().CollectObjectsByDescriptionName(fieldParams.value, objects, this);
    const int64_t rowCount = TickTackToeCount(fieldParams.vec_val1.x);
    const int64_t columnCount = TickTackToeCount(fieldParams.vec_val1.y);
    if (rowCount <= 0 || columnCount <= 0) return false;
    // A board takes one object and one position per cell: with fewer, none is built.
    const int64_t cells = rowCount * columnCount;
    if (cells > static_cast<int64_t>(objects.size()) || cells > static_cast<int64_t>(fieldParams.points.size())) {
        const TGame* game = GetDescription();
        CoreLog("Mini-game %s: a board of %lld x %lld cells needs as many \"%s\" objects (%zu) and points (%zu); no board",
                game ? game->path.c_str() : "?", static_cast<long long>(rowCount), static_cast<long long>(columnCount),
                fieldParams.value.c_str(), objects.size(), fieldParams.points.size());
        return false;
    }
    rows.assign(static_cast<size_t>(rowCount), {});
    for (int64_t r = 0; r < rowCount; ++r)
        for (int64_t c = 0; c < columnCount; ++c) {
            // Cells are numbered row by row: with 3 columns, row 1, column 2 takes object and
            // point 5. Objects beyond the last cell are left as they are.
            const size_t k = static_cast<size_t>(r * columnCount + c);
            CWorldObject* object = objects[k];
            object->SetPosition(fieldParams.points[k].x, fieldParams.points[k].y);
            object->SetState(kEmpty, false);
            rows[static_cast<size_t>(r)].push_back({object, kEmpty});
        }
    return true;
}

// A 3 x 3 board gives 8 lines: 3 rows, 3 columns, 2 diagonals. On a board that is not square a
// diagonal stops at the shorter side: with 3 rows and 4 columns the rising one is (2,0), (1,1),
// (0,2).
void CTickTackToe::BuildLines() {
    lines.clear();
    for (auto& row : rows) {
        std::vector<GridCell*> line;
        for (GridCell& cell : row) line.push_back(&cell);
        lines.push_back(std::move(line));
    }
    const size_t columns = rows.empty() ? 0 : rows[0].size();
    for (size_t c = 0; c < columns; ++c) {
        std::vector<GridCell*> line;
        for (auto& row : rows) line.push_back(&row[c]);
        lines.push_back(std::move(line));
    }
    std::vector<GridCell*> down;
    for (size_t i = 0; i < rows.size() && i < columns; ++i) down.push_back(&rows[i][i]);
    lines.push_back(std::move(down));
    if (rows.size() >= 2) {
        std::vector<GridCell*> up;
        for (size_t i = 0; i < rows.size() && i < columns; ++i) up.push_back(&rows[rows.size() - 1 - i][i]);
        lines.push_back(std::move(up));
    }
}

// The owner's number doubles as the object's state, so the two must change together.
void CTickTackToe::Claim(GridCell& cell, int owner) {
    cell.owner = owner;
    if (cell.object) cell.object->SetState(owner, false);
}

CTickTackToe::EndReport CTickTackToe::CheckEnd() {
    for (const auto& line : lines) {
        if (line.empty() || line[0]->owner == kEmpty) continue;
        const int owner = line[0]->owner;
        bool same = true;
        for (const GridCell* cell : line) same = same && cell->owner == owner;
        if (!same) continue;
        if (owner == kComputer) {
            // Returning at once matters: if the restart rebuilds the board, the line being looped
            // over no longer exists.
            RestartOrDialog();
            return EndReport::None;
        }
        return EndReport::PlayerWon;
    }
    return EndReport::None;
}

// Rates a line for the computer, a higher score being more welcome. On a line of 3, all empty or
// one computer cell and two empty both give 6; one player cell and two empty give 2, as does one
// of each with one empty.
int CTickTackToe::ScoreLine(const std::vector<GridCell*>& line) {
    const int e = static_cast<int>(line.size()) - 1;
    int empty = 0, player = 0, computer = 0;
    for (const GridCell* cell : line) {
        empty += cell->owner == kEmpty;
        player += cell->owner == kPlayer;
        computer += cell->owner == kComputer;
    }
    if (computer == e && empty == 1) return kWinLine;
    if (player == e && empty == 1) {
        // With "value2" empty the threat always gets the blocking score. Otherwise a fresh draw
        // for each such line decides, so the computer sometimes overlooks it: a line of 3 with two
        // player cells then scores 2 * (0 - 2 + 1) = -2.
        if (addParams.value2.empty() || RandomIntRange(0, 1) == 1) return kBlockLine;
        return 2 * (computer - player + 1);
    }
    return empty > 0 ? 2 * (computer + empty - player) : kFullLine;
}

void CTickTackToe::ComputerMove() {
    std::vector<size_t> best;
    int bestScore = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int score = ScoreLine(lines[i]);
        // The first line is taken whatever its score, so a negative score can still be the best.
        // Lines with equal scores are gathered and one is drawn at random, then one of its empty
        // cells.
        if (best.empty() || score > bestScore) {
            best.assign(1, i);
            bestScore = score;
        } else if (score == bestScore) {
            best.push_back(i);
        }
    }
    std::vector<GridCell*> empties;
    if (!best.empty()) {
        const size_t chosen =
            best.size() == 1 ? best[0] : best[static_cast<size_t>(RandomIntRange(0, static_cast<int>(best.size()) - 1))];
        for (GridCell* cell : lines[chosen])
            if (cell->owner == kEmpty) empties.push_back(cell);
    }
    // A full board always ends up here, as no line has an empty cell left.
    if (empties.empty()) {
        RestartOrDialog();
        return;
    }
    Claim(*empties[static_cast<size_t>(RandomIntRange(0, static_cast<int>(empties.size()) - 1))], kComputer);
}

void CTickTackToe::RestartOrDialog() {
    if (loseDialog) loseDialog->Show();
    else InitGameAgain();
}

// True means the click landed on some object, even one off the board or a cell already taken; the
// turn passes to the computer just when an empty cell is claimed. Cells are matched by exact
// position, so another object standing at the same place as the cell's counts too.
bool CTickTackToe::PlayerClick(const PointerFrame& pointer) {
    if (!pointer.pressed || pointer.overInterface || !pointer.under) return false;
    for (auto& row : rows)
        for (GridCell& cell : row) {
            if (!cell.object || !TickTackToeSamePlace(cell.object, pointer.under)) continue;
            if (cell.owner != kEmpty) return true;
            Claim(cell, kPlayer);
            phase = kComputerTurn;
            if (ISoundService* sounds = GetMediaServices().sound; sounds && !soundsParam.value.empty())
                sounds->Play(soundsParam.value, false, "m_SoundsParam.m_Value.c_str()");
            return true;
        }
    return true;
}

void CTickTackToe::UpdateGame(float dt) {
    const PointerFrame pointer = ReadPointer();
    // A closed gate holds back the computer's move and the waiting time as well as the player's
    // clicks.
    if (!InputGateOpen()) return;
    switch (phase) {
        case kStart:
            phase = kPlayerTurn;
            break;
        // PlayerClick has already set kComputerTurn when the board is judged; a win replaces it
        // with kWaiting, so the computer does not answer a finished game.
        case kPlayerTurn:
            // The board is judged after a click the game takes, whether or not it claimed a cell.
            if (PlayerClick(pointer) && CheckEnd() == EndReport::PlayerWon) phase = kWaiting, waitTimer = 0.0f;
            break;
        case kComputerTurn:
            ComputerMove();
            // Set before CheckEnd, which may restart the game or set kWaiting, so that a phase
            // chosen there is not overwritten.
            phase = kPlayerTurn;
            if (CheckEnd() == EndReport::PlayerWon) phase = kWaiting, waitTimer = 0.0f;
            break;
        case kWaiting:
            waitTimer += dt;
            // The timer starts from 0 at the win and must exceed "value5", so equal is not yet
            // enough. kDone then keeps Solve from being called again on later frames.
            if (waitTimer > NumberOf(addParams.value5)) {
                Solve();
                phase = kDone;
            }
            break;
        default:
            break;
    }
}
