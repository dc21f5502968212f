/*
 * Turns two discs in opposite directions and tests which tokens come to stand at one check angle.
 * A click in Update moves the target angles of both discs, kTurning steps them with StepDisc until
 * both have arrived, and CheckPair then marks the two tokens at the check angle as solved or
 * wrong. A solved pair releases its shutter, which slides in kShutters before CountSolvedPairs
 * decides between the win and the next click. A token's result is kept in its brush, and the
 * tokens' angles are derived from the discs by UpdatePieceAngles.
 */
#include "minigames/set_g/RotationAround14.h"

#include <cmath>
#include <string>

#include "core/Angles.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kRotationAround14LeftButton = 1;
constexpr float kRotationAround14Pi = 3.1415927f;
constexpr float kRotationAround14Radian = kRotationAround14Pi / 180.0f;
constexpr float kRotationAround14Quarter = kRotationAround14Pi / 2.0f;
constexpr float kRotationAround14CheckReach = 0.0349066f;  // 2 degrees

float RotationAround14Degrees(int degrees) { return static_cast<float>(degrees) * kRotationAround14Radian; }
}  // namespace

CRotationAround_14::CRotationAround_14() = default;
CRotationAround_14::~CRotationAround_14() = default;

bool CRotationAround_14::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pHoverSprite = nullptr;
    Reset();
    m_nPhase = kWaiting;
    StampGate();
    return read;
}

// The image setter depends on the kind of piece. Callers that change brush do so before calling
// this, so that a setter that reads it finds the new value.
void CRotationAround_14::SetPieceImage(TSpriteStates* sprite, int index) {
    if (!sprite) return;
    if (sprite->mutex == kTokenAMutex)
        SetSpriteImageIndex(sprite, index);
    else if (sprite->mutex == kTokenBMutex)
        SetSpriteImageIndexMutex150(sprite, index);
    else
        SetSpriteImage(sprite, index);
}

// Token angles are computed afresh from first_angle plus the disc's angle, so no rounding error
// builds up: a token with first_angle 30 on a disc at 90 degrees stands at 120. A missing disc
// counts as angle 0.
void CRotationAround_14::UpdatePieceAngles() {
    const float a = m_pDiscA ? m_pDiscA->m_fAngle : 0.0f;
    const float b = m_pDiscB ? m_pDiscB->m_fAngle : 0.0f;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kTokenAMutex) sprite.m_fAngle = RotationAround14Degrees(sprite.first_angle) + a;
        if (sprite.mutex == kTokenBMutex) sprite.m_fAngle = RotationAround14Degrees(sprite.first_angle) + b;
    }
}

// Needs the token angles to be up to date, so UpdatePieceAngles has to run first. If several
// tokens of one kind lie within reach of the check angle, the last in the list is taken; a kind
// without one gives id 0.
void CRotationAround_14::CheckPair() {
    const float check = Finite(words.arroy_rotation) * kRotationAround14Radian;
    TSpriteStates* tokenA = nullptr;
    TSpriteStates* tokenB = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kTokenAMutex && sprite.mutex != kTokenBMutex) continue;
        float angle = sprite.m_fAngle;
        WrapAngle(angle);
        if (!AnglesWithinTolerance(angle, check, kRotationAround14CheckReach)) continue;
        (sprite.mutex == kTokenAMutex ? tokenA : tokenB) = &sprite;
    }
    const int a = tokenA ? tokenA->id : 0, b = tokenB ? tokenB->id : 0;
    // Ids carry the pairing: A token 101 belongs with B token 111, and their shutter is 121. The
    // wider type keeps the subtraction from overflowing for a very low id.
    if (static_cast<long long>(b) - 10 == a) {
        if (TSpriteStates* shutter = GetSpriteById(a + 20)) {
            shutter->active_factor = true;
            // A shutter that is already open makes no sound when its pair meets again.
            if (shutter->position != shutter->need_position)
                PlayDataSound(shutter->move_sound, "pSpriteBLIND->m_srMoveSound.c_str()");
        }
        // With one token missing its id counts as 0, and the ids could still match, so both
        // pointers are tested before use.
        if (tokenA && tokenB)
            for (TSpriteStates* token : {tokenA, tokenB}) {
                token->brush = kRowSolved;
                SetPieceImage(token, 1);
            }
    } else if (tokenA && tokenB) {
        // A solved token keeps its mark when it later meets a wrong partner. With just one token
        // at the check angle nothing is marked.
        for (TSpriteStates* token : {tokenA, tokenB})
            if (token->brush != kRowSolved) {
                token->brush = kRowWrong;
                SetPieceImage(token, 1);
            }
    }
}

// Counting the A tokens is enough, since CheckPair marks both tokens of a pair together. The count
// is taken anew from the marks, so a pair that meets twice counts once.
bool CRotationAround_14::CountSolvedPairs() {
    int solved = 0;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kTokenAMutex && sprite.brush == kRowSolved) ++solved;
    if (solved != kPairsToWin) return false;
    m_nPhase = kSolved;
    return true;
}

void CRotationAround_14::Reset() {
    m_pDiscA = GetSpriteById(kDiscAId);
    m_pDiscB = GetSpriteById(kDiscBId);
    // Angle and target start equal, so the first click turns each disc from where it stands.
    for (TSpriteStates* disc : {m_pDiscA, m_pDiscB})
        if (disc) disc->m_fAngle = disc->m_fTargetAngle = RotationAround14Degrees(disc->first_angle);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kTokenAMutex || sprite.mutex == kTokenBMutex) sprite.brush = kRowNormal;
        if (sprite.mutex == kShutterMutex) {
            sprite.position = sprite.m_vStartPosition;
            sprite.active_factor = false;  // closed: only a pair the reset finds opens it again
        }
    }
    // The images are set after the loop that puts the tokens' brush back to kRowNormal.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) SetPieceImage(&sprite, 1);
    m_bDiscADone = m_bDiscBDone = false;
    UpdatePieceAngles();
    // A pair may already stand at the check angle at the start. It is marked here, but its shutter
    // slides only when a later turn reaches kShutters.
    CheckPair();
    m_nPhase = kWaiting;
}

// Moves the disc by pi / n a call, whatever the frame time: with n = 60 that is 3 degrees, so a
// quarter turn takes about 30 calls. The target must lie in the direction of the turn, since one
// on the other side counts as reached at once.
bool CRotationAround_14::StepDisc(TSpriteStates& disc, bool upward) {
    const int n = disc.need_delta_first_angle;
    if (n <= 0) NoteBadData("a disc without a positive \"need_delta_first_angle\" reaches its target at once");
    const float step = n > 0 ? kRotationAround14Pi / static_cast<float>(n) : 0.0f;
    const float next = upward ? disc.m_fAngle + step : disc.m_fAngle - step;
    const bool there = n <= 0 || !std::isfinite(next) || (upward ? disc.m_fTargetAngle <= next : disc.m_fTargetAngle >= next);
    if (there) {
        // The disc lands exactly on its target, and both values are wrapped alike so that they
        // stay equal and do not grow from click to click. A further call on a disc at rest
        // therefore reports arrival again and leaves it in place.
        disc.m_fAngle = disc.m_fTargetAngle;
        WrapAngle(disc.m_fAngle);
        WrapAngle(disc.m_fTargetAngle);
    } else {
        disc.m_fAngle = next;
    }
    UpdatePieceAngles();
    return there;
}

void CRotationAround_14::Update(float dt) {
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    if (!InputAllowed()) return;
    LocationHost& host = GetLocationHost();
    const bool click = host.KeyWentDown(kRotationAround14LeftButton);
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* pointed = PickSpriteAt(pointer);
    SetCursorFromSprite(pointed);
    if (pointed && pointed->mutex == kClickMutex && pointed->m_nImage < 2) SetPieceImage(pointed, 2);
    if (m_pHoverSprite && m_pHoverSprite != pointed && m_pHoverSprite->mutex == kClickMutex && m_pHoverSprite->m_nImage < 3)
        SetPieceImage(m_pHoverSprite, 1);
    m_pHoverSprite = pointed;
    switch (m_nPhase) {
        case kWaiting: {
            if (!click || !pointed || pointed->mutex != kClickMutex) break;
            // A click on any sprite of kClickMutex clears the wrong marks, even when it is not one
            // of the discs.
            for (TSpriteStates& sprite : words.Sprites_Desc_States)
                if (sprite.brush == kRowWrong) {
                    sprite.brush = kRowNormal;
                    SetPieceImage(&sprite, 1);
                }
            if (pointed->id != kDiscAId && pointed->id != kDiscBId) break;
            if (!m_pDiscA || !m_pDiscB) {
                NoteBadData("the discs 1000 and 2000 are not both there: a click turns nothing");
                break;
            }
            // The target of B only rises and that of A only falls, matching the directions given
            // to StepDisc in kTurning. A click on B turns both by 90 degrees; a click on A turns A
            // by 90 and B by 180.
            if (pointed->id == kDiscBId) {
                m_pDiscB->m_fTargetAngle += kRotationAround14Quarter;
                m_pDiscA->m_fTargetAngle -= kRotationAround14Quarter;
            } else {
                m_pDiscA->m_fTargetAngle -= kRotationAround14Quarter;
                m_pDiscB->m_fTargetAngle += kRotationAround14Pi;
            }
            m_nPhase = kTurning;
            PlayDataSound(pointed->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            break;
        }
        case kTurning:
            if (!m_pDiscA || !m_pDiscB) {
                m_nPhase = kWaiting;
                break;
            }
            // Both discs are stepped until the slower one arrives, as the pair may be tested only
            // when both stand still. The flags hold until kShutters ends.
            if (StepDisc(*m_pDiscB, true)) m_bDiscBDone = true;
            if (StepDisc(*m_pDiscA, false)) m_bDiscADone = true;
            if (m_bDiscADone && m_bDiscBDone) {
                CheckPair();
                m_nPhase = kShutters;
            }
            break;
        case kShutters: {
            bool moving = false;
            for (TSpriteStates& shutter : words.Sprites_Desc_States) {
                if (shutter.mutex != kShutterMutex || !shutter.active_factor) continue;
                // Set even for a shutter that arrives in this step, so the pairs are counted in
                // the first step that finds no shutter active. If the turn released none, that is
                // the first step of the phase.
                moving = true;
                shutter.m_vTargetPosition = shutter.need_position;
                if (SlideSpriteToTarget(*this, shutter, &dt)) shutter.active_factor = false;
            }
            if (moving) break;
            if (!CountSolvedPairs()) m_nPhase = kWaiting;
            m_bDiscADone = m_bDiscBDone = false;
            break;
        }
        default: break;
    }
    // Tested after the switch, so a win found in kShutters sets completeFlag in the same step.
    if (m_nPhase == kSolved) completeFlag = true;
    StepHintButton();
}

void CRotationAround_14::Render() { RenderSpriteImages(*this); }

// The text holds the ids of the visible A tokens; disc angles and solved marks are not part of it.
std::optional<std::string> CRotationAround_14::SaveState() {
    TSerializeIntArray state;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kTokenAMutex && sprite.visible) state.int_array.push_back(sprite.id);
    return SaveObjectToXmlString(state, "Serialize");
}

bool CRotationAround_14::LoadState(const char* text) { return ReturnFalseOneArg(text); }
