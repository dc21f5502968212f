/*
 * Runs a puzzle in which pieces placed in slots form a program that moves a runner along its path
 * points. A phase number drives Update: the player arranges pieces by dragging or, with
 * "CheckButtonNeed", by swapping; StepExecute then reads the slots in order and StepRunner moves
 * the runner one point at a time. Slots hold each piece's signed step count and id, and the
 * instruction, step and point counters are shared by both run methods. The run ends at the goal,
 * in a trap or in a failure, and the last two lead to the retry dialog or straight to a restart.
 */
#include "minigames/set_f/MoveOnInstruction2.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "core/SpriteHitTest.h"
#include "data/MiniGameRecords.h"
#include "engine/util/StringSplit.h"
#include "flow/GameCursor.h"
#include "minigames/shared/TemplateFrame.h"

namespace {
// The second argument carries the game's address as an integer, so the game object must still
// exist when the dialog closes.
void MoveOnInstruction2DialogClosed(uintptr_t, uintptr_t game) {
    reinterpret_cast<CMoveOnInstruction_2*>(game)->RestartAfterDialog();
}
}  // namespace

CMoveOnInstruction_2::CMoveOnInstruction_2() = default;

// The three movies are held by raw pointers and made in InitFromDescription, so they are given
// back here.
CMoveOnInstruction_2::~CMoveOnInstruction_2() {
    DestroyGameMovie(m_pTrapMovie);
    DestroyGameMovie(m_pSetupMovie);
    DestroyGameMovie(m_pBackMovie);
}

// The fraction is dropped: a "step" of 4.7 gives 4 usable slots. The negated test turns away NaN
// as well as zero and negative numbers.
size_t CMoveOnInstruction_2::SlotCount() const {
    const float step = Finite(words.step);
    if (!(step > 0.0f)) return 0;
    return std::min(static_cast<size_t>(step), kMostListItems);
}

// Turns a slot id counted from 1 into a list index counted from 0, or -1 when it has none. Callers
// must test for -1 before indexing.
long CMoveOnInstruction_2::SlotPlace(int id) const {
    // Slot ids outside 1 to N fill nothing.
    if (id < 1 || static_cast<size_t>(id) > SlotCount()) return -1;
    return id - 1;
}

// The size is rounded up while SlotCount rounds down: 4.7 gives 5 items for 4 slots. The lists are
// thus never shorter than SlotCount after this call, which keeps each index from SlotPlace in
// range.
void CMoveOnInstruction_2::ClearSlots() {
    const float step = Finite(words.step);
    const size_t items = step > 0.0f ? std::min(static_cast<size_t>(std::ceil(step)), kMostListItems) : 0;
    m_vSlotValues.assign(items, 0);
    m_vSlotPieces.assign(items, 0);
}

// The piece's "paint" is its instruction: the sign gives the direction along the path and the size
// the number of steps. The id is kept beside it so that StepRunner can find the piece and mark it
// as run.
void CMoveOnInstruction_2::FillSlot(const TSpriteStates& slot, const TSpriteStates& piece) {
    const long place = SlotPlace(slot.id);
    if (place < 0) return;
    m_vSlotValues[place] = piece.paint;
    m_vSlotPieces[place] = piece.id;
}

// Each piece starts on the slot whose id is its "need_state". Only the current position changes,
// not the start position, so this must run again after a reset has put the sprites back.
void CMoveOnInstruction_2::PlaceSwapPieces() {
    for (TSpriteStates& piece : words.Sprites_Desc_States) {
        if (!IsPiece(&piece)) continue;
        const TSpriteStates* slot = GetSpriteById(piece.need_state);
        if (!slot) continue;
        piece.position = slot->position;
        FillSlot(*slot, piece);
    }
}

// The pause flag and the phase are left alone; callers set those themselves.
void CMoveOnInstruction_2::ClearCounters() {
    m_nPointIndex = 0;
    m_nInstruction = 0;
    m_nStepCount = 0;
    m_nStepState = kStepNone;
}

bool CMoveOnInstruction_2::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    ClearSlots();
    // A text such as "2|5" makes path points 2 and 5 traps, counted from 0 like the point index
    // they are compared with.
    m_vTrapPoints.clear();
    if (!words.back_counter_spt.empty()) SplitToInts(m_vTrapPoints, words.back_counter_spt, "|");
    if (m_vTrapPoints.size() > kMostListItems) m_vTrapPoints.resize(kMostListItems);
    FindDialogOnce(m_pRetryDialog, words.spec_obj_matrix, MoveOnInstruction2DialogClosed);
    // Any other number replaces the 3 s; one below 0 leaves no pause.
    const float pause = Finite(words.pause_time);
    m_fPauseTime = pause != 0.0f ? pause : kDefaultPause;
    // Movies are made only while their pointer is null, so a second call keeps the existing ones
    // instead of losing them.
    if (!m_pTrapMovie) m_pTrapMovie = MakeGameMovie(words.steam_right_anim);
    if (!m_pSetupMovie) m_pSetupMovie = MakeGameMovie(words.user_particle1);
    if (!m_pBackMovie) m_pBackMovie = MakeGameMovie(words.user_particle2);
    // This must follow ClearSlots, which would wipe the values the placed pieces write.
    if (words.CheckButtonNeed) PlaceSwapPieces();
    if (TSpriteStates* start = FindSpriteByMutex(kStartMutex)) SetSpriteImage(start, kImageNormal);
    StampGate();
    return read;
}

// Takes the game back to its opening arrangement. Positions are restored and slots emptied first,
// because PlaceSwapPieces then moves the pieces onto their slots and fills the lists.
void CMoveOnInstruction_2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kRunnerMutex) sprite.visible = true;
        sprite.position = sprite.m_vStartPosition;
        if (sprite.m_vImages[TSpriteStates::kStatesList].size() > 1) SetSpriteImage(&sprite, kImageNormal);
    }
    ClearSlots();
    ClearCounters();
    m_DragObj = m_pRunner = m_pSelected = nullptr;
    m_bPausing = false;
    m_nPhase = kPhasePlay;
    if (words.CheckButtonNeed) PlaceSwapPieces();
}

// Unlike Reset, this leaves the pieces where they lie and keeps the slot lists, so the player can
// correct the program that failed. Position and slot value must stay in step, which is why neither
// is touched.
void CMoveOnInstruction_2::ResetAttempt() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kRunnerMutex) sprite.visible = true;
        if (!IsPiece(&sprite)) sprite.position = sprite.m_vStartPosition;
        if (sprite.m_vImages[TSpriteStates::kStatesList].size() > 1) SetSpriteImage(&sprite, kImageNormal);
    }
    ClearCounters();
    m_DragObj = m_pRunner = m_pSelected = nullptr;
    m_bPausing = false;
    m_nPhase = kPhasePlay;
}

// Swap play keeps the arrangement for the next attempt; drag play sends the pieces back to their
// start positions.
void CMoveOnInstruction_2::RestartAfterDialog() {
    if (words.CheckButtonNeed)
        ResetAttempt();
    else
        Reset();
}

void CMoveOnInstruction_2::RetryAttempt() {
    if (m_pRetryDialog)
        ShowFoundDialogOrReset(m_pRetryDialog);
    else
        RestartAfterDialog();
}

// Searches from the end of the list because Render draws it from the front, so the sprite drawn
// last is found first. The dragged piece is skipped, or it would hide the slot beneath it.
TSpriteStates* CMoveOnInstruction_2::FindTopInteractiveSprite(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        if (!sprite.visible || sprite.mutex == 0 || &sprite == m_DragObj) continue;
        if (HitTestSprite(point, &sprite, nullptr)) return &sprite;
    }
    return nullptr;
}

bool CMoveOnInstruction_2::IsNotTrapPoint() const {
    return std::find(m_vTrapPoints.begin(), m_vTrapPoints.end(), m_nPointIndex) == m_vTrapPoints.end();
}

int CMoveOnInstruction_2::GoalIndex() {
    TSpriteStates* runner = m_pRunner ? m_pRunner : FindSpriteByMutex(kRunnerMutex);
    long count = words.max_count;
    // A "max_count" above the runner's points counts as their number: no step reads off the path.
    if (runner) count = std::min<long>(count, static_cast<long>(runner->Points.size()));
    return static_cast<int>(CountOf(count, static_cast<long>(kMostListItems))) - 1;
}

// Both the index and the position must match: StepExecute advances the index before the runner has
// travelled there. A goal below 0 is never reached.
bool CMoveOnInstruction_2::IsRunnerAtGoal() {
    const int goal = GoalIndex();
    if (goal < 0 || m_nPointIndex != goal) return false;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kRunnerMutex && static_cast<size_t>(goal) < sprite.Points.size() &&
            sprite.position == sprite.Points[goal])
            return true;
    return false;
}

// A value of 0 means an empty slot. With no slots at all the answer is true.
bool CMoveOnInstruction_2::AreAllSlotsFilled() const {
    const size_t count = std::min(SlotCount(), m_vSlotValues.size());
    for (size_t i = 0; i < count; ++i)
        if (m_vSlotValues[i] == 0) return false;
    return true;
}

bool CMoveOnInstruction_2::ArrangePhase() const {
    return m_nPhase == kPhasePlay || m_nPhase == kPhaseDragging || m_nPhase == kPhaseReady;
}

void CMoveOnInstruction_2::StepDragArrange(bool press, TSpriteStates* test, const engVector& pointer) {
    if (press && IsPiece(test)) {
        m_DragObj = test;
        // Keeping the grip offset stops the piece from jumping so that its centre sits under the
        // pointer.
        m_vDragOffset = pointer - test->position;
        m_nPhase = kPhaseDragging;
        PlaySoundOnce(test->press_sound, "m_DragObj->m_srPressSound.c_str()");
        if (test->position != test->m_vStartPosition) {
            // A piece picked off a slot empties it.
            for (const TSpriteStates& slot : words.Sprites_Desc_States) {
                // Exact comparison works because a drop copies the slot's position into the piece.
                if (slot.mutex != kSlotMutex || slot.position != test->position) continue;
                if (const long place = SlotPlace(slot.id); place >= 0) m_vSlotValues[place] = m_vSlotPieces[place] = 0;
                break;
            }
        }
    }
    ClearCounters();
}

// Returns false only for a press that hits no sprite, and Update then ends without stepping the
// hint button. The first press on a piece selects it, a second on the same piece releases it, and
// one on another piece swaps the two.
bool CMoveOnInstruction_2::StepSwapArrange(bool press, TSpriteStates* test) {
    if (!press) {
        ClearCounters();
        return true;
    }
    if (!test) return false;
    if (IsStart(test)) {
        PlaySoundOnce(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
        StartRun();
    }
    PlaySoundOnce(test->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    if (IsPiece(test)) {
        if (!m_pSelected) {
            m_pSelected = test;
            SetSpriteImage(test, kImagePressed);
        } else if (m_pSelected == test) {
            SetSpriteImage(test, kImageNormal);
            m_pSelected = nullptr;
        } else {
            SetSpriteImage(m_pSelected, kImageNormal);
            std::swap(m_pSelected->position, test->position);
            // All slots are filled again from the positions after a swap. With values 2 and -1 in
            // slots 1 and 2, exchanging the two pieces leaves -1 and 2.
            for (const TSpriteStates& piece : words.Sprites_Desc_States) {
                if (!IsPiece(&piece)) continue;
                for (const TSpriteStates& slot : words.Sprites_Desc_States)
                    if (slot.mutex == kSlotMutex && slot.position == piece.position) FillSlot(slot, piece);
            }
            m_pSelected = nullptr;
            ClearCounters();
        }
    }
    return true;
}

// The piece follows the pointer without a held button; the next press drops it. A press over no
// sprite sends it back to its start, while a press over a sprite with no free slot under the piece
// leaves it in hand.
void CMoveOnInstruction_2::StepDragging(bool press, TSpriteStates* test, const engVector& pointer) {
    SetGameCursor(-1);
    if (!m_DragObj) {
        m_nPhase = kPhasePlay;
        return;
    }
    if (!press) {
        m_DragObj->position = pointer - m_vDragOffset;
        return;
    }
    if (!test) {
        m_nPhase = kPhaseReturn;
        return;
    }
    const std::vector<Sprite*>& pieceImages = m_DragObj->m_vImages[TSpriteStates::kStatesList];
    Sprite* pieceImage = pieceImages.empty() ? nullptr : pieceImages[0];
    for (TSpriteStates& slot : words.Sprites_Desc_States) {
        if (slot.mutex != kSlotMutex || slot.m_vImages[TSpriteStates::kStatesList].empty() || !slot.m_pMaskSprite) continue;
        const long place = SlotPlace(slot.id);
        const bool overlaps = TestSpritesPixelOverlap(pieceImage, m_DragObj->position.x, m_DragObj->position.y,
                                                      slot.m_pMaskSprite, slot.position.x, slot.position.y, 0.0f,
                                                      kDropAlpha, 0);
        // The first free overlapping slot in list order wins; a filled one is passed over so that
        // its piece is not overwritten.
        if (overlaps && place >= 0 && m_vSlotValues[place] == 0) {
            m_DragObj->position = slot.position;
            PlaySoundOnce(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
            FillSlot(slot, *m_DragObj);
            if (AreAllSlotsFilled()) {
                // The last piece stays the dragged one (drawn on top) until the attempt starts again.
                m_nPhase = kPhaseReady;
                for (TSpriteStates& sprite : words.Sprites_Desc_States) {
                    if (IsPiece(&sprite)) SetSpriteImage(&sprite, kImageAllFilled);
                    if (IsStart(&sprite)) SetSpriteImage(&sprite, kImageNormal);
                }
            } else {
                m_nPhase = kPhasePlay;
                m_DragObj = nullptr;
            }
            SetSpriteImage(&slot, kImageNormal);
            return;
        }
        SetSpriteImage(&slot, kImageNormal);
    }
}

void CMoveOnInstruction_2::StartRun() {
    ClearCounters();
    m_bPausing = false;
    m_nPhase = kPhaseExecute;
}

void CMoveOnInstruction_2::FailRun() {
    m_nStepState = kStepFailed;
    m_nPhase = kPhasePlay;
    PlaySoundOnce(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
    RetryAttempt();
}

// Starts one step per call, then hands over to StepRunner. For a slot value of 2 from point 0, the
// first call aims at point 1 with a step count of 1; the second aims at point 2, reaches the
// count, moves on to the next slot and marks the state as kStepEnds.
void CMoveOnInstruction_2::StepExecute() {
    const size_t slots = std::min(SlotCount(), m_vSlotValues.size());
    const int goal = GoalIndex();
    for (TSpriteStates& runner : words.Sprites_Desc_States) {
        if (runner.mutex != kRunnerMutex) continue;
        m_pRunner = &runner;
        while (m_nInstruction < slots) {
            const int v = m_vSlotValues[m_nInstruction];
            const int steps = std::abs(v);
            if (m_nStepCount != steps) {
                m_nStepState = kStepNone;
                runner.position = PointAt(runner.Points, m_nPointIndex);
                // A step off either end of the path fails before any move. The failed run ends the
                // frame: the retry has cleared the counters, and going on would run the next slot.
                if ((v > 0 && m_nPointIndex >= goal) || (v < 0 && m_nPointIndex <= 0)) {
                    FailRun();
                    return;
                }
                m_nPointIndex += v > 0 ? 1 : -1;
                m_nStepState = v > 0 ? kStepForward : kStepBack;
                m_nPhase = kPhaseStep;
                ++m_nStepCount;
            }
            if (m_nStepState != kStepNone) {
                if (m_nStepCount != steps) return;
                ++m_nInstruction;
                m_nStepState = kStepEnds;
                m_nStepCount = 0;
                return;
            }
            // Reached only for a value of 0: no step was started, so the slot is skipped within
            // the same call.
            ++m_nInstruction;
        }
    }
    if (m_nInstruction < slots) return;
    // Covers runs whose last slots are 0, since StepRunner tests the goal only after a slot that
    // moved the runner.
    if (IsRunnerAtGoal()) {
        m_nPhase = kPhaseSolved;
        return;
    }
    PlaySoundOnce(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
    RetryAttempt();
    // Set after the retry so that the phase ends as play whichever way the retry went.
    m_nPhase = kPhasePlay;
}

void CMoveOnInstruction_2::StepRunner(float dt) {
    if (!m_pRunner) {
        m_nPhase = kPhaseExecute;
        return;
    }
    TSpriteStates& runner = *m_pRunner;
    if (MoveStep(runner.position, PointAt(runner.Points, m_nPointIndex), kRunnerSpeed, dt, "the runner's step")) {
        PlaySoundOnce(words.back_fx, "m_Description.m_srBackFX.c_str()");
        return;
    }
    // Between the steps of one slot, control goes straight back to StepExecute. Traps and the goal
    // are therefore tested only where a slot ends: a value of 2 from point 0 passes over a trap at
    // point 1.
    if (m_nStepState != kStepEnds) {
        m_nPhase = kPhaseExecute;
        return;
    }
    if (!IsNotTrapPoint()) {
        runner.visible = false;
        m_vTrapMovieOffset = runner.position + words.steam_position;
        if (m_pTrapMovie) m_pTrapMovie->Reset(false);
        m_nPhase = kPhaseTrap;
        return;
    }
    // Standing on the goal wins only once all slots are used; with slots left, the run goes on.
    if (m_nInstruction == std::min(SlotCount(), m_vSlotValues.size()) && IsRunnerAtGoal()) {
        m_nPhase = kPhaseSolved;
        return;
    }
    runner.timer -= dt;
    if (runner.timer < 0.0f) {
        // The timer runs out twice: the first time loads the pause, the second ends it. Setting
        // the state to kStepNone then lets StepExecute take the next slot.
        if (!m_bPausing) {
            runner.timer = m_fPauseTime;
            m_bPausing = true;
        } else {
            m_nPhase = kPhaseExecute;
            m_bPausing = false;
            m_nStepState = kStepNone;
        }
    }
    // The instruction index has already moved past the finished slot, hence the minus one: after
    // the first slot it is 1 and the piece is at index 0.
    if (m_nInstruction > 0 && m_nInstruction - 1 < m_vSlotPieces.size())
        SetSpriteImage(GetSpriteById(m_vSlotPieces[m_nInstruction - 1]), kImageRan);
}

void CMoveOnInstruction_2::Update(float dt) {
    // A negative, infinite or NaN time counts as 0, so timers and movements cannot run backwards
    // or be spoiled.
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    if (!InputAllowed()) return;
    const bool press = ClickedNow();
    const engVector pointer = PointerNow();
    TSpriteStates* test = FindTopInteractiveSprite(pointer);
    if (test && test->m_nImage < kImageHover) SetSpriteImage(test, kImageHover);
    // Only images below the pressed one are restored, which keeps the marks of selected and
    // already run pieces.
    if (m_pHoverSprite && m_pHoverSprite != test && m_pHoverSprite->m_nImage < kImagePressed)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = test;
    if ((IsPiece(test) && test->m_nImage != kImageRan) || (words.CheckButtonNeed && IsStart(test))) SetCursorFromSprite(test);
    if (m_pSetupMovie) m_pSetupMovie->Update(dt);
    if (m_pBackMovie) m_pBackMovie->Update(dt);
    switch (m_nPhase) {
        case kPhasePlay:
            if (!words.CheckButtonNeed)
                StepDragArrange(press, test, pointer);
            else if (!StepSwapArrange(press, test))
                return;
            break;
        case kPhaseDragging: StepDragging(press, test, pointer); break;
        case kPhaseReady:
            if (IsStart(test)) {
                SetCursorFromSprite(test);
                if (press) {
                    PlaySoundOnce(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
                    StartRun();
                }
            }
            break;
        case kPhaseExecute: StepExecute(); break;
        case kPhaseStep: StepRunner(dt); break;
        case kPhaseReturn:
            if (!m_DragObj || !MoveStep(m_DragObj->position, m_DragObj->m_vStartPosition, kReturnSpeed, dt, "a piece's return")) {
                m_nPhase = kPhasePlay;
                m_DragObj = nullptr;
            }
            break;
        case kPhaseTrap:
            if (m_pTrapMovie) m_pTrapMovie->Update(dt);
            // Without a movie the trap phase ends on its first update.
            if (!m_pTrapMovie || m_pTrapMovie->IsFinished()) {
                PlaySoundOnce(words.back_translate_5, "m_Description.m_srAnimTranslate5.c_str()");
                m_nPhase = kPhasePlay;
                RetryAttempt();
            }
            break;
        case kPhaseSolved: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

void CMoveOnInstruction_2::DrawMovie(IMoviePlayer* movie, const engVector& at) const {
    if (!movie) return;
    // The top byte of the draw colour is its alpha, so movies fade together with the sprites.
    movie->SetAlpha(static_cast<uint8_t>(DrawColour() >> 24));
    movie->RenderAt({Finite(at.x), Finite(at.y)}, nullptr);
}

void CMoveOnInstruction_2::Render() {
    DrawMovie(m_pBackMovie, words.user_particle_fx_delta);
    if (ArrangePhase()) DrawMovie(m_pSetupMovie, words.fire_position);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.visible || &sprite == m_DragObj) continue;
        // In drag play the runner stays hidden until the run starts; in swap play it is shown
        // throughout.
        if (!words.CheckButtonNeed && sprite.mutex == kRunnerMutex && ArrangePhase()) continue;
        DrawSprite(sprite);
    }
    // The dragged piece is drawn after the list so that it lies above the other sprites.
    if (m_DragObj && m_DragObj->visible) DrawSprite(*m_DragObj);
    if (m_nPhase == kPhaseTrap && m_pTrapMovie && !m_pTrapMovie->IsFinished()) DrawMovie(m_pTrapMovie, m_vTrapMovieOffset);
}
