/*
 * Runs the grid walk as a small state machine in m_nPhase, stepped once a frame by Update. A press
 * accepted by PressButton books the new cell at once, StepMove slides the piece there, and
 * EnterCell then turns the cell's number into an effect. A signed m_nEnergySteps hands an energy
 * change on to StepCount, which works it off unit by unit; presses count only in the waiting
 * phase. StartLevel rebuilds grid, place and energy from the sprite records for loading, reset,
 * restart and level change, and leaves m_nPhase to its callers.
 */
#include "minigames/set_d/MoveInPath7.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <utility>

#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/util/StringSplit.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
// The order matters: StepHover compares with "<", so a button in the pressed state is left alone
// while the pointer comes and goes.
constexpr int kMoveInPath7Normal = 1, kMoveInPath7Hover = 2, kMoveInPath7Pressed = 3;

int MoveInPath7Energy(long long value) {
    return static_cast<int>(std::clamp<long long>(value, -CMoveInPath_7::kMostEnergy, CMoveInPath_7::kMostEnergy));
}

// A coordinate of the data truncated to a cell number; no finite number within ten million reads as
// -1 (outside).
int MoveInPath7Cell(float value) { return static_cast<int>(SetTemplateGame::Finite(value, -1.0f)); }
}  // namespace

bool CMoveInPath_7::InitFromDescription(const std::string& fileName) {
    // The sprite list is read anew: the pointers into the old one go first.
    m_pHovered = m_pPiece = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    StartLevel();
    return read;
}

void CMoveInPath_7::Reset() {
    m_nLevel = 1;
    StartLevel();
    m_nPhase = kWaiting;
}

// Energy, place and spent energy cells are not kept, so a load begins the saved level afresh.
std::optional<std::string> CMoveInPath_7::SaveState() { return SaveSingleIntState(m_nLevel); }

// With several numbers in the text the last one counts, with none the current level stays. After
// the win m_nLevel is 4; a state saved then loads as level 3.
bool CMoveInPath_7::LoadState(const char* text) {
    TSerializeIntArray state;
    if (!ReadSavedState(state, text)) return false;
    // A restored level is held to the game's three levels: any other has no piece and no grid, and
    // the game could no longer be played.
    for (const int level : state.int_array) m_nLevel = std::clamp(level, 1, kLastLevel);
    StartLevel();
    return true;
}

// Copies the chosen image into slot 0, so the picture that stood there first is lost from the
// list. m_nImage keeps the plain state, not the index: a piece with "sequence" 3 and energy 4 in
// state 1 takes image 1 + 3 x 3 = 10, and m_nImage becomes 1.
void CMoveInPath_7::SetSpriteState(TSpriteStates* sprite, int state) {
    if (!sprite) return;
    long long image = state;
    if (sprite->mutex == kPieceMutex) image += (static_cast<long long>(sprite->brush) - 1) * sprite->sequence;
    std::vector<Sprite*>& images = sprite->m_vImages[TSpriteStates::kStatesList];
    if (image < 0 || static_cast<unsigned long long>(image) >= images.size()) return;
    images[0] = images[static_cast<size_t>(image)];
    sprite->m_nImage = state;
}

void CMoveInPath_7::BuildGrid(const TSpriteStates& piece) {
    m_vGrid.clear();
    for (const std::string& line : piece.Animations) {
        std::string cells;
        for (const char c : line)
            if (!std::isspace(static_cast<unsigned char>(c))) cells += c;
        std::vector<int> row;
        SplitToInts(row, cells, ":");
        m_vGrid.push_back(std::move(row));
    }
}

int CMoveInPath_7::CellAt(int row, int column) const {
    if (row < 0 || row >= Rows() || column < 0) return kWall;
    const std::vector<int>& cells = m_vGrid[static_cast<size_t>(row)];
    return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)] : kWall;
}

void CMoveInPath_7::StartLevel() {
    ResetSpriteFlags(*this);
    m_pPiece = GetSpriteById(m_nLevel);
    if (m_pPiece) {
        m_pPiece->visible = true;
        BuildGrid(*m_pPiece);
        if (TSpriteStates* display = GetSpriteById(kLevelDisplayId)) SetSpriteState(display, m_nLevel);
        m_pPiece->position = m_pPiece->m_vStartPosition;
        m_nColumn = MoveInPath7Cell(m_pPiece->need_position2.x);
        m_nRow = MoveInPath7Cell(m_pPiece->need_position2.y);
        // brush holds the current energy and must be set before SetSpriteState, which picks the
        // piece's image from it.
        m_pPiece->brush = MoveInPath7Energy(m_pPiece->first_state);
        SetSpriteState(m_pPiece, kMoveInPath7Normal);
    } else {
        // An empty grid makes Rows() 0, so PressButton refuses every press.
        m_vGrid.clear();
    }
    ClearLineIndicators(*this);
    m_nEnergySteps = 0;
}

void CMoveInPath_7::StepHover(TSpriteStates* hit) {
    if (hit && hit->mutex == kButtonMutex) {
        SetCursorFromSprite(hit);
        if (hit->m_nImage < kMoveInPath7Hover) SetSpriteState(hit, kMoveInPath7Hover);
    }
    if (m_pHovered && m_pHovered != hit && m_pHovered->mutex == kButtonMutex &&
        m_pHovered->m_nImage < kMoveInPath7Pressed)
        SetSpriteState(m_pHovered, kMoveInPath7Normal);
    m_pHovered = hit;
}

// Row and column change here, before the piece arrives on the screen. A refused press returns
// before any member, sound or phase is touched.
void CMoveInPath_7::PressButton(TSpriteStates& button) {
    const int rows = Rows();
    if (!m_pPiece || m_nRow < 0 || m_nRow >= rows || m_nColumn < 0 || m_nColumn >= rows) return;
    int row = m_nRow, column = m_nColumn;
    engVector move;
    const float step = Finite(words.step);
    switch (button.id) {
        case kUpId: --row, move = {0.0f, -step}; break;
        case kLeftId: --column, move = {-step, 0.0f}; break;
        case kRightId: ++column, move = {step, 0.0f}; break;
        case kDownId: ++row, move = {0.0f, step}; break;
        default: return;
    }
    // The row count bounds the columns too: with 3 rows, column 3 is refused even if a row lists
    // four numbers.
    if (row < 0 || row >= rows || column < 0 || column >= rows) return;
    const int cell = CellAt(row, column);
    if (cell == kWall) return;
    m_nRow = row;
    m_nColumn = column;
    m_nEnteredCell = cell;
    m_pPiece->m_vTargetPosition = m_pPiece->position + move;
    SetSpriteState(&button, kMoveInPath7Pressed);
    KeepDataSoundPlaying(button.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    PlayDataSound(button.move_sound, "pSpriteTest->m_srMoveSound.c_str()");
    m_nPhase = kMoving;
}

void CMoveInPath_7::PlayUpButtonSound(const std::string TSpriteStates::*sound, const char* label) {
    if (const TSpriteStates* up = GetSpriteById(kUpId)) PlayDataSound(up->*sound, label);
}

// Called by StepMove on arrival, with m_pPiece set. Values that are not fixed cell kinds serve as
// sprite ids, and the sprite's mutex decides the effect.
void CMoveInPath_7::EnterCell() {
    TSpriteStates* cell = GetSpriteById(m_nEnteredCell);
    switch (m_nEnteredCell) {
        case kFree: return;
        case kCost: m_nEnergySteps = -1; return;
        case kRestart: StartLevel(); return;
        default: break;
    }
    if (!cell) return;
    if (cell->mutex == kEnergyCellMutex) {
        TSpriteStates& energy = *cell;
        // A spent energy cell costs one unit, like a kCost cell.
        if (!energy.accept_good_state) {
            m_nEnergySteps = -1;
            return;
        }
        // The sign carries the direction: 3 gives three units, -3 takes three.
        m_nEnergySteps = MoveInPath7Energy(energy.need_state);
        if (energy.need_state < 0)
            PlayUpButtonSound(&TSpriteStates::user_sound2, "pSptUpButton->m_srUserSound2.c_str()");
        else
            PlayUpButtonSound(&TSpriteStates::user_sound3, "pSptUpButton->m_srUserSound3.c_str()");
        energy.accept_good_state = false;
    } else if (cell->mutex == kTeleportMutex) {
        PlayUpButtonSound(&TSpriteStates::user_sound1, "pSptUpButton->m_srUserSound1.c_str()");
        m_nEnergySteps = -1;
        // The landing cell has no effect of its own, as EnterCell does not run for it. The next
        // press measures its target from this new position.
        m_pPiece->position = {Finite(cell->need_position.x), Finite(cell->need_position.y)};
        m_nColumn = MoveInPath7Cell(cell->need_position2.x);
        m_nRow = MoveInPath7Cell(cell->need_position2.y);
    }
}

void CMoveInPath_7::StepMove(float dt) {
    m_nEnergySteps = 0;
    if (!m_pPiece) {
        m_nPhase = kWaiting;
        return;
    }
    // mend: a speed of 0 or below lands the piece at once: the buttons wait for the move, which would
    // never end (below 0 the piece would walk away for ever).
    if (!MoveTowardsOrLand(m_pPiece->position, m_pPiece->m_vTargetPosition, m_pPiece->speed, dt, "the piece")) return;
    // The exit is handled before EnterCell, which has no case for it. Past the last level
    // StartLevel is skipped, as no piece belongs to level 4.
    if (m_nEnteredCell == kExit) {
        if (++m_nLevel > kLastLevel) {
            m_nPhase = kWon;
            return;
        }
        PlayUpButtonSound(&TSpriteStates::user_sound1, "pSptUpButton->m_srUserSound1.c_str()");
        StartLevel();
        m_nPhase = kWaiting;
        return;
    }
    EnterCell();
    m_nEnteredCell = kFree;
    ClearLineIndicators(*this);
    m_fPauseTimer = 0.0f;
    // After a kRestart cell StartLevel has left the steps at 0, so the game waits for a press
    // again.
    m_nPhase = m_nEnergySteps != 0 ? kCounting : kWaiting;
}

// Counts at most one unit a call. Energy 5 with 2 steps goes to 6, then 7, and a third pause finds
// 0 steps and frees the buttons.
void CMoveInPath_7::StepCount(float dt) {
    m_fPauseTimer += Finite(dt);
    if (m_fPauseTimer <= Finite(words.pause_time)) return;
    m_fPauseTimer = 0.0f;
    if (m_nEnergySteps == 0 || !m_pPiece) {
        m_nPhase = kWaiting;
        return;
    }
    const bool taking = m_nEnergySteps < 0;
    m_pPiece->brush = MoveInPath7Energy(static_cast<long long>(m_pPiece->brush) + (taking ? -1 : 1));
    m_nEnergySteps += taking ? 1 : -1;
    SetSpriteState(m_pPiece, kMoveInPath7Normal);
    // StartLevel also zeroes the steps left, so the counting phase ends after one more pause.
    if (taking && m_pPiece->brush < 1) StartLevel();
}

void CMoveInPath_7::Update(float dt) {
    if (ModalDialogStops()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* hit = FindVisibleSpriteAt(pointer.at);
    StepHover(hit);
    if (m_nPhase == kWaiting && pointer.pressed && hit && hit->mutex == kButtonMutex) PressButton(*hit);
    else if (m_nPhase == kMoving) {
        StepMove(dt);
        // The frame the last exit is reached ends here.
        if (m_nPhase == kWon) return;
    } else if (m_nPhase == kCounting) StepCount(dt);
    // The win is reported on the frame after the last exit is reached.
    if (m_nPhase == kWon) completeFlag = true;
    StepHintButton();
}

void CMoveInPath_7::Render() { RenderSpriteImages(*this); }
