/*
 * Runs the walk as phases stepped by Update: kChoosing leads to kWalking and back until
 * FinishStone sets kSolved or ClickClue sets kFailed. ClickStone stores the chosen stone and its
 * sign, StepWalk brings the walker there, and FinishStone judges the stone, either on landing or
 * later through ClickClue. Stones, signs, clues and the counter are all plain sprites of the
 * description, told apart by "mutex" or id, so their progress lives in their own fields and Reset
 * can restore everything from the start values.
 */
#include "minigames/set_g/FindStep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "flow/GameScreenLookups.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "gui/BaseGui.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kFindStepLeftButton = 1;
constexpr float kFindStepPi = 3.14159265f;

IParticleService* FindStepParticles() { return GetMediaServices().particles; }
void FindStepShowToolbar(bool shown) {
    if (CBaseGui* panel = GetToolbarPanel()) panel->SetVisible(shown);
}
}  // namespace

CFindStep::CFindStep() = default;

CFindStep::~CFindStep() {
    SetHintButtonState(0);
    // Update keeps the toolbar hidden during the game, so it has to be shown again if the game is
    // left before the win.
    FindStepShowToolbar(true);
    if (IParticleService* particles = FindStepParticles()) {
        if (m_nWinParticle >= 0) particles->DestroyEmitter(m_nWinParticle);
        if (m_nSteamParticle >= 0) particles->DestroyEmitter(m_nSteamParticle);
    }
    // The walking sound is let go, not stopped: it plays out.
    m_WalkSound.reset();
}

bool CFindStep::Init() { return TemplateGameInit(*this); }

bool CFindStep::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CFindStep::StopWalkSound() {
    if (ISoundService* sound = GetMediaServices().sound; sound && m_WalkSound) sound->Stop(m_WalkSound.get());
    m_WalkSound.reset();
}

bool CFindStep::InitFromDescription(const std::string& fileName) {
    // These point at sprites of the description that is about to be read again, so they are
    // dropped first.
    m_pHoverSprite = m_pStone = m_pSign = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pWalker = GetSpriteById(kWalkerId);
    if (!m_pWalker) NoteBadData("no walker (sprite 1): no stone can be chosen");
    Reset();
    IParticleService* particles = FindStepParticles();
    // The emitter is made once and kept when the description is read again. It is neither stepped
    // nor drawn until m_bSteamOn is set.
    if (m_nSteamParticle < 0 && particles && !words.steam_def_anim.empty()) {
        m_nSteamParticle = particles->CreateEmitter(words.steam_def_anim);
        if (m_nSteamParticle >= 0) {
            particles->StartEmitter(m_nSteamParticle);
            particles->SetEmitterPosition(m_nSteamParticle, words.steam_position.x, words.steam_position.y, true);
        } else {
            NoteBadData("the steam \"" + words.steam_def_anim + "\" is not declared");
        }
    }
    StampGate();
    return read;
}

void CFindStep::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        sprite.m_fAngle = static_cast<float>(sprite.first_angle);
        sprite.visible = true;
        // Makes a finished stone usable again; the flag shuts a sprite out of hovering and
        // clicking.
        sprite.active_factor = false;
        // Image 1 is also the counter's starting value, on which the count in FinishStone rests.
        if (sprite.m_vImages[TSpriteStates::kStatesList].size() > 1) SetSpriteImage(&sprite, 1);
    }
    m_pStone = nullptr;
    m_pSign = nullptr;
    m_bWrongStone = false;
    m_bSignShown = false;
    m_bSteamOn = false;
    m_bWinStarted = false;
    StopWalkSound();
    m_nPhase = kChoosing;
}

std::optional<std::string> CFindStep::SaveState() {
    // If the game goes on in the middle of a walk, StepWalk finds no sound playing and starts it
    // again.
    StopWalkSound();
    return SetTemplateGame::SaveState();
}

bool CFindStep::LoadState(const char* text) { return ReturnFalseOneArg(text); }

// ---- the rules ----

void CFindStep::TurnWalker(const engVector& target) {
    if (!m_pWalker) return;
    const engVector d = target - m_pWalker->position;
    // The quarter turn makes angle 0 belong to the direction (0, -10); a target at (10, 0) from
    // the walker gives about 1.57.
    float angle = std::atan2(d.y, d.x) + kFindStepPi / 2;
    WrapAngle(angle);
    m_pWalker->m_fAngle = angle;
}

// Judges the chosen stone, marks it used and brings out its sign. Only a stone of the right kind
// moves the counter, and only the counter can solve the game, so without that sprite right stones
// are just marked done.
void CFindStep::FinishStone() {
    if (!m_pStone) return;
    if (m_pStone->paint == words.max_count) {
        if (TSpriteStates* counter = GetSpriteById(kCounterId)) {
            const int next = counter->m_nImage + 1;
            // Past the last image the number still goes up without a picture change, so the count
            // does not depend on how many images the counter has.
            if (static_cast<size_t>(next) < counter->m_vImages[TSpriteStates::kStatesList].size())
                SetSpriteImage(counter, next);
            else
                counter->m_nImage = next;
            // The counter starts at 1, so with "gun_default_strings" 3 the right stones bring it
            // to 2, 3 and 4, and the third one solves.
            if (counter->m_nImage > words.gun_default_strings) m_nPhase = kSolved;
        }
    } else {
        m_bWrongStone = true;
    }
    m_pStone->active_factor = true;
    if (m_pStone->m_vImages[TSpriteStates::kStatesList].size() >= 4) SetSpriteImage(m_pStone, kDoneImage);
    if (m_pSign) {
        m_pSign->position = m_pSign->need_position;
        m_fTimer = 0;
        m_bSignShown = true;
    }
}

void CFindStep::HideSigns() {
    // All signs are parked, not just the current one, because StepWalk ends a sign's display
    // without moving it back.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kSignMutex) sprite.position = sprite.m_vStartPosition;
    m_pSign = nullptr;
}

// Also true when the description has no clue sprites at all.
bool CFindStep::NoClueLeft() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kClueMutex && sprite.visible) return false;
    return true;
}

// ---- the frame ----

void CFindStep::ClickStone(TSpriteStates& stone) {
    // A stone of kind 5 looks for the sprite with id 205. Having no sign is allowed; FinishStone
    // then shows none.
    m_pSign = GetSpriteById(stone.paint + kSignOffset);
    if (m_pSign) {
        m_pSign->need_position = stone.need_position;
        m_pSign->paint = stone.paint;
    }
    m_pStone = &stone;
    // The walker must exist here; Update checks that before it passes on a click.
    m_pWalker->need_position = stone.position + m_pWalker->particle_fx_delta;
    TurnWalker(m_pWalker->need_position);
    m_nPhase = kWalking;
}

void CFindStep::ClickClue(TSpriteStates& clue) {
    // A clue does something only while a stone is chosen and not yet finished; otherwise it stays
    // visible and is not used up.
    if (!m_pStone || m_pStone->active_factor) return;
    KeepDataSoundPlaying(m_pStone->press_sound, "m_pActiveSpt->m_srPressSound.c_str()");
    clue.visible = false;
    m_bSteamOn = false;
    // The order matters: the clue is hidden before the clues are counted, and the stone is
    // finished first because that can solve the game, which rules out a failure. One wrong stone
    // since the last reset is enough to fail once the clues are gone.
    FinishStone();
    if (NoClueLeft() && m_nPhase != kSolved && m_bWrongStone) {
        m_nPhase = kFailed;
        m_fTimer = 0;
    }
}

void CFindStep::StepWalk(float dt) {
    ISoundService* sound = GetMediaServices().sound;
    // The sound is played without looping, so it is started again whenever the last one has ended
    // during the walk.
    if (sound && !m_pWalker->move_sound.empty() && !(m_WalkSound && sound->IsPlaying(m_WalkSound.get())))
        m_WalkSound = sound->Play(m_pWalker->move_sound, false, "m_pWalker->m_srMoveSound.c_str()");
    m_bSignShown = false;
    m_bSteamOn = false;
    // mend (D): the game waits on the walk; with no "speed", or one below 0, it would never end.
    if (!MoveTowardsOrLand(m_pWalker->position, m_pWalker->need_position, m_pWalker->speed, dt, "the walker (\"speed\")"))
        return;
    StopWalkSound();
    m_nPhase = kChoosing;
    // A good stone is finished on landing and needs no clue; on any other the game returns to
    // choosing with the stone unfinished, waiting for a clue.
    if (m_pStone && m_pStone->accept_good_state) {
        FinishStone();
        return;
    }
    m_bSteamOn = true;
    if (IParticleService* particles = FindStepParticles(); particles && m_nSteamParticle >= 0) {
        // The emitter has been started before, so it is stopped first to let the steam begin anew
        // at each landing.
        particles->StopEmitter(m_nSteamParticle, true);
        particles->StartEmitter(m_nSteamParticle);
    }
}

void CFindStep::StepWin(float dt) {
    IParticleService* particles = FindStepParticles();
    // The flag allows a single attempt. If the effect is not declared the id stays below 0, and
    // the check at the end completes the game in the same frame.
    if (m_nWinParticle < 0 && particles && !words.fire_anim.empty() && !m_bWinStarted) {
        m_bWinStarted = true;
        m_nWinParticle = particles->CreateEmitter(words.fire_anim);
        if (m_nWinParticle >= 0) {
            particles->StartEmitter(m_nWinParticle);
            particles->SetEmitterPosition(m_nWinParticle, words.fire_position.x, words.fire_position.y, true);
        }
    }
    if (particles && m_nWinParticle >= 0) particles->UpdateEmitter(m_nWinParticle, dt);
    KeepDataSoundPlaying(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    if (m_nWinParticle < 0 || !particles || !particles->IsWorking(m_nWinParticle)) {
        FindStepShowToolbar(true);
        completeFlag = true;
    }
}

void CFindStep::Update(float dt) {
    if (ModalDialogStops()) return;
    // Repeated each frame, so a toolbar shown from elsewhere disappears again.
    if (CBaseGui* panel = GetToolbarPanel(); panel && panel->IsVisible()) panel->SetVisible(false);
    if (!InputGateOpen()) return;
    LocationHost& host = GetLocationHost();
    const bool click = host.KeyWentDown(kFindStepLeftButton);
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hit = FindVisibleSpriteAt(pointer);
    if (hit && !hit->active_factor) {
        SetCursorFromSprite(hit);
        // Only images below 2 are changed, so a finished stone keeps its image 3.
        if (hit->m_nImage < 2 && hit->id != kCounterId) SetSpriteImage(hit, 2);
    }
    if (m_pHoverSprite && m_pHoverSprite != hit && m_pHoverSprite->m_nImage < 3 && m_pHoverSprite->id != kCounterId)
        SetSpriteImage(m_pHoverSprite, 1);
    m_pHoverSprite = hit;
    if (m_bSignShown) {
        m_fTimer += dt;
        // With "pause_time" 2 the sign goes after two seconds, or at a click once 0.2 seconds have
        // passed. That click is not used up: the switch below can still choose a stone with it.
        if (m_fTimer > words.pause_time || (m_fTimer > kSignLeastSeconds && click)) {
            m_bSignShown = false;
            HideSigns();
        }
    }
    if (IParticleService* particles = FindStepParticles(); m_bSteamOn && particles && m_nSteamParticle >= 0)
        particles->UpdateEmitter(m_nSteamParticle, dt);
    switch (m_nPhase) {
        case kChoosing:
            if (click && hit && !hit->active_factor && m_pWalker) {
                if (hit->mutex == kStoneMutex)
                    ClickStone(*hit);
                else if (hit->mutex == kClueMutex)
                    ClickClue(*hit);
            }
            break;
        case kWalking:
            if (m_pWalker) StepWalk(dt);
            break;
        case kSolved: StepWin(dt); break;
        case kFailed:
            m_fTimer += dt;
            // With limits of 1 and 5, a click restarts the game after one second, and after five
            // it restarts without a click.
            if ((m_fTimer > words.min_time_limit && click) || m_fTimer > words.max_time_limit) Reset();
            break;
        default: break;
    }
    StepHintButton();
}

void CFindStep::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        // Slot 0 is the picture that gets drawn, which is why the pictures to choose from are
        // numbered from 1.
        if (images.empty() || !sprite.visible || !images[0]) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    }
    IParticleService* particles = FindStepParticles();
    if (!particles) return;
    // The effects are drawn after all sprites and so lie on top of them.
    if (m_nWinParticle >= 0 && particles->IsWorking(m_nWinParticle)) particles->RenderEmitter(m_nWinParticle);
    if (m_bSteamOn && m_nSteamParticle >= 0 && particles->IsWorking(m_nSteamParticle)) particles->RenderEmitter(m_nSteamParticle);
}
