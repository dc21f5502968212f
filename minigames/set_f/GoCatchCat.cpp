/*
 * Plays a board game in which blocked cells hem in a cat that heads for the edge. StepPhase drives
 * it: a click in StepPlayerTurn, by way of a shot if there is one, reaches BlockAndSearch, which
 * numbers the cells outward from the cat and picks its step; StepCatMove then walks the cat and
 * hands the turn back or ends the round. The cells' distance is shared by all of this: -1 shuts a
 * cell out, 0 means not reached, above 0 counts steps. Path, hover and shot pointers point into
 * m_vCells and hold only until it is cleared.
 */
#include "minigames/set_f/GoCatchCat.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "engine/util/StringSplit.h"
#include "engine/video/AVIObject.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameCursor.h"
#include "flow/GuiLookup.h"
#include "flow/PlayHost.h"
#include "game/minigames/SavedStateText.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "xml/XmlFiles.h"

namespace {
constexpr float kCatDegrees = 3.1415927f / 180.0f;
constexpr float kCatShotTurn = 0.2617994f;   // 15 degrees each way for the shot's curve
constexpr float kCatTurnBack = -2.617994f;   // a turn below -150 degrees goes the other way
// This is 3 degrees, the slack allowed when a turn is matched to a multiple of the turning step.
constexpr float kCatTurnTolerance = 0.05235988f;
constexpr float kCatWalkSpeed = 1.0f;
constexpr int kCatSpecialHere = 100, kCatSpecialNext = 101;
constexpr int kCatRandomRange = 32767;
}  // namespace

CGoCatchCat::CGoCatchCat() = default;

CGoCatchCat::~CGoCatchCat() {
    DestroyCellEmitters();
    m_vCells.clear();
    if (IParticleService* particles = GetMediaServices().particles) {
        if (m_nWinEmitter >= 0) particles->DestroyEmitter(m_nWinEmitter);
        if (m_nShotEmitter >= 0) particles->DestroyEmitter(m_nShotEmitter);
    }
    m_pTurnVideo.reset();
    m_pIdleVideo.reset();
    DestroyGameMovie(m_pIntroMovie);
    DestroyGameMovie(m_pWinMovie);
    StopChannel(m_RotateSound);
    StopChannel(m_WalkSound);
    StopChannel(m_AmbientSound);
}

void CGoCatchCat::StopChannel(SoundChannelHandle& channel) {
    if (channel)
        if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(channel.get());
    channel.reset();
}

// Fit to be called every frame: a channel still playing is left alone, and one that has ended is
// started again. An empty name leaves the channel as it was.
void CGoCatchCat::Loop(SoundChannelHandle& channel, const std::string& name, const char* label) {
    ISoundService* sounds = GetMediaServices().sound;
    if (!sounds || name.empty()) return;
    if (channel && sounds->IsPlaying(channel.get())) return;
    channel = sounds->Play(name, true, label);
}

// The cells keep their old handles afterwards, so each caller clears m_vCells right after; going
// on with the same cells would use emitters that are gone.
void CGoCatchCat::DestroyCellEmitters() {
    IParticleService* particles = GetMediaServices().particles;
    for (CatCell& cell : m_vCells)
        if (particles && cell.emitter >= 0) particles->DestroyEmitter(cell.emitter);
}

void CGoCatchCat::SetMiniWindowInterfaceOff() {
    if (g_pGameControlCenter) g_pGameControlCenter->ShowMiniWindowInterface(false);
}

// ---- the board ----

void CGoCatchCat::BuildBoard() {
    DestroyCellEmitters();
    m_vCells.clear();
    m_vPath.clear();
    // These point into m_vCells, whose elements have just been destroyed.
    m_pHoverCell = m_pShotCell = m_TestVSprite = nullptr;
    int width = words.width, height = words.height;
    // A max_count above 0 overrides width and height with a square board, so 9 asks for 9 by 9
    // whatever the other two say.
    if (words.max_count > 0) width = height = words.max_count;
    m_nWidth = CountOf(width, kMostGridSide);
    m_nHeight = CountOf(height, kMostGridSide);
    std::vector<int> kinds;
    if (!words.iterations_matrix.empty()) SplitToInts(kinds, words.iterations_matrix, "|");
    TSpriteStates* look = GetSpriteById(kCellSprite);
    IParticleService* particles = GetMediaServices().particles;
    const int step = static_cast<int>(Finite(words.step));
    const engVector corner{Finite(words.border_local_position.x), Finite(words.border_local_position.y)};
    const engVector kernel{Finite(words.gun_delta_pos_kernel.x), Finite(words.gun_delta_pos_kernel.y)};
    const int catColumn = m_pCat ? static_cast<int>(Finite(m_pCat->need_position.x)) : -1;
    const int catRow = m_pCat ? static_cast<int>(Finite(m_pCat->need_position.y)) : -1;
    m_vCells.reserve(static_cast<size_t>(m_nWidth * m_nHeight));
    int k = 0;
    for (int r = 0; r < m_nHeight; ++r)
        for (int c = 0; c < m_nWidth; ++c, ++k) {
            CatCell cell;
            cell.sprite = look;
            cell.id = k + 1;
            cell.column = c;
            cell.row = r;
            // Even rows are shifted by divide_min_lim, which gives the brick pattern that
            // GetNeighbours counts on. With corner.x 100, width_segment 50 and a shift of 25,
            // column 2 lies at 225 in row 0 and at 200 in row 1.
            cell.x = corner.x + static_cast<float>(c * words.width_segment) + (r % 2 == 0 ? Finite(words.divide_min_lim) : 0.0f);
            cell.y = corner.y + static_cast<float>(r * words.height_segment);
            // An entry in points replaces the computed place of the cell with the same running
            // number; cells beyond the end of the list keep their grid place.
            if (static_cast<size_t>(k) < words.points.size())
                cell.x = Finite(words.points[static_cast<size_t>(k)].x), cell.y = Finite(words.points[static_cast<size_t>(k)].y);
            if (particles && look && !look->particle_fx.empty()) {
                cell.emitter = particles->CreateEmitter(look->particle_fx);
                if (cell.emitter >= 0) {
                    particles->SetEmitterPosition(cell.emitter, cell.x + kernel.x, cell.y + kernel.y, true);
                    particles->StartEmitter(cell.emitter);
                }
            }
            // A matrix short of its cells leaves the rest ordinary.
            if (static_cast<size_t>(k) < kinds.size()) {
                cell.hole = kinds[static_cast<size_t>(k)] == 0;
                cell.special = kinds[static_cast<size_t>(k)] == 2;
            }
            // A "step" below 1 blocks nothing at random.
            const bool blocked = step >= 1 && RandomIntRange(0, kCatRandomRange) % step == 0;
            // The cat's start and the special cells stay open whatever the draw, since the cat has
            // to stand on the one and be able to enter the others.
            const bool keptFree = cell.special || (c == catColumn && r == catRow);
            cell.state = blocked && !keptFree ? kCellBlocked : kCellFree;
            cell.distance = cell.state == kCellBlocked ? -1 : 0;
            m_vCells.push_back(cell);
        }
}

// Returns null for a place off the board, which GetNeighbours relies on to drop neighbours beyond
// the edge.
CGoCatchCat::CatCell* CGoCatchCat::FindCellByColRow(int column, int row) {
    for (CatCell& cell : m_vCells)
        if (cell.column == column && cell.row == row) return &cell;
    return nullptr;
}

engVector CGoCatchCat::GetCellPosition(int column, int row) {
    if (column < 0 || row < 0 || column >= m_nWidth || row >= m_nHeight) return {kOffBoard, kOffBoard};
    const size_t index = static_cast<size_t>(row * m_nWidth + column);
    if (index >= m_vCells.size()) return {kOffBoard, kOffBoard};
    return {m_vCells[index].x, m_vCells[index].y};
}

CGoCatchCat::CatCell* CGoCatchCat::FindCellAt(const engVector& point) {
    const float width = static_cast<float>(words.width_segment), height = static_cast<float>(words.height_segment);
    // A cell's x and y are its corner with the lowest coordinates, and the bounds are strict, so a
    // point exactly on a border is not inside that cell. Holes never answer, which keeps them from
    // being pointed at or clicked.
    for (CatCell& cell : m_vCells)
        if (!cell.hole && cell.x < point.x && point.x < cell.x + width && cell.y < point.y && point.y < cell.y + height)
            return &cell;
    return nullptr;
}

void CGoCatchCat::SetCellState(CatCell* cell, int state) {
    if (!cell) return;
    for (CatCell& other : m_vCells)
        if (other.id == cell->id) other.state = state;
}

std::vector<CGoCatchCat::CatCell*> CGoCatchCat::GetNeighbours(int c, int r) {
    // Shifted rows touch other columns above and below than unshifted ones. At column 3 of even
    // row 2, s is 0 and the pair in the row before is columns 3 and 4; at column 3 of odd row 1, s
    // is 1 and the pair is 2 and 3. A non-empty alpha_matrix swaps the two cases.
    int s = r % 2 != 0 ? 1 : 0;
    if (!words.alpha_matrix.empty()) s = 1 - s;
    // TracePath takes the first neighbour that fits, so this order settles which of several
    // equally short ways the cat goes.
    const int candidates[6][2] = {{c - s, r - 1}, {c + 1 - s, r - 1}, {c - 1, r}, {c + 1, r}, {c - s, r + 1}, {c + 1 - s, r + 1}};
    std::vector<CatCell*> found;
    for (const auto& [column, row] : candidates)
        if (CatCell* cell = FindCellByColRow(column, row)) found.push_back(cell);
    return found;
}

void CGoCatchCat::ClearPath() {
    m_vPath.clear();
    // Cells at -1 keep it: that mark means shut, and setting it to 0 would let the next search
    // walk through them.
    for (CatCell& cell : m_vCells)
        if (cell.distance != -1) cell.distance = 0;
}

void CGoCatchCat::SpreadDistance(int column, int row, int d) {
    if (CatCell* cell = FindCellByColRow(column, row)) {
        // The start cell is marked -1 for the length of the search, so that no neighbour gives it
        // a number and it is not taken for an unreached cell.
        if (cell->distance == 0) cell->distance = d == 0 ? -1 : d;
        if (cell->special) cell->distance += kCatSpecialHere;
    }
    for (CatCell* next : GetNeighbours(column, row)) {
        // Special cells are made to look far away. One next to the cat gets 1 and then 101 more,
        // so its 102 is not taken up in round 1 and it loses against an ordinary border cell with
        // a lower number.
        if (next->distance == 0) next->distance = d + 1;
        if (next->special) next->distance += kCatSpecialNext;
    }
}

void CGoCatchCat::FindCatPath() {
    SpreadDistance(m_nCatCol, m_nCatRow, 0);
    // Each round reaches further; the board bounds how many rounds can find a cell.
    for (int d = 1; d <= static_cast<int>(m_vCells.size()) + 1; ++d) {
        // The round's cells are gathered before spreading, so the numbers written on the way
        // cannot change which cells take part in it.
        std::vector<std::pair<int, int>> at;
        for (const CatCell& cell : m_vCells)
            if (cell.distance == d) at.emplace_back(cell.column, cell.row);
        if (at.empty()) break;
        for (const auto& [column, row] : at) SpreadDistance(column, row, d);
    }
    // A cell still at 0 cannot be reached from the cat. It becomes blocked, in its picture too,
    // and as ClearPath spares -1 it stays so until the board is set up again.
    for (CatCell& cell : m_vCells)
        if (cell.distance == 0) cell.distance = -1, cell.state = kCellBlocked;
    // The cat's cell may go back to 0 only after that loop, which would otherwise block it;
    // TracePath needs the 0 to find its end.
    if (CatCell* cat = FindCellByColRow(m_nCatCol, m_nCatRow)) cat->distance = 0;
    CatCell* candidate = nullptr;
    auto scan = [&](int column, int row, int dc, int dr) {
        for (; column >= 0 && row >= 0 && column < m_nWidth && row < m_nHeight; column += dc, row += dr) {
            CatCell* cell = FindCellByColRow(column, row);
            // Holes are stepped over, so the rim follows the shape the matrix cuts out instead of
            // the outer rectangle.
            if (!cell || cell->hole) continue;
            if (cell->distance <= 0) return;
            if (!candidate) {
                candidate = cell;
                continue;
            }
            if (cell->distance < candidate->distance) candidate = cell;
            return;
        }
    };
    for (int r = 0; r < m_nHeight; ++r) {
        scan(0, r, 1, 0);
        scan(m_nWidth - 1, r, -1, 0);
    }
    for (int c = 0; c < m_nWidth; ++c) {
        scan(c, 0, 0, 1);
        scan(c, m_nHeight - 1, 0, -1);
    }
    if (candidate) {
        TracePath(candidate);
    } else if (!words.matrix_fill.empty()) {
        m_nPhase = kPhaseWon;
        m_fTimer = 0.0f;
    }
}

void CGoCatchCat::TracePath(CatCell* cell) {
    // Each step goes one distance lower, so the board bounds the walk.
    for (size_t steps = 0; cell && steps <= m_vCells.size(); ++steps) {
        // The list runs from the exit back to the cat: an exit at distance 3 gives cells with 3,
        // 2, 1 and 0, and the 0 is the cat's own cell. ChooseCatStep depends on that order.
        m_vPath.push_back(cell);
        const int want = cell->distance - 1;
        if (want < 0) return;
        CatCell* next = nullptr;
        for (CatCell* neighbour : GetNeighbours(cell->column, cell->row))
            if (neighbour->distance == want) {
                next = neighbour;
                break;
            }
        cell = next;
    }
}

bool CGoCatchCat::IsCatOnBorder() {
    auto firstAlong = [&](int column, int row, int dc, int dr) -> CatCell* {
        for (; column >= 0 && row >= 0 && column < m_nWidth && row < m_nHeight; column += dc, row += dr)
            if (CatCell* cell = FindCellByColRow(column, row); cell && !cell->hole) return cell;
        return nullptr;
    };
    auto isCat = [&](const CatCell* cell) { return cell && cell->column == m_nCatCol && cell->row == m_nCatRow; };
    for (int r = 0; r < m_nHeight; ++r)
        if (isCat(firstAlong(0, r, 1, 0)) || isCat(firstAlong(m_nWidth - 1, r, -1, 0))) return true;
    for (int c = 0; c < m_nWidth; ++c)
        if (isCat(firstAlong(c, 0, 0, 1)) || isCat(firstAlong(c, m_nHeight - 1, 0, -1))) return true;
    return false;
}

// ---- the set-up ----

bool CGoCatchCat::InitFromDescription(const std::string& fileName) {
    IParticleService* particles = GetMediaServices().particles;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    if (particles && m_nShotEmitter < 0 && !words.gun_anim.empty()) m_nShotEmitter = particles->CreateEmitter(words.gun_anim);
    m_vShotStart = {Finite(words.gun_delta_pos.x), Finite(words.gun_delta_pos.y)};
    if (!m_pWinMovie) m_pWinMovie = MakeGameMovie(words.steam_right_anim);
    if (particles && m_nWinEmitter < 0 && !words.fire_anim.empty()) {
        m_nWinEmitter = particles->CreateEmitter(words.fire_anim);
        if (m_nWinEmitter >= 0)
            particles->SetEmitterPosition(m_nWinEmitter, Finite(words.fire_position.x), Finite(words.fire_position.y), true);
    }
    m_pHoverSprite = nullptr;
    // m_pCat stands for both sprites: it stays null when the cell sprite is missing, so later code
    // can test just this one. It has to be set before BuildBoard, which reads the start cell from
    // it.
    m_pCat = GetSpriteById(kCellSprite) ? GetSpriteById(kCatSprite) : nullptr;
    if (m_pCat) {
        BuildBoard();
    } else {
        DestroyCellEmitters();
        m_vCells.clear();
        m_vPath.clear();
    }
    if (m_pCat) {
        if (!m_pIdleVideo && !m_pCat->movie.empty()) {
            m_pIdleVideo = std::make_unique<CAVIObject>();
            if (!m_pIdleVideo->Open(m_pCat->movie) || !m_pIdleVideo->IsOpened()) {
                NoteBadData("the cat's \"movie\" " + m_pCat->movie + " does not open; the cat is drawn as its picture");
                m_pIdleVideo.reset();
            }
        }
        // Reset comes last because it may replace the phase with kPhaseInert when the start cell
        // is off the board.
        m_nPhase = kPhaseTurn;
        Reset();
    } else {
        // A description that did not read has been logged already.
        if (read) NoteBadData("no cell sprite 1 or cat sprite 101; the board stays still");
        m_nPhase = kPhaseInert;
    }
    StampGate();
    return read;
}

bool CGoCatchCat::Init() {
    const bool done = SetFGame::Init();
    FindDialogOnce(m_pLoseDialog, words.steam_wrong_anim, CallListenerReset);
    if (m_bIntroPending && m_nPhase != kPhaseInert && !m_bShowMiniWindowPending) {
        if (!m_pIntroMovie) m_pIntroMovie = MakeGameMovie(words.back_translate_1);
        if (m_pIntroMovie) {
            m_pIntroMovie->Reset(false);
            m_pIntroMovie->Update(0.0f);
            m_nPhase = kPhaseIntro;
        } else {
            m_bIntroPending = false;
            SetMiniWindowInterfaceOff();
            m_bShowMiniWindowPending = true;
        }
    }
    // This is no else branch: without an intro movie the block above clears m_bIntroPending, and
    // the game goes straight on to the turn here.
    if (!m_bIntroPending) {
        if (m_nPhase != kPhaseInert) m_nPhase = kPhaseTurn;
        DestroyGameMovie(m_pIntroMovie);
        SetMiniWindowInterfaceOff();
        m_bShowMiniWindowPending = true;
    }
    return done;
}

void CGoCatchCat::PlaceVideo(CAVIObject& video, bool turned) {
    const engVector at = m_pCat->position + m_pCat->need_position2;
    video.SetPosition(Finite(at.x), Finite(at.y));
    if (turned && words.steam_def_anim.empty()) video.SetRotation(m_pCat->m_fAngle);
    video.SetHotSpot(m_pCat->icon_position);
}

void CGoCatchCat::Reset() {
    m_bCatWalking = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        sprite.m_vTargetPosition = {};
    }
    const int step = static_cast<int>(Finite(words.step));
    for (CatCell& cell : m_vCells) {
        // The random blocks are drawn afresh by the rule of BuildBoard, so each reset gives a new
        // board on the same cells.
        const bool blocked = step >= 1 && RandomIntRange(0, kCatRandomRange) % step == 0;
        const bool isStart = m_pCat && cell.column == static_cast<int>(Finite(m_pCat->need_position.x)) &&
                             cell.row == static_cast<int>(Finite(m_pCat->need_position.y));
        cell.state = blocked && !cell.special && !isStart ? kCellBlocked : kCellFree;
        cell.distance = cell.state == kCellBlocked ? -1 : 0;
    }
    if (m_pCat) {
        m_nCatCol = static_cast<int>(Finite(m_pCat->need_position.x));
        m_nCatRow = static_cast<int>(Finite(m_pCat->need_position.y));
        m_pCat->position = GetCellPosition(m_nCatCol, m_nCatRow);
        m_pCat->m_vTargetPosition = m_pCat->position;
        m_pCat->m_fAngle = static_cast<float>(m_pCat->first_angle) * kCatDegrees;
        m_pCat->visible = true;
        m_pCat->accept_good_state = false;
        if (m_pIdleVideo) {
            PlaceVideo(*m_pIdleVideo, true);
            m_pIdleVideo->Restart();
            m_pIdleVideo->Play();
        }
    }
    if (m_pTurnVideo) m_pTurnVideo->Release();
    m_pTurnVideo.reset();
    // The turn and walk loops sound on until the next walk stops them.
    ClearPath();
    m_bLastStep = false;
    m_pShotCell = nullptr;
    m_fShotTime = 0.0f;
    m_nPhase = kPhaseTurn;
    if (!m_pCat || m_pCat->position == engVector{kOffBoard, kOffBoard}) {
        if (m_pCat) NoteBadData("the cat's start cell (\"need_position\") lies off the board; the board stays still");
        m_nPhase = kPhaseInert;
    }
    StampGate();
}

// Skipping enters the won phase instead of completing at once: completeFlag stays false until
// StepWon has let the pause and the win movie run out.
bool CGoCatchCat::Skip() {
    if (m_pWinMovie) m_pWinMovie->Reset(false);
    m_nPhase = kPhaseWon;
    m_fTimer = 0.0f;
    completeFlag = false;
    return false;
}

// The intro flag is all that is saved; the blocked cells and the cat's place are not part of the
// text.
std::optional<std::string> CGoCatchCat::SaveState() { return SaveSingleIntState(m_bIntroPending ? 1 : 0); }

bool CGoCatchCat::LoadState(const char* text) {
    TSerializeIntArray state;
    if (!ReadSavedState(state, text)) return false;
    if (!state.int_array.empty()) m_bIntroPending = state.int_array.front() != 0;
    return true;
}

// ---- the frame ----

void CGoCatchCat::Update(float dt) {
    if (m_bFadeOut) SetGameAlpha(0.0f), frameMode = kFadeFrameMode;
    if (ModalDialogStops()) return;
    if (m_pIdleVideo) {
        m_pIdleVideo->Update(dt);
        if (m_pIdleVideo->IsEnded()) m_pIdleVideo->Restart();
    }
    if (!InputGateOpen()) return;
    const bool clicked = ClickedNow();
    const engVector pointer = PointerNow();
    TSpriteStates* hovered = FindVisibleSpriteAt(pointer);
    if (hovered) SetCursorFromSprite(hovered);
    m_TestVSprite = FindCellAt(pointer);
    if (m_TestVSprite) SetCursorFromSprite(m_TestVSprite->sprite);
    // The states rank free, pointed, blocked. Pointing raises a free cell only, and leaving lowers
    // a cell only while it is below blocked, so a cell blocked under the pointer stays blocked.
    if (m_TestVSprite && m_TestVSprite->state < kCellPointed) SetCellState(m_TestVSprite, kCellPointed);
    if (m_pHoverCell && m_pHoverCell != m_TestVSprite && m_pHoverCell->state < kCellBlocked)
        SetCellState(m_pHoverCell, kCellFree);
    m_pHoverCell = m_TestVSprite;
    StepHover(hovered);
    if (IParticleService* particles = GetMediaServices().particles)
        for (CatCell& cell : m_vCells)
            if (cell.emitter >= 0) particles->UpdateEmitter(cell.emitter, dt);
    Loop(m_AmbientSound, words.user_sound2, "m_srUserSound2.c_str()");
    StepPhase(dt, clicked);
    StepHintButton();
}

void CGoCatchCat::StepPhase(float dt, bool clicked) {
    switch (m_nPhase) {
        case kPhaseIntro:
            SetGameCursor(-1);
            // Cleared on the first frame of the intro, so a state saved while it plays already
            // counts it as seen.
            m_bIntroPending = false;
            if (m_pIntroMovie) m_pIntroMovie->Update(dt);
            if (!m_pIntroMovie || m_pIntroMovie->IsFinished()) {
                DestroyGameMovie(m_pIntroMovie);
                m_nPhase = kPhaseTurn;
                SetMiniWindowInterfaceOff();
            }
            return;
        case kPhaseTurn:
            if (completeFlag) {
                CloseAtOnce();
                return;
            }
            StepPlayerTurn(clicked);
            return;
        case kPhaseShot: StepShot(dt); return;
        case kPhaseLanded: BlockAndSearch(m_pShotCell); return;
        case kPhaseMove: StepCatMove(dt); return;
        case kPhaseWon: StepWon(dt); return;
        default: return;
    }
}

void CGoCatchCat::StepPlayerTurn(bool clicked) {
    m_bIntroPending = false;
    if (m_bShowMiniWindowPending) {
        SetMiniWindowInterfaceOff();
        m_bShowMiniWindowPending = false;
    }
    CatCell* cell = m_TestVSprite;
    const bool onCat = cell && m_pCat && cell->x == m_pCat->position.x && cell->y == m_pCat->position.y;
    if (onCat) SetGameCursor(1);
    if (!clicked || !cell || onCat) return;
    if (cell->sprite) PlaySoundOnce(cell->sprite->press_sound, "pCell->TSprite->m_srPressSound.c_str()");
    if (!ShotMode()) {
        BlockAndSearch(cell);
        return;
    }
    m_pShotCell = cell;
    m_vShotEnd = {cell->x, cell->y};
    // Each control point lies half the distance out, turned by 15 degrees, and both fall on the
    // same side of the straight line, giving one bow. For a shot from 0,0 to 100,0 they sit about
    // 48 and 52 along and 13 to the side.
    m_vShotCtrl1 = m_vShotStart + RotateVector((m_vShotEnd - m_vShotStart) * 0.5f, -kCatShotTurn, 0.001f, true);
    m_vShotCtrl2 = m_vShotEnd + RotateVector((m_vShotStart - m_vShotEnd) * 0.5f, kCatShotTurn, 0.001f, true);
    if (IParticleService* particles = GetMediaServices().particles)
        if (m_nShotEmitter >= 0) particles->StartEmitter(m_nShotEmitter);
    m_fShotTime = 0.0f;
    m_nPhase = kPhaseShot;
}

void CGoCatchCat::StepShot(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (m_nShotEmitter < 0 || !particles) {
        m_nPhase = kPhaseLanded;
        return;
    }
    // The time doubles as the curve's parameter, so a shot takes equally long whatever its
    // distance. Testing it before the position is worked out keeps the parameter from passing 1.
    if (m_fShotTime > 1.0f) {
        m_nPhase = kPhaseLanded;
        m_fShotTime = 0.0f;
        return;
    }
    const engVector at = CubicBezier(m_fShotTime, m_vShotStart, m_vShotCtrl1, m_vShotCtrl2, m_vShotEnd) +
                         engVector{Finite(words.gun_delta_pos_kernel.x), Finite(words.gun_delta_pos_kernel.y)};
    particles->SetEmitterPosition(m_nShotEmitter, at.x, at.y, true);
    m_fShotTime += dt;
    particles->UpdateEmitter(m_nShotEmitter, dt);
}

void CGoCatchCat::BlockAndSearch(CatCell* cell) {
    if (cell) {
        // The order matters: the -1 is set before ClearPath, which then spares it, and ClearPath
        // runs before the search, which numbers only cells at 0. Without a cell nothing is
        // blocked, but the cat still gets its move.
        SetCellState(cell, kCellBlocked);
        cell->distance = -1;
    }
    ClearPath();
    FindCatPath();
    ChooseCatStep();
}

bool CGoCatchCat::ChooseCatStep() {
    if (m_vPath.empty()) {
        if (m_pWinMovie) m_pWinMovie->Reset(false);
        // An empty path means the cat found no way out. That wins when matrix_fill is empty;
        // otherwise the answer is the lose dialog or a reset.
        if (words.matrix_fill.empty()) {
            m_nPhase = kPhaseWon;
            m_fTimer = 0.0f;
        } else {
            FindDialogOnce(m_pLoseDialog, words.steam_wrong_anim, CallListenerReset);
            ShowFoundDialogOrReset(m_pLoseDialog);
        }
        return false;
    }
    m_pCat->m_vTargetPosition = m_pCat->position;
    auto stepTo = [&](const CatCell& cell) {
        m_pCat->m_vTargetPosition = {cell.x, cell.y};
        m_nCatCol = cell.column;
        m_nCatRow = cell.row;
    };
    if (m_vPath.size() == 1) {
        stepTo(*m_vPath.front());
        m_bLastStep = true;
    } else {
        // The cat takes one cell a turn: in a path with distances 3, 2, 1 and 0 it is found at
        // index 3 and goes to index 2. Its column and row change at once, while its position
        // follows in StepCatMove.
        for (size_t i = 1; i < m_vPath.size(); ++i)
            if (m_vPath[i]->column == m_nCatCol && m_vPath[i]->row == m_nCatRow) stepTo(*m_vPath[i - 1]);
    }
    m_nPhase = kPhaseMove;
    return true;
}

void CGoCatchCat::StartCatMove() {
    TSpriteStates& cat = *m_pCat;
    cat.visible = false;
    const engVector d = cat.m_vTargetPosition - cat.position;
    int direction = 3;
    // Numbers the six directions in turn, from 0 (greater x, smaller y) through 1 (straight along
    // x) to 5 (smaller x, smaller y). With first_angle 30 and need_delta_first_angle 60, direction
    // 1 faces 30 + 1 * 60 = 90 degrees.
    if (d.x > 0) direction = d.y < 0 ? 0 : d.y == 0 ? 1 : 2;
    else if (d.x < 0) direction = d.y > 0 ? 3 : d.y == 0 ? 4 : 5;
    const float step = static_cast<float>(cat.need_delta_first_angle) * kCatDegrees;
    const float facing = (static_cast<float>(cat.first_angle) + static_cast<float>(direction * cat.need_delta_first_angle)) * kCatDegrees;
    float turn = facing - cat.m_fAngle;
    if (turn < kCatTurnBack) turn = step;
    int index = 0;
    if (words.steam_def_anim.empty()) {
        // Each row holds the two multiples of the step that share one video. With a step of 60
        // degrees the fourth row matches 240 or -120 and gives index 4. No match leaves index 0,
        // the walk without a turn.
        const float turns[5][2] = {{1, 1}, {2, 2}, {3, -3}, {4, -2}, {5, -1}};
        for (int i = 0; i < 5 && index == 0; ++i)
            if (AnglesWithinTolerance(turn, turns[i][0] * step, kCatTurnTolerance) ||
                AnglesWithinTolerance(turn, turns[i][1] * step, kCatTurnTolerance))
                index = i + 1;
    }
    if (index == 0) {
        cat.accept_good_state = true;
        PlayDataSound(words.user_sound1, "m_srUserSound1.c_str()");
    }
    // The move's video starts turned to the facing the cat turns from.
    if (cat.Animations.size() > static_cast<size_t>(index)) {
        m_pTurnVideo = std::make_unique<CAVIObject>();
        if (m_pTurnVideo->Open(cat.Animations[static_cast<size_t>(index)]) && m_pTurnVideo->IsOpened()) {
            PlaceVideo(*m_pTurnVideo, true);
            m_pTurnVideo->Restart();
            m_pTurnVideo->Play();
        } else {
            NoteBadData("a cat's move video of \"Animations\" does not open; the cat moves without it");
            m_pTurnVideo.reset();
        }
    }
    if (index > 0)
        Loop(m_RotateSound, cat.user_sound_rotate, "m_pCat->m_srUserSoundRotate.c_str()");
    else
        StopChannel(m_RotateSound);
    // Set only after the move's video was placed at the old angle. For a cat with an idle video it
    // also makes the second call work: once the turn has played, StartCatMove runs again, finds a
    // turn of 0 and starts the walk.
    cat.m_fAngle = facing;
    if (m_pIdleVideo) PlaceVideo(*m_pIdleVideo, true);
    // A walk with no video of its own goes on without one (it waited for ever on the first frame).
    if (!m_pIdleVideo || (index == 0 && !m_pTurnVideo)) m_bCatWalking = true;
}

void CGoCatchCat::StepCatMove(float dt) {
    if (!m_pTurnVideo && !m_bCatWalking) {
        StartCatMove();
        return;
    }
    TSpriteStates& cat = *m_pCat;
    if (m_pTurnVideo) m_pTurnVideo->Update(dt);
    const bool walking = cat.accept_good_state || (!m_pTurnVideo && m_bCatWalking);
    if (!walking) {
        // Once the turn has played, the next frame walks on (a cat without an idle video) or
        // starts the walk afresh.
        if (!m_pTurnVideo || m_pTurnVideo->IsEnded()) m_pTurnVideo.reset();
        return;
    }
    Loop(m_WalkSound, cat.move_sound, "m_pCat->m_srMoveSound.c_str()");
    const float step = dt > 0.0f ? dt : 0.0f;
    const bool moving = MoveTowards(cat.position, cat.m_vTargetPosition, kCatWalkSpeed, &step);
    if (m_pTurnVideo) PlaceVideo(*m_pTurnVideo, false);
    StopChannel(m_RotateSound);
    if (moving) return;
    m_pTurnVideo.reset();
    if (m_pIdleVideo) PlaceVideo(*m_pIdleVideo, false);
    cat.visible = true;
    StopChannel(m_WalkSound);
    cat.accept_good_state = false;
    m_bCatWalking = false;
    m_nPhase = kPhaseTurn;
    const CatCell* here = FindCellByColRow(m_nCatCol, m_nCatRow);
    // Tested before the edge, so a special cell lying on the edge wins instead of letting the cat
    // escape.
    if (here && here->special) {
        m_nPhase = kPhaseWon;
        m_fTimer = 0.0f;
        return;
    }
    if (m_bLastStep || IsCatOnBorder() || m_nCatRow == 0 || m_nCatRow == m_nHeight - 1 || m_nCatCol == 0 ||
        m_nCatCol == m_nWidth - 1)
        CatEscaped();
}

void CGoCatchCat::CatEscaped() {
    PlaySoundOnce(words.sound_lose, "m_srSoundLose.c_str()");
    FindDialogOnce(m_pLoseDialog, words.steam_wrong_anim, CallListenerReset);
    ShowFoundDialogOrReset(m_pLoseDialog);
}

void CGoCatchCat::StepWon(float dt) {
    m_fTimer += dt;
    // The timer is set to 0 wherever the won phase is entered, so the pause counts from that
    // moment. Until it is over, neither the win effect nor the movie is advanced here.
    if (m_fTimer <= Finite(words.pause_time)) return;
    if (Engine* engine = GetCoreEngine()) engine->Input_ClearKeys();
    SetGameCursor(-1);
    if (IParticleService* particles = GetMediaServices().particles; particles && m_nWinEmitter >= 0) {
        particles->UpdateEmitter(m_nWinEmitter, dt);
        if (!particles->IsWorking(m_nWinEmitter)) particles->DestroyEmitter(m_nWinEmitter);
    }
    if (m_pWinMovie && !m_pWinMovie->IsFinished()) {
        m_pWinMovie->Update(dt);
        // The fade starts near the movie's end, and m_bFadeOut holds it: Update and Render both
        // set the alpha to 0 again while the flag is on.
        if (m_pWinMovie->TimeLeft() < kFadeLeft) {
            m_bFadeOut = true;
            frameMode = kFadeFrameMode;
            GetPlayHost().SetLocationZoomMode(0);
        }
    }
    // Complete and staying here: the window shows its win and closes as any finished game.
    if (!m_pWinMovie || m_pWinMovie->IsFinished()) completeFlag = true;
}

// ---- drawing ----

void CGoCatchCat::DrawSpritesWhere(bool top) {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        // The cat is left out of both passes, as Render draws it separately from its videos or its
        // picture.
        if (!sprite.visible || sprite.id == kCatSprite) continue;
        if ((sprite.id == kTopSprite) == top) DrawSprite(sprite);
    }
}

void CGoCatchCat::RenderBackground() {
    if (m_nPhase == kPhaseIntro && m_pIntroMovie && !m_pIntroMovie->IsFinished()) {
        m_pIntroMovie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
        m_pIntroMovie->Render();
    }
}

void CGoCatchCat::Render() {
    // The fade holds against the window's own frame and alpha steps of the frame.
    if (m_bFadeOut) SetGameAlpha(0.0f), frameMode = kFadeFrameMode;
    const uint32_t colour = DrawColour();
    const uint8_t alpha = static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255));
    IParticleService* particles = GetMediaServices().particles;
    DrawSpritesWhere(false);
    for (const CatCell& cell : m_vCells)
        if (!cell.hole)
            if (Sprite* image = SpriteImageAt(cell.sprite, cell.state)) RenderSprite(image, cell.x, cell.y, 0.0f, 1.0f, 1.0f, &colour);
    // The window's controls are drawn between the two sprite passes, so the top sprite covers
    // them; they stay out of view while the intro is pending.
    if (!m_bIntroPending) {
        if (CBaseGui* close = FindGuiObject("CloseMiniWindowBtn")) close->Render();
        GetGuiManager().Render();
    }
    if (particles && m_nPhase == kPhaseShot && m_nShotEmitter >= 0) particles->RenderEmitter(m_nShotEmitter);
    DrawSpritesWhere(true);
    if (particles)
        for (const CatCell& cell : m_vCells)
            if (cell.state > kCellPointed && cell.emitter >= 0) particles->RenderEmitter(cell.emitter);
    // StartCatMove clears the cat's visible flag and arrival sets it again, so the idle video is
    // not drawn together with the move's video. The still picture below stands in when neither
    // video exists.
    if (m_nPhase == kPhaseMove && m_pTurnVideo) m_pTurnVideo->Render(alpha);
    if (m_pIdleVideo && m_pCat && m_pCat->visible) m_pIdleVideo->Render(alpha);
    if (!m_pIdleVideo && !m_pTurnVideo && m_pCat)
        if (Sprite* image = ShownSpriteImage(m_pCat)) {
            const engVector at = m_vFieldOrigin + m_pCat->position;
            RenderSprite(image, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
        }
    if (particles && m_nWinEmitter >= 0 && particles->IsWorking(m_nWinEmitter)) particles->RenderEmitter(m_nWinEmitter);
    if (m_pWinMovie) DrawMovieAt(m_pWinMovie, {});
}
