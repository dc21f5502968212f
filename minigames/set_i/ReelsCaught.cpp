#include "minigames/set_i/ReelsCaught.h"

#include <cmath>

#include "core/Angles.h"
#include "core/Motion.h"
#include "data/MiniGameDescription.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"

namespace {
constexpr int kReelsHintOff = 0;
constexpr int kReelsLeftButton = 1;
}  // namespace

CCatchNumber::~CCatchNumber() {
    SetHintButtonState(kReelsHintOff);
    for (TSpriteStates& runner : words.Sprites_Desc_States) {
        if (!IsRunner(runner) || runner.rect.clean) continue;
        TSpriteStates* reel = FindSpriteByMutex(runner.sequence);
        if (Sprite* picture = reel ? GetSpriteImage(reel) : nullptr) {
            picture->SetTextureRect(runner.rect.x1, runner.rect.y1, runner.rect.x2, runner.rect.y2);
            picture->SetHotSpot(0, 0);
        }
    }
}

bool CCatchNumber::Init() { return TemplateGameInit(*this); }

bool CCatchNumber::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CCatchNumber::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: what pointed into the old one goes.
    m_pHoverSprite = m_pTopSprite = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_vStartPosition = sprite.position;
        if (!IsRunner(sprite)) continue;
        sprite.m_vTargetPosition = sprite.position;
        sprite.m_vTargetPosition.y = RandomIntRange(0, 1) == 1 ? Finite(sprite.max_height) : Finite(sprite.min_height);
        sprite.active_factor = true;
    }
    StampGate();
    return read;
}

void CCatchNumber::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
    }
    m_nGameState = kPlaying;
    m_pHoverSprite = nullptr;
}

// ---- rules ----

bool CCatchNumber::InZone(const TSpriteStates& runner, const TSpriteStates& zone) {
    return zone.min_height <= runner.position.y && runner.position.y < zone.max_height;
}

bool CCatchNumber::AllReelsRight() {
    for (TSpriteStates& runner : words.Sprites_Desc_States) {
        if (!IsRunner(runner)) continue;
        if (runner.active_factor) return false;
        for (int mutex : runner.vector_int) {
            const TSpriteStates* zone = FindSpriteByMutex(mutex);
            if (!zone || !InZone(runner, *zone)) continue;
            if (zone->first_state != runner.first_state) return false;
            break;
        }
    }
    return true;
}

// ---- the frame ----

void CCatchNumber::Update(float dt) {
    if (InputAllowed(kGateMs)) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* pick = PickSpriteAt(pointer);
        SetCursorFromSprite(pick);
        if (pick && pick->mutex != 0 && pick->m_nImage < 2) SetSpriteImage(pick, 2);
        if (m_pHoverSprite && m_pHoverSprite != pick && m_pHoverSprite->m_nImage < 3) SetSpriteImage(m_pHoverSprite, 1);
        m_pHoverSprite = pick;
        if (m_nGameState == kSolved && !completeFlag) {
            completeFlag = true;
            PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
        } else if (m_nGameState == kPlaying && pick && pick->mutex == kButtonMutex && host.KeyWentUp(kReelsLeftButton)) {
            PressButton(*pick);
        }
    }
    // The reels run before the gate opens and under dialogs.
    for (TSpriteStates& runner : words.Sprites_Desc_States)
        if (IsRunner(runner) && runner.active_factor) StepRunner(runner);
    StepHintButton();
}

void CCatchNumber::PressButton(TSpriteStates& button) {
    PlayDataSound(button.press_sound, "pButton->m_srPressSound.c_str()");
    TSpriteStates* runner = FindSpriteByMutex(button.sequence);
    if (button.m_nImage == kImageOn) {
        SetSpriteImage(&button, kImageNormal);
        if (runner) runner->active_factor = true;
        return;
    }
    SetSpriteImage(&button, kImageOn);
    if (runner) runner->active_factor = false;
    if (AllReelsRight()) m_nGameState = kSolved;
}

void CCatchNumber::StepRunner(TSpriteStates& runner) {
    // A negative speed runs the runner away from its target, as the step moves it.
    const bool moving = MoveTowards(runner.position, runner.m_vTargetPosition, Finite(runner.speed));
    for (int mutex : runner.vector_int)
        if (TSpriteStates* zone = FindSpriteByMutex(mutex)) SetSpriteImage(zone, InZone(runner, *zone) ? kImageOn : kImageNormal);
    ScrollReel(runner);
    if (moving) return;
    const float low = Finite(runner.min_height), high = Finite(runner.max_height);
    runner.m_vTargetPosition.y = runner.m_vTargetPosition.y == low ? high : low;
}

void CCatchNumber::ScrollReel(TSpriteStates& runner) {
    TSpriteStates* reel = FindSpriteByMutex(runner.sequence);
    Sprite* picture = reel ? GetSpriteImage(reel) : nullptr;
    if (!picture) return;
    if (runner.rect.clean) runner.rect.Set(picture->texX, picture->texY, picture->width, picture->height);
    const float d = Finite(runner.position.y - runner.min_height);
    picture->SetTextureRect(runner.rect.x1, d, runner.rect.x2, runner.rect.y2 - d);
    picture->SetHotSpot(picture->hotX, -d);
}

// ---- drawing and state ----

void CCatchNumber::Render() { RenderSpriteImagesScaled(*this, m_pTopSprite); }

std::optional<std::string> CCatchNumber::SaveState() { return SaveEmptyIntState(); }

bool CCatchNumber::LoadState(const char* text) { return text && *text && LoadEmptyIntState(text); }
