/*
 * Plays a puzzle in which a click on a button moves the pieces around it on by one place. Update
 * passes the click to Gather, which fills m_Ring, asks for the turn and enters kTurning; StepTurn
 * then moves the ring frame by frame and, once it has landed, lets CheckSolved choose between
 * kSolved and kWaiting. m_Ring, m_pPressBtn and m_pHoverSprite point into
 * words.Sprites_Desc_States and own nothing, so the records must stay in place while a turn runs.
 */
#include "minigames/set_h/RotationAround6.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

CRotationAround6::~CRotationAround6() {
    m_Ring.clear();
    SetHintButtonState(0);
}

bool CRotationAround6::Init() { return TemplateGameInit(*this); }

bool CRotationAround6::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CRotationAround6::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kButtonMutex && sprite.sequence == 0) sprite.sequence = 4;
    StampGate();
    const float radius = Finite(words.arroy_rotation);
    // A radius below 0 is kept as it is; no distance is smaller, so Gather then finds no piece.
    m_fRadius = radius != 0.0f ? radius : kDefaultRadius;
    // A step of 0 would never end a turn: 1. mend: one below 0 (or no number) reads as 1 too: as
    // written the turn would run away from its target for ever and the game never leave its turn.
    if (!(Finite(words.step) > 0.0f)) words.step = 1.0f;
    // These point into the sprite records, so none may outlive a new read of them.
    m_Ring.clear();
    m_pPressBtn = m_pHoverSprite = nullptr;
    m_iState = kWaiting;
    return read;
}

// Does not read the description again: the radius, step and ring sizes set up before stay in
// force. Going to kWaiting is what ends a running turn, as Update then no longer calls StepTurn.
void CRotationAround6::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_nStateIndex = sprite.first_state;
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
    }
    m_iState = kWaiting;
    m_Ring.clear();
}

// ---- the rules ----

bool CRotationAround6::IsOnTarget(const TSpriteStates* sprite) {
    // Null and anything but a key piece count as off target. The distance test is strict: a piece
    // off by (1, 1) is 1.41 away and counts, one off by (2, 0) does not.
    if (!sprite || sprite->mutex != kKeyMutex) return false;
    for (size_t i = 0; i < sprite->Points.size() && i < kMostListItems; ++i) {
        const engVector d = sprite->position - sprite->Points[i];
        if (std::sqrt(d.x * d.x + d.y * d.y) < kOnTarget) return true;
    }
    return false;
}

bool CRotationAround6::CheckSolved() {
    // The loop goes on after a miss so that later key pieces still get their image and sound.
    // Without key pieces this stays true, and the first finished turn solves the game.
    bool all = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kKeyMutex) continue;
        if (!IsOnTarget(&sprite)) {
            all = false;
            continue;
        }
        // A piece with a shorter image list still counts as on target, but gets neither the new
        // image nor the sound.
        if (sprite.m_vImages[TSpriteStates::kStatesList].size() >= 3) {
            SetSpriteImage(&sprite, kImageHover);
            PlayDataSoundOnce(sprite.user_sound1, "spt.m_srUserSound1.c_str()");
        }
    }
    return all;
}

void CRotationAround6::Gather(TSpriteStates& button) {
    PlayDataSoundOnce(button.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    m_Ring.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (&sprite == &button || sprite.mutex < kPieceMutex) continue;
        const engVector d = sprite.position - button.position;
        // The negated form also leaves out a distance that is not a number. With a radius of 60 a
        // piece 59 away joins and one exactly 60 away does not.
        if (!(std::sqrt(d.x * d.x + d.y * d.y) < m_fRadius)) continue;
        if (m_Ring.size() >= kMostListItems) break;
        m_Ring.push_back(&sprite);
        if (IsOnTarget(&sprite) && sprite.m_vImages[TSpriteStates::kStatesList].size() >= 2)
            SetSpriteImage(&sprite, kImageNormal);
    }
    // No ring holds a number of pieces below 0.
    if (button.sequence < 0 ||
        !RotateGroupAroundCentre(button.position, m_Ring, static_cast<size_t>(button.sequence), words.type_no_demo))
        return;
    // Set only once the ring is accepted: a refused click leaves the state at kWaiting, so
    // StepTurn never sees a ring of the wrong size.
    m_fTurned = 0.0f;
    m_pPressBtn = &button;
    m_iState = kTurning;
    SetSpriteImage(&button, kImagePressed);
}

void CRotationAround6::StepTurn(float dt) {
    if (m_pPressBtn) KeepDataSoundPlaying(m_pPressBtn->user_sound_rotate, "m_pPressBtn->m_srRotateSound.c_str()");
    const float step = Finite(words.step, 1.0f);
    if (words.CheckButtonNeed && m_pPressBtn) {
        // One place round the circle: a ring of 4 gives 6.2831855 / 4 = 1.5708 radians, about 1.57
        // seconds at step 1.
        const float whole = 6.2831855f / static_cast<float>(std::max(m_pPressBtn->sequence, 1));
        if (m_fTurned < whole) {
            m_fTurned = std::min(whole, m_fTurned + step * dt);
            const float turned = words.type_no_demo ? m_fTurned : -m_fTurned;
            for (TSpriteStates* piece : m_Ring) {
                // Worked out from the unchanged start angle and the whole turn so far, not from
                // the last position, so rounding does not add up over the frames.
                const float a = piece->rotate + turned;
                piece->position = m_pPressBtn->position + engVector{piece->min_length * std::cos(a), piece->min_length * std::sin(a)};
            }
            return;
        }
        // Runs in the frame after m_fTurned reached the whole angle, and replaces the cos and sin
        // result with the exact target.
        for (TSpriteStates* piece : m_Ring) piece->position = piece->m_vTargetPosition;
    } else {
        // Every piece has to be stepped before the test: leaving the loop at the first moving one
        // would hold the others back.
        bool moving = false;
        for (TSpriteStates* piece : m_Ring)
            if (MoveTowards(piece->position, piece->m_vTargetPosition, step, &dt)) moving = true;
        if (moving) return;
    }
    if (m_pPressBtn) SetSpriteImage(m_pPressBtn, kImageNormal);
    m_iState = CheckSolved() ? kSolved : kWaiting;
    m_pPressBtn = nullptr;
}

// ---- the frame ----

void CRotationAround6::Update(float dt) {
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    if (!InputGateOpen()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* hovered = HitTestSprite(pointer.at, nullptr, nullptr);
    SetCursorFromSprite(hovered);
    // Only images below 2 change here, so a button showing its pressed image keeps it until
    // StepTurn ends the turn.
    if (hovered && hovered->mutex == kButtonMutex && hovered->m_nImage < kImageHover) SetSpriteImage(hovered, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite->mutex == kButtonMutex && m_pHoverSprite != hovered &&
        m_pHoverSprite->m_nImage < kImagePressed)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hovered;
    // One after the other: a ring starts turning in the frame of its press, and a turn that solves
    // completes in the frame it ends.
    if (m_iState == kWaiting && pointer.pressed && hovered && hovered->mutex == kButtonMutex) Gather(*hovered);
    if (m_iState == kTurning) StepTurn(dt);
    if (m_iState == kSolved) CompleteOnceWithWinSound(*this);
    StepHintButton();
}

void CRotationAround6::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.m_vImages[TSpriteStates::kStatesList].empty()) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(sprite.m_vImages[TSpriteStates::kStatesList].front(), at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    }
}

// ---- state ----

std::optional<std::string> CRotationAround6::SaveState() { return SaveSpritePositions(words.Sprites_Desc_States); }

// The helper gets the sprite records only, so m_iState and m_Ring stay as they are, and
// CheckSolved next runs at the end of a turn.
bool CRotationAround6::LoadState(const char* text) { return LoadSpritePositionsAndTargets(text, words.Sprites_Desc_States); }
