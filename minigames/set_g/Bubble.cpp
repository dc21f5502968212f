/*
 * Plays a bubble shooter on a fixed grid of cells, where a bubble on the field is just a visible
 * cell with a colour image. Update steps the states from aiming through launch and flight to
 * settling and popping, but the touch test sits in Render, which turns flight into a bounce or a
 * settling that the next Update carries out. Settle puts the shot into a free cell, then pops its
 * colour group and the groups left hanging on nothing, or counts a miss. Popped cells are noted as
 * places and colours, so their movies can play after the cells are hidden. The game is solved once
 * a pop ends with no visible cell.
 */
#include "minigames/set_g/Bubble.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/PlaneGeometry.h"
#include "core/SpriteHitTest.h"
#include "data/GameParamsGlobal.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kBubbleHintOff = 0;
constexpr int kBubbleLeftButton = 1;
constexpr float kBubbleFullTurn = 6.2831855f;
constexpr float kBubbleQuarterTurn = 1.5707964f;
constexpr float kBubbleWinSeconds = 1.0f;
constexpr float kBubbleDesignWidth = 1024.0f, kBubbleDesignHeight = 768.0f;
const engVector kBubbleUp{0.0f, -1.0f};
const engVector kBubbleArrowOffset{4.0f, 2.0f};

// The angle toward the vector: 0 up, growing clockwise.
float BubbleAimAngle(const engVector& d) { return kBubbleFullTurn - DirectedAngle(kBubbleUp, d); }
}  // namespace

CBubble::CBubble() = default;

CBubble::~CBubble() {
    SetHintButtonState(kBubbleHintOff);
    DestroyPopMovies();
}

// The movies are made in InitFromDescription and belong to this object, so they are given back
// here and the list is emptied.
void CBubble::DestroyPopMovies() {
    for (IMoviePlayer*& movie : m_vPopMovies) DestroyGameMovie(movie);
    m_vPopMovies.clear();
}

bool CBubble::Init() { return TemplateGameInit(*this); }

bool CBubble::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

std::optional<std::string> CBubble::SaveState() { return SetTemplateGame::SaveState(); }

bool CBubble::LoadState(const char* text) { return ReturnFalseOneArg(text); }

int CBubble::RandomColour() const {
    // The generator's number modulo "max_count", plus 1; as the remainder of C's division, a count
    // below 0 gives the colours 1 to its size. mend: a count of 0 gives colour 1 (the remainder of a
    // division by 0 would end the program).
    const long long size = words.max_count == 0 ? 1 : std::llabs(static_cast<long long>(words.max_count));
    // The size is worked out in 64 bits because the absolute value of the smallest int,
    // 2147483648, does not fit an int; it is cut to INT32_MAX here.
    const int count = static_cast<int>(std::min<long long>(size, INT32_MAX));
    // With "max_count" 5 the draw is 0 to 4 and the colour 1 to 5, matching image numbers that
    // start at 1.
    return std::clamp(RandomIntRange(0, count - 1), 0, count - 1) + 1;
}

// ---- set-up ----

bool CBubble::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_vCells.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kCellMutex) continue;
        if (m_vCells.size() >= kMostCells) {
            NoteBadData("more than 4096 cells; the rest are left out");
            break;
        }
        // The list holds pointers into words.Sprites_Desc_States, so that container must not grow
        // or move while the cells are in use.
        m_vCells.push_back(&sprite);
    }
    // Movies are made only while the list is empty, so a second call keeps the first ones. Their
    // order matters: colour k plays the movie at index k - 1.
    if (m_vPopMovies.empty())
        for (const std::string& name : words.strings) m_vPopMovies.push_back(MakeGameMovie(name));
    if (words.max_count == 0) NoteBadData("\"max_count\" 0 reads as one colour");
    Reset();
    TSpriteStates* arrow = GetSpriteById(kArrowId);
    m_pAimArrow = ShownSpriteImage(arrow);
    m_nState = kAiming;
    StampGate();
    return read;
}

void CBubble::Reset() {
    DealCells();
    m_pSpriteMainBub = GetSpriteById(kBubbleId);
    m_pGunSpt = GetSpriteById(kGunId);
    if (!m_pSpriteMainBub) NoteBadData("no loaded bubble (id 11): nothing is shot");
    // The gun and the loaded bubble get the same colour, and LoadNextBubble keeps them equal.
    const int colour = RandomColour();
    SetSpriteImage(m_pSpriteMainBub, colour);
    SetSpriteImage(m_pGunSpt, colour);
    RefillCellsAfterDeal();
    // Fetched after the colour is set. LoadNextBubble does not fetch it again, so the touch test
    // and the screen margin go on using this image's size and hot spot for later colours.
    m_pBubbleImage = ShownSpriteImage(m_pSpriteMainBub);
    m_vHotSpot = m_pBubbleImage ? engVector{m_pBubbleImage->hotX, m_pBubbleImage->hotY} : engVector{};
    m_bJustBounced = false;
    m_nMisses = 0;
    m_nState = kAiming;
}

void CBubble::DealCells() {
    for (TSpriteStates* cell : m_vCells) {
        SetSpriteImage(cell, RandomColour());
        // With "height_segment" 40, cell 41 is hidden. Hidden cells get a colour as well, but it
        // counts for nothing until Settle or PushFieldDown writes a new one.
        if (cell->id > words.height_segment) cell->visible = false;
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.position = sprite.m_vStartPosition;
}

// ---- the field ----

bool CBubble::IsBottomFull() const {
    // Only cells with an id above "width_segment" have to be filled; if there are none, the answer
    // is true.
    return std::all_of(m_vCells.begin(), m_vCells.end(),
                       [this](const TSpriteStates* cell) { return cell->id <= words.width_segment || cell->visible; });
}

bool CBubble::IsFieldEmpty() const {
    return std::none_of(m_vCells.begin(), m_vCells.end(), [](const TSpriteStates* cell) { return cell->visible; });
}

// The test is a square box, not a circle, and its edge is left out: with "step" 40, offsets of 39
// and 39 are neighbours, an offset of 40 is not. A step of 0 leaves every cell without neighbours.
bool CBubble::AreCellsNeighbours(float x1, float y1, float x2, float y2) const {
    const float step = Finite(words.step);
    return std::fabs(x1 - x2) < step && std::fabs(y1 - y2) < step;
}

TSpriteStates* CBubble::FindFreeCellNear() const {
    if (!m_pSpriteMainBub) return nullptr;
    const engVector at = m_pSpriteMainBub->position;
    TSpriteStates* best = nullptr;
    float bestDistance = kFarthestCell;
    for (TSpriteStates* cell : m_vCells) {
        // The id limit keeps the shot from settling far below the cell it touched. The sum is
        // taken in 64 bits so that a large id cannot overflow.
        if (cell->visible || static_cast<long long>(cell->id) > static_cast<long long>(m_nTouchedId) + kReachIds) continue;
        if (!AreCellsNeighbours(cell->position.x, cell->position.y, at.x, at.y)) continue;
        const float distance = PointDistance(cell->position, at);
        // The strict comparison lets the earlier cell in the list win a tie.
        if (distance < bestDistance) best = cell, bestDistance = distance;
    }
    return best;
}

// Fills m_vCluster and replaces what was there; a null cell or one outside m_vCells leaves it
// empty. With sameColour the colour compared is that of the starting cell, otherwise any visible
// neighbour joins.
void CBubble::CollectConnectedCells(TSpriteStates* cell, bool sameColour) {
    m_vCluster.clear();
    if (!cell) return;
    // A breadth-first walk over the cells (no recursion), kept in list order at the end.
    std::vector<bool> taken(m_vCells.size(), false);
    std::vector<size_t> queue;
    const auto start = std::find(m_vCells.begin(), m_vCells.end(), cell);
    if (start == m_vCells.end()) return;
    queue.push_back(static_cast<size_t>(start - m_vCells.begin()));
    // Cells are marked when queued, not when visited, so none enters the queue twice.
    taken[queue.back()] = true;
    // The queue grows inside the loop, so it is walked by index; an iterator could become invalid
    // at a push_back.
    for (size_t next = 0; next < queue.size(); ++next) {
        const TSpriteStates* from = m_vCells[queue[next]];
        for (size_t k = 0; k < m_vCells.size(); ++k) {
            const TSpriteStates* other = m_vCells[k];
            if (taken[k] || !other->visible) continue;
            if (sameColour && other->m_nImage != cell->m_nImage) continue;
            if (!AreCellsNeighbours(from->position.x, from->position.y, other->position.x, other->position.y)) continue;
            taken[k] = true;
            queue.push_back(k);
        }
    }
    for (size_t k = 0; k < m_vCells.size(); ++k)
        if (taken[k]) m_vCluster.push_back(m_vCells[k]);
}

// A set holds each colour once, so a colour with twenty cells has one entry, just like a colour
// with a single cell.
void CBubble::CollectFieldColours() {
    m_sColours.clear();
    for (const TSpriteStates* cell : m_vCells)
        if (cell->visible) m_sColours.insert(cell->m_nImage);
}

// The two lists run in parallel: entry i of both describes one popped bubble. RenderPopMovies
// pairs them by index, so they must be filled and cleared together.
void CBubble::RecordAndEmpty(TSpriteStates* cell) {
    m_vPoppedPositions.push_back(cell->position);
    m_vPoppedColours.push_back(cell->m_nImage);
    cell->visible = false;
}

bool CBubble::PopClusterAt(TSpriteStates* cell) {
    CollectSameColourCells(cell);
    // The count includes the bubble that has just settled, so two connected ones of its colour are
    // enough.
    if (m_vCluster.size() < 3) return false;
    KeepDataSoundPlaying(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    for (TSpriteStates* member : m_vCluster) RecordAndEmpty(member);
    return true;
}

void CBubble::DropLooseGroups() {
    // Every bubble joined to a top-row bubble hangs (a group hangs when any of its cells, the first
    // one too, is in the top row); the other groups fall one by one, in the list order of their
    // first cells.
    std::vector<bool> hanging(m_vCells.size(), false);
    std::vector<size_t> queue;
    // The walk starts from all visible top-row cells at once, and whatever it cannot reach is
    // loose.
    for (size_t k = 0; k < m_vCells.size(); ++k)
        if (m_vCells[k]->visible && m_vCells[k]->id < kTopRowEnd) hanging[k] = true, queue.push_back(k);
    for (size_t next = 0; next < queue.size(); ++next) {
        const TSpriteStates* from = m_vCells[queue[next]];
        for (size_t k = 0; k < m_vCells.size(); ++k) {
            const TSpriteStates* other = m_vCells[k];
            if (hanging[k] || !other->visible) continue;
            if (!AreCellsNeighbours(from->position.x, from->position.y, other->position.x, other->position.y)) continue;
            hanging[k] = true;
            queue.push_back(k);
        }
    }
    for (size_t k = 0; k < m_vCells.size(); ++k) {
        if (!m_vCells[k]->visible || hanging[k]) continue;
        // This overwrites m_vCluster. It cannot take in a hanging cell, because the walk above
        // would then have reached this group too.
        CollectConnectedCells(m_vCells[k], false);
        KeepDataSoundPlaying(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
        // Emptying the whole group makes the outer loop skip its other members. The entries are
        // added to those of PopClusterAt, so both play in the same pop.
        for (TSpriteStates* member : m_vCluster) RecordAndEmpty(member);
    }
}

void CBubble::PushFieldDown() {
    m_vPoppedPositions.clear();
    m_vPoppedColours.clear();
    int lowest = 0;
    for (const TSpriteStates* cell : m_vCells)
        if (cell->visible) lowest = std::max(lowest, cell->id);
    struct Carried {
        TSpriteStates* to;
        int image;
        bool visible;
    };
    // All moves are noted before any is written. A cell one row down is both a target and a
    // source, so copying in place would carry one row through the whole field.
    std::vector<Carried> carried;
    for (TSpriteStates* cell : m_vCells) {
        if (cell->id >= lowest) continue;
        const auto below = std::find_if(m_vCells.begin(), m_vCells.end(),
                                        [cell](const TSpriteStates* other) {
                                            return static_cast<long long>(other->id) == static_cast<long long>(cell->id) + kRowStep;
                                        });
        // A row without a row below it: the field stays where it is.
        if (below == m_vCells.end()) return;
        carried.push_back({*below, cell->m_nImage, cell->visible});
    }
    KeepDataSoundPlaying(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
    // New colours come before the noted ones are written back, so a cell that receives a bubble
    // from above ends with the carried colour and the top row keeps its new one.
    for (TSpriteStates* cell : m_vCells)
        if (cell->id < kTopRowEnd + kRowStep && cell->visible) SetSpriteImage(cell, RandomColour());
    for (const Carried& c : carried) {
        SetSpriteImage(c.to, c.image);
        c.to->visible = c.visible;
    }
}

void CBubble::LoadNextBubble() {
    if (m_pSpriteMainBub) m_pSpriteMainBub->position = m_pSpriteMainBub->m_vStartPosition;
    // The colours are read from the field as it is now, so callers empty the popped cells first; a
    // colour that has just vanished is then not loaded.
    CollectFieldColours();
    // With nothing left on the field the bubble keeps its colour.
    if (m_sColours.empty()) return;
    const int size = static_cast<int>(m_sColours.size());
    auto it = m_sColours.begin();
    std::advance(it, std::clamp(RandomIntRange(0, size - 1), 0, size - 1));
    SetSpriteImage(m_pSpriteMainBub, *it);
    SetSpriteImage(m_pGunSpt, *it);
}

// Settle calls this before it enters kPopping, since Update leaves that state as soon as the first
// movie reports its end.
void CBubble::RestartPopMovies() {
    for (IMoviePlayer* movie : m_vPopMovies)
        if (movie) {
            movie->Reset(false);
            movie->Update(0.0f);
        }
}

void CBubble::UpdatePopMovies(float dt) {
    for (IMoviePlayer* movie : m_vPopMovies)
        if (movie) movie->Update(dt);
}

// ---- the frame ----

bool CBubble::AboveShotLine(const engVector& mouse) const {
    // With a start y of 700 and "divide_min_lim" 50, a pointer at y 649 may shoot and one at 650
    // may not. Without a bubble the answer is false, so no shot begins.
    return m_pSpriteMainBub && mouse.y < m_pSpriteMainBub->m_vStartPosition.y - Finite(words.divide_min_lim);
}

void CBubble::PlayShotSound() {
    if (m_pGunSpt) KeepDataSoundPlaying(m_pGunSpt->press_sound, "m_pGunSpt->m_srPressSound.c_str()");
}

// A yes also plays the shot sound, so this is more than a question and is asked once a frame,
// while aiming.
bool CBubble::WantsShot(bool pressed, bool, bool, const engVector& mouse, float) {
    if (!pressed || !AboveShotLine(mouse)) return false;
    PlayShotSound();
    return true;
}

void CBubble::StepFlight(float dt) {
    if (!m_pSpriteMainBub) return;
    const float speed = Finite(m_pSpriteMainBub->speed);
    // The step is subtracted because the launch stores the direction from the pointer to the
    // bubble. From (500, 700) with direction (0, 1), speed 600 and dt 0.1, the bubble moves up to
    // (500, 640).
    m_pSpriteMainBub->position = m_pSpriteMainBub->position - m_vDirection * (speed * dt);
}

void CBubble::StepSolved(float dt) {
    KeepDataSoundPlaying(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    m_fWinClock += dt;
    // The flag waits until more than one second has been added up in the solved state.
    if (m_fWinClock > kBubbleWinSeconds) completeFlag = true;
}

void CBubble::AimGun(const engVector& mouse) {
    if (!m_pGunSpt) return;
    // A resting pointer ends the call here, so the gun's sound is asked for only while the pointer
    // moves.
    if (mouse.x == m_vLastMouse.x && mouse.y == m_vLastMouse.y) return;
    m_vLastMouse = mouse;
    const float angle = BubbleAimAngle(mouse - m_pGunSpt->position);
    // An angle that is not finite is dropped and the gun keeps its last one.
    if (std::isfinite(angle)) m_pGunSpt->m_fAngle = angle;
    KeepDataSoundPlaying(m_pGunSpt->user_sound1, "m_pGunSpt->m_srUserSound1.c_str()");
}

// The bubble has to be a full image size outside: 1024 wide with a 40 wide image, it is gone
// beyond x 1064 or below -40. A missing bubble or a position that is not finite counts as gone,
// which lets Update end the flight.
bool CBubble::LeftTheScreen() const {
    if (!m_pSpriteMainBub) return true;
    const TGameParams& params = GameParams();
    const float width = params.default_window_width > 0 ? static_cast<float>(params.default_window_width) : kBubbleDesignWidth;
    const float height =
        params.default_window_height > 0 ? static_cast<float>(params.default_window_height) : kBubbleDesignHeight;
    const float w = m_pBubbleImage ? m_pBubbleImage->width : 0.0f, h = m_pBubbleImage ? m_pBubbleImage->height : 0.0f;
    const engVector at = m_pSpriteMainBub->position + m_vFieldOrigin;
    return !std::isfinite(at.x) || !std::isfinite(at.y) || at.x < -w || at.x > width + w || at.y < -h ||
           at.y > height + h;
}

void CBubble::DecidePopEnd() { m_nState = IsFieldEmpty() ? kSolved : kAiming; }

void CBubble::Update(float dt) {
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    // Under a modal dialog or before the gate the whole frame is skipped, the hint button
    // included.
    if (ModalDialogStops() || !InputGateOpen(GateMs())) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    const bool released = GetLocationHost().KeyWentUp(kBubbleLeftButton);
    // mend: the gun's aim, the shot line and the launch take the pointer in the field's frame, where
    // the gun and the bubble are drawn (the field origin taken off). As written they measure the
    // pointer on the screen against the sprites' bare places: the gun drawn at the origin would point
    // past the pointer, the line would stand one origin off the bubble and the shot would fly to a
    // point one origin away from the pointer.
    const engVector mouse = pointer.at - m_vFieldOrigin;
    AimGun(mouse);
    switch (m_nState) {
        case kAiming:
            if (WantsShot(pointer.pressed, pointer.held, released, mouse, dt)) m_nState = kLaunch;
            break;
        case kLaunch:
            // Runs one frame after the press, so the pointer's place in this frame sets the
            // direction.
            if (m_pSpriteMainBub) m_vDirection = Vector2Normalize(m_pSpriteMainBub->position - mouse);
            m_nState = kFlying;
            break;
        case kFlying: {
            const engVector before = m_pSpriteMainBub ? m_pSpriteMainBub->position : engVector{};
            StepFlight(dt);
            // Cleared only after the bubble has moved a step, which lets the next Render test for
            // touches again.
            m_bJustBounced = false;
            // mend: a bubble that does not move (its "speed" 0) or has gone off the screen is lost, with
            // the next bubble loaded: it would fly for ever touching nothing, and nothing else could
            // happen.
            const bool still = m_pSpriteMainBub && dt > 0.0f && m_pSpriteMainBub->position == before;
            if (still) NoteBadData("the bubble (id 11) does not move (\"speed\" 0): its shots are lost");
            if (still || LeftTheScreen()) {
                m_vCluster.clear();
                LoadNextBubble();
                AfterShot();
                m_nState = kAiming;
            }
            break;
        }
        case kBounce:
            m_vDirection = ReflectVector(m_vDirection, m_vWallNormal);
            // Render skips the touch test while this is set. The bubble still overlaps the wall in
            // this frame and would be turned back again before it could move away.
            m_bJustBounced = true;
            m_nState = kFlying;
            break;
        case kSettling: Settle(); break;
        case kSolved: StepSolved(dt); break;
        case kPopping: {
            if (m_vPopMovies.empty()) {
                DecidePopEnd();
                break;
            }
            UpdatePopMovies(dt);
            if (!m_vPopMovies.front()) {
                DecidePopEnd();
                break;
            }
            // The first movie times the pop for all colours; the others are stopped with it,
            // whatever their length.
            if (m_vPopMovies.front()->IsFinished()) {
                DecidePopEnd();
                m_vCluster.clear();
            }
            break;
        }
        default: break;
    }
    StepHintButton();
}

void CBubble::Settle() {
    m_vPoppedPositions.clear();
    m_vPoppedColours.clear();
    if (TSpriteStates* cell = FindFreeCellNear()) {
        // FindFreeCellNear returns a cell only when the main bubble exists, so the pointer needs
        // no test of its own in this branch.
        KeepDataSoundPlaying(m_pSpriteMainBub->user_sound1, "m_pSpriteMainBub->m_srUserSound1.c_str()");
        cell->visible = true;
        // The colour must be copied before PopClusterAt, which compares neighbours with it, and
        // before LoadNextBubble gives the main bubble another one.
        SetSpriteImage(cell, m_pSpriteMainBub->m_nImage);
        AfterShot();
        if (PopClusterAt(cell)) {
            DropLooseGroups();
            RestartPopMovies();
            LoadNextBubble();
            m_nState = kPopping;
            return;
        }
        // With "gun_default_strings" 3, the fourth miss pushes the field down. A shot that pops
        // neither adds to the count nor clears it.
        if (++m_nMisses > words.gun_default_strings) {
            PushFieldDown();
            DropLooseGroups();
            RestartPopMovies();
            LoadNextBubble();
            // This state is entered even when no group came loose; the movies then run without
            // being drawn, and DecidePopEnd picks the next state.
            m_nState = kPopping;
            m_nMisses = 0;
            return;
        }
    } else if (IsBottomFull()) {
        // No free cell in reach and a full bottom mean the round is lost and dealt again. If the
        // bottom is not full, the shot is simply dropped and the next bubble loaded below.
        Reset();
    }
    m_vCluster.clear();
    LoadNextBubble();
    AfterShot();
    m_nState = kAiming;
}

// ---- drawing and the touch test ----

void CBubble::Render() {
    const uint32_t colour = DrawColour();
    const bool testing = m_nState == kFlying && !m_bJustBounced && m_pBubbleImage && m_pSpriteMainBub;
    // A sprite's position is its hot spot, so the hot spot is taken off to get the image's corner.
    // Both sides of the test leave out the field origin, which would shift them equally.
    const engVector bubbleCorner = m_pSpriteMainBub ? m_pSpriteMainBub->position - m_vHotSpot : engVector{};
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (&sprite == m_pGunSpt || &sprite == m_pSpriteMainBub || !sprite.visible) continue;
        Sprite* image = ShownSpriteImage(&sprite);
        if (!image) continue;
        // The loop goes on after a hit, so when several sprites are touched in one frame the last
        // one in the list decides the state.
        if (testing && TestSpritesOverlap(m_pBubbleImage, bubbleCorner, image,
                                          sprite.position - engVector{image->hotX, image->hotY}, 20.0f, 0, 0, false)) {
            if (sprite.mutex == kWallMutex) {
                // Both normals are horizontal, so walls act as vertical sides; id 0 gives the one
                // pointing left.
                m_vWallNormal = sprite.id != 0 ? engVector{1.0f, 0.0f} : engVector{-1.0f, 0.0f};
                m_nState = kBounce;
            } else if (sprite.mutex == kCellMutex || sprite.mutex == kSettleMutex) {
                m_nTouchedId = sprite.id;
                m_nState = kSettling;
            } else if (sprite.mutex == kSettleKeepMutex) {
                // m_nTouchedId keeps its earlier value here, and with it the id limit used by
                // FindFreeCellNear.
                m_nState = kSettling;
            }
        }
        const engVector at = sprite.position + m_vFieldOrigin;
        RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    }
    if (m_nState == kPopping) RenderPopMovies();
    engVector mouse;
    // Read without taking off the field origin, unlike the pointer in Update, because the arrow is
    // drawn in screen coordinates.
    GetLocationHost().PointerPosition(&mouse.x, &mouse.y);
    RenderAimArrow(mouse);
    // The gun and the loaded bubble are drawn in a second pass so that they lie over the cells,
    // the pops and the arrow.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if ((&sprite != m_pGunSpt && &sprite != m_pSpriteMainBub) || !sprite.visible) continue;
        if (Sprite* image = ShownSpriteImage(&sprite)) {
            const engVector at = sprite.position + m_vFieldOrigin;
            RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        }
    }
}

void CBubble::RenderPopMovies() {
    const uint8_t alpha = static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255));
    for (size_t i = 0; i < m_vPoppedPositions.size() && i < m_vPoppedColours.size(); ++i) {
        const int k = m_vPoppedColours[i];
        // A colour without a movie of its own shows no pop; with three movies, colour 4 is
        // skipped.
        if (k < 1 || static_cast<size_t>(k) > m_vPopMovies.size()) continue;
        IMoviePlayer* movie = m_vPopMovies[static_cast<size_t>(k - 1)];
        if (!movie) continue;
        // One movie serves all bubbles of its colour and is drawn once at each place, so they play
        // in step.
        movie->SetAlpha(alpha);
        // mend: a pop plays where its bubble was drawn (the field origin added); at the bare cell
        // place it would play one field origin away from the bubble it pops.
        movie->RenderAt(m_vPoppedPositions[i] + m_vFieldOrigin, nullptr);
    }
}

void CBubble::RenderAimArrow(const engVector& mouse) {
    if (!m_pAimArrow || !m_pGunSpt || m_pAimArrow->width <= 0.0f) return;
    // mend: the arrow starts at the gun as it is drawn (the field origin added); drawn at the gun's
    // bare place, as written, it would stand one field origin away from the gun it leaves.
    const engVector g = m_pGunSpt->position + m_vFieldOrigin;
    const engVector d = mouse + kBubbleArrowOffset - g;
    const float angle = BubbleAimAngle(d) + kBubbleQuarterTurn;
    // The arrow is stretched along its width to reach the pointer: a distance of 300 with an image
    // 100 wide gives scale 3. The height stays as it is.
    const float scale = d.Length() / m_pAimArrow->width;
    if (!std::isfinite(angle) || !std::isfinite(scale)) return;
    const uint32_t colour = DrawColour();
    RenderSprite(m_pAimArrow, g.x, g.y, angle, scale, 1.0f, &colour);
}
