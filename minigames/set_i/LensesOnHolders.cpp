/*
 * Keeps a small state machine that Update steps once its input gate has opened. Choose collects
 * two picks and gives each the other's place as its target, then StepSwap glides both until they
 * arrive and decides between solved and a new choice. A holder's m_fScale is derived from where
 * records lie, so UpdateHolders follows set-up, Reset, a finished swap and a loaded state. The
 * hover and swap pointers point into words.Sprites_Desc_States and are valid only until that list
 * is read again.
 */
#include "minigames/set_i/LensesOnHolders.h"

#include <algorithm>

#include "core/MediaServices.h"
#include "data/MiniGameDescription.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kLensesHintOff = 0;
constexpr float kLensesDegree = 3.1415927f / 180.0f;

// The limit is exclusive: 201 is the first holder and 200 is not one.
bool LensesIsHolder(const TSpriteStates& sprite) { return sprite.mutex > 200; }
}  // namespace

CLenses::CLenses() = default;

CLenses::~CLenses() {
    SetHintButtonState(kLensesHintOff);
    DestroyRecordParticleEmitters(*this);
}

bool CLenses::Init() { return TemplateGameInit(*this); }

bool CLenses::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

void CLenses::MakeEmitters() {
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // With no particle service or no effect name a record is passed over; a negative handle
        // from CreateEmitter means there is nothing to start or place.
        if (!particles || sprite.particle_fx.empty()) continue;
        sprite.particleFxEmitter = particles->CreateEmitter(sprite.particle_fx);
        if (sprite.particleFxEmitter < 0) continue;
        particles->StartEmitter(sprite.particleFxEmitter);
        const engVector at =
            m_vFieldOrigin + AbsolutePosition(words.Sprites_Desc_States, sprite) + sprite.particle_fx_delta;
        particles->SetEmitterPosition(sprite.particleFxEmitter, at.x, at.y);
    }
}

bool CLenses::InitFromDescription(const std::string& fileName) {
    // This has to come before the read, because the emitter handles are kept in the records which
    // the read replaces.
    DestroyRecordParticleEmitters(*this);
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: pointers into the old one go.
    m_pOverSprite = m_pSwapObject1 = m_pSwapObject2 = nullptr;
    m_nGameState = kChoosing;
    // The description gives degrees and m_fAngle holds radians: a "rotate" of 90 becomes about
    // 1.5708. Records of mutex 0 keep the angle they have.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != 0) sprite.m_fAngle = Finite(sprite.rotate) * kLensesDegree;
    MakeEmitters();
    if (words.coeff_swap == 0.0f) words.coeff_swap = 1.0f;
    UpdateHolders();
    StampGate();
    return read;
}

void CLenses::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        // Places go back before UpdateHolders runs below, since it finds a holder's lens by
        // position. The list itself stays, so m_pOverSprite remains valid.
        sprite.position = sprite.m_vStartPosition;
        if (sprite.mutex != 0) sprite.m_fAngle = Finite(sprite.rotate) * kLensesDegree;
    }
    m_nGameState = kChoosing;
    m_pSwapObject1 = m_pSwapObject2 = nullptr;
    UpdateHolders();
}

// ---- rules ----

void CLenses::UpdateHolders() {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (TSpriteStates& holder : sprites) {
        if (!LensesIsHolder(holder)) continue;
        // The holder itself lies at its place: the search always ends.
        const auto first = std::find_if(sprites.begin(), sprites.end(),
                                        [&](const TSpriteStates& s) { return s.position == holder.position; });
        // List order decides which strength is added. A lens of 0.5 listed before its holder of
        // 0.75 gives 1.25; with no lens there the holder finds itself and gives 0.75 + 0.75 = 1.5.
        holder.m_fScale = Finite(first->max_height) + Finite(holder.max_height);
    }
}

bool CLenses::HoldersShowWanted() const {
    // Floats are compared without tolerance, so "min_height" must equal the very sum UpdateHolders
    // makes. A list without holders counts as right.
    return std::all_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                       [](const TSpriteStates& s) { return !LensesIsHolder(s) || s.m_fScale == s.min_height; });
}

// ---- the frame ----

void CLenses::Update(float dt) {
    // The gate holds back the glide, the emitters and the completion flag as well as the clicks;
    // only the hint button is stepped on every frame.
    if (InputAllowed(kGateMs)) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* hit = FindRotatedLowMutexSpriteAt(pointer);
        SetCursorFromSprite(hit);
        StepHoverImages(*this, hit, m_pOverSprite);
        if (m_nGameState == kChoosing) {
            if (hit && host.KeyWentDown(kLeftButton)) Choose(*hit);
        } else if (m_nGameState == kSwapping) {
            StepSwap(dt);
        } else if (m_nGameState == kSolved) {
            // StepSwap sets kSolved in an earlier frame, so completion follows at least one Update
            // after the last lens has landed.
            completeFlag = true;
        }
        AdvanceRecordParticleEmitters(*this, dt);
    }
    StepHintButton();
}

void CLenses::Choose(TSpriteStates& lens) {
    SetSpriteImage(&lens, kImageChosen);
    PlayDataSound(lens.press_sound, "pSpt->m_srPressSound.c_str()");
    if (!m_pSwapObject1)
        m_pSwapObject1 = &lens;
    else
        m_pSwapObject2 = &lens;
    if (!m_pSwapObject1 || !m_pSwapObject2) return;
    // The second pick was the first lens again, so both slots hold one pointer. Both are emptied
    // and the state stays kChoosing.
    if (m_pSwapObject1 == m_pSwapObject2) {
        SetSpriteImage(&lens, kImageNormal);
        m_pSwapObject1 = m_pSwapObject2 = nullptr;
        return;
    }
    // Only targets are written here, so both positions are still the old ones: lenses at x 100 and
    // x 300 get targets 300 and 100.
    m_pSwapObject1->m_vTargetPosition = m_pSwapObject2->position;
    m_pSwapObject2->m_vTargetPosition = m_pSwapObject1->position;
    m_nGameState = kSwapping;
}

void CLenses::StepSwap(float dt) {
    if (!m_pSwapObject1 || !m_pSwapObject2) {
        m_nGameState = kChoosing;
        return;
    }
    // Stays true only if both lenses have arrived. The move call stands left of && so that the
    // second lens still moves in a frame where the first is on its way.
    bool there = true;
    for (TSpriteStates* lens : {m_pSwapObject1, m_pSwapObject2}) {
        KeepDataSoundPlaying(lens->move_sound, "pSpt->m_srMoveSound.c_str()");
        // (D): a lens of no speed would hold the swap for good; it lands at once.
        there = MoveTowardsOrLand(lens->position, lens->m_vTargetPosition, lens->speed, dt,
                                  "a lens's glide") && there;
    }
    if (!there) return;
    for (TSpriteStates* lens : {m_pSwapObject1, m_pSwapObject2}) {
        // The exact target is stored because UpdateHolders compares places with ==; a lens a
        // fraction off would not be found on its holder.
        lens->position = lens->m_vTargetPosition;
        SetSpriteImage(lens, kImageNormal);
    }
    m_pSwapObject1 = m_pSwapObject2 = nullptr;
    // The scales must be fresh before HoldersShowWanted reads them in the next step.
    UpdateHolders();
    m_nGameState = HoldersShowWanted() ? kSolved : kChoosing;
}

// ---- drawing and state ----

void CLenses::Render() { RenderSpritesStretchedWithEmitters(*this); }

std::optional<std::string> CLenses::SaveState() {
    // A running swap is saved as ended: both lenses stand on their destinations (the next frame ends it).
    if (m_nGameState == kSwapping && m_pSwapObject1 && m_pSwapObject2) {
        m_pSwapObject1->position = m_pSwapObject1->m_vTargetPosition;
        m_pSwapObject2->position = m_pSwapObject2->m_vTargetPosition;
    }
    return SaveSpritePositionsAndAngles(words.Sprites_Desc_States);
}

bool CLenses::LoadState(const char* text) {
    const bool read = LoadSpritePositionsAndAngles(text, words.Sprites_Desc_States);
    // Scales follow from the loaded places, so they are worked out again here.
    UpdateHolders();
    return read;
}
