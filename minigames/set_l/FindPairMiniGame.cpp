#include "minigames/set_l/FindPairMiniGame.h"

#include "data/WorldObjectRecords.h"
#include "flow/ScoreCounter.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "minigames/shared/TemplateBodies.h"
#include "player/SaveRecords.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kLeftButton = 1;
constexpr int kPairPoints = 50;

bool IsDecor(CWorldObject* object) {
    const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
    return desc && desc->decorate;
}

// The object's one-frame look of a picked or hovered object.
void Highlight(CWorldObject* object) {
    if (auto* drawn = dynamic_cast<CSpriteWorldObject*>(object)) drawn->alternateLookRequested = true;
}

}  // namespace

bool CFindPairMiniGame::Init() {
    CFindObject::Init();
    return true;
}

void CFindPairMiniGame::Render() { ForwardRenderToFindObject(*this); }

bool CFindPairMiniGame::AreAllObjectsFound() {
    // Only this game's objects count (a mend: opened over a location, the location's entry stays in
    // the registry, and its unfound objects would keep the game from ever completing).
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this))
        if (object && object->GetDescription() && !IsDecor(object)) return false;
    return true;
}

void CFindPairMiniGame::TryPair(CWorldObject* a, CWorldObject* b) {
    if (!a || !b || a == b) return;
    if (a->hideMutexSecret == b->hideMutexSecret) {
        CWorldObjectRegistry& registry = GetWorldObjectRegistry();
        registry.OnObjectFound(a, false);
        registry.OnObjectFound(b, false);
        m_nScore += kPairPoints;
        GetScoreCounter().Add(kPairPoints, false);
    }
    m_pFirstPick = nullptr;
    m_pHoverObject = nullptr;
}

void CFindPairMiniGame::Update(float dt) {
    if (GetGameWorldQueries().ModalDialogOpen()) return;
    CBaseGame::Update(dt);
    // A pick the registry no longer holds (a restore placed the scene anew) is dropped.
    if (m_pFirstPick && !GetWorldObjectRegistry().FindRegisteredObject(m_pFirstPick)) m_pFirstPick = nullptr;
    LocationHost& host = GetLocationHost();
    float px = 0.0f, py = 0.0f;
    host.PointerPosition(&px, &py);
    const bool pressed = host.KeyHeld(kLeftButton);
    m_pHoverObject = GetObjectAtPoint(px, py, this, 0);
    if (IsDecor(m_pHoverObject)) m_pHoverObject = nullptr;
    Highlight(m_pHoverObject);
    if (pressed && !m_bWasPressed) {
        if (!m_pHoverObject || !m_pFirstPick) m_pFirstPick = m_pHoverObject;
        else if (m_pHoverObject != m_pFirstPick) TryPair(m_pHoverObject, m_pFirstPick);
    }
    Highlight(m_pFirstPick);
    finishedFlag = AreAllObjectsFound();
    m_bWasPressed = pressed;
}

bool CFindPairMiniGame::SetDescriptionFields(GameStateRecord& record) {
    // The scene is kept in the third text only, so the location's restore of the first finds nothing.
    CFindObject::SetDescriptionFields(record);
    record.m_srText3 = std::move(record.m_srText1);
    record.m_srText1.clear();
    return true;
}

bool CFindPairMiniGame::ApplyDescriptionFields(GameStateRecord& record, bool) {
    return ApplySceneFields(record.m_srText3, this);
}
