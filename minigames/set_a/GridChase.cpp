/*
 * Runs a turn-based chase on a grid as a set of phases that UpdateGame steps one at a time.
 * InitGame rebuilds the board from the current stage's data, and the later steps work on the cells
 * held in rows, which playerCell and moved point into. A player move or a stage slide parks the
 * phase in kSliding until a tween listener moves it on, while the chasers' passes alternate
 * between StepAfterMove and StepChasersMoving. Skip feeds stored cell indices through the same
 * turn step that serves the pointer, so both share movement, chasers and exit handling.
 */
#include "minigames/set_a/GridChase.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/MediaServices.h"
#include "data/LocationRecords.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/util/Format.h"
#include "engine/util/StringSplit.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "player/VariantSet.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kGridChaseEasing = 20;  // "ease_inOutSin"
constexpr int kGridChaseDefaultMs = 1000;
// Indexed by stage, so this order is the order of play, and the number of names has to match
// kMostStages.
const char* const kGridChaseStageElements[CMatrLaby::kMostStages] = {"Behavior", "Behavior2", "Behavior3",
                                                                     "Behavior4"};

// A whole number of the data as C atoi reads it, held to the range the sets compute in.
int GridChaseInt(const std::string& text) { return static_cast<int>(SetMiniGame::NumberOf(text)); }

// Only an empty text takes the default; a written "0" gives a time of 0 ms.
int GridChaseMs(const std::string& text) {
    return text.empty() ? kGridChaseDefaultMs : static_cast<int>(SetMiniGame::NumberOf(text));
}

// A whole number from a point's coordinate, truncated; what is no finite number reads as 0 and the
// rest is held to the range the sets compute in.
int GridChaseWhole(float value) {
    // NaN and infinity must go before the cast, because converting a float that does not fit an
    // int is undefined in C++. The clamp below does the same for large finite values. The cast
    // drops the fraction: 3.9 gives 3 and -2.7 gives -2.
    if (!std::isfinite(value)) return 0;
    const float bound = static_cast<float>(SetMiniGame::kLargestNumber);
    return static_cast<int>(std::clamp(value, -bound, bound));
}

// Equal values give -1, so the caller has to compare them first, as StepChaser does.
int GridChaseStep(int from, int to) { return to > from ? 1 : -1; }

// The end of the player's move: the exit test and the chasers' passes follow.
void GridChaseAfterPlayerMove(SetMiniGame& game) {
    // The cast holds because MoveFigure hands this function over together with its own CMatrLaby.
    auto& self = static_cast<CMatrLaby&>(game);
    // Filled once per player move and not per pass, so StepAfterMove can count it down over
    // several rounds.
    self.passesLeft = GridChaseInt(self.addParams.value6);
}

}  // namespace

CMatrLaby::~CMatrLaby() { Clear(); }

// Leaves stage, stageCount and dialog alone, so a restart stays on the current stage. playerCell
// and moved point into rows and must be dropped together with it. skipIndex returns to -1 here, so
// a caller that wants the stored moves to go on has to set it after InitGame.
void CMatrLaby::Clear() {
    rows.clear();
    DestroyLoseMovie();
    moved.clear();
    walls.clear();
    player = nullptr;
    playerCell = nullptr;
    passesLeft = 0;
    skipIndex = -1;
}

// The bare pointer can outlast its movie, so the manager is asked before each use. Null stands
// both for no movie and for one that is already gone.
CMoviePlayer* CMatrLaby::LiveLoseMovie() const {
    return loseMovie && GetMovieManager().IsLive(loseMovie) ? loseMovie : nullptr;
}

void CMatrLaby::DestroyLoseMovie() {
    if (CMoviePlayer* movie = LiveLoseMovie()) GetMovieManager().Destroy(movie);
    loseMovie = nullptr;
}

void CMatrLaby::Play(const std::string& name, const char* label) const {
    ISoundService* sounds = GetMediaServices().sound;
    if (sounds && !name.empty()) sounds->Play(name, false, label);
}

// ---- set-up ----

void CMatrLaby::InitGame() {
    // The order below matters. The stage's Behavior is read before the groups, which are taken out
    // of it. The cells must exist before kinds, chasers and player are looked up by index.
    // Highlight comes last because it does nothing until PlacePlayer has set playerCell.
    BeginSetUp();
    phase = kTurn;
    Clear();
    ReadStage();
    ReadGroups();
    KeepLoseDialog(dialog, addParams.value3, RestartAfterLoseDialog);
    PlaceStageObjects();
    // An empty text keeps the count of the stage before, so later stages need not repeat it.
    if (!addParams.value5.empty()) stageCount = GridChaseInt(addParams.value5);
    LayOutCells();
    ReadCellKinds();
    PlaceChasers();
    PlacePlayer();
    Highlight(true);
}

void CMatrLaby::InitGameAgain() {
    // Goes back to the first stage; InitGame by itself sets up whichever stage is current.
    stage = 0;
    InitGame();
}

void CMatrLaby::ReadStage() {
    if (stage < 0 || stage >= kMostStages || !description) return;
    const std::string path = TVariantSet(*description).GetThirdText();
    // Read into a separate object, so a failed read cannot leave the current Behavior half
    // replaced.
    GameDefBehavior fresh;
    // A stage the file does not hold keeps the Behavior read before (the read logged why).
    if (!ReadBehavior(fresh, path.c_str(), kGridChaseStageElements[stage])) return;
    behavior = std::move(fresh);
    ResolveObjects();
}

void CMatrLaby::ReadGroups() {
    // Emptied first, so a group that this stage lacks does not keep the values of the stage
    // before.
    addParams = skipParams = soundParams = fieldParams = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);
    FindParamGroup(behavior.params, "Field", fieldParams);
    FindParamGroup(behavior.params, "SkipParam", skipParams);
}

void CMatrLaby::PlaceStageObjects() {
    for (size_t i = 0; i < addParams.actions.size(); ++i) {
        CWorldObject* object = FindObject(addParams.actions[i]);
        if (!object) continue;
        object->StopAllTweens(false);
        object->SetState(1, false);
        // Points pair with names by list position. With three names and two points the third
        // object keeps its place, and a name that finds no object still uses up its point.
        if (i < addParams.points.size()) object->SetPosition(addParams.points[i].x, addParams.points[i].y);
    }
}

int CMatrLaby::RowLength() const { return GridChaseWhole(fieldParams.vec_val1.y); }

engVector CMatrLaby::CellPosition(int index, int row, int column) const {
    if (index >= 0 && static_cast<size_t>(index) < fieldParams.points.size())
        return fieldParams.points[static_cast<size_t>(index)];
    // With origin (100, 80) and spacing (60, 50), row 2, column 3 lands at (280, 180). The
    // vertical spacing multiplies the row and the horizontal one the column.
    return fieldParams.vec_val2 + engVector{column * fieldParams.vec_val3.x, row * fieldParams.vec_val3.y};
}

// Every collected object is placed, but only complete rows become cells. With a row length of 5
// and 13 objects, two rows are kept; the last three objects stand on the board without a Cell, so
// CellOfObject does not find them and no figure can enter them.
void CMatrLaby::LayOutCells() {
    std::vector<CWorldObject*> objects;
    GetWorldObjectRegistry().CollectObjectsByDescriptionName(fieldParams.value, objects, this);
    // A row length below 1 lays out no rows: the board has no cells and only Skip ends the game.
    const int width = RowLength();
    std::vector<std::unique_ptr<Cell>> row;
    for (size_t k = 0; k < objects.size(); ++k) {
        const int index = static_cast<int>(k);
        const int r = width > 0 ? index / width : 0, c = width > 0 ? index % width : index;
        const engVector at = CellPosition(index, r, c);
        objects[k]->StopAllTweens(false);
        objects[k]->SetPosition(at.x, at.y);
        objects[k]->SetState(kCellPlain, false);
        if (width < 1) continue;
        auto cell = std::make_unique<Cell>();
        cell->object = objects[k];
        cell->row = r;
        cell->column = c;
        cell->index = index;
        row.push_back(std::move(cell));
        // A vector that has been moved from has no guaranteed content, so it is cleared before the
        // next row uses it.
        if (static_cast<int>(row.size()) == width) rows.push_back(std::move(row)), row.clear();
    }
}

void CMatrLaby::ReadCellKinds() {
    // CellAt returns null for an index off the board, so such entries are passed over here and for
    // the slow cells below.
    for (const std::string& text : fieldParams.actions)
        if (Cell* cell = CellAt(GridChaseInt(text))) cell->blocked = true;
    for (const std::string& text : fieldParams.actions3) {
        std::vector<int> pair;
        SplitToInts(pair, text, "|");
        // An entry that does not split into exactly two numbers makes no wall.
        if (pair.size() == 2) walls.emplace_back(pair[0], pair[1]);
    }
    const int waiting = GridChaseInt(fieldParams.value5);
    for (const std::string& text : fieldParams.actions2)
        if (Cell* cell = CellAt(GridChaseInt(text))) {
            cell->slow = true;
            cell->waiting = waiting;
        }
}

void CMatrLaby::PlaceChasers() {
    for (const TParam& entry : behavior.params2) {
        CWorldObject* chaser = FindObject(entry.value);
        if (!chaser) continue;
        chaser->StopAllTweens(false);
        chaser->SetState(1, false);
        chaser->SetVisible(true);
        Cell* cell = CellAt(GridChaseWhole(entry.vec_val1.x));
        // A chaser whose index names no cell stays visible but takes no part, because
        // StepAfterMove finds chasers through the cells they occupy.
        if (!cell) continue;
        // The chaser placed last on a cell is its occupant.
        cell->occupant = chaser;
        // The offset counts for the starting place only; MoveFigure later aims at the cell's own
        // position.
        const engVector at = *cell->object->GetPosition() + entry.vec_val2;
        chaser->SetPosition(at.x, at.y);
    }
}

void CMatrLaby::PlacePlayer() {
    TParam playerParams;
    FindParamGroup(behavior.params, "Player", playerParams);
    player = FindObject(playerParams.value);
    if (!player) return;
    player->StopAllTweens(false);
    player->SetVisible(true);
    player->SetState(1, false);
    Cell* cell = CellAt(GridChaseWhole(playerParams.vec_val1.x));
    if (!cell) return;
    playerCell = cell;
    // The chasers are already placed, so the player takes over the cell from a chaser that starts
    // there, and the passes no longer find that chaser.
    cell->occupant = player;
    const engVector at = *cell->object->GetPosition() + playerParams.vec_val2;
    player->SetPosition(at.x, at.y);
}

// ---- the board ----

CMatrLaby::Cell* CMatrLaby::CellAt(int index) const {
    const int width = RowLength();
    if (width < 1 || index < 0) return nullptr;
    // With a row length of 5, index 13 is row 2, column 3. The column needs no test of its own,
    // because LayOutCells keeps complete rows only.
    const size_t r = static_cast<size_t>(index / width);
    return r < rows.size() ? rows[r][static_cast<size_t>(index % width)].get() : nullptr;
}

CMatrLaby::Cell* CMatrLaby::CellOfObject(const CWorldObject* object) const {
    if (!object) return nullptr;
    for (const auto& row : rows)
        for (const auto& cell : row)
            if (cell->object == object) return cell.get();
    return nullptr;
}

CMatrLaby::Cell* CMatrLaby::Neighbour(const Cell& cell, int rowStep, int columnStep) const {
    const int r = cell.row + rowStep, c = cell.column + columnStep;
    // The signs are tested before the casts, since -1 cast to size_t becomes a huge number.
    if (r < 0 || c < 0 || static_cast<size_t>(r) >= rows.size() || static_cast<size_t>(c) >= rows[r].size())
        return nullptr;
    return rows[static_cast<size_t>(r)][static_cast<size_t>(c)].get();
}

bool CMatrLaby::WallBetween(const Cell& a, const Cell& b) const {
    return std::any_of(walls.begin(), walls.end(), [&a, &b](const std::pair<int, int>& wall) {
        // Both orders are compared, so "3|4" also stops a step from 4 to 3.
        return (wall.first == a.index && wall.second == b.index) || (wall.first == b.index && wall.second == a.index);
    });
}

bool CMatrLaby::CanMove(const Cell& a, const Cell& b) const {
    if (WallBetween(a, b) || b.blocked) return false;
    // The player's cell counts as open because stepping onto it is how a chaser catches him.
    return !b.occupant || b.occupant == player;
}

void CMatrLaby::Highlight(bool on) {
    if (!playerCell) return;
    for (const auto& row : rows)
        for (const auto& cell : row) {
            // The player's own cell falls in here through its occupant. With on set, a free cell
            // that is no neighbour keeps the state it had, so the marks of an earlier position
            // have to be taken off with a call for off first, as StepTurn does.
            if (!on || cell->occupant || WallBetween(*playerCell, *cell) || cell->blocked) {
                cell->object->SetState(kCellPlain, false);
                continue;
            }
            const bool sideBySide = cell->row == playerCell->row && std::abs(cell->column - playerCell->column) == 1;
            const bool aboveOrBelow = cell->column == playerCell->column && std::abs(cell->row - playerCell->row) == 1;
            if (sideBySide || aboveOrBelow) cell->object->SetState(kCellOffered, false);
        }
}

int CMatrLaby::MoveMs() const {
    // An empty skip time does not fall back to the 1000 ms default of an ordinary move.
    return skipIndex >= 0 ? GridChaseInt(skipParams.value6) : GridChaseMs(addParams.value);
}

void CMatrLaby::MoveFigure(Cell& from, Cell& to, bool isPlayer) {
    CWorldObject* figure = from.occupant;
    if (!figure) return;
    // Later tests win: a step down and right faces right.
    int facing = 0;
    if (to.row < from.row) facing = kFacingUp;
    if (to.row > from.row) facing = kFacingDown;
    if (to.column < from.column) facing = kFacingLeft;
    if (to.column > from.column) facing = kFacingRight;
    if (facing) figure->SetState(facing, false);
    // On a catch the swap puts the chaser on the player's cell and leaves the player as occupant
    // of the chaser's old one. playerCell still names the caught cell, and StepChasersMoving
    // relies on that.
    std::swap(from.occupant, to.occupant);
    const engVector at = *figure->GetPosition(), target = *to.object->GetPosition();
    // Only the player's tween reports its end through a listener. Several chasers may slide at
    // once, so StepChasersMoving watches their tweens instead.
    StartMoveTween(figure, at.x - target.x, at.y - target.y, MoveMs(), 1, false, 0, kGridChaseEasing,
                   isPlayer ? MakePhaseListener(*this, kAfterMove, GridChaseAfterPlayerMove) : nullptr);
}

CMatrLaby::Cell* CMatrLaby::StepChaser(Cell& from) {
    if (!playerCell) return nullptr;
    // With a wait of 2, the first two passes only count down to 0; the third refills the count and
    // lets the chaser step.
    if (from.slow) {
        if (from.waiting > 0) {
            --from.waiting;
            return nullptr;
        }
        from.waiting = GridChaseInt(fieldParams.value5);
    }
    const Cell& target = *playerCell;
    auto tryCell = [this, &from](Cell* to) { return to && CanMove(from, *to) ? to : nullptr; };
    Cell* chosen = nullptr;
    // Columns are closed before rows. A chaser at row 2, column 4 with the player at row 0, column
    // 1 tries column 3 first, and row 1 only if that step is not possible.
    if (from.column != target.column) chosen = tryCell(Neighbour(from, 0, GridChaseStep(from.column, target.column)));
    if (!chosen && from.row != target.row) chosen = tryCell(Neighbour(from, GridChaseStep(from.row, target.row), 0));
    if (!chosen) {
        if (from.row != target.row) {
            // The detour of a vertical wish: right, left (none from column 0: the detour ends), down, up.
            chosen = tryCell(Neighbour(from, 0, 1));
            if (!chosen && from.column > 0) {
                chosen = tryCell(Neighbour(from, 0, -1));
                if (!chosen) chosen = tryCell(Neighbour(from, 1, 0));
                if (!chosen) chosen = tryCell(Neighbour(from, -1, 0));
            }
        } else {
            // The chaser is in the player's row and the way along it is shut, so it tries to get
            // round below, then above.
            chosen = tryCell(Neighbour(from, 1, 0));
            if (!chosen) chosen = tryCell(Neighbour(from, -1, 0));
        }
    }
    if (!chosen) {
        // A chaser that found no way does not serve the wait of a slow cell again; it tries anew
        // on the next pass.
        from.waiting = 0;
        return nullptr;
    }
    MoveFigure(from, *chosen, false);
    return chosen;
}

// ---- the steps ----

void CMatrLaby::UpdateGame(float dt) {
    const PointerFrame pointer = ReadPointer();
    if (!player) return;
    switch (phase) {
        case kTurn: StepTurn(pointer); break;
        case kAfterMove: StepAfterMove(); break;
        case kChasersMoving: StepChasersMoving(); break;
        case kNextStage: {
            // Noted beforehand, because InitGame puts skipIndex back to -1 through Clear.
            const bool skipping = skipIndex >= 0;
            InitGame();
            // Each stage plays its own stored moves while Skip plays.
            if (skipping) skipIndex = 0;
            break;
        }
        case kLoseMovie: StepLoseMovie(dt); break;
        default: break;
    }
}

void CMatrLaby::StepTurn(const PointerFrame& pointer) {
    if (!playerCell) return;
    Cell* to = nullptr;
    if (skipIndex < 0) {
        if (!InputGateOpen() || !pointer.pressed) return;
        to = CellOfObject(pointer.under);
        // Any free cell the pointer finds takes the player: the data offers only the neighbours,
        // keeping the plain cells out of the hit test.
        if (!to || to->occupant || to->blocked || WallBetween(*to, *playerCell)) return;
    } else {
        // A stored move is checked only for naming a cell; the tests for walls, blocked cells and
        // occupants above apply to the pointer's choice.
        to = CellAt(GridChaseInt(TextAt(skipParams.actions, skipIndex)));
        // Moves used up, or a move onto no cell: the stage counts as played to its exit.
        if (static_cast<size_t>(skipIndex) >= skipParams.actions.size() || !to) {
            ReachExit();
            return;
        }
        ++skipIndex;
    }
    // MoveFigure needs the cell the player leaves, so playerCell changes only after it.
    MoveFigure(*playerCell, *to, true);
    playerCell = to;
    phase = kSliding;
    Highlight(false);
    Play(soundParams.value, "m_SoundParam.m_Value.c_str()");
}

void CMatrLaby::StepAfterMove() {
    // Tested before any pass, so a player who reaches the exit is out before the chasers can
    // answer.
    if (playerCell && playerCell->index == GridChaseInt(addParams.value4)) {
        ReachExit();
        return;
    }
    // With two passes set, the count goes 2 to 1 and 1 to 0, each with a pass, and the third visit
    // reaches -1 and gives the turn back.
    if (--passesLeft < 0) {
        phase = kTurn;
        if (skipIndex < 0) Highlight(true);
        return;
    }
    for (const auto& row : rows)
        for (const auto& cell : row) {
            CWorldObject* occupant = cell->occupant;
            // A chaser that steps right or down lands on a cell this scan has yet to visit. Its
            // running tween keeps it from stepping twice in one pass.
            if (!occupant || occupant == player || occupant->GetCurrentTween()) continue;
            if (Cell* to = StepChaser(*cell)) moved.push_back(to);
        }
    // A pass in which no chaser moves ends their turn at once, and passes still left are dropped.
    if (moved.empty()) {
        phase = kTurn;
        Highlight(true);
        return;
    }
    phase = kChasersMoving;
    Play(soundParams.value2, "m_SoundParam.m_Value2.c_str()");
}

void CMatrLaby::ReachExit() {
    // With three stages, the stage number goes to 1 and 2 with a further set-up, and at 3 the game
    // is solved.
    ++stage;
    if (stage < stageCount) {
        const int slideMs = skipIndex >= 0 ? GridChaseInt(skipParams.value6) : GridChaseMs(addParams.value2);
        bool sliding = false;
        for (const std::string& name : addParams.actions)
            if (CWorldObject* object = FindObject(name)) {
                const engVector at = *object->GetPosition();
                StartMoveTween(object, at.x - addParams.vec_val4.x, at.y - addParams.vec_val4.y, slideMs, 1, false, 0,
                               kGridChaseEasing, MakeStageSlideListener(*this));
                sliding = true;
            }
        // mend: without a stage-change object no slide would end, and the game would wait on it for
        // good: the next stage is set up at once.
        phase = sliding ? kSliding : kNextStage;
        return;
    }
    if (!finalObject) finalObject = GetWorldObjectRegistry().FindObjectInGame(behavior.final_object.object, this);
    Solve();
    phase = kWon;
}

void CMatrLaby::StepChasersMoving() {
    for (Cell* cell : moved)
        if (cell->occupant && cell->occupant->GetCurrentTween()) return;
    // Comparing cells is enough to detect a catch: the player does not move in this phase, so a
    // chaser that moved into playerCell has reached him.
    if (std::find(moved.begin(), moved.end(), playerCell) == moved.end()) {
        moved.clear();
        phase = kAfterMove;
        return;
    }
    moved.clear();
    loseMovie = GetMovieManager().Create(addParams.value7);
    if (CMoviePlayer* movie = LiveLoseMovie()) {
        movie->Reset(false);
        movie->Update(0.0f);
        phase = kLoseMovie;
        return;
    }
    loseMovie = nullptr;
    Lose();
}

void CMatrLaby::StepLoseMovie(float dt) {
    if (CMoviePlayer* movie = LiveLoseMovie()) {
        movie->Update(dt);
        if (movie->HasEnded()) DestroyLoseMovie();
    } else {
        // A movie that is gone from the manager counts as ended, so the game does not wait for it.
        loseMovie = nullptr;
    }
    if (!loseMovie) Lose();
}

void CMatrLaby::Lose() {
    // Set before the call, which may set the game up again and choose the phase itself.
    phase = kTurn;
    ShowResultDialogOrReinit(*this);
}

bool CMatrLaby::Skip() {
    InitGame();
    // Has to follow InitGame, which resets the index. The moves are then played by the following
    // updates.
    skipIndex = 0;
    // UpdateGame does nothing without a player, nor StepTurn without his cell, so the stored moves
    // could not run to an end.
    if (!player || !playerCell) SolveForMissingData("no player on the board");
    return false;
}

void CMatrLaby::RenderInterface() {
    CFindObject::RenderInterface();
    // The lose movie is drawn over the board while it plays.
    if (CMoviePlayer* movie = LiveLoseMovie()) movie->Render(nullptr, nullptr);
    if (!AreConditionsMet() || skipParams.value7.empty()) return;
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    if (!font) return;
    for (const auto& row : rows)
        for (const auto& cell : row) {
            const engVector at = *cell->object->GetPosition();
            // These are the numbers the data uses for blocked cells, walls, start cells and stored
            // moves.
            font->Render(at.x, at.y, FONT_ALIGN_LEFT, FormatWide(L"id: %d", cell->index));
        }
}
