/*
 * Plays out one button press at a time and tests the code after it. Update picks the sprite under
 * the pointer and hands it to StepState, which either takes a new click or lets StepPress carry
 * the running press on. A press goes kIdle, kFadingOut, kWaiting, kFadingIn and back to kIdle, and
 * its number joins m_strEntered at the last of these steps. The pressed sprite's drawAlpha links
 * the two halves: StepPress changes it, and Render takes the strength of both pictures from it.
 */
#include "minigames/set_k/GameCombinationLock.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"

namespace {
constexpr float kCombinationLockOpaque = 255.0f;
constexpr float kCombinationLockRateScale = 1000.0f;
}  // namespace

CGameCombinationLock::~CGameCombinationLock() { SetHintButtonState(0); }

bool CGameCombinationLock::Init() { return TemplateGameInit(*this); }

bool CGameCombinationLock::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CGameCombinationLock::InitFromDescription(const std::string& fileName) {
    const bool read = InitFromDescriptionAndStamp(*this, fileName);
    // StepPress copies this value into a countdown. A NaN there would never compare below 0, so
    // the press would stay in kWaiting and block the next one.
    words.pause_time = Finite(words.pause_time);
    return read;
}

// The search runs over joined digits, not over presses: with the code "123", the entered text
// "9123" opens the lock, and a button 12 enters the same text as buttons 1 and 2.
bool CGameCombinationLock::IsCodeEntered() const { return m_strEntered.find(words.words) != std::string::npos; }

float CGameCombinationLock::FadeRate(float dt) const {
    // "step" x dt x 1000, which the approach multiplies by the frame time again.
    // mend: a "step" below 0 reads as 0, the rate 1 (rule (D)): as written the fade would run away from
    // its end, and the lock takes no press until it ends.
    const float step = SpeedOf(words.step);
    return step == 0.0f ? 1.0f : TimesFrame(step * kCombinationLockRateScale, dt);
}

void CGameCombinationLock::StepPress(float dt) {
    TSpriteStates* button = m_pMoveSprite;
    if (!button) {
        m_nState = kIdle;
        return;
    }
    const float rate = FadeRate(dt);
    switch (m_nState) {
        case kFadingOut:
            if (!ApproachValueFrame(button->drawAlpha, 0.0f, rate)) {
                // The sprite's m_fEmitterTime serves as the countdown of the pause. With a pause
                // of 0 the first waiting frame of 0.02 s takes it to -0.02, and the fade back
                // starts.
                button->m_fEmitterTime = words.pause_time;
                m_nState = kWaiting;
            }
            break;
        case kWaiting:
            button->m_fEmitterTime -= dt;
            if (button->m_fEmitterTime < 0.0f) m_nState = kFadingIn;
            break;
        case kFadingIn:
            if (!ApproachValueFrame(button->drawAlpha, kCombinationLockOpaque, rate)) {
                m_strEntered += std::to_string(button->mutex);
                m_nState = kIdle;
                m_pMoveSprite = nullptr;
                completeFlag = IsCodeEntered();
            }
            break;
        default:
            break;
    }
}

void CGameCombinationLock::Update(float dt) {
    if (!InputGateOpen()) return;
    engVector pointer;
    GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hovered = PickSpriteAt(pointer);
    SetCursorFromSprite(hovered);
    // Under a modal dialog only the state step waits: the cursor and the hint button go on.
    if (!ModalDialogStops()) StepState(hovered, dt);
    StepHintButton();
}

void CGameCombinationLock::StepState(TSpriteStates* hovered, float dt) {
    if (m_nState != kIdle) {
        StepPress(dt);
        return;
    }
    if (!hovered || !GetLocationHost().KeyWentDown(kLeftButton)) return;
    m_pMoveSprite = hovered;
    m_nState = kFadingOut;
    // The fade starts from full strength, whatever alpha the sprite had before.
    hovered->drawAlpha = kCombinationLockOpaque;
    PlayDataSound(hovered->user_sound1, "m_pMoveSprite->m_srUserSound1.c_str()");
}

void CGameCombinationLock::Render() {
    const int gameAlpha = GetGameAlpha();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (!sprite.visible || images.empty()) continue;
        // The lower of the two alphas wins, they are not multiplied: a game alpha of 100 and a
        // drawAlpha of 200 give 100.
        const int alpha = std::min(gameAlpha, static_cast<int>(sprite.drawAlpha));
        const uint32_t colour = (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | 0x00FFFFFFu;
        const engVector at = m_vFieldOrigin + sprite.position;
        if (images[0]) RenderSprite(images[0], at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
        if (&sprite == m_pMoveSprite && sprite.mutex != 0 && images.size() >= 2 && images[1]) {
            // The second picture is the complement of the first: at drawAlpha 55 it shows at 200,
            // and during the wait, at drawAlpha 0, at the full 255.
            const int shown = static_cast<int>(kCombinationLockOpaque) - static_cast<int>(sprite.drawAlpha);
            const uint32_t pressed = (static_cast<uint32_t>(std::clamp(shown, 0, 255)) << 24) | 0x00FFFFFFu;
            const engVector press = m_vFieldOrigin + sprite.need_position;
            RenderSprite(images[1], press.x, press.y, 0.0f, 1.0f, 1.0f, &pressed);
        }
    }
}

void CGameCombinationLock::Reset() {
    // A reset in the middle of a press would otherwise leave that button faded.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.drawAlpha = kCombinationLockOpaque;
    m_pMoveSprite = nullptr;
    m_nState = kIdle;
    m_strEntered.clear();
}

std::optional<std::string> CGameCombinationLock::SaveState() { return SaveEmptyIntState(); }

bool CGameCombinationLock::LoadState(const char* text) { return text && LoadEmptyIntState(text); }
