// The board's cells: their kinds and hits, the hidden bonuses under them, and the pieces they hold.
#include <algorithm>
#include <climits>

#include "flow/ScoreCounter.h"
#include "minigames/match3/Match3Board.h"
#include "world/Match3WorldObject.h"
#include "world/ObjectLoading.h"
#include "world/WorldObjectRegistry.h"

namespace {

// An index past the end reads as 0, so layout lists may be shorter than the board.
int Match3ListValue(const std::vector<int>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : 0;
}

}  // namespace

// ---------------------------------------------------------------- kinds and hits

int CMatch3Board::IndexOf(int c, int r) const {
    // Cells are numbered row by row: with width 8, column 3 of row 2 is 3 + 2 * 8 = 19. Without
    // the range check, column 8 of row 0 would pass for the first cell of row 1.
    if (c < 0 || c >= width || r < 0 || r >= height) return -1;
    return c + r * width;
}

// Gives the kind as laid out, whatever hits the cell has taken. Here -1 means off the board, which
// differs from 0 for a hole.
int CMatch3Board::StoredKind(int i) const {
    if (!IsValidIndex(i)) return -1;
    // A cell the layout does not describe, or a negative kind, is a hole.
    return std::max(Match3ListValue(layout.kinds, i), 0);
}

// Gives the kind that counts in play now. A cover, under-layer or stone turns plain once its hits
// run out, though the stored kind never changes, so callers needing the original kind must use
// StoredKind.
int CMatch3Board::GetCellKind(int i) const {
    const int kind = StoredKind(i);
    switch (kind) {
        case -1:
        case kCellHole:
        case kCellPlain:
        case kCellGap:
            return kind;
        case kCellCover:
        case kCellCoverSpawn:
        case kCellUnder:
        case kCellStone:
            return GetRemainingHits(i) > 0 ? kind : kCellPlain;
        case kCellPlain7:
        case kCellCollector:
        case kCellPlain9:
            return kCellPlain;
        default:
            return kind;
    }
}

int CMatch3Board::GetRemainingHits(int i) const {
    const int kind = StoredKind(i);
    if (kind <= 0 || kind == kCellGap) return 0;
    // The subtraction is done in 64 bits so extreme layout values can't overflow. With 3 hits
    // needed, 1 taken leaves 2, and 5 taken clamps to 0.
    const long long left = static_cast<long long>(Match3ListValue(layout.hitsNeeded, i)) - HitsTaken(i);
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

bool CMatch3Board::HasRemainingLayer(int i) const {
    const int kind = StoredKind(i);
    // Plain kinds are ruled out even if the layout gives them hits, which GetRemainingHits would
    // still report. The range test relies on kCellPlain7 to kCellPlain9 being consecutive.
    if (kind <= 0 || kind == kCellGap || kind == kCellPlain || (kind >= kCellPlain7 && kind <= kCellPlain9)) return false;
    return Match3ListValue(layout.hitsNeeded, i) > 0 && GetRemainingHits(i) > 0;
}

// Looks one hit ahead without changing the cell: 2 hits left give 1, and both 1 and 0 give 0.
int CMatch3Board::GetHitsLeftAfterHit(int i) const {
    const int kind = StoredKind(i);
    if (kind < kCellCover || kind > kCellStone) return 0;
    return std::max(GetRemainingHits(i) - 1, 0);
}

int CMatch3Board::GetCellHitsAt(int c, int r) const {
    const int i = IndexOf(c, r);
    if (i == -1) return 0;
    const int kind = GetCellKind(i);
    // A fixed 50 stands in for the hit count of holes, cover spawns and stone, so they rarely win
    // a search for the least-hit cell. The effective kind is used, so worn-out stone reports its
    // real count.
    if (kind == kCellHole || kind == kCellCoverSpawn || kind == kCellStone) return 50;
    return HitsTaken(i);
}

// Covers the eight surrounding cells, not the cell itself. Neighbours off the board read as 0, so
// an edge cell never gets more than 0, and an invalid index returns the untouched 10000.
int CMatch3Board::GetMinNeighbourHits(int i) const {
    int smallest = 10000;
    if (!IsValidIndex(i)) return smallest;
    const int c = i % width, r = i / width;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if (dc != 0 || dr != 0) smallest = std::min(smallest, GetCellHitsAt(c + dc, r + dr));
    return smallest;
}

int CMatch3Board::HitsTaken(int i) const { return IsValidIndex(i) ? Match3ListValue(layout.hitsTaken, i) : 0; }
int CMatch3Board::CellAlpha(int i) const { return IsValidIndex(i) ? Match3ListValue(layout.alpha, i) : 0; }
int CMatch3Board::BonusId(int i) const { return IsValidIndex(i) ? Match3ListValue(layout.bonus, i) : 0; }
int CMatch3Board::BonusState(int i) const { return IsValidIndex(i) ? Match3ListValue(layout.bonusState, i) : 0; }

// Only the counter goes up, and it stops at INT_MAX rather than overflow. Cells past the end of
// the hitsTaken list can't be hit, and any hidden bonus has to be revealed by a separate call.
void CMatch3Board::HitCell(int i) {
    if (!IsValidIndex(i) || static_cast<size_t>(i) >= layout.hitsTaken.size()) return;
    int& taken = layout.hitsTaken[static_cast<size_t>(i)];
    if (taken < INT_MAX) ++taken;
}

// ---------------------------------------------------------------- hidden bonuses

bool CMatch3Board::IsBonusShown(int i) const {
    return IsValidIndex(i) && static_cast<size_t>(i) < bonusSlots.size() && bonusSlots[static_cast<size_t>(i)].showing;
}

void CMatch3Board::RevealCellBonus(int i) {
    if (!scoring || !IsValidIndex(i) || static_cast<size_t>(i) >= bonusSlots.size()) return;
    const int kind = StoredKind(i);
    // Cells that carry no layer count as already open. For the rest, the bonus waits until the
    // last hit is taken.
    const bool layerGone = kind < 1 || kind == kCellGap || GetRemainingHits(i) < 1;
    const int paid = BonusState(i);
    // States 1 and 2 both mean the bonus was dealt with, which is what keeps repeated calls from
    // paying it twice.
    if (!layerGone || BonusId(i) == 0 || paid == 1 || paid == 2 || IsBonusShown(i)) return;
    // The flag must be set before collecting, because CollectCellBonus does nothing for a bonus
    // that isn't showing. That call writes state 1, which the line after it replaces with 2.
    bonusSlots[static_cast<size_t>(i)].showing = true;
    CollectCellBonus(i);
    if (static_cast<size_t>(i) < layout.bonusState.size()) layout.bonusState[static_cast<size_t>(i)] = 2;
}

// Returns true whenever a bonus was showing, even if no description matches its id and nothing is
// given.
bool CMatch3Board::CollectCellBonus(int i) {
    if (!IsBonusShown(i)) return false;
    // The flag and state are updated before the reward is handed out, so a second call for this
    // cell returns false.
    bonusSlots[static_cast<size_t>(i)].showing = false;
    if (static_cast<size_t>(i) < layout.bonusState.size()) layout.bonusState[static_cast<size_t>(i)] = 1;
    const int id = BonusId(i);
    for (const TBonusDesc& bonus : desc.bonuses_desc_array) {
        // The first description with this id decides the reward; later duplicates are ignored.
        if (bonus.index != id) continue;
        if (bonus.type == 0) {
            const int points = ReadLayoutInt(bonus.param1, 0);
            // Points go to both the shared score counter and the board's own total, so the two
            // must be changed together.
            GetScoreCounter().Add(points, false);
            score += points;
        } else if (bonus.type == 1) {
            // The inventory object is given with the cell's position as its starting point.
            engVector from;
            CellToPosition(i, from);
            GiveInventoryObject(bonus.object_name, from);
        }
        break;
    }
    return true;
}

// ---------------------------------------------------------------- pieces

CMatch3WorldObject* CMatch3Board::PlacePiece(const std::string& type, int cell) {
    // Returns null, with the cell left as it was, if the index is invalid, the game has no entry,
    // or the created object isn't a match-3 piece.
    if (!IsValidIndex(cell)) return nullptr;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    GameEntry* entry = registry.FindGameEntry(0, 0, game);
    if (!entry) return nullptr;
    CWorldObject* object = CreateObject(type, 2, entry, 0, true);
    auto* piece = dynamic_cast<CMatch3WorldObject*>(object);
    if (!piece) {
        // An object of the wrong class has already been created, so it is detached from its parent
        // and taken off the entry's list before giving up.
        if (object) {
            object->RemoveFromParent();
            entry->objects.remove(object);
        }
        return nullptr;
    }
    piece->colour = ColourOfType(type);
    // Both limits have to be in place before RollIdleTime.
    piece->idleMinimum = desc.min_time_limit;
    piece->idleMaximum = desc.max_time_limit;
    piece->RollIdleTime();
    piece->SetPositionV(CellCentre(cell));
    piece->SetRotation(angle);
    // Whatever reference the cell held is replaced without removing that piece from the world, so
    // callers should pass an empty cell.
    SetPieceAt(cell, piece);
    ResetPieceLook(cell, piece);
    return piece;
}

CMatch3WorldObject* CMatch3Board::GetPieceAt(int i) const {
    return IsValidIndex(i) && static_cast<size_t>(i) < cells.size() ? cells[static_cast<size_t>(i)].get() : nullptr;
}

// Only this cell is written. The piece's former cell still refers to it until it is overwritten
// too, which ShuffleCells does by writing both halves of each pair. Null empties the cell, and a
// bad index is ignored.
void CMatch3Board::SetPieceAt(int i, CMatch3WorldObject* piece) {
    if (IsValidIndex(i) && static_cast<size_t>(i) < cells.size()) cells[static_cast<size_t>(i)] = piece;
}

// Scans the cells in order, so the cost grows with the board. A null piece gives -1 rather than
// matching the first empty cell.
int CMatch3Board::GetCellOfPiece(const CMatch3WorldObject* piece) const {
    if (!piece) return -1;
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].get() == piece) return static_cast<int>(i);
    return -1;
}

CMatch3WorldObject* CMatch3Board::GetPieceAtScreenPoint(float x, float y, int& cell) {
    int c = 0, r = 0;
    // The scroll turns a screen point into a board point. The cell is always written, with -1 for
    // a miss, and can be valid even when the returned piece is null.
    cell = PointToCell(x + scroll.x, y + scroll.y, c, r) ? IndexOf(c, r) : -1;
    return GetPieceAt(cell);
}

bool CMatch3Board::GetPieceCell(const CMatch3WorldObject* piece, int& c, int& r) const {
    const int i = GetCellOfPiece(piece);
    // On failure c and r keep their old values. On success the index is split back: with width 8,
    // cell 19 gives c = 3 and r = 2.
    if (i == -1) return false;
    c = i % width;
    r = i / width;
    return true;
}

bool CMatch3Board::IsPieceLive(CMatch3WorldObject* piece) const {
    return piece && GetWorldObjectRegistry().ContainsObject(piece);
}

bool CMatch3Board::IsPieceMoving(CMatch3WorldObject* piece) const {
    if (!piece) return false;
    // Swapping pieces are tested first, so they count as moving wherever they are. A piece in no
    // cell is otherwise reported as still.
    if (piece == swapA.get() || piece == swapB.get()) return true;
    const int cell = GetCellOfPiece(piece);
    if (cell == -1) return false;
    if (moving.count(cell)) return true;
    const engVector centre = CellCentre(cell);
    const engVector at{piece->GetX(), piece->GetY()};
    // One unit of slack absorbs rounding in the position. A piece just reassigned by a shuffle is
    // far from its new centre, so it counts as moving at once.
    return (at - centre).Length() > 1.0f;
}

bool CMatch3Board::IsSpecialPiece(CMatch3WorldObject* piece) {
    const THidingObjectDesc* d = piece ? piece->GetDescription() : nullptr;
    return d && (d->fallen_down || d->artefact || d->mutex != 0);
}

void CMatch3Board::WriteColourMatrix(std::vector<int>& out) const {
    // Empty cells stay -1. A piece whose type isn't among the random objects also has colour -1,
    // so the two look alike in this matrix.
    out.assign(static_cast<size_t>(CellCount()), -1);
    for (int i = 0; i < CellCount(); ++i)
        if (const CMatch3WorldObject* piece = GetPieceAt(i)) out[static_cast<size_t>(i)] = piece->colour;
}

bool CMatch3Board::GetSpecialCounterType(int i, std::string& name) const {
    if (!IsValidIndex(i)) return false;
    for (const TSpecialCounter& counter : fixedCounters) {
        // A counter placed off the board gives -1, which can't equal a valid cell. The first match
        // wins, and name is untouched if there is none.
        if (IndexOf(counter.x, counter.y) != i) continue;
        name = counter.type_name;
        return true;
    }
    return false;
}

bool CMatch3Board::GetSpecialObjectName(int i, std::string& name) const {
    if (!IsValidIndex(i)) return false;
    // A cell past the end of the list has code 0, so it matches an entry whose index is 0, if
    // there is one.
    const int code = Match3ListValue(layout.special, i);
    for (const TSpecialObjectUp& object : desc.special_objects_up) {
        if (object.index != code) continue;
        name = object.name;
        return true;
    }
    return false;
}

// The colour is the type's position in random_objects: the third entry gives 2, and an unlisted
// type gives -1. Reordering that list therefore changes the colour numbers, and a repeated type
// takes its first position.
int CMatch3Board::ColourOfType(const std::string& type) const {
    const auto& types = desc.random_objects;
    auto found = std::find(types.begin(), types.end(), type);
    return found == types.end() ? -1 : static_cast<int>(found - types.begin());
}
