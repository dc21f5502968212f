/*
 * Carries water through pipes that the player turns, until each target sprite has a flow. A click
 * goes through TurnPipe to RestartFeedOf, which runs the feeder's flow again; StartFlow makes the
 * emitter and schedules the sprites downstream in m_Flows, and Update steps that schedule back
 * into StartFlow. StopFlow takes down a flow with those it feeds and cancels its pending starts.
 * The emitter handle in each sprite record is the shared state: 0 or more means water, and
 * EveryTargetCarriesAFlow reads the solution from it.
 */
#include "minigames/set_h/WaterFlow2.h"

#include <climits>
#include <cstddef>
#include <cstdint>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/StateRecords.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {

IParticleService* WaterFlow2Particles() { return GetMediaServices().particles; }

// Sprites of these two kinds loop their particle. Another sprite's effect may run out, but its
// handle stays, so a target of that kind still counts as carrying a flow.
bool WaterFlow2Restarts(const TSpriteStates& sprite) {
    return sprite.mutex == CWaterFlow2::kSourceMutex || sprite.mutex == CWaterFlow2::kPipeMutex;
}

}  // namespace

CWaterFlow2::~CWaterFlow2() {
    SetHintButtonState(0);
    DestroyRecordParticleEmitters(*this);
    m_Flows.DestroyDying(WaterFlow2Particles());
    m_Flows.Clear();
    m_AmbientSound.reset();
}

bool CWaterFlow2::Init() { return TemplateGameInit(*this); }

bool CWaterFlow2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CWaterFlow2::InitFromDescription(const std::string& fileName) {
    // A second set-up (a restore) reads the sprites again: the flows of the old ones go first.
    DestroyRecordParticleEmitters(*this);
    m_Flows.DestroyDying(GetMediaServices().particles);
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The schedule refers to sprites of the old set, so it is emptied after the read and before
    // the sources below add their first entries.
    m_Flows.Clear();
    m_pHoverSprite = nullptr;
    m_vStartOrientations.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) m_vStartOrientations.push_back(sprite.brush);
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kSourceMutex) StartFlow(&sprite);
    m_iState = kPlaying;
    StampGate();
    return read;
}

void CWaterFlow2::Reset() {
    for (size_t i = 0; i < words.Sprites_Desc_States.size(); ++i) {
        TSpriteStates& sprite = words.Sprites_Desc_States[i];
        // The orientation goes back first, because the image and the flow started below depend on
        // it.
        if (i < m_vStartOrientations.size()) sprite.brush = m_vStartOrientations[i];
        SetSpriteImageIndex(&sprite, kImageNormal);
        // Called for dry sprites as well, since it also cancels their pending starts. It has to
        // precede StartFlow, whose new entries it would otherwise cancel.
        StopFlow(&sprite);
        if (sprite.mutex == kSourceMutex) StartFlow(&sprite);
    }
    m_iState = kPlaying;
}

// ---- the flows ----

int CWaterFlow2::OrientationOf(TSpriteStates& sprite) {
    // One step only: the named sprite's own "brush" is taken and its "need_state" is not followed.
    // A sprite with "need_state" 7 flows by orientation 3 when sprite 7 has "brush" 3; an id that
    // finds no sprite falls back to its own "brush".
    if (sprite.need_state != 0)
        if (const TSpriteStates* decides = GetSpriteById(sprite.need_state)) return decides->brush;
    return sprite.brush;
}

void CWaterFlow2::StartFlow(TSpriteStates* sprite) {
    if (!sprite) return;
    const int orientation = OrientationOf(*sprite);
    // Orientations count from 1, so orientation 2 reads Animations[1]. An orientation out of range
    // returns before StopFlow and leaves a running flow as it is.
    if (orientation < 1 || static_cast<size_t>(orientation) > sprite->Animations.size()) return;
    const std::vector<std::string> look = FlowEntryFields(sprite->Animations[static_cast<size_t>(orientation) - 1]);
    if (look.empty()) return;
    // Clears the old emitter and the old pending starts, so a restart does not leave two sets of
    // delays behind.
    StopFlow(sprite);
    if (IParticleService* particles = WaterFlow2Particles()) {
        sprite->particleFxEmitter = particles->CreateEmitter(look[0]);
        if (sprite->particleFxEmitter >= 0) {
            // Measured from the field origin alone, without the sprite's position. The sum is
            // stored because StepEmitters sets it again at each restart.
            sprite->particle_fx_delta = m_vFieldOrigin + engVector{static_cast<float>(FlowEntryInt(look[1])),
                                                                   static_cast<float>(FlowEntryInt(look[2]))};
            particles->SetEmitterPosition(sprite->particleFxEmitter, sprite->particle_fx_delta.x,
                                          sprite->particle_fx_delta.y, true);
            particles->StartEmitter(sprite->particleFxEmitter);
            particles->UpdateEmitter(sprite->particleFxEmitter, 0.0f);
        }
    }
    // Scheduled whether or not the particle was made.
    for (size_t i = 0; i < sprite->strings.size() && i < kMostListItems; ++i) {
        const std::vector<std::string> entry = FlowEntryFields(sprite->strings[i]);
        // At orientation 2 the entry "2|14|0.5" starts sprite 14 after half a second, while
        // "1|9|0.5" is skipped.
        if (entry.empty() || FlowEntryInt(entry[0]) != orientation) continue;
        m_Flows.Add(sprite, Finite(NumberOf(entry[2])), FlowEntryInt(entry[1]));
    }
}

void CWaterFlow2::StopFlow(TSpriteStates* sprite) {
    if (!sprite) return;
    IParticleService* particles = WaterFlow2Particles();
    if (sprite->particleFxEmitter >= 0 && particles) {
        particles->StopEmitter(sprite->particleFxEmitter, false);
        m_Flows.AddDying(sprite, sprite->particleFxEmitter);
        // The handle is dropped before the walk below, so that sprites naming each other stop once.
        sprite->particleFxEmitter = -1;
        // Entries of all orientations are followed, because TurnPipe has changed "brush" before
        // the feeder restarts and the orientation that opened the old flows may be gone.
        for (size_t i = 0; i < sprite->strings.size() && i < kMostListItems; ++i) {
            const std::vector<std::string> entry = FlowEntryFields(sprite->strings[i]);
            if (entry.empty()) continue;
            TSpriteStates* downstream = GetSpriteById(FlowEntryInt(entry[1]));
            if (downstream && downstream->particleFxEmitter >= 0) StopFlow(downstream);
        }
    }
    // Outside the emitter test, since StartFlow schedules starts even when no emitter was made.
    m_Flows.Cancel(sprite);
}

// With a dry feeder nothing runs now; the new orientation counts when a flow starts later. If
// feeder 5 names pipe 7 in its "need_state" and pipe 7 names feeder 5, turning the pipe restarts
// the feeder with the pipe's new orientation.
void CWaterFlow2::RestartFeedOf(TSpriteStates& pipe) {
    TSpriteStates* feeder = GetSpriteById(pipe.need_state);
    if (feeder && feeder->particleFxEmitter >= 0) StartFlow(feeder);
}

// A target whose flow is only scheduled does not count yet. Without any target the result is true.
bool CWaterFlow2::EveryTargetCarriesAFlow() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.need_angle == 1 && sprite.particleFxEmitter < 0) return false;
    return true;
}

// ---- the frame ----

void CWaterFlow2::TurnPipe(TSpriteStates& pipe) {
    // With "max_height" 4 the orientation goes 1, 2, 3, 4, 1. The INT_MAX test keeps the addition
    // from overflowing.
    const bool below = Finite(pipe.max_height) > static_cast<float>(pipe.brush) && pipe.brush < INT_MAX;
    pipe.brush = below ? pipe.brush + 1 : 1;
    // Follows the change of "brush", on which the picture depends. StepHover gives the hover image
    // back in the next frame if the pointer is still there.
    SetSpriteImageIndex(&pipe, kImageNormal);
    KeepDataSoundPlaying(pipe.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    RestartFeedOf(pipe);
}

void CWaterFlow2::StepHover(TSpriteStates* hovered) {
    if (hovered && hovered->mutex != 0 && hovered->m_nImage < kImageHover) SetSpriteImageIndex(hovered, kImageHover);
    // The sprite the pointer left goes back to normal unless it shows image 3 or higher.
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImagePressed)
        SetSpriteImageIndex(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hovered;
}

void CWaterFlow2::StepEmitters(float dt) {
    IParticleService* particles = WaterFlow2Particles();
    if (!particles) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.particleFxEmitter < 0) continue;
        particles->UpdateEmitter(sprite.particleFxEmitter, dt);
        if (!WaterFlow2Restarts(sprite) || particles->IsWorking(sprite.particleFxEmitter)) continue;
        particles->StartEmitter(sprite.particleFxEmitter);
        particles->SetEmitterPosition(sprite.particleFxEmitter, sprite.particle_fx_delta.x, sprite.particle_fx_delta.y, true);
    }
    m_Flows.StepDying(*particles, dt);
}

void CWaterFlow2::KeepAmbientSound() {
    ISoundService* sounds = GetMediaServices().sound;
    if (!sounds || words.user_sound1.empty()) return;
    // Called frame after frame, so a sound still playing must be left alone or copies would pile
    // up. The handle is kept for this test and for StopAmbientSound.
    if (m_AmbientSound && sounds->IsPlaying(m_AmbientSound.get())) return;
    m_AmbientSound = sounds->Play(words.user_sound1, false, "");
}

void CWaterFlow2::StopAmbientSound() {
    if (ISoundService* sounds = GetMediaServices().sound; sounds && m_AmbientSound) sounds->Stop(m_AmbientSound.get());
}

void CWaterFlow2::Update(float dt) {
    if (!ModalDialogStops()) {
        if (!InputGateOpen()) return;
        const TemplatePointer pointer = ReadTemplatePointer();
        TSpriteStates* hovered = PickSpriteAt(pointer.at);
        SetCursorFromSprite(hovered);
        KeepAmbientSound();
        StepHover(hovered);
        // Turns count only while playing, so a click after the solution cannot change the pipes.
        if (m_iState == kPlaying && pointer.pressed && hovered && hovered->mutex == kPipeMutex) TurnPipe(*hovered);
        if (m_iState == kSolved) {
            StopAmbientSound();
            completeFlag = true;
        }
    }
    // The delays and emitters run also under a dialog.
    m_Flows.Step(dt, [this](int id) { StartFlow(GetSpriteById(id)); });
    StepEmitters(dt);
    // Checked after the schedule, so a flow started in this frame counts at once. The state stays
    // solved until a reset or a new set-up; completion is reported from a later frame.
    if (EveryTargetCarriesAFlow()) m_iState = kSolved;
    StepHintButton();
}

void CWaterFlow2::Render() {
    const uint32_t colour = DrawColour();
    const auto alpha = static_cast<unsigned char>(colour >> 24);
    IParticleService* particles = WaterFlow2Particles();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.m_vImages[TSpriteStates::kStatesList].empty()) {
            const engVector at = m_vFieldOrigin + sprite.position;
            RenderSprite(sprite.m_vImages[TSpriteStates::kStatesList].front(), at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f,
                         &colour);
        }
        if (!particles) continue;
        // Drawn with its own sprite, so the water covers that sprite but lies under those later in
        // the list.
        if (sprite.particleFxEmitter >= 0) particles->RenderEmitterCapped(sprite.particleFxEmitter, alpha);
        m_Flows.RenderDying(*particles, &sprite, alpha);
    }
}

// ---- state ----

std::optional<std::string> CWaterFlow2::SaveState() {
    // If play goes on after the save, KeepAmbientSound starts the sound again.
    StopAmbientSound();
    TSerializeIntArray state;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) state.int_array.push_back(sprite.brush);
    return SaveObjectToXmlString(state, "Serialize");
}

bool CWaterFlow2::LoadState(const char* text) {
    return LoadSpriteInts(text, words.Sprites_Desc_States, [this](TSpriteStates& sprite, int brush) {
        // Set before the image, which is chosen by orientation. Flows started from here on read
        // the restored value.
        sprite.brush = brush;
        SetSpriteImageIndex(&sprite, kImageNormal);
    });
}
