/*
 * Drives a puzzle in which snakes, made of linked sprites, are pulled by one end through a grid
 * until each rests on its target cells. SetUpBoard reads the grids, collects pointers to the snake
 * sprites, places them and links them by snake number. Update then moves through idle, dragging
 * and settling: StepIdle grabs an end, StepDrag limits the pointer's movement to one axis and to
 * free cells and lets the body follow, and StepSettle slides everything onto its cells. During a
 * drag each segment's "paint" holds the cell it was last recorded in, and that is the trail the
 * body follows. IsSolved judges the board only while idle.
 */
#include "minigames/set_e/Snakes2.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/StringSplit.h"
#include "flow/GameStateQueries.h"
#include "game/FindObject.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
float Snakes2Sign(float v) { return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f; }

// A zero vector gives a zero vector back, which avoids a division by zero when nothing moves.
engVector Snakes2Direction(const engVector& v) {
    const float length = v.Length();
    return length > 0.0f ? v * (1.0f / length) : engVector{};
}
}  // namespace

// Both sounds may still be playing when the game goes away in the middle of a drag.
CSnakes_2::~CSnakes_2() {
    StopDragSound();
    StopMoveChannel();
}

bool CSnakes_2::Init() {
    TemplateGameInit(*this);
    SetUpBoard();
    return true;
}

bool CSnakes_2::ApplyDescriptionFields(GameStateRecord& record, bool) {
    return ApplyDescriptionFieldsAndComplete(*this, &record);
}

bool CSnakes_2::InitFromDescription(const std::string& fileName) {
    const bool read = ForwardInitFromDescription(*this, fileName);
    // Collects the segments again, because m_Segments points into the sprite list that the
    // description fills.
    SetUpBoard();
    return read;
}

std::optional<std::string> CSnakes_2::SaveState() { return SaveEmptyFloatState(); }

bool CSnakes_2::LoadState(const char* text) { return ReturnFalseOneArg(text); }

// ---- the grid ----

void CSnakes_2::ReadGrids() {
    auto read = [](std::vector<int>& grid, const std::string& text) {
        // Emptied first because the grids are read again each time the board is set up.
        grid.clear();
        SplitToInts(grid, text, "|");
    };
    read(m_TargetGrid, words.words);
    read(m_StartGrid, words.matrix_fill);
    read(m_WalkGrid, words.iterations_matrix);
    read(m_OrderGrid, words.alpha_matrix);
    if (!HasGrid()) NoteBadData("\"width\" or \"height\" outside 1 to 256, or a cell size of 0 or below: there is no grid");
}

bool CSnakes_2::HasGrid() const {
    // A bound against absurd sides (a cell's index is row x "width" + column).
    return words.width > 0 && words.height > 0 && words.width <= kLargestGridSide && words.height <= kLargestGridSide &&
           words.width_segment > 0 && words.height_segment > 0;
}

engVector CSnakes_2::GridCorner() const { return m_vFieldOrigin + words.gun_delta_pos_kernel; }

// Gives the row-major index of the cell under a point, or -1 off the grid. With 10 columns and
// cells of 40 x 40, a point 85 across and 45 down from the corner is column 2, row 1, cell 12.
int CSnakes_2::CellAt(const engVector& point) const {
    if (!HasGrid()) return -1;
    const engVector local = point - GridCorner();
    if (!std::isfinite(local.x) || !std::isfinite(local.y) || local.x < 0.0f || local.y < 0.0f) return -1;
    const float column = std::floor(local.x / static_cast<float>(words.width_segment));
    const float row = std::floor(local.y / static_cast<float>(words.height_segment));
    // Compared as floats before the conversion, so a far-off point does not overflow the integer
    // cast.
    if (column >= static_cast<float>(words.width) || row >= static_cast<float>(words.height)) return -1;
    return static_cast<int>(row) * words.width + static_cast<int>(column);
}

// A segment belongs to the cell under its middle, so it changes cell when it is half way across
// the border.
int CSnakes_2::CellOf(const TSpriteStates& segment) const {
    return CellAt(segment.position + engVector{words.width_segment / 2.0f, words.height_segment / 2.0f});
}

// Gives the cell's top left corner, which is where a segment's position lies at rest. A negative
// index gives the grid's corner, so callers test for -1 where that matters.
engVector CSnakes_2::CellPoint(int index) const {
    if (!HasGrid() || index < 0) return GridCorner();
    return GridCorner() + engVector{static_cast<float>(words.width_segment) * static_cast<float>(index % words.width),
                                    static_cast<float>(words.height_segment) * static_cast<float>(index / words.width)};
}

bool CSnakes_2::Walkable(int index) const { return HasGrid() && index >= 0 && IntAt(m_WalkGrid, index) >= 1; }

// The dragged end is left out so that it does not block itself; the rest of its own snake does
// count. With m_nDragged at -1 no segment is left out.
int CSnakes_2::SegmentInCell(int index) const {
    if (index < 0) return -1;
    for (size_t i = 0; i < m_Segments.size(); ++i)
        if (static_cast<int>(i) != m_nDragged && CellOf(*m_Segments[i]) == index) return static_cast<int>(i);
    return -1;
}

bool CSnakes_2::Usable(int index) const { return Walkable(index) && SegmentInCell(index) < 0; }

// Each cell with a nonzero number takes the first segment of that snake not yet placed, in list
// order. Segments left over when the cells run out keep their position.
void CSnakes_2::PlaceSegments() {
    if (!HasGrid()) return;
    std::vector<bool> placed(m_Segments.size(), false);
    const int cells = words.width * words.height;
    for (int index = 0; index < cells && static_cast<size_t>(index) < m_StartGrid.size(); ++index) {
        const int number = m_StartGrid[static_cast<size_t>(index)];
        if (number == 0) continue;
        for (size_t i = 0; i < m_Segments.size(); ++i) {
            if (placed[i] || m_Segments[i]->mutex != number) continue;
            placed[i] = true;
            m_Segments[i]->position = CellPoint(index);
            break;
        }
    }
}

// Needs the segments in place, because the order in the chain is read from the cell each one
// stands on. m_Links runs parallel to m_Segments, with -1 for no neighbour.
void CSnakes_2::LinkSnakes() {
    m_Links.assign(m_Segments.size(), TSnakes2_Link{});
    std::map<int, std::vector<int>> groups;
    for (size_t i = 0; i < m_Segments.size(); ++i) groups[m_Segments[i]->mutex].push_back(static_cast<int>(i));
    for (const auto& [number, members] : groups) {
        // By the order of each one's cell, 1 to the group's size; others are left out of the chain.
        std::vector<int> chain(members.size(), -1);
        for (int i : members) {
            const int order = IntAt(m_OrderGrid, CellOf(*m_Segments[static_cast<size_t>(i)]));
            // An order outside the group's size, or one already taken, leaves the segment
            // unlinked.
            if (order < 1 || static_cast<size_t>(order) > members.size() || chain[static_cast<size_t>(order - 1)] >= 0)
                continue;
            chain[static_cast<size_t>(order - 1)] = i;
        }
        // Closes the gaps: orders 1, 2, 2 and 4 in a group of four give a chain of three, with 4
        // linked straight to 2.
        chain.erase(std::remove(chain.begin(), chain.end(), -1), chain.end());
        for (size_t k = 1; k < chain.size(); ++k) {
            m_Links[static_cast<size_t>(chain[k])].prev = chain[k - 1];
            m_Links[static_cast<size_t>(chain[k - 1])].next = chain[k];
        }
    }
}

void CSnakes_2::SetUpBoard() {
    ReadGrids();
    m_Segments.clear();
    // Sprites with a number outside the snake range are not segments and cannot be grabbed, though
    // RenderInterface draws them all the same.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex >= kFirstSnake && sprite.mutex <= kLastSnake) m_Segments.push_back(&sprite);
    m_nDragged = -1;
    m_nState = kIdle;
    // The order matters: placing needs the start grid and the segments, and linking needs the
    // places.
    PlaceSegments();
    LinkSnakes();
    if (IParticleService* particles = GetMediaServices().particles)
        for (int emitter : {m_nUserEmitter1, m_nUserEmitter2})
            if (emitter >= 0) particles->StartEmitter(emitter);
}

void CSnakes_2::Reset() {
    m_nState = kIdle;
    m_nDragged = -1;
    m_nAxis = kAxisNone;
    m_bAlignX = m_bAlignY = m_bSettleBody = false;
    // Linked again because the links depend on where the segments stand.
    PlaceSegments();
    LinkSnakes();
    StopMoveChannel();
}

// ---- the chain ----

void CSnakes_2::RecordChainCells(int end) {
    if (end < 0) return;
    const bool forward = m_Links[static_cast<size_t>(end)].next >= 0;
    // The count of steps ends the walk even if the links should form a ring.
    for (int i = end, steps = 0; i >= 0 && steps <= static_cast<int>(m_Segments.size()); ++steps) {
        m_Segments[static_cast<size_t>(i)]->paint = CellOf(*m_Segments[static_cast<size_t>(i)]);
        i = forward ? m_Links[static_cast<size_t>(i)].next : m_Links[static_cast<size_t>(i)].prev;
    }
}

// Moves each follower toward the cell recorded for the segment ahead, not toward that segment's
// live position. That makes the body go round corners through the cells instead of cutting across
// them.
void CSnakes_2::FollowChain(int end, const engVector& step) {
    if (end < 0) return;
    const float length = step.Length();
    if (length <= 0.0f) return;
    const bool forward = m_Links[static_cast<size_t>(end)].next >= 0;
    int ahead = end;
    int i = forward ? m_Links[static_cast<size_t>(end)].next : m_Links[static_cast<size_t>(end)].prev;
    for (int steps = 0; i >= 0 && steps <= static_cast<int>(m_Segments.size()); ++steps) {
        TSpriteStates& segment = *m_Segments[static_cast<size_t>(i)];
        const engVector toward = CellPoint(m_Segments[static_cast<size_t>(ahead)]->paint) - segment.position;
        // Never past the cell it follows into.
        segment.position += Snakes2Direction(toward) * std::min(length, toward.Length());
        ahead = i;
        i = forward ? m_Links[static_cast<size_t>(i)].next : m_Links[static_cast<size_t>(i)].prev;
    }
}

// Looks for a walkable neighbour across the current direction. Another segment standing there does
// not prevent the turn; BlockAhead stops the movement afterwards.
bool CSnakes_2::CanTurn(int axis) const {
    if (m_nDragged < 0 || !HasGrid()) return false;
    const int cell = CellOf(*m_Segments[static_cast<size_t>(m_nDragged)]);
    if (cell < 0) return false;
    const int column = cell % words.width, row = cell / words.width;
    if (axis == kAxisVertical)
        return (row > 0 && Walkable(cell - words.width)) || (row + 1 < words.height && Walkable(cell + words.width));
    // The edge tests keep the index from running into the next row: with 10 columns, cell 20 is in
    // column 0 and cell 19 is the far end of the row above.
    return (column > 0 && Walkable(cell - 1)) || (column + 1 < words.width && Walkable(cell + 1));
}

// Shortens a step that would reach or pass the next cell's corner so that it ends exactly on it.
// With cells of 40, an end at 36 with a step of 7 would come to 43, so the step becomes 4.
bool CSnakes_2::SnapStepToCell(engVector& step) {
    TSpriteStates& end = *m_Segments[static_cast<size_t>(m_nDragged)];
    // An end recorded off the grid has no starting cell to measure from.
    if (end.paint < 0) return false;
    const engVector from = CellPoint(end.paint), next = end.position + step;
    const int cell = CellAt(next + engVector{words.width_segment / 2.0f, words.height_segment / 2.0f});
    if (cell < 0 || cell == end.paint) return false;
    const engVector to = CellPoint(cell);
    if ((next - from).Length() < (to - from).Length()) return false;
    step = to - end.position;
    return true;
}

// Returns as much of the step as the way ahead allows. Take cells of 40, a free cell 1, a wall in
// cell 2 and the end's middle at 50: the front at 70 is free, the probe at 90 meets the wall, and
// the middle may go as far as 60. A step of 7 passes whole and one of 15 is cut to 10.
engVector CSnakes_2::BlockAhead(const engVector& step) const {
    const TSpriteStates& end = *m_Segments[static_cast<size_t>(m_nDragged)];
    const float width = static_cast<float>(words.width_segment);
    const engVector half{width / 2.0f, words.height_segment / 2.0f};
    const engVector centre = end.position + half, u = Snakes2Direction(step);
    if (!Usable(CellAt(centre + u * (width / 2.0f)))) return {};
    const engVector probe = centre + u * width;
    const int ahead = CellAt(probe);
    const int holder = SegmentInCell(ahead);
    // The snake's own body one cell ahead stops the end at once, which also prevents pushing it
    // back along itself.
    if (holder >= 0 && m_Segments[static_cast<size_t>(holder)]->mutex == end.mutex) return {};
    if (Usable(ahead)) return step;
    const engVector target = CellPoint(CellAt(centre + step)) + half;
    // A distance of a full width or more means the middle is already at or past the cell's centre,
    // so there is nothing left to move.
    if ((probe - target).Length() >= width) return {};
    const engVector cut = target - centre;
    return cut.Length() < step.Length() ? cut : step;
}

engVector CSnakes_2::ConstrainDrag(const engVector& d) {
    // Before the first axis is chosen the movement is only summed up, with its sign, so jitter to
    // and fro cancels out. The end stays where it is until one part exceeds the threshold.
    if (m_nAxis == kAxisNone) {
        m_vAccum += d;
        if (std::max(std::fabs(m_vAccum.x), std::fabs(m_vAccum.y)) > kAxisThreshold) {
            m_nAxis = std::fabs(m_vAccum.x) > std::fabs(m_vAccum.y) ? kAxisHorizontal : kAxisVertical;
            m_vAccum = {};
        }
        return {};
    }
    TSpriteStates& end = *m_Segments[static_cast<size_t>(m_nDragged)];
    // How far the end stands from its cell's corner. A turn is allowed only close to that corner,
    // so the new direction runs along a row or column of cells.
    const engVector off = end.position - CellPoint(CellOf(end));
    // From here on the sums are of absolute movement, so they measure how much the pointer moves
    // along each axis and not where it ends up.
    m_vAccum += engVector{std::fabs(d.x), std::fabs(d.y)};
    engVector step;
    const bool horizontal = m_nAxis == kAxisHorizontal;
    const float along = horizontal ? m_vAccum.x : m_vAccum.y, across = horizontal ? m_vAccum.y : m_vAccum.x;
    const float offAcross = horizontal ? off.x : off.y;
    // A turn needs all of these: the end near its cell, enough time since the last turn, a
    // walkable neighbour, and movement across the axis that clearly outweighs movement along it.
    // The frame of the turn gives no step.
    if (std::fabs(offAcross) < kTurnReach && m_fTurnTimer > kTurnDelay &&
        CanTurn(horizontal ? kAxisVertical : kAxisHorizontal) && std::fabs(along - across) > kAxisThreshold &&
        along < across && across >= kAxisThreshold) {
        m_nAxis = horizontal ? kAxisVertical : kAxisHorizontal;
        m_vAccum = {};
        (horizontal ? m_bAlignX : m_bAlignY) = true;
        m_bSettleBody = true;
        if (horizontal)
            m_vAlignTarget.x = end.position.x - off.x;
        else
            m_vAlignTarget.y = end.position.y - off.y;
        m_fTurnTimer = 0.0f;
    } else {
        step = horizontal ? engVector{d.x, 0.0f} : engVector{0.0f, d.y};
    }
    // Starting the sums again lets the recent movement decide the next turn, not the whole drag.
    if (m_vAccum.x > kAxisThreshold || m_vAccum.y > kAxisThreshold) m_vAccum = {};
    const float half = words.width_segment / 2.0f;
    // At most half a cell at a time, so one step cannot jump over a cell that BlockAhead should
    // test.
    if (step.Length() > half) step = Snakes2Direction(step) * half;
    if (step.Length() <= 0.0f) return {};
    return BlockAhead(step);
}

// ---- sounds ----

void CSnakes_2::StartDragSound() {
    ISoundService* sounds = GetMediaServices().sound;
    // Leaves a sound that is already playing alone, since this is called in each frame that moves
    // the snake.
    if (!sounds || words.user_sound1.empty() || (m_DragSound && sounds->IsPlaying(m_DragSound.get()))) return;
    m_DragSound = sounds->Play(words.user_sound1, true, "m_Description.m_srUserSound1.c_str()");
}

void CSnakes_2::StopDragSound() {
    ISoundService* sounds = GetMediaServices().sound;
    if (sounds && m_DragSound) sounds->Stop(m_DragSound.get());
    m_DragSound = nullptr;
}

void CSnakes_2::StopMoveChannel() {
    ISoundService* sounds = GetMediaServices().sound;
    if (sounds && m_MoveChannel) sounds->Stop(m_MoveChannel.get());
    m_MoveChannel = nullptr;
}

// ---- the frame ----

void CSnakes_2::StepIdle(const engVector& p, bool held) {
    m_nAxis = kAxisNone;
    m_bAlignX = m_bAlignY = m_bSettleBody = false;
    m_vLastStep = {};
    if (!held) {
        StopDragSound();
        return;
    }
    for (size_t i = 0; i < m_Segments.size(); ++i) {
        // The hit has to return this very sprite, so a segment covered by another sprite is not
        // grabbed through it.
        if (HitTestSprite(p, m_Segments[i], nullptr) != m_Segments[i]) continue;
        // Only an end of a snake of two or more: exactly one link empty.
        const TSnakes2_Link& link = m_Links[i];
        // Both links empty is a lone segment and both filled is a middle one; pressing either does
        // nothing.
        if ((link.prev < 0) == (link.next < 0)) return;
        m_nDragged = static_cast<int>(i);
        m_nState = kDragging;
        m_vGrabOffset = p - m_Segments[i]->position;
        // The trail has to be recorded before the first step, because FollowChain steers by it.
        RecordChainCells(m_nDragged);
        return;
    }
}

// Moves each segment toward the corner of the cell it stands in and tells whether any is still on
// its way. Segments off the grid are skipped, so they cannot hold up the settling.
bool CSnakes_2::SlideBody(bool withEnd) {
    bool moving = false;
    for (size_t i = 0; i < m_Segments.size(); ++i) {
        if (!withEnd && static_cast<int>(i) == m_nDragged) continue;
        TSpriteStates& segment = *m_Segments[i];
        const int cell = CellOf(segment);
        if (cell < 0) continue;
        if (MoveTowards(segment.position, CellPoint(cell), 1.0f)) moving = true;
    }
    return moving;
}

engVector CSnakes_2::StepDrag(const engVector& p, const engVector& d, bool held, float dt) {
    const bool axisAtStart = m_nAxis != kAxisNone;
    TSpriteStates& end = *m_Segments[static_cast<size_t>(m_nDragged)];
    m_fTurnTimer += dt;
    engVector step = ConstrainDrag(d);
    if (step.Length() <= 0.0f) {
        m_fStillTimer += dt;
        // The sounds outlast short pauses, so a hesitating hand does not make them stutter.
        if (m_fStillTimer > kStillTime) {
            StopDragSound();
            StopMoveChannel();
        }
    } else {
        StartDragSound();
        m_fStillTimer = 0.0f;
        ISoundService* sounds = GetMediaServices().sound;
        if (!m_MoveChannel && sounds && !words.user_sound2.empty())
            m_MoveChannel = sounds->Play(words.user_sound2, true, "m_Description.m_srUserSound2.c_str()");
    }
    // When the end reaches a cell the body follows by the same length, and only then is the trail
    // recorded anew. Recording earlier would turn the followers toward the new cells too soon.
    engVector snapped = step;
    if (step.Length() > 0.0f && SnapStepToCell(snapped)) {
        FollowChain(m_nDragged, snapped);
        end.position += snapped;
        RecordChainCells(m_nDragged);
        // The movement is already done, so the code below must not apply it a second time.
        step = {};
    }
    // While the end lines up after a turn, or the body slides onto its cells, the pointer moves
    // nothing.
    if (m_bAlignX || m_bAlignY || m_bSettleBody) step = {};
    if (m_bSettleBody && !SlideBody(false)) m_bSettleBody = false;
    // Until an axis has been chosen the grip follows the pointer, so the first movements do not
    // pull the pointer back.
    if (!axisAtStart) m_vGrabOffset = p - end.position;
    const bool reverses = (step.x != 0.0f && Snakes2Sign(step.x) == -Snakes2Sign(m_vLastStep.x)) ||
                          (step.y != 0.0f && Snakes2Sign(step.y) == -Snakes2Sign(m_vLastStep.y));
    // A step back against the last one is dropped for as long as the drag lasts (the last step
    // stays): a snake goes back only after a turn or a new grab.
    if (reverses) {
        step = {};
    } else if (step.Length() > 0.0f) {
        m_vLastStep = step;
    }
    // The body goes first and the end after it, both by the step that passed the checks above.
    FollowChain(m_nDragged, step);
    end.position += step;
    if (m_bAlignX && !ApproachValueFrame(end.position.x, m_vAlignTarget.x, kAlignSpeed)) m_bAlignX = false;
    if (m_bAlignY && !ApproachValueFrame(end.position.y, m_vAlignTarget.y, kAlignSpeed)) m_bAlignY = false;
    const engVector grab = end.position + m_vGrabOffset;
    // Puts the pointer back on the spot of the snake that was grabbed, so it cannot run ahead of a
    // blocked end. The same point is returned and becomes m_vLastMouse, which keeps this jump out
    // of the next frame's movement.
    GetLocationHost().MovePointer(grab.x, grab.y, false);
    // A release counts only with the end's middle on the grid; until then the drag goes on.
    if (!held && CellOf(end) >= 0) {
        StartDragSound();
        m_nState = kSettling;
        StopMoveChannel();
    }
    return grab;
}

void CSnakes_2::StepSettle() {
    // m_nDragged is kept until all segments rest, because Update leaves kSettling early without
    // it.
    if (SlideBody(true)) return;
    m_nState = kIdle;
    m_nDragged = -1;
    StopDragSound();
}

void CSnakes_2::Update(float dt) {
    CTemplateMiniGame::Update(dt);
    const TemplatePointer pointer = ReadTemplatePointer();
    // mend: under a modal dialog the snakes take no input: as written a press on the dialog would
    // grab the snake lying under it.
    if (ModalDialogStops()) {
        // Remembered here too, so that closing the dialog does not show up as one big movement.
        m_vLastMouse = pointer.at;
        return;
    }
    if (IParticleService* particles = GetMediaServices().particles)
        for (int emitter : {m_nUserEmitter1, m_nUserEmitter2})
            if (emitter >= 0) particles->UpdateEmitter(emitter, dt);
    engVector p = pointer.at;
    const engVector moved = p - m_vLastMouse;
    // The pointer the game follows goes at most 13 pixels a frame toward the real one.
    if (moved.Length() > kMostPointerStep)
        p = m_vLastMouse + Snakes2Direction(moved) * kMostPointerStep;
    const engVector d = p - m_vLastMouse;
    SetCursorFromSprite(FindVisibleSpriteAt(p));
    switch (m_nState) {
        case kIdle: StepIdle(p, pointer.held); break;
        case kDragging:
            if (m_nDragged >= 0) {
                p = StepDrag(p, d, pointer.held, dt);
            } else {
                m_nState = kIdle;
                StopMoveChannel();
            }
            break;
        case kSettling:
            if (m_nDragged >= 0) {
                StepSettle();
            } else {
                StopDragSound();
                m_nState = kIdle;
                StopMoveChannel();
            }
            break;
        default: break;
    }
    m_vLastMouse = p;
}

bool CSnakes_2::IsSolved() {
    // Segments still moving could cross their targets by chance, so the flag is held down until
    // the board is idle.
    if (m_nState != kIdle) {
        completeFlag = false;
        return false;
    }
    // A board without segments does not count as won.
    bool won = !m_Segments.empty();
    for (const TSpriteStates* segment : m_Segments) {
        const int cell = CellOf(*segment);
        // Only the snake's number has to match the target cell, not the segment's place within the
        // snake. The segment also has to lie close to the cell's corner.
        if (cell < 0 || IntAt(m_TargetGrid, cell) != segment->mutex ||
            (segment->position - CellPoint(cell)).Length() > kRestTolerance) {
            won = false;
            break;
        }
    }
    completeFlag = won;
    return won;
}

// ---- drawing ----

void CSnakes_2::Render() {
    CFieldMiniGame::Render();
    CTemplateMiniGame::Render();
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    // Both emitters are drawn at this one point, which is set again in each frame before drawing.
    const engVector at = words.user_particle_fx_delta;
    for (int emitter : {m_nUserEmitter1, m_nUserEmitter2}) {
        if (emitter < 0) continue;
        particles->SetEmitterPosition(emitter, at.x, at.y, true);
        particles->RenderEmitter(emitter);
    }
}

void CSnakes_2::RenderInterface() {
    CFindObject::RenderInterface();
    if (!IsGameFieldShown(this)) return;
    const uint32_t colour = DrawColour();
    // Draws in list order, so later sprites cover earlier ones; those without an image are
    // skipped.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        Sprite* image = GetSpriteImage(&sprite);
        if (!image) continue;
        const engVector at = sprite.position + m_vFieldOrigin;
        RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    }
}
