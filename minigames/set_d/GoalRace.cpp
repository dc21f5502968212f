/*
 * Keeps a grid of cells, each tying a scene object to the piece standing on it, and turns the
 * player's presses into glides over that grid. BeginBoard reads the parameter groups and lays out
 * the cells; PressInPlayerTurn then selects a piece, updates the occupants and calls StartMove,
 * whose tween end sets the next phase. The occupant pointers, not the positions on screen, decide
 * where a piece stands and whether goals are held. Cell pointers point into the board, so they
 * hold only until the next BeginBoard.
 */
#include "minigames/set_d/GoalRace.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/CoreLog.h"
#include "data/ParamLookup.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "game/LocationHost.h"
#include "gui/GuiHost.h"
#include "minigames/shared/DeveloperDisplay.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kGoalRaceLeftButton = 1;
constexpr int kGoalRaceEaseLinear = 1;
constexpr float kGoalRaceLineStep = 15.0f;

// Only sprite objects have the flag; for another kind of object, or null, the cast gives null and
// nothing happens.
void GoalRaceSetHover(CWorldObject* object, bool on) {
    if (auto* sprite = dynamic_cast<CSpriteWorldObject*>(object)) sprite->forcedHover = on;
}

void GoalRaceToggleHover(CWorldObject* object) {
    if (auto* sprite = dynamic_cast<CSpriteWorldObject*>(object)) sprite->forcedHover = !sprite->forcedHover;
}

// The moved piece takes its z order back once its glide has ended.
void GoalRaceMoveEnded(SetMiniGame& game) {
    // The cast holds because StartMove passes its own game to this listener. BeginBoard clears
    // movingPiece, so a glide that ends after a new set-up changes no z order.
    auto& self = static_cast<CGoalRaceGame&>(game);
    if (self.movingPiece) self.movingPiece->SetZOrder(self.savedZ);
}

}  // namespace

CGoalRaceGame::Cell* CGoalRaceGame::CellAt(int row, int column) {
    // The width of the first row stands for every row, which is right because LayOutCells adds
    // full rows only.
    if (row < 0 || column < 0 || board.empty() || static_cast<size_t>(row) >= board.size() ||
        static_cast<size_t>(column) >= board.front().size())
        return nullptr;
    return &board[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

CGoalRaceGame::Cell* CGoalRaceGame::CellAtIndex(int index) {
    if (index < 0 || board.empty() || board.front().empty()) return nullptr;
    // With 8 columns, index 19 is row 2, column 3. An index past the last cell gives a row outside
    // the board, which CellAt answers with null.
    const int width = static_cast<int>(board.front().size());
    return CellAt(index / width, index % width);
}

CGoalRaceGame::Cell* CGoalRaceGame::CellOfObject(CWorldObject* object) {
    for (auto& row : board)
        for (Cell& cell : row)
            if (cell.object == object) return &cell;
    return nullptr;
}

CGoalRaceGame::Cell* CGoalRaceGame::CellOfPiece(CWorldObject* piece) {
    // Free cells have a null occupant, so without this test a null piece would match the first
    // free cell.
    if (!piece) return nullptr;
    for (auto& row : board)
        for (Cell& cell : row)
            if (cell.occupant == piece) return &cell;
    return nullptr;
}

bool CGoalRaceGame::IsPlayerPiece(CWorldObject* object) const {
    return object && std::find(playerPieces.begin(), playerPieces.end(), object) != playerPieces.end();
}

// Any listed piece may hold any goal; there is no fixed pairing. A goal index outside the board
// counts as not held.
bool CGoalRaceGame::GoalsHeldBy(const std::vector<int>& goals, const std::vector<CWorldObject*>& pieces) {
    for (int goal : goals) {
        const Cell* cell = CellAtIndex(goal);
        if (!cell || !cell->occupant || std::find(pieces.begin(), pieces.end(), cell->occupant) == pieces.end())
            return false;
    }
    return true;
}

void CGoalRaceGame::SetClickable(Cell& cell, bool on) {
    if (cell.object) cell.object->hitTest = on;
}

bool CGoalRaceGame::IsClickable(const Cell& cell) { return cell.object && cell.object->hitTest; }

void CGoalRaceGame::LayOutCells() {
    const float wide = fieldParams.vec_val1.y;
    // Converting a float outside the int range is undefined, so the value is clamped first, and an
    // infinite or NaN width becomes 0.
    columns = std::isfinite(wide) ? static_cast<int>(std::clamp(wide, -1.0e6f, 1.0e6f)) : 0;
    // The column count is a divisor below, so it must be positive from here on.
    if (columns <= 0) {
        const TGame* game = GetDescription();
        CoreLog("Mini-game %s: the board has %d columns; no board is built", game ? game->path.c_str() : "?", columns);
        return;
    }
    std::vector<CWorldObject*> objects;
    GetWorldObjectRegistry().CollectObjectsByDescriptionName(fieldParams.value, objects, this);
    std::vector<Cell> row;
    for (size_t i = 0; i < objects.size(); ++i) {
        const int index = static_cast<int>(i);
        Cell cell;
        cell.object = objects[i];
        cell.row = index / columns;
        cell.column = index % columns;
        cell.id = index;
        // The place is the start plus column and row times the pitch. With 8 columns, start 100,50
        // and pitch 60,60, index 9 is row 1, column 1 and lies at 160,110. A "points" entry for
        // the same index replaces this place.
        engVector at{CoordinateOf(fieldParams.vec_val2.x + static_cast<float>(cell.column) * fieldParams.vec_val3.x),
                     CoordinateOf(fieldParams.vec_val2.y + static_cast<float>(cell.row) * fieldParams.vec_val3.y)};
        if (i < fieldParams.points.size())
            at = {CoordinateOf(fieldParams.points[i].x), CoordinateOf(fieldParams.points[i].y)};
        cell.object->SetPosition(at.x, at.y);
        cell.object->SetState(1, false);
        row.push_back(std::move(cell));
        // A row joins the board only when it is full: 10 objects in 4 columns give two rows, and
        // the last two objects are placed but belong to no cell.
        if (static_cast<int>(row.size()) == columns) {
            board.push_back(std::move(row));
            row.clear();
        }
    }
}

void CGoalRaceGame::BeginBoard(TParam& players, TParam& evils) {
    BeginSetUp();
    phase = kPlayerTurn;
    // Clearing the board destroys its cells, so destination must be reset in the same set-up.
    board.clear();
    playerPieces.clear();
    computerPieces.clear();
    playerGoals.clear();
    computerGoals.clear();
    selectedPiece = movingPiece = nullptr;
    destination = nullptr;
    // The caller's two records are emptied as well, so a missing group leaves defaults and not
    // values from an earlier round.
    addParams = soundsParam = fieldParams = players = evils = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", soundsParam);
    FindParamGroup(behavior.params, "Field", fieldParams);
    FindParamGroup(behavior.params, "Players", players);
    FindParamGroup(behavior.params, "Evils", evils);
    KeepLoseDialog(loseDialogControl, addParams.value3, RestartAfterLoseDialog);
    // Comes last because it needs the "Field" group and an empty board.
    LayOutCells();
}

void CGoalRaceGame::PreparePiece(CWorldObject* piece) {
    if (!piece) return;
    piece->SetState(1, false);
    GoalRaceSetHover(piece, false);
    piece->StopAllTweens(false);
}

// Sets the new cell only; a cell the piece stood on before keeps its occupant until the caller
// clears it.
void CGoalRaceGame::PutOn(CWorldObject* piece, Cell& cell) {
    const engVector at = *cell.object->GetPosition();
    piece->SetPositionV(at);
    *piece->GetBasePosition() = at;
    cell.occupant = piece;
}

// Moves the picture only; the caller has to update the occupants. There is one movingPiece and one
// savedZ, so one glide must end before the next starts.
void CGoalRaceGame::StartMove(CWorldObject* piece, Cell& to, int endPhase) {
    // An empty text gives the default time; other values are raised to at least 1 ms.
    const int ms = addParams.value.empty() ? kDefaultMoveMs : std::max(1, static_cast<int>(NumberOf(addParams.value)));
    const float hop = addParams.value2.empty() ? kDefaultHop : NumberOf(addParams.value2);
    const engVector target = *to.object->GetPosition();
    movingPiece = piece;
    *piece->GetBasePosition() = target;
    StartMoveToTween(piece, target.x, target.y, ms, 1, false, 0, kGoalRaceEaseLinear,
                     MakePhaseListener(*this, endPhase, GoalRaceMoveEnded));
    // The second scale tween is delayed by half the time, so the two run one after the other. With
    // the defaults the piece grows to 1.5 in the first 500 ms and is back at 1 after 1000 ms.
    AddScaleTweenQueue(piece, hop, hop, ms / 2, 1, false, 0, kGoalRaceEaseLinear);
    AddScaleTweenQueue(piece, 1.0f, 1.0f, ms / 2, 1, false, ms / 2, kGoalRaceEaseLinear);
    // Must be read before the raised order is set, or the listener would restore the raised one.
    savedZ = piece->GetZOrder();
    piece->SetZOrder(kMovingZ);
    phase = kMoving;
}

void CGoalRaceGame::Finish() {
    MoveFinalObjectOnce();
    phase = kDone;
    SetFinished(true);
}

void CGoalRaceGame::PressInPlayerTurn(CWorldObject* pressed) {
    if (IsPlayerPiece(pressed)) {
        if (!selectedPiece) {
            selectedPiece = pressed;
        } else if (selectedPiece == pressed) {
            selectedPiece = nullptr;
        } else {
            // Takes the look off the old selection; the toggle below then acts on the pressed
            // piece. So the hover look follows the selection: on when selected, off when let go.
            GoalRaceToggleHover(selectedPiece);
            selectedPiece = pressed;
        }
        GoalRaceToggleHover(pressed);
        return;
    }
    if (!selectedPiece) return;
    Cell* to = CellOfObject(pressed);
    Cell* from = CellOfPiece(selectedPiece);
    if (!to || !from || !IsClickable(*to) || !IsLegal(*from, *to)) return;
    // The board changes before the glide starts, so checks made during the flight already see the
    // piece on its new cell.
    to->occupant = selectedPiece;
    from->occupant = nullptr;
    // The cell left behind becomes a possible target again, and the one taken stops being one.
    SetClickable(*from, true);
    SetClickable(*to, false);
    StartMove(selectedPiece, *to, kPlayerMoved);
}

CWorldObject* CGoalRaceGame::ReleasedObject() {
    const PointerFrame pointer = ReadPointer();
    return GetLocationHost().KeyWentUp(kGoalRaceLeftButton) ? pointer.under : nullptr;
}

void CGoalRaceGame::RenderCellLines(const std::vector<std::vector<std::string>>& lines) {
    if (!GetGuiHost().CheatMode() || !MiniGameDeveloperDisplay() || !AreConditionsMet()) return;
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    if (!font) return;
    size_t k = 0;
    for (const auto& row : board)
        for (const Cell& cell : row) {
            // Lines are matched to cells row by row; cells beyond the end of the list get no text.
            if (k >= lines.size()) return;
            const engVector at = *cell.object->GetPosition();
            float y = at.y;
            for (const std::string& line : lines[k]) {
                font->Render(at.x, y, 0, std::string_view(line));
                y += kGoalRaceLineStep;
            }
            ++k;
        }
}
