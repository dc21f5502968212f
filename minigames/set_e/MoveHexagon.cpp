/*
 * Runs a board on which pieces walk between neighbouring cells, in variants told apart by
 * Painting, Toggling and MultiPiece. Update handles hovering and passes the click to StepState,
 * where ClickInReady starts WalkSingle or MoveMulti. These fill m_Path, and the walking states
 * take its front cell by cell until LeaveReachedCell finds it empty. IsPuzzleSolved then chooses
 * between kSolved and kReady, and kSolved leads through a pause to StepFinishing, which sets
 * completeFlag. A paint of 1 marks a cell as taken, and the cell and piece pointers aim into
 * words.Sprites_Desc_States.
 */
#include "minigames/set_e/MoveHexagon.h"

#include <algorithm>
#include <cmath>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "engine/util/StringSplit.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "game/FindObject.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/set_e/HexagonBoard.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "xml/XmlFiles.h"

namespace {
constexpr float kMoveHexagonPi = 3.14159265f;
constexpr int kMoveHexagonHintOff = 0;
// Taken off the scale at each step of the fall, not per second: from scale 1 it takes about 1000
// steps until the restart.
constexpr float kMoveHexagonDefaultFall = 0.001f;
const char* const kMoveHexagonRoot = "Serialize";

// Image numbers count from 0, so callers ask for more than n images before they show image n.
// Entry 0 is the one DrawSprites draws.
size_t MoveHexagonImages(const TSpriteStates& sprite) { return sprite.m_vImages[TSpriteStates::kStatesList].size(); }

// Guards numbers from a saved text. Not-a-number, infinity and values too large are refused,
// because casting them to int in LoadState would be undefined.
bool MoveHexagonTakes(float v) { return std::isfinite(v) && std::fabs(v) <= SetTemplateGame::kLargestNumber; }
}  // namespace

// The move sound is started as a loop, so it has to be stopped here or it could play on after the
// game is gone.
CMoveHexagon::~CMoveHexagon() {
    m_Path.clear();
    SetHintButtonState(kMoveHexagonHintOff);
    StopMoveChannel();
    DestroyGameMovie(m_pMovie);
}

bool CMoveHexagon::Init() { return TemplateGameInit(*this); }

bool CMoveHexagon::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// The control hands back a plain number as its data; it has to be the address of a CMoveHexagon,
// and 0 is ignored.
void CMoveHexagon::OnResetControl(uintptr_t, uintptr_t data) {
    if (auto* game = reinterpret_cast<CMoveHexagon*>(data)) game->Reset();
}

bool CMoveHexagon::InitFromDescription(const std::string& fileName) {
    // These point into the sprite list that the read below fills, so they are dropped first.
    m_pHexagon = m_pCurrentCell = m_pPrevCell = m_pHovered = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    FindDialogOnce(m_pResetControl, words.spec_obj_matrix, &CMoveHexagon::OnResetControl);
    if (!m_pMovie) m_pMovie = MakeGameMovie(words.steam_def_anim);
    m_Path.clear();
    m_bHasCheckButton = false;
    m_bReplaySolution = false;
    m_ReplayClicks.clear();
    m_nState = kReady;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_fScale = 1.0f;
        if (sprite.mutex == kCheckButton) m_bHasCheckButton = true;
        // PlaceOnStartCell stands before the MultiPiece test because it has to run for each piece
        // in both variants. The targets are lit only for a single piece with a start cell, since
        // several pieces wait for one to be picked.
        if (sprite.mutex == kPiece && PlaceOnStartCell(sprite) && !MultiPiece()) ShowMoveTargets(3);
    }
    // Only the toggle and arrival-look variants start from the reset's layout (visited cells, the
    // arrows); the others start as the description lays them out.
    if (Toggling() || !words.back_counter_check_spt2.empty()) Reset();
    StampGate();
    return read;
}

// Puts the board back to its start layout. The first loop clears the paint of all sprites before
// the second one places pieces; in a single loop, a cell already marked as taken by one piece
// could be cleared again when its own turn came.
void CMoveHexagon::Reset() {
    m_Path.clear();
    m_pPrevCell = m_pCurrentCell = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        if (MoveHexagonImages(sprite) > 1) SetSpriteImage(&sprite, 1);
        sprite.paint = 0;
        // When several sprites have a "need_angle" other than 0, the last one in the list gives
        // the row.
        if (sprite.need_angle != 0) m_nPaintRow = sprite.need_angle;
    }
    StopMoveChannel();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_fScale = 1.0f;
        if (sprite.mutex != kPiece) continue;
        if (MultiPiece()) {
            sprite.m_fAngle = 0.0f;
            m_pHexagon = nullptr;
        }
        TSpriteStates* start = PlaceOnStartCell(sprite);
        if (!start || MultiPiece()) continue;
        if ((Toggling() || !words.back_counter_check_spt2.empty()) && MoveHexagonImages(*start) > 4)
            SetSpriteState(start, 4);
        if (!Toggling())
            for (int id : start->vector_int)
                if (TSpriteStates* n = GetSpriteById(id); n && MoveHexagonImages(*n) > 3) SetSpriteState(n, 3);
    }
    // ShowMoveTargets below puts cells whose paint is not 1 back to image 1, except in the toggle
    // variant, where it returns at once and this look stays.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kCell && !sprite.neighbors.empty()) SetSpriteState(&sprite, 4);
    m_nState = kReady;
    ShowMoveTargets(3);
    ShowArrows();
}

// A single piece is tracked by m_pHexagon and m_pCurrentCell. With several pieces each one keeps
// the id of its cell in "brush", and the cell is marked as taken. An unknown start id gives null
// and leaves the piece's position alone.
TSpriteStates* CMoveHexagon::PlaceOnStartCell(TSpriteStates& piece) {
    TSpriteStates* start = GetSpriteById(piece.first_state);
    if (!MultiPiece()) {
        m_pHexagon = &piece;
        m_pCurrentCell = start;
    } else {
        piece.brush = piece.first_state;
        if (start) start->paint = 1;
    }
    if (start) piece.position = start->position + piece.icon_position;
    return start;
}

// Without "show_skip" the skip ends the game at once. Otherwise the board is reset and the stored
// clicks are played by ClickInReady, one each time the game is back in kReady, so each walk ends
// before the next begins.
bool CMoveHexagon::Skip() {
    if (!words.show_skip) return true;
    Reset();
    m_bReplaySolution = true;
    // At most 4096 stored clicks, far above any solution.
    m_ReplayClicks.assign(words.final_cells.begin(),
                          words.final_cells.begin() + static_cast<long>(std::min(words.final_cells.size(), kMostListItems)));
    return false;
}

// ---- the board ----

void CMoveHexagon::SetSpriteState(TSpriteStates* sprite, int n) {
    if (!sprite) return;
    SetSpriteImage(sprite, n);
    std::vector<Sprite*>& images = sprite->m_vImages[TSpriteStates::kStatesList];
    // Only cells of the painting variant go on from here: the picture just set in entry 0 is
    // replaced by one from the press or error list, chosen by the paint row and column.
    if (sprite->mutex != kCell || !Painting() || images.empty()) return;
    if (n == 5) {
        const std::vector<Sprite*>& press = sprite->m_vImages[TSpriteStates::kPressList];
        if (m_nPaintRow >= 0 && static_cast<size_t>(m_nPaintRow) < press.size()) images[0] = press[static_cast<size_t>(m_nPaintRow)];
    } else if (n == 4) {
        const std::vector<Sprite*>& error = sprite->m_vImages[TSpriteStates::kErrorList];
        // The error list is read as rows of four: column 1 in row 2 is entry 9. The sum is made in
        // long long because the row can come from the description and four times a large one would
        // overflow an int.
        const long long k = static_cast<long long>(m_nPaintColumn) + 4LL * m_nPaintRow;
        if (k >= 0 && static_cast<size_t>(k) < error.size()) images[0] = error[static_cast<size_t>(k)];
    }
}

// Mode 3 lights the cells next to the current one and mode 1 puts the lights out. First the
// sprites go back to image 1, except taken ones and pieces showing image 4, the look
// IsPuzzleSolved gives to a placed piece. Without a current cell only this clearing happens.
void CMoveHexagon::ShowMoveTargets(int mode) {
    if (Toggling()) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.paint != 1 && MoveHexagonImages(sprite) > 1 && !(sprite.mutex == kPiece && sprite.m_nImage == 4))
            SetSpriteImage(&sprite, 1);
    if (!m_pCurrentCell) return;
    // At most 4096 directions a cell (here and below), a bound far above any board.
    const size_t directions = std::min(m_pCurrentCell->vector_int.size(), kMostListItems);
    // Remembers which arrows belong to a direction of this cell, so that the loop at the end can
    // hide the rest.
    std::vector<bool> handled(words.Sprites_Desc_States.size(), false);
    for (size_t d = 0; d < directions; ++d) {
        const int n = m_pCurrentCell->vector_int[d];
        for (size_t i = 0; i < words.Sprites_Desc_States.size(); ++i) {
            TSpriteStates& s = words.Sprites_Desc_States[i];
            if (s.mutex != kArrow && s.id == n && s.paint != 1) SetSpriteState(&s, mode);
            // The arrow for direction d has the id kArrow + d, so the place in vector_int, not the
            // value there, picks the arrow.
            if (s.mutex != kArrow || s.id != kArrow + static_cast<int>(d)) continue;
            handled[i] = true;
            if (n == -1) {
                s.visible = false;
                continue;
            }
            const TSpriteStates* neighbour = GetSpriteById(n);
            if (!neighbour || neighbour->paint != 1) {
                s.position = m_pCurrentCell->position + s.icon_position;
                SetSpriteImage(&s, mode);
                s.visible = true;
            } else {
                s.visible = false;
            }
        }
    }
    // When lighting, arrows for directions this cell lacks are left as they are; only the clearing
    // modes hide them.
    if (mode == 3) return;
    for (size_t i = 0; i < words.Sprites_Desc_States.size(); ++i)
        if (words.Sprites_Desc_States[i].mutex == kArrow && !handled[i]) words.Sprites_Desc_States[i].visible = false;
}

// Shows the arrows round the current cell when "back_translate_4" is filled. Unlike
// ShowMoveTargets it does not look at the neighbour's paint, only at -1, which stands for no
// neighbour in that direction.
void CMoveHexagon::ShowArrows() {
    if (words.back_translate_4.empty() || !m_pCurrentCell || m_pCurrentCell->vector_int.empty()) return;
    m_bArrowsShown = true;
    const size_t directions = std::min(m_pCurrentCell->vector_int.size(), kMostListItems);
    for (size_t d = 0; d < directions; ++d) {
        TSpriteStates* arrow = GetSpriteById(kArrow + static_cast<int>(d));
        if (!arrow || arrow->mutex != kArrow) continue;
        if (m_pCurrentCell->vector_int[d] == -1) {
            arrow->visible = false;
            continue;
        }
        arrow->position = m_pCurrentCell->position + arrow->icon_position;
        if (MoveHexagonImages(*arrow) > 3) SetSpriteImage(arrow, 3);
        arrow->visible = true;
    }
}

// The guard and bound of SlideInDirection: a ring of free cells ends where the slide came back.
TSpriteStates* CMoveHexagon::SlideAndBlock(TSpriteStates* cell, int d, std::vector<TSpriteStates*>& path) {
    if (!cell) return nullptr;
    // Cells walked over become taken, unless "alpha_matrix" is filled; then they stay free and can
    // be entered again. In that case only the search in the path ends a ring, as no paint is set.
    const int blocked = words.alpha_matrix.empty() ? 1 : 0;
    for (size_t steps = 0; steps < kMostListItems; ++steps) {
        TSpriteStates* next = HexagonNeighbour(*this, *cell, d);
        if (!next || next->paint == 1 || next->sequence == kWall || next == cell ||
            std::find(path.begin(), path.end(), next) != path.end())
            return cell;
        next->paint = blocked;
        path.push_back(next);
        cell = next;
    }
    return cell;
}

// With the list "3|7" a piece is right on cell 3 or cell 7. For an empty list the caller decides:
// with the flag set the single "need_state" counts, without it the piece is refused.
bool CMoveHexagon::AllowedCell(const TSpriteStates& piece, bool needStateWhenEmpty) {
    std::vector<int> allowed;
    SplitToInts(allowed, piece.need_states, "|");
    if (allowed.empty()) return needStateWhenEmpty && piece.brush == piece.need_state;
    return std::find(allowed.begin(), allowed.end(), piece.brush) != allowed.end();
}

// More than a question when there are several pieces: it also gives placed pieces image 4, plays a
// sound when their number has risen and stores that number. ClickInReady calls it for these
// effects and ignores the answer.
bool CMoveHexagon::IsPuzzleSolved() {
    if (Painting()) {
        const TSpriteStates* target = m_pHexagon ? GetSpriteById(m_pHexagon->need_state) : nullptr;
        // Each cell with a "need_state" has to show image 4, apart from the one the piece stands
        // on and the target cell. With "back_translate_5" filled the piece must also stand on the
        // target.
        for (const TSpriteStates& cell : words.Sprites_Desc_States)
            if (cell.mutex == kCell && cell.need_state != 0 && cell.m_nImage != 4 && &cell != m_pCurrentCell &&
                &cell != target)
                return false;
        return words.back_translate_5.empty() || (m_pCurrentCell && m_pCurrentCell == target);
    }
    if (MultiPiece()) {
        int placed = 0;
        bool all = true;
        for (TSpriteStates& piece : words.Sprites_Desc_States) {
            if (piece.mutex != kPiece) continue;
            if (AllowedCell(piece, true)) {
                ++placed;
                if (MoveHexagonImages(piece) > 4) SetSpriteImage(&piece, 4);
            } else {
                all = false;
            }
        }
        if (placed > m_nPlacedCount) PlayUnlessPlaying(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
        m_nPlacedCount = placed;
        return all;
    }
    if (!m_pHexagon || !m_pCurrentCell) return true;
    return m_pCurrentCell->id == m_pHexagon->need_state;
}

bool CMoveHexagon::ArePiecesOnAllowedCells() {
    for (const TSpriteStates& piece : words.Sprites_Desc_States)
        if (piece.mutex == kPiece && !AllowedCell(piece, false)) return false;
    return true;
}

// Pieces with the same "error_dialog" text form a group. A conflict is a grouped piece with a
// piece of another group, or of none, on a neighbouring cell.
bool CMoveHexagon::HasGroupConflict() {
    for (TSpriteStates& piece : words.Sprites_Desc_States) {
        if (piece.mutex != kPiece || piece.error_dialog.empty()) continue;
        const TSpriteStates* cell = GetSpriteById(piece.brush);
        if (!cell) continue;
        for (int id : cell->vector_int)
            for (const TSpriteStates& other : words.Sprites_Desc_States)
                if (other.mutex == kPiece && &other != &piece && other.brush == id && id != -1 &&
                    other.error_dialog != piece.error_dialog)
                    return true;
    }
    return false;
}

// A trap does not count as a way out here, though SlideAndBlock lets a piece move onto one. A
// piece with only traps, walls and taken cells around it is therefore stuck.
bool CMoveHexagon::HasFreeNeighbour(const TSpriteStates& cell) {
    for (int id : cell.vector_int)
        if (const TSpriteStates* n = GetSpriteById(id);
            n && n->sequence != kWall && n->sequence != kTrap && n->paint != 1)
            return true;
    return false;
}

// ---- the frame ----

void CMoveHexagon::PlayUnlessPlaying(const std::string& name, const char* label) {
    ISoundService* sounds = GetMediaServices().sound;
    if (!sounds || name.empty() || sounds->IsPlayingName(name)) return;
    sounds->Play(name, false, label);
}

void CMoveHexagon::StopMoveChannel() {
    if (m_MoveChannel)
        if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(m_MoveChannel.get());
    // The handle is emptied even without a sound service, because LoopInChannel refuses to start
    // while one is held.
    m_MoveChannel = SoundChannelHandle();
}

void CMoveHexagon::LoopInChannel(const std::string& name, const char* label) {
    if (m_MoveChannel || name.empty()) return;
    if (ISoundService* sounds = GetMediaServices().sound) m_MoveChannel = sounds->Play(name, true, label);
}

bool CMoveHexagon::OpenToCursor(const TSpriteStates& sprite) const {
    return words.back_counter_check_spt3.empty() ||
           sprite.m_nImage == static_cast<int>(NumberOf(words.back_counter_check_spt3, -1.0f));
}

bool CMoveHexagon::NextToCurrent(const TSpriteStates& sprite) const {
    return m_pCurrentCell && std::find(m_pCurrentCell->vector_int.begin(), m_pCurrentCell->vector_int.end(), sprite.id) !=
                                 m_pCurrentCell->vector_int.end();
}

// Several directions may lead to the same cell, so the loop goes on after a match. Update passes
// image 2 when the pointer enters a lit cell and 3 when it leaves.
void CMoveHexagon::ShowArrowsLeadingTo(const TSpriteStates& cell, int image, bool cursor) {
    if (!m_pCurrentCell) return;
    const size_t directions = std::min(m_pCurrentCell->vector_int.size(), kMostListItems);
    for (size_t d = 0; d < directions; ++d)
        if (m_pCurrentCell->vector_int[d] == cell.id)
            if (TSpriteStates* arrow = GetSpriteById(kArrow + static_cast<int>(d)); arrow && arrow->mutex == kArrow) {
                if (MoveHexagonImages(*arrow) > static_cast<size_t>(image - 1)) SetSpriteImage(arrow, image);
                if (cursor) SetCursorFromSprite(arrow);
            }
}

void CMoveHexagon::Update(float dt) {
    // Movement is stepped from here too, so while input is not allowed the pieces, the movie and
    // the timers also wait.
    if (!InputAllowed()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* under = FindVisibleSpriteAt(pointer.at);
    if (under) {
        const bool open = OpenToCursor(*under);
        if ((NextToCurrent(*under) && open) || (under->mutex == kPiece && m_nState != kSolved) ||
            (under->mutex != 0 && m_nState == kReady && open))
            SetCursorFromSprite(under);
        // Only images 0 and 1 give way to the hover picture, so lit and visited sprites keep
        // theirs. The reset on leaving has the matching limit, below 3.
        if (under->mutex != 0 && under->m_nImage < 2 && MoveHexagonImages(*under) > 2) SetSpriteImage(under, 2);
        if (under->m_nImage == 3 && under->mutex == kCell && NextToCurrent(*under)) ShowArrowsLeadingTo(*under, 2, true);
    }
    if (m_pHovered && m_pHovered != under) {
        if (m_pHovered->m_nImage < 3 && MoveHexagonImages(*m_pHovered) > 1) SetSpriteImage(m_pHovered, 1);
        if (m_pHovered->mutex == kCell && NextToCurrent(*m_pHovered)) ShowArrowsLeadingTo(*m_pHovered, 3, false);
    }
    m_pHovered = under;
    if (m_pMovie) m_pMovie->Update(dt);
    StepState(dt, pointer.pressed, under);
    StepHintButton();
}

// Split from Update so that SaveState can drive the same states without a pointer or a click.
void CMoveHexagon::StepState(float dt, bool clicked, TSpriteStates* under) {
    switch (m_nState) {
        case kReady: ClickInReady(clicked, under); break;
        // mend (the turns here and in the final turning): a turn of no speed or a negative one lands at
        // once: as written it would never end (or turn away for ever) and the game, which waits on it,
        // never go on.
        case kTurning:
            if (m_pHexagon &&
                !ApproachAngleOrLand(m_pHexagon->m_fAngle, m_pHexagon->m_fTargetAngle, words.wait_demo_step, dt, "the turn"))
                break;
            m_nState = kWalking;
            break;
        case kMultiTurning:
            if (m_pHexagon && !words.ints.empty()) {
                if (!ApproachAngleOrLand(m_pHexagon->m_fAngle, m_pHexagon->m_fTargetAngle, words.wait_demo_step, dt,
                                         "the turn"))
                    break;
                // The loop started by MoveMulti has to be stopped first; while its channel is
                // held, LoopInChannel would return without starting the second sound.
                StopMoveChannel();
                LoopInChannel(m_pHexagon->user_sound_rotate, "m_pHexagon->m_srUserSoundRotate.c_str()");
            }
            m_nState = kMultiMoving;
            break;
        case kWalking: StepWalking(dt); break;
        case kMultiMoving: StepMultiMoving(dt); break;
        case kSolved:
            if (m_pCurrentCell) ShowMoveTargets(1);
            m_fWinTimer += dt;
            if (m_fWinTimer > Finite(words.pause_time)) m_nState = kFinishing;
            break;
        case kChecking: StepChecking(dt); break;
        case kFinishing: StepFinishing(); break;
        case kFalling: {
            // mend: a shrink below 0 reads as 0 (0.001): as written the piece would grow for ever and
            // the game never restart.
            const float fall = SpeedOf(words.steam_time) == 0.0f ? kMoveHexagonDefaultFall : SpeedOf(words.steam_time);
            // With a step of 0.25 the scale goes 1, 0.75, 0.5, 0.25, 0, and the fifth step
            // restarts the game.
            if (!m_pHexagon || m_pHexagon->m_fScale - fall < 0.0f) {
                RestartByControl();
                break;
            }
            m_pHexagon->m_fScale -= fall;
            break;
        }
        default: break;
    }
}

void CMoveHexagon::ClickInReady(bool clicked, TSpriteStates* under) {
    // Once the stored clicks have run out the game waits for the player's clicks.
    if (m_bReplaySolution && !m_ReplayClicks.empty()) {
        clicked = true;
        // The stored clicks are field points, the hit test takes screen points: the origin goes on.
        under = FindVisibleSpriteAt(m_vFieldOrigin + m_ReplayClicks.front());
        m_ReplayClicks.erase(m_ReplayClicks.begin());
    }
    if (!clicked || !under) return;
    if (under->mutex == kPiece && !words.back_translate_4.empty()) ShowArrows();
    if (under->mutex == kCheckButton) {
        PlayDataSound(under->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == kMechanism) sprite.m_vTargetPosition = sprite.need_position;
        m_nState = kChecking;
        return;
    }
    // A direction button stands for the neighbour in its "sequence" direction, so the rest of the
    // method sees a click on that cell. Without such a neighbour the button itself stays the
    // clicked sprite.
    if (under->mutex == kDirectionButton && m_pCurrentCell)
        if (TSpriteStates* cell = HexagonNeighbour(*this, *m_pCurrentCell, under->sequence)) under = cell;
    if (!MultiPiece()) {
        if (!m_pCurrentCell || under->paint == 1) return;
        // The arrow is swapped for its cell before the sound, so the press sound is that of the
        // cell.
        if (under->mutex == kArrow)
            if (TSpriteStates* cell = HexagonNeighbour(*this, *m_pCurrentCell, under->id - kArrow)) under = cell;
        PlayUnlessPlaying(under->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        WalkSingle(*under);
        return;
    }
    // A second click on the held piece lets go of it. IsPuzzleSolved comes last so that a piece
    // standing right gets image 4 back after the lights are cleared.
    if (under == m_pHexagon) {
        m_pCurrentCell = GetSpriteById(m_pHexagon->brush);
        ShowMoveTargets(1);
        m_pHexagon = m_pCurrentCell = nullptr;
        IsPuzzleSolved();
    } else if (under->mutex == kPiece) {
        m_pHexagon = under;
        IsPuzzleSolved();
        PlayUnlessPlaying(under->press_sound, "m_pHexagon->m_srPressSound.c_str()");
        m_pCurrentCell = GetSpriteById(under->brush);
        ShowMoveTargets(3);
        // Has to follow ShowMoveTargets, which would put the picked piece back to image 1.
        if (MoveHexagonImages(*under) > 3) SetSpriteImage(under, 3);
    } else if (under->mutex == kCell && m_pHexagon) {
        PlayUnlessPlaying(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
        MoveMulti(*under);
    }
}

// Moves the single piece if the clicked cell is a neighbour; any other cell does nothing. The
// caller has made sure that m_pCurrentCell is set.
void CMoveHexagon::WalkSingle(TSpriteStates& to) {
    TSpriteStates& from = *m_pCurrentCell;
    const size_t directions = std::min(from.vector_int.size(), kMostListItems);
    for (size_t d = 0; d < directions; ++d) {
        if (from.vector_int[d] != to.id) continue;
        m_nPaintColumn = m_nPaintRow = static_cast<int>(d);
        const int blocked = words.alpha_matrix.empty() ? 1 : 0;
        from.paint = blocked;
        to.paint = blocked;
        // Comes after the paint row and column are set, because SetSpriteState picks the painted
        // picture by them.
        if (!Toggling()) SetSpriteState(&from, 4);
        m_Path.assign(1, &to);
        // With "words" empty the piece slides on until something stops it; otherwise it goes one
        // cell. The path already holds the first cell either way.
        TSpriteStates* end = words.words.empty() ? SlideAndBlock(&to, static_cast<int>(d), m_Path) : &to;
        if (end->need_state == 0)
            PlayDataSound(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
        else
            PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
        // Each point is a forbidden pair of "check_angle" values: 2,5 restarts the game when a
        // move leaves a cell with 2 and would end on one with 5.
        const size_t forbidden = std::min(words.points.size(), kMostListItems);
        for (size_t i = 0; i < forbidden; ++i)
            if (words.points[i].x == from.check_angle && words.points[i].y == end->check_angle) {
                RestartByControl();
                return;
            }
        // The end cell becomes current before the piece gets there, so neighbour tests during the
        // walk already refer to the end.
        m_pCurrentCell = end;
        if (m_pHexagon) {
            m_pHexagon->m_vTargetPosition = m_Path.front()->position + m_pHexagon->icon_position;
            LoopInChannel(m_pHexagon->move_sound, "m_pHexagon->m_srMoveSound.c_str()");
        }
        m_nState = kWalking;
        if (!words.back_counter_check_spt5.empty() && m_pHexagon) {
            m_pHexagon->m_fTargetAngle = Finite(to.max_height) * kMoveHexagonPi / 180.0f;
            m_nState = kTurning;
        }
        return;
    }
}

void CMoveHexagon::MoveMulti(TSpriteStates& to) {
    TSpriteStates& piece = *m_pHexagon;
    TSpriteStates* from = m_pCurrentCell;
    if (!from) return;
    const size_t directions = std::min(from->vector_int.size(), kMostListItems);
    for (size_t d = 0; d < directions; ++d) {
        if (from->vector_int[d] != to.id) continue;
        if (to.paint == 1) return;
        if (d < words.ints.size()) {
            const float target = Finite(static_cast<float>(words.ints[d])) * kMoveHexagonPi / 180.0f;
            // A piece at angle 0 with a target of 300 degrees starts from 360 instead, which is
            // the same look, and so turns back 60 degrees rather than forward 300.
            if (target > kMoveHexagonPi && piece.m_fAngle == 0.0f) piece.m_fAngle = 2.0f * kMoveHexagonPi;
            piece.m_fTargetAngle = target;
        }
        // The old cell is freed at the start of the move. The new one is marked as taken only when
        // StepMultiMoving has brought the piece to its last cell.
        from->paint = 0;
        m_Path.assign(1, &to);
        m_pCurrentCell = words.words.empty() ? SlideInDirection(*this, &to, static_cast<int>(d), m_Path) : &to;
        piece.m_vTargetPosition = m_Path.front()->position + piece.icon_position;
        m_nState = kMultiTurning;
        ShowMoveTargets(1);
        if (MoveHexagonImages(piece) > 3) SetSpriteImage(&piece, 3);
        LoopInChannel(piece.move_sound, "m_pHexagon->m_srMoveSound.c_str()");
        return;
    }
}

// mend: a piece (or, in the check, a mechanism sprite) of no speed or a negative one lands at once:
// as written it would never arrive (or move away for ever) and the game, which waits on it, never go on.
bool CMoveHexagon::MovePiece(float dt) {
    TSpriteStates& piece = *m_pHexagon;
    return MoveTowardsOrLand(piece.position, piece.m_vTargetPosition, piece.speed, dt, "a piece (\"speed\")");
}

// Returns true while the move goes on and has then aimed the piece at the next cell. A cell with
// "accept_good_state" ends the slide early and becomes the current one, whatever is left of the
// path.
bool CMoveHexagon::LeaveReachedCell(TSpriteStates& reached) {
    if (reached.accept_good_state) {
        m_pCurrentCell = &reached;
        m_Path.clear();
    } else {
        m_Path.erase(m_Path.begin());
    }
    if (m_Path.empty()) return false;
    m_pHexagon->m_vTargetPosition = m_Path.front()->position + m_pHexagon->icon_position;
    return true;
}

void CMoveHexagon::StepWalking(float dt) {
    if (!m_pHexagon || m_Path.empty()) {
        m_nState = kReady;
        return;
    }
    if (!MovePiece(dt)) return;
    TSpriteStates* reached = m_Path.front();
    ShowArrows();
    // In the toggle variant each arrival flips the cell between images 4 and 1, so walking over it
    // a second time undoes the first.
    if (Toggling())
        SetSpriteState(reached, reached->m_nImage == 4 ? 1 : 4);
    else
        SetSpriteState(reached, Painting() ? 5 : 4);
    if (!words.back_counter_check_spt2.empty()) SetSpriteState(reached, 4);
    if (LeaveReachedCell(*reached)) return;
    StopMoveChannel();
    ShowMoveTargets(3);
    // Toggled cells may be walked again, so the marks set by WalkSingle and SlideAndBlock are
    // taken off once the piece stands still.
    if (Toggling())
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == kCell) sprite.paint = 0;
    if (m_pCurrentCell && m_pCurrentCell->sequence == kTrap) {
        PlayUnlessPlaying(m_pHexagon->user_sound2, "m_pHexagon->m_srUserSound2.c_str()");
        m_nState = kFalling;
        return;
    }
    // A dead end that is not the solution starts the game again.
    if (m_pCurrentCell && !HasFreeNeighbour(*m_pCurrentCell) && !IsPuzzleSolved()) RestartByControl();
    m_nState = IsPuzzleSolved() ? kSolved : kReady;
}

void CMoveHexagon::StepMultiMoving(float dt) {
    if (!m_pHexagon || m_Path.empty()) {
        m_nState = kReady;
        return;
    }
    if (!MovePiece(dt)) return;
    TSpriteStates& piece = *m_pHexagon;
    TSpriteStates* reached = m_Path.front();
    m_pPrevCell = reached;
    // Updated at each cell on the way, so after the last one "brush" names the cell where the
    // piece rests; the solution and group tests read it.
    piece.brush = reached->id;
    if (LeaveReachedCell(*reached)) return;
    m_pPrevCell->paint = 1;
    ShowMoveTargets(3);
    if (MoveHexagonImages(piece) > 3) SetSpriteImage(&piece, 3);
    // With a check button a right layout does not win by itself; it is judged only in
    // StepChecking. IsPuzzleSolved is then not even called, so its looks and sound do not appear
    // here.
    m_nState = !m_bHasCheckButton && IsPuzzleSolved() ? kSolved : kReady;
    PlayDataSound(piece.user_sound3, "m_pHexagon->m_srUserSound3.c_str()");
    StopMoveChannel();
    if (!words.bonus_matrix.empty() && HasGroupConflict()) {
        PlayUnlessPlaying(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
        RestartByControl();
    }
}

// Moves the mechanism sprites out, judges the pieces, and moves the sprites back after a wrong
// answer. The loop steps all of them in each frame, and nothing is decided until the last one has
// landed.
void CMoveHexagon::StepChecking(float dt) {
    bool moving = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kMechanism) continue;
        if (!MoveTowardsOrLand(sprite.position, sprite.m_vTargetPosition, sprite.speed, dt, "the mechanism"))
            moving = true;
    }
    if (moving) return;
    const TSpriteStates* first = FindSpriteByMutex(kMechanism);
    // The first mechanism sprite tells the two trips apart: standing at its start position, it has
    // come back and play goes on.
    if (!first || first->position == first->m_vStartPosition) {
        m_nState = kReady;
        return;
    }
    if (ArePiecesOnAllowedCells()) {
        m_nState = kSolved;
        m_fWinTimer = 0.0f;
        return;
    }
    PlayUnlessPlaying(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
    // The state stays kChecking, so the next frames carry the sprites home through the loop above.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kMechanism) sprite.m_vTargetPosition = sprite.m_vStartPosition;
}

void CMoveHexagon::StepFinishing() {
    // All sprites turn together, and one with a "need_delta_first_angle" of 0 takes no part. The
    // state is not changed afterwards, so this runs again in later frames and the sound is started
    // only if it is not playing.
    bool turning = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.need_delta_first_angle == 0) continue;
        const float target = Finite(static_cast<float>(sprite.need_delta_first_angle)) * kMoveHexagonPi / 180.0f;
        if (!ApproachAngleOrLand(sprite.m_fAngle, target, words.wait_demo_step, FrameTime(), "the final turn"))
            turning = true;
    }
    if (turning || !IsPuzzleSolved()) return;
    completeFlag = true;
    PlayUnlessPlaying(words.trap_anim, "m_Description.m_srTrapAnim.c_str()");
}

// ---- drawing and the state text ----

void CMoveHexagon::DrawSprites(bool renderUp) const {
    const uint32_t colour = DrawColour();
    auto draw = [&](const TSpriteStates& sprite, float scale) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (images.empty() || !images[0] || !sprite.visible) return;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, scale, scale, &colour);
    };
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.render_up == renderUp && &sprite != m_pHexagon) draw(sprite, 1.0f);
    if (!renderUp && !words.mask_boiler.empty()) DrawHexagonCellIds(*this, false);
    if (m_pHexagon && m_pHexagon->render_up == renderUp) draw(*m_pHexagon, m_pHexagon->m_fScale);
}

void CMoveHexagon::Render() {
    if (m_pMovie && !m_pMovie->IsFinished()) {
        const engVector at = m_vFieldOrigin + words.steam_position;
        m_pMovie->RenderAt(at, nullptr);
    }
    DrawSprites(false);
}

void CMoveHexagon::RenderInterface() {
    CFindObject::RenderInterface();
    if (IsGameFieldShown(this)) DrawSprites(true);
}

std::optional<std::string> CMoveHexagon::SaveState() {
    // The move in progress is stepped to its end before the positions are taken. kFinishing counts
    // as settled because no step leads out of it, so waiting for kReady would not end.
    SettleForSave([this](float dt) {
        StepState(dt, false, nullptr);
        return m_nState != kReady && m_nState != kFinishing;
    });
    TSerializeEngVectorArray list;
    if (MultiPiece() && !m_bHasCheckButton) {
        // At most 4096 sprites are saved, a bound far above any board.
        const size_t sprites = std::min(words.Sprites_Desc_States.size(), kMostListItems);
        for (size_t i = 0; i < sprites; ++i) {
            const TSpriteStates& sprite = words.Sprites_Desc_States[i];
            // Two entries a sprite, the position and then paint with brush: sprite 3 fills entries
            // 6 and 7. LoadState relies on this order. Other variants save an empty list.
            list.eng_vec_array.push_back(sprite.position);
            list.eng_vec_array.push_back({static_cast<float>(sprite.paint), static_cast<float>(sprite.brush)});
        }
    }
    return SaveObjectToXmlString(list, kMoveHexagonRoot);
}

// Reads the pairs back in sprite order; a short list leaves the remaining sprites as they are.
// Null, empty or unreadable text returns false before anything on the board changes.
bool CMoveHexagon::LoadState(const char* text) {
    TSerializeEngVectorArray list;
    if (!text || !*text || !LoadObjectFromXmlString(list, text)) return false;
    if (MultiPiece()) {
        const std::vector<engVector>& points = list.eng_vec_array;
        size_t next = 0;
        for (TSpriteStates& sprite : words.Sprites_Desc_States) {
            if (next < points.size()) {
                if (MoveHexagonTakes(points[next].x) && MoveHexagonTakes(points[next].y)) sprite.position = points[next];
                // Moves on even when the value was refused, as otherwise all later sprites would
                // read the wrong half of a pair.
                ++next;
            }
            if (next < points.size()) {
                if (MoveHexagonTakes(points[next].x) && MoveHexagonTakes(points[next].y)) {
                    sprite.paint = static_cast<int>(points[next].x);
                    sprite.brush = static_cast<int>(points[next].y);
                }
                ++next;
            }
        }
    }
    // The painted cells are not part of the saved text, so this variant begins again from its
    // start layout.
    if (Painting()) Reset();
    completeFlag = false;
    // A board loaded as solved goes straight to the final turning, and StepFinishing sets
    // completeFlag again.
    if (IsPuzzleSolved()) m_nState = kFinishing;
    return true;
}
