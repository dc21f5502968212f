/*
 * Lets water run from source sprites through sections whose settings the player swaps, until the
 * indicators are wet. StartFlow turns a sprite's setting into a particle emitter and schedules the
 * sprites downstream in m_Flows; Update steps that schedule, which calls StartFlow for those that
 * fall due. StopFlow follows the same links and hands the old emitter to m_Flows to die out. An
 * emitter handle of 0 or more marks a sprite that carries water. Both methods put indicators into
 * m_FadingSprites, where StepFades moves the cross-fades and detects the solution. A new "brush"
 * must be set before StartFlow, which reads it.
 */
#include "minigames/set_h/WaterFlow.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "flow/HintButton.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {

IParticleService* WaterFlowParticles() { return GetMediaServices().particles; }

// Clamped first, since converting a float that the integer type cannot hold is undefined. Alpha 51
// gives 0x33FFFFFF, white at a fifth of full opacity.
uint32_t WaterFlowColour(float alpha) {
    return (static_cast<uint32_t>(std::clamp(alpha, 0.0f, 255.0f)) << 24) | 0x00FFFFFFu;
}

}  // namespace

CWaterFlow::~CWaterFlow() {
    SetHintButtonState(0);
    DestroyRecordParticleEmitters(*this);
    m_Flows.DestroyDying(WaterFlowParticles());
    m_Flows.Clear();
    m_FadingSprites.clear();
}

bool CWaterFlow::Init() { return TemplateGameInit(*this); }

bool CWaterFlow::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CWaterFlow::InitFromDescription(const std::string& fileName) {
    // A second set-up (a restore) reads the sprites again: the flows of the old ones go first.
    DestroyRecordParticleEmitters(*this);
    m_Flows.DestroyDying(GetMediaServices().particles);
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_Flows.Clear();
    // The fades and the two pointers below refer to sprite records that the read has just
    // replaced. They are emptied before the loop, because StartFlow may already add an indicator
    // of the new set.
    m_FadingSprites.clear();
    m_pHoverSprite = m_pSelectedSpt1 = nullptr;
    m_vStartSettings.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.drawAlpha2 = 0.0f;
        // Kept in sprite order, since Reset finds a start setting by index. LoadState leaves the
        // list alone, so a reset after a restore goes back to the description's settings.
        m_vStartSettings.push_back(sprite.brush);
        ShowSetting(sprite);
        if (sprite.mutex == kSourceMutex) StartFlow(&sprite);
    }
    m_iState = kPlaying;
    StampGate();
    return read;
}

void CWaterFlow::Reset() {
    for (size_t i = 0; i < words.Sprites_Desc_States.size(); ++i) {
        TSpriteStates& sprite = words.Sprites_Desc_States[i];
        sprite.drawAlpha2 = 0.0f;
        if (i < m_vStartSettings.size()) sprite.brush = m_vStartSettings[i];
        ShowSetting(sprite);
        StopFlow(&sprite);
        if (sprite.mutex == kSourceMutex) StartFlow(&sprite);
    }
    // A piece selected before the reset stays selected (and highlighted): the next click swaps with it.
    m_iState = kPlaying;
}

// An indicator's "brush" is itself the image number, while any other sprite shows image 1 of its
// setting. The "brush" must therefore be final before this call.
void CWaterFlow::ShowSetting(TSpriteStates& sprite) {
    SetRowImage(&sprite, sprite.mutex == kIndicatorMutex ? sprite.brush : kImageNormal);
}

// ---- the flows ----

TSpriteStates* CWaterFlow::IndicatorOf(const TSpriteStates& sprite) {
    // The point holds two plain numbers: with 2,31 a flow of setting 2 wets the sprite of id 31.
    return GetSpriteById(static_cast<int>(Finite(sprite.need_position.y)));
}

void CWaterFlow::StartFlow(TSpriteStates* sprite) {
    if (!sprite) return;
    const int setting = sprite->brush;
    // Settings count from 1 and the list from 0, so setting 2 reads Animations[1]. The checks come
    // before StopFlow, so an unusable setting leaves a running flow alone.
    if (setting < 1 || static_cast<size_t>(setting) > sprite->Animations.size()) return;
    const std::vector<std::string> look = FlowEntryFields(sprite->Animations[static_cast<size_t>(setting) - 1]);
    if (look.empty()) return;
    // The old emitter has to go to the dying list before its handle is overwritten. This also
    // stops the flows downstream, which come back through the schedule.
    StopFlow(sprite);
    IParticleService* particles = WaterFlowParticles();
    if (particles) sprite->particleFxEmitter = particles->CreateEmitter(look[0]);
    if (particles && sprite->particleFxEmitter >= 0) {
        sprite->particle_fx_delta = sprite->position + m_vFieldOrigin +
                                    engVector{static_cast<float>(FlowEntryInt(look[1])), static_cast<float>(FlowEntryInt(look[2]))};
        particles->SetEmitterPosition(sprite->particleFxEmitter, sprite->particle_fx_delta.x, sprite->particle_fx_delta.y, true);
        particles->StartEmitter(sprite->particleFxEmitter);
        particles->UpdateEmitter(sprite->particleFxEmitter, 0.0f);
        // Only a flow that runs passes the water on.
        for (size_t i = 0; i < sprite->strings.size() && i < kMostListItems; ++i) {
            const std::vector<std::string> entry = FlowEntryFields(sprite->strings[i]);
            // With setting 2, the entry "2|14|0.5" schedules sprite 14 in half a second and
            // "1|9|0.5" is passed over.
            if (entry.empty() || FlowEntryInt(entry[0]) != setting) continue;
            m_Flows.Add(sprite, Finite(NumberOf(entry[2])), FlowEntryInt(entry[1]));
        }
    }
    if (static_cast<float>(setting) != Finite(sprite->need_position.x)) return;
    if (TSpriteStates* indicator = IndicatorOf(*sprite)) {
        PlayDataSoundOnce(indicator->move_sound, "pSwapSpt->m_srMoveSound.c_str()");
        SetRowImage(indicator, kImageWet);
        // An indicator still fading is in the set already; it stays there once and keeps its
        // present alpha.
        m_FadingSprites.insert(indicator);
    }
}

void CWaterFlow::StopFlow(TSpriteStates* sprite) {
    // A sprite without an emitter ends the recursion here, which also makes a second stop
    // harmless.
    if (!sprite || sprite->particleFxEmitter < 0) return;
    if (IParticleService* particles = WaterFlowParticles()) particles->StopEmitter(sprite->particleFxEmitter, false);
    m_Flows.AddDying(sprite, sprite->particleFxEmitter);
    // The handle is dropped before the walk below, so that sprites naming each other stop once.
    sprite->particleFxEmitter = -1;
    if (TSpriteStates* indicator = IndicatorOf(*sprite); indicator && indicator->m_nImage == kImageWet) {
        PlayDataSoundOnce(indicator->press_sound, "pSwapSpt->m_srPressSound.c_str()");
        SetRowImage(indicator, kImageDry);
        m_FadingSprites.insert(indicator);
    }
    // Entries of every setting are followed, not just the current one: SwapWith has already
    // changed "brush" when StartFlow calls this, so the setting that started the flows downstream
    // is no longer known.
    for (size_t i = 0; i < sprite->strings.size() && i < kMostListItems; ++i) {
        const std::vector<std::string> entry = FlowEntryFields(sprite->strings[i]);
        if (entry.empty()) continue;
        StopFlow(GetSpriteById(FlowEntryInt(entry[1])));
    }
}

// ---- the frame ----

void CWaterFlow::SwapWith(TSpriteStates& section) {
    if (!m_pSelectedSpt1) {
        m_pSelectedSpt1 = &section;
        KeepDataSoundPlaying(section.press_sound, "m_pSelectedSpt1->m_srPressSound.c_str()");
        return;
    }
    TSpriteStates& first = *m_pSelectedSpt1;
    // The swap comes before the images and the restarts, as both depend on the new settings.
    std::swap(first.brush, section.brush);
    KeepDataSoundPlaying(first.move_sound, "m_pSelectedSpt1->m_srMoveSound.c_str()");
    SetRowImage(&first, kImageNormal);
    SetRowImage(&section, kImageNormal);
    // Each of the two that carries water starts again, the selected one first: a piece swapped with
    // itself starts twice.
    if (first.particleFxEmitter >= 0) StartFlow(&first);
    // Tested after the first restart on purpose: that restart may have stopped this section as
    // part of its downstream, and then the section waits for its scheduled start.
    if (section.particleFxEmitter >= 0) StartFlow(&section);
    m_pSelectedSpt1 = nullptr;
}

// Only images below 2 turn to the hover image and only those below 3 go back to normal, so the
// pointer passing over a wet indicator (image 3) does not dry it.
void CWaterFlow::StepHover(TSpriteStates* hovered) {
    if (hovered && hovered->mutex != 0 && hovered->m_nImage < kImageHover) SetRowImage(hovered, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImageWet)
        SetRowImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hovered;
}

void CWaterFlow::StepEmitters(float dt) {
    IParticleService* particles = WaterFlowParticles();
    if (!particles) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.particleFxEmitter < 0) continue;
        particles->UpdateEmitter(sprite.particleFxEmitter, dt);
        // Sections and sources loop their particle. Any other sprite's effect may run out, but its
        // handle stays, so it still counts as carrying water.
        const bool restarts = sprite.mutex == kSectionMutex || sprite.mutex == kSourceMutex;
        if (!restarts || particles->IsWorking(sprite.particleFxEmitter)) continue;
        particles->StartEmitter(sprite.particleFxEmitter);
        particles->SetEmitterPosition(sprite.particleFxEmitter, sprite.particle_fx_delta.x, sprite.particle_fx_delta.y, true);
    }
    m_Flows.StepDying(*particles, dt);
}

// A fade runs from 0 to 255 at 500 a second, about 0.51 seconds. Its alpha then returns to 0,
// ready for the next fade.
bool CWaterFlow::StepFades(float dt) {
    bool ended = false;
    for (auto it = m_FadingSprites.begin(); it != m_FadingSprites.end();) {
        TSpriteStates& sprite = **it;
        sprite.drawAlpha2 = Finite(sprite.drawAlpha2);
        if (ApproachValueLinear(sprite.drawAlpha2, 255.0f, kFadeSpeed, dt)) {
            ++it;
            continue;
        }
        sprite.drawAlpha2 = 0.0f;
        it = m_FadingSprites.erase(it);
        ended = true;
    }
    // An indicator has the wet image from the start of its fade, so the images count only once the
    // set is empty. With two indicators, the first to finish gives false while the other still
    // fades.
    if (!ended || !m_FadingSprites.empty()) return false;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kIndicatorMutex && sprite.m_nImage != kImageWet) return false;
    return true;
}

void CWaterFlow::Update(float dt) {
    if (!ModalDialogStops()) {
        // Without a dialog, a closed gate ends the whole frame, so delays, emitters and fades wait
        // too.
        if (!InputGateOpen()) return;
        const TemplatePointer pointer = ReadTemplatePointer();
        // (N): the pointer as it is.
        TSpriteStates* hovered = PickSpriteAt(pointer.at);
        SetCursorFromSprite(hovered);
        KeepDataSoundPlaying(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
        StepHover(hovered);
        if (m_iState == kSolved) {
            // The solved state is set at the end of a frame, so completion is reported in a later
            // one, once no dialog stops the game.
            completeFlag = true;
        } else if (m_iState == kPlaying) {
            if (pointer.pressed && hovered && hovered->mutex == kSectionMutex) SwapWith(*hovered);
            // Set again in each playing frame, because StepHover puts the normal image back when
            // the pointer leaves the selected section.
            if (m_pSelectedSpt1) SetRowImage(m_pSelectedSpt1, kImageHover);
        }
    }
    // The delays, emitters and fades run also under a dialog.
    m_Flows.Step(dt, [this](int id) { StartFlow(GetSpriteById(id)); });
    StepEmitters(dt);
    if (StepFades(dt)) m_iState = kSolved;
    StepHintButton();
}

void CWaterFlow::Render() {
    const uint32_t colour = DrawColour();
    const auto alpha = static_cast<unsigned char>(colour >> 24);
    IParticleService* particles = WaterFlowParticles();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        const engVector at = m_vFieldOrigin + sprite.position;
        if (!images.empty() && !IsFading(&sprite)) {
            RenderSprite(images.front(), at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        } else if (!images.empty()) {
            // The look it leaves fades out under the look it takes; the game's alpha does not apply.
            const float a = sprite.drawAlpha2;
            // The list's front is the look drawn outside a fade; the numbered looks are read by
            // their own index. At alpha 51 a sprite turning wet draws images[1] at 204 and
            // images[3] at 51.
            const size_t from = sprite.m_nImage == kImageWet ? kImageDry : kImageWet;
            const size_t to = sprite.m_nImage == kImageWet ? kImageWet : kImageDry;
            const uint32_t fading = WaterFlowColour(255.0f - a), coming = WaterFlowColour(a);
            if (from < images.size()) RenderSprite(images[from], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &fading);
            if (to < images.size()) RenderSprite(images[to], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &coming);
        }
        if (!particles) continue;
        // Drawn right after its own sprite, so water lies over that sprite and under the later
        // ones.
        if (sprite.particleFxEmitter >= 0) particles->RenderEmitterCapped(sprite.particleFxEmitter, alpha);
        m_Flows.RenderDying(*particles, &sprite, alpha);
    }
}

// ---- state ----

std::optional<std::string> CWaterFlow::SaveState() {
    // Running flows and wet indicators are not stored; LoadState lets them build up again from the
    // sources.
    TSerializeIntArray state;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) state.int_array.push_back(sprite.brush);
    return SaveObjectToXmlString(state, "Serialize");
}

bool CWaterFlow::LoadState(const char* text) {
    if (!LoadSpriteInts(text, words.Sprites_Desc_States, [](TSpriteStates& sprite, int brush) { sprite.brush = brush; }))
        return false;
    // All settings are in place before the first source starts, so flows read restored values. A
    // text that fails to load returns above, before any image or flow is touched.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        ShowSetting(sprite);
        if (sprite.mutex == kSourceMutex) StartFlow(&sprite);
    }
    return true;
}
