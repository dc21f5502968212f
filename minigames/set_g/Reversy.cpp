/*
 * Plays Reversi between the pointer and the computer on a board read from the description. m_Cells
 * holds the cells in board order, and m_Moves maps an empty cell where the side to move may play
 * to the set of cells that move turns. A turn scans the board, marks the moves found on the cells,
 * waits for a click or a timer, makes the move, counts and hands over through m_nState, which
 * Update steps once a frame. Marks share the state field with the pieces, so they have to be
 * cleared before the next scan.
 */
#include "minigames/set_g/Reversy.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/DebugDraw.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/text/Utf8.h"
#include "engine/util/StringSplit.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/SavedStateText.h"
#include "gui/TextBox.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kReversyLeftButton = 1;
const char* const kReversyStateRoot = "Serialize";
// Limits the computer's moves in a self-played game: ChooseMove passes over a move that turns this
// many cells or more.
constexpr size_t kReversySelfPlayMost = 100;
// The eight walks of a scan: north, north-east, east, south-east, south, south-west, west, north-west.
constexpr int kReversyWalks[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

std::string ReversyWithoutSpace(const std::string& text) {
    std::string out;
    // The cast matters where char is signed: isspace is undefined for the negative values that
    // bytes from 128 up would give.
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    return out;
}

// The text's pieces at "|" (empty ones dropped), each cut at ",".
std::vector<std::vector<std::string>> ReversyPieces(const std::string& text) {
    std::vector<std::vector<std::string>> pieces;
    std::vector<std::string> parts;
    // White space goes first, so a part of blanks counts as empty and takes no place: "10,20|
    // |50,20" gives two pieces.
    SplitString(parts, ReversyWithoutSpace(text), "|");
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        std::vector<std::string> numbers;
        SplitString(numbers, part, ",");
        pieces.push_back(std::move(numbers));
    }
    return pieces;
}

// Text without leading digits reads as 0 and "12a" as 12. The clamp keeps the value within int
// where long is wider: "5000000" becomes 1000000.
int ReversyInt(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, -1000000, 1000000));
}

bool ReversyIsPiece(int state) { return state == CReversy::kPlayer || state == CReversy::kComputer; }
}  // namespace

CReversy::CReversy() = default;
CReversy::~CReversy() { SetHintButtonState(0); }

bool CReversy::Init() { return TemplateGameInit(*this); }

bool CReversy::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- the board ----

void CReversy::BuildCells() {
    for (size_t row = 0; row < words.strings.size(); ++row) {
        const std::vector<std::vector<std::string>> pieces = ReversyPieces(words.strings[row]);
        for (size_t column = 0; column < pieces.size(); ++column) {
            // A piece with fewer than two numbers makes no cell but still uses up its column:
            // "10,20|x|50,20" gives columns 0 and 2, and a scan stops at the hole between them.
            if (pieces[column].size() < 2) continue;
            if (m_Cells.size() >= kMostCells) {
                NoteBadData("a board of more than 1024 cells keeps its first 1024");
                return;
            }
            ReversyCell cell;
            cell.column = static_cast<int>(column);
            cell.row = static_cast<int>(row);
            cell.x = NumberOf(pieces[column][0]);
            cell.y = NumberOf(pieces[column][1]);
            // The size before push_back is the index the new cell is about to get. Cells go in row
            // by row, so a higher index means a later row, or a later column of the same row;
            // ChooseMove builds on this order.
            m_CellIndex.emplace(std::make_pair(cell.column, cell.row), static_cast<int>(m_Cells.size()));
            m_Cells.push_back(cell);
        }
    }
}

// Gives -1 for a hole as well as for a place off the board. That ends a walk in ScanFromPiece and
// drops a start piece set outside.
int CReversy::CellAt(int column, int row) const {
    const auto found = m_CellIndex.find({column, row});
    return found == m_CellIndex.end() ? -1 : found->second;
}

// Empties the cells first, move marks included, so it also serves Reset in mid-game. A cell named
// in two texts keeps the later piece.
void CReversy::PlaceStartPieces() {
    for (ReversyCell& cell : m_Cells) cell.state = kEmpty;
    for (size_t k = 0; k < words.random_objects.size(); ++k)
        for (const std::vector<std::string>& piece : ReversyPieces(words.random_objects[k])) {
            if (piece.size() < 2) continue;
            const int cell = CellAt(ReversyInt(piece[0]), ReversyInt(piece[1]));
            if (cell >= 0) m_Cells[static_cast<size_t>(cell)].state = k == 0 ? kPlayer : kComputer;
        }
}

// Move marks count for neither side. CheckGameEnd judges by these stored totals, not by the cells.
void CReversy::CountPieces() {
    m_nPlayerCount = m_nComputerCount = 0;
    for (const ReversyCell& cell : m_Cells) {
        m_nPlayerCount += cell.state == kPlayer;
        m_nComputerCount += cell.state == kComputer;
    }
}

// Leaves m_Moves alone. The self-played steps rely on this: they hide the marks and still choose
// from the table.
void CReversy::ClearMoveIndicators() {
    for (ReversyCell& cell : m_Cells)
        if (cell.state == kPlayerMove || cell.state == kComputerMove) cell.state = kEmpty;
}

int CReversy::FindCellAtPoint(const engVector& point) const {
    const float radius = Finite(words.divide_min_lim);
    const engVector shift{Finite(words.gun_delta_pos_kernel.x), Finite(words.gun_delta_pos_kernel.y)};
    int found = -1;
    for (size_t i = 0; i < m_Cells.size(); ++i) {
        // The shift is added to the difference, so it moves the pick centre the other way: a cell
        // drawn at x 100 with a shift of 5 is picked around x 95.
        const engVector d = point - (engVector{m_Cells[i].x, m_Cells[i].y} + m_vFieldOrigin) + shift;
        if (d.Length() <= radius) found = static_cast<int>(i);
    }
    return found;
}

// Walks in eight directions and gathers in `run` the opposing cells passed since the last own
// piece. At an empty cell the run joins that cell's set, merged with what other pieces and
// directions found. With own pieces O and opposing X in cells 0 to 4 as O X O X and empty, the
// walk east from 0 gives m_Moves[4] = {3}, because the own piece at 2 clears the run.
void CReversy::ScanFromPiece(int origin) {
    const ReversyCell& from = m_Cells[static_cast<size_t>(origin)];
    const int other = from.state == kPlayer ? kComputer : kPlayer;
    for (const auto& walk : kReversyWalks) {
        std::set<int> run;
        int column = from.column, row = from.row;
        // A walk steps onto a new cell each time, so it ends within the board's size.
        for (size_t steps = 0; steps <= m_Cells.size(); ++steps) {
            column += walk[0];
            row += walk[1];
            const int next = CellAt(column, row);
            if (next < 0) break;
            // A marked cell fits none of the three cases below and would be stepped over as if it
            // were not there, so marks have to be gone before a scan.
            const int state = m_Cells[static_cast<size_t>(next)].state;
            if (state == from.state) {
                run.clear();
            } else if (state == other) {
                run.insert(next);
            } else if (state == kEmpty) {
                if (!run.empty()) m_Moves[next].insert(run.begin(), run.end());
                break;
            }
        }
    }
}

void CReversy::CollectMoves(int side) {
    m_Moves.clear();
    for (size_t i = 0; i < m_Cells.size(); ++i)
        if (m_Cells[i].state == side) ScanFromPiece(static_cast<int>(i));
}

void CReversy::ShowLegalMoves(int side) {
    // The whole table is built before a cell is marked; a mark set midway would hide an empty cell
    // from the later scans.
    CollectMoves(side);
    for (const auto& [cell, turned] : m_Moves) m_Cells[static_cast<size_t>(cell)].state = side == kPlayer ? kPlayerMove : kComputerMove;
}

void CReversy::BeginPlayerTurn() {
    ClearMoveIndicators();
    m_Moves.clear();
    ShowLegalMoves(kPlayer);
    // Set before CheckGameEnd, so that a win or a loss found there replaces it.
    m_nState = kPlayerTurn;
    CheckGameEnd();
}

// Judges the table collected last, so ShowLegalMoves has to run first. A draw, such as 32 to 32,
// goes to the player.
void CReversy::CheckGameEnd() {
    if (!m_Moves.empty()) return;
    if (m_nPlayerCount >= m_nComputerCount || m_bSelfPlay) {
        // A self-played game ends solved whatever the counts: its loss would reset the board and
        // drop the skip.
        m_nState = kWon;
        m_fEndDelay = 1.5f;
        return;
    }
    PlayDataSound(words.back_translate_4, "m_srAnimTranslate4");
    FindDialogOnce(m_pLoseDialog, words.fire_anim, CallListenerReset);
    if (m_pLoseDialog) {
        ShowFoundDialogOrReset(m_pLoseDialog);
        m_nState = kLoseDialog;
    } else if (m_bInReset) {
        // Reset itself gets here through BeginPlayerTurn, so resetting again from a lost start
        // would recurse without end.
        NoteBadData("the start position is lost at once; the board waits");
    } else {
        Reset();
    }
}

// Goes through the ordered table from its end, so the highest cell index wins however few pieces
// it turns: of moves at 3, 17 and 42 it takes 42. SIZE_MAX sets no practical limit.
int CReversy::ChooseMove(size_t most) const {
    for (auto it = m_Moves.rbegin(); it != m_Moves.rend(); ++it)
        if (!it->second.empty() && it->second.size() < most) return it->first;
    return -1;
}

// Needs m_Moves as collected for the side that plays, so call it before the table is cleared or
// rebuilt. A cell without an entry takes the piece and turns nothing.
void CReversy::MakeMove(int cell, int side) {
    const auto found = m_Moves.find(cell);
    m_Cells[static_cast<size_t>(cell)].state = side;
    if (found == m_Moves.end()) return;
    for (int turned : found->second) m_Cells[static_cast<size_t>(turned)].state = side;
}

// ---- set-up and state ----

std::unique_ptr<CTextBox> CReversy::MakeCounter(const std::string& font, const engVector& size, const engVector& at) {
    // No font means no counter; DrawBoard tests for the null pointer.
    if (font.empty()) return nullptr;
    auto counter = std::make_unique<CTextBox>();
    counter->SetStyle("TS_ALIGNHCENTER | TS_ALIGNVCENTER");
    counter->SetFont(font);
    counter->layoutBounds.right = counter->bounds.right = static_cast<int>(Finite(size.x));
    counter->layoutBounds.bottom = counter->bounds.bottom = static_cast<int>(Finite(size.y));
    counter->SetPosition(Finite(at.x), Finite(at.y));
    return counter;
}

bool CReversy::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The board is built once, since a second read would append the same cells again.
    if (m_Cells.empty()) BuildCells();
    PlaceStartPieces();
    // The state values of a cell double as the "mutex" numbers of the sprites that show them.
    m_pSptPlayer = FindSpriteByMutex(kPlayer);
    m_pSptPlayerMove = FindSpriteByMutex(kPlayerMove);
    m_pSptComputer = FindSpriteByMutex(kComputer);
    m_pSptComputerMove = FindSpriteByMutex(kComputerMove);
    FindDialogOnce(m_pLoseDialog, words.fire_anim, CallListenerReset);
    if (!m_pPlayerCounter) m_pPlayerCounter = MakeCounter(words.gun_anim, words.fire_position, words.arroy_pos);
    if (!m_pComputerCounter) m_pComputerCounter = MakeCounter(words.trap_anim, words.steam_position, words.gun_delta_pos);
    StampGate();
    return read;
}

void CReversy::Reset() {
    m_bSelfPlay = false;
    // Held up during BeginPlayerTurn, whose end check could otherwise start another Reset.
    m_bInReset = true;
    PlaceStartPieces();
    BeginPlayerTurn();
    m_bInReset = false;
    m_nPlayerCount = m_nComputerCount = 0;
    m_nState = kPlayerTurn;
}

bool CReversy::Skip() {
    if (!words.show_skip) return true;
    // The self-played game starts from the start position, not the present one. Reset clears
    // m_bSelfPlay and gives the turn to the player, so the fields below are set after it. The
    // first StepSelfPlayer chooses from the table Reset has built.
    Reset();
    m_bSelfPlay = true;
    m_fTimer = 0.5f;
    m_nState = kSelfPlayer;
    return false;
}

std::optional<std::string> CReversy::SaveState() {
    TSerializeIntArray state;
    state.int_array.push_back(m_nState == kComputerReply ? 1 : 0);
    // Marks are written as 0, since they follow from the pieces and are worked out again. On the
    // player's turn, a player's piece, a computer's piece and a marked cell give 0, 1, 10, 0.
    for (const ReversyCell& cell : m_Cells) state.int_array.push_back(ReversyIsPiece(cell.state) ? cell.state : 0);
    return SaveObjectToXmlString(state, kReversyStateRoot);
}

bool CReversy::LoadState(const char* text) {
    TSerializeIntArray state;
    if (!ReadSavedState(state, text)) return false;
    const std::vector<int>& items = state.int_array;
    if (items.empty()) return true;
    // Item 0 is the turn flag, so cell k reads item k + 1. A short list leaves the remaining cells
    // as they are, surplus items are ignored, and a value other than 1 or 10 empties the cell.
    for (size_t k = 0; k < m_Cells.size() && k + 1 < items.size(); ++k) {
        const int value = items[k + 1];
        m_Cells[k].state = ReversyIsPiece(value) ? value : kEmpty;
    }
    // Counted first, because BeginPlayerTurn ends in a check that compares the totals.
    CountPieces();
    if (items[0] == 0) {
        BeginPlayerTurn();
        return true;
    }
    m_fTimer = 1.0f;
    ShowLegalMoves(kComputer);
    CountPieces();
    CheckGameEnd();
    m_nState = kComputerReply;
    return true;
}

// ---- the frame ----

void CReversy::StepPlayerTurn(bool released, const engVector& pointer) {
    const int under = FindCellAtPoint(pointer);
    // Rewriting the whole board each time also takes the hover off the cell the pointer has left.
    for (size_t i = 0; i < m_Cells.size(); ++i) m_Cells[i].hover = static_cast<int>(i) == under ? 2 : 1;
    if (under < 0) return;
    ReversyCell& cell = m_Cells[static_cast<size_t>(under)];
    if (cell.state == kEmpty) {
        if (released) PlayDataSound(words.back_translate_3, "m_srAnimTranslate3");
        return;
    }
    if (cell.state != kPlayerMove) return;
    ShowCursorKind(kHandCursor);
    if (!released) return;
    PlayDataSound(words.back_translate_1, "m_srAnimTranslate1");
    // The move reads its turned cells from the table, so it comes before the clear. The marks then
    // go before the computer's scan, which would step over them.
    MakeMove(under, kPlayer);
    m_Moves.clear();
    ClearMoveIndicators();
    m_fTimer = 1.0f;
    ShowLegalMoves(kComputer);
    CountPieces();
    CheckGameEnd();
    m_nState = kComputerReply;
}

// Chooses from the table collected when the computer's turn was set up. With no entry nothing is
// placed, and BeginPlayerTurn still runs.
void CReversy::StepComputerReply(float dt) {
    m_fTimer -= dt;
    if (!(m_fTimer < 0.0f)) return;
    if (const int move = ChooseMove(SIZE_MAX); move >= 0) {
        PlayDataSound(words.back_translate_2, "m_srAnimTranslate2");
        MakeMove(move, kComputer);
    }
    ClearMoveIndicators();
    CountPieces();
    BeginPlayerTurn();
}

void CReversy::StepSelfPlayer(float dt) {
    m_fTimer -= dt;
    if (!(m_fTimer < 0.0f)) return;
    if (const int move = ChooseMove(SIZE_MAX); move >= 0) {
        PlayDataSound(words.back_translate_1, "m_srAnimTranslate1");
        MakeMove(move, kPlayer);
    }
    m_Moves.clear();
    ClearMoveIndicators();
    m_fTimer = 0.1f;
    ShowLegalMoves(kComputer);
    CountPieces();
    CheckGameEnd();
    // Hides the marks so that self-play shows pieces alone; m_Moves keeps the computer's moves for
    // StepSelfComputer.
    ClearMoveIndicators();
    // A win set by CheckGameEnd has to stand here, or self-play would run on.
    if (m_nState != kWon) m_nState = kSelfComputer;
}

void CReversy::StepSelfComputer(float dt) {
    m_fTimer -= dt;
    if (!(m_fTimer < 0.0f)) return;
    if (const int move = ChooseMove(kReversySelfPlayMost); move >= 0) {
        PlayDataSound(words.back_translate_2, "m_srAnimTranslate2");
        MakeMove(move, kComputer);
    }
    ClearMoveIndicators();
    CountPieces();
    BeginPlayerTurn();
    ClearMoveIndicators();
    m_fTimer = 0.1f;
    // Replaces what BeginPlayerTurn decided, so a player without a move passes: the next
    // StepSelfPlayer places nothing and looks up the computer's moves again.
    m_nState = kSelfPlayer;
}

void CReversy::Update(float dt) {
    // A negative, infinite or NaN step counts as 0 and cannot upset the timers.
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    if (!m_bGateOpened) {
        if (!InputGateOpen(kInputGateMs + 1)) return;
        m_bGateOpened = true;
        // A skip asked before the gate opened keeps its self-played game.
        if (!m_bSelfPlay) BeginPlayerTurn();
    }
    if (ModalDialogStops()) return;
    LocationHost& host = GetLocationHost();
    switch (m_nState) {
        case kPlayerTurn: {
            engVector pointer;
            host.PointerPosition(&pointer.x, &pointer.y);
            StepPlayerTurn(host.KeyWentUp(kReversyLeftButton), pointer);
            break;
        }
        case kComputerReply: StepComputerReply(dt); break;
        case kSelfPlayer: StepSelfPlayer(dt); break;
        case kSelfComputer: StepSelfComputer(dt); break;
        // The final board stays on view until the delay set in CheckGameEnd runs out.
        case kWon:
            m_fEndDelay -= dt;
            if (m_fEndDelay < 0.0f) completeFlag = true;
            break;
        // kLoseDialog has no step of its own, so the board stands still until another state is
        // set, as Reset does.
        default: break;
    }
}

// ---- drawing ----

void CReversy::DrawBoard() {
    const uint32_t colour = DrawColour();
    for (const ReversyCell& cell : m_Cells) {
        const TSpriteStates* sprite = cell.state == kPlayer         ? m_pSptPlayer
                                      : cell.state == kPlayerMove   ? m_pSptPlayerMove
                                      : cell.state == kComputer     ? m_pSptComputer
                                      : cell.state == kComputerMove ? m_pSptComputerMove
                                                                    : nullptr;
        if (!sprite) continue;
        const std::vector<Sprite*>& images = sprite->m_vImages[TSpriteStates::kStatesList];
        // Image 2 is the look under the pointer. A move sprite with fewer than three images is not
        // drawn while it is pointed at.
        const size_t index = cell.state == kPlayerMove && cell.hover == 2 ? 2 : 0;
        if (index >= images.size() || !images[index]) continue;
        const engVector at = engVector{cell.x, cell.y} + m_vFieldOrigin;
        RenderSprite(images[index], at.x, at.y, sprite->m_fAngle, 1.0f, 1.0f, &colour);
    }
    if (m_pPlayerCounter) {
        m_pPlayerCounter->SetText(ToWide(std::to_string(m_nPlayerCount)));
        m_pPlayerCounter->Render();
    }
    if (m_pComputerCounter) {
        m_pComputerCounter->SetText(ToWide(std::to_string(m_nComputerCount)));
        m_pComputerCounter->Render();
    }
}

void CReversy::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        // The board goes in just before this sprite's own image, so it lies above the sprites
        // listed earlier and below this one and the later ones. Without such a record neither
        // pieces nor counters appear.
        if (sprite.mutex == kLayerMutex) DrawBoard();
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (images.empty() || !images[0]) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    }
}
