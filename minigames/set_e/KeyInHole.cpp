/*
 * Plays a lock puzzle in which the key standing at the keyhole is pushed in and stays if the lock
 * is turned to that key's angle. Act turns a press, or a step of a run, into a motion: kTurning
 * goes back to kIdle, while kPushing leads to kRelayout, through kSlidingBack when the key is
 * refused. In swap mode the player first orders the keys, then the check button starts a run over
 * them; Skip plays stored steps through the same path. The queue, the lock and the tested key are
 * pointers into the description's sprite list, so that list must not be reallocated during play.
 */
#include "minigames/set_e/KeyInHole.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Angles.h"
#include "core/CoreEngine.h"
#include "core/Motion.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "engine/system/Engine.h"
#include "engine/util/StringSplit.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "gui/BaseGui.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kKeyInHoleHintOff = 0;
constexpr int kKeyInHoleImageNormal = 1, kKeyInHoleImageHover = 2, kKeyInHoleImageSelected = 3;
constexpr float kKeyInHolePi = 3.1415927f, kKeyInHoleTwoPi = 6.2831855f;
const char* const kKeyInHoleDefaultDialog = "WrongDialog";

// Degrees of the data in radians, whole turns taken away: a turn of the data beyond a circle would
// keep the lock turning for days.
float KeyInHoleRadians(float degrees) { return std::fmod(degrees, 360.0f) * kKeyInHolePi / 180.0f; }

float KeyInHoleDistance(const engVector& a, const engVector& b) {
    const engVector d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

bool KeyInHoleButton(const TSpriteStates& sprite) {
    return sprite.mutex == CKeyInHole::kCycleButton || sprite.mutex == CKeyInHole::kTurnButton ||
           sprite.mutex == CKeyInHole::kCheckButton;
}
}  // namespace

CKeyInHole::~CKeyInHole() { SetHintButtonState(kKeyInHoleHintOff); }

bool CKeyInHole::Init() { return TemplateGameInit(*this); }

bool CKeyInHole::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CKeyInHole::InitFromDescription(const std::string& fileName) {
    // These point into the sprite list that the description fills, so they are dropped before the
    // load.
    m_pLastHover = m_pTestKey = m_pLock = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // Must come before Reset, which moves each key to m_vStartPosition: the loaded place is kept
    // here as the start.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kKey) sprite.m_vStartPosition = {Finite(sprite.position.x), Finite(sprite.position.y)};
    FindDialogOnce(m_pWrongDialog,
                   words.back_counter_check_spt1.empty() ? kKeyInHoleDefaultDialog : words.back_counter_check_spt1,
                   CallListenerReset);
    Reset();
    return read;
}

// Back to the start for the player and for Skip. m_bDemonstration is left as it is: a
// demonstration reset by the wrong dialog has no steps and no check run any more, and StepIdle
// then ends it as solved.
void CKeyInHole::Reset() {
    m_Slots.clear();
    m_Queue.clear();
    m_UsedAngles.clear();
    m_bSwapMode = words.CheckButtonNeed;
    m_bCheckRun = false;
    m_pSelectedA = m_pSelectedB = nullptr;
    m_pTestKey = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_fAngle = sprite.m_fTargetAngle = 0.0f;
        if (sprite.mutex == kKey) {
            sprite.position = sprite.icon_position = sprite.m_vStartPosition;
            sprite.m_bPlaced = false;
            sprite.accept_good_state = false;
            // At most 4096 keys, steps and used angles (here and below), a bound far above any lock.
            if (m_Queue.size() < kMostListItems) {
                // Queue and slots grow together, so at the start key i stands on slot i. The slots
                // are not reduced when keys are placed; RelayoutKeys spreads the remaining keys
                // over them.
                m_Queue.push_back(&sprite);
                m_Slots.push_back(sprite.m_vStartPosition);
            }
        } else if (sprite.mutex == kTurnButton) {
            // A turn button names its lock by "paint". With several such buttons the last one
            // whose lock is found decides here; a press later picks its own.
            if (TSpriteStates* lock = FindSpriteByMutex(sprite.paint)) m_pLock = lock;
        }
    }
    m_vKeyhole = {Finite(words.gun_delta_pos.x), Finite(words.gun_delta_pos.y)};
    m_nState = kIdle;
    StampGate();
    m_Steps.clear();
    m_nStepIndex = 0;
}

bool CKeyInHole::Skip() {
    // A second skip would start the demonstration over from its first step.
    if (m_bDemonstration) return false;
    // Reset comes first because it clears the steps and the check run and takes swap mode from the
    // description, all of which are set below. m_bCheckRun also keeps the pointer from acting
    // while the steps play.
    Reset();
    m_bDemonstration = true;
    m_bSwapMode = false;
    m_bCheckRun = true;
    SplitToInts(m_Steps, words.bonus_matrix, "|");
    if (m_Steps.size() > kMostListItems) m_Steps.resize(kMostListItems);
    return false;
}

// The first vector carries the demonstration flag in x, then follows one per key in sprite order:
// three keys give four vectors. icon_position changes only on a reset, a load or a swap, so the
// save holds the order the player made, not the pushes, cycles or turns since then.
std::optional<std::string> CKeyInHole::SaveState() {
    TSerializeEngVectorArray state;
    state.eng_vec_array.push_back({m_bDemonstration ? 1.0f : 0.0f, 0.0f});
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kKey) state.eng_vec_array.push_back(sprite.icon_position);
    return SaveObjectToXmlString(state, "Serialize");
}

bool CKeyInHole::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    // Place 0 is the demonstration flag, so the keys start at 1.
    size_t next = 1;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kKey) continue;
        if (next >= state.eng_vec_array.size()) break;
        // The index moves on before the check below, so a bad entry leaves its own key where it is
        // and the later keys still get theirs.
        const engVector place = state.eng_vec_array[next++];
        if (!std::isfinite(place.x) || !std::isfinite(place.y) || std::fabs(place.x) > kLargestNumber ||
            std::fabs(place.y) > kLargestNumber)
            continue;
        sprite.position = sprite.icon_position = place;
    }
    // Comes last, as Skip resets the keys to their start places: a saved demonstration begins
    // again from its first step and the loaded places are dropped.
    if (!state.eng_vec_array.empty() && state.eng_vec_array.front().x == 1.0f) Skip();
    return true;
}

// ---- the column and the lock ----

size_t CKeyInHole::FreeKeyCount() const {
    size_t count = 0;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) count += IsFreeKey(&sprite);
    return count;
}

// Each queued key takes the place of its neighbour in the queue, and the one at the end wraps
// round; the queue order itself stays. Keys A, B, C at y 10, 20, 30 go to 20, 30, 10 when down is
// set and to 30, 10, 20 when not.
void CKeyInHole::CycleKeys(bool down) {
    if (m_Queue.size() < 2) return;
    std::vector<engVector> places;
    // All places are copied before a key moves, or later keys would read places already
    // overwritten.
    for (const TSpriteStates* key : m_Queue) places.push_back(key->position);
    const size_t n = places.size();
    // Adding n before taking 1 keeps the unsigned index from wrapping below zero: for i 0 of 3 it
    // gives 2.
    for (size_t i = 0; i < n; ++i) m_Queue[i]->position = down ? places[(i + 1) % n] : places[(i + n - 1) % n];
}

void CKeyInHole::RelayoutKeys() {
    m_Queue.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsFreeKey(&sprite)) m_Queue.push_back(&sprite);
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Sorted by height on the screen, so the queue follows what swaps and cycles made of the
    // column; equal heights keep sprite order.
    std::stable_sort(m_Queue.begin(), m_Queue.end(), [&](const TSpriteStates* a, const TSpriteStates* b) {
        return AbsolutePosition(sprites, *a).y < AbsolutePosition(sprites, *b).y;
    });
    std::stable_sort(m_Slots.begin(), m_Slots.end(), [](const engVector& a, const engVector& b) { return a.y < b.y; });
    // Centres the remaining keys in the column. Five slots and three keys give first 1, so slots 1
    // to 3 are filled; with four keys the half is cut to 0 and the last slot stays empty. Keys
    // beyond the slots keep their place.
    const size_t first = m_Slots.size() >= m_Queue.size() ? (m_Slots.size() - m_Queue.size()) / 2 : 0;
    for (size_t i = 0; i < m_Queue.size() && first + i < m_Slots.size(); ++i) m_Queue[i]->position = m_Slots[first + i];
}

bool CKeyInHole::KeyFitsLock(const TSpriteStates& key) {
    if (!m_pLock) return false;
    // The key's "brush" is the lock angle it needs, in degrees, and "step" the tolerance. With
    // brush 90 and step 5 a lock at 86 degrees fits and one at 85 does not, as the test is strict;
    // a step of 0 fits nothing. The second test covers the full circle: brush 0 with the lock at
    // 358 degrees is 2 away.
    const float d = m_pLock->m_fAngle - KeyInHoleRadians(static_cast<float>(key.brush));
    const float t = Finite(words.step) * kKeyInHolePi / 180.0f;
    const bool fits = t > std::fabs(d) || std::fabs(d - kKeyInHoleTwoPi) < t;
    // A fit has a side effect: the angle is remembered as used, and Act looks it up before the
    // next push.
    if (fits && m_UsedAngles.size() < kMostListItems) m_UsedAngles.push_back(m_pLock->m_fAngle);
    return fits;
}

// Gives placed keys the same turn as the lock, so they move with it; StepTurning carries it out.
void CKeyInHole::TurnPlacedKeys(float radians) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kKey && sprite.m_bPlaced) sprite.m_fTargetAngle = sprite.m_fAngle + radians;
}

// ---- the frame ----

void CKeyInHole::Act(TSpriteStates& sprite) {
    switch (sprite.mutex) {
        case kCycleButton:
            PlayDataSound(sprite.press_sound, "pSpriteTest->m_srPressSound.c_str()");
            // On a cycle button accept_good_state is the direction. Reset clears that flag on keys
            // only, so the button keeps its value.
            if (m_Queue.size() > 1) CycleKeys(sprite.accept_good_state);
            // Without a turn the state stays kIdle and the cycle is done at once. A "sequence" of
            // 450 turns by 90 degrees, as whole circles are taken off.
            if (sprite.sequence != 0) {
                if (TSpriteStates* lock = FindSpriteByMutex(sprite.paint)) m_pLock = lock;
                const float turn = KeyInHoleRadians(static_cast<float>(sprite.sequence));
                if (m_pLock) m_pLock->m_fTargetAngle = m_pLock->m_fAngle + turn;
                TurnPlacedKeys(turn);
                m_nState = kTurning;
            }
            break;
        case kTurnButton: {
            PlayDataSound(sprite.press_sound, "pSpriteTest->m_srPressSound.c_str()");
            SetCursorFromSprite(&sprite);
            if (TSpriteStates* lock = FindSpriteByMutex(sprite.paint)) m_pLock = lock;
            float turn = 0.0f;
            if (m_pLock) {
                turn = KeyInHoleRadians(static_cast<float>(m_pLock->angles));
                m_pLock->m_fTargetAngle = m_pLock->m_fAngle + turn;
                // The lock's "parent" serves as a switch here: 1 cycles the column one way with
                // each turn, 2 the other way.
                if (m_pLock->parent == 1) CycleKeys(true);
                if (m_pLock->parent == 2) CycleKeys(false);
            }
            TurnPlacedKeys(turn);
            m_nState = kTurning;
            break;
        }
        case kKey:
            if (m_bSwapMode) {
                if (!m_pSelectedA) {
                    m_pSelectedA = &sprite;
                    SetSpriteImage(&sprite, kKeyInHoleImageSelected);
                    break;
                }
                // A second click on the same key makes both pointers equal: the swap changes
                // nothing and the key is deselected.
                m_pSelectedB = &sprite;
                SetSpriteImage(&sprite, kKeyInHoleImageSelected);
                std::swap(m_pSelectedA->position, m_pSelectedB->position);
                SetSpriteImage(m_pSelectedA, kKeyInHoleImageNormal);
                SetSpriteImage(m_pSelectedB, kKeyInHoleImageNormal);
                // Recorded so that SaveState stores the swapped order.
                m_pSelectedA->icon_position = m_pSelectedA->position;
                m_pSelectedB->icon_position = m_pSelectedB->position;
                m_pSelectedA = m_pSelectedB = nullptr;
                break;
            }
            // Outside swap mode only the key at the keyhole can be pushed; the others have to be
            // cycled there first.
            if (!IsFreeKey(&sprite) || KeyInHoleDistance(sprite.position, m_vKeyhole) > kKeyholeReach) break;
            // True when a key has already fitted at exactly this lock angle. It is settled before
            // the push because it shortens the way and makes StepPushing refuse the key.
            m_bAngleHeld = m_pLock && std::find(m_UsedAngles.begin(), m_UsedAngles.end(), m_pLock->m_fAngle) !=
                                          m_UsedAngles.end();
            SetCursorFromSprite(&sprite);
            m_pTestKey = &sprite;
            sprite.need_position = sprite.position + words.gun_delta_pos_kernel;
            sprite.need_position2 = sprite.position;
            // At a used angle the key goes only half way in x: from 100 with an offset of 40 the
            // goal is 120 instead of 140.
            if (m_bAngleHeld) sprite.need_position.x -= (sprite.need_position.x - sprite.position.x) / 2.0f;
            m_nState = kPushing;
            break;
        case kCheckButton:
            if (!m_bSwapMode) break;
            m_bSwapMode = false;
            m_bCheckRun = true;
            // Two steps per queued key: push the one at the keyhole, then press the turn button,
            // so three keys give six steps. The bound counts both, so no pair is cut in half.
            for (size_t i = 0; i < m_Queue.size() && m_Steps.size() + 2 <= kMostListItems; ++i) {
                m_Steps.push_back(kStepKeyAtKeyhole);
                m_Steps.push_back(kTurnButton);
            }
            break;
        default: break;
    }
}

// A step is either the mark for whatever stands at the keyhole or the "mutex" of a sprite. The
// first case looks at every sprite, not just keys, and the last one within reach wins; null when
// there is none.
TSpriteStates* CKeyInHole::StepSprite(int step) {
    if (step != kStepKeyAtKeyhole) return FindSpriteByMutex(step);
    TSpriteStates* found = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (KeyInHoleDistance(sprite.position, m_vKeyhole) < kKeyholeReach) found = &sprite;
    return found;
}

void CKeyInHole::RunOutOfSteps() {
    // The steps stay used up while the dialog shows, so Update calls this only when the dialog is
    // not visible; otherwise sound and dialog would start again each frame.
    if (m_pWrongDialog) {
        PlayDataSound(words.back_translate_4, "m_Description.m_srAnimTranslate4.c_str()");
        ShowFoundDialog(m_pWrongDialog);
        return;
    }
    // mend (rule E): without the wrong dialog nothing could end the run (no pointer input while it
    // lasts, and a second skip does nothing): a demonstration ends solved, a check run starts the game
    // over.
    if (m_bDemonstration) {
        SolveForMissingData("the demonstration ran out of steps with keys left and there is no wrong dialog");
        m_nState = kSolved;
        return;
    }
    Reset();
}

void CKeyInHole::Update(float dt) {
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    if (!InputGateOpen()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    // Nothing counts as hovered during a run, so a press can't reach Act.
    TSpriteStates* hovered = m_bCheckRun ? nullptr : PickSpriteAt(pointer.at);
    if (!m_bDemonstration) {
        if (hovered && Pointable(hovered) && hovered->m_nImage < kKeyInHoleImageHover)
            SetSpriteImage(hovered, kKeyInHoleImageHover);
        if (m_pLastHover && m_pLastHover != hovered && m_pLastHover->m_nImage < kKeyInHoleImageSelected)
            SetSpriteImage(m_pLastHover, kKeyInHoleImageNormal);
        m_pLastHover = hovered;
    }
    const size_t freeKeys = FreeKeyCount();
    // A run has run out only once its last step came to rest: a last push still moving would show
    // the wrong dialog over a demonstration that places the last key.
    if (m_nState == kIdle && m_bCheckRun && m_nStepIndex >= m_Steps.size() && freeKeys > 0 &&
        !(m_pWrongDialog && m_pWrongDialog->IsVisible()))
        RunOutOfSteps();
    // Overrides whatever state is set. After the last key is placed the state is kRelayout; the
    // next frame finds no free key and completes the game without a relayout.
    if (freeKeys == 0) m_nState = kSolved;
    // The demonstration sets its own frame step: a "back_fx_time_on" of 2 gives 0.02.
    if (m_bDemonstration && words.back_fx_time_on > 0.0f) {
        // A frame time of 0 or below would stop every motion of the demonstration: none is set.
        if (Engine* engine = GetCoreEngine()) engine->Timer_SetDelta(Finite(words.back_fx_time_on) / 100.0f, 0);
    }
    switch (m_nState) {
        case kIdle:
            // The end of a demonstration's steps ends the frame here.
            if (!StepIdle(pointer.pressed ? hovered : nullptr, hovered)) return;
            break;
        case kTurning: StepTurning(); break;
        case kPushing: StepPushing(); break;
        case kSlidingBack:
            if (!m_pTestKey || !MoveTowards(m_pTestKey->position, m_pTestKey->need_position2, kMoveSpeed)) {
                // Set before the dialog call, which may reset the game: set afterwards, it would
                // overwrite the state of the fresh start.
                m_nState = kRelayout;
                if (words.blink_mg_objects_particle && !m_bDemonstration && m_pWrongDialog)
                    ShowFoundDialogOrReset(m_pWrongDialog);
            }
            break;
        case kSolved: completeFlag = true; break;
        case kRelayout:
            RelayoutKeys();
            m_nState = kIdle;
            break;
        default: break;
    }
    StepHintButton();
}

// A free key away from the keyhole (outside swap mode) takes no pointer.
bool CKeyInHole::AwayFromKeyhole(const TSpriteStates* sprite) const {
    return !m_bSwapMode && IsFreeKey(sprite) && KeyInHoleDistance(sprite->position, m_vKeyhole) > kKeyholeReach;
}

// The null test comes first because AwayFromKeyhole reads the sprite's position. Placed keys and
// the lock get neither hover image nor cursor.
bool CKeyInHole::Pointable(const TSpriteStates* sprite) const {
    return sprite && !AwayFromKeyhole(sprite) && (IsFreeKey(sprite) || KeyInHoleButton(*sprite));
}

// Idle: the demonstration or the check run takes its next step, the player's press (`pressed`)
// acts; the cursor follows the acting or the hovered sprite. False when the steps have run out and
// the frame ends.
bool CKeyInHole::StepIdle(TSpriteStates* pressed, TSpriteStates* hovered) {
    TSpriteStates* acting = nullptr;
    if (m_bDemonstration || m_bCheckRun) {
        if (m_nStepIndex >= m_Steps.size()) {
            // A demonstration gets here with the check run off only after a reset has taken its
            // steps; it ends solved.
            if (!m_bCheckRun) m_nState = kSolved;
            return false;
        }
        acting = StepSprite(m_Steps[m_nStepIndex]);
        // During a check run a step that finds no sprite is passed over and the next frame takes
        // the following one.
        if (!acting && !m_bCheckRun) {
            m_nState = kSolved;
            return false;
        }
        // Advanced before Act, so that each step is used once, whatever comes of it.
        ++m_nStepIndex;
    } else {
        acting = pressed;
    }
    TSpriteStates* cursor = acting ? acting : hovered;
    SetCursorFromSprite(Pointable(cursor) ? cursor : nullptr);
    if (acting) Act(*acting);
    return true;
}

// The placed keys and the lock turn to their targets; when the lock is there, keys still turning
// land on theirs.
void CKeyInHole::StepTurning() {
    // The lock sets the pace: while it turns the frame ends below, and once it has arrived the
    // keys still on their way jump to their targets, so all come to rest together.
    bool turning = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kKey && sprite.m_bPlaced && &sprite != m_pLock)
            turning = ApproachAngle(sprite.m_fAngle, sprite.m_fTargetAngle, kTurnSpeed) || turning;
    if (m_pLock && ApproachAngle(m_pLock->m_fAngle, m_pLock->m_fTargetAngle, kTurnSpeed)) return;
    // Wrapped only at rest, since the target may lie beyond a full circle; the next turn computes
    // its target from the wrapped angle.
    if (m_pLock) WrapAngle(m_pLock->m_fAngle);
    if (turning)
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == kKey && sprite.m_bPlaced) sprite.m_fAngle = sprite.m_fTargetAngle;
    m_nState = kIdle;
}

// The tested key is pushed into the lock: a fitting key is placed, another slides back out.
void CKeyInHole::StepPushing() {
    if (!m_pTestKey) {
        m_nState = kRelayout;
        return;
    }
    if (MoveTowards(m_pTestKey->position, m_pTestKey->need_position, kMoveSpeed)) return;
    // The fit is tested first, so its angle is recorded even when a used angle then refuses the
    // key.
    if (KeyFitsLock(*m_pTestKey) && !m_bAngleHeld) {
        PlayDataSound(m_pTestKey->user_sound_place, "m_pTestKey->m_srPlaceSound.c_str()");
        // A placed key stays where the push left it, as RelayoutKeys moves only free keys, and
        // from now on it turns with the lock.
        m_pTestKey->m_bPlaced = true;
        m_pTestKey->accept_good_state = true;
        m_nState = kRelayout;
    } else {
        PlayDataSound(m_pTestKey->user_sound_rotate, "m_pTestKey->m_srRotateSound.c_str()");
        m_nState = kSlidingBack;
    }
}

void CKeyInHole::Render() { RenderAllSpriteImages(*this); }
