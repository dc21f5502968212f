/*
 * Runs steam through a network of pipes and valves that refer to each other by sprite id, with
 * accept_good_state marking what holds steam. Fill and Drain spread a change along the network and
 * note the pipes touched in m_vFilled and m_vDrained; UpdatePuffs turns those lists into puffs and
 * raises the stage when a target pipe is reached. A click in Update turns a valve of the current
 * stage, routes it and then either pauses before the next stage or plays on. The lists are cleared
 * before a turn, since UpdatePuffs reads them whole and would count an old target again.
 */
#include "minigames/set_g/SteamControl2.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "xml/XmlFiles.h"

namespace {
bool SteamControl2Listed(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
}  // namespace

CSteamControl_2::CSteamControl_2() = default;

CSteamControl_2::~CSteamControl_2() {
    SetHintButtonState(0);
    DestroyPuffs();
    if (m_Hiss)
        if (ISoundService* sound = GetMediaServices().sound) sound->Stop(m_Hiss.get());
    m_Hiss.reset();
}

// Emitters are released through the service, but the ids are forgotten even when there is no
// service, so a later call cannot release them twice.
void CSteamControl_2::DestroyPuffs() {
    IParticleService* particles = GetMediaServices().particles;
    if (particles) {
        if (m_nTargetPuff != -1) particles->DestroyEmitter(m_nTargetPuff);
        for (Puff& puff : m_vPuffs)
            if (puff.emitter != -1) particles->DestroyEmitter(puff.emitter);
    }
    m_nTargetPuff = -1;
    m_vPuffs.clear();
}

void CSteamControl_2::StartHiss() {
    ISoundService* sound = GetMediaServices().sound;
    if (!sound || words.user_sound1.empty()) return;
    // Called from Init and again on the first update; a hiss that is still playing is left alone
    // rather than started over.
    if (m_Hiss && sound->IsPlaying(m_Hiss.get())) return;
    m_Hiss = sound->Play(words.user_sound1, true, "");
}

bool CSteamControl_2::Init() {
    TemplateGameInit(*this);
    StartHiss();
    return true;
}

bool CSteamControl_2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CSteamControl_2::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // Emitters from an earlier read go first, as the puff list is about to be filled again.
    DestroyPuffs();
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Kept by list place, so that Reset can put back the steam the description started with.
    m_vStartFilled.assign(sprites.size(), false);
    IParticleService* particles = GetMediaServices().particles;
    for (size_t i = 0; i < sprites.size(); ++i) {
        TSpriteStates& sprite = sprites[i];
        if (IsFlowing(sprite)) m_vStartFilled[i] = sprite.accept_good_state;
        if (sprite.mutex != kPipeMutex) continue;
        Puff puff;
        puff.pipeId = sprite.id;
        puff.active = sprite.accept_good_state;
        if (particles && !sprite.movie.empty()) {
            puff.emitter = particles->CreateEmitter(sprite.movie);
            if (puff.emitter != -1) {
                // mend: a pipe's puff stands on the pipe where it is drawn, at the field origin plus its
                // place; as written (its place alone) it would puff one origin away from its pipe.
                const engVector at = m_vFieldOrigin + sprite.position;
                particles->SetEmitterPosition(puff.emitter, at.x, at.y, true);
                particles->StartEmitter(puff.emitter);
            }
        }
        // A pipe without a movie or emitter is still listed: UpdatePuffs finds reached targets by
        // walking this list, so a missing entry would mean a stage never counted.
        m_vPuffs.push_back(puff);
    }
    // The old pointer referred to a sprite from before the read.
    m_pHoverSprite = nullptr;
    m_bStarted = false;
    StampGate();
    RefreshPairs();
    ResetValves();
    return read;
}

// The bounds are exclusive: 1205 belongs to stage 2, while 1100, 1200 and 1300 belong to none and
// give 0. Ids from 1301 up are all stage 3.
int CSteamControl_2::ValveStage(int id) {
    if (id > 1100 && id < 1200) return 1;
    if (id > 1200 && id < 1300) return 2;
    if (id > 1300) return 3;
    return 0;
}

void CSteamControl_2::SetValveImage(TSpriteStates* sprite, int n) {
    // A valve has a block of images for each position: with sequence 2, position 3 and look 2 the
    // image is 2 + (3 - 1) * 2 = 6.
    if (sprite && sprite->mutex == kValveMutex)
        SetSpriteImage(sprite, n + (sprite->brush - 1) * sprite->sequence);
    else
        SetSpriteImage(sprite, n);
    // The plain look number is kept here, not the image worked out above, because the hover tests
    // in Update compare it with 2 whatever the valve's position.
    if (sprite) sprite->m_nImage = n;
}

void CSteamControl_2::ResetValves() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kValveMutex) {
            sprite.brush = 1;
            SetValveImage(&sprite, 1);
        }
}

void CSteamControl_2::ShowStage() { SetSpriteImage(GetSpriteById(kCounterId), m_nStage); }

void CSteamControl_2::Fill(TSpriteStates* sprite) {
    // A sprite that already has steam ends the walk. As the flag is set before going on, a ring of
    // pipes does not recurse for ever.
    if (!sprite || sprite->accept_good_state) return;
    sprite->accept_good_state = true;
    int brushThree = 0;
    // Counts the steam-holding sprites whose brush is 3, whatever their mutex. The sound is asked
    // for when this fill finds the count at 4, 8 or 12, and is not started over itself.
    for (const TSpriteStates& other : words.Sprites_Desc_States) brushThree += other.accept_good_state && other.brush == 3;
    if ((brushThree == 4 || brushThree == 8 || brushThree == 12) && !words.sound_win.empty()) {
        ISoundService* sound = GetMediaServices().sound;
        if (sound && !sound->IsPlayingName(words.sound_win))
            PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    }
    if (sprite->mutex == kPipeMutex) {
        m_vFilled.push_back(sprite->id);
        // A pipe's paint is the id of the sprite it leads to; the walk stops where no such sprite
        // exists.
        Fill(GetSpriteById(sprite->paint));
    } else if (sprite->mutex == kValveMutex) {
        RouteValve(*sprite);
    }
}

void CSteamControl_2::Drain(TSpriteStates* sprite) {
    // The flag is cleared before moving on, which ends the walk in a ring. A valve passes the
    // drain to its first two outlets by recursion and to the third by going round this loop.
    while (sprite && sprite->accept_good_state) {
        sprite->accept_good_state = false;
        if (sprite->mutex == kPipeMutex) {
            m_vDrained.push_back(sprite->id);
            Drain(GetSpriteById(sprite->paint));
            return;
        }
        if (sprite->mutex != kValveMutex) return;
        Drain(GetSpriteById(sprite->first_angle));
        Drain(GetSpriteById(sprite->need_angle));
        sprite = GetSpriteById(sprite->need_delta_first_angle);
    }
}

// Opens one outlet and shuts the others according to the valve's position. It does not ask whether
// the valve itself has steam; Fill and AfterRoute see to that before calling.
void CSteamControl_2::RouteValve(TSpriteStates& valve) {
    const int a = valve.first_angle, b = valve.need_angle, c = valve.need_delta_first_angle;
    int open = a;
    std::vector<int> shut = {b, c};
    const int position = valve.brush;
    if (words.CheckButtonNeed) {
        if (position == 2) open = b, shut = {a, c};
        else if (position == 3) open = c, shut = {a, b};
        else if (position == 5) open = a, shut = {b, c};
        else open = 0, shut = {a, b, c};  // 1, 4 and any other: closed
    } else {
        if (position == 2) open = b, shut = {a, c};
        else if (position == 3) open = c, shut = {a, b};
    }
    // The connection named in angles is neither drained nor filled from here. With outlets 11, 12,
    // 13, angles 11 and position 2, only 13 is drained and then 12 filled. Draining comes first so
    // that a pipe shared by a shut and an open outlet ends up with steam.
    for (const int id : shut)
        if (id != valve.angles) Drain(GetSpriteById(id));
    if (open != 0 && open != valve.angles) Fill(GetSpriteById(open));
}

bool CSteamControl_2::IsTarget(int pipeId) {
    const TSpriteStates* targets = GetSpriteById(kTargetsId);
    return targets && SteamControl2Listed(targets->vector_int, pipeId);
}

bool CSteamControl_2::UpdatePuffs() {
    bool reached = false;
    IParticleService* particles = GetMediaServices().particles;
    // The stage goes up for a target on the filled list at each call, so calling this twice on the
    // same list counts it twice.
    for (Puff& puff : m_vPuffs) {
        if (SteamControl2Listed(m_vFilled, puff.pipeId)) {
            puff.active = true;
            if (IsTarget(puff.pipeId)) {
                if (particles) {
                    if (m_nTargetPuff != -1) particles->DestroyEmitter(m_nTargetPuff);
                    const TSpriteStates* pipe = GetSpriteById(puff.pipeId);
                    if (pipe && !pipe->movie2.empty()) {
                        m_nTargetPuff = particles->CreateEmitter(pipe->movie2);
                        if (m_nTargetPuff != -1) {
                            particles->StartEmitter(m_nTargetPuff);
                            // mend: on the target pipe where it is drawn, as the pipes' puffs.
                            const engVector at = m_vFieldOrigin + pipe->position;
                            particles->SetEmitterPosition(m_nTargetPuff, at.x, at.y);
                        }
                    }
                }
                ++m_nStage;
                reached = true;
            }
        }
        if (SteamControl2Listed(m_vDrained, puff.pipeId)) puff.active = false;
    }
    return reached;
}

// Returns true when the game is won. Otherwise it makes sure that the current stage's source has
// steam; for stage 2 that is sprite 2 * 100 + 1 = 201. A source already filled is left alone and
// the lists stay as they are.
bool CSteamControl_2::NextStage() {
    if (words.type_no_demo) {
        const TSpriteStates* end = GetSpriteById(words.max_count);
        if (end && end->accept_good_state) return true;
    }
    if (m_nStage > kLastStage) return true;
    TSpriteStates* source = GetSpriteById(m_nStage * 100 + 1);
    if (source && !source->accept_good_state) {
        m_vFilled.clear();
        m_vDrained.clear();
        Fill(source);
        UpdatePuffs();
    }
    return false;
}

void CSteamControl_2::RefreshPairs() {
    const TSpriteStates* pairs = GetSpriteById(kPairsId);
    if (!pairs) return;
    const std::vector<int> list = pairs->vector_int;
    // The list is read in twos, a pipe id and then the sprite shown while that pipe has steam: 5,
    // 60, 7, 61 ties 60 to 5 and 61 to 7. An odd last entry is ignored, and an unknown pipe hides
    // its partner.
    for (size_t i = 0; i + 1 < list.size(); i += 2) {
        const TSpriteStates* pipe = GetSpriteById(list[i]);
        if (TSpriteStates* shown = GetSpriteById(list[i + 1])) shown->visible = pipe && pipe->accept_good_state;
    }
}

void CSteamControl_2::Reset() {
    m_vFilled.clear();
    m_vDrained.clear();
    ResetValves();
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = 0; i < sprites.size(); ++i) {
        if (!IsFlowing(sprites[i])) continue;
        const bool filled = i < m_vStartFilled.size() && m_vStartFilled[i];
        // The flags are set directly, not through Fill or Drain, so that the starting picture
        // comes back exactly and no steam is passed along here.
        sprites[i].accept_good_state = filled;
        (filled ? m_vFilled : m_vDrained).push_back(sprites[i].id);
    }
    m_nStage = 1;
    ShowStage();
    UpdatePuffs();
    m_nPhase = kPlaying;
    // The next update lets the first stage's source flow again, as at the start: without it the
    // reset field would stay without steam and the game could not be finished.
    m_bStarted = false;
}

void CSteamControl_2::AdvanceValve(TSpriteStates& valve) {
    // For a valve, paint is the number of positions: with 4 it goes 1, 2, 3, 4 and back to 1. With
    // paint 0 it stays at 1.
    valve.brush = valve.brush >= valve.paint ? 1 : valve.brush + 1;
    // Catches a negative position, which a loaded state could bring in: -5 would step to -4 and is
    // lifted to 1.
    if (valve.brush < 1) valve.brush = 1;
}

void CSteamControl_2::AfterRoute(TSpriteStates& valve) {
    // A dry valve has turned but moves no steam; its new position takes effect when Fill reaches
    // it later.
    if (!valve.accept_good_state) return;
    RouteValve(valve);
    if (UpdatePuffs())
        m_nPhase = kPause;
    else if (words.type_no_demo)
        m_nPhase = NextStage() ? kSolved : kPlaying;
}

void CSteamControl_2::Update(float dt) {
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    // Under a dialog nothing happens, the hint button included.
    if (ModalDialogStops()) return;
    if (!m_bStarted) {
        m_bStarted = true;
        StartHiss();
        // The first flow waits for an update, so positions loaded after the description was read
        // already steer it.
        if (TSpriteStates* source = GetSpriteById(words.gun_default_strings)) {
            Fill(source);
            UpdatePuffs();
            RefreshPairs();
        }
    }
    if (!InputGateOpen()) return;
    if (IParticleService* particles = GetMediaServices().particles) {
        for (const Puff& puff : m_vPuffs)
            if (puff.active && puff.emitter != -1) particles->UpdateEmitter(puff.emitter, dt);
        if (m_nTargetPuff != -1 && particles->IsWorking(m_nTargetPuff)) particles->UpdateEmitter(m_nTargetPuff, dt);
    }
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* pointed = FindVisibleSpriteAt(pointer.at);
    const bool turnable = pointed && pointed->mutex == kValveMutex && ValveStage(pointed->id) == m_nStage;
    if (turnable) {
        SetCursorFromSprite(pointed);
        if (pointed->m_nImage < 2) SetValveImage(pointed, 2);
    }
    // Gives a valve the pointer has left its normal look again.
    if (m_pHoverSprite && m_pHoverSprite != pointed && m_pHoverSprite->m_nImage <= 2) SetValveImage(m_pHoverSprite, 1);
    m_pHoverSprite = turnable ? pointed : nullptr;
    switch (m_nPhase) {
        case kPlaying: {
            if (!pointer.pressed || !pointed || ValveStage(pointed->id) != m_nStage) break;
            AdvanceValve(*pointed);
            PlayDataSound(pointed->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            SetValveImage(pointed, 2);
            m_vFilled.clear();
            m_vDrained.clear();
            // The pause is measured from this turn; kPause adds to the timer without clearing it.
            m_fTimer = 0.0f;
            TSpriteStates* partner =
                pointed->need_state != 0 && pointed->need_state != pointed->id ? GetSpriteById(pointed->need_state) : nullptr;
            // Both valves are turned before either is routed, so steam running from the first into
            // its partner already meets the partner's new position.
            if (partner) {
                AdvanceValve(*partner);
                SetValveImage(partner, 2);
            }
            AfterRoute(*pointed);
            // The partner is routed only while the turn reached no target (a mend): its puff update
            // would count the target pipe still on the filled list once more, a stage for nothing.
            if (partner && m_nPhase == kPlaying) AfterRoute(*partner);
            RefreshPairs();
            break;
        }
        case kSolved: completeFlag = true; break;
        case kPause:
            m_fTimer += dt;
            // The counter changes only after the pause, although the stage was raised when the
            // target was reached. NextStage then lets the new stage's source flow or reports the
            // win.
            if (m_fTimer > Finite(words.pause_time)) {
                ShowStage();
                m_nPhase = NextStage() ? kSolved : kPlaying;
                RefreshPairs();
            }
            break;
        default: break;
    }
    StepHintButton();
}

void CSteamControl_2::Render() {
    IParticleService* particles = GetMediaServices().particles;
    RenderSpriteImagesThen(*this, [&](const TSpriteStates& sprite) {
        if (!particles || (sprite.id != kCounterId && sprite.id != kTargetsId)) return;
        for (const Puff& puff : m_vPuffs) {
            if (!puff.active || puff.emitter == -1 || !particles->IsWorking(puff.emitter)) continue;
            // The puff whose pipe id is the counter's goes with the counter sprite, the others
            // with the targets sprite. Those two sprites' places in the list thus set the drawing
            // order, and without the targets sprite the other puffs are not drawn.
            if ((puff.pipeId == kCounterId) == (sprite.id == kCounterId)) particles->RenderEmitter(puff.emitter);
        }
    });
    if (particles && m_nTargetPuff != -1 && particles->IsWorking(m_nTargetPuff)) particles->RenderEmitter(m_nTargetPuff);
}

std::optional<std::string> CSteamControl_2::SaveState() {
    TSerializeIntArray state;
    if (words.CheckButtonNeed)
        for (const TSpriteStates& sprite : words.Sprites_Desc_States) state.int_array.push_back(sprite.brush);
    return SaveObjectToXmlString(state, "Serialize");
}

bool CSteamControl_2::LoadState(const char* text) {
    TSerializeIntArray state;
    if (!words.CheckButtonNeed || !ReadSavedState(state, text)) return false;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Stops at the shorter of the two lists; sprites beyond the saved numbers keep their brush.
    for (size_t i = 0; i < sprites.size() && i < state.int_array.size(); ++i) sprites[i].brush = state.int_array[i];
    // The images come after the positions, since a valve's image is worked out from its brush.
    for (TSpriteStates& sprite : sprites) SetValveImage(&sprite, 1);
    return true;
}
