/*
 * Builds a grid of cells, then plays the game as a phase machine that UpdateGame advances by one
 * step a frame. A press chooses a token and a press on an empty cell starts its tween; when that
 * ends, OnTokenArrived updates the board and calls KingStep, whose tween hands the turn back. The
 * occupant pointers in the cells are the record that moves, layers and the trap test read, so a
 * change of place has to be written there. A king with no way out leads to kFinishing, and Skip
 * runs its own pair of phases over the same board.
 */
#include "minigames/set_b/OneKing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/CoreEngine.h"
#include "core/CoreLog.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "engine/system/Engine.h"
#include "gui/GuiManager.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kOneKingEasing = 20;  // "ease_inOutSin"
constexpr int kOneKingGameScreenLayout = 2;
constexpr int kCellNormal = 1, kCellFree = 2;
// Marked has two uses: it is the chosen token normally, but the tokens not chosen when "value6" is
// set, where the chosen one takes state 3.
constexpr int kTokenNormal = 1, kTokenMarked = 2, kTokenSelectedAlt = 3;

// A number of the data cut to an integer, kept within the range an int holds.
int OneKingTruncated(float value) {
    // NaN and the infinities become 0, since neither has an integer value.
    if (!std::isfinite(value)) return 0;
    // The clamp comes before the cast because casting a float outside int's range is undefined.
    // The cast cuts toward zero: 2.9 gives 2 and -0.5 gives 0, so a start of -0.5 still names row
    // 0.
    return static_cast<int>(std::clamp(value, -1.0e7f, 1.0e7f));
}

// x is the row and y the column, the reverse of screen use: the point 2,3 is row 2, column 3.
COneKing::Place OneKingPlaceOf(const engVector& v) { return {OneKingTruncated(v.x), OneKingTruncated(v.y)}; }

}  // namespace

void COneKing::NoteData(const std::string& reason) const {
    const TGame* game = GetDescription();
    CoreLog("Mini-game %s: %s", game ? game->path.c_str() : "?", reason.c_str());
}

// Drops what belongs to one round before the objects are gathered again. The dialog stays, as it
// is looked up and listened to once; skipStep is set back in Skip.
void COneKing::Clear() {
    board.clear();
    looseCells.clear();
    tokens.clear();
    king = nullptr;
    kingAt = {};
    selected = nullptr;
    selectedAt = {};
    target = {};
    skipObject = nullptr;
    finishTimer = 0.0f;
}

// At least 1 ms: a value of "0" or "-5" gives 1, "250.9" gives 250.
int COneKing::MoveMs() const {
    return addParams.value.empty() ? kDefaultMoveMs : std::max(1, OneKingTruncated(NumberOf(addParams.value)));
}

// A default Place is (-1, -1) and gives null here, so callers can pass on a failed search and test
// only the result. The pointer is good until the board is rebuilt.
COneKing::Cell* COneKing::CellAt(int row, int column) {
    if (row < 0 || column < 0 || static_cast<size_t>(row) >= board.size()) return nullptr;
    std::vector<Cell>& cells = board[static_cast<size_t>(row)];
    return static_cast<size_t>(column) < cells.size() ? &cells[static_cast<size_t>(column)] : nullptr;
}

// Searches closed rows only, so a press on a cell left in looseCells finds no place and does
// nothing.
COneKing::Place COneKing::PlaceOfCellObject(const CWorldObject* object) const {
    if (!object) return {};
    for (size_t r = 0; r < board.size(); ++r)
        for (size_t c = 0; c < board[r].size(); ++c)
            if (board[r][c].object == object) return {static_cast<int>(r), static_cast<int>(c)};
    return {};
}

COneKing::Place COneKing::PlaceOfOccupant(const CWorldObject* occupant) const {
    // Needed because empty cells hold a null occupant: a null argument would otherwise match the
    // first empty cell.
    if (!occupant) return {};
    for (size_t r = 0; r < board.size(); ++r)
        for (size_t c = 0; c < board[r].size(); ++c)
            if (board[r][c].occupant == occupant) return {static_cast<int>(r), static_cast<int>(c)};
    return {};
}

std::vector<COneKing::Place> COneKing::FreeNeighbours(const Place& at) {
    std::vector<Place> free;
    Cell* cell = CellAt(at);
    if (!cell) return free;
    for (const auto& [row, column] : cell->neighbours) {
        const Cell* next = CellAt(row, column);
        if (next && !next->occupant) free.push_back({row, column});
    }
    return free;
}

bool COneKing::IsToken(const CWorldObject* object) const {
    return object && std::find(tokens.begin(), tokens.end(), object) != tokens.end();
}

engVector COneKing::CellPosition(const Place& at) {
    Cell* cell = CellAt(at);
    return cell && cell->object ? *cell->object->GetPosition() : engVector{};
}

// Gives each occupant a layer by its cell in reading order. With base 100 and 4 cells a row, row
// 2, column 1 gets 100 + 2 x 4 + 1 = 109. The result is clamped because SetZOrder takes 16 bits.
// It has to run again after occupants change cells.
void COneKing::RenewLayers() {
    if (addParams.value4.empty()) return;
    // The same text is the dialog's name; atoi reads its leading digits and gives 0 when there are
    // none.
    const int base = std::atoi(addParams.value4.c_str());
    for (size_t r = 0; r < board.size(); ++r)
        for (size_t c = 0; c < board[r].size(); ++c) {
            CWorldObject* occupant = board[r][c].occupant;
            if (!occupant) continue;
            const long layer = static_cast<long>(base) + static_cast<long>(r * board[r].size() + c);
            const int clamped = static_cast<int>(std::clamp<long>(layer, INT16_MIN, INT16_MAX));
            // The two layer values (the drawn one and its copy); the base layer between them stays.
            occupant->layer = occupant->layerCopy = clamped;
            occupant->SetZOrder(static_cast<int16_t>(clamped));
        }
}

void COneKing::BuildCells() {
    std::vector<CWorldObject*> objects;
    GetWorldObjectRegistry().CollectObjectsByDescriptionName(fieldParams.value, objects, this);
    // The two counts are independent: perRow cuts the board into rows, columns only spaces out the
    // default placement.
    const int perRow = OneKingTruncated(fieldParams.vec_val1.x);
    const int columns = std::max(1, OneKingTruncated(fieldParams.vec_val1.y));
    std::vector<Cell> row;
    for (size_t i = 0; i < objects.size(); ++i) {
        CWorldObject* object = objects[i];
        const long index = static_cast<long>(i);
        // A list of points shorter than the objects covers the first cells and the rest use the
        // grid. With 3 columns, index 7 stands at column 1, row 2, so one x spacing and two y
        // spacings from "vec_val2".
        const engVector place = static_cast<size_t>(index) < fieldParams.points.size()
                                    ? fieldParams.points[i]
                                    : fieldParams.vec_val2 + engVector{static_cast<float>(index % columns) * fieldParams.vec_val3.x,
                                                                       static_cast<float>(index / columns) * fieldParams.vec_val3.y};
        object->SetPosition(place.x, place.y);
        object->SetState(kCellNormal, false);
        row.push_back(Cell{object, nullptr, {}});
        // A row length below 1 closes no row: the cells stand but make no board.
        if (perRow >= 1 && static_cast<int>(row.size()) == perRow) {
            board.push_back(std::move(row));
            // A moved-from vector has unspecified contents; clearing makes it surely empty for the
            // next row.
            row.clear();
        }
    }
    looseCells = std::move(row);
    // Diagonals count, so the king can leave by a corner and an inner cell has eight ways out.
    // This order also fixes which cell a random index means in KingStep.
    static constexpr int kSteps[8][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    // Linked only once all rows are closed, since CellAt must already see the row below.
    for (size_t r = 0; r < board.size(); ++r)
        for (size_t c = 0; c < board[r].size(); ++c)
            for (const auto& step : kSteps) {
                const int nr = static_cast<int>(r) + step[0], nc = static_cast<int>(c) + step[1];
                if (CellAt(nr, nc)) board[r][c].neighbours.emplace_back(nr, nc);
            }
}

// Needs the cells in place, as it reads their positions. On failure king stays null, which
// InitGame tests.
void COneKing::PlaceKing() {
    CWorldObject* found = FindObject(fieldParams.value5);
    if (!found) return;
    const Place start = OneKingPlaceOf(fieldParams.vec_val4);
    Cell* cell = CellAt(start);
    // A king whose start lies off the board has no cell to stand on: the game counts it missing.
    if (!cell) {
        NoteData("the king's start cell lies outside the board");
        return;
    }
    king = found;
    kingAt = start;
    king->SetState(1, false);
    // A move still running from before a restart would end in the new game.
    king->StopAllTweens(false);
    const engVector at = *cell->object->GetPosition() + fieldParams.vec_val5;
    king->SetPosition(at.x, at.y);
    cell->occupant = king;
}

// Runs after PlaceKing so that the king's cell already counts as occupied. An accepted token
// enters both the token list and its cell; Select is reached only for one found in both.
void COneKing::PlaceTokens() {
    for (const TParam& entry : behavior.params2) {
        CWorldObject* token = FindObject(entry.value);
        if (!token) continue;
        const Place start = OneKingPlaceOf(entry.vec_val1);
        Cell* cell = CellAt(start);
        if (!cell) {
            NoteData("the token \"" + entry.value + "\" starts outside the board");
            continue;
        }
        // Two occupants on one cell would lose one of them from the board.
        if (cell->occupant || IsToken(token) || token == king) {
            NoteData("the token \"" + entry.value + "\" starts on an occupied cell");
            continue;
        }
        token->SetState(kTokenNormal, false);
        token->StopAllTweens(false);
        tokens.push_back(token);
        cell->occupant = token;
        const engVector at = *cell->object->GetPosition() + entry.vec_val2;
        token->SetPosition(at.x, at.y);
    }
}

void COneKing::InitGame() {
    BeginSetUp();
    phase = kPlayerTurn;
    Clear();
    addParams = soundParams = fieldParams = skipParams = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);
    FindParamGroup(behavior.params, "Field", fieldParams);
    FindParamGroup(behavior.params, "SkipParam", skipParams);
    // A dialog already found is not asked for again, so its listener is added once; one not found
    // is tried again at the next set-up.
    if (!dialog && !addParams.value4.empty()) {
        CGuiManager* gui = GuiManagerIfAlive();
        dialog = gui ? gui->GetDialog(kOneKingGameScreenLayout, addParams.value4) : nullptr;
        ListenToDialogClose(dialog, RestartAfterLoseDialog);
    }
    BuildCells();
    PlaceKing();
    // The board must have at least one row less than it has cells a row: with 5 a row, 4 rows play
    // and 3 do not. A board refused here, or one without a king, goes to kFinishing and is solved
    // after the delay.
    if (static_cast<int>(board.size()) + 1 < OneKingTruncated(fieldParams.vec_val1.x) || !king) {
        phase = kFinishing;
        return;
    }
    PlaceTokens();
    RenewLayers();
}

void COneKing::ClearSelection() {
    for (CWorldObject* token : tokens) token->SetState(kTokenNormal, false);
    for (std::vector<Cell>& row : board)
        for (Cell& cell : row) cell.object->SetState(kCellNormal, false);
    selected = nullptr;
    selectedAt = {};
}

void COneKing::Select(CWorldObject* token) {
    const bool alternative = !addParams.value6.empty();
    if (alternative)
        for (CWorldObject* other : tokens)
            if (other != token) other->SetState(kTokenMarked, false);
    if (selected) selected->SetState(kTokenNormal, false);
    for (std::vector<Cell>& row : board)
        for (Cell& cell : row) cell.object->SetState(kCellNormal, false);
    selected = token;
    selected->SetState(alternative ? kTokenSelectedAlt : kTokenMarked, false);
    // Kept for OnTokenArrived, which needs the cell to empty once the token has moved.
    selectedAt = PlaceOfOccupant(token);
    // The highlight is only a hint: StepPlayerTurn accepts any unoccupied board cell. CellAt
    // cannot be null here, as FreeNeighbours returns only cells it found.
    for (const Place& free : FreeNeighbours(selectedAt)) CellAt(free)->object->SetState(kCellFree, false);
}

// Needs a chosen token and an unoccupied goal. The board is left unchanged until arrival;
// selectedAt and target carry the move until then.
void COneKing::MoveSelectedTo(const Place& to) {
    target = to;
    const engVector from = *selected->GetPosition();
    // Start minus goal: from (300, 200) to a cell at (100, 200) it is (200, 0).
    const engVector offset = from - CellPosition(to);
    *selected->GetBasePosition() = offset;
    StartMoveTween(selected, offset.x, offset.y, MoveMs(), 1, false, 0, kOneKingEasing,
                   MakePhaseListener(*this, kArrived));
    // UpdateGame has no case for kMoving, so presses do nothing until the tween's listener changes
    // the phase.
    phase = kMoving;
    for (std::vector<Cell>& row : board)
        for (Cell& cell : row) cell.object->SetState(kCellNormal, false);
    RenewLayers();
}

void COneKing::StepPlayerTurn(const PointerFrame& pointer) {
    if (!pointer.pressed) return;
    if (pointer.overInterface || !pointer.under) {
        // With "value5" set, a press on empty ground drops the choice; a press on the interface
        // never does.
        if (!addParams.value5.empty() && !pointer.overInterface && !pointer.under && selected) ClearSelection();
        return;
    }
    if (IsToken(pointer.under)) {
        if (pointer.under == selected) ClearSelection();
        // A token the board lost track of cannot move.
        else if (PlaceOfOccupant(pointer.under).valid()) Select(pointer.under);
        return;
    }
    const Place at = PlaceOfCellObject(pointer.under);
    if (!at.valid() || !selected || !selectedAt.valid()) return;
    // A cell that holds the king or another token takes no token: the board would lose its occupant.
    if (CellAt(at)->occupant) return;
    MoveSelectedTo(at);
}

void COneKing::OnTokenArrived() {
    for (CWorldObject* token : tokens) token->SetState(kTokenNormal, false);
    Cell* from = CellAt(selectedAt);
    Cell* to = CellAt(target);
    // Emptied only if the cell still holds this token, so another occupant is not wiped out.
    if (from && from->occupant == selected) from->occupant = nullptr;
    if (to) to->occupant = selected;
    if (selected) selected->SetState(kTokenNormal, false);
    selected = nullptr;
    selectedAt = target = {};
    // Set before KingStep, which may replace it with kFinishing. Left at kArrived, the arrival
    // would be handled again next frame.
    phase = kMoving;
    KingStep();
}

void COneKing::KingStep() {
    // Read after the token has settled, so the cell it just left is open to the king and the one
    // it took is not.
    const std::vector<Place> free = FreeNeighbours(kingAt);
    if (free.empty()) {
        phase = kFinishing;
        return;
    }
    if (ISoundService* sounds = GetMediaServices().sound; sounds && !soundParams.value.empty())
        sounds->Play(soundParams.value, false, "m_SoundParam.m_Value.c_str()");
    Engine* engine = GetCoreEngine();
    const int last = static_cast<int>(free.size()) - 1;
    // With three free cells the index runs from 0 to 2. The clamp keeps it inside the list, and
    // without an engine the first free cell is taken.
    const int pick = std::clamp(engine ? engine->Random_Int(0, last) : 0, 0, last);
    const Place to = free[static_cast<size_t>(pick)];
    const engVector offset = *king->GetPosition() - (CellPosition(to) + fieldParams.vec_val5);
    *king->GetBasePosition() = offset;
    StartMoveTween(king, offset.x, offset.y, MoveMs(), 1, false, 0, kOneKingEasing,
                   MakePhaseListener(*this, kPlayerTurn, [](SetMiniGame& game) {
                       static_cast<COneKing&>(game).RenewLayers();
                   }));
    // Unlike a token's move, the king's is written to the board at once, while the tween still
    // runs; the layers follow when it ends.
    if (Cell* old = CellAt(kingAt)) old->occupant = nullptr;
    kingAt = to;
    CellAt(to)->occupant = king;
}

void COneKing::StepSkipNext() {
    if (!king) return;
    // A step needs both an object and a point, so the shorter list sets the count: 5 names with 4
    // points give 4 steps.
    const size_t steps = std::min(skipParams.actions.size(), skipParams.points.size());
    if (static_cast<size_t>(skipStep) >= steps) {
        phase = kFinishing;
        return;
    }
    const size_t step = static_cast<size_t>(skipStep);
    CWorldObject* object = FindObject(skipParams.actions[step]);
    // An unknown name needs no test of its own yet: a null object has no place, and so no cell.
    Cell* from = CellAt(PlaceOfOccupant(object));
    Cell* to = CellAt(OneKingPlaceOf(skipParams.points[step]));
    // Brings in the swap of the step before, so an object keeps its old layer while it moves.
    RenewLayers();
    // A step the board cannot take would hold the skip for ever: it is passed over.
    if (!object || !from || !to) {
        NoteData("skip step " + std::to_string(step) + " names no token on the board or a cell off it; passed over");
        ++skipStep;
        return;
    }
    // Swapped rather than overwritten, so an occupant of the goal cell is not lost from the board.
    std::swap(from->occupant, to->occupant);
    skipObject = object;
    *object->GetBasePosition() = *to->object->GetPosition() + fieldParams.vec_val5;
    phase = kSkipMoving;
}

void COneKing::StepSkipMoving(float dt) {
    if (!skipObject) {
        phase = kSkipNext;
        return;
    }
    engVector at = *skipObject->GetPosition();
    // The base position holds the goal that StepSkipNext stored, not an offset as in the player's
    // moves.
    const engVector goal = *skipObject->GetBasePosition();
    // The speed times the frame's seconds, moved over the engine's frame time; a speed that never
    // arrives places the object at once (the skip would wait for it for ever).
    const float speed = NumberOf(skipParams.value);
    if (speed > 0.0f) MoveTowards(at, goal, speed * dt);
    else at = goal;
    skipObject->SetPosition(at.x, at.y);
    // Only exact equality ends the step, so the movement has to land on the goal itself.
    if (at == goal) {
        ++skipStep;
        phase = kSkipNext;
    }
}

void COneKing::StepFinishing(float dt) {
    finishTimer += dt;
    // The limit must be passed, not just reached: with frames of 0.5 s, the third makes 1.5 and
    // waits, the fourth solves.
    if (finishTimer <= kFinishSeconds) return;
    Solve();
    // kSolved has no case in UpdateGame, so Solve is not called again from here.
    phase = kSolved;
}

void COneKing::UpdateGame(float dt) {
    const PointerFrame pointer = ReadPointer();
    if (!InputGateOpen()) return;
    switch (phase) {
        case kPlayerTurn: StepPlayerTurn(pointer); break;
        case kArrived: OnTokenArrived(); break;
        case kSkipMoving: StepSkipMoving(dt); break;
        case kSkipNext: StepSkipNext(); break;
        case kFinishing: StepFinishing(dt); break;
        // kMoving and kSolved end up here: the first waits for a tween's listener, the second for
        // a new set-up.
        default: break;
    }
}

bool COneKing::Skip() {
    // The listed steps count on the start places, so the board is set up afresh before they are
    // replayed.
    InitGame();
    skipStep = 0;
    // A set-up that found no playable board keeps kFinishing, so no steps are replayed on it.
    if (phase != kFinishing) phase = kSkipNext;
    return false;
}
