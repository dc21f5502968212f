/*
 * Runs a puzzle on the sprite records of the description, where each record's accept_good_state
 * flag is the shared state: clicks and links change it, drawing shows effects by it, and the
 * solved test and the saved text read it. Set-up reads the records, resets them and creates their
 * emitters. Each frame then advances the emitters, finds the sprite under the pointer, updates its
 * image and handles a click. Emitter handles live inside the records, so they must be destroyed
 * before the list is read again.
 */
#include "minigames/set_c/ParticlesSwitch.h"

#include <algorithm>
#include <cmath>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/MiniGameDescription.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kParticlesSwitchHintOff = 0;

// The sprite's shown image (place 0 of its "States"), or null.
Sprite* ParticlesSwitchShownImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}
}  // namespace

CParticlesSwitch::CParticlesSwitch() = default;

// The records hold emitters only as integer handles, so dropping the list would not end them; they
// are handed back to the particle service here.
CParticlesSwitch::~CParticlesSwitch() {
    SetHintButtonState(kParticlesSwitchHintOff);
    DestroyEmitters();
}

bool CParticlesSwitch::Init() { return TemplateGameInit(*this); }

bool CParticlesSwitch::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CParticlesSwitch::InitFromDescription(const std::string& fileName) {
    // A second set-up (a restore) reads the sprite list anew: the emitters of the old list go first.
    DestroyEmitters();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The pointer leads into the list just read anew, so it is dropped before a later StepHover
    // could follow it.
    m_pHoverSprite = nullptr;
    Reset();
    CreateEmitters();
    StampGate();
    return read;
}

void CParticlesSwitch::CreateEmitters() {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // A handle of -1 means no emitter; the other loops test for 0 or above before using one.
        sprite.particleFxEmitter = sprite.particle_fx.empty() ? -1 : particles->CreateEmitter(sprite.particle_fx);
        if (sprite.particleFxEmitter < 0) continue;
        particles->StartEmitter(sprite.particleFxEmitter);
        // Unlike the sprite images in Render, the effect's place gets no field origin added.
        const engVector at{Finite(sprite.particle_fx_delta.x), Finite(sprite.particle_fx_delta.y)};
        particles->SetEmitterPosition(sprite.particleFxEmitter, at.x, at.y, true);
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.particleFxEmitter >= 0) particles->UpdateEmitter(sprite.particleFxEmitter, kEffectWarmUp);
}

void CParticlesSwitch::DestroyEmitters() {
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (particles && sprite.particleFxEmitter >= 0) particles->DestroyEmitter(sprite.particleFxEmitter);
        // Clearing the handle makes a second call harmless, as when set-up runs and the destructor
        // follows.
        sprite.particleFxEmitter = -1;
    }
}

// Leaves the emitters running: only flags, images and the phase go back. Scenery gets its flag set
// too, so its effect, if it has one, is shown.
void CParticlesSwitch::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.accept_good_state = true;
        SetSpriteImage(&sprite, kImageNormal);
    }
    m_iState = kPlaying;
}

// ---- the frame ----

void CParticlesSwitch::Update(float dt) {
    // Emitters advance before the input wait is tested and also while their switch is off, so an
    // effect turned on again appears in mid-run.
    if (IParticleService* particles = GetMediaServices().particles)
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.particleFxEmitter >= 0) particles->UpdateEmitter(sprite.particleFxEmitter, dt);
    // Strictly more than the wait: at exactly 500 ms input is still ignored.
    if (!InputAllowed(kInputWaitMs + 1)) return;
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hovered = PickSpriteAt(pointer);
    if (hovered) SetCursorFromSprite(hovered);
    const bool click = host.KeyWentDown(kLeftButton);
    StepHover(hovered);
    switch (m_iState) {
        case kPlaying:
            StepClick(hovered, click);
            // Tested each playing frame, not just after a click, so restored flags that are all
            // off also solve the game. completeFlag follows on the next frame that gets this far.
            m_iState = AnySwitchOn() ? kPlaying : kSolved;
            break;
        case kSolved: completeFlag = true; break;
        default: break;
    }
}

// An image numbered 3 or above is changed neither on entering nor on leaving. The stored pointer
// is replaced last, because the second test needs the sprite of the frame before.
void CParticlesSwitch::StepHover(TSpriteStates* hovered) {
    if (hovered && hovered->mutex != 0 && hovered->m_nImage < kImageHover) SetSpriteImage(hovered, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImageKept)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hovered;
}

void CParticlesSwitch::StepClick(TSpriteStates* hovered, bool click) {
    if (!click || !hovered || hovered->mutex != kSwitchMutex) return;
    PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    // The switch turns over before its links run, so a link to its own id acts on the new flag:
    // under CheckButtonNeed, on becomes off and then on again.
    hovered->accept_good_state = !hovered->accept_good_state;
    ApplyLinks(hovered->Points);
}

// Links act one after another, so repeats matter: when setting, the last link to an id wins; when
// turning over, two links to the same id cancel out.
void CParticlesSwitch::ApplyLinks(const std::vector<engVector>& links) {
    const size_t count = std::min(links.size(), kMostListItems);
    if (count < links.size()) NoteBadData("a switch has more than 4096 links; the rest are passed over");
    for (size_t i = 0; i < count; ++i) {
        const engVector& link = links[i];
        // Tested before the cast, since converting NaN, infinity or a value outside int's range is
        // undefined. An x of 7.9 names id 7.
        if (!std::isfinite(link.x) || std::fabs(link.x) > kLargestNumber) {
            NoteBadData("a switch's link names no sprite id the game takes");
            continue;
        }
        TSpriteStates* target = GetSpriteById(static_cast<int>(link.x));
        if (!target) continue;
        // The target's mutex is not looked at: a link can also show or hide the effect of a sprite
        // that is no switch, without counting towards the solution.
        target->accept_good_state = words.CheckButtonNeed ? !target->accept_good_state : link.y != 0.0f;
    }
}

bool CParticlesSwitch::AnySwitchOn() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kSwitchMutex && sprite.accept_good_state) return true;
    return false;
}

// ---- drawing ----

void CParticlesSwitch::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (Sprite* image = ParticlesSwitchShownImage(sprite)) {
            const engVector at = m_vFieldOrigin + sprite.position;
            RenderSprite(image, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
        }
    // A second pass, so that effects lie over all the sprite images.
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.particleFxEmitter >= 0 && sprite.accept_good_state) particles->RenderEmitter(sprite.particleFxEmitter);
}

// ---- state ----

std::optional<std::string> CParticlesSwitch::SaveState() { return SaveSpriteGoodFlags(words.Sprites_Desc_States); }

// Passes on only the record list, so m_iState stays as it is and the next playing frame judges the
// restored flags.
bool CParticlesSwitch::LoadState(const char* text) { return LoadSpriteGoodFlags(text, words.Sprites_Desc_States); }
