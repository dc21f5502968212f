/*
 * Narrows the object search to names with at least two objects and adds two-click pairing.
 * HasObjectsNamed fills m_mapPairs as a side effect, and Init fails when that map is still empty
 * after the base Init. OnPairClick keeps the first picked object in m_pSelected, which GetPartner
 * then uses to find a match.
 */
#include "game/hidden/FindPairObject.h"

#include <algorithm>

#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/system/Random.h"
#include "engine/text/Localization.h"
#include "flow/GameScreenLookups.h"
#include "game/GameWorldQueries.h"
#include "gui/ListBox.h"
#include "gui/ListBoxItem.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// Returns a reference, so the empty case needs a static string that outlives the call.
const std::string& PairType(CWorldObject* object) {
    static const std::string none;
    const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
    return desc ? desc->type : none;
}

}  // namespace

bool CFindPairObject::Init() {
    CFindObject::Init();
    m_pPlaceDesc = GetPlaceDescControl();
    if (m_pPlaceDesc && description)
        m_pPlaceDesc->SetText(GetLocalization().GetText(description->game_desc_local.c_str()));
    return !findItems.empty() && !m_mapPairs.empty();
}

void CFindPairObject::Update(float dt) {
    CFindObject::Update(dt);
    // Shown again after each base step, so hiding it elsewhere does not last.
    if (m_pPlaceDesc) m_pPlaceDesc->SetVisible(true);
}

bool CFindPairObject::HasObjectsNamed(const std::string& name) {
    std::vector<CWorldObject*> objects;
    GetWorldObjectRegistry().CollectObjectsByDescriptionName(name, objects, nullptr);
    std::list<CWorldObject*> distinct;
    // An object collected twice must not pass as a pair with itself.
    for (CWorldObject* object : objects)
        if (std::find(distinct.begin(), distinct.end(), object) == distinct.end()) distinct.push_back(object);
    if (distinct.size() < 2) return false;
    m_mapPairs[name] = std::move(distinct);
    return true;
}

void CFindPairObject::RecordFoundObject(CWorldObject* object) {
    if (object && object->GetDescription()) ++foundCounts[object->GetDescription()->type];
}

// The first listed pick is remembered and answers false. A pick of another listed type also
// answers false and keeps the first; a type not on the list clears it.
bool CFindPairObject::OnPairClick(CWorldObject* object) {
    if (!object || object == m_pSelected) return false;
    if (findListBox) {
        for (const auto& item : findListBox->items) {
            const auto* desc = static_cast<const THidingObjectDesc*>(item->userData);
            if (!desc || desc->type.empty() || desc->type != PairType(object)) continue;
            if (!m_pSelected) {
                m_pSelected = object;
                return false;
            }
            if (PairType(m_pSelected) != PairType(object)) return false;
            // Reports the first object alone; the true result leaves the clicked one to the
            // caller.
            GetWorldObjectRegistry().OnObjectFound(m_pSelected, false);
            m_pSelected = nullptr;
            return true;
        }
    }
    m_pSelected = nullptr;
    return false;
}

CWorldObject* CFindPairObject::GetPartner() {
    if (!m_pSelected) return nullptr;
    std::vector<CWorldObject*> partners;
    for (CWorldObject* object : GetGameWorldQueries().AllObjects())
        if (object && object != m_pSelected && PairType(object) == PairType(m_pSelected)) partners.push_back(object);
    if (partners.empty()) return nullptr;
    return partners[static_cast<size_t>(GetRandom().Int(0, static_cast<int>(partners.size()) - 1))];
}

bool CFindPairObject::CountPairs(const THidingObjectDesc* desc, int& count) {
    count = 0;
    std::vector<CWorldObject*> objects;
    if (!desc || !GetWorldObjectRegistry().CollectObjectsByDescriptionName(desc->type, objects, nullptr)) return false;
    // Whole pairs: five objects make 2.
    count = static_cast<int>(objects.size()) / 2;
    return true;
}
