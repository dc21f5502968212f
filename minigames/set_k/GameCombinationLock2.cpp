/*
 * Runs a lock opened by pressing buttons in the order of a code, in some modes after a handle has
 * been dragged past its guides. Update refreshes the hover picture and the movies, then runs one
 * step for m_nState. A press is entered at once but judged only when its move or its press time
 * ends: a right beginning stays, a wrong one clears the entry. A skip lights the code's buttons
 * one after another instead. The pressed, hovered, moving and handle pointers aim into
 * words.Sprites_Desc_States, so that list must keep its records in place while they are held.
 */
#include "minigames/set_k/GameCombinationLock2.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "engine/gfx/Sprite.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kCombinationLock2BackId = 999;
constexpr float kCombinationLock2StepScale = 0.01f;

void CombinationLock2HintDialogs(int state) {
    if (g_pGameControlCenter) g_pGameControlCenter->SetHintDialogsState(state);
}
}  // namespace

CGameCombinationLock_2::~CGameCombinationLock_2() {
    CombinationLock2HintDialogs(1);
    SetHintButtonState(0);
    DestroyEffects();
}

void CGameCombinationLock_2::DestroyEffects() {
    IParticleService* particles = GetMediaServices().particles;
    if (m_nBackEmitter >= 0 && particles) particles->DestroyEmitter(m_nBackEmitter);
    // The id -1 stands for no emitter, so a later call does not destroy the same one twice.
    m_nBackEmitter = -1;
    DestroyGameMovie(m_pBackMovie);
    DestroyGameMovie(m_pFlashMovie);
}

bool CGameCombinationLock_2::Init() { return TemplateGameInit(*this); }

bool CGameCombinationLock_2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CGameCombinationLock_2::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The skip waits until its timer exceeds this value. No timer exceeds a NaN, so the skip would
    // stop after its first button.
    words.pause_time = Finite(words.pause_time);
    IParticleService* particles = GetMediaServices().particles;
    // The test for a negative id keeps a second reading of the description from creating another
    // emitter over the one already held.
    if (m_nBackEmitter < 0 && particles && !words.back_fx.empty()) {
        m_nBackEmitter = particles->CreateEmitter(words.back_fx);
        if (m_nBackEmitter >= 0) {
            particles->StartEmitter(m_nBackEmitter);
            particles->SetEmitterPosition(m_nBackEmitter, Finite(words.back_fx_pos.x), Finite(words.back_fx_pos.y), true);
        }
    }
    if (!m_pBackMovie) {
        m_pBackMovie = MakeGameMovie(words.steam_right_anim);
        m_vBackMoviePos = {Finite(words.steam_position.x), Finite(words.steam_position.y)};
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kHandleMutex) {
            m_pHandleSprite = &sprite;
            m_nState = kHandleNeeded;
        }
        // Such a sprite begins at its pressed place. Its m_vStartPosition is not changed here, so
        // it can still be sent back there.
        if (sprite.mutex != 0 && sprite.first_state != 0) sprite.position = sprite.need_position;
    }
    // The handle locks the buttons only in the handle mode with lock: without the lock the buttons
    // are usable at once, as the mode and the reset give it.
    if (HandleWithoutLock() && m_nState == kHandleNeeded) m_nState = kIdle;
    // The code is parsed once, while m_vCode is empty: "3|12|5" becomes 3, 12, 5, compared as
    // whole numbers, so a button 12 is not the same as 1 and then 2.
    if (!words.words.empty() && m_vCode.empty()) {
        m_vCode = BarSeparatedInts(words.words, kMostListItems);
        // mend: an empty piece of the code is left out. As written it enters a 0, which no button
        // enters, and the lock could never open (a "words" ending in "|" would do it).
        const size_t pieces = static_cast<size_t>(std::count(words.words.begin(), words.words.end(), '|')) + 1;
        // "3|5|" has two bars, so three pieces, but gives two numbers, and the difference is
        // noted. A list that reached kMostListItems may be shorter because of that limit, so it is
        // not reported.
        if (pieces != m_vCode.size() && m_vCode.size() < kMostListItems)
            NoteBadData("\"words\" holds an empty piece; it is left out of the code");
    }
    StampGate();
    return read;
}

bool CGameCombinationLock_2::IsCodePrefixOk() const {
    // Only the shorter length is compared. With the code 3, 1, 2 the entry 3, 1 passes and 3, 2
    // fails at the second number. An empty entry or an empty code passes too, so the callers test
    // for a full code separately.
    const size_t compared = std::min(m_vEntered.size(), m_vCode.size());
    for (size_t i = 0; i < compared; ++i)
        if (m_vEntered[i] != m_vCode[i]) return false;
    return true;
}

// mend: a "step" below 0 moves the buttons at speed 1, as 0 does - as written they would move away
// from their places for ever, and the lock, taking no press while they move, could not be opened.
float CGameCombinationLock_2::ButtonSpeed() const {
    const float step = SpeedOf(words.step);
    return step == 0.0f ? 1.0f : step * kCombinationLock2StepScale;
}

void CGameCombinationLock_2::LightIndicatorOf(const TSpriteStates* button) {
    // The button's "sequence" holds the "mutex" of another sprite, its indicator; 0 means it has
    // none.
    if (button && button->sequence != 0) SetSpriteImage(FindSpriteByMutex(button->sequence), kImageLit);
}

void CGameCombinationLock_2::EnterPress(TSpriteStates& button) {
    PlayDataSound(button.user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
    // The number is entered before it is judged, so IsCodePrefixOk must be called after this.
    // m_pPressSpt keeps the button for the sounds and the indicator that follow the verdict.
    m_vEntered.push_back(button.mutex);
    m_pPressSpt = &button;
}

bool CGameCombinationLock_2::StepIdle(const engVector& at, bool pressed, TSpriteStates* under) {
    // Grabbing the handle has to be tested before the next check, which turns the handle and the
    // guides away. A false answer makes Update return at once, without its hint button step.
    if (HandleWithoutLock() && m_pHandleSprite && pressed && under == m_pHandleSprite) {
        m_nState = kHandleDragged;
        m_vLastMouse = at;
        return true;
    }
    if (under && (under->mutex == kHandleMutex || under->mutex == kGuideMutex)) return false;
    if (!pressed || !under) return true;
    if (InstantMode()) {
        if (!IsButton(*under)) return true;
        m_nState = kInstantPress;
        // m_pHoverSprite was set earlier in the same Update from the sprite under the pointer. It
        // is null when that button already shows its lit picture; the press is entered all the
        // same.
        SetSpriteImage(m_pHoverSprite, kImageLit);
        m_fPressTime = 0.0f;
        EnterPress(*under);
        if (!IsCodePrefixOk()) SetSpriteImage(m_pHoverSprite, kImageWrong);
        return true;
    }
    if (!under->dialog.empty()) OpenHintDialogByName(under->dialog);
    // A flash movie still playing blocks new presses, but the dialog above opens regardless.
    if (!IsButton(*under) || m_pFlashMovie) return true;
    // A button of exactly four pictures is pressed in place, changing its picture; any other count
    // makes it travel to "need_position".
    if (under->m_vImages[TSpriteStates::kStatesList].size() == 4) {
        m_nState = kInstantPress;
        EnterPress(*under);
        SetSpriteImage(m_pHoverSprite, IsCodePrefixOk() ? kImageLit : kImageWrong);
        if (!words.strings.empty()) {
            // One index chooses both the movie and its place: with three strings it runs from 0 to
            // 2. If "points" has no entry for it, the place of the previous flash stays.
            const int i = RandomIntRange(0, static_cast<int>(std::min(words.strings.size(), kMostListItems)) - 1);
            m_pFlashMovie = MakeGameMovie(TextAt(words.strings, i));
            if (m_pFlashMovie) m_pFlashMovie->Reset(false);
            if (static_cast<size_t>(i) < words.points.size()) m_vFlashMoviePos = PointAt(words.points, i);
        }
        m_fPressTime = 0.0f;
        return true;
    }
    m_nState = kButtonsMoving;
    under->m_vTargetPosition = under->need_position;
    m_vMovingSprites.push_back(under);
    EnterPress(*under);
    return true;
}

void CGameCombinationLock_2::StepHandleDrag(const engVector& at, bool held) {
    if (held) {
        // The handle moves by the pointer's change since the last frame, so it does not jump to
        // the pointer when grabbed off its centre.
        m_pHandleSprite->position += at - m_vLastMouse;
        // The handle's max_height serves as the reach to a guide: with 6, a handle at 103,104
        // lights a guide at 100,100, which is 5 away.
        const float radius = Finite(m_pHandleSprite->max_height);
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == kGuideMutex && IsWithinDistance(sprite.position, m_pHandleSprite->position, radius))
                SetSpriteImage(&sprite, kImageLit);
        m_vLastMouse = at;
        return;
    }
    m_nState = kHandleReturning;
    // Without the lock the guides go dark on release. With it they stay lit, so they can be
    // gathered over several drags.
    if (HandleWithoutLock())
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == kGuideMutex) SetSpriteImage(&sprite, kImageNormal);
}

void CGameCombinationLock_2::StepHandleReturn(float dt) {
    const float speed = SpeedOf(m_pHandleSprite->speed);
    bool moving = false;
    if (speed == 0.0f) {
        // mend: a handle of no "speed" (0 or below) is home at once - as written it would stand still
        // or move away for ever, and the lock, waiting for it, would take no press again.
        m_pHandleSprite->position = m_pHandleSprite->m_vStartPosition;
        NoteBadData("the handle returns without a \"speed\": it lands at once");
    } else {
        moving = MoveTowards(m_pHandleSprite->position, m_pHandleSprite->m_vStartPosition, speed, &dt);
    }
    if (moving) return;
    // Idle is assumed first, then taken back if a guide is unlit: with two of three guides lit the
    // handle is needed again, and the buttons stay locked.
    m_nState = kIdle;
    if (HandleWithoutLock()) return;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kGuideMutex && sprite.m_nImage != kImageLit) m_nState = kHandleNeeded;
}

void CGameCombinationLock_2::StepButtonsMoving(float dt) {
    const float speed = ButtonSpeed();
    // The predicate does the moving as well as the test: it steps a button and drops it from the
    // list once MoveTowards answers that it has stopped.
    std::erase_if(m_vMovingSprites, [&](TSpriteStates* button) {
        return !MoveTowards(button->position, button->m_vTargetPosition, speed, &dt);
    });
    // The code is judged only when the last button has arrived. Buttons sent back after a wrong
    // code also end here; the entry is empty by then and counts as a right beginning, which leads
    // to idle.
    if (!m_vMovingSprites.empty()) return;
    if (IsCodePrefixOk()) {
        PlayDataSound(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
        LightIndicatorOf(m_pPressSpt);
        // A right beginning of full length is the whole code. An empty code never completes the
        // game.
        if (!m_vCode.empty() && m_vEntered.size() == m_vCode.size()) {
            completeFlag = true;
            PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
            return;
        }
        m_pPressSpt = nullptr;
        m_nState = kIdle;
        return;
    }
    // Pressed buttons are known by standing exactly at "need_position", so the earlier right ones
    // go back too: with the code 3, 1, 2 and the presses 3, 2, both return.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsButton(sprite) && sprite.position == sprite.need_position) {
            sprite.m_vTargetPosition = sprite.m_vStartPosition;
            m_vMovingSprites.push_back(&sprite);
        }
    m_vEntered.clear();
    if (m_pPressSpt) PlayDataSound(m_pPressSpt->user_sound2, "m_pPressSpt->m_srUserSound2.c_str()");
    // With nothing to send back there is no journey to wait for, so the lock takes presses again
    // at once.
    if (m_vMovingSprites.empty()) {
        m_pPressSpt = nullptr;
        m_nState = kIdle;
    }
}

void CGameCombinationLock_2::StepInstantPress(float dt) {
    m_fPressTime += dt;
    // The lit or wrong picture stays for kInstantPressTime before the press is judged; until then
    // the state is not idle and no other press is taken.
    if (m_fPressTime < kInstantPressTime) return;
    m_nState = kIdle;
    if (IsCodePrefixOk()) {
        if (m_pPressSpt && !words.user_sound1.empty())
            PlayDataSound(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
        LightIndicatorOf(m_pPressSpt);
        // With "CheckButtonNeed" a right button goes back to its normal picture; otherwise it
        // stays lit.
        if (words.CheckButtonNeed) SetSpriteImage(m_pPressSpt, kImageNormal);
        if (!m_vCode.empty() && m_vEntered.size() == m_vCode.size()) {
            // Completion is left to the kOpened step of the next Update, which sets the flag and
            // plays the win sound.
            m_nState = kOpened;
            m_pPressSpt = nullptr;
        }
        return;
    }
    // A wrong press undoes the right ones before it as well, since the entry starts again from
    // nothing.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsButton(sprite)) SetSpriteImage(&sprite, kImageNormal);
    m_vEntered.clear();
    if (m_pPressSpt) PlayDataSound(m_pPressSpt->user_sound2, "m_pPressSpt->m_srUserSound2.c_str()");
    m_pPressSpt = nullptr;
}

void CGameCombinationLock_2::StepSkip() {
    // One call lights one button, the first of the code not yet lit, then pauses. For 3, 1, 3 it
    // lights 3, then 1, and the third call finds both lit and opens the lock. A number without a
    // button is passed over.
    for (int value : m_vCode) {
        TSpriteStates* button = FindSpriteByMutex(value);
        if (button && button->m_nImage != kImageLit) {
            SetSpriteImage(button, kImageLit);
            m_fSkipTime = 0.0f;
            m_nState = kSkipPause;
            return;
        }
    }
    m_nState = kOpened;
}

void CGameCombinationLock_2::Update(float dt) {
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    if (!InputGateOpen()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* under = HitTestSprite(pointer.at, nullptr, nullptr);
    SetCursorFromSprite(under);
    IParticleService* particles = GetMediaServices().particles;
    if (m_nBackEmitter >= 0 && particles && particles->IsWorking(m_nBackEmitter))
        particles->UpdateEmitter(m_nBackEmitter, dt);
    // The old hover is undone before the new one is chosen. A button that turned lit under the
    // pointer fails the hover test below and is dropped from m_pHoverSprite, so leaving it later
    // does not darken it.
    if (m_pHoverSprite && m_pHoverSprite != under) SetSpriteImage(m_pHoverSprite, kImageNormal);
    const bool hoverable = under && (InstantMode() ? under->m_nImage < kImageLit : under->m_nImage != kImageLit);
    m_pHoverSprite = hoverable ? SetSpriteImage(under, kImageHover) : nullptr;
    if (m_pBackMovie) {
        // The back movie starts over whenever it ends, while the flash movie plays once and is
        // destroyed, which lets StepIdle take presses again.
        if (m_pBackMovie->IsFinished()) m_pBackMovie->Reset(false);
        m_pBackMovie->Update(dt);
    }
    if (m_pFlashMovie) {
        m_pFlashMovie->Update(dt);
        if (m_pFlashMovie->IsFinished()) DestroyGameMovie(m_pFlashMovie);
    }
    switch (m_nState) {
        case kIdle:
            if (!StepIdle(pointer.at, pointer.pressed, under)) return;
            break;
        case kHandleDragged:
            if (!m_pHandleSprite) return;
            StepHandleDrag(pointer.at, pointer.held);
            break;
        case kHandleNeeded:
            if (m_pHandleSprite && pointer.pressed && under == m_pHandleSprite) {
                m_nState = kHandleDragged;
                m_vLastMouse = pointer.at;
            }
            break;
        case kButtonsMoving:
            StepButtonsMoving(dt);
            break;
        case kHandleReturning:
            if (!m_pHandleSprite) return;
            StepHandleReturn(dt);
            break;
        case kInstantPress:
            StepInstantPress(dt);
            break;
        case kSkipPause:
            m_fSkipTime += dt;
            if (m_fSkipTime > words.pause_time) m_nState = kSkipStep;
            break;
        case kOpened:
            CombinationLock2HintDialogs(1);
            // The state stays at kOpened, so this test keeps the win sound from playing on every
            // frame.
            if (!completeFlag) {
                completeFlag = true;
                PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
            }
            break;
        case kSkipStep:
            StepSkip();
            break;
        default:
            break;
    }
    StepHintButton();
}

// ---- drawing ----

void CGameCombinationLock_2::DrawRecords(bool up) const {
    const uint32_t colour = DrawColour();
    auto draw = [&](const TSpriteStates& sprite) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        // "render_up" decides the pass: records without it are drawn from Render, those with it
        // from RenderInterface.
        if (!sprite.visible || images.empty() || !images[0] || sprite.render_up != up) return;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(images[0], at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    };
    const auto& sprites = words.Sprites_Desc_States;
    // The first visible record of this id with pictures is drawn before the others of its pass, so
    // it lies beneath them. The loop at the end leaves the id out, or it would be drawn again on
    // top.
    const auto back = std::find_if(sprites.begin(), sprites.end(), [&](const TSpriteStates& sprite) {
        return sprite.id == kCombinationLock2BackId && sprite.render_up == up && sprite.visible &&
               !sprite.m_vImages[TSpriteStates::kStatesList].empty();
    });
    if (back != sprites.end()) draw(*back);
    // An empty "back_translate_1" puts the back movie here, over the background and under the
    // other records. Otherwise RenderInterface draws it last, above the records and the emitter.
    if (!up && m_pBackMovie && words.back_translate_1.empty()) DrawMovie(m_pBackMovie, m_vBackMoviePos);
    for (const TSpriteStates& sprite : sprites)
        if (sprite.id != kCombinationLock2BackId) draw(sprite);
}

void CGameCombinationLock_2::DrawMovie(IMoviePlayer* player, const engVector& at) const {
    if (!player || player->IsFinished()) return;
    player->SetPosition(at);
    player->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
    player->Render();
}

void CGameCombinationLock_2::Render() {
    DrawRecords(false);
    DrawMovie(m_pFlashMovie, m_vFlashMoviePos);
}

void CGameCombinationLock_2::RenderInterface() {
    CFindObject::RenderInterface();
    if (!IsGameFieldShown(this)) return;
    DrawRecords(true);
    IParticleService* particles = GetMediaServices().particles;
    if (m_nBackEmitter >= 0 && particles && particles->IsWorking(m_nBackEmitter)) particles->RenderEmitter(m_nBackEmitter);
    if (m_pBackMovie && !words.back_translate_1.empty()) DrawMovie(m_pBackMovie, m_vBackMoviePos);
}

void CGameCombinationLock_2::Reset() {
    m_nState = kIdle;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (IsButton(sprite) && sprite.m_vImages[TSpriteStates::kStatesList].size() >= 2) {
            SetSpriteImage(&sprite, kImageNormal);
            sprite.position = sprite.m_vStartPosition;
        }
        if (sprite.mutex == kHandleMutex) {
            m_pHandleSprite = &sprite;
            // With the lock, a reset requires the handle again before the buttons answer.
            if (!HandleWithoutLock()) m_nState = kHandleNeeded;
        }
    }
    DestroyGameMovie(m_pFlashMovie);
    m_vEntered.clear();
    // A button left in this list would travel on to its old target with the next press.
    m_vMovingSprites.clear();
    m_pPressSpt = nullptr;
    m_pHoverSprite = nullptr;
}

bool CGameCombinationLock_2::Skip() {
    if (!words.show_skip) return true;
    // Reset must come first: it turns the buttons back to normal, as StepSkip passes over lit
    // ones, and it sets the state to idle, which would cancel the skip if done afterwards. False
    // is answered because the lock still has to play the code out.
    Reset();
    m_nState = kSkipStep;
    return false;
}

std::optional<std::string> CGameCombinationLock_2::SaveState() { return SaveZeroPerSprite(words.Sprites_Desc_States); }

// A null text answers false before the parser is called. Nothing of the lock is handed to the
// parser, so the presses made so far are not restored.
bool CGameCombinationLock_2::LoadState(const char* text) { return text && LoadEmptyIntState(text); }
