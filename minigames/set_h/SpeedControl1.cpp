/*
 * Runs a puzzle in which lever settings decide which bars fill once a button is pressed. A lever's
 * setting is its brush, a bar's level is its min_height, and the bars chosen at the press are kept
 * as pointers into words.Sprites_Desc_States until the next choice or set-up. Update steps the
 * states: setting leads to running, and when a bar that accepts the good state is full, EndRun
 * turns the run into solved or lost. A loss plays out its particle effects and goes back to
 * setting with empty bars.
 */
#include "minigames/set_h/SpeedControl1.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_h/FlowSchedule.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {

IParticleService* SpeedControlParticles() { return GetMediaServices().particles; }

// A negative id means that no emitter has been created, so such ids are passed over here and in
// the rest of the code.
void SpeedControlStopSoftly(IParticleService* particles, int emitter) {
    if (particles && emitter >= 0) particles->StopEmitter(emitter, false);
}

}  // namespace

// Emitters are held as plain ids, so they are destroyed by hand, and only when there is still a
// particle service to ask.
CSpeedControl_1::~CSpeedControl_1() {
    SetHintButtonState(0);
    IParticleService* particles = SpeedControlParticles();
    if (particles) {
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.particleFxHighlightEmitter >= 0) particles->DestroyEmitter(sprite.particleFxHighlightEmitter);
        if (m_iFireEmitter >= 0) particles->DestroyEmitter(m_iFireEmitter);
    }
    DestroyRecordParticleEmitters(*this);
    m_AmbientSound.reset();
    m_RunSound.reset();
    m_ActiveBars.clear();
}

bool CSpeedControl_1::Init() { return TemplateGameInit(*this); }

bool CSpeedControl_1::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// Emitter ids live in the sprites, so the old emitters must be destroyed before the read replaces
// those sprites and their ids.
bool CSpeedControl_1::InitFromDescription(const std::string& fileName) {
    // A second set-up (a restore) reads the sprites again: what points at the old ones goes first.
    m_ActiveBars.clear();
    if (IParticleService* particles = SpeedControlParticles())
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.particleFxHighlightEmitter >= 0) particles->DestroyEmitter(sprite.particleFxHighlightEmitter);
    DestroyRecordParticleEmitters(*this);
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_vStartPositions.clear();
    // Holds the starting brush of each sprite, not a place. Reset pairs the values by index, so
    // one is stored for every sprite, lever or not.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) m_vStartPositions.push_back(sprite.brush);
    IParticleService* particles = SpeedControlParticles();
    // The fire emitter belongs to the game and not to a sprite: a second set-up keeps the one
    // already running.
    if (m_iFireEmitter < 0 && particles && !words.fire_anim.empty()) {
        m_iFireEmitter = particles->CreateEmitter(words.fire_anim);
        if (m_iFireEmitter >= 0) {
            particles->StartEmitter(m_iFireEmitter);
            particles->SetEmitterPosition(m_iFireEmitter, Finite(words.fire_position.x), Finite(words.fire_position.y), true);
        }
    }
    m_pHoverSprite = nullptr;
    m_iState = kSetting;
    StampGate();
    return read;
}

// Puts the levers back to their starting settings and empties the bars, so a run under way is
// given up without a result.
void CSpeedControl_1::Reset() {
    for (size_t i = 0; i < words.Sprites_Desc_States.size(); ++i) {
        TSpriteStates& sprite = words.Sprites_Desc_States[i];
        if (i < m_vStartPositions.size()) sprite.brush = m_vStartPositions[i];
        SetSpriteImageIndexMutex50(&sprite, kImageNormal);
    }
    m_iState = kSetting;
    EmptyBars();
}

// ---- the rules ----

// (N): the pointer goes to the hit test as it is.
TSpriteStates* CSpeedControl_1::FindLeverSpriteAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Goes from the last sprite to the first. Render draws in list order, so the sprite drawn on
    // top is the one hit.
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        if (sprite.mutex == 0) continue;
        // Outside kSetting the search ends at the first lever it meets, before any hit test. The
        // button can therefore be found during a run only if it comes after every lever in the
        // list.
        if (m_iState != kSetting && sprite.mutex == kLeverMutex) return nullptr;
        if (HitTestSprite(point, &sprite, nullptr)) return &sprite;
    }
    return nullptr;
}

// Picks the bars for one run. "need_position" is read as a lever's id and the setting it must
// have: (4,2) takes the bar only while sprite 4 has brush 2. A bar whose lever does not exist is
// taken in every run.
void CSpeedControl_1::CollectActiveBars() {
    m_ActiveBars.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kBarMutex) continue;
        const TSpriteStates* lever = GetSpriteById(static_cast<int>(Finite(sprite.need_position.x)));
        if (!lever || static_cast<float>(lever->brush) == Finite(sprite.need_position.y)) m_ActiveBars.push_back(&sprite);
    }
}

// Ends the effects but keeps the emitter ids, so EndRun can start the same emitters again instead
// of creating new ones.
void CSpeedControl_1::EmptyBars() {
    IParticleService* particles = SpeedControlParticles();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kBarMutex) sprite.min_height = 0.0f;
        SpeedControlStopSoftly(particles, sprite.particleFxEmitter);
        SpeedControlStopSoftly(particles, sprite.particleFxHighlightEmitter);
    }
}

// Tells whether a bar's turn to fill has come: an empty "neighbors" lets it fill at once,
// otherwise one full sprite from the list is enough. "3 | 5" is read as ids 3 and 5, and the bar
// waits until either is full.
bool CSpeedControl_1::MayFill(const TSpriteStates& bar) {
    std::string text = bar.neighbors;
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; }), text.end());
    if (text.empty()) return true;
    std::string field;
    // Runs one step past the end, so the last id is handled like those followed by a separator.
    // Empty fields, as in "3||5", are skipped.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '|') {
            field += text[i];
            continue;
        }
        if (!field.empty())
            if (const TSpriteStates* other = GetSpriteById(FlowEntryInt(field)); other && other->min_height == kFull) return true;
        field.clear();
    }
    return false;
}

// ---- the frame ----

void CSpeedControl_1::KeepPlaying(SoundChannelHandle& channel, const std::string& name, const char* label) {
    // The sound is played without looping and started again once it has ended, so it lasts only as
    // long as this is called each frame.
    ISoundService* sounds = GetMediaServices().sound;
    if (!sounds || name.empty()) return;
    if (channel && sounds->IsPlaying(channel.get())) return;
    channel = sounds->Play(name, false, label);
}

// The handle is kept. KeepPlaying asks whether it is still playing, so a stopped sound can be
// started again later.
void CSpeedControl_1::StopSound(SoundChannelHandle& channel) {
    if (ISoundService* sounds = GetMediaServices().sound; sounds && channel) sounds->Stop(channel.get());
}

void CSpeedControl_1::ShowHidden(bool shown) {
    if (TSpriteStates* hidden = FindSpriteByMutex(kHiddenMutex)) hidden->visible = shown;
}

void CSpeedControl_1::Press(TSpriteStates& pressed) {
    if (pressed.mutex == kLeverMutex) {
        // The setting goes up by one and starts again at 1 after the highest: with "max_height" 3
        // the presses give 1, 2, 3, 1.
        const bool below = static_cast<float>(pressed.brush) < Finite(pressed.max_height);
        pressed.brush = below ? pressed.brush + 1 : 1;
        SetSpriteImageIndexMutex50(&pressed, kImageHover);
        PlayDataSoundOnce(pressed.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    } else if (pressed.mutex == kButtonMutex) {
        ShowHidden(false);
        // Chosen once, at the press. Levers cannot be moved during the run, so the choice matches
        // their settings to its end.
        CollectActiveBars();
        PlayDataSoundOnce(pressed.press_sound, "pSpriteTest->m_srPressSound.c_str()");
        SetSpriteImageIndexMutex50(&pressed, kImagePressed);
        m_iState = kRunning;
    }
}

// Judges the run by the active bars. One stopped between empty and full loses it, while an
// untouched bar at 0 does no harm: levels of full, 0 and full solve the game, but full and half
// full do not.
void CSpeedControl_1::EndRun() {
    IParticleService* particles = SpeedControlParticles();
    bool partly = false;
    for (TSpriteStates* bar : m_ActiveBars) {
        const float level = bar->min_height;
        int* emitter = nullptr;
        const std::string* name = nullptr;
        if (level > 0.0f && level < kFull) {
            // Set before the particle service is looked at, so the outcome is the same when no
            // effects can be shown.
            partly = true;
            emitter = &bar->particleFxEmitter;
            name = &bar->particle_fx;
        } else if (level == kFull) {
            emitter = &bar->particleFxHighlightEmitter;
            name = &bar->particle_fx_highlight;
        }
        if (!emitter || !particles) continue;
        // An emitter is created the first time it is needed and its id stored in the sprite, so
        // later runs reuse it.
        if (*emitter < 0 && !name->empty()) *emitter = particles->CreateEmitter(*name);
        if (*emitter >= 0) particles->StartEmitter(*emitter);
    }
    if (TSpriteStates* button = FindSpriteByMutex(kButtonMutex)) SetSpriteImageIndexMutex50(button, kImageNormal);
    m_fLeakTime = 0.0f;
    m_iState = partly ? kLost : kSolved;
}

// The way back to setting, both after a loss and when the button breaks off a run. Lever settings
// are kept, so the player goes on from the last try.
void CSpeedControl_1::StopRun() {
    StopSound(m_RunSound);
    m_iState = kSetting;
    EmptyBars();
}

void CSpeedControl_1::StepRun(float dt) {
    KeepPlaying(m_RunSound, words.user_sound2, "m_Description.m_srUserSound2.c_str()");
    bool ends = false;
    // Levels change in list order, so a bar that becomes full here can release a neighbour later
    // in the list within the same frame.
    for (TSpriteStates* bar : m_ActiveBars) {
        if (bar->min_height == kFull || !MayFill(*bar)) continue;
        bar->min_height = Finite(bar->min_height);
        // A "speed" below 0 slows the fill (below -20 the bar empties), as the rate says.
        ApproachValueLinear(bar->min_height, kFull, Finite(bar->speed) + kBaseFillSpeed, dt);
        // Only noted here, so that the bars after this one still get their step before EndRun
        // compares the levels. A run in which no such bar fills goes on until the button stops it.
        if (bar->min_height == kFull && bar->accept_good_state) ends = true;
    }
    if (ends) EndRun();
}

// Holds the loss on screen while any sprite's emitter is working, but no longer than
// kMostLeakSeconds, so an endless effect cannot block the game. Without a particle service it ends
// on the first step.
void CSpeedControl_1::StepLost(float dt) {
    KeepDataSoundPlaying(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
    m_fLeakTime += dt;
    if (IParticleService* particles = SpeedControlParticles(); particles && m_fLeakTime < kMostLeakSeconds)
        for (const TSpriteStates& sprite : words.Sprites_Desc_States)
            if ((sprite.particleFxEmitter >= 0 && particles->IsWorking(sprite.particleFxEmitter)) ||
                (sprite.particleFxHighlightEmitter >= 0 && particles->IsWorking(sprite.particleFxHighlightEmitter)))
                return;
    StopRun();
}

// Keeps the emitters at their sprites' places. The offsets differ for the two effects, so each
// position is worked out on its own.
void CSpeedControl_1::StepEmitters(float dt) {
    IParticleService* particles = SpeedControlParticles();
    if (!particles) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        const engVector base = sprite.position + m_vFieldOrigin;
        if (sprite.particleFxEmitter >= 0) {
            particles->UpdateEmitter(sprite.particleFxEmitter, dt);
            const engVector at = base + sprite.particle_fx_delta;
            particles->SetEmitterPosition(sprite.particleFxEmitter, at.x, at.y, true);
        }
        if (sprite.particleFxHighlightEmitter >= 0) {
            particles->UpdateEmitter(sprite.particleFxHighlightEmitter, dt);
            const engVector at = base + sprite.particle_fx_highlight_delta;
            particles->SetEmitterPosition(sprite.particleFxHighlightEmitter, at.x, at.y, true);
        }
    }
}

void CSpeedControl_1::Update(float dt) {
    if (!ModalDialogStops()) {
        if (IParticleService* particles = SpeedControlParticles(); particles && m_iFireEmitter >= 0)
            particles->UpdateEmitter(m_iFireEmitter, dt);
        // Placed before the input gate, so the ambient sound and the fire go on while the gate is
        // closed.
        KeepPlaying(m_AmbientSound, words.user_sound1, "");
        if (!InputGateOpen()) return;
        const TemplatePointer pointer = ReadTemplatePointer();
        TSpriteStates* hovered = FindLeverSpriteAt(pointer.at);
        SetCursorFromSprite(hovered);
        if (hovered && hovered->mutex != 0 && hovered->m_nImage < kImageHover) SetSpriteImageIndexMutex50(hovered, kImageHover);
        // Only pictures below kImagePressed are put back, so the button keeps its pressed look
        // during a run when the pointer leaves it.
        if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImagePressed)
            SetSpriteImageIndexMutex50(m_pHoverSprite, kImageNormal);
        m_pHoverSprite = hovered;
        // Kept apart from Press, which is called only in kSetting; this is how the same button
        // stops a run.
        const bool onButton = pointer.pressed && hovered && hovered->mutex == kButtonMutex;
        switch (m_iState) {
            case kSetting:
                if (pointer.pressed && hovered) Press(*hovered);
                break;
            case kRunning:
                StepRun(dt);
                // The button stops a run, also in the frame in which it ended.
                if (onButton) {
                    StopRun();
                    PlayDataSoundOnce(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
                    SetSpriteImageIndexMutex50(hovered, kImageNormal);
                    ShowHidden(true);
                }
                break;
            case kLost: StepLost(dt); break;
            case kSolved:
                // EndRun leaves the run sound playing, so a solved game has to silence it here; a
                // loss does so through StopRun.
                StopSound(m_RunSound);
                StopSound(m_AmbientSound);
                completeFlag = true;
                break;
            default: break;
        }
    }
    StepEmitters(dt);
    StepHintButton();
}

void CSpeedControl_1::Render() {
    const uint32_t colour = DrawColour();
    const auto alpha = static_cast<unsigned char>(colour >> 24);
    IParticleService* particles = SpeedControlParticles();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        // A sprite without pictures is passed over completely, so its emitters are not drawn
        // either.
        if (images.empty()) continue;
        Sprite* image = images.front();
        const engVector at = m_vFieldOrigin + sprite.position;
        // Bars are drawn whatever their visible flag says, since their level already decides how
        // much is seen.
        if (sprite.mutex == kBarMutex && image) {
            // Drawn cut to its fill: the picture's rectangle shortened, then given back.
            const float x = image->texX, y = image->texY, w = image->width, h = image->height;
            const float level = std::clamp(Finite(sprite.min_height), 0.0f, kFull);
            // A picture 200 high at half level is drawn 100 high. Without the restoring call
            // below, the next frame would take 100 as the full height and the bar would shrink
            // further each time.
            image->SetTextureRect(x, y, w, h * level / kFull, true);
            RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
            image->SetTextureRect(x, y, w, h, true);
        } else if (sprite.visible) {
            RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        }
        if (!particles) continue;
        if (sprite.particleFxEmitter >= 0) particles->RenderEmitterCapped(sprite.particleFxEmitter, alpha);
        if (sprite.particleFxHighlightEmitter >= 0) particles->RenderEmitterCapped(sprite.particleFxHighlightEmitter, alpha);
    }
    // Drawn after the loop, so the fire lies over all sprites.
    if (particles && m_iFireEmitter >= 0 && particles->IsWorking(m_iFireEmitter)) particles->RenderEmitter(m_iFireEmitter);
}

// ---- state ----

std::optional<std::string> CSpeedControl_1::SaveState() {
    // Saving also silences both sounds. If the game goes on, KeepPlaying starts them again from
    // Update.
    StopSound(m_AmbientSound);
    StopSound(m_RunSound);
    TSerializeIntArray state;
    // One number per sprite in list order and no ids, so the order of the sprites is part of the
    // saved format. Bar levels and a run under way are not stored.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) state.int_array.push_back(sprite.brush);
    return SaveObjectToXmlString(state, "Serialize");
}

// Puts each saved number back as a sprite's brush and shows the normal picture, so no hover or
// pressed look is left over.
bool CSpeedControl_1::LoadState(const char* text) {
    return LoadSpriteInts(text, words.Sprites_Desc_States, [this](TSpriteStates& sprite, int brush) {
        sprite.brush = brush;
        SetSpriteImageIndexMutex50(&sprite, kImageNormal);
    });
}
