/*
 * Works out afresh on each update which parts the energy reaches, and completes the game when a
 * target is among them. RecomputeEnergy puts out the old marks, then SpreadEnergy walks from the
 * source through FindJoint and SpritesTouch, lighting joints as it goes.
 */
#include "minigames/set_l/EnergyChain.h"

#include "core/SpriteHitTest.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"

CEnergyChain::CEnergyChain() = default;

CEnergyChain::~CEnergyChain() { m_setReached.clear(); }

void CEnergyChain::Update(float dt) {
    // Under a modal dialog nothing moves, the hint button included.
    if (ModalDialogStops()) return;
    // The base update runs first, so the energy is measured on the states it leaves behind.
    COpenSafeGame::Update(dt);
    RecomputeEnergy();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kTarget && sprite.active_factor) completeFlag = true;
}

void CEnergyChain::RecomputeEnergy() {
    TSpriteStates* source = FindSpriteByMutex(kSource);
    if (!source) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Everything is cleared before spreading, so a part cut off since the last update loses
        // its mark.
        sprite.active_factor = false;
        if (sprite.mutex == kJoint) sprite.m_nStateIndex = 0;
    }
    m_setReached.clear();
    SpreadEnergy(source);
}

void CEnergyChain::SpreadEnergy(TSpriteStates* from) {
    if (!from) return;
    // Entered before its neighbours are looked at: two parts touching each other would otherwise
    // call back and forth without end.
    m_setReached.insert(from);
    for (TSpriteStates& next : words.Sprites_Desc_States) {
        if ((next.mutex != kElement && next.mutex != kTarget) || m_setReached.count(&next)) continue;
        if (!SpritesTouch(from, &next)) continue;
        TSpriteStates* joint = FindJoint(from, &next);
        if (!joint) continue;
        joint->m_nStateIndex = kJointLit;
        next.active_factor = true;
        SpreadEnergy(&next);
    }
}

TSpriteStates* CEnergyChain::FindJoint(const TSpriteStates* a, const TSpriteStates* b) {
    if (!a || !b) return nullptr;
    // The first joint in the list that overlaps both parts is the one lit.
    for (TSpriteStates& joint : words.Sprites_Desc_States)
        if (joint.mutex == kJoint && SpritesTouch(a, &joint) && SpritesTouch(b, &joint)) return &joint;
    return nullptr;
}

bool CEnergyChain::SpritesTouch(const TSpriteStates* a, const TSpriteStates* b) {
    if (!a || !b) return false;
    Sprite* first = StateImage(*a);
    Sprite* second = StateImage(*b);
    if (!first || !second) return false;
    return TestSpritesPixelOverlap(first, a->position.x - first->hotX, a->position.y - first->hotY, second,
                                   b->position.x - second->hotX, b->position.y - second->hotY, 0.0f, kTouchAlpha, 0);
}
