/*
 * Moves pieces between cells until each piece stands on the cell its data names, within a limited
 * number of moves. InitGame builds the cells and places the pieces; UpdateGame then finds what is
 * under the pointer, refreshes the cell states and runs StepIdle or StepLeg by phase. A click
 * picks a piece, a second one on a free cell starts a glide of three straight legs: to the height
 * of the passage, along it, and into the cell. A piece's value3 holds the id of its cell and is
 * what the solve test reads.
 */
#include "minigames/set_d/MoveAndSwap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/util/Format.h"
#include "engine/util/StringSplit.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "gui/XDialog.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kMoveAndSwapLeftButton = 1;
constexpr int kMoveAndSwapEaseLinear = 1;
// StepIdle gives state 3 to the picked piece. CheckSolved leaves that state alone, so a piece
// picked up from its right cell still looks picked, and gives 4 to others that are home.
constexpr int kMoveAndSwapPlacedState = 3, kMoveAndSwapHomeState = 4;

ISoundService* MoveAndSwapSounds() { return GetMediaServices().sound; }

void MoveAndSwapPlay(const std::string& name, const char* label) {
    ISoundService* sounds = MoveAndSwapSounds();
    if (sounds && !name.empty()) sounds->Play(name, false, label);
}

// The lose dialog's close sets the game up again.
void MoveAndSwapRestart(uintptr_t, uintptr_t game) { reinterpret_cast<CMoveAndSwap*>(game)->InitGame(); }

// The comparison is exact, so a leg counts as finished only when its tween puts the piece
// precisely on the target.
bool MoveAndSwapAtBase(CWorldObject* object) {
    const engVector at = *object->GetPosition(), base = *object->GetBasePosition();
    return at.x == base.x && at.y == base.y;
}

Sprite* MoveAndSwapSprite(const std::string& name) {
    return name.empty() ? nullptr : GetWorldObjectRegistry().GetLocationSprite(name);
}

}  // namespace

CMoveAndSwap::~CMoveAndSwap() { StopMoveSound(); }

void CMoveAndSwap::StopMoveSound() {
    if (!moveChannel) return;
    if (ISoundService* sounds = MoveAndSwapSounds()) sounds->Stop(moveChannel.get());
    moveChannel.reset();
}

std::optional<std::string> CMoveAndSwap::SaveState() { return SaveEmptyIntState(); }
bool CMoveAndSwap::LoadState(const std::string& text) { return LoadEmptyIntState(text); }

void CMoveAndSwap::InitGame() {
    BeginSetUp();
    freshSetUp = true;
    StopMoveSound();
    const std::vector<TParam>& groups = behavior.params3;
    TParam lose;
    FindParamGroup(groups, "LoseDialog", lose);
    KeepLoseDialog(loseDialogControl, lose.value, MoveAndSwapRestart);
    skipParams = soundsParam = passage = cursors = display = TParam{};
    FindParamGroup(groups, "Skip", skipParams);
    skipPath = skipParams.points;
    FindParamGroup(groups, "Sounds", soundsParam);
    cells.clear();
    pieceObjects.clear();
    // These pointers lead into the cells and objects of the previous layout, and emptying the
    // cells has made the cell pointers invalid.
    selectedPiece = hoveredObject = previousObject = nullptr;
    hoveredCell = previousCell = targetCell = nullptr;
    phase = kIdle;
    FindParamGroup(groups, "labyrint_point", passage);
    FindParamGroup(groups, "cursors", cursors);
    FindParamGroup(groups, "display", display);
    counterFont = LocationFont(display.value2);
    // A start count of 0 becomes -1 with the first move and never meets the test for 0 in StepLeg,
    // so play then has no limit.
    movesLeft = std::atoi(display.value.c_str());
    if (behavior.params2.empty()) return;
    // Play rewrites value3 in this copy, so the behaviour data keep their values and every set-up
    // starts from the cell in value2.
    pieces = behavior.params;
    if (pieces.empty()) return;
    for (const TParam& entry : behavior.params2) {
        Cell cell;
        cell.sprite = MoveAndSwapSprite(entry.name);
        cell.hoverSprite = MoveAndSwapSprite(entry.value);
        cell.thirdSprite = MoveAndSwapSprite(entry.value7);
        SplitToInts(cell.blocking, entry.value4, "|");
        cell.x = CoordinateOf(entry.vec_val1.x);
        cell.y = CoordinateOf(entry.vec_val1.y);
        cell.offsetX = CoordinateOf(entry.vec_val2.x);
        cell.offsetY = CoordinateOf(entry.vec_val2.y);
        cell.group = std::atoi(entry.value2.c_str());
        cell.id = std::atoi(entry.value3.c_str());
        cell.cursor = cursors.value;
        cells.push_back(std::move(cell));
    }
    for (TParam& piece : pieces) {
        CWorldObject* object = FindObject(piece.name);
        // A set-up in the middle of a move (a reset, a skip) ends the move's glide first.
        if (object) object->StopAllTweens(false);
        if (object)
            if (Cell* cell = FindCellById(std::atoi(piece.value2.c_str()))) {
                // A piece stands at the cell's corner plus the cell's offset: a cell at (100, 200)
                // with offset (10, -5) puts it at (110, 195).
                object->SetPosition(cell->x + cell->offsetX, cell->y + cell->offsetY);
                cell->occupied = true;
                cell->object = object;
                piece.value3 = std::to_string(cell->id);
            }
        pieceObjects.push_back(object);
    }
    // This waits until all pieces are placed, because whether one is blocked depends on which
    // other cells are occupied.
    UpdatePieceStates();
}

// The borders do not count: a cell at x 100 with a sprite 50 wide is hit between 100 and 150 only.
// Where cells overlap, the first in the data wins, and a cell without a sprite cannot be hit.
CMoveAndSwap::Cell* CMoveAndSwap::FindCellAt(float x, float y) {
    for (Cell& cell : cells) {
        if (!cell.sprite) continue;
        if (x > cell.x && x < cell.x + cell.sprite->width && y > cell.y && y < cell.y + cell.sprite->height) return &cell;
    }
    return nullptr;
}

CMoveAndSwap::Cell* CMoveAndSwap::FindCellById(int id) {
    for (Cell& cell : cells)
        if (cell.id == id) return &cell;
    return nullptr;
}

// Entries that share an id are marked together, whereas FindCellById returns just the first of
// them.
void CMoveAndSwap::SetCellOccupied(const Cell& of, bool occupied) {
    const int id = of.id;
    for (Cell& cell : cells)
        if (cell.id == id) cell.occupied = occupied;
}

// An empty list is free, and an id that no cell has blocks nothing. With "2|3", both cell 2 and
// cell 3 must be unoccupied.
bool CMoveAndSwap::AreCellsFree(const std::vector<int>& ids) {
    for (int id : ids)
        if (const Cell* cell = FindCellById(id); cell && cell->occupied) return false;
    return true;
}

void CMoveAndSwap::UpdateCellStates() {
    const Cell* selectedCell = nullptr;
    for (const Cell& cell : cells)
        if (selectedPiece && cell.object == selectedPiece) {
            selectedCell = &cell;
            break;
        }
    for (Cell& cell : cells) {
        // An occupied cell keeps its last state. A move's target does not stay kReachable that
        // way, since it is unoccupied during the glide and the phase then turns it back to
        // kNormal.
        if (cell.occupied) continue;
        const bool reachable = selectedPiece && selectedCell && AreCellsFree(cell.blocking) &&
                               selectedCell->group == cell.group && phase == kIdle;
        cell.state = reachable ? kReachable : kNormal;
    }
}

void CMoveAndSwap::UpdatePieceStates() {
    for (Cell& cell : cells)
        if (cell.object) cell.object->SetState(AreCellsFree(cell.blocking) ? 1 : 2, false);
}

// Besides answering, this marks pieces that are home, but only those listed before the first
// misplaced one. The ids are compared as text, so a value4 of "07" does not match cell 7.
bool CMoveAndSwap::CheckSolved() {
    bool result = true;
    for (const TParam& piece : pieces) {
        if (piece.value3 != piece.value4) {
            result = false;
            continue;
        }
        if (!result) continue;
        CWorldObject* object = FindObject(piece.name);
        if (object && object->GetStateIndex() != kMoveAndSwapPlacedState) object->SetState(kMoveAndSwapHomeState, false);
    }
    return result;
}

void CMoveAndSwap::Lose() {
    if (skipping) {
        // mend: as written a skip whose clicks lose restarts, and the restart replays the same
        // clicks to lose again, for ever: it ends here.
        SolveForMissingData("the skip's clicks lose the game");
        return;
    }
    if (loseDialog) loseDialog->Show();
    else InitGameAgain();
}

TParam* CMoveAndSwap::EntryOf(CWorldObject* piece) {
    if (!piece) return nullptr;
    const std::string name = piece->GetName();
    for (TParam& entry : pieces)
        if (entry.name == name) return &entry;
    return nullptr;
}

// Fractions are cut off first: 0.5 becomes 0 and takes the default, while a negative time becomes
// 1 ms.
int CMoveAndSwap::LegMsOf(const TParam& piece) const {
    const int ms = static_cast<int>(CoordinateOf(piece.vec_val2.x));
    return ms == 0 ? kDefaultLegMs : std::max(1, ms);
}

// The base position doubles as the leg's target, which is how StepLeg notices the arrival. A leg
// of no length has arrived at once and is passed on the next frame.
void CMoveAndSwap::StartLeg(CWorldObject* piece, const engVector& to, int ms) {
    *piece->GetBasePosition() = to;
    AddMoveTween(piece, to, ms, 1, false, 0, kMoveAndSwapEaseLinear);
}

void CMoveAndSwap::StepIdle(bool clicked) {
    // The objects a set-up has just laid out answer the pointer once they have been drawn: the
    // skip's clicks begin a frame later.
    if (skipping && freshSetUp) return;
    // A skip feeds in one recorded point per idle frame in place of the pointer, so the glide
    // started by one click ends before the next is taken.
    if (skipping && !skipPath.empty()) {
        const engVector at = skipPath.front();
        skipPath.erase(skipPath.begin());
        hoveredObject = GetGameWorldQueries().ObjectAtPoint(at.x, at.y, this, 0);
        hoveredCell = FindCellAt(at.x, at.y);
    } else if (!clicked) {
        return;
    }
    // A click on a piece picks it, drops it if it was already picked, or moves the pick over from
    // another piece. It ends there, so the same click cannot also choose the cell beneath.
    if (hoveredObject && hoveredObject->GetStateIndex() != kReachable && EntryOf(hoveredObject)) {
        if (hoveredObject == selectedPiece) {
            hoveredObject->SetState(1, false);
            selectedPiece = nullptr;
        } else {
            if (selectedPiece) selectedPiece->SetState(1, false);
            hoveredObject->SetState(3, false);
            selectedPiece = hoveredObject;
        }
        return;
    }
    if (!hoveredCell || !selectedPiece) return;
    const std::string name = selectedPiece->GetName();
    for (TParam& piece : pieces) {
        if (piece.name != name || std::atoi(piece.value.c_str()) != hoveredCell->group) continue;
        Cell* current = FindCellById(std::atoi(piece.value3.c_str()));
        // A piece on no cell cannot move, and an occupied cell takes no second piece.
        if (!current || hoveredCell->occupied) return;
        if (!AreCellsFree(hoveredCell->blocking) || !AreCellsFree(current->blocking)) return;
        // The new cell is written down before the glide, so CheckSolved can already return true on
        // the way. That does not end the game early, because Solve is called only after the third
        // leg.
        piece.value3 = std::to_string(hoveredCell->id);
        // The old cell is freed now but the target is marked only on arrival. In between neither
        // is occupied, and it is the phase that keeps a second move from starting.
        SetCellOccupied(*current, false);
        selectedPiece->IterateState(1, false);
        StartLeg(selectedPiece, {selectedPiece->GetPosition()->x, CoordinateOf(passage.vec_val1.y)}, LegMsOf(piece));
        targetCell = hoveredCell;
        phase = kFirstLeg;
        // The target held no piece, so the swap hands the piece over and leaves the old cell with
        // none. UpdateCellStates finds the picked piece's cell through this pointer.
        std::swap(targetCell->object, current->object);
        MoveAndSwapPlay(soundsParam.value2, "m_SoundsParam.m_Value2.c_str()");
        ISoundService* sounds = MoveAndSwapSounds();
        if (sounds && !soundsParam.value.empty() && !moveChannel) moveChannel = sounds->Play(soundsParam.value, true, "");
        return;
    }
}

void CMoveAndSwap::StepLeg() {
    if (!selectedPiece || !targetCell) {
        phase = kIdle;
        return;
    }
    if (!MoveAndSwapAtBase(selectedPiece)) return;
    selectedPiece->StopAllTweens(false);
    const TParam* entry = EntryOf(selectedPiece);
    const int ms = entry ? LegMsOf(*entry) : kDefaultLegMs;
    if (phase == kFirstLeg) {
        // The base height is still that of the first leg's end, so this leg runs level along the
        // passage.
        StartLeg(selectedPiece, {targetCell->x + targetCell->offsetX, selectedPiece->GetBasePosition()->y}, ms);
        phase = kSecondLeg;
        return;
    }
    if (phase == kSecondLeg) {
        StartLeg(selectedPiece, {targetCell->x + targetCell->offsetX, targetCell->y + targetCell->offsetY}, ms);
        phase = kThirdLeg;
        return;
    }
    StopMoveSound();
    MoveAndSwapPlay(soundsParam.value3, "m_SoundsParam.m_Value3.c_str()");
    // Occupancy must be updated before UpdatePieceStates, which derives blocked and free pieces
    // from it.
    SetCellOccupied(*targetCell, true);
    --movesLeft;
    targetCell = nullptr;
    selectedPiece = nullptr;
    phase = kIdle;
    UpdatePieceStates();
    // The solve is tested before the count, so a last move that brings every piece home wins.
    if (CheckSolved()) Solve();
    else if (movesLeft == 0) Lose();
}

void CMoveAndSwap::UpdateGame(float) {
    const bool clicked = GetLocationHost().KeyWentDown(kMoveAndSwapLeftButton);
    engVector mouse;
    GetLocationHost().PointerPosition(&mouse.x, &mouse.y);
    hoveredCell = FindCellAt(mouse.x, mouse.y);
    // The state read here is from the previous frame, as UpdateCellStates runs below. The sound
    // plays only when the pointer enters another cell, not on each frame over it.
    if (hoveredCell && !hoveredCell->occupied && hoveredCell->state == kReachable) {
        SetCursorByName(hoveredCell->cursor);
        if (hoveredCell != previousCell) MoveAndSwapPlay(soundsParam.value4, "m_SoundsParam.m_Value4.c_str()");
    }
    UpdateCellStates();
    // Called for the states it sets on pieces that are home; the answer is not used here.
    CheckSolved();
    hoveredObject = GetGameWorldQueries().ObjectAtPoint(mouse.x, mouse.y, this, 0);
    if (hoveredObject && hoveredObject != previousObject)
        MoveAndSwapPlay(soundsParam.value5, "m_SoundsParam.m_Value5.c_str()");
    previousObject = hoveredObject;
    previousCell = hoveredCell;
    if (phase == kIdle) StepIdle(clicked);
    else StepLeg();
    freshSetUp = false;
}

// The layout is reset first so that the recorded clicks meet the pieces on their starting cells.
// StepIdle plays them over the following frames.
bool CMoveAndSwap::Skip() {
    InitGame();
    skipping = true;
    return false;
}

void CMoveAndSwap::RenderInterface() {
    CFindObject::RenderInterface();
    if (!AreConditionsMet()) return;
    // The alpha goes into the top byte over white: 128 gives 0x80FFFFFF. Without the clamp, 300
    // (0x12C) would lose its upper bit and come out as 0x2C.
    const uint32_t colour = (static_cast<uint32_t>(std::clamp(GetGameAlpha(), 0, 255)) << 24) | 0x00FFFFFFu;
    for (const Cell& cell : cells) {
        Sprite* sprite = cell.state == kReachable ? cell.hoverSprite : cell.sprite;
        if (!sprite) continue;
        sprite->SetColor(colour);
        sprite->RenderEx(cell.x, cell.y, 0.0f, 1.0f);
    }
    // Pieces are drawn after the cells so that they lie on top, and the counter comes last.
    for (CWorldObject* piece : pieceObjects)
        if (piece) piece->Render();
    if (!counterFont) return;
    const uint32_t before = counterFont->GetColor();
    counterFont->SetColor(colour);
    if (!display.value3.empty()) counterFont->SetScale(NumberOf(display.value3));
    // A one-digit count has its own place: 10 is drawn at vec_val1 and 9 at vec_val2. An x of 0 in
    // vec_val2 counts as not given, and vec_val1 then serves for both.
    const engVector at = movesLeft > 9 || display.vec_val2.x == 0.0f ? display.vec_val1 : display.vec_val2;
    counterFont->Render(at.x, at.y, 0, std::wstring_view(FormatWide(L"%d", movesLeft)));
    counterFont->SetColor(before);
}
