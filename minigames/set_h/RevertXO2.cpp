/*
 * Ends a find scene once its described world objects have reached their last states. While the
 * scene runs, Update asks AllObjectsInLastState; the first yes stamps the time, and the end flags
 * go up after the delay. The constructor and destructor are a pair around the shared inventory
 * panel and toolbar, and SetParams works between them.
 */
#include "minigames/set_h/RevertXO2.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "core/CoreEngine.h"
#include "data/WorldObjectRecords.h"
#include "flow/GameScreenLookups.h"
#include "flow/PlayHost.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "gui/BaseGui.h"
#include "world/WorldObject.h"

namespace {
// The leading decimal digits of the text as a number (0 for none), held below ten million.
int RevertXO2LeadingNumber(const std::string& text) {
    int value = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        value = value * 10 + (c - '0');
        // Stopping here keeps the next multiplication inside an int, however many digits follow.
        if (value >= 10000000) break;
    }
    return value;
}
}  // namespace

CRevertXO_2::CRevertXO_2() {
    PlayHost& host = GetPlayHost();
    host.SetInventoryAutoCenter(true);
    // Read before SetParams can change the skin, so that the destructor gives back the one the
    // panel wore earlier.
    if (CBaseGui* panel = GetInventoryPanel()) m_iSavedInventorySkin = panel->GetOwnerSkin();
    host.HoldToolbarInventoryOpen();
}

CRevertXO_2::~CRevertXO_2() {
    PlayHost& host = GetPlayHost();
    host.SetInventoryAutoCenter(false);
    if (CBaseGui* panel = GetInventoryPanel()) panel->SetSubState(m_iSavedInventorySkin, true);
    host.LetGoOfHeldToolbarInventory();
}

void CRevertXO_2::SetParams(const std::vector<std::string>& params) {
    CRevertXO::SetParams(params);
    const std::string skin = GetParam("set_inventory_skin");
    if (skin.empty()) return;
    if (CBaseGui* panel = GetInventoryPanel()) panel->SetSubState(RevertXO2LeadingNumber(skin), true);
}

std::vector<CWorldObject*> CRevertXO_2::DescribedObjects() {
    std::vector<CWorldObject*> objects;
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this))
        if (object && object->GetDescription()) objects.push_back(object);
    return objects;
}

bool CRevertXO_2::AllObjectsInLastState() {
    m_UnfinishedList.clear();
    const bool listing = GetLocationHost().DeveloperSwitches().debugLines;
    for (CWorldObject* object : DescribedObjects()) {
        const int last = object->GetStateCount() - 1;
        // An object without states has a last index of -1, so an index of 0 counts as finished and
        // cannot hold the scene up.
        if (object->GetStateIndex() >= last) continue;
        if (!listing) return false;
        char line[512];
        std::snprintf(line, sizeof line, "%s(%d): %i::%i", object->GetName().c_str(), object->layer,
                      object->GetStateIndex(), last);
        m_UnfinishedList.push_back(line);
    }
    return true;
}

void CRevertXO_2::CompleteAll() {
    for (CWorldObject* object : DescribedObjects()) object->SetState(object->GetStateCount() - 1, false);
}

void CRevertXO_2::Update(float dt) {
    if (GetGameWorldQueries().ModalDialogOpen()) return;
    CFindObject::Update(dt);
    // Both end flags are cleared whatever the base step left in them, so only the delay below can
    // end the scene.
    complete = false;
    finishedFlag = false;
    if (m_nFinishState == kRunning && AllObjectsInLastState()) {
        // Leaving kRunning stops the scan and fixes the time stamp; an object that changes state
        // during the delay no longer matters.
        m_nFinishState = kEmptied;
        m_dwEmptySince = CoreMilliseconds();
    }
    if (m_nFinishState == kEmptied && CoreMilliseconds() - m_dwEmptySince > kEndDelayMs) {
        complete = true;
        finishedFlag = true;
    }
}
