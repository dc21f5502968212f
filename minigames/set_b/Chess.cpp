/*
 * Plays a chess-like game between the player and a searching opponent, one phase per update. A
 * press selects a man and marks its cells, StartMove sends it off, and the tween's listener brings
 * the phase in which the arrival settles the capture and passes the turn. The opponent's move
 * comes from ChooseOpponentMove, which weighs the result of a search for each man against the
 * cells the player attacks. `men` owns the men, while cells, `selected` and `target` only point at
 * them, so a man has to leave those before it is freed. Both sides share the threat marks on the
 * cells, which are added by one method and wiped by another.
 */
#include "minigames/set_b/Chess.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/CoreLog.h"
#include "core/MediaServices.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kChessEasing = 20;  // "ease_inOutSin"
constexpr int kChessCellNormal = 1, kChessCellTarget = 2;
constexpr int kChessManNormal = 1, kChessManDimmed = 2, kChessManCaptured = 3;
constexpr int kChessLayerBase = 15;
constexpr float kChessNoScore = -999.0f;
constexpr float kChessCheckedKingScore = 100.0f;
constexpr float kChessKingLeftAttacked = -200.0f;
constexpr float kChessKingIntoAttack = -500.0f;
// Lies between the two king penalties. Taking a man of kind 3 while leaving the king attacked
// scores 3 - 200 = -197 and still counts as a capture; a king's capture set to -500 does not.
constexpr float kChessCaptureFloor = -400.0f;
constexpr float kChessTopThreatPenalty = 2.0f;
constexpr float kChessTopKingThreatPenalty = 100.0f;
constexpr float kChessThreatCap = 5.0f;

// Cuts toward zero, so 2.9 gives 2 and -0.5 gives 0. The clamp keeps the cast within int, and a
// value that is not finite becomes -1, which as a row or column is off the board.
int ChessTruncated(float value) {
    if (!std::isfinite(value)) return -1;
    return static_cast<int>(std::clamp(value, -1.0e7f, 1.0e7f));
}

// The ray directions (row, column) of the player's rules: the four diagonals, then for a queen
// the four straight lines.
constexpr int kChessDiagonals[4][2] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
constexpr int kChessStraights[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
// The order of these tables matters to the opponent: SearchFrom lets a later target replace an
// equal one, so reordering the steps changes which of several equal moves is played.
constexpr int kChessKingSteps[8][2] = {{1, -1}, {1, 1}, {-1, -1}, {-1, 1}, {-1, 0}, {1, 0}, {0, 1}, {0, -1}};

}  // namespace

CChess::~CChess() { Clear(); }

void CChess::NoteData(const std::string& reason) const {
    const TGame* game = GetDescription();
    CoreLog("Mini-game %s: %s", game ? game->path.c_str() : "?", reason.c_str());
}

// Drops the two pointers along with what they point into, so that neither outlives the board or
// the men.
void CChess::Clear() {
    board.clear();
    men.clear();
    selected = nullptr;
    target = nullptr;
}

int CChess::MoveMs() const {
    return addParams.value.empty() ? kDefaultMoveMs : std::max(1, ChessTruncated(NumberOf(addParams.value)));
}

// Null stands for "off the board", and the rays and steps below rely on it to end. The second test
// covers a board with fewer rows than it should have.
CChess::Cell* CChess::CellAt(int row, int column) {
    if (row < 0 || column < 0 || row >= kBoardSize || column >= kBoardSize) return nullptr;
    if (static_cast<size_t>(row) >= board.size()) return nullptr;
    return &board[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

CChess::Man* CChess::ManOfObject(const CWorldObject* object) {
    return object ? FindRecordByObjectName(men, object->GetName()) : nullptr;
}

// Object i goes to point i plus the common shift, and the cells fill the board row by row. A last
// row that stays incomplete is placed on the screen but does not join the board.
void CChess::BuildCells() {
    std::vector<CWorldObject*> objects;
    GetWorldObjectRegistry().CollectObjectsByDescriptionName(fieldParams.value, objects, this);
    const size_t count = std::min(objects.size(), fieldParams.points.size());
    std::vector<Cell> row;
    for (size_t i = 0; i < count; ++i) {
        const engVector at = fieldParams.points[i] + fieldParams.vec_val1;
        objects[i]->SetPosition(at.x, at.y);
        objects[i]->SetState(kChessCellNormal, false);
        row.push_back(Cell{objects[i], nullptr, false, static_cast<int>(board.size()), static_cast<int>(row.size()), 0.0f});
        if (row.size() == kBoardSize) {
            board.push_back(std::move(row));
            row.clear();
        }
    }
}

// Here vec_val1 holds row and column, not a screen place, and any text in value3 makes the man the
// player's.
void CChess::PlaceMen() {
    for (const TParam& entry : behavior.params2) {
        CWorldObject* object = FindObject(entry.value);
        if (!object) continue;
        const int row = ChessTruncated(entry.vec_val1.x), column = ChessTruncated(entry.vec_val1.y);
        Cell* cell = CellAt(row, column);
        // A start off the board would index outside it; one on a taken cell would hide a man.
        if (!cell) {
            NoteData("the man \"" + entry.value + "\" starts outside the board");
            continue;
        }
        if (cell->man || ManOfObject(object)) {
            NoteData("the man \"" + entry.value + "\" starts on a taken cell");
            continue;
        }
        auto man = std::make_unique<Man>();
        man->object = object;
        man->kind = std::atoi(entry.value2.c_str());
        man->player = !entry.value3.empty();
        man->row = row;
        man->column = column;
        const engVector at = *cell->object->GetPosition();
        object->SetPosition(at.x, at.y);
        object->SetState(kChessManNormal, false);
        // The pointer is taken before ownership moves into `men`. It stays valid as that vector
        // grows, because the man itself lives on the heap.
        cell->man = man.get();
        men.push_back(std::move(man));
    }
}

void CChess::InitGame() {
    BeginSetUp();
    phase = kPlayerTurn;
    Clear();
    addParams = soundParams = fieldParams = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);
    FindParamGroup(behavior.params, "Field", fieldParams);
    KeepLoseDialog(dialog, addParams.value4, RestartAfterLoseDialog);
    depth = std::max(0, std::atoi(addParams.value5.c_str()));
    // The search memo has room for depths up to kDeepestSearch, so a deeper request has to be cut
    // down here.
    if (depth > kDeepestSearch) {
        NoteData("search depth " + addParams.value5 + " taken as " + std::to_string(kDeepestSearch));
        depth = kDeepestSearch;
    }
    BuildCells();
    // Without a full board there is no play: the phase kOver makes UpdateGame do nothing, and no
    // men are placed.
    if (board.size() < kBoardSize) {
        phase = kOver;
        return;
    }
    PlaceMen();
    UpdateManLayers();
}

// Orders the men by row first, then by column: row 2, column 3 gives 15 + 30 + 3 = 48. The rows
// stay apart as long as a column is below 15.
void CChess::UpdateManLayers() {
    // The two layer values (the drawn one and its copy); the base layer kept between them stays.
    for (const std::unique_ptr<Man>& man : men)
        if (man->object)
            man->object->layer = man->object->layerCopy = kChessLayerBase + kChessLayerBase * man->row + man->column;
}

// Wipes the threat marks as well as the visible ones, so threats have to be marked again after
// this call before they are read.
void CChess::ClearHighlights() {
    for (std::vector<Cell>& row : board)
        for (Cell& cell : row) {
            cell.object->SetState(kChessCellNormal, false);
            cell.threat = 0.0f;
            cell.reachable = false;
        }
    for (const std::unique_ptr<Man>& man : men)
        if (man->object->GetStateIndex() != kChessManCaptured) man->object->SetState(kChessManNormal, false);
}

// Serves two purposes with one set of rules. For a selected man it shows the target cells and dims
// the other men; in threat mode it changes no object's state and only writes `value` into the
// cells the man attacks. Marks are added and never removed here, so the caller clears old ones.
void CChess::HighlightMoves(Man& man, bool threatMode, float value) {
    if (!threatMode)
        for (const std::unique_ptr<Man>& other : men)
            if (other.get() != &man && other->object->GetStateIndex() != kChessManCaptured)
                other->object->SetState(kChessManDimmed, false);
    auto mark = [&](Cell* cell) {
        if (threatMode) {
            cell->threat = value;
        } else {
            cell->object->SetState(kChessCellTarget, false);
            cell->reachable = true;
        }
    };
    // An own man's cell is not free, so a man that is covered by its own side gets no threat mark.
    auto isFree = [&man](const Cell* cell) { return !cell->man || cell->man->player != man.player; };
    auto isEnemy = [&man](const Cell* cell) { return cell->man && cell->man->player != man.player; };
    const int r = man.row, c = man.column;
    switch (man.kind) {
        case kPawn: {
            // The player's pawns walk toward row 0; a pawn standing there steps to row 1 instead.
            // Moving straight on is no attack, so threat mode leaves that cell out.
            const int ahead = r == 0 ? 1 : -1;
            Cell* straight = CellAt(r + ahead, c);
            if (!threatMode && straight && !straight->man) mark(straight);
            for (int side : {-1, 1})
                if (Cell* diagonal = CellAt(r + ahead, c + side); diagonal && isEnemy(diagonal)) mark(diagonal);
            break;
        }
        case kKnight:
            // With both offsets held to 2, a sum of 3 leaves just the pairs of 1 and 2, the
            // knight's jumps.
            for (int dr = -2; dr <= 2; ++dr)
                for (int dc = -2; dc <= 2; ++dc)
                    if (std::abs(dr) + std::abs(dc) == 3)
                        if (Cell* cell = CellAt(r + dr, c + dc); cell && isFree(cell)) mark(cell);
            break;
        case kBishop:
        case kQueen: {
            auto ray = [&](const int (&step)[2]) {
                for (Cell* cell = CellAt(r + step[0], c + step[1]); cell;
                     cell = CellAt(cell->row + step[0], cell->column + step[1])) {
                    // The cell is marked before the ray is stopped, so an enemy's cell is included
                    // as a capture.
                    if (isFree(cell)) mark(cell);
                    if (!cell->man) continue;
                    // An attack goes on through a king: the cell behind it is attacked too.
                    if (!(threatMode && cell->man->kind == kKing)) break;
                }
            };
            for (const auto& step : kChessDiagonals) ray(step);
            if (man.kind == kQueen)
                for (const auto& step : kChessStraights) ray(step);
            break;
        }
        case kKing:
            for (const auto& step : kChessKingSteps)
                if (Cell* cell = CellAt(r + step[0], c + step[1]); cell && isFree(cell)) mark(cell);
            break;
        default:
            break;
    }
}

void CChess::MarkPlayerThreats() {
    for (const std::unique_ptr<Man>& man : men)
        if (man->player) HighlightMoves(*man, true, kThreat);
}

// The opponent's counterpart of HighlightMoves. It takes a place and a kind instead of a man, so
// the search can ask about cells the man has not reached, and it returns the targets without
// touching any marks.
std::vector<CChess::Cell*> CChess::OpponentTargets(int r, int c, int kind) {
    std::vector<Cell*> out;
    auto isFree = [](const Cell* cell) { return !cell->man || cell->man->player; };
    switch (kind) {
        case kPawn: {
            // The opponent's pawns walk the other way, toward the last row, and step back by one
            // from there.
            const int ahead = r == kBoardSize - 1 ? -1 : 1;
            if (Cell* straight = CellAt(r + ahead, c); straight && !straight->man) out.push_back(straight);
            for (int side : {-1, 1})
                if (Cell* diagonal = CellAt(r + ahead, c + side); diagonal && diagonal->man && diagonal->man->player)
                    out.push_back(diagonal);
            break;
        }
        case kKnight:
            for (int row = 0; row < kBoardSize; ++row)
                for (int column = 0; column < kBoardSize; ++column) {
                    const int dr = std::abs(row - r), dc = std::abs(column - c);
                    if (dr < 3 && dc < 3 && dr + dc == 3)
                        if (Cell* cell = CellAt(row, column); cell && isFree(cell)) out.push_back(cell);
                }
            break;
        case kBishop:
        case kQueen: {
            auto ray = [&](int dr, int dc) {
                for (Cell* cell = CellAt(r + dr, c + dc); cell; cell = CellAt(cell->row + dr, cell->column + dc)) {
                    if (isFree(cell)) out.push_back(cell);
                    if (cell->man) break;
                }
            };
            for (const auto& step : kChessDiagonals) ray(step[0], step[1]);
            if (kind == kQueen)
                for (const auto& step : kChessStraights) ray(step[0], step[1]);
            break;
        }
        case kKing:
            for (const auto& step : kChessKingSteps)
                if (Cell* cell = CellAt(r + step[0], c + step[1]); cell && isFree(cell)) out.push_back(cell);
            break;
        default:
            break;
    }
    return out;
}

// Starts a search with an empty memo. Results of an earlier call cannot be kept: the key does not
// hold the kind, and the men and threats may have changed in between.
CChess::Found CChess::FindOpponentMove(int row, int column, int kind, int searchDepth, int divisor, bool& mate) {
    searchMemo.assign(static_cast<size_t>(kBoardSize * kBoardSize * (kDeepestSearch + 1)), Found{});
    searchKnown.assign(searchMemo.size(), false);
    return SearchFrom(row, column, kind, searchDepth, divisor, true, mate);
}

// Looks `a` further moves ahead for this one man on a board that stands still: nobody replies, and
// no man is really moved. A capture ends its line of search, while an empty cell is searched on
// from.
CChess::Found CChess::SearchFrom(int row, int column, int kind, int a, int divisor, bool top, bool& mate) {
    // Depth and cell are enough as a key, because the kind is fixed during one search and the
    // divisor follows from the depth. The top call stays out, since its extra penalties and the
    // check rule would not fit deeper results.
    const bool memo = rememberPositions && !top && a >= 0 && a <= kDeepestSearch && CellAt(row, column);
    const size_t key = memo ? static_cast<size_t>((a * kBoardSize + row) * kBoardSize + column) : 0;
    if (memo && searchKnown[key]) return searchMemo[key];
    Found best{nullptr, kChessNoScore};
    const float b = static_cast<float>(divisor);
    for (Cell* g : OpponentTargets(row, column, kind)) {
        float s = 0.0f;
        if (g->man) {
            s = static_cast<float>(g->man->kind) / b;
        } else {
            if (a > 0) {
                bool ownMate = false;
                const Found next = SearchFrom(g->row, g->column, kind, a - 1, divisor * 10, false, ownMate);
                if (next.cell) {
                    // The capture that the next move would make is counted with this level's
                    // divisor. With a depth of 2, taking a man of kind 3 scores 3 at once, 3 with
                    // the second move and 3 / 10 = 0.3 with the third.
                    s = next.cell->man && next.cell->man->player ? static_cast<float>(next.cell->man->kind) / b : 0.0f;
                    s = std::max(s, next.score);
                }
            }
            // Stepping onto an attacked empty cell costs the man's own kind, at any depth. The
            // further penalties apply to the move really about to be played.
            if (g->threat > 0.0f) s -= static_cast<float>(kind);
            if (top && g->threat > 0.0f) {
                s -= kChessTopThreatPenalty;
                if (kind == kKing) s -= kChessTopKingThreatPenalty;
            }
        }
        // Among equal scores the last target wins.
        if (s >= best.score) best = {g, s};
    }
    Cell* from = CellAt(row, column);
    // A king under attack gets 100 whatever its moves are worth, which normally lifts it above the
    // other men. Attacked empty cells have already lost the top penalties, so when even the best
    // cell is attacked, it is mate. The flag is only ever raised, so it survives the searches of
    // the other men.
    if (kind == kKing && top && from && from->threat > 0.0f) {
        best.score = kChessCheckedKingScore;
        if (best.cell && best.cell->threat > 0.0f) mate = true;
    }
    if (memo) {
        searchMemo[key] = best;
        searchKnown[key] = true;
    }
    return best;
}

// Clears the pointers to the man before the erase frees him. The caller's own pointer is dead
// afterwards.
void CChess::RemoveMan(Man* man) {
    for (std::vector<Cell>& row : board)
        for (Cell& cell : row)
            if (cell.man == man) cell.man = nullptr;
    if (selected == man) selected = nullptr;
    std::erase_if(men, [man](const std::unique_ptr<Man>& each) { return each.get() == man; });
}

// Used by both sides: `selected` and `target` carry the move over to the arrival step, which runs
// in a later update.
void CChess::StartMove(Man& man, Cell& to, int arrivedPhase) {
    selected = &man;
    target = &to;
    const engVector offset = *man.object->GetPosition() - *to.object->GetPosition();
    StartMoveTween(man.object, offset.x, offset.y, MoveMs(), 1, false, 0, kChessEasing,
                   MakePhaseListener(*this, arrivedPhase));
    phase = kMoving;
    // The old cell has to be found before row and column change. The target cell does not get the
    // man yet, so that the arrival can still see whom he takes.
    if (Cell* from = CellOf(man); from && from->man == &man) from->man = nullptr;
    man.row = to.row;
    man.column = to.column;
    UpdateManLayers();
}

void CChess::Win() {
    Solve();
    phase = kOver;
}

void CChess::PressCell(CWorldObject* object) {
    Cell* cell = nullptr;
    for (std::vector<Cell>& row : board)
        for (Cell& each : row)
            if (each.object == object) cell = &each;
    // `reachable` is set for the selected man's targets and wiped with the highlights, so other
    // cells ignore the press.
    if (!cell || !cell->reachable || !selected) return;
    Man& moving = *selected;
    ClearHighlights();
    StartMove(moving, *cell, kPlayerArrived);
}

void CChess::StepPlayerTurn(const PointerFrame& pointer) {
    if (!pointer.pressed || pointer.overInterface || !pointer.under) return;
    Man* man = ManOfObject(pointer.under);
    if (!man) {
        PressCell(pointer.under);
        return;
    }
    if (ISoundService* sounds = GetMediaServices().sound; sounds && !soundParams.value.empty())
        sounds->Play(soundParams.value, false, "m_SoundParam.m_Value.c_str()");
    if (man == selected) {
        selected = nullptr;
        ClearHighlights();
    } else if (man->player) {
        // The former selection's marks must go first, or its cells would stay reachable for the
        // new man.
        if (selected) ClearHighlights();
        selected = man;
        HighlightMoves(*man, false);
    } else if (Cell* cell = CellOf(*man)) {
        // A press on an opponent's man stands for a press on its cell: the capture.
        PressCell(cell->object);
    }
}

void CChess::StepPlayerArrived() {
    if (!selected || !target) {
        phase = kOpponentTurn;
        return;
    }
    if (Man* taken = target->man; taken && taken != selected) {
        // Taking the king ends the game at once, before the turn could pass to the opponent.
        if (taken->kind == kKing) {
            Win();
            return;
        }
        taken->object->SetState(kChessManCaptured, false);
        RemoveMan(taken);
    }
    // This has to follow RemoveMan, which empties the cell of the man taken.
    target->man = selected;
    phase = kOpponentTurn;
}

// Searches a move for each of the opponent's men, corrects its score by a trial on the board and
// picks one. The threats must be marked before the first search, which reads them.
CChess::Choice CChess::ChooseOpponentMove() {
    MarkPlayerThreats();
    struct Entry {
        float score;
        Man* man;
        Cell* cell;
    };
    std::vector<Entry> ordered;
    Man* captureMan = nullptr;
    Cell* captureCell = nullptr;
    bool mate = false;
    for (const std::unique_ptr<Man>& each : men) {
        if (each->player) continue;
        Man& p = *each;
        Cell* f = CellOf(p);
        const Found found = FindOpponentMove(p.row, p.column, p.kind, depth, 1, mate);
        Cell* c = found.cell;
        if (!c || !f) continue;
        float s = found.score;
        // The trial: the man leaves its cell (a king also lifts what it would take) and the
        // player's attacks are counted again.
        std::swap(c->threat, f->threat);
        // With the cell empty, the player's lines that this man was blocking run on, possibly as
        // far as his king.
        f->man = nullptr;
        Man* lifted = nullptr;
        // The player's own men hide whether their cell is covered. With the man lifted and the
        // mark at zero, a new mark on the cell means the king could be taken back there.
        if (p.kind == kKing && c->man) {
            lifted = c->man;
            c->man = nullptr;
            c->threat = 0.0f;
        }
        MarkPlayerThreats();
        if (p.kind != kKing) {
            for (const std::unique_ptr<Man>& king : men)
                if (!king->player && king->kind == kKing)
                    if (Cell* at = CellOf(*king); at && at->threat > 0.0f) s += kChessKingLeftAttacked;
        } else if (lifted && c->threat > 0.0f && c->threat < kChessThreatCap) {
            // Replaces the score outright, even the 100 of a king in check. At -500 it also falls
            // below the capture floor.
            s = kChessKingIntoAttack;
        }
        if (lifted) c->man = lifted;
        f->man = &p;
        std::swap(c->threat, f->threat);
        MarkPlayerThreats();
        // Remembers the capture of the highest kind. The comparison is strict, so of two captures
        // of the same kind the one found first stays.
        if (c->man && c->man->player && s > kChessCaptureFloor &&
            (!captureCell || !captureCell->man || captureCell->man->kind < c->man->kind)) {
            captureMan = &p;
            captureCell = c;
        }
        // Keeps the list ascending and puts a new entry behind its equals, so back() is the best
        // move and, in a tie, the one of the man examined last.
        const auto at = std::upper_bound(ordered.begin(), ordered.end(), s,
                                          [](float score, const Entry& entry) { return score < entry.score; });
        ordered.insert(at, Entry{s, &p, c});
    }
    Man* man = nullptr;
    Cell* to = nullptr;
    // A king's move goes first if it scored best, as it does when escaping from check. Otherwise a
    // capture is preferred even to a quiet move with a higher score, and the best quiet move comes
    // last.
    if (!ordered.empty() && ordered.back().man->kind == kKing) {
        man = ordered.back().man;
        to = ordered.back().cell;
    } else if (captureCell) {
        man = captureMan;
        to = captureCell;
    } else if (!ordered.empty()) {
        man = ordered.back().man;
        to = ordered.back().cell;
    }
    return Choice{man, to, mate};
}

void CChess::OpponentTurn() {
    const Choice choice = ChooseOpponentMove();
    if (choice.mate) {
        Win();
        return;
    }
    if (choice.man && choice.cell) StartMove(*choice.man, *choice.cell, kOpponentArrived);
}

void CChess::StepOpponentArrived() {
    if (!selected || !target) {
        phase = kPlayerTurn;
        return;
    }
    if (Man* taken = target->man; taken && taken != selected) {
        taken->object->SetState(kChessManCaptured, false);
        if (taken->kind == kKing) {
            // The game stays here until the result dialog's close starts it again (or it starts
            // again at once): a dialog closed without a result shows again.
            OnPlayerLost();
            return;
        }
        RemoveMan(taken);
    }
    // Marking only adds threats, so the old ones are wiped first; otherwise the king could seem
    // attacked by a mark left from the choice of the move.
    ClearHighlights();
    MarkPlayerThreats();
    target->man = selected;
    bool kingAttacked = false;
    // The opponent has just moved, so a king still attacked now can be taken next, and the game
    // counts as solved without that move.
    for (const std::unique_ptr<Man>& king : men)
        if (!king->player && king->kind == kKing)
            if (Cell* at = CellOf(*king); at && at->threat > 0.0f) kingAttacked = true;
    selected = nullptr;
    target = nullptr;
    // Won or not, the turn goes back to the player (a won game then ends by its solved flag).
    if (kingAttacked) Solve();
    phase = kPlayerTurn;
    // Wipes the threats again, so that the next choice of a move starts from unmarked cells.
    ClearHighlights();
}

void CChess::OnPlayerLost() { ShowResultDialogOrReinit(*this); }

void CChess::UpdateGame(float) {
    const PointerFrame pointer = ReadPointer();
    if (!InputGateOpen()) return;
    switch (phase) {
        case kPlayerTurn: StepPlayerTurn(pointer); break;
        case kPlayerArrived: StepPlayerArrived(); break;
        case kMoving:
            // Runs in every update of the move; the test for a playing sound makes it repeat one
            // after another instead of piling up.
            if (ISoundService* sounds = GetMediaServices().sound;
                sounds && !soundParams.value2.empty() && !sounds->IsPlayingName(soundParams.value2))
                sounds->Play(soundParams.value2, false, "m_SoundParam.m_Value2.c_str()");
            break;
        case kOpponentTurn: OpponentTurn(); break;
        case kOpponentArrived: StepOpponentArrived(); break;
        default: break;
    }
}
