// The cells an inventory bonus takes on the board: a bomb's or a destroyer's area, a rocket's line,
// a colour for "tri", every plain piece for the shuffle, with the pieces lit up; the destroyer's
// random remainder, and the shuffle that gives the pieces each other's cells in random pairs.
#include <algorithm>
#include <cmath>

#include "minigames/match3/Match3Board.h"
#include "world/Match3WorldObject.h"

namespace {

constexpr int kBonusHighlightLook = 4;
// The share is rounded down before cells are dropped, so small areas lose less: 5 cells give
// floor(3.5) = 3 dropped and 2 kept, while a single cell gives floor(0.7) = 0 and stays.
constexpr float kBonusDestroyerRemoved = 0.7f;  // the destroyer keeps the rest, about 30 percent

// Effective kinds a bonus highlights (and the shuffle takes): plain cells and layers under a piece.
bool BonusPlainKind(int kind) { return kind == kCellPlain || kind == kCellUnder; }

}  // namespace

bool CMatch3Board::IsArtefactOrFallenDown(const THidingObjectDesc* desc) {
    return desc && (desc->artefact || desc->fallen_down);
}

// A null piece or one without a description doesn't count. CollectBonusCells uses this twice: to
// decide whether an area is worth taking at all, and to choose which of its pieces light up.
bool CMatch3Board::CountsForBlast(CMatch3WorldObject* piece) {
    const THidingObjectDesc* desc = piece ? piece->GetDescription() : nullptr;
    return desc && !IsArtefactOrFallenDown(desc) && desc->mutex == 0;
}

// The named types are tested before the radius, so a rocket or destroyer with a non-zero
// radius_effect keeps its own kind. The radius alone makes a bomb only of a type not named above.
Match3Bonus CMatch3Board::BonusOf(const THidingObjectDesc& desc) {
    if (desc.type == "rocket") return kBonusRocket;
    if (desc.type == "tri") return kBonusTri;
    if (desc.type == "destroyer") return kBonusDestroyer;
    if (desc.type == "color_destroy") return kBonusShuffle;
    if (desc.type == "bomb" || desc.radius_effect != 0) return kBonusBomb;
    return kBonusNone;
}

// Results go into the caller's containers. An early return leaves them as they were and also skips
// the final clearing of layers and the highlighting.
void CMatch3Board::CollectBonusCells(Match3Bonus kind, int radius, const engVector& point, bool leanBonus,
                                     std::map<int, Match3PieceRef>& pieces, std::set<int>& layers) {
    int c = 0, r = 0;
    // A point off the board leaves under at -1, for which GetPieceAt gives null, so the cases
    // below can test underPiece alone.
    const bool onBoard = PointToCell(point.x, point.y, c, r);
    const int under = onBoard ? IndexOf(c, r) : -1;
    CMatch3WorldObject* underPiece = GetPieceAt(under);
    const auto addLayerAtPoint = [&] {
        if (under != -1 && !underPiece && HasRemainingLayer(under)) layers.insert(under);
    };
    switch (kind) {
        case kBonusBomb:
        case kBonusDestroyer: {
            if (kind == kBonusDestroyer && radius == 0) return;
            std::map<int, CMatch3WorldObject*> area;
            CollectPiecesAround(point, radius, area, layers);
            bool counted = false;
            // Every piece in the area is taken, artefacts included, but one that counts for a
            // blast must be among them. Otherwise the pieces are emptied, while layers already
            // gathered stay.
            for (const auto& [cell, piece] : area) {
                pieces[cell] = piece;
                counted = counted || CountsForBlast(piece);
            }
            if (!counted) pieces.clear();
            break;
        }
        case kBonusRocket: {
            if (!onBoard) return;
            // Orientations 1 and 3 run along the column, the others along the row. On a board 8
            // wide and 6 high, a column shot at c = 2 visits cells 2, 10, 18, 26, 34 and 42.
            const bool column = orientation == 1 || orientation == 3;
            const int length = column ? height : width;
            for (int k = 0; k < length; ++k) {
                const int cell = column ? IndexOf(c, k) : IndexOf(k, r);
                if (CMatch3WorldObject* piece = GetPieceAt(cell))
                    pieces[cell] = piece;
                else if (cell > 0 && cell < CellCount() - 1 && HasRemainingLayer(cell))
                    layers.insert(cell);
            }
            break;
        }
        case kBonusTri: {
            if (!underPiece) return;
            for (int i = 0; i < CellCount(); ++i) {
                CMatch3WorldObject* piece = GetPieceAt(i);
                const int here = GetCellKind(i);
                // The lean form takes only uncovered kinds. The full form takes the whole range
                // from kCellPlain to kCellUnder, so it depends on the numeric order of the cell
                // kinds.
                const bool takes = leanBonus ? BonusPlainKind(here) : here >= kCellPlain && here <= kCellUnder;
                if (piece && piece->colour == underPiece->colour && takes) pieces[i] = piece;
            }
            // Stone cells fall outside the range above, so pointing at a piece in stone can leave
            // nothing collected. The full form then takes that one piece alone.
            if (pieces.empty() && !leanBonus && GetCellKind(under) == kCellStone) pieces[under] = underPiece;
            addLayerAtPoint();
            break;
        }
        case kBonusShuffle: {
            // The full form refuses while pieces are still settling or moving, since their cells
            // are about to change. The lean form skips that check.
            if (!underPiece || (!leanBonus && (settling || !moving.empty()))) return;
            for (int i = 0; i < CellCount(); ++i)
                if (CMatch3WorldObject* piece = GetPieceAt(i); piece && BonusPlainKind(GetCellKind(i)))
                    pieces[i] = piece;
            addLayerAtPoint();
            break;
        }
        default:
            break;
    }
    if (leanBonus) layers.clear();
    const bool blast = kind == kBonusBomb || kind == kBonusDestroyer;
    for (const auto& [cell, piece] : pieces) {
        // This filter affects only the look, not what was collected: a blast may hold artefacts or
        // covered pieces that stay unlit. For "tri" every collected piece lights up.
        const bool joins = kind == kBonusTri || BonusPlainKind(GetCellKind(cell));
        // The look is drawn with the hits left after the bonus lands, so a layer with 2 hits left
        // is shown as having 1.
        if (joins && (!blast || CountsForBlast(piece.get())))
            SetPieceLook(cell, piece.get(), kBonusHighlightLook, GetHitsLeftAfterHit(cell));
    }
}

// Cells are removed one at a time from the map, each pick being made among those still left, so no
// cell is drawn twice.
void CMatch3Board::KeepRandomPart(std::map<int, Match3PieceRef>& cells) {
    const int drop = static_cast<int>(std::floor(kBonusDestroyerRemoved * static_cast<float>(cells.size())));
    for (int k = 0; k < drop && !cells.empty(); ++k) {
        const int last = static_cast<int>(cells.size()) - 1;
        cells.erase(std::next(cells.begin(), std::clamp(RandomInt(0, last), 0, last)));
    }
    // Looks are reset over the whole board, so the dropped cells lose their highlight, and the
    // kept ones do too.
    for (int i = 0; i < CellCount(); ++i)
        if (CMatch3WorldObject* piece = GetPieceAt(i)) ResetPieceLook(i, piece);
}

bool CMatch3Board::ShuffleCells(const std::map<int, Match3PieceRef>& cellsToShuffle) {
    std::vector<std::pair<int, Match3PieceRef>> left(cellsToShuffle.begin(), cellsToShuffle.end());
    // Looks are restored before the filtering, and only where the piece still sits in the cell it
    // was collected from.
    for (const auto& [cell, piece] : left)
        if (GetPieceAt(cell) == piece.get()) ResetPieceLook(cell, piece.get());
    // Entries gone stale since collection are dropped. Writing them back would overwrite a newer
    // piece or put one piece in two cells.
    std::erase_if(left, [this](const auto& entry) { return GetPieceAt(entry.first) != entry.second.get(); });
    // The list must not be empty here, or last would be -1 and the clamp bounds would be reversed.
    // The loop below guarantees at least two entries.
    const auto takeOne = [&] {
        const int last = static_cast<int>(left.size()) - 1;
        const auto k = static_cast<std::ptrdiff_t>(std::clamp(RandomInt(0, last), 0, last));
        auto entry = left[static_cast<size_t>(k)];
        left.erase(left.begin() + k);
        return entry;
    };
    std::vector<std::pair<int, Match3PieceRef>> moved;
    // With an odd count the last entry keeps its cell: 5 pieces make 2 pairs and one stays.
    // Drawing (3, A) and then (9, B) sends A to cell 9 and B to cell 3.
    while (left.size() >= 2) {
        auto first = takeOne();
        auto second = takeOne();
        moved.emplace_back(second.first, first.second);
        moved.emplace_back(first.first, second.second);
    }
    // The pieces then move toward their new cells' centres through the settling.
    for (const auto& [cell, piece] : moved) SetPieceAt(cell, piece.get());
    // False means fewer than two pieces were still in place, so the board is unchanged apart from
    // the looks.
    return !moved.empty();
}
