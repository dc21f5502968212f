/*
 * Runs a turn-based colour capture on a grid, driven by m_nState in Update: the player recolours a
 * patch, a player chip shrinks away, the computer picks a colour, waits, recolours a patch in turn
 * and its own chip shrinks. A cell stores no colour value: its TSprite points into
 * words.Sprites_Desc_States, and painting swaps that pointer, so the sprite records must stay in
 * place while a board exists. Deal builds the cells and chips and must run before Count, whose two
 * totals EndGame compares. Within a frame StepHover runs first, because the click handling uses
 * the cell it stores in m_nLastCell.
 */
#include "minigames/set_e/Colorflood.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <deque>
#include <string_view>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "engine/resources/BitmapFont.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"

namespace {
constexpr int kColorfloodHintOff = 0;
constexpr float kColorfloodShrinkDefault = 0.001f;
// The chip templates are moved here once their chips are made. The chips carry their own
// coordinates, so they stay visible while the template leaves the field.
const engVector kColorfloodParked{99999.0f, 9999.0f};

// Picture lists are indexed from 0, so showing image 1 takes a count of at least 2.
bool ColorfloodHasImages(const TSpriteStates& sprite, size_t count) {
    return sprite.m_vImages[TSpriteStates::kStatesList].size() >= count;
}

// The precision pads to two digits, so 7 is written "07" while 120 stays "120". The font's
// previous colour is put back so that its other users do not inherit the white.
void ColorfloodDrawCount(BitmapFont* font, int count, const engVector& at) {
    wchar_t text[24];
    std::swprintf(text, sizeof text / sizeof text[0], L"%.2d", count);
    const uint32_t previous = font->GetDrawColor();
    font->SetDrawColor(0xFFFFFFFFu);
    font->RenderText(std::wstring_view(text), SetTemplateGame::Finite(at.x), SetTemplateGame::Finite(at.y), 0.0f);
    font->SetDrawColor(previous);
}
}  // namespace

CColorflood::~CColorflood() { SetHintButtonState(kColorfloodHintOff); }

bool CColorflood::Init() { return TemplateGameInit(*this); }

bool CColorflood::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// The hover and pick pointers are cleared before the base class reads the description, since they
// point at sprite records. Dealing and counting come after, as both need those records. They also
// run when the read fails, and its result is still returned.
bool CColorflood::InitFromDescription(const std::string& fileName) {
    m_nLastCell = -1;
    m_pLastSprite = nullptr;
    m_pPlayerPressSpt = m_pAIPressSpt = TColorflood_Pick{};
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    FindDialogOnce(m_pDialog, words.words, CallListenerReset);
    Deal();
    StampGate();
    m_pFont = words.steam_def_anim.empty() ? nullptr : ::GetFont(words.steam_def_anim.c_str());
    Count();
    return read;
}

// With duplicate ids the first record in list order wins; null when there is none.
TSpriteStates* CColorflood::SpriteOfId(int id) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.id == id) return &sprite;
    return nullptr;
}

// A missing sprite and one with an empty list give the same answer, false.
bool CColorflood::HasFloats(int spriteId) {
    const TSpriteStates* sprite = SpriteOfId(spriteId);
    return sprite && !sprite->floats.empty();
}

// List values are cut towards zero before the comparison, so 3.7 matches paint 3. Values that are
// not finite are skipped because converting them to int is undefined.
bool CColorflood::Listed(int spriteId, int paint) {
    const TSpriteStates* sprite = SpriteOfId(spriteId);
    if (!sprite) return false;
    for (float value : sprite->floats)
        if (std::isfinite(value) && static_cast<int>(value) == paint) return true;
    return false;
}

// Rebuilds the palette, the board and both chip stacks from the sprite records, so it serves the
// first deal and each Reset. Pointers and cell indexes from an earlier board do not carry over.
void CColorflood::Deal() {
    m_Palette.clear();
    m_Cells.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kTileMutex) m_Palette.push_back(&sprite);
    // A bound far above any board of this game (some hundred cells): every patch walks all the cells,
    // so a hover and a computer's move take the square of their number. The rows beyond it are left out.
    const int columns = CountOf(words.width, kMostCells);
    int rows = CountOf(words.height, kMostCells);
    // Example: 100 columns and 60 rows exceed 4096 / 100 = 40, so 40 rows remain and 4000 cells
    // are dealt. The test for columns above 0 also guards the division.
    if (columns > 0 && rows > kMostCells / columns) {
        NoteBadData("a board of more than 4096 cells: the rows beyond are left out");
        rows = kMostCells / columns;
    }
    if (m_Palette.empty() && rows > 0 && columns > 0) NoteBadData("no colour tile (\"mutex\" 100): no board is dealt");
    if (!m_Palette.empty()) {
        const engVector corner{Finite(words.arroy_pos.x), Finite(words.arroy_pos.y)};
        int number = 0;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                TColorflood_Cell cell;
                cell.m_nId = ++number;
                // Each tile record has its own place in the draw, so two records of the same
                // colour double that colour's share of the board.
                cell.TSprite = m_Palette[static_cast<size_t>(RandomIntRange(0, static_cast<int>(m_Palette.size()) - 1))];
                // Cells of one column get their x from the same expression, and cells of one row
                // their y, so those floats are exactly equal. PatchOf compares them with == and
                // depends on this.
                cell.m_fX = static_cast<float>(words.width_segment * c) + corner.x;
                cell.m_fY = static_cast<float>(words.height_segment * r) + corner.y;
                m_Cells.push_back(cell);
            }
    }
    auto chips = [&](int id, std::vector<TColorflood_Cell>& out) {
        out.clear();
        TSpriteStates* sprite = SpriteOfId(id);
        if (!sprite) return;
        // An earlier deal left the template parked, so its start position is restored first;
        // otherwise the new chips would be stacked around the parking place.
        sprite->position = sprite->m_vStartPosition;
        // At most 4096 chips, far above the moves of any game.
        const int count = CountOf(sprite->paint, static_cast<long>(kMostListItems));
        const float step = Finite(sprite->max_height);
        for (int i = 1; i <= count; ++i) {
            TColorflood_Cell chip;
            chip.TSprite = sprite;
            chip.m_fX = sprite->position.x;
            // Counting starts at 1, so the first chip lies one step below the template: with y 200
            // and a step of 10 the chips stand at 210, 220, 230. The last one is the lowest for a
            // positive step, and it is the first to be used.
            chip.m_fY = sprite->position.y + step * static_cast<float>(i);
            chip.m_nId = i;
            out.push_back(chip);
        }
        sprite->position = kColorfloodParked;
    };
    chips(kPlayerChips, m_PlayerChips);
    chips(kComputerChips, m_AIChips);
}

// Every cell goes into exactly one total, so the two add up to the board's size. Without a colour
// list on sprite 60 all cells count as the others'.
void CColorflood::Count() {
    m_nOtherCount = m_nAICount = 0;
    const bool floats = HasFloats(kComputerColours);
    for (const TColorflood_Cell& cell : m_Cells)
        (floats && Listed(kComputerColours, cell.TSprite->paint) ? m_nAICount : m_nOtherCount)++;
}

// Breadth-first search from the start cell through neighbours with equal picture lists. A cell is
// marked when it is queued, not when it is taken out, so it cannot enter the patch twice. A start
// beyond the board gives an empty patch.
std::vector<size_t> CColorflood::PatchOf(size_t start) const {
    std::vector<size_t> patch;
    if (start >= m_Cells.size()) return patch;
    std::vector<bool> in(m_Cells.size(), false);
    // The 5 units are slack on the neighbour distance: with cells 40 wide the reach is 45, so the
    // cell at distance 40 joins and the one at 80 does not. This singles out direct neighbours for
    // segments of 5 or more.
    const float reachX = static_cast<float>(words.width_segment) + 5.0f, reachY = static_cast<float>(words.height_segment) + 5.0f;
    std::deque<size_t> open{start};
    in[start] = true;
    while (!open.empty()) {
        const size_t at = open.front();
        open.pop_front();
        patch.push_back(at);
        const TColorflood_Cell& from = m_Cells[at];
        for (size_t i = 0; i < m_Cells.size(); ++i) {
            const TColorflood_Cell& to = m_Cells[i];
            if (in[i] || to.TSprite->States != from.TSprite->States) continue;
            const bool row = to.m_fY == from.m_fY && std::fabs(to.m_fX - from.m_fX) < reachX;
            const bool column = to.m_fX == from.m_fX && std::fabs(to.m_fY - from.m_fY) < reachY;
            if (!row && !column) continue;
            in[i] = true;
            open.push_back(i);
        }
    }
    return patch;
}

// A cell's coordinates are taken as its top left corner, and both bounds are strict: with x 100
// and width 40 a point at 120 hits, while 100 and 140 belong to no cell.
int CColorflood::CellAt(const engVector& at) const {
    const float width = static_cast<float>(words.width_segment), height = static_cast<float>(words.height_segment);
    for (size_t i = 0; i < m_Cells.size(); ++i) {
        const TColorflood_Cell& cell = m_Cells[i];
        if (cell.m_fX < at.x && at.x < cell.m_fX + width && cell.m_fY < at.y && at.y < cell.m_fY + height)
            return static_cast<int>(i);
    }
    return -1;
}

// Positions are restored before Deal, because Deal parks the chip templates again; in the reverse
// order they would reappear at their start places. Count follows Deal so that the totals describe
// the new board.
void CColorflood::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        if (ColorfloodHasImages(sprite, 2)) SetSpriteImage(&sprite, kImageNormal);
    }
    m_fThinkTime = 0.0f;
    m_pPlayerPressSpt = m_pAIPressSpt = TColorflood_Pick{};
    m_nLastCell = -1;
    Deal();
    m_nState = kPlayerTurn;
    Count();
}

// ---- the frame ----

void CColorflood::ShowPatch(int cell, int image) {
    for (size_t i : PatchOf(static_cast<size_t>(cell))) m_Cells[i].m_nImage = image;
}

// Repainted cells share the button's record, including its picture list and "paint". They join
// neighbouring cells in a later patch when the lists are equal, so the lists of a tile and its
// button must match. The patch must be computed before the call.
void CColorflood::Paint(const std::vector<size_t>& patch, TSpriteStates* colour) {
    for (size_t i : patch) {
        m_Cells[i].m_nImage = kImageNormal;
        m_Cells[i].TSprite = colour;
    }
}

// Hover and highlight; false when the frame's step ends here (a hovered sprite without sprite 50).
bool CColorflood::StepHover(const engVector& at) {
    int cell = CellAt(at);
    // A cell of the computer's current colour is treated as no cell at all: it gets no highlight,
    // and since m_nLastCell becomes -1, a click there does nothing.
    if (cell >= 0 && m_pAIPressSpt.TSprite && m_Cells[static_cast<size_t>(cell)].TSprite->paint == m_pAIPressSpt.TSprite->paint)
        cell = -1;
    if (cell >= 0) SetCursorFromSprite(m_Cells[static_cast<size_t>(cell)].TSprite);
    TSpriteStates* under = FindVisibleSpriteAt(at);
    if (under && under->m_nImage != kImageUsed) SetCursorFromSprite(under);
    // The highlight spreads to the whole patch during the player's turn with a colour picked;
    // otherwise just the single cell lights up.
    const bool patches = m_nState == kPlayerTurn && m_pPlayerPressSpt.TSprite;
    // A cell that is already lit is skipped, which spares a patch search on each frame the pointer
    // rests there.
    if (cell >= 0 && m_Cells[static_cast<size_t>(cell)].m_nImage < kImageHover) {
        m_Cells[static_cast<size_t>(cell)].m_nImage = kImageHover;
        if (patches) ShowPatch(cell, kImageHover);
    }
    if (m_nLastCell >= 0 && m_nLastCell != cell && static_cast<size_t>(m_nLastCell) < m_Cells.size() &&
        m_Cells[static_cast<size_t>(m_nLastCell)].m_nImage < kImageSelected) {
        m_Cells[static_cast<size_t>(m_nLastCell)].m_nImage = kImageNormal;
        if (patches) ShowPatch(m_nLastCell, kImageNormal);
    }
    m_nLastCell = cell;
    if (!SpriteOfId(kPlayerColours)) return under == nullptr;
    // The image test lets a button rise from normal to hover but leaves chosen and used buttons as
    // they are, so hovering cannot make a used button look available.
    if (under && Listed(kPlayerColours, under->paint) && under->mutex != 0 && under->m_nImage < kImageHover)
        SetSpriteImage(under, kImageHover);
    if (m_pLastSprite && m_pLastSprite != under && m_pLastSprite->m_nImage < kImageSelected)
        SetSpriteImage(m_pLastSprite, kImageNormal);
    m_pLastSprite = under;
    return true;
}

// A sprite under the pointer takes the click even if it is no valid button, so the board beneath
// it is not reached. Picking a button and painting with it therefore take two clicks.
void CColorflood::PlayerClick(TSpriteStates* sprite, int cell) {
    if (sprite) {
        if (!HasFloats(kPlayerColours) || sprite->m_nImage == kImageUsed || !Listed(kPlayerColours, sprite->paint)) return;
        if (sprite == m_pPlayerPressSpt.TSprite) return;
        // The earlier choice goes back to normal if it is still marked as chosen; one already used
        // keeps its used image and so stays barred.
        if (m_pPlayerPressSpt.TSprite && m_pPlayerPressSpt.TSprite->m_nImage == kImageSelected)
            SetSpriteImage(m_pPlayerPressSpt.TSprite, kImageNormal);
        m_pPlayerPressSpt = {sprite, sprite->position, sprite->id, sprite->m_nImage};
        SetSpriteImage(sprite, kImageSelected);
        PlayDataSound(sprite->press_sound, "m_pPlayerPressSpt->TSprite->m_srPressSound.c_str()");
        return;
    }
    TSpriteStates* button = m_pPlayerPressSpt.TSprite;
    // After a repaint the button shows the used image, so this test makes the player choose again
    // for each move. The pick itself is kept, because LargestPatch needs its colour during the
    // computer's move.
    if (cell < 0 || !button || button->m_nImage != kImageSelected) return;
    if (m_pAIPressSpt.TSprite && m_Cells[static_cast<size_t>(cell)].TSprite->paint == m_pAIPressSpt.TSprite->paint) return;
    Paint(PatchOf(static_cast<size_t>(cell)), button);
    // All buttons are freed first and the one just played is marked afterwards; the other way
    // round the loop would wipe the mark.
    for (TSpriteStates& each : words.Sprites_Desc_States)
        if (ColorfloodHasImages(each, 2)) SetSpriteImage(&each, kImageNormal);
    SetSpriteImage(button, kImageUsed);
    PlayDataSound(button->move_sound, "m_pPlayerPressSpt->TSprite->m_srMoveSound.c_str()");
    m_nState = kPlayerChip;
}

// Looks for cells whose "paint" is in the list of sprite listedBy and differs from that of the
// pick unlike. An empty or missing list lets every colour through. The comparison is strict, so
// for patches of 3, 5 and 5 cells the first cell of the earlier 5 is returned.
int CColorflood::LargestPatch(int listedBy, const TColorflood_Pick& unlike) {
    const bool floats = HasFloats(listedBy);
    int best = -1;
    size_t bestSize = 0;
    std::vector<bool> seen(m_Cells.size(), false);
    for (size_t i = 0; i < m_Cells.size(); ++i) {
        const TSpriteStates& colour = *m_Cells[i].TSprite;
        if (floats && !Listed(listedBy, colour.paint)) continue;
        if (unlike.TSprite && colour.paint == unlike.TSprite->paint) continue;
        if (seen[i]) continue;
        const std::vector<size_t> patch = PatchOf(i);
        // Every cell of the patch qualifies alike and has the same size: the first one stands for it.
        for (size_t member : patch) seen[member] = true;
        if (patch.size() > bestSize) {
            bestSize = patch.size();
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Takes the colour of the computer's largest patch, leaving out its previous pick so that it
// changes colour each turn. If no such patch exists it falls back on the values listed by sprite
// 60.
void CColorflood::ComputerPicks() {
    const int winner = LargestPatch(kComputerColours, m_pAIPressSpt);
    TSpriteStates* source = winner >= 0 ? m_Cells[static_cast<size_t>(winner)].TSprite : nullptr;
    // A computer that finds no colour to pick ends the game as one that finds nothing to take.
    if (!source) {
        if (!m_pAIPressSpt.TSprite || !HasFloats(kComputerColours)) {
            EndGame(true);
            return;
        }
        // HasFloats has just shown that sprite 60 exists, so the result can be used directly. The
        // break leaves the inner loop alone, so a later listed value replaces an earlier one: with
        // 3, 4, 5 and a previous paint of 3, a sprite of paint 5 wins over one of 4.
        for (float value : SpriteOfId(kComputerColours)->floats) {
            if (!std::isfinite(value) || static_cast<int>(value) == m_pAIPressSpt.TSprite->paint) continue;
            for (TSpriteStates& sprite : words.Sprites_Desc_States)
                if (sprite.paint == static_cast<int>(value)) {
                    source = &sprite;
                    break;
                }
        }
        if (!source) {
            EndGame(true);
            return;
        }
    }
    // A repainted cell points at a button instead of a tile, so the "sequence" of a button can be
    // read here too and has to name a computer's button as well.
    TSpriteStates* button = SpriteOfId(source->sequence);
    if (!button) {
        NoteBadData("a colour's \"sequence\" names no button of the computer: the game ends");
        EndGame(true);
        return;
    }
    // The old pick is set to normal before the new one is marked, so the mark survives even if
    // both are the same button.
    if (m_pAIPressSpt.TSprite) SetSpriteImage(m_pAIPressSpt.TSprite, kImageNormal);
    m_pAIPressSpt = {button, button->position, button->id, button->m_nImage};
    SetSpriteImage(button, kImageSelected);
    m_nState = kThinking;
}

void CColorflood::ComputerMoves() {
    const int target = LargestPatch(kPlayerColours, m_pPlayerPressSpt);
    if (target < 0) {
        EndGame(true);
        return;
    }
    Paint(PatchOf(static_cast<size_t>(target)), m_pAIPressSpt.TSprite);
    if (m_pPlayerPressSpt.TSprite) SetSpriteImage(m_pPlayerPressSpt.TSprite, kImageUsed);
    SetSpriteImage(m_pAIPressSpt.TSprite, kImageUsed);
    m_fThinkTime = 0.0f;
    PlayDataSound(m_pAIPressSpt.TSprite->move_sound, "m_pAIPressSpt->TSprite->m_srMoveSound.c_str()");
    m_nState = kComputerChip;
}

// The list must not be empty; both callers test that first. The step is per call, not per second,
// and the scale has to fall below 0: a shrink of 0.25 reaches exactly 0 on the fourth call and the
// chip goes on the fifth.
bool CColorflood::ShrinkLastChip(std::vector<TColorflood_Cell>& chips) {
    // mend: a shrink below 0 reads as 0 (0.001): as written the chip would grow for ever and the
    // turn never pass.
    const float shrink = SpeedOf(words.steam_time) == 0.0f ? kColorfloodShrinkDefault : SpeedOf(words.steam_time);
    TColorflood_Cell& chip = chips.back();
    chip.m_fScale -= shrink;
    if (chip.m_fScale >= 0.0f) return false;
    chips.pop_back();
    return true;
}

// Compares the stored totals without recounting. Equal totals are not a win: 50 against 50 shows
// the dialog.
void CColorflood::EndGame(bool reset) {
    if (m_nAICount < m_nOtherCount) {
        m_nState = kSolved;
        return;
    }
    ShowFoundDialog(m_pDialog);
    if (reset) Reset();
}

void CColorflood::Update(float dt) {
    if (!InputAllowed(kFloodGateMs)) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    // A hovered sprite without sprite 50 ends the frame's step here, the hint button's with it.
    if (!StepHover(pointer.at)) return;
    switch (m_nState) {
        case kPlayerTurn:
            if (pointer.pressed) PlayerClick(FindVisibleSpriteAt(pointer.at), m_nLastCell);
            break;
        case kPlayerChip:
            // Running out of player chips does not end the game; the turn just passes on without
            // an animation. The computer's chips set the length of the game.
            if (m_PlayerChips.empty()) {
                m_nState = kComputerPicks;
            } else if (ShrinkLastChip(m_PlayerChips)) {
                Count();
                m_nState = kComputerPicks;
            }
            break;
        case kComputerPicks: ComputerPicks(); break;
        case kThinking:
            m_fThinkTime += dt;
            // The comparison is strict, so with a wait of 0 the move comes on the first frame
            // whose dt is above 0.
            if (m_fThinkTime > Finite(words.divide_life_Time)) ComputerMoves();
            break;
        case kComputerChip:
            // Counting here makes the computer's gain show while its chip still shrinks, and gives
            // EndGame current totals.
            Count();
            if (m_AIChips.empty()) {
                EndGame(true);
            } else if (ShrinkLastChip(m_AIChips)) {
                // The turn is handed over before EndGame, which may replace the state with
                // kSolved; set afterwards, it would undo a win.
                m_nState = kPlayerTurn;
                if (m_AIChips.empty()) EndGame(false);
            }
            break;
        case kSolved: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

// ---- drawing ----

void CColorflood::Render() {
    const uint32_t colour = DrawColour();
    RenderSpriteImages(*this);
    auto draw = [&](const TColorflood_Cell& cell, float scale) {
        const std::vector<Sprite*>& images = cell.TSprite->m_vImages[TSpriteStates::kStatesList];
        // An image number beyond the sprite's list draws nothing: with two names, images 0 and 1
        // exist and a cell set to hover (2) vanishes until it is normal again.
        if (cell.m_nImage < 0 || static_cast<size_t>(cell.m_nImage) >= images.size() || !images[static_cast<size_t>(cell.m_nImage)])
            return;
        RenderSprite(images[static_cast<size_t>(cell.m_nImage)], cell.m_fX, cell.m_fY, 0.0f, scale, scale, &colour);
    };
    // Cells and chips are drawn over the ordinary sprites, and the counters come last so that
    // nothing drawn here covers them.
    for (const TColorflood_Cell& cell : m_Cells) draw(cell, 1.0f);
    for (const TColorflood_Cell& chip : m_PlayerChips) draw(chip, chip.m_fScale);
    for (const TColorflood_Cell& chip : m_AIChips) draw(chip, chip.m_fScale);
    if (!m_pFont) return;
    ColorfloodDrawCount(m_pFont, m_nOtherCount, words.steam_position);
    ColorfloodDrawCount(m_pFont, m_nAICount, words.fire_position);
}
