#include "minigames/set_d/WhoFirst.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string_view>

#include "core/CoreLog.h"
#include "data/ParamLookup.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/util/StringSplit.h"
#include "game/FindObject.h"
#include "game/LocationHost.h"
#include "gui/GuiHost.h"
#include "gui/XDialog.h"
#include "minigames/shared/DeveloperDisplay.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kWhoFirstLeftButton = 1;
constexpr int kWhoFirstEaseLinear = 1;
constexpr int kWhoFirstDefaultMs = 1000;
constexpr float kWhoFirstDefaultHop = 1.5f;
// The four diagonals in the order the computer tries them: (row, column) steps.
constexpr int kWhoFirstDiagonals[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

void WhoFirstSetHover(CWorldObject* object, bool on) {
    if (auto* sprite = dynamic_cast<CSpriteWorldObject*>(object)) sprite->forcedHover = on;
}

void WhoFirstToggleHover(CWorldObject* object) {
    if (auto* sprite = dynamic_cast<CSpriteWorldObject*>(object)) sprite->forcedHover = !sprite->forcedHover;
}

// The cell index of a text of the data, or -1 when it is none.
int WhoFirstIndexOf(const std::string& text) {
    const float value = SetMiniGame::NumberOf(text);
    return text.empty() ? -1 : static_cast<int>(value);
}

// The moved piece takes its z order back once its glide has ended.
void WhoFirstMoveEnded(SetMiniGame& game) {
    auto& self = static_cast<CWhoFirst&>(game);
    if (self.movingPiece) self.movingPiece->SetZOrder(self.savedZ);
}

}  // namespace

CWhoFirst::Cell* CWhoFirst::CellAt(int row, int column) {
    if (row < 0 || column < 0 || static_cast<size_t>(row) >= board.size() || board.empty() ||
        static_cast<size_t>(column) >= board.front().size())
        return nullptr;
    return &board[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

CWhoFirst::Cell* CWhoFirst::CellAtIndex(int index) {
    if (index < 0 || board.empty() || board.front().empty()) return nullptr;
    const int columns = static_cast<int>(board.front().size());
    return CellAt(index / columns, index % columns);
}

CWhoFirst::Cell* CWhoFirst::CellOfObject(CWorldObject* object) {
    for (auto& row : board)
        for (Cell& cell : row)
            if (cell.object == object) return &cell;
    return nullptr;
}

CWhoFirst::Cell* CWhoFirst::CellOfPiece(CWorldObject* piece) {
    if (!piece) return nullptr;
    for (auto& row : board)
        for (Cell& cell : row)
            if (cell.occupant == piece) return &cell;
    return nullptr;
}

bool CWhoFirst::IsPlayerPiece(CWorldObject* object) const {
    return object && std::find(playerPieces.begin(), playerPieces.end(), object) != playerPieces.end();
}

bool CWhoFirst::PlayerGoalsFilled() {
    for (int goal : playerGoals)
        if (Cell* cell = CellAtIndex(goal)) cell->playerGoal = true;
    for (int goal : playerGoals) {
        const Cell* cell = CellAtIndex(goal);
        if (!cell || !IsPlayerPiece(cell->occupant)) return false;
    }
    return true;
}

bool CWhoFirst::ComputerGoalsFilled() {
    for (int goal : computerGoals) {
        const Cell* cell = CellAtIndex(goal);
        if (!cell || !cell->occupant ||
            std::find(computerPieces.begin(), computerPieces.end(), cell->occupant) == computerPieces.end())
            return false;
    }
    return true;
}

void CWhoFirst::SetClickable(Cell& cell, bool on) {
    if (cell.object) cell.object->hitTest = on;
}

void CWhoFirst::BuildBoard() {
    const float wide = fieldParams.vec_val1.y;
    const int columns = std::isfinite(wide) ? static_cast<int>(std::clamp(wide, -1.0e6f, 1.0e6f)) : 0;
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
        engVector at{CoordinateOf(fieldParams.vec_val2.x + static_cast<float>(cell.column) * fieldParams.vec_val3.x),
                     CoordinateOf(fieldParams.vec_val2.y + static_cast<float>(cell.row) * fieldParams.vec_val3.y)};
        if (i < fieldParams.points.size())
            at = {CoordinateOf(fieldParams.points[i].x), CoordinateOf(fieldParams.points[i].y)};
        cell.object->SetPosition(at.x, at.y);
        cell.object->SetState(1, false);
        row.push_back(cell);
        if (static_cast<int>(row.size()) == columns) {
            board.push_back(std::move(row));
            row.clear();
        }
    }
    const bool evenPlayable = fieldParams.value2 == "1";
    for (auto& cells : board)
        for (Cell& cell : cells) SetClickable(cell, ((cell.row % 2) == (cell.column % 2)) == evenPlayable);
    std::vector<std::string> blocked;
    SplitString(blocked, fieldParams.value3, "|");
    for (const std::string& text : blocked)
        if (Cell* cell = CellAtIndex(WhoFirstIndexOf(text))) SetClickable(*cell, false);
}

void CWhoFirst::PlacePieces(const TParam& side, std::vector<CWorldObject*>& pieces) {
    for (size_t j = 0; j < side.actions.size(); ++j) {
        CWorldObject* piece = FindObjectByName(side.actions[j]);
        if (piece) {
            piece->SetState(1, false);
            WhoFirstSetHover(piece, false);
            piece->StopAllTweens(false);
            if (Cell* cell = CellAtIndex(WhoFirstIndexOf(TextAt(side.actions2, static_cast<long>(j))))) {
                piece->SetPositionV(*cell->object->GetPosition());
                *piece->GetBasePosition() = *cell->object->GetPosition();
                cell->occupant = piece;
                SetClickable(*cell, false);
            }
        }
        pieces.push_back(piece);
    }
}

void CWhoFirst::InitGame() {
    BeginSetUp();
    phase = kPlayerTurn;
    board.clear();
    playerPieces.clear();
    computerPieces.clear();
    playerGoals.clear();
    computerGoals.clear();
    selectedPiece = movingPiece = nullptr;
    destination = nullptr;
    selfPlayCounter = 0;
    addParams = soundsParam = fieldParams = TParam{};
    TParam players, evils;
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", soundsParam);
    FindParamGroup(behavior.params, "Field", fieldParams);
    FindParamGroup(behavior.params, "Players", players);
    FindParamGroup(behavior.params, "Evils", evils);
    KeepLoseDialog(loseDialogControl, addParams.value3, RestartAfterLoseDialog);
    BuildBoard();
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
    if (!to.object || !to.object->hitTest) return false;
    if (std::abs(dr) == 1 && std::abs(dc) == 1) return true;
    if (std::abs(dr) != 2 || std::abs(dc) != 2) return false;
    const Cell* middle = CellAt((from.row + to.row) / 2, (from.column + to.column) / 2);
    return middle && middle->occupant;
}

int CWhoFirst::WayLength(const Cell& from, bool playerGoals) {
    // Breadth first: the first goal reached has the fewest cells of every path without repeats.
    const auto isGoal = [playerGoals](const Cell& cell) { return playerGoals ? cell.playerGoal : cell.computerGoal; };
    std::vector<char> seen(board.size() * (board.empty() ? 0 : board.front().size()), 0);
    const size_t columns = board.empty() ? 0 : board.front().size();
    std::deque<std::pair<const Cell*, int>> frontier{{&from, 1}};
    seen[static_cast<size_t>(from.row) * columns + static_cast<size_t>(from.column)] = 1;
    while (!frontier.empty()) {
        const auto [cell, length] = frontier.front();
        frontier.pop_front();
        if (isGoal(*cell)) return length;
        for (const auto& d : kWhoFirstDiagonals) {
            Cell* next = CellAt(cell->row + d[0], cell->column + d[1]);
            if (!next) continue;
            if (next->occupant) next = CellAt(cell->row + 2 * d[0], cell->column + 2 * d[1]);
            if (!next || !next->object || !next->object->hitTest) continue;
            char& mark = seen[static_cast<size_t>(next->row) * columns + static_cast<size_t>(next->column)];
            if (mark) continue;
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
        if (!at || (playerGoals ? at->playerGoal : at->computerGoal)) continue;
        for (const auto& d : kWhoFirstDiagonals) {
            Cell* next = CellAt(at->row + d[0], at->column + d[1]);
            if (!next) continue;
            if (next->occupant) next = CellAt(at->row + 2 * d[0], at->column + 2 * d[1]);
            if (!next || !next->object || !next->object->hitTest) continue;
            const int length = WayLength(*next, playerGoals);
            if (length > 0 && length < best) {
                best = length;
                piece = candidatePiece;
                to = next;
            } else if (length == 0 && best == kNoWay) {
                piece = candidatePiece;
                to = next;
            }
        }
    }
    return piece && to;
}

void CWhoFirst::StartMove(CWorldObject* piece, Cell& to, int endPhase) {
    const float given = NumberOf(addParams.value);
    const int ms = addParams.value.empty() ? kWhoFirstDefaultMs : std::max(1, static_cast<int>(given));
    const float hop = addParams.value2.empty() ? kWhoFirstDefaultHop : NumberOf(addParams.value2);
    const engVector target = *to.object->GetPosition();
    movingPiece = piece;
    *piece->GetBasePosition() = target;
    StartMoveToTween(piece, target.x, target.y, ms, 1, false, 0, kWhoFirstEaseLinear,
                     MakePhaseListener(*this, endPhase, WhoFirstMoveEnded));
    AddScaleTweenQueue(piece, hop, hop, ms / 2, 1, false, 0, kWhoFirstEaseLinear);
    AddScaleTweenQueue(piece, 1.0f, 1.0f, ms / 2, 1, false, ms / 2, kWhoFirstEaseLinear);
    savedZ = piece->GetZOrder();
    piece->SetZOrder(kMovingZ);
    phase = kMoving;
}

void CWhoFirst::StepPlayerTurn(CWorldObject* pressed) {
    if (IsPlayerPiece(pressed)) {
        if (!selectedPiece) selectedPiece = pressed;
        else if (selectedPiece == pressed) selectedPiece = nullptr;
        else {
            WhoFirstToggleHover(selectedPiece);
            selectedPiece = pressed;
        }
        WhoFirstToggleHover(pressed);
        return;
    }
    if (!selectedPiece) return;
    Cell* to = CellOfObject(pressed);
    Cell* from = CellOfPiece(selectedPiece);
    if (!to || !from || !to->object->hitTest || !IsLegal(*from, *to)) return;
    to->occupant = selectedPiece;
    from->occupant = nullptr;
    SetClickable(*from, true);
    SetClickable(*to, false);
    StartMove(selectedPiece, *to, kPlayerMoved);
}

void CWhoFirst::Finish() {
    MoveFinalObjectOnce();
    phase = kDone;
    SetFinished(true);
}

void CWhoFirst::StepComputerTurn() {
    const bool ownPieces = computerSide;
    CWorldObject* piece = nullptr;
    Cell* to = nullptr;
    if (!ChooseMove(ownPieces ? computerPieces : playerPieces, !ownPieces, piece, to)) {
        phase = kPlayerTurn;
        return;
    }
    if (selfPlay && ++selfPlayMoves > kMostSelfPlayMoves) {
        // A self-play that cannot fill the player's goals ends here.
        NoteMissingData("self-play did not fill the player's goals in 200 moves");
        Finish();
        return;
    }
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
    const PointerFrame pointer = ReadPointer();
    CWorldObject* pressed = GetLocationHost().KeyWentUp(kWhoFirstLeftButton) ? pointer.under : nullptr;
    switch (phase) {
        case kPlayerTurn:
            if (pressed) StepPlayerTurn(pressed);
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
    if (!GetGuiHost().CheatMode() || !MiniGameDeveloperDisplay() || !AreConditionsMet()) return;
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    if (!font) return;
    char label[32];
    for (const auto& row : board)
        for (const Cell& cell : row) {
            const engVector at = *cell.object->GetPosition();
            std::snprintf(label, sizeof label, "id: %d", cell.id);
            font->Render(at.x, at.y, 0, std::string_view(label));
        }
}
