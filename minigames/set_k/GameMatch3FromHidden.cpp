/*
 * Sets up, saves and restores a match-three board played over a search scene, and finishes that
 * scene when the board goes away complete. The description is read first, then its sprite records
 * are sorted by role, then the cells are filled, since pieces refer to their kinds by place in the
 * sorted list. The same place goes into the saved text beside each cell's mark. A restore brings
 * the marks into line with the finds still open in the scene, replaces ready-made runs and only
 * then decides between idle and solved. Pieces hold animation and particle ids, which must be
 * released before a piece is cleared.
 */
#include "minigames/set_k/GameMatch3FromHidden.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/CoreEngine.h"
#include "core/CoreLog.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "data/LocationRecords.h"
#include "data/StateRecords.h"
#include "data/Vocabulary.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "game/BaseGame.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/FieldMiniGame.h"
#include "gui/BaseGui.h"
#include "gui/BitmapFontText.h"
#include "gui/GuiHost.h"
#include "gui/ListBox.h"
#include "hud/inventory/MultiElement.h"
#include "minigames/set_k/HelperGameLinks.h"
#include "minigames/shared/SharedBodies.h"
#include "player/ProfileQueries.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {
constexpr const char* kMatch3HiddenRoot = "Serialize";
// Limits the random draws for one piece, so that asking for a class no kind has still ends.
constexpr int kMatch3HiddenDraws = 1000;
constexpr int kMatch3HiddenReadyPasses = 100;
// Limits the random picks of RelinkMarks, which may keep hitting cells that are already in the
// wanted state.
constexpr int kMatch3HiddenMarkDraws = 100000;
constexpr int kMatch3HiddenButtonPressed = 1;

// The one-digit value at character 2i of a board text, as atoi reads it; `fallback` past its end.
int Match3HiddenDigitAt(const std::string& text, size_t cell, int fallback) {
    // Each cell takes a digit and one separator: in "1 0 2" cell 2 starts at character 4 and reads
    // 2.
    const size_t at = 2 * cell;
    return at < text.size() ? std::atoi(text.c_str() + at) : fallback;
}
}  // namespace

float CGameMatch3FromHidden::s_fPieceSpeed = 1.0f;
int CGameMatch3FromHidden::s_nLastHoverCell = -1;
bool CGameMatch3FromHidden::s_bSwapBack = false;

CGameMatch3FromHidden::CGameMatch3FromHidden() = default;

CGameMatch3FromHidden::~CGameMatch3FromHidden() {
    SetHintButtonState(0);
    IAnimationService* animations = GetMediaServices().animations;
    if (animations) animations->ReleaseAnimation(m_nHintAnim, true);
    // Decided while the board still exists; the scene itself is finished further down, after the
    // toolbar is enabled again. A board left incomplete leaves the scene as it is.
    const bool finishScene = m_pLinkedGame && GetIsComplete();
    DestroyEverything();
    // The cell last under the pointer goes with the board: every cell of the next board is new.
    s_nLastHoverCell = -1;
    if (m_pHelpButton) m_pHelpButton->SetVisible(false);
    RestoreHelperSwitchButtons("ButtonSwitchToHelperMatch3");
    if (CBaseGui* toolbar = HelperToolbarPanel()) toolbar->SetEnable(true);
    if (finishScene) FinishLinkedScene();
    m_LightPanel.DestroyEmitters();
}

// Needs a linked scene; the destructor checks for one before the call.
void CGameMatch3FromHidden::FinishLinkedScene() {
    CFindObject& scene = *m_pLinkedGame;
    scene.SetFinished(true);
    if (CBaseListBox* box = scene.findListBox) {
        scene.PlayToEnd();
        scene.CompleteFindList();
        box->ClearItems();
        // From the last item down, so a removal does not shift the indexes still to come.
        for (int index = box->GetItemCount() - 1; index >= 0; --index) box->RemoveItem(index);
    }
    const TGame* desc = scene.GetDescription();
    if (desc && (desc->game_type == 43 || desc->game_type == 157))
        if (auto* panel = dynamic_cast<CMultiElement*>(HelperInventoryPanel())) panel->Clear();
    scene.FinishAllFlights();
}

void CGameMatch3FromHidden::DestroyEverything() {
    IAnimationService* animations = GetMediaServices().animations;
    IParticleService* particles = GetMediaServices().particles;
    for (auto& cell : m_vCells) {
        // The clearing animation belongs to the cell and not to its piece, so ResetCell does not
        // release it.
        if (animations) animations->ReleaseAnimation(cell->m_nClearAnim, true);
        ResetCell(cell.get());
    }
    m_vCells.clear();
    m_setMatched.clear();
    m_setLanded.clear();
    // These point at cells owned by the vector just emptied.
    m_pFirstCell = m_pSecondCell = m_pHintCell1 = m_pHintCell2 = m_pPressedCell = nullptr;
    if (particles) {
        for (int& emitter : m_lstMatchParticles) particles->DestroyEmitter(emitter);
        if (m_hBonusButtonParticle >= 0) particles->DestroyEmitter(m_hBonusButtonParticle);
    }
    m_lstMatchParticles.clear();
    m_hBonusButtonParticle = -1;
}

// ---- piece blocks ----

void TMatch3Piece::Clear() {
    // Only forgets the ids. Animations and emitters must have been released before, as ResetCell
    // does, or nothing is left to release them by.
    m_nAnim = {-1, -1, -1, -1};
    m_pSprite = nullptr;
    m_bMoving = false;
    m_nKind = -1;
    m_vPos = m_vTarget = engVector();
    m_fIdleTime = 0.0f;
    Engine* engine = GetCoreEngine();
    // Drawn anew at each clearing, so the pieces get different intervals; without an engine it is
    // always 30.
    m_fIdleInterval = engine ? engine->Random_Float(30.0f, 60.0f) : 30.0f;
    m_nBonus = 0;
    m_hBonusParticle = -1;
}

// Gives the piece a bonus and its particle effect. The old emitter goes first whatever the new
// kind is, so a piece holds at most one. The answer is false when the game has no look for the
// kind; a look without an effect still counts as success.
bool TMatch3Piece::SetBonus(int kind, CGameMatch3FromHidden& game) {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_hBonusParticle >= 0) particles->DestroyEmitter(m_hBonusParticle);
    m_hBonusParticle = -1;
    if (kind == CGameMatch3FromHidden::kBonusNone) {
        m_nBonus = 0;
        return true;
    }
    TSpriteStates* look = game.BonusLook(kind);
    if (!look) return false;
    m_nBonus = kind;
    if (particles && !look->particle_fx.empty()) {
        m_hBonusParticle = particles->CreateEmitter(look->particle_fx);
        if (m_hBonusParticle >= 0) {
            // Placed at the piece before it is started.
            particles->SetEmitterPosition(m_hBonusParticle, m_vPos.x, m_vPos.y, true);
            particles->StartEmitter(m_hBonusParticle);
        }
    }
    return true;
}

// ---- set-up ----

bool CGameMatch3FromHidden::Init() {
    CFieldMiniGame::Init();
    m_pHelpButton = GetGuiHost().FindGuiObject("ButtonHelperGameHelp");
    // The help button is optional: set-up succeeds without it.
    if (!m_pHelpButton) return true;
    if (!words.points.empty()) m_pHelpButton->SetPosition(words.points[0].x, words.points[0].y);
    m_pHelpButton->SetVisible(true);
    // The handler captures nothing, so it holds no pointer to this game.
    GetEventManager().AddListener(0, kMatch3HiddenButtonPressed, reinterpret_cast<EventSender>(m_pHelpButton), 0,
                                  [](uintptr_t, uintptr_t) { OpenHelperGameHelp("spt_match3"); }, true);
    return true;
}

bool CGameMatch3FromHidden::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// Works in a fixed order: the base read fills the words, these give the grid and cell sizes, and
// only then can BuildBoard place cells. What depends on the sprite records is derived again at
// each read.
bool CGameMatch3FromHidden::InitFromDescription(const std::string& fileName) {
    // A description read again makes new sprite records: the board stays, its pieces find their
    // kinds among the new records.
    m_pSelectedBonusButton = nullptr;
    m_LightPanel.DestroyEmitters();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The board works for the search it is played over, named as its helper game or not.
    m_pLinkedGame = CurrentSearchScene();
    const TGame* own = GetDescription();
    // A free-play game has no search to serve: marks are then not matched to finds, and no scene
    // is finished at the end.
    if (own && own->free_play_game) m_pLinkedGame = nullptr;
    columns = CountOf(words.width, kMostGridSide);
    rows = CountOf(words.height, kMostGridSide);
    cellWidth = Finite(static_cast<float>(words.width_segment));
    cellHeight = Finite(static_cast<float>(words.height_segment));
    // mend: "max_count" 0 reads as 4, and so does one below 0: as written such a count stays, and the
    // lamps' count taken modulo it as an unsigned number would light lamps some four thousand million
    // times at every start.
    m_nMaxCount = words.max_count > 0 ? words.max_count : 4;
    BuildBoard();
    const float step = Finite(words.step);
    // The speed is class-wide: a description without a positive "step" plays at the speed last
    // set, at first 1.
    if (step > 0.0f) s_fPieceSpeed = step;
    StampGate();
    m_pDynamicBorderSprite = words.dynamic_border_spt.empty()
                                 ? nullptr
                                 : GetWorldObjectRegistry().GetLocationSprite(words.dynamic_border_spt);
    if (IAnimationService* animations = GetMediaServices().animations) {
        // The hint animation of an earlier read is released before its id is overwritten.
        animations->ReleaseAnimation(m_nHintAnim, true);
        m_nHintAnim = words.hint_anim.empty() ? -1 : animations->CreateAnimation(words.hint_anim);
    }
    const float delay = Finite(words.min_time_limit);
    if (delay != 0.0f) m_fHintDelay = delay;
    const float plays = Finite(words.max_time_limit);
    // Cut to a whole number: 2.7 gives 2 plays, while 0.4 counts as not given and leaves the limit
    // as it was.
    if (static_cast<int>(plays) != 0) m_nHintMaxPlays = static_cast<int>(plays);
    m_LightPanel.Reset();
    if (CBaseGui* toolbar = HelperToolbarPanel()) toolbar->SetEnable(false);
    m_pCounterFont = words.back_fx.empty() ? nullptr : ::GetFont(words.back_fx.c_str());
    m_vCounterTexts.clear();
    // Walks the records in the same order and with the same test as SortRecords, so text i belongs
    // to bonus button i.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kBonusButtonMutex)
            m_vCounterTexts.push_back({std::make_unique<CBitmapFontText>(m_pCounterFont, std::wstring()), {}});
    return read;
}

// Fills an empty board, or keeps an existing one and only points its pieces at the new records.
// Kept pieces are found by kind number, so a number past the new list leaves the piece without a
// sprite.
void CGameMatch3FromHidden::BuildBoard() {
    if (!m_vCells.empty()) {
        SortRecords();
        for (auto& cell : m_vCells) {
            const int kind = cell->m_Piece.m_nKind;
            cell->m_Piece.m_pSprite =
                kind >= 0 && static_cast<size_t>(kind) < m_vPieceKinds.size() ? m_vPieceKinds[static_cast<size_t>(kind)] : nullptr;
        }
        RefreshBonusButtons();
        return;
    }
    SortRecords();
    const engVector origin = BoardOrigin();
    const size_t count = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    for (size_t i = 0; i < count; ++i) {
        auto cell = std::make_unique<TMatch3Cell>();
        cell->m_Piece.Clear();
        // Cells run row by row: with 5 columns and cells of 40 by 40, cell 7 is column 2, row 1,
        // and lies 80 right of and 40 below the origin.
        cell->m_vHome = {origin.x + static_cast<float>(i % static_cast<size_t>(columns)) * cellWidth,
                         origin.y + static_cast<float>(i / static_cast<size_t>(columns)) * cellHeight};
        // The digit is a piece class, that is the "mutex" of a kind. A board text that is too
        // short gives class 1, while missing backs and hits read as 0.
        AssignRandomPiece(cell.get(), Match3HiddenDigitAt(words.words, i, 1));
        cell->m_nBack = cell->m_nSavedBack = Match3HiddenDigitAt(words.matrix_fill, i, 0);
        cell->m_nHitsNeeded = Match3HiddenDigitAt(words.iterations_matrix, i, 0);
        cell->m_Piece.m_vPos = cell->m_vHome;
        m_vCells.push_back(std::move(cell));
    }
    for (const TSpecialCounter& counter : words.special_counters_pos) {
        // With 5 columns, x 2 and y 1 name cell 7; an index off the board is skipped.
        const long index = static_cast<long>(counter.y) * columns + counter.x;
        if (index < 0 || index >= static_cast<long>(m_vCells.size())) continue;
        TSpriteStates* record = FindSpriteByMutex(std::atoi(counter.type_name.c_str()));
        // A type name that is not a number reads as 0 and is skipped here.
        if (!record || record->mutex == 0) continue;
        TMatch3Cell* cell = m_vCells[static_cast<size_t>(index)].get();
        // Releases what the random piece drawn above had created. It also clears the position,
        // which is therefore set again below.
        ResetCell(cell);
        cell->m_Piece.m_pSprite = record;
        // The fixed piece takes its record's place in the kind list, so a save keeps it.
        auto kind = std::find(m_vPieceKinds.begin(), m_vPieceKinds.end(), record);
        // The list holds records of "mutex" 1 to 3; a record of another number gets kind -1 and
        // would come back from a save as an empty cell.
        cell->m_Piece.m_nKind = kind == m_vPieceKinds.end() ? -1 : static_cast<int>(kind - m_vPieceKinds.begin());
        cell->m_Piece.m_vPos = cell->m_vHome;
    }
    RefreshBonusButtons();
}

// Collects pointers into the description's sprite list, so it has to run after each read. The
// order of the kind list matters: a piece's kind number, on the board and in a save, is its place
// there.
void CGameMatch3FromHidden::SortRecords() {
    m_vPieceKinds.clear();
    m_vBonusButtons.clear();
    m_LightPanel.m_vLamps.clear();
    m_pBackGroundCellSprite = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex >= 1 && sprite.mutex <= 3) m_vPieceKinds.push_back(&sprite);
        if (sprite.mutex == kCellBackMutex) m_pBackGroundCellSprite = &sprite;
        if (sprite.mutex == kLampMutex) m_LightPanel.m_vLamps.push_back(&sprite);
        if (sprite.mutex == kBonusButtonMutex) m_vBonusButtons.push_back(&sprite);
    }
}

engVector CGameMatch3FromHidden::BoardOrigin() const {
    return m_vFieldOrigin + (words.border_local_position + words.dynamic_border_local_position);
}

// ---- cells ----

TMatch3Cell* CGameMatch3FromHidden::CellAtPoint(const engVector& p) {
    const engVector o = BoardOrigin();
    // Tested before the divisions below.
    if (cellWidth <= 0.0f || cellHeight <= 0.0f) return nullptr;
    // The right and bottom edges lie outside, so neighbouring cells do not share a border point.
    if (p.x < o.x || p.y < o.y || p.x >= o.x + cellWidth * static_cast<float>(columns) ||
        p.y >= o.y + cellHeight * static_cast<float>(rows))
        return nullptr;
    const int column = static_cast<int>((p.x - o.x) / cellWidth);
    const int row = static_cast<int>((p.y - o.y) / cellHeight);
    // With cells 40 wide, 85 from the left is column 2. The limit catches a quotient that rounds
    // up to the column or row count right at the far edge.
    return CellAt(std::min(column, columns - 1), std::min(row, rows - 1));
}

TMatch3Cell* CGameMatch3FromHidden::CellAt(int column, int row) {
    if (column < 0 || column >= columns || row < 0 || row >= rows) return nullptr;
    const size_t index = static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
    // A kept board may have fewer cells than the grid size of a newer description, so the index is
    // tested as well.
    return index < m_vCells.size() ? m_vCells[index].get() : nullptr;
}

int CGameMatch3FromHidden::IndexOf(const TMatch3Cell* cell) const {
    if (!cell) return -1;
    for (size_t i = 0; i < m_vCells.size(); ++i)
        if (m_vCells[i].get() == cell) return static_cast<int>(i);
    return -1;
}

engVector CGameMatch3FromHidden::CellCoords(const TMatch3Cell* cell) const {
    const int index = IndexOf(cell);
    // Coordinates that stand for no cell, for a null or foreign pointer. With 5 columns, index 7
    // gives 2,1.
    if (index < 0 || columns <= 0) return {9999.0f, 9999.0f};
    return {static_cast<float>(index % columns), static_cast<float>(index / columns)};
}

// Draws among all kinds until one has the wanted class, which makes the kinds of that class
// equally likely. When no draw fits, the answer is false and the cell keeps what it had. The
// position is not set, so callers place the piece themselves.
bool CGameMatch3FromHidden::AssignRandomPiece(TMatch3Cell* cell, int pieceClass) {
    if (!cell || m_vPieceKinds.empty()) return false;
    const int count = static_cast<int>(m_vPieceKinds.size());
    for (int draw = 0; draw < kMatch3HiddenDraws; ++draw) {
        const int k = RandomInt(0, count - 1);
        if (m_vPieceKinds[static_cast<size_t>(k)]->mutex != pieceClass) continue;
        cell->m_Piece.m_pSprite = m_vPieceKinds[static_cast<size_t>(k)];
        cell->m_Piece.m_nKind = k;
        // Slot 0 takes the kind's first animation, or -1 when it names none; the one held before
        // is released.
        ReplaceAnimation(cell->m_Piece.m_nAnim[0], CreatePieceAnimation(k, 0));
        return true;
    }
    return false;
}

TMatch3Cell* CGameMatch3FromHidden::RandomCell() {
    const int row = RandomInt(0, rows - 1);
    const int column = RandomInt(0, columns - 1);
    return CellAt(column, row);
}

int CGameMatch3FromHidden::RandomInt(int low, int high) const {
    Engine* engine = GetCoreEngine();
    // Without an engine the lower bound is the answer; the clamp keeps the result usable as an
    // index.
    return std::clamp(engine ? engine->Random_Int(low, high) : low, low, high);
}

int CGameMatch3FromHidden::CreatePieceAnimation(int kind, size_t entry) const {
    if (kind < 0 || static_cast<size_t>(kind) >= m_vPieceKinds.size()) return -1;
    const std::vector<std::string>& list = m_vPieceKinds[static_cast<size_t>(kind)]->Animations;
    IAnimationService* animations = GetMediaServices().animations;
    if (entry >= list.size() || !animations || list[entry].empty()) return -1;
    return animations->CreateAnimation(list[entry]);
}

void CGameMatch3FromHidden::ReplaceAnimation(int& slot, int fresh) const {
    if (IAnimationService* animations = GetMediaServices().animations) animations->ReleaseAnimation(slot, true);
    slot = fresh;
}

// Empties the piece but leaves the cell's mark, home and hits alone. The releases come before
// Clear, which forgets the ids.
void CGameMatch3FromHidden::ResetCell(TMatch3Cell* cell) {
    if (!cell) return;
    if (IAnimationService* animations = GetMediaServices().animations)
        for (int& instance : cell->m_Piece.m_nAnim) animations->ReleaseAnimation(instance, true);
    if (IParticleService* particles = GetMediaServices().particles)
        if (cell->m_Piece.m_hBonusParticle >= 0) particles->DestroyEmitter(cell->m_Piece.m_hBonusParticle);
    cell->m_Piece.Clear();
}

void CGameMatch3FromHidden::PlayCellAnimation(TMatch3Cell* cell, size_t slot) {
    IAnimationService* animations = GetMediaServices().animations;
    if (!cell || !animations || slot >= cell->m_Piece.m_nAnim.size() || cell->m_Piece.m_nAnim[slot] < 0) return;
    animations->RestartAnimation(cell->m_Piece.m_nAnim[slot]);
    animations->PlayAnimation(cell->m_Piece.m_nAnim[slot], true);
}

Sprite* CGameMatch3FromHidden::GetPieceImage(const TMatch3Cell* cell) {
    if (!cell || !cell->m_Piece.m_pSprite) return nullptr;
    const std::vector<Sprite*>& images = cell->m_Piece.m_pSprite->m_vImages[TSpriteStates::kStatesList];
    return images.empty() ? nullptr : images.front();
}

// Also refreshes the stored count, so it is called again after marks change and before that count
// is read.
int CGameMatch3FromHidden::CountMarkedCells() {
    m_nMarkedCells = static_cast<int>(
        std::count_if(m_vCells.begin(), m_vCells.end(), [](const auto& cell) { return cell->m_nBack != 0; }));
    return m_nMarkedCells;
}

void CGameMatch3FromHidden::RestoreBackgrounds() {
    for (auto& cell : m_vCells) cell->m_nBack = cell->m_nSavedBack;
}

bool CGameMatch3FromHidden::IsCellSettled(const TMatch3Cell* cell) const {
    if (cell->m_nBack != 0) return false;
    if (!cell->m_Piece.m_pSprite || cell->m_Piece.m_pSprite->mutex != kSpecialPieceMutex) return true;
    const float offset = words.dynamic_border_local_position.y + words.border_local_position.y;
    const float top = offset + m_vFieldOrigin.y;
    // A special piece is settled only on the bottom row: with the top at 100, 6 rows and cells 40
    // high, that is 300. The sum uses the same terms as a cell's home, so a piece resting there
    // passes the narrow tolerance and one still above it does not.
    const float bottom = top + static_cast<float>(rows - 1) * cellHeight;
    return std::fabs(bottom - cell->m_Piece.m_vPos.y) < 0.000001f;
}

bool CGameMatch3FromHidden::AllCellsSettled() const {
    return std::all_of(m_vCells.begin(), m_vCells.end(), [this](const auto& cell) { return IsCellSettled(cell.get()); });
}

void CGameMatch3FromHidden::SetCursorFromSprite(TSpriteStates* sprite) {
    if (!m_pSelectedBonusButton && sprite && !sprite->cursor.empty()) return CTemplateMiniGame::SetCursorFromSprite(sprite);
    // A selected bonus button shows its "drop_spt"; unlike the family's, no name at all sets the
    // cursor kind too (-1).
    const std::string name = m_pSelectedBonusButton ? m_pSelectedBonusButton->drop_spt : std::string();
    const int kind = FindGameCursorIndex(name);
    // The main game is given the same cursor kind as this one.
    if (auto* main = dynamic_cast<CFindObject*>(GetGameWorldQueries().MainGame())) main->cursor = kind;
    m_nCursorKind = kind;
    SetGameCursor(kind);
}

// ---- the saved state ----

bool CGameMatch3FromHidden::LoadState(const char* text) {
    // Without a readable text the generated board stays, but the steps after the loading still
    // run: marks are matched to the scene, ready runs removed and the state set. The result tells
    // only whether a text was read.
    bool read = false;
    TSerializeEngVectorArray state;
    if (text && *text && LoadObjectFromXmlString(state, text)) {
        read = true;
        // Each pair is a cell's mark and its kind number: 1,3 is a marked cell holding kind 3.
        // Surplus pairs or cells are ignored.
        for (size_t i = 0; i < m_vCells.size() && i < state.eng_vec_array.size(); ++i) {
            TMatch3Cell* cell = m_vCells[i].get();
            const engVector saved = state.eng_vec_array[i];
            ResetCell(cell);
            // Tested before the conversions to int, which are undefined for values that do not
            // fit. Such a cell stays empty and keeps its mark.
            if (!std::isfinite(saved.x) || !std::isfinite(saved.y) || std::fabs(saved.x) > kLargestNumber ||
                std::fabs(saved.y) > kLargestNumber)
                continue;
            cell->m_nBack = cell->m_nSavedBack = static_cast<int>(saved.x);
            const int k = static_cast<int>(saved.y);
            // Kind -1, saved for a cell without a listed piece, leaves the cell empty, as does a
            // number past the list.
            if (k >= 0 && static_cast<size_t>(k) < m_vPieceKinds.size()) {
                cell->m_Piece.m_nKind = k;
                cell->m_Piece.m_pSprite = m_vPieceKinds[static_cast<size_t>(k)];
                cell->m_Piece.m_vPos = cell->m_vHome;
            }
        }
    }
    if (m_pLinkedGame) {
        CountMarkedCells();
        if (GetProfileQueries().CurrentProfile()) RelinkMarks();
    }
    RemoveReadyMatches();
    // Decided last, as the relinking above may have cleared the remaining marks.
    m_nState = CountMarkedCells() == 0 && AllCellsSettled() ? kSolved : kIdle;
    m_bSoundsOn = true;
    return read;
}

// Makes the marked cells agree with the finds still open, at m_nMaxCount marks a find. With 10
// finds, 4 made and 4 marks each, 24 should be marked; if 30 are, the excess is 6 and that many
// random marks are cleared. Needs a linked scene.
void CGameMatch3FromHidden::RelinkMarks() {
    CFindObject& scene = *m_pLinkedGame;
    long total = 0;
    for (const FindListEntry& item : scene.findItems) total += item.count;
    const TGame* desc = scene.GetDescription();
    const int type = desc ? desc->game_type : -1;
    if (type == 2000) {
        total = scene.GetFindListSize();
        // A count given in the data takes the place of the scene's own list size.
        if (words.gun_default_strings != 0) total = words.gun_default_strings;
    }
    long excess = static_cast<long>(m_nMarkedCells) - (total - HelperSceneFindsMade(scene)) * m_nMaxCount;
    if (type == 43 || type == 157) {
        // Without the inventory panel nothing is taken off; with it the scene's objects are the
        // data's count, else the panel's elements, and a shortfall of marks is made up.
        excess = 0;
        CBaseGui* panel = HelperInventoryPanel();
        auto* elements = dynamic_cast<CMultiElement*>(panel);
        if (panel && words.gun_default_strings != 0) {
            // The scene's first find counter: the objects found in it, one for each find that counts.
            total = words.gun_default_strings;
            excess = static_cast<long>(m_nMarkedCells) - (total - scene.findCountThisGame) * m_nMaxCount;
        } else if (elements) {
            // With 5 elements at 4 marks each, 20 are wanted; 17 marked gives -3, and the loop
            // below marks three more cells.
            excess = static_cast<long>(m_nMarkedCells) - static_cast<long>(elements->GetElementCount()) * m_nMaxCount;
            // Stops once every cell is marked.
            for (int draws = 0; excess < 0 && CountMarkedCells() < static_cast<int>(m_vCells.size()) &&
                                draws < kMatch3HiddenMarkDraws;
                 ++draws) {
                TMatch3Cell* cell = RandomCell();
                if (!cell || cell->m_nBack != 0) continue;
                // The saved back changes too, otherwise RestoreBackgrounds would undo the
                // adjustment.
                cell->m_nBack = cell->m_nSavedBack = 1;
                ++excess;
            }
        }
    }
    const long marked = CountMarkedCells();
    // Happens when more finds are made than the total, which makes the wanted number negative.
    // Three marks are then left: of 12 marked, 9 are cleared. With three or fewer nothing is
    // cleared.
    if (excess > marked) {
        excess = marked - 3;
        m_LightPanel.Reset();
    }
    for (int draws = 0; excess >= 1 && CountMarkedCells() > 0 && draws < kMatch3HiddenMarkDraws; ++draws) {
        TMatch3Cell* cell = RandomCell();
        if (!cell || cell->m_nBack == 0) continue;
        cell->m_nBack = cell->m_nSavedBack = 0;
        --excess;
    }
    CountMarkedCells();
    const uint32_t max = static_cast<uint32_t>(m_nMaxCount);
    // Lights the marks already cleared towards the next find: with 4 a find, 10 finds and 30 marks
    // left, (40 - 30) % 4 lights 2. The divisor is at least 1, as InitFromDescription sets it.
    const uint32_t lit = (max * static_cast<uint32_t>(total) - static_cast<uint32_t>(m_nMarkedCells)) % max;
    m_LightPanel.LightNextTimes(lit);
}

// Replaces the pieces of each run found with random ones of class 1. The new pieces can form runs
// of their own, so the board is searched again, up to the pass limit. Marks are not touched.
void CGameMatch3FromHidden::RemoveReadyMatches() {
    int pass = 0;
    for (; pass < kMatch3HiddenReadyPasses && FindMatches(); ++pass)
        for (int index : m_setMatched) {
            TMatch3Cell* cell = m_vCells[static_cast<size_t>(index)].get();
            ResetCell(cell);
            AssignRandomPiece(cell, 1);
            // ResetCell has cleared the position.
            cell->m_Piece.m_vPos = cell->m_vHome;
        }
    if (pass == kMatch3HiddenReadyPasses) {
        NoteBadData("the ready-made runs never go (a single kind of class 1?); the board is played as it is");
        // Dropped so that the leftover set is not taken for a match once play begins.
        m_setMatched.clear();
    }
}

std::optional<std::string> CGameMatch3FromHidden::SaveState() {
    if (ISoundService* sound = GetMediaServices().sound) sound->ResumeAll(false);
    if (Engine* engine = GetCoreEngine()) engine->Timer_SetDelta(kSettleStep, 0);
    // Runs a move in progress to its end in fixed steps, until the board is idle or solved, so the
    // text describes a board at rest.
    SettleForSave([this](float step) {
        if (m_nState == kIdle || m_nState == kSolved) return false;
        UpdateStep(step);
        return m_nState != kIdle && m_nState != kSolved;
    });
    TSerializeEngVectorArray state;
    // One pair per cell in board order, the order LoadState reads. Positions and bonuses are not
    // kept: a loaded piece starts at its cell's home.
    for (const auto& cell : m_vCells)
        state.eng_vec_array.push_back({static_cast<float>(cell->m_nBack), static_cast<float>(cell->m_Piece.m_nKind)});
    return SaveObjectToXmlString(state, kMatch3HiddenRoot);
}
