/*
 * Swaps two clicked pieces by gliding each to the other's place, with a particle emitter following
 * each. OnSpritePressed records the first index, then the second, and starts the swap; Update
 * moves both pieces until FinishSwap lands them and clears the indexes. m_nSecondIndex doubles as
 * the lock that ignores clicks during a swap, so each path that ends a swap has to set it back to
 * -1. The emitters are owned as handles, where -1 means none, and live from Init to
 * DestroyEmitters.
 */
#include "minigames/set_l/SwapCounters.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/CoreLog.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
// A glide speed of the data: no finite number above 0 reads as 0 (no glide: the pieces land). A
// mend: at 0 the swap the clicks wait on would never end, and below 0 the two pieces would move
// apart for ever.
float SwapCountersSpeed(float speed) { return std::isfinite(speed) && speed > 0.0f ? speed : 0.0f; }
}  // namespace

CSwapCounters::CSwapCounters() = default;

CSwapCounters::~CSwapCounters() { DestroyEmitters(); }

bool CSwapCounters::Init() {
    ReinitFieldGame(*this);
    // Init may run again on the same object, so the old emitters are released before their handles
    // are overwritten. Without a particle service both handles stay -1 and the game runs without
    // effects.
    DestroyEmitters();
    if (IParticleService* particles = GetMediaServices().particles) {
        m_hEmitter1 = particles->CreateEmitter(words.user_particle2);
        m_hEmitter2 = particles->CreateEmitter(words.user_particle2);
    }
    return true;
}

bool CSwapCounters::InitFromDescription(const std::string& fileName) {
    const bool read = CStrangePuzzleGame::InitFromDescription(fileName);
    // The list was read again: no index of the last one stays picked.
    m_nFirstIndex = m_nSecondIndex = -1;
    m_nSwapState = kSwapIdle;
    return read;
}

// Gives null for -1 and for an index outside the list, so callers use it both to look a piece up
// and to ask whether one is picked.
TSpriteStates* CSwapCounters::PieceAt(int index) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    return index >= 0 && static_cast<size_t>(index) < sprites.size() ? &sprites[static_cast<size_t>(index)] : nullptr;
}

void CSwapCounters::ShowLook(TSpriteStates& piece, int look) {
    // Setting both looks to the same value with full blend ends a fade in progress, so the piece
    // changes at once.
    piece.m_nLook = piece.m_nFromLook = look;
    piece.m_fBlend = kOpaque;
}

// ---- the clicks ----

void CSwapCounters::OnSpritePressed(int index) {
    // A second index is set only while a swap runs; clicks then are ignored, as they would replace
    // the targets in mid-glide.
    if (m_nSecondIndex != -1) return;
    TSpriteStates* clicked = PieceAt(index);
    if (!clicked) return;
    ShowLook(*clicked, kLookFinished);
    TSpriteStates* first = PieceAt(m_nFirstIndex);
    if (!first) {
        m_nFirstIndex = index;
        return;
    }
    // The targets are crossed: with the first piece at 10,0 and the clicked one at 50,0, target 1
    // becomes 50,0 and target 2 becomes 10,0. They are stored because both positions change during
    // the glide.
    m_vSwapTarget2 = first->position;
    m_vSwapTarget1 = clicked->position;
    m_nSecondIndex = index;
    m_nSwapState = kSwapRunning;
    if (IParticleService* particles = GetMediaServices().particles)
        for (int emitter : {m_hEmitter1, m_hEmitter2})
            if (emitter >= 0) particles->StartEmitter(emitter);
    // Needs both indexes, so it comes after m_nSecondIndex is set; with either piece missing
    // PlaceEmitters does nothing.
    PlaceEmitters(true);
}

void CSwapCounters::PlaceEmitters(bool carryParticles) {
    IParticleService* particles = GetMediaServices().particles;
    const TSpriteStates* first = PieceAt(m_nFirstIndex);
    const TSpriteStates* second = PieceAt(m_nSecondIndex);
    if (!particles || !first || !second) return;
    const engVector at1 = first->position + m_vFieldOrigin + words.user_particle_fx_delta;
    const engVector at2 = second->position + m_vFieldOrigin + words.user_particle_fx_delta;
    if (m_hEmitter1 >= 0) particles->SetEmitterPosition(m_hEmitter1, at1.x, at1.y, carryParticles);
    if (m_hEmitter2 >= 0) particles->SetEmitterPosition(m_hEmitter2, at2.x, at2.y, carryParticles);
}

// ---- the frame ----

void CSwapCounters::Update(float dt) {
    if (GetGameWorldQueries().ModalDialogOpen()) return;
    CTemplateMiniGame::Update(dt);
    const bool held = GetLocationHost().KeyHeld(kLeftButton);
    if (IParticleService* particles = GetMediaServices().particles)
        for (int emitter : {m_hEmitter1, m_hEmitter2})
            if (emitter >= 0) particles->UpdateEmitter(emitter, dt);
    // Once solved, the finished look is set again each frame and the steps below, gliding and
    // letting go, no longer run.
    if (completeFlag) {
        for (TSpriteStates& sprite : words.Sprites_Desc_States) ShowLook(sprite, kLookFinished);
        return;
    }
    if (m_nSwapState == kSwapRunning) {
        TSpriteStates* first = PieceAt(m_nFirstIndex);
        TSpriteStates* second = PieceAt(m_nSecondIndex);
        if (!first || !second) {
            FinishSwap();
            return;
        }
        const float speed = SwapCountersSpeed(words.coeff_swap);
        // With no usable speed the glide would never arrive, so FinishSwap puts the pieces on
        // their targets directly. The note is logged once per object, not at each swap.
        if (speed == 0.0f) {
            if (!m_bNoSpeedNoted) {
                m_bNoSpeedNoted = true;
                CoreLog("Mini-game %s: \"coeff_swap\" gives the swap no speed; the pieces change places at once",
                        descriptionFile.c_str());
            }
            FinishSwap();
            return;
        }
        // Both moves are made before the results are tested; joined in one condition, the second
        // piece would stand still while the first was moving. The swap ends when neither is still
        // under way.
        const bool firstMoving = MoveTowards(first->position, m_vSwapTarget1, speed, &dt);
        const bool secondMoving = MoveTowards(second->position, m_vSwapTarget2, speed, &dt);
        if (!firstMoving && !secondMoving) FinishSwap();
        return;
    }
    TSpriteStates* first = PieceAt(m_nFirstIndex);
    // Holding the button over the picked piece lets it go. This is reached only while no swap
    // runs.
    if (held && first && FindSpriteIndexUnderPointer(dt) == m_nFirstIndex) {
        ShowLook(*first, kLookNormal);
        m_nFirstIndex = -1;
    }
}

void CSwapCounters::FinishSwap() {
    TSpriteStates* first = PieceAt(m_nFirstIndex);
    TSpriteStates* second = PieceAt(m_nSecondIndex);
    // The targets are valid only for a running swap; at other times they are left from an earlier
    // one and would misplace the pieces.
    if (first && second && m_nSwapState == kSwapRunning) {
        first->position = m_vSwapTarget1;
        second->position = m_vSwapTarget2;
    }
    for (TSpriteStates* piece : {first, second})
        if (piece) ShowLook(*piece, kLookNormal);
    m_nFirstIndex = m_nSecondIndex = -1;
    m_nSwapState = kSwapIdle;
    StopEmitters();
}

void CSwapCounters::StopEmitters() {
    if (IParticleService* particles = GetMediaServices().particles)
        for (int emitter : {m_hEmitter1, m_hEmitter2})
            if (emitter >= 0) particles->StopEmitter(emitter, false);
}

void CSwapCounters::DestroyEmitters() {
    IParticleService* particles = GetMediaServices().particles;
    // Goes through pointers so that the members themselves become -1, which makes a second call,
    // as from the destructor, harmless.
    for (int* emitter : {&m_hEmitter1, &m_hEmitter2}) {
        if (particles && *emitter >= 0) particles->DestroyEmitter(*emitter);
        *emitter = -1;
    }
}

// ---- drawing ----

void CSwapCounters::Render() {
    CStrangePuzzleGame::Render();
    // Done after Update has moved the pieces, so the effects are drawn at this frame's positions.
    if (m_nSwapState == kSwapRunning) PlaceEmitters(false);
    if (IParticleService* particles = GetMediaServices().particles)
        for (int emitter : {m_hEmitter1, m_hEmitter2})
            if (emitter >= 0) particles->RenderEmitterCapped(emitter, static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
}

// ---- reset, skip and the saved state ----

void CSwapCounters::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vTargetPosition = sprite.m_vStartPosition;
        // A piece picked or swapping when the reset came would keep its finished look, which the
        // input step never leaves: every piece is shown normal again.
        ShowLook(sprite, kLookNormal);
    }
    // A running swap is dropped without FinishSwap, which would write the swap targets over the
    // start positions just restored.
    m_nFirstIndex = m_nSecondIndex = -1;
    m_nSwapState = kSwapIdle;
    StopEmitters();
}

bool CSwapCounters::Skip() {
    if (!words.show_skip) return true;
    // The base's solving animation is not played by this game: the solution is shown at once.
    m_nFirstIndex = m_nSecondIndex = -1;
    m_nSwapState = kSwapIdle;
    StopEmitters();
    // Targets are set with the positions so the two agree. The finished looks follow in the next
    // Update, which sees completeFlag.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.position = sprite.m_vTargetPosition = sprite.need_position;
    completeFlag = true;
    return false;
}

std::optional<std::string> CSwapCounters::SaveState() {
    // Positions saved in mid-glide would bring the pieces back between their places with no swap
    // left to finish them. Saving therefore also changes the game on screen: the pieces land at
    // once.
    if (m_nSwapState == kSwapRunning) FinishSwap();
    return SaveSpritePositions(words.Sprites_Desc_States);
}

// Loads the targets along with the positions, keeping the pair equal as Reset and Skip do.
bool CSwapCounters::LoadState(const char* text) { return LoadSpritePositionsAndTargets(text, words.Sprites_Desc_States); }
