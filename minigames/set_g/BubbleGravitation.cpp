/*
 * Lets a shot gain force while the button is held: WantsShot turns holding time into a charge
 * level, StepFlight multiplies the flight by that level and adds a growing fall, and ResetCharge
 * returns to level 1. CBubble drives these hooks, and the charge acts only with "type_no_demo".
 */
#include "minigames/set_g/BubbleGravitation.h"

#include <cmath>

#include "data/MiniGameRecords.h"
#include "minigames/shared/TemplateSetUps.h"

void CBubbleGravitation::Reset() {
    CBubble::Reset();
    StampGate();
}

void CBubbleGravitation::RefillCellsAfterDeal() {
    for (TSpriteStates* cell : m_vCells) cell->visible = cell->id <= words.height_segment;
}

void CBubbleGravitation::ResetCharge() {
    TSpriteStates* meter = GetSpriteById(kMeterId);
    if (meter && meter->m_vImages[TSpriteStates::kStatesList].size() >= 2) SetSpriteImage(meter, 1);
    m_nChargeLevel = 1;
    m_fChargeTime = 0.0f;
}

bool CBubbleGravitation::WantsShot(bool, bool held, bool released, const engVector& mouse, float dt) {
    if (words.type_no_demo && held) {
        m_fChargeTime += dt;
        TSpriteStates* meter = GetSpriteById(kMeterId);
        const int levels = meter ? static_cast<int>(meter->States.size()) : 0;
        // The time held is not restarted between levels, so the threshold grows with the level: at
        // 0.5 s a level, level 2 comes after 0.5 s and level 3 after 1.0 s in all.
        if (m_fChargeTime > Finite(words.time_gun_spawn) * static_cast<float>(m_nChargeLevel) && meter &&
            m_nChargeLevel < levels) {
            ++m_nChargeLevel;
            SetSpriteImage(meter, m_nChargeLevel);
        }
    }
    if (!released) return false;
    if (!AboveShotLine(mouse)) {
        if (words.type_no_demo) ResetCharge();
        return false;
    }
    PlayShotSound();
    m_fFallSpeed = 0.0f;
    return true;
}

void CBubbleGravitation::StepFlight(float dt) {
    if (!m_pSpriteMainBub) return;
    const float speed = Finite(m_pSpriteMainBub->speed);
    const float level = words.type_no_demo ? static_cast<float>(m_nChargeLevel) : 1.0f;
    m_pSpriteMainBub->position = m_pSpriteMainBub->position - m_vDirection * (speed * dt * level);
    if (!words.type_no_demo) return;
    // The fall adds up from frame to frame: at "min_height" 10 and dt 0.1, two steps add 1 and
    // then 2 to y.
    m_fFallSpeed += dt * Finite(m_pSpriteMainBub->min_height);
    m_pSpriteMainBub->position.y += m_fFallSpeed;
}

void CBubbleGravitation::StepSolved(float) {
    KeepDataSoundPlaying(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    completeFlag = true;
}
