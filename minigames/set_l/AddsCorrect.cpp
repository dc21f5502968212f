/*
 * Runs a game of picking up sprites and dropping them on a vessel, where a run of right drops
 * wins. Each frame Update turns the held button into single presses, steps the particle effects,
 * then the clicks, and last compares the count with the goal. Clicks and effects are two small
 * state machines joined by m_nEffectState: StepClicks judges a drop and writes the answer there,
 * and StepEffects shows it from the next frame on. The wanted sprite is kept as an index, the
 * carried one as a pointer into the same list.
 */
#include "minigames/set_l/AddsCorrect.h"

#include <algorithm>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Random.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/TemplateBodies.h"

namespace {
constexpr int kAddsCorrectHintOff = 0;
}  // namespace

CAddsCorrect::CAddsCorrect() = default;

// The emitters belong to the particle service and are held here only as numbers, so they have to
// be given back by hand.
CAddsCorrect::~CAddsCorrect() {
    DestroyEmitters();
    SetHintButtonState(kAddsCorrectHintOff);
}

bool CAddsCorrect::Init() { return ReinitFieldGame(*this); }

bool CAddsCorrect::ApplyDescriptionFields(GameStateRecord& record, bool) {
    return ApplyDescriptionFieldsAndComplete(*this, &record);
}

bool CAddsCorrect::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The carried sprite pointed into the list as it was before the read, so the carry is dropped
    // too.
    m_pNeedSpt = nullptr;
    m_nClickState = kClickIdle;
    // Gives back the emitters of an earlier set-up before their numbers are overwritten below. It
    // also leaves every entry at -1, which is what remains when there is no particle service.
    DestroyEmitters();
    if (IParticleService* particles = GetMediaServices().particles) {
        // The order must match kFire, kSteamRest, kSteamRight and kSteamWrong, which index
        // m_aEmitters.
        const std::string* names[kEmitterCount] = {&words.fire_anim, &words.steam_def_anim, &words.steam_right_anim,
                                                   &words.steam_wrong_anim};
        for (int i = 0; i < kEmitterCount; ++i)
            m_aEmitters[i] = names[i]->empty() ? -1 : particles->CreateEmitter(*names[i]);
    }
    m_fEffectTime = Finite(words.steam_time);
    // Has to follow the read, because the draw depends on the length of the new list.
    m_nTarget = DrawTarget();
    return read;
}

void CAddsCorrect::DestroyEmitters() {
    IParticleService* particles = GetMediaServices().particles;
    for (int& emitter : m_aEmitters) {
        if (particles && emitter >= 0) particles->DestroyEmitter(emitter);
        // Marks the entry as empty, so a second call does not destroy the same emitter twice.
        emitter = -1;
    }
}

// The index is not checked and must be from 0 to kEmitterCount - 1; an entry of -1 is passed over.
void CAddsCorrect::StopEmitter(int which) {
    if (IParticleService* particles = GetMediaServices().particles)
        if (m_aEmitters[which] >= 0) particles->StopEmitter(m_aEmitters[which], false);
}

void CAddsCorrect::StartEmitter(int which) {
    IParticleService* particles = GetMediaServices().particles;
    // A working emitter goes on as it is (a mend: effect state 0 starts emitter 1 in every frame,
    // and every start plays the emitter's sound again, sixty times a second).
    if (particles && m_aEmitters[which] >= 0 && !particles->IsWorking(m_aEmitters[which]))
        particles->StartEmitter(m_aEmitters[which]);
}

// ---- the wanted sprite ----

int CAddsCorrect::DrawTarget() {
    const int count = static_cast<int>(words.Sprites_Desc_States.size());
    if (count == 0) {
        NoteBadData("no sprites: no ingredient is wanted and no drop counts");
        return -1;
    }
    // With three sprites the bounds are 0 and 2. The last target is not excluded, so the same
    // sprite can be wanted twice running.
    return GetRandom().Int(0, count - 1);
}

// Compares addresses, so a second sprite with the same pictures does not count as the wanted one.
// Null and a target of -1 both give false.
bool CAddsCorrect::IsTarget(const TSpriteStates* sprite) const {
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    return sprite && m_nTarget >= 0 && static_cast<size_t>(m_nTarget) < sprites.size() &&
           sprite == &sprites[static_cast<size_t>(m_nTarget)];
}

void CAddsCorrect::NextTarget() {
    ++m_nCorrect;
    m_nTarget = DrawTarget();
}

// A wrong drop also changes the wanted sprite, not just the count: after two right drops and a
// wrong one the count is 0 and a new sprite is asked for.
void CAddsCorrect::RestartCount() {
    m_nCorrect = 0;
    m_nTarget = DrawTarget();
}

// Leaves its answer in m_nClickState instead of returning it, so the caller must set another state
// first and look at it afterwards. Without a vessel picture no drop is registered.
void CAddsCorrect::IsDropOnVessel(const engVector& point) {
    if (m_pMaskBoiler && PictureHit(m_pMaskBoiler, m_vFieldOrigin, point)) m_nClickState = kClickDropped;
}

// ---- the frame ----

void CAddsCorrect::Update(float dt) {
    if (!ModalDialogStops()) {
        LocationHost& host = GetLocationHost();
        const bool held = host.KeyHeld(kLeftButton);
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* hit = HitTestSprite(pointer, nullptr, nullptr);
        SetCursorFromSprite(hit);
        if (IParticleService* particles = GetMediaServices().particles)
            for (int emitter : m_aEmitters)
                if (emitter >= 0) particles->UpdateEmitter(emitter, dt);
        // Comes before the clicks, so an answer given in this frame starts its effect in the next
        // one.
        StepEffects(dt);
        // Only the frame in which the button goes down counts as a press; m_bWasHeld is updated
        // after this call for that reason. A button held for three frames gives one press.
        StepClicks(held && !m_bWasHeld, pointer, hit);
        // Written anew in each frame, so a max_count of 0 completes the game in the first one.
        completeFlag = IsSolved();
        m_bWasHeld = held;
        CTemplateMiniGame::Update(dt);
    }
    StepHintButton();
}

void CAddsCorrect::StepEffects(float dt) {
    switch (m_nEffectState) {
        // Repeated in every resting frame, which is why starting goes through the helper that
        // leaves a working emitter alone.
        case kEffectRest:
            StartEmitter(kSteamRest);
            StopEmitter(kSteamRight);
            StopEmitter(kSteamWrong);
            break;
        case kEffectRight:
        case kEffectWrong: {
            const bool right = m_nEffectState == kEffectRight;
            StopEmitter(kSteamRest);
            StopEmitter(right ? kSteamWrong : kSteamRight);
            // An answer during a running one shows at once, from its beginning.
            if (IParticleService* particles = GetMediaServices().particles)
                if (const int emitter = m_aEmitters[right ? kSteamRight : kSteamWrong]; emitter >= 0)
                    particles->StartEmitter(emitter);
            // The time starts afresh with each answer. With a steam_time of 2 and frames of 0.5,
            // the running state counts 1.5, 1, 0.5, 0 and then gives way to rest; the answer's
            // emitter is stopped one frame later.
            m_fEffectTime = Finite(words.steam_time);
            m_nEffectState = kEffectRunning;
            break;
        }
        case kEffectRunning:
            m_fEffectTime -= dt;
            if (m_fEffectTime <= 0.0f) m_nEffectState = kEffectRest;
            break;
        default: m_nEffectState = kEffectRest; break;
    }
}

void CAddsCorrect::StepClicks(bool pressed, const engVector& pointer, TSpriteStates* hit) {
    // The press that ends the carrying also picks up what lies under it, in the same frame.
    if (m_nClickState == kClickCarrying) {
        m_nCursorKind = -1;
        SetGameCursor(-1);
        if (pressed) {
            // Set before the test, so that a miss leaves the state idle and only a hit on the
            // vessel changes it.
            m_nClickState = kClickIdle;
            IsDropOnVessel(pointer);
            // A miss just lets go of the sprite; the count and the wanted sprite stay as they are.
            if (m_nClickState != kClickDropped) m_pNeedSpt = nullptr;
        }
    }
    // The dropped state lasts only within this call: it is set just above and used up here.
    if (m_nClickState == kClickDropped) {
        m_nClickState = kClickIdle;
        TSpriteStates* dropped = m_pNeedSpt;
        // Must be tested before NextTarget or RestartCount, since both replace m_nTarget.
        if (IsTarget(dropped)) {
            m_nEffectState = kEffectRight;
            PlayDataSound(dropped->user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
            NextTarget();
        } else {
            m_nEffectState = kEffectWrong;
            if (dropped) PlayDataSound(dropped->user_sound2, "pSpriteTest->m_srUserSound2.c_str()");
            RestartCount();
        }
        m_pNeedSpt = nullptr;
    }
    if (m_nClickState == kClickIdle && pressed) {
        // Null when the press met no sprite, and then nothing is carried.
        m_pNeedSpt = hit;
        if (m_pNeedSpt) m_nClickState = kClickCarrying;
    }
}

// ---- drawing ----

void CAddsCorrect::Render() {
    CFieldMiniGame::Render();
    const uint32_t colour = DrawColour();
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // The range check also covers the -1 of an empty list.
    if (m_nTarget >= 0 && static_cast<size_t>(m_nTarget) < sprites.size())
        if (Sprite* icon = sprites[static_cast<size_t>(m_nTarget)].m_pIconSprite) {
            const engVector at = sprites[static_cast<size_t>(m_nTarget)].icon_position + m_vFieldOrigin;
            RenderSprite(icon, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
        }
    if (IParticleService* particles = GetMediaServices().particles) {
        const engVector fire = words.fire_position + m_vFieldOrigin;
        const engVector steam = words.steam_position + m_vFieldOrigin;
        for (int i = 0; i < kEmitterCount; ++i) {
            if (m_aEmitters[i] < 0) continue;
            // The fire has its own point; the three steam emitters share the other.
            const engVector& at = i == kFire ? fire : steam;
            particles->SetEmitterPosition(m_aEmitters[i], at.x, at.y, true);
            particles->RenderEmitter(m_aEmitters[i]);
        }
    }
    CTemplateMiniGame::Render();
    // Drawn last, so it lies above the rest. The pointer is already in screen coordinates, so no
    // field origin is added.
    if (m_nClickState == kClickCarrying && m_pNeedSpt && m_pNeedSpt->m_pDropSprite) {
        engVector pointer;
        GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
        RenderSprite(m_pNeedSpt->m_pDropSprite, pointer.x, pointer.y, 0.0f, 1.0f, 1.0f, &colour);
    }
}

void CAddsCorrect::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.position = sprite.m_vStartPosition;
    m_nClickState = kClickIdle;
    m_pNeedSpt = nullptr;
    // The resting steam comes back by itself, as StepEffects starts it again once the effect state
    // is at rest.
    for (int i = 0; i < kEmitterCount; ++i) StopEmitter(i);
}
