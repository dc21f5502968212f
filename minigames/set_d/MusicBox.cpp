/*
 * Runs a board of sound cells on which pieces slide along their rows towards target cells. SetUp
 * builds the cells and puts the pieces on their start cells; UpdateGame then finds the free cell
 * under the pointer and steps a state machine held in phase. From idle, a click on a free cell
 * leads through StepMoving back to idle, while a click on the play object alternates StepNote with
 * a timed pause until the pieces run out. CheckLevel then decides between solving and
 * StepAfterMelody, which may send the pieces home. A piece's current cell lives in vec_val4 of its
 * entry in pieces and must agree with the occupied and object fields of cells.
 */
#include "minigames/set_d/MusicBox.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/SoundManager.h"
#include "engine/util/StringSplit.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/WorldObject.h"

namespace {

constexpr int kMusicBoxLeftButton = 1;
constexpr int kMusicBoxEaseLinear = 1;
constexpr int kMusicBoxReduceOn = 2, kMusicBoxReduceOff = 1;
// Object states shown while the melody plays, rising as the piece gets closer to its target
// column. State 1 is the neutral look, set by SetUp and restored by StepAfterMelody.
constexpr int kMusicBoxFar = 2, kMusicBoxNear = 3, kMusicBoxOnTarget = 4;

// Tells whether a slide has ended. MovePieceTo writes the destination into the base position
// before the tween starts, so the two differ until the piece arrives. The comparison is exact,
// with no tolerance.
bool MusicBoxAtBase(CWorldObject* object) {
    const engVector at = *object->GetPosition(), base = *object->GetBasePosition();
    return at.x == base.x && at.y == base.y;
}

// A cell index of the data (a row or a column) as an integer; no finite number reads as 0.
int MusicBoxIndexOf(float value) { return static_cast<int>(SetMiniGame::CoordinateOf(value)); }

// Empty text takes the default of 500 ms, but text that is present is clamped: "0" or a word gives
// 1, "250" stays 250 and "900000" gives 600000.
int MusicBoxMoveMs(const TParam& piece) {
    if (piece.value.empty()) return CMusicBox::kDefaultMoveMs;
    return std::clamp(std::atoi(piece.value.c_str()), 1, 600000);
}

// The cell sounds of the level: its "Level%d" group's "actions2" when the "cells" group nests one.
const TParam* MusicBoxLevelGroup(const TParam& cellsGroup, int level) {
    // SetUp asks with level 0, so it looks for "Level0"; after the first advance AssignCellSounds
    // looks for "Level1". Both treat a null result as no such group and fall back to a list of the
    // cells group itself.
    return FindParamGroupPtr(cellsGroup.params, "Level" + std::to_string(level));
}

}  // namespace

// Ends the music reduction that SetUp switched on. musicParam stays a member so that its text can
// still be tested here.
CMusicBox::~CMusicBox() {
    if (!musicParam.value.empty()) GetSoundManager().SetMusicReduce(kMusicBoxReduceOff, nullptr, -1.0f);
}

std::optional<std::string> CMusicBox::SaveState() { return SaveEmptyIntState(); }
bool CMusicBox::LoadState(const std::string& text) { return LoadEmptyIntState(text); }

void CMusicBox::InitGame() { BeginSetUp(); }

// Unlike InitGame, which leaves the board as ResolveObjects built it, this rebuilds everything
// from the behaviour data first.
void CMusicBox::InitGameAgain() {
    SetUp();
    BeginSetUp();
}

void CMusicBox::ResolveObjects() {
    PuzzleBase::ResolveObjects();
    SetUp();
}

// Returns the game to its starting position. The three cell pointers refer to elements of the
// cells vector, so they are cleared together with it; cells must not grow or shrink after this
// method, or those pointers would dangle.
void CMusicBox::SetUp() {
    phase = kIdle;
    noteIndex = level = 0;
    relabelled = false;
    timer = 0;
    cells.clear();
    pieceObjects.clear();
    hoveredCell = previousCell = movingCell = nullptr;
    // A working copy: moves overwrite vec_val4 in it, while behavior.params2 keeps the original
    // data for the next reset.
    pieces = behavior.params2;
    if (pieces.empty()) return;
    const std::vector<TParam>& groups = behavior.params;
    cursors = soundsParam = musicParam = playParam = TParam{};
    FindParamGroup(groups, "cursors", cursors);
    FindParamGroup(groups, "Sounds", soundsParam);
    if (FindParamGroup(groups, "pause_back_music", musicParam)) {
        const int reduce = std::atoi(musicParam.value.c_str());
        GetSoundManager().SetMusicReduce(kMusicBoxReduceOn, &reduce, -1.0f);
    }
    TParam cellsGroup;
    if (!FindParamGroup(groups, "cells", cellsGroup)) return;
    const int rows = MusicBoxIndexOf(cellsGroup.vec_val1.x), columns = MusicBoxIndexOf(cellsGroup.vec_val1.y);
    const TParam* levelGroup = MusicBoxLevelGroup(cellsGroup, level);
    // The board has one cell per point: the grid stops at the last one.
    size_t k = 0;
    // Cells are stored row by row, with k running along the points and the sounds together. With 4
    // columns, row 1 and column 2 take entry 6 of both lists.
    for (int r = 0; r < rows && columns > 0; ++r)
        for (int c = 0; c < columns; ++c) {
            if (k >= cellsGroup.actions.size()) return;
            Cell cell;
            cell.sprite = LocationSprite(cellsGroup.value);
            cell.hoverSprite = LocationSprite(cellsGroup.value2);
            cell.hitSprite = LocationSprite(cellsGroup.value3);
            std::vector<int> at;
            SplitToInts(at, cellsGroup.actions[k], "|");
            // A point with a missing number reads as 0 on that axis, so "120" gives x 120 and y 0.
            cell.x = at.size() > 0 ? CoordinateOf(static_cast<float>(at[0])) : 0.0f;
            cell.y = at.size() > 1 ? CoordinateOf(static_cast<float>(at[1])) : 0.0f;
            cell.cursor = cursors.value;
            cell.row = r;
            cell.col = c;
            // The first level falls back to actions2, whereas AssignCellSounds falls back to
            // actions3 for later levels.
            cell.sound = TextAt(levelGroup ? levelGroup->actions2 : cellsGroup.actions2, static_cast<long>(k));
            cells.push_back(std::move(cell));
            ++k;
        }
    for (TParam& piece : pieces) {
        CWorldObject* object = FindObject(piece.name);
        if (!object) continue;
        // A piece whose start cell does not exist is not placed and claims no cell, yet it still
        // joins pieceObjects and is drawn.
        if (Cell* cell = FindCell(MusicBoxIndexOf(piece.vec_val1.x), MusicBoxIndexOf(piece.vec_val1.y))) {
            cell->occupied = true;
            cell->object = object;
            object->SetState(1, false);
            object->SetPosition(cell->x + CoordinateOf(piece.vec_val3.x), cell->y + CoordinateOf(piece.vec_val3.y));
            // From here on vec_val4 is the piece's current row and column; vec_val1 stays the
            // start cell that StepAfterMelody sends it back to.
            piece.vec_val4 = piece.vec_val1;
        }
        pieceObjects.push_back(object);
    }
    FindParamGroup(groups, "play", playParam);
    if (CWorldObject* play = FindObject(playParam.value)) play->SetState(1, false);
    phase = kIdle;
}

// Occupied cells are passed over, so a cell holding a piece neither lights up nor takes a click.
// Where areas overlap, the earlier cell in the list wins. The borders are outside: a cell at x 100
// with width 50 holds 101 and 149 but not 100 or 150.
CMusicBox::Cell* CMusicBox::FindFreeCellAt(float x, float y) {
    for (Cell& cell : cells) {
        if (cell.occupied) continue;
        const Sprite* area = cell.hitSprite ? cell.hitSprite : cell.sprite;
        if (!area) continue;
        if (x > cell.x && x < cell.x + area->width && y > cell.y && y < cell.y + area->height) return &cell;
    }
    return nullptr;
}

void CMusicBox::SetCellStateAt(const Cell& at, int state) {
    const float x = at.x, y = at.y;
    for (Cell& cell : cells)
        if (cell.x == x && cell.y == y) cell.state = state;
}

CMusicBox::Cell* CMusicBox::FindCell(int row, int col) {
    for (Cell& cell : cells)
        if (cell.row == row && cell.col == col) return &cell;
    return nullptr;
}

// Pieces without points are compared with vec_val2, and one mismatch ends the check at once.
// Pieces with points are compared with their entry for the current level. The number of levels is
// taken from the first piece. With three levels and level at 1, a full match with advance raises
// level to 2 and returns false; the match that raises it to 3 returns true. Without advance, level
// is left alone, so the answer covers just the levels already passed.
bool CMusicBox::CheckLevel(bool advance) {
    if (pieces.empty()) return false;
    bool allMatch = true;
    for (const TParam& piece : pieces) {
        if (piece.points.empty()) {
            if (piece.vec_val4.x != piece.vec_val2.x || piece.vec_val4.y != piece.vec_val2.y) return false;
            continue;
        }
        // A piece with fewer targets than the current level has no say in it, and skipping it also
        // keeps the index below in range.
        if (static_cast<size_t>(level) >= piece.points.size()) continue;
        const engVector& target = piece.points[static_cast<size_t>(level)];
        if (target.x != piece.vec_val4.x || target.y != piece.vec_val4.y) allMatch = false;
    }
    if (allMatch && advance) {
        ++level;
        AssignCellSounds();
        relabelled = true;
    }
    // Without points the size is 0, so reaching this line with every piece on its vec_val2 cell
    // already counts as done.
    return static_cast<size_t>(level) >= pieces.front().points.size();
}

void CMusicBox::AssignCellSounds() {
    TParam cellsGroup;
    FindParamGroup(behavior.params, "cells", cellsGroup);
    const TParam* levelGroup = MusicBoxLevelGroup(cellsGroup, level);
    // The list belongs either to the level group or to the local cellsGroup, so it must be used
    // before this method returns.
    const std::vector<std::string>& sounds = levelGroup ? levelGroup->actions2 : cellsGroup.actions3;
    for (size_t k = 0; k < cells.size(); ++k) cells[k].sound = TextAt(sounds, static_cast<long>(k));
}

void CMusicBox::MovePieceTo(CWorldObject* object, const TParam& piece, const Cell& cell) {
    // The same offset as in SetUp is added, so a piece sits in the same spot of a cell whether it
    // was placed there or slid there.
    const engVector to{cell.x + CoordinateOf(piece.vec_val3.x), cell.y + CoordinateOf(piece.vec_val3.y)};
    *object->GetBasePosition() = to;
    AddMoveTween(object, to, MusicBoxMoveMs(piece), 1, false, 0, kMusicBoxEaseLinear);
}

// Whole seconds: "1.5" reads as 1 and empty text as 0. The callers wait until the timer is
// strictly greater, so 0 still needs a frame with a positive dt.
float CMusicBox::PauseSeconds() const { return static_cast<float>(std::atoi(playParam.value2.c_str())); }

void CMusicBox::StepIdle(bool clicked, CWorldObject* under) {
    if (!clicked) return;
    if (under && !playParam.value.empty() && under->GetName() == playParam.value) {
        phase = kNote;
        noteIndex = 0;
        if (CheckLevel(false)) KeepDataSoundPlaying(soundsParam.value, "m_SoundsParam.m_Value.c_str()");
        else KeepDataSoundPlaying(soundsParam.value2, "m_SoundsParam.m_Value2.c_str()");
    }
    if (!hoveredCell) return;
    movingCell = hoveredCell;
    for (TParam& piece : pieces) {
        // The piece is chosen by its current row, so a click moves it along that row and not into
        // another. If no piece matches, the phase stays idle.
        if (MusicBoxIndexOf(piece.vec_val4.x) != movingCell->row) continue;
        CWorldObject* object = FindObject(piece.name);
        if (!object) continue;
        // The old cell has to be looked up before vec_val4 is overwritten below; otherwise it
        // would stay marked as occupied.
        Cell* vacated = FindCell(MusicBoxIndexOf(piece.vec_val4.x), MusicBoxIndexOf(piece.vec_val4.y));
        if (vacated) {
            vacated->occupied = false;
            vacated->object = nullptr;
        }
        movingCell->occupied = true;
        movingCell->object = object;
        piece.vec_val4 = {static_cast<float>(movingCell->row), static_cast<float>(movingCell->col)};
        MovePieceTo(object, piece, *movingCell);
        phase = kMoving;
        // Leaving sounds the old cell's note; the piece's own sound for the new column follows on
        // arrival, in StepMoving.
        if (vacated) PlayDataSoundOnce(vacated->sound, "pFriend->srSound.c_str()");
        return;
    }
}

void CMusicBox::StepMoving() {
    // StepIdle stored the piece in the cell it is heading for, so the destination cell is enough
    // to find the object that is sliding.
    CWorldObject* object = movingCell ? movingCell->object : nullptr;
    if (!object) {
        phase = kIdle;
        return;
    }
    if (!MusicBoxAtBase(object)) return;
    const std::string name = object->GetName();
    for (const TParam& piece : pieces) {
        if (piece.name != name) continue;
        const int column = MusicBoxIndexOf(piece.vec_val4.y);
        PlayDataSoundOnce(TextAt(piece.actions, column),
                          "m_BehObject[i].m_Actions[(UINT)m_BehObject[i].m_VecValue4.y].c_str()");
    }
    phase = kIdle;
}

// Handles one piece per call, in the order of the data, then hands over to the pause, which raises
// noteIndex and comes back. The pause also follows the last piece, so the arrangement is judged
// after that note has had its time.
void CMusicBox::StepNote() {
    const size_t i = static_cast<size_t>(noteIndex);
    if (i >= pieces.size()) {
        if (CheckLevel(true)) {
            Solve();
            phase = kFinished;
        } else {
            phase = kAfterMelody;
            timer = 0;
        }
        return;
    }
    const TParam& piece = pieces[i];
    const float column = CoordinateOf(piece.vec_val4.y);
    if (CWorldObject* object = FindObject(piece.name)) {
        const bool byLevel = !piece.points.empty();
        // A piece that has run out of level targets keeps its look but still sounds its cell
        // below.
        if (!byLevel || static_cast<size_t>(level) < piece.points.size()) {
            const float target = byLevel ? piece.points[static_cast<size_t>(level)].y : piece.vec_val2.y;
            // Just columns are compared. A piece in column 2 with its target in column 3 is at
            // distance 1 and shows the near state; from column 0 it would show the far state.
            const float distance = std::fabs(column - CoordinateOf(target));
            object->IterateState(distance == 0.0f ? kMusicBoxOnTarget : distance == 1.0f ? kMusicBoxNear : kMusicBoxFar,
                                 false);
        }
    }
    if (const Cell* cell = FindCell(MusicBoxIndexOf(piece.vec_val4.x), static_cast<int>(column)))
        PlayDataSoundOnce(cell->sound, "pFriend->srSound.c_str()");
    phase = kNotePause;
    timer = 0;
}

// Waits out the closing pause, then either leaves the arrangement for another try or, after a
// level was passed, clears the board for the next one.
void CMusicBox::StepAfterMelody(float dt) {
    timer += dt;
    if (!(PauseSeconds() < timer)) return;
    timer = 0;
    // Once solved, the game waits here for its end; the final object went on once (Solve).
    if (CheckLevel(true)) {
        Solve();
        return;
    }
    phase = kIdle;
    for (CWorldObject* object : pieceObjects)
        if (object) object->IterateState(1, false);
    // Set by CheckLevel when a level was passed. Without it the pieces stay where they are and the
    // player goes on from there.
    if (!relabelled) return;
    relabelled = false;
    for (TParam& piece : pieces) {
        CWorldObject* object = FindObject(piece.name);
        if (!object) continue;
        Cell* current = FindCell(MusicBoxIndexOf(piece.vec_val4.x), MusicBoxIndexOf(piece.vec_val4.y));
        Cell* start = FindCell(MusicBoxIndexOf(piece.vec_val1.x), MusicBoxIndexOf(piece.vec_val1.y));
        if (!current || !start) continue;
        // Swapping moves the occupancy home with the piece: the start cell becomes occupied and
        // the current one free. For a piece already at its start both are the same cell, and
        // nothing changes.
        std::swap(current->occupied, start->occupied);
        std::swap(current->object, start->object);
        piece.vec_val4 = {static_cast<float>(start->row), static_cast<float>(start->col)};
        MovePieceTo(object, piece, *start);
    }
    phase = kReturning;
}

void CMusicBox::UpdateGame(float dt) {
    // While the gate is closed nothing advances, including the pause timers.
    if (!InputGateOpen()) return;
    LocationHost& host = GetLocationHost();
    const bool clicked = host.KeyWentDown(kMusicBoxLeftButton);
    engVector mouse;
    host.PointerPosition(&mouse.x, &mouse.y);
    hoveredCell = FindFreeCellAt(mouse.x, mouse.y);
    if (hoveredCell) {
        if (hoveredCell->state < kHovered) SetCellStateAt(*hoveredCell, kHovered);
        SetCursorByName(hoveredCell->cursor);
    }
    // A cell just filled by a click is no longer found as free, so on the next frame this also
    // removes its highlight. States of 3 and above are left untouched.
    if (previousCell && previousCell != hoveredCell && previousCell->state < 3) SetCellStateAt(*previousCell, kNormal);
    previousCell = hoveredCell;
    switch (phase) {
        case kIdle:
            // The object query is made just on a click, since StepIdle ignores its result
            // otherwise.
            StepIdle(clicked, clicked ? GetGameWorldQueries().ObjectAtPoint(mouse.x, mouse.y, this, 0) : nullptr);
            break;
        case kMoving: StepMoving(); break;
        case kNote: StepNote(); break;
        case kNotePause:
            timer += dt;
            if (PauseSeconds() < timer) {
                ++noteIndex;
                phase = kNote;
                timer = 0;
            }
            break;
        case kAfterMelody: StepAfterMelody(dt); break;
        case kReturning:
            // A null entry counts as arrived, and an empty list ends the phase at once.
            if (std::all_of(pieceObjects.begin(), pieceObjects.end(),
                            [](CWorldObject* object) { return !object || MusicBoxAtBase(object); }))
                phase = kIdle;
            break;
        default: break;
    }
}

void CMusicBox::RenderInterface() {
    CFindObject::RenderInterface();
    if (!AreConditionsMet()) return;
    // The alpha goes into the top byte over white, so 128 gives 0x80FFFFFF. Clamping keeps a value
    // outside 0 to 255 from spilling out of that byte.
    const uint32_t colour = (static_cast<uint32_t>(std::clamp(GetGameAlpha(), 0, 255)) << 24) | 0x00FFFFFFu;
    for (const Cell& cell : cells) {
        Sprite* sprite = cell.state == kHovered ? cell.hoverSprite : cell.sprite;
        if (!sprite) continue;
        sprite->SetColor(colour);
        sprite->RenderEx(cell.x, cell.y, 0.0f, 1.0f);
    }
    // Drawn after the cells so that the pieces lie on top of them.
    for (CWorldObject* piece : pieceObjects)
        if (piece) piece->Render();
}
