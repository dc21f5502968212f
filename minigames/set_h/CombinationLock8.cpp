/*
 * Runs a lock of paired buttons as a state machine that moves on by at most one state a frame.
 * Update finds the sprite under the pointer and, while waiting, hands a pressed button to
 * ChooseButton, which holds the first button and judges the second. A right pair goes on to
 * OpenStep, which sets the bars' targets, and then to MoveBarsAndParts, called each frame until
 * everything has arrived; a wrong pair ends in Reset. The hover and button pointers point into
 * words.Sprites_Desc_States, so they hold only while that list is not rebuilt.
 */
#include "minigames/set_h/CombinationLock8.h"

#include <cstdint>

#include "core/MediaServices.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

CCombinationLock_8::~CCombinationLock_8() {
    SetHintButtonState(0);
    if (IParticleService* particles = GetMediaServices().particles)
        if (m_Emitter != -1) particles->DestroyEmitter(m_Emitter);
}

bool CCombinationLock_8::Init() { return TemplateGameInit(*this); }

bool CCombinationLock_8::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CCombinationLock_8::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    IParticleService* particles = GetMediaServices().particles;
    // The name comes from the description, so the base class must have read it first. The test for
    // -1 (no emitter) keeps a second call from creating another emitter and losing the handle of
    // the first.
    if (particles && m_Emitter == -1 && !words.steam_right_anim.empty()) {
        m_Emitter = particles->CreateEmitter(words.steam_right_anim);
        if (m_Emitter != -1) {
            particles->StartEmitter(m_Emitter);
            particles->SetEmitterPosition(m_Emitter, Finite(words.steam_position.x), Finite(words.steam_position.y),
                                          true);
        }
    }
    m_pHoverSprite = nullptr;
    m_HoverSoundPlayed = false;
    Reset();
    StampGate();
    return read;
}

void CCombinationLock_8::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        switch (sprite.mutex) {
            case kButtonMutex:
                SetSpriteImage(&sprite, kImageNormal);
                sprite.active_factor = true;
                break;
            case kPartMutex:
                sprite.position = sprite.m_vStartPosition;
                sprite.visible = false;
                break;
            case kBarMutex:
                sprite.position = sprite.m_vStartPosition;
                sprite.m_vTargetPosition = sprite.m_vStartPosition;
                break;
            case kIndicatorMutex: sprite.visible = false; break;
            default: break;
        }
    }
    m_Step = 1;
    m_pFirstButton = nullptr;
    m_pSecondButton = nullptr;
    m_iState = kWaiting;
}

std::optional<std::string> CCombinationLock_8::SaveState() { return SaveEmptyIntState(); }

bool CCombinationLock_8::LoadState(const char* text) { return DiscardIntState(text); }

// ---- the rule ----

bool CCombinationLock_8::IsRightPair(int first, int second) const {
    // In step 1, button 11 and then 21 passes: 21 is 11 + 10 and also 1 + 20. The second test ties
    // the pair to the step, so 12 and then 22 is refused until step 2. The next line takes the
    // same pair the other way round, 21 and then 11; a first id of exactly 20 matches neither.
    if (first < 20) return second == first + 10 && second == m_Step + 20;
    if (first > 20) return second == first - 10 && second == m_Step + 10;
    return false;
}

TSpriteStates* CCombinationLock_8::FindOfMutex(int mutex, int id) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == mutex && sprite.id == id) return &sprite;
    return nullptr;
}

void CCombinationLock_8::ChooseButton(TSpriteStates& button) {
    if (!m_pFirstButton) {
        SetSpriteImage(&button, kImageChosen);
        // An inactive button fails the test in Update, so the chosen button cannot be pressed
        // again as its own partner.
        button.active_factor = false;
        m_pFirstButton = &button;
        KeepDataSoundPlaying(button.press_sound, "pSpriteTest->m_srPressSound.c_str()");
        return;
    }
    if (IsRightPair(m_pFirstButton->id, button.id)) {
        // The second button is only noted here; OpenStep changes it on a later frame, and no press
        // is taken meanwhile because the state is no longer kWaiting.
        m_pSecondButton = &button;
        m_iState = kRightPair;
        return;
    }
    KeepDataSoundPlaying(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
    Reset();
}

void CCombinationLock_8::OpenStep() {
    KeepDataSoundPlaying(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    for (TSpriteStates* button : {m_pFirstButton, m_pSecondButton}) SetSpriteImage(button, kImageOpened);
    // ChooseButton has already made the first button inactive, so only the second is left to
    // switch off; opened buttons then stay out of play until a Reset.
    if (m_pSecondButton) m_pSecondButton->active_factor = false;
    m_pFirstButton = nullptr;
    m_pSecondButton = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kBarMutex) continue;
        // The drop counts from where the bar stands, not from its start, so the steps add up:
        // targets of 60, 120, 180 and 240 below the start.
        sprite.m_vTargetPosition = sprite.position + engVector{0.0f, kBarDrop};
        KeepDataSoundPlaying(sprite.press_sound, "pSpt->m_srPressSound.c_str()");
    }
    m_iState = kMoving;
}

bool CCombinationLock_8::MoveBarsAndParts(float dt) {
    // Nothing returns early for a sprite still under way: each bar and part has to get its move in
    // this frame, and the flag only records that one is not there yet.
    bool arrived = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kBarMutex &&
            !MoveTowardsOrLand(sprite.position, sprite.m_vTargetPosition, kBarSpeed, dt, "a bar"))
            arrived = false;
    // Every frame of the move each part shows, sounds and steps, and hides once on its place: a part
    // that is there before the bars keeps its sound going until they are.
    for (int id : {m_Step + 200, m_Step + 210}) {
        TSpriteStates* part = FindOfMutex(kPartMutex, id);
        if (!part) continue;
        const engVector goal{Finite(part->need_position.x), Finite(part->need_position.y)};
        part->visible = true;
        KeepDataSoundPlaying(part->press_sound,
                             id == m_Step + 200 ? "pSptParts1->m_srPressSound.c_str()" : "pSptParts2->m_srPressSound.c_str()");
        // A part of no speed lands on its place at once.
        if (MoveTowardsOrLand(part->position, goal, part->speed, dt, "a part"))
            part->visible = false;
        else
            arrived = false;
    }
    return arrived;
}

// ---- the frame ----

void CCombinationLock_8::Update(float dt) {
    if (ModalDialogStops()) return;
    IParticleService* particles = GetMediaServices().particles;
    // Done ahead of the input gate, so the effect keeps moving while the gate is still shut.
    if (particles && m_Emitter != -1) particles->UpdateEmitter(m_Emitter, dt);
    if (!InputGateOpen()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    // (N): the pointer as it is.
    TSpriteStates* hovered = FindVisibleSpriteAt(pointer.at);
    const bool overButton = hovered && hovered->mutex == kButtonMutex;
    // The flag lets the sound start once per visit. When the pointer goes straight from one
    // unchosen button to another, the flag is still set here and is cleared further down, so the
    // new button sounds one frame later.
    if (overButton && !m_HoverSoundPlayed) {
        m_HoverSoundPlayed = true;
        KeepDataSoundPlaying(hovered->user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
    }
    KeepDataSoundPlaying(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    if (hovered) {
        if (hovered->active_factor) SetCursorFromSprite(hovered);
        if (hovered->mutex != 0 && hovered->m_nImage < kImageHover) SetSpriteImage(hovered, kImageHover);
    }
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImageChosen) {
        SetSpriteImage(m_pHoverSprite, kImageNormal);
        m_HoverSoundPlayed = false;
    }
    m_pHoverSprite = hovered;
    switch (m_iState) {
        case kWaiting:
            if (pointer.pressed && overButton && hovered->active_factor) ChooseButton(*hovered);
            break;
        case kRightPair: OpenStep(); break;
        case kMoving:
            // Steps 1 to 3 go on to kStepDone; step 4 goes to kSolved, so m_Step is not raised
            // beyond 4.
            if (MoveBarsAndParts(dt)) m_iState = m_Step >= kSteps ? kSolved : kStepDone;
            break;
        case kStepDone:
            if (TSpriteStates* indicator = FindOfMutex(kIndicatorMutex, m_Step)) indicator->visible = true;
            ++m_Step;
            m_iState = kWaiting;
            break;
        case kSolved: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

void CCombinationLock_8::Render() {
    RenderSpriteImages(*this);
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_Emitter != -1 && particles->IsWorking(m_Emitter)) particles->RenderEmitter(m_Emitter);
}
