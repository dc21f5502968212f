/*
 * Moves pieces over a grid in two clicks: the first picks a piece and marks the empty cells it can
 * reach, the second sends it gliding to one of them. Two views of the board must agree: m_vecCells
 * says which piece holds a cell, while each sprite's position says where it is drawn and is what
 * the win, group and save code reads. LayoutGrid builds both from cell numbers, so Reset and
 * LoadState first write cells into the positions and then call it. A landing ends the move, tests
 * for the win and refreshes the groups, whose movies play while they are complete.
 */
#include "minigames/set_j/GatherColumn2.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

CGatherColumn2::CGatherColumn2() = default;

CGatherColumn2::~CGatherColumn2() {
    SetHintButtonState(0);
    DestroyMovies();
    m_setReachable.clear();
    m_vecCells.clear();
}

bool CGatherColumn2::Init() { return TemplateGameInit(*this); }

bool CGatherColumn2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CGatherColumn2::InitFromDescription(const std::string& fileName) {
    // Has to run before the new description is read, while the present records still hold their
    // movie pointers.
    DestroyMovies();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pSwapSprite1 = m_pHoverSprite = nullptr;
    m_setReachable.clear();
    m_nGameState = kStateWaiting;
    LayoutGrid();
    m_pCellHighlight = GetResourceSprite(words.fire_anim);
    if (words.coeff_swap == 0.0f) words.coeff_swap = kDefaultSpeed;
    StampGate();
    return read;
}

void CGatherColumn2::DestroyMovies() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
}

// Mend: a "coeff_swap" below 0 lands the glide at once (rule D); as written the piece would glide
// away from its cell for ever and the game would wait on it with no input taken.
float CGatherColumn2::Speed() const { return SpeedOf(words.coeff_swap); }

// A grid of at most 64 x 64 cells (rule C): a bound against absurd data, above any grid a screen
// holds (64 cells across 1024 pixels are 16 pixels wide).
int CGatherColumn2::Columns() const { return HasCells() ? CountOf(words.width, kMostGridSide) : 0; }

int CGatherColumn2::Rows() const { return HasCells() ? CountOf(words.height, kMostGridSide) : 0; }

// Gives a corner relative to the field, so drawing adds m_vFieldOrigin. With the border at (100,
// 50) and cells of 60 x 60, column 2 of row 1 is at (220, 110).
engVector CGatherColumn2::CellCorner(int column, int row) const {
    return {words.border_local_position.x + static_cast<float>(column) * static_cast<float>(words.width_segment),
            words.border_local_position.y + static_cast<float>(row) * static_cast<float>(words.height_segment)};
}

// The reverse of CellCorner, without a check against the grid's size. Rounding down matters left
// of the border: with the border at 100 and cells 60 wide, x 90 gives column -1 and not 0.
std::pair<int, int> CGatherColumn2::CellOf(const engVector& position) const {
    if (!HasCells()) return {0, 0};
    const float column = std::floor((position.x - words.border_local_position.x) / static_cast<float>(words.width_segment));
    const float row = std::floor((position.y - words.border_local_position.y) / static_cast<float>(words.height_segment));
    return {static_cast<int>(Finite(column)), static_cast<int>(Finite(row))};
}

// A piece's position is read as a column and row and overwritten with field units. Calling this
// again without first putting cells back would take those units for cell numbers.
void CGatherColumn2::LayoutGrid() {
    const int columns = Columns(), rows = Rows();
    m_vecCells.assign(static_cast<size_t>(columns * rows), nullptr);
    const long long cells = static_cast<long long>(columns) * rows;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        const engVector cell = sprite.position;
        if (IsPiece(sprite) && Finite(cell.x, -1.0f) == cell.x && Finite(cell.y, -1.0f) == cell.y) {
            // The cell is its index, column + row x width: a column beyond the grid's width with a
            // row above its last stands on a cell of the next row, and is drawn beside the grid.
            const long long column = static_cast<long long>(cell.x), row = static_cast<long long>(cell.y);
            // On a grid 4 wide and 3 high, cell (5, 1) has index 9, which is column 1 of row 2,
            // yet the piece is drawn at column 5.
            const long long index = column + row * columns;
            if (index >= 0 && index < cells) {
                // If two pieces name the same cell, the later record holds it.
                m_vecCells[static_cast<size_t>(index)] = &sprite;
                sprite.position = sprite.m_vTargetPosition = CellCorner(static_cast<int>(column), static_cast<int>(row));
            }
        }
        // Movies are made anew for every sprite, piece or not, so a reset or a loaded state also
        // starts them from the beginning.
        DestroyGameMovie(sprite.m_pMovie);
        sprite.m_pMovie = MakeGameMovie(sprite.movie);
        if (sprite.m_pMovie) sprite.m_pMovie->Reset(false);
    }
}

// Takes a pointer position, hence the field origin is subtracted as well. With the origin at 0,
// the border at (100, 50), cells of 60 x 60 and 4 columns, the point (230, 120) is column 2, row
// 1, index 6. Off the grid the answer is -1, which callers must test before indexing m_vecCells.
int CGatherColumn2::CellAt(const engVector& point) const {
    if (!HasCells()) return -1;
    const double dx = std::trunc(static_cast<double>(point.x) - words.border_local_position.x - m_vFieldOrigin.x);
    const double dy = std::trunc(static_cast<double>(point.y) - words.border_local_position.y - m_vFieldOrigin.y);
    if (!std::isfinite(dx) || !std::isfinite(dy) || std::fabs(dx) > 1e9 || std::fabs(dy) > 1e9) return -1;
    const long long column = static_cast<long long>(dx) / words.width_segment;
    const long long row = static_cast<long long>(dy) / words.height_segment;
    if (column < 0 || row < 0 || column >= Columns() || row >= Rows()) return -1;
    return static_cast<int>(column + row * Columns());
}

TSpriteStates* CGatherColumn2::PieceAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Searched from the back because Render draws in record order: where pieces overlap, the one
    // on top is picked.
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it)
        if (IsPiece(*it) && HitTestSprite(point, &*it, nullptr)) return &*it;
    return nullptr;
}

// Collects the start cell and the empty cells joined to it by their sides. The set must be empty
// on entry, since that is how the start cell is recognised.
void CGatherColumn2::FillReachable(int start) {
    const int columns = Columns(), rows = Rows();
    // Mend: a press off the grid (a piece left beside it) reaches nothing; as written the fill would
    // read the cell list before its first cell.
    if (start < 0 || start >= columns * rows) return;
    std::vector<int> pending{start};
    while (!pending.empty()) {
        const int cell = pending.back();
        pending.pop_back();
        if (m_setReachable.count(cell)) continue;
        // An occupied cell stops the fill, except the first one, where the picked piece itself
        // stands.
        if (m_vecCells[static_cast<size_t>(cell)] && !m_setReachable.empty()) continue;
        m_setReachable.insert(cell);
        const int column = cell % columns, row = cell / columns;
        // The column tests keep the fill from wrapping round an edge: with 4 columns, cell 4
        // begins row 1, and cell 3 is the far end of row 0, not its neighbour.
        if (column - 1 >= 0) pending.push_back(cell - 1);
        if (row - 1 >= 0) pending.push_back(cell - columns);
        if (row + 1 < rows) pending.push_back(cell + columns);
        if (column + 1 < columns) pending.push_back(cell + 1);
    }
}

// Judges by the drawn position and not by m_vecCells, so it is meaningful once a glide has landed.
// A piece without "Points" is on no listed cell.
bool CGatherColumn2::OnListedCell(const TSpriteStates& piece) const {
    const std::pair<int, int> cell = CellOf(piece.position);
    for (const engVector& listed : piece.Points)
        if (listed.x == static_cast<float>(cell.first) && listed.y == static_cast<float>(cell.second)) return true;
    return false;
}

void CGatherColumn2::CheckGroups() {
    for (TSpriteStates& group : words.Sprites_Desc_States) {
        if (!IsGroup(group)) continue;
        bool complete = true;
        for (int mutex : group.vector_int) {
            const TSpriteStates* piece = FindSpriteByMutex(mutex);
            // A number that matches no sprite does not hold the group back, and a group with an
            // empty list counts as complete.
            if (piece && !OnListedCell(*piece)) complete = false;
        }
        group.accept_good_state = complete;
        if (!complete && group.m_pMovie) group.m_pMovie->Reset(false);
    }
}

bool CGatherColumn2::CheckWin() const {
    // With "max_count" below 1 the first landed move wins, wherever the piece went.
    if (words.max_count < 1) return true;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsMovable(sprite) && !OnListedCell(sprite)) return false;
    return true;
}

void CGatherColumn2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        // Puts the description's cell back for LayoutGrid to convert; CheckGroups comes after
        // that, as it needs the converted positions.
        sprite.position = sprite.m_vStartPosition;
    }
    LayoutGrid();
    StampGate();
    m_nGameState = kStateWaiting;
    m_pSwapSprite1 = m_pHoverSprite = nullptr;
    m_setReachable.clear();
    CheckGroups();
}

void CGatherColumn2::Update(float dt) {
    // Input once more than 700 ms have passed; the gate, once open, stays open through resets.
    engVector pointer;
    if (!LatchedInputAllowed(*this) || !BeginPointerStep(pointer, kNoInputGate)) {
        StepHintButton();
        return;
    }
    TSpriteStates* hovered = PieceAt(pointer);
    SetCursorFromSprite(hovered);
    const int cellUnder = CellAt(pointer);
    const bool reachable = cellUnder >= 0 && !m_vecCells[static_cast<size_t>(cellUnder)] &&
                           m_setReachable.count(cellUnder) != 0;
    if (hovered) {
        // Raises the image only from below the hover image, so a chosen piece keeps its look under
        // the pointer.
        if (hovered->mutex != 0 && hovered->m_nImage < kImageHover) SetSpriteImage(hovered, kImageHover);
    } else if (m_pSwapSprite1 && m_nGameState == kStateWaiting && reachable) {
        SetGameCursor(kReachableCursor);
    }
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImageChosen)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hovered;

    if (m_nGameState == kStateWaiting && GetLocationHost().KeyWentDown(kLeftButton)) {
        if (m_pSwapSprite1) {
            // A press on another piece drops the choice and does not pick that piece; picking it
            // takes one more press.
            if (hovered || !reachable) {
                SetSpriteImage(m_pSwapSprite1, kImageNormal);
                m_pSwapSprite1 = nullptr;
            } else {
                const int columns = Columns();
                m_pSwapSprite1->m_vTargetPosition = CellCorner(cellUnder % columns, cellUnder / columns);
                m_nGameState = kStateGliding;
                PlayDataSound(m_pSwapSprite1->user_sound1, "m_pSwapSprite1->m_srUserSound1.c_str()");
                // Mend: the cell that holds the piece is freed, not the cell under its place; as
                // written a piece left off the grid over another piece's cell would free that cell,
                // and two pieces could then share it.
                for (TSpriteStates*& held : m_vecCells)
                    if (held == m_pSwapSprite1) held = nullptr;
                // The target cell is taken at the start of the glide, while the position follows
                // frame by frame.
                m_vecCells[static_cast<size_t>(cellUnder)] = m_pSwapSprite1;
            }
            m_setReachable.clear();
        } else if (hovered && IsMovable(*hovered)) {
            SetSpriteImage(hovered, kImageChosen);
            PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            m_pSwapSprite1 = hovered;
            m_setReachable.clear();
            FillReachable(cellUnder);
            // The piece's own cell was needed to start the fill but is no destination, so it is
            // neither highlighted nor accepted.
            m_setReachable.erase(cellUnder);
        }
    }

    // Tested apart from the press above, so a glide makes its first step in the frame of the
    // click.
    if (m_nGameState == kStateGliding) {
        if (!m_pSwapSprite1) {
            m_nGameState = kStateWaiting;
        } else if (MoveTowardsOrLand(m_pSwapSprite1->position, m_pSwapSprite1->m_vTargetPosition, Speed(), dt,
                                     "\"coeff_swap\"")) {
            SetSpriteImage(m_pSwapSprite1, kImageNormal);
            m_pSwapSprite1 = nullptr;
            // The piece now stands on its target, which OnListedCell relies on, so the win test
            // and CheckGroups belong here and not at the click.
            completeFlag = CheckWin();
            m_nGameState = kStateWaiting;
            CheckGroups();
        }
    }

    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsGroup(sprite) && sprite.accept_good_state && sprite.m_pMovie) sprite.m_pMovie->Update(dt);
    StepHintButton();
}

void CGatherColumn2::Render() {
    const uint32_t colour = DrawColour();
    const int columns = Columns();
    // The column count is the divisor below, so a grid without cells must skip the highlights.
    if (m_pCellHighlight && columns > 0)
        for (int cell : m_setReachable) {
            const engVector at = m_vFieldOrigin + CellCorner(cell % columns, cell / columns);
            RenderSprite(m_pCellHighlight, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
        }
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const engVector at = m_vFieldOrigin + sprite.position;
        if (Sprite* image = ShownSpriteImage(&sprite)) RenderSprite(image, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
        if (IsGroup(sprite) && sprite.accept_good_state && sprite.m_pMovie) sprite.m_pMovie->RenderAt(at, nullptr);
    }
    // Draws the chosen piece a second time, so that it passes over later records while it glides.
    if (m_pSwapSprite1)
        if (Sprite* image = ShownSpriteImage(m_pSwapSprite1)) {
            const engVector at = m_vFieldOrigin + m_pSwapSprite1->position;
            RenderSprite(image, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
        }
}

std::optional<std::string> CGatherColumn2::SaveState() {
    TSerializeEngVectorArray state;
    state.eng_vec_array.reserve(words.Sprites_Desc_States.size());
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::pair<int, int> cell = CellOf(sprite.position);
        // Sprites that are not pieces get an entry too, because LoadState matches entries to
        // sprites by their place in the list.
        state.eng_vec_array.push_back({static_cast<float>(cell.first), static_cast<float>(cell.second)});
    }
    return SaveObjectToXmlString(state, kStateRoot);
}

bool CGatherColumn2::LoadState(const char* text) {
    bool loaded = false;
    TSerializeEngVectorArray state;
    if (text && *text && LoadObjectFromXmlString(state, text)) {
        std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
        const size_t count = std::min(sprites.size(), state.eng_vec_array.size());
        for (size_t i = 0; i < sprites.size(); ++i) {
            TSpriteStates& sprite = sprites[i];
            if (!IsPiece(sprite)) continue;
            // A piece beyond the saved cells keeps its description cell.
            sprite.position = sprite.m_vStartPosition;
            if (i < count) {
                const engVector saved = state.eng_vec_array[i];
                if (std::isfinite(saved.x) && std::isfinite(saved.y) && std::fabs(saved.x) <= kLargestNumber &&
                    std::fabs(saved.y) <= kLargestNumber)
                    sprite.position = saved;
            }
        }
        m_pSwapSprite1 = m_pHoverSprite = nullptr;
        m_setReachable.clear();
        m_nGameState = kStateWaiting;
        LayoutGrid();
        loaded = true;
    }
    // Outside the branch, so the groups are refreshed for the standing positions even when no text
    // was loaded.
    CheckGroups();
    return loaded;
}
