/*
 * Runs the turning discs as a state machine: each Update reads the pointer and StepModes hands it
 * to the step method of m_nMode. An idle click starts a drag, a hold or a timed turn; when that
 * ends, the angles are snapped and CheckSolution chooses between kIdle and kSolved. The discs live
 * in words.Sprites_Desc_States, and the sprite pointers kept between updates point into that list,
 * so they hold only until the description is read again. Current and target angles (m_fAngle,
 * m_fTargetAngle) are radians, while the wanted angle need_angle and the tolerance are degrees.
 */
#include "minigames/set_k/GameRotateDisc.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/MiniGameDescription.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {
constexpr float kGameRotateDiscPi = 3.1415927f;
constexpr float kGameRotateDiscTurn = 6.2831855f;
constexpr float kGameRotateDiscPressScale = 1.2f;
// Radians, about 5.7 degrees; used only by the equal angles test at the end of CheckSolution.
constexpr float kGameRotateDiscEqualAngles = 0.1f;
constexpr int kGameRotateDiscHintOff = 0;
// A skip turn still turning after ten minutes lands every disc on its angle: the bound against a
// target a whole turn or more away, which the turn wraps past and never reaches; a skip of the
// slowest sensible speed ends long before.
constexpr float kGameRotateDiscMostSkipSeconds = 600.0f;

float GameRotateDiscRadians(float degrees) { return degrees * kGameRotateDiscPi / 180.0f; }
// A step count below 1 reads as 1, which keeps the division in StartAngle away from zero.
int GameRotateDiscSteps(const TSpriteStates& sprite) { return sprite.angles < 1 ? 1 : sprite.angles; }
bool GameRotateDiscUsable(float value) {
    return std::isfinite(value) && std::fabs(value) <= SetTemplateGame::kLargestNumber;
}
}  // namespace

CGameRotateDisc::~CGameRotateDisc() {
    SetHintButtonState(kGameRotateDiscHintOff);
    DestroyEmitters();
    StopLoopSound();
}

bool CGameRotateDisc::Init() { return TemplateGameInit(*this); }

bool CGameRotateDisc::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// The handles keep their numbers after the emitters are gone, so this belongs directly before the
// sprite list is replaced or destroyed.
void CGameRotateDisc::DestroyEmitters() {
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.particleFxEmitter >= 0 && particles) particles->DestroyEmitter(sprite.particleFxEmitter);
}

// With 8 "angles" and "first_angle" 3 the result is 6.283 / 8 * 3 = 2.356 radians, or 135 degrees.
float CGameRotateDisc::StartAngle(const TSpriteStates& sprite) {
    return kGameRotateDiscTurn / static_cast<float>(GameRotateDiscSteps(sprite)) * static_cast<float>(sprite.first_angle);
}

// Slot 0 of the states list is the picture Render draws, so choosing an image means copying it
// into slot 0; the looks themselves start at slot 1.
TSpriteStates* CGameRotateDisc::SetSpriteImage(TSpriteStates* sprite, int index) {
    if (!sprite) return sprite;
    long k = index;
    if (sprite->brush != 0) {
        const float w = Finite(sprite->icon_position.x);
        // Rows count from 1: with 5 images a row, row 2 and index 3 give 2 * 5 + (3 - 5) = 8, and
        // row 1 gives the index itself. A row of 0 skips this and uses the index directly.
        k = std::lround(static_cast<float>(sprite->brush) * w + (static_cast<float>(index) - w));
    }
    std::vector<Sprite*>& states = sprite->m_vImages[TSpriteStates::kStatesList];
    // An image the sprite does not have changes neither the picture nor m_nImage, so m_nImage may
    // still hold the earlier look after a call.
    if (k < 0 || static_cast<size_t>(k) >= states.size()) return sprite;
    states[0] = states[static_cast<size_t>(k)];
    sprite->m_nImage = index;
    return sprite;
}

// Serves both the first set-up and Reset. Only the set-up creates emitters and passes over the
// checkers; a reset keeps the running emitters.
void CGameRotateDisc::StartSprites(bool atInit) {
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kPlain);
        if (atInit && sprite.mutex == kChecker) continue;
        sprite.m_fAngle = StartAngle(sprite);
        // CheckSolution overwrites need_angle as stages pass, so it is taken from "floats" again
        // here: the current stage at set-up, the first one on a reset.
        if (!sprite.floats.empty()) sprite.need_angle = static_cast<int>(Finite(FloatAt(sprite.floats, atInit ? m_nStage : 0)));
        if (atInit && !sprite.particle_fx.empty() && particles && sprite.particleFxEmitter < 0) {
            sprite.particleFxEmitter = particles->CreateEmitter(sprite.particle_fx);
            if (sprite.particleFxEmitter >= 0) particles->StartEmitter(sprite.particleFxEmitter);
        }
        if (sprite.icon_position.y != 0.0f) sprite.brush = static_cast<int>(Finite(sprite.icon_position.y));
        // The row may just have changed, and the picture chosen at the top of the loop used the
        // old one, so it is chosen again.
        SetSpriteImage(&sprite, kPlain);
        // If several sprites carry the mark, the last one in the list ends up as m_pLastSprite.
        if (sprite.first_state == kSelectedAtStart) {
            m_pLastSprite = &sprite;
            SetSpriteImage(&sprite, kSelected);
        }
    }
}

bool CGameRotateDisc::InitFromDescription(const std::string& fileName) {
    // A second reading (a restore) makes the list anew: the emitters of the old one go first.
    DestroyEmitters();
    StopLoopSound();
    // These point into the sprite list and would dangle once it is rebuilt. They are cleared
    // before StartSprites, which may set m_pLastSprite again.
    m_pSpriteRotate = m_pHoverSprite = m_pLastSprite = m_pButton = nullptr;
    m_nMode = kIdle;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    const float tolerance = Finite(static_cast<float>(words.max_count));
    m_fTolerance = tolerance != 0.0f ? tolerance : kDefaultTolerance;
    StartSprites(true);
    StampGate();
    m_bInputEnabled = false;
    // mend: a "coeff_swap" below 0 turns the settle and the button turns at 1, as 0 does: as written
    // they would turn away from their steps for ever, and the game would take no move again.
    m_fTurnSpeed = SpeedOf(words.coeff_swap);
    if (m_fTurnSpeed == 0.0f) m_fTurnSpeed = 1.0f;
    m_bPressScale = !words.trap_anim.empty();
    return read;
}

// Degrees, as a plain difference without wrapping: a wanted 90 against 1.5 radians (85.9 degrees)
// gives about 4.1, inside the default tolerance of 5, but a wanted 360 against an angle of 0 gives
// 360.
float CGameRotateDisc::Difference(const TSpriteStates& sprite) const {
    return std::fabs(static_cast<float>(sprite.need_angle) - sprite.m_fAngle * 180.0f / kGameRotateDiscPi);
}

void CGameRotateDisc::StartLoopSound(const TSpriteStates& disc) {
    ISoundService* sound = GetMediaServices().sound;
    // The drag and the hold call this again while they go on; the kept handle stops a second loop
    // from starting over the first.
    if (m_pLoopSound || disc.user_sound2.empty() || !sound) return;
    m_pLoopSound = sound->Play(disc.user_sound2, true, "m_srUserSound2.c_str()");
}

void CGameRotateDisc::StopLoopSound() {
    if (!m_pLoopSound) return;
    if (ISoundService* sound = GetMediaServices().sound) sound->Stop(m_pLoopSound.get());
    m_pLoopSound = nullptr;
}

void CGameRotateDisc::TurnLinked(const TSpriteStates& disc, float amount) {
    if (disc.sequence == 0) return;
    TSpriteStates* linked = FindSpriteByMutex(disc.sequence);
    if (!linked || linked == &disc) return;
    linked->m_fAngle += disc.accept_good_state ? amount : -amount;
}

// Takes in the whole list and not just the turned disc, because linked and grouped sprites have
// moved too, and each may have its own number of steps.
void CGameRotateDisc::SnapAll() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_fAngle = SnapAngleToStep(sprite.m_fAngle, GameRotateDiscSteps(sprite));
        NormalizeAngleRounded(sprite.m_fAngle);
    }
}

// The group is the selected disc and the sprites whose "mutex" it lists; without a selection it is
// empty. StartGroupTurn and StepTurn both ask this, so m_pLastSprite must stay the same from the
// start of a turn to its end.
bool CGameRotateDisc::InGroup(const TSpriteStates& sprite) const {
    if (!m_pLastSprite) return false;
    if (&sprite == m_pLastSprite) return true;
    const std::vector<int>& group = m_pLastSprite->vector_int;
    return std::find(group.begin(), group.end(), sprite.mutex) != group.end();
}

void CGameRotateDisc::Update(float dt) {
    // Input once more than 700 ms have passed; the hint button steps before.
    if (!m_bInputEnabled) {
        if (!InputGateOpen(kInputGateMs + 1)) {
            StepHintButton();
            return;
        }
        m_bInputEnabled = true;
    }
    // A modal dialog holds up the modes and the emitters, while the hint button still steps.
    if (!ModalDialogStops()) {
        LocationHost& host = GetLocationHost();
        const bool held = host.KeyHeld(kLeftButton);
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* pointed = FindRotatedSpriteAtAny(pointer);
        SetCursorFromSprite(pointed);
        if (!StepModes(dt, held, host.KeyWentDown(kLeftButton), host.KeyWentUp(kLeftButton), pointed, pointer))
            return;
        // Stored only after StepModes, since StepDrag measures the turn from the previous pointer
        // position to the new one.
        m_vLastPointer = pointer;
        if (IParticleService* particles = GetMediaServices().particles)
            for (TSpriteStates& sprite : words.Sprites_Desc_States)
                if (sprite.particleFxEmitter >= 0) particles->UpdateEmitter(sprite.particleFxEmitter, dt);
    }
    StepHintButton();
}

bool CGameRotateDisc::StepModes(float dt, bool held, bool wentDown, bool wentUp, TSpriteStates* pointed,
                                const engVector& pointer) {
    // The hover look is left alone during a drag, so passing over other discs does not repaint
    // them.
    if (pointed && m_nMode != kDrag) {
        if (pointed->mutex != kChecker && pointed->id != kIndicatorId && pointed->m_nImage < kHovered)
            SetSpriteImage(pointed, kHovered);
        if (pointed->mutex != kChecker) {
            if (m_pHoverSprite && m_pHoverSprite != pointed && m_pHoverSprite->id != kIndicatorId &&
                m_pHoverSprite->m_nImage != kSelected)
                SetSpriteImage(m_pHoverSprite, kPlain);
            // Repaints the looks in several of the tests, which is why the hover look is set again
            // below. The result is dropped, so hovering does not end the game, but in the staged
            // test this call can still move on to the next stage.
            CheckSolution();
            m_pHoverSprite = pointed;
            if (pointed->id != kIndicatorId && pointed->m_nImage != kSelected)
                SetSpriteImage(pointed, pointed->m_nImage == kRight ? kRightHovered : kHovered);
        }
    }
    // Set again on each update because CheckSolution and the hover code may have painted over the
    // selected disc: look 5 within the tolerance, look 3 outside it.
    if (m_pLastSprite) SetSpriteImage(m_pLastSprite, Difference(*m_pLastSprite) <= m_fTolerance ? kRightHovered : kSelected);
    switch (m_nMode) {
        case kIdle:
            if (ButtonVariant()) StepIdleButtons(pointed, wentDown);
            else StepIdleDrag(pointed, wentDown);
            break;
        case kDrag: StepDrag(wentUp, pointer); break;
        case kStepTurn:
            if (!m_pButton || !m_pLastSprite) {
                m_nMode = kIdle;
                return false;
            }
            StepTurn();
            break;
        case kHoldTurn: StepHold(held); break;
        case kSettle: StepSettle(dt); break;
        case kSkipTurn: StepSkipTurn(dt); break;
        // The modes that find the solution only set kSolved; completeFlag follows on a later
        // update that gets as far as StepModes.
        case kSolved: completeFlag = true; break;
        default: break;
    }
    return true;
}

void CGameRotateDisc::StepIdleDrag(TSpriteStates* pointed, bool wentDown) {
    if (!wentDown || !pointed || pointed->mutex == kScenery || pointed->mutex == kChecker) return;
    m_pSpriteRotate = pointed;
    SetSpriteImage(pointed, kSelected);
    m_nMode = kDrag;
    PlayDataSound(pointed->press_sound, "B->m_srPressSound.c_str()");
}

void CGameRotateDisc::StepDrag(bool wentUp, const engVector& pointer) {
    TSpriteStates* disc = m_pSpriteRotate;
    if (!disc) {
        m_nMode = kIdle;
        return;
    }
    // A pointer at rest neither turns the disc nor starts the loop sound, so a click without
    // movement goes straight on to the settle.
    if (!(pointer == m_vLastPointer)) {
        StartLoopSound(*disc);
        const float a = GetDragAngleDelta(m_vFieldOrigin, disc, pointer, m_vLastPointer);
        disc->m_fAngle += a;
        WrapAngle(disc->m_fAngle);
        // The linked sprite gets the raw change and not the wrapped angle; a wrap of the disc
        // would otherwise reach it as a jump of a whole turn.
        TurnLinked(*disc, a);
    }
    if (!wentUp) return;
    NormalizeAngleRounded(disc->m_fAngle);
    // With 8 steps of 45 degrees, a disc released at 100 degrees settles on 90.
    disc->m_fTargetAngle = SnapAngleToStep(disc->m_fAngle, GameRotateDiscSteps(*disc));
    SetSpriteImage(disc, kHovered);
    m_nMode = kSettle;
    StopLoopSound();
}

// Glides the released disc to m_fTargetAngle at a speed scaled by dt. The linked sprite follows by
// the amount really applied in each update, so both stay in step up to the last, shorter move.
void CGameRotateDisc::StepSettle(float dt) {
    TSpriteStates* disc = m_pSpriteRotate;
    if (!disc) {
        m_nMode = kIdle;
        return;
    }
    float applied = 0.0f;
    if (StepTowards(disc->m_fAngle, disc->m_fTargetAngle, m_fTurnSpeed * dt, &applied)) {
        TurnLinked(*disc, applied);
        return;
    }
    // Snapping comes before CheckSolution, so the test sees the angles of whole steps and not the
    // remains of the glide.
    SnapAll();
    PlayDataSound(disc->user_sound1, "m_pSpriteRotate->m_srUserSound1.c_str()");
    m_nMode = kIdle;
    m_pSpriteRotate = nullptr;
    if (CheckSolution()) m_nMode = kSolved;
}

// Needs m_pLastSprite to be set, as it decides which sprites get a target. Targets are relative: a
// "speed" of 45 adds 0.785 radians to the present angle of each group member, so discs at
// different angles keep their distance.
void CGameRotateDisc::StartGroupTurn(TSpriteStates* button) {
    m_pButton = button;
    m_nMode = kStepTurn;
    PlayDataSound(button->user_sound3, "B->m_srUserSound3.c_str()");
    const float turn = GameRotateDiscRadians(Finite(button->speed));
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (InGroup(sprite)) sprite.m_fTargetAngle = sprite.m_fAngle + turn;
}

// A click on a button acts on the disc selected earlier; hold and step buttons do nothing without
// one. A click on a disc changes the selection or swaps two faces.
void CGameRotateDisc::StepIdleButtons(TSpriteStates* pointed, bool wentDown) {
    if (!wentDown || !pointed || pointed->mutex == kScenery) return;
    switch (pointed->mutex) {
        case kChecker: return;
        case kHoldButton:
            if (m_pLastSprite) {
                m_pButton = pointed;
                m_nMode = kHoldTurn;
            }
            return;
        case kStepButton:
            if (m_pLastSprite) StartGroupTurn(pointed);
            return;
        case kTargetButton: {
            if (m_bPressScale) pointed->m_fScale = pointed->m_fScale == 1.0f ? kGameRotateDiscPressScale : 1.0f;
            // A "paint" of 0 picks one of the ids 1 to 3 at random. The disc found also becomes
            // the selection, since the group turn is built around m_pLastSprite.
            const int id = pointed->paint != 0 ? pointed->paint : RandomIntRange(1, 3);
            if (TSpriteStates* disc = GetSpriteById(id)) {
                m_pLastSprite = disc;
                StartGroupTurn(pointed);
            }
            return;
        }
        default: break;
    }
    // With "back_translate_4" every click moves the selection onto the disc, the selected one too.
    const bool moveSelection = !words.back_translate_4.empty() ||
                               (m_pLastSprite && pointed != m_pLastSprite && !words.back_translate_5.empty());
    // Without the two texts, a first click selects, a second on the same disc deselects, and one
    // on another disc swaps the faces. "back_translate_5" turns that swap into a new selection.
    if (moveSelection) {
        if (m_pLastSprite) SetSpriteImage(m_pLastSprite, kPlain);
        m_pLastSprite = pointed;
        // Called before the selected look is set, because it may repaint the disc with the plain
        // or right look.
        CheckSolution();
        PlayDataSound(pointed->press_sound, "B->m_srPressSound.c_str()");
        SetSpriteImage(pointed, kSelected);
    } else if (m_pLastSprite && pointed != m_pLastSprite) {
        // The face swap: rows and angles change places at once.
        PlayDataSound(m_pLastSprite->move_sound, "m_pLastSprite->m_srMoveSound.c_str()");
        // Only the row and the present angle change places; need_angle and need_state stay with
        // their sprites, so the swap alters which faces are right. A new row shows once
        // SetSpriteImage runs for that sprite.
        std::swap(m_pLastSprite->brush, pointed->brush);
        std::swap(m_pLastSprite->m_fAngle, pointed->m_fAngle);
        SetSpriteImage(m_pLastSprite, kPlain);
        m_pLastSprite = nullptr;
    } else if (pointed == m_pLastSprite) {
        SetSpriteImage(pointed, kPlain);
        PlayDataSound(pointed->press_sound, "B->m_srPressSound.c_str()");
        m_pLastSprite = nullptr;
        CheckSolution();
    } else {
        m_pLastSprite = pointed;
        PlayDataSound(pointed->press_sound, "B->m_srPressSound.c_str()");
        SetSpriteImage(pointed, kSelected);
    }
}

// Moves the whole group in each update and ends only when no member is still turning, so the snap
// and the solution test happen once for all of them.
bool CGameRotateDisc::StepTurn() {
    bool turning = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (InGroup(sprite) && ApproachAngle(sprite.m_fAngle, sprite.m_fTargetAngle, m_fTurnSpeed)) turning = true;
    if (turning) return true;
    SnapAll();
    // A target button enlarged by the click goes back from 1.2 to 1 here.
    if (m_bPressScale && m_pButton) m_pButton->m_fScale = m_pButton->m_fScale == kGameRotateDiscPressScale ? 1.0f : kGameRotateDiscPressScale;
    m_pButton = nullptr;
    m_nMode = CheckSolution() ? kSolved : kIdle;
    return false;
}

void CGameRotateDisc::StepHold(bool held) {
    if (!m_pButton || !m_pLastSprite) {
        m_nMode = kIdle;
        return;
    }
    if (held) {
        // The turn is per update and does not use dt: a "speed" of 2 at 60 updates a second makes
        // 120 degrees a second. The disc and its linked sprite turn, but not the "vector_int"
        // group. Their angles may grow past a whole turn until SnapAll brings them back on
        // release.
        const float turn = GameRotateDiscRadians(Finite(m_pButton->speed));
        m_pLastSprite->m_fAngle += turn;
        StartLoopSound(*m_pLastSprite);
        TurnLinked(*m_pLastSprite, turn);
        return;
    }
    StopLoopSound();
    SnapAll();
    m_pButton = nullptr;
    m_nMode = CheckSolution() ? kSolved : kIdle;
}

void CGameRotateDisc::StepSkipTurn(float dt) {
    // mend: a "coeff_swap" of 0 or below lands every disc on its angle at once: as written the skip
    // turn would stand still or turn away for ever, and the skipped game would never end.
    const float speed = SpeedOf(words.coeff_swap);
    // A dt that is negative or not finite counts as 0, so the time limit cannot run backwards or
    // become NaN.
    m_fSkipSeconds += std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    const bool land = speed == 0.0f || m_fSkipSeconds > kGameRotateDiscMostSkipSeconds;
    if (speed == 0.0f) NoteBadData("the skip turns at no speed; the discs land on their angles at once");
    else if (land) NoteBadData("the skip turn did not end; the discs land on their angles");
    bool turning = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Scenery and hold buttons keep their angles; other sprites, step and target buttons among
        // them, turn to their need_angle.
        if (sprite.mutex == kScenery || sprite.mutex == kHoldButton) continue;
        const float target = GameRotateDiscRadians(static_cast<float>(sprite.need_angle));
        if (sprite.m_fAngle == target) continue;
        if (land) sprite.m_fAngle = target;
        else if (ApproachAngle(sprite.m_fAngle, target, speed)) turning = true;
    }
    // When the discs are landed at once, turning stays false and this same update reaches kSolved.
    // CheckSolution is not asked, so rows and stages do not hold up a skip.
    if (!turning) m_nMode = kSolved;
}

// Picks one of five tests from the flags, in the order below. It is more than a question: most
// branches repaint the sprites and the staged one advances m_nStage, so an extra call can change
// the game.
bool CGameRotateDisc::CheckSolution() {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    const bool buttons = ButtonVariant();
    if ((buttons && !words.type_no_demo) || (!buttons && !words.CheckButtonNeed && !words.type_no_demo)) {
        bool all = true;
        // Scenery counts in this test too, so its need_angle must fit its angle.
        for (TSpriteStates& sprite : sprites) {
            const bool right = Difference(sprite) < m_fTolerance;
            SetSpriteImage(&sprite, right ? kRight : kPlain);
            all = all && right;
        }
        return all;
    }
    if (buttons) {
        bool all = true;
        for (TSpriteStates& sprite : sprites) {
            // Step and target buttons are not left out, so their angle and row must fit as well.
            if (sprite.mutex == kScenery || sprite.mutex == kHoldButton) continue;
            if (Difference(sprite) > m_fTolerance || sprite.brush != sprite.need_state) {
                all = false;
                SetSpriteImage(&sprite, &sprite == m_pLastSprite ? kSelected : kPlain);
            } else if (sprite.m_nImage != kSelected) {
                SetSpriteImage(&sprite, kRight);
            }
        }
        return all;
    }
    if (words.CheckButtonNeed) {
        // The staged test looks at one sprite only, the first in the list that is not scenery.
        auto first = std::find_if(sprites.begin(), sprites.end(), [](const TSpriteStates& s) { return s.mutex != kScenery; });
        if (first == sprites.end()) return true;
        if (Difference(*first) >= m_fTolerance) return false;
        ++m_nStage;
        // With "floats" 90, 180, 270 the disc must reach 90, then 180, then 270; the third success
        // makes m_nStage 3, equal to the size, and solves the game. Before that, the next value
        // becomes need_angle and the answer is false.
        if (m_nStage >= static_cast<int>(first->floats.size())) return true;
        first->need_angle = static_cast<int>(Finite(FloatAt(first->floats, m_nStage)));
        if (TSpriteStates* indicator = GetSpriteById(kIndicatorId)) {
            KeepDataSoundPlaying(indicator->user_sound1, "m_srUserSound1.c_str()");
            const int next = indicator->m_nImage + 1;
            // The base class method is named outright so that the row arithmetic of this class is
            // not applied; the indicator simply moves one image on with each stage.
            CTemplateMiniGame::SetSpriteImage(indicator, next);
            indicator->m_nImage = next;
        }
        return false;
    }
    if (words.blink_mg_objects_particle) {
        bool all = true;
        // The comparison below is strict, so a "step" of 0 accepts no angle at all.
        const float tolerance = GameRotateDiscRadians(Finite(words.step));
        for (TSpriteStates& checker : sprites) {
            if (checker.mutex != kChecker) continue;
            bool right = false;
            // The points of a checker are alternatives, and one match is enough: the pair 3,90
            // fits while the disc with id 3 stands near 1.571 radians. Every checker needs a match
            // of its own.
            for (const engVector& point : checker.Points) {
                const TSpriteStates* disc = GetSpriteById(static_cast<int>(Finite(point.x)));
                if (disc && std::fabs(disc->m_fAngle - GameRotateDiscRadians(Finite(point.y))) < tolerance) right = true;
            }
            SetSpriteImage(&checker, right ? kSelected : kPlain);
            all = all && right;
        }
        return all;
    }
    const TSpriteStates* reference = nullptr;
    for (const TSpriteStates& sprite : sprites) {
        if (sprite.mutex == kScenery) continue;
        // The first sprite that is not scenery is the measure for the others, so two of those may
        // differ by up to 0.2 radians from each other. Wanted angles play no part here.
        if (!reference) reference = &sprite;
        else if (std::fabs(sprite.m_fAngle - reference->m_fAngle) > kGameRotateDiscEqualAngles) return false;
    }
    return true;
}

void CGameRotateDisc::Render() {
    const uint32_t colour = DrawColour();
    const uint8_t alpha = static_cast<uint8_t>(colour >> 24);
    IParticleService* particles = GetMediaServices().particles;
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Enlarged sprites are drawn in the second pass and so lie above all those of normal size.
    // Particles belong to the first pass, which keeps each emitter to one drawing a frame, below
    // the enlarged sprites.
    for (int pass = 0; pass < 2; ++pass)
        for (const TSpriteStates& sprite : sprites) {
            const engVector at = m_vFieldOrigin + AbsolutePosition(sprites, sprite);
            const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
            const bool enlarged = sprite.m_fScale != 1.0f;
            if (sprite.visible && !states.empty() && states[0] && enlarged == (pass == 1))
                RenderSprite(states[0], at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
            if (pass == 0 && sprite.particleFxEmitter >= 0 && particles) {
                const engVector fx = at + sprite.particle_fx_delta;
                particles->SetEmitterPosition(sprite.particleFxEmitter, fx.x, fx.y, true);
                particles->RenderEmitterCapped(sprite.particleFxEmitter, alpha);
            }
        }
}

void CGameRotateDisc::Reset() {
    // The stage and the selection are cleared before StartSprites, which may select the disc
    // marked as chosen at the start; clearing m_pLastSprite afterwards would lose it.
    m_nStage = 0;
    m_pLastSprite = nullptr;
    StartSprites(false);
    StopLoopSound();
    m_nMode = kIdle;
    m_fSkipSeconds = 0.0f;
    m_pSpriteRotate = m_pHoverSprite = m_pButton = nullptr;
}

// True lets the skip end at once. Otherwise the discs turn from their start angles, and the mode
// is set after Reset because Reset puts it back to kIdle.
bool CGameRotateDisc::Skip() {
    if (!words.show_skip) return true;
    Reset();
    m_nMode = kSkipTurn;
    return false;
}

// Writes a bare list without names, so LoadState must walk the sprites in the same order under the
// same conditions. A disc in row 2 at 1.57 followed by one without rows at 0 gives 2, 1.57, 0.
// Selection and stage are not stored.
std::optional<std::string> CGameRotateDisc::SaveState() {
    TSerializeFloatArray state;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (ButtonVariant() && sprite.icon_position.y != 0.0f) state.float_array.push_back(static_cast<float>(sprite.brush));
        state.float_array.push_back(sprite.m_fAngle);
    }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CGameRotateDisc::LoadState(const char* text) {
    TSerializeFloatArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    const std::vector<float>& values = state.float_array;
    size_t next = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (ButtonVariant() && sprite.icon_position.y != 0.0f && next < values.size()) {
            // An unusable number leaves the sprite's present value but still uses up its place, so
            // the values after it stay with their own sprites. A list that is too short leaves the
            // remaining sprites as they are.
            if (GameRotateDiscUsable(values[next])) sprite.brush = static_cast<int>(values[next]);
            ++next;
        }
        if (next < values.size()) {
            if (GameRotateDiscUsable(values[next])) sprite.m_fAngle = values[next];
            ++next;
        }
    }
    // Restored rows become visible only through a new choice of image; a selected disc gets its
    // look back in StepModes.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) SetSpriteImage(&sprite, kPlain);
    return true;
}
