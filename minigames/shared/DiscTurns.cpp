/*
 * Provides the steps of a disc drag and keeps no state of its own. While dragging, TurnDraggedDisc
 * changes the angle freely; ReleaseDraggedDisc then only sets a target, and SnapDiscsToSteps
 * writes the final angles.
 */
#include "minigames/shared/DiscTurns.h"

#include <functional>
#include <vector>

#include "data/MiniGameRecords.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr float kDiscTurnsHomeStep = 0.05f;
}  // namespace

void StepDiscHover(CTemplateMiniGame& game, TSpriteStates* hit, TSpriteStates*& over, bool dragging) {
    if (dragging) return;
    if (over && over != hit) game.SetSpriteImage(over, 1);
    over = hit;
    if (hit) game.SetSpriteImage(hit, 2);
}

void TurnDraggedDisc(const engVector& fieldOrigin, TSpriteStates& disc, const engVector& pointer,
                     const engVector& last, const std::function<void(float)>& carry) {
    if (pointer == last) return;
    const float delta = GetDragAngleDelta(fieldOrigin, &disc, pointer, last);
    disc.m_fAngle += delta;
    // The snapped angle is used for the sound test only and not stored, so the disc does not jump
    // between steps during the drag.
    const float snapped = SnapAngleToStep(disc);
    if (snapped >= 0.0f && snapped < kDiscTurnsHomeStep)
        KeepDataSoundPlaying(disc.user_sound2, "m_pSpriteRotate->m_srUserSound2.c_str()");
    if (carry) carry(delta);
    KeepDataSoundPlaying(disc.press_sound, "m_pSpriteRotate->m_srPressSound.c_str()");
}

void ReleaseDraggedDisc(TSpriteStates& disc) {
    // Normalized first, so the target is found from an angle within one turn: 6.5 becomes about
    // 0.22.
    NormalizeAngleRounded(disc.m_fAngle);
    disc.m_fTargetAngle = SnapAngleToStep(disc);
}

void SnapDiscsToSteps(std::vector<TSpriteStates>& sprites, const std::function<bool(const TSpriteStates&)>& isDisc) {
    for (TSpriteStates& sprite : sprites) {
        if (!isDisc(sprite)) continue;
        sprite.m_fAngle = SnapAngleToStep(sprite);
        NormalizeAngleRounded(sprite.m_fAngle);
    }
}
