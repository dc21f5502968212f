/*
 * Looks up and changes the state held in a TSaveLocation. The sub-location methods go through
 * FindObjectEntry to a record and report a missing one instead of making it; those for a
 * character's state then pick the entry of m_nActivePart, so their answers change with the active
 * character. GetLocationState and GuiStateEntry do make what is missing. GetGameChoice also asks
 * the host and the current profile. Pointers and references handed out lead into std::map nodes:
 * later insertions leave them valid, erasing the entry or assigning the whole record does not.
 */
#include "player/SaveLocation.h"

#include "player/PlayerHost.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocationOwner.h"

TSaveLocation& TSaveLocation::Assign(const TSaveLocation& other) {
    if (this != &other) *this = other;
    return *this;
}

void TSaveLocation::ResetForNextLocation() {
    // Works by keeping, not clearing: what should survive is moved into a new record, which then
    // replaces this one. A member added to the class is therefore reset unless it is also carried
    // over here. The maps emptied by the moves do no harm, as the last line overwrites them.
    TSaveLocation fresh;
    fresh.m_mapAchievements = std::move(m_mapAchievements);
    fresh.m_mapGlobalObjectsFound = std::move(m_mapGlobalObjectsFound);
    fresh.m_nGlobalObjectPoints = m_nGlobalObjectPoints;
    fresh.m_bControlCentreFlag = m_bControlCentreFlag;
    fresh.m_bIdListsFilled = m_bIdListsFilled;
    fresh.m_bGameStarted = m_bGameStarted;
    fresh.m_mapIdLists = std::move(m_mapIdLists);
    *this = std::move(fresh);
}

GameStateRecord* TSaveLocation::FindObjectEntry(int n) {
    auto it = m_mapGames.find(n);
    return it == m_mapGames.end() ? nullptr : &it->second;
}

const GameStateRecord* TSaveLocation::FindObjectEntry(int n) const {
    auto it = m_mapGames.find(n);
    return it == m_mapGames.end() ? nullptr : &it->second;
}

namespace {
int SaveLocationPartEntry(const std::map<int, int>& perPart, int part) {
    auto it = perPart.find(part);
    return it == perPart.end() ? -1 : it->second;
}

bool SaveLocationTextEntry(const std::map<int, std::string>& texts, int key, std::string& out) {
    out.clear();
    auto it = texts.find(key);
    if (it == texts.end()) return false;
    out = it->second;
    return true;
}
}  // namespace

int TSaveLocation::GetObjectState(int n) const {
    const GameStateRecord* record = FindObjectEntry(n);
    return record ? SaveLocationPartEntry(record->m_mapPartGame, m_nActivePart) : -1;
}

bool TSaveLocation::SetCurrentGame(int n, int game) {
    constexpr int kResidentGame = 999;
    GameStateRecord* record = FindObjectEntry(n);
    // 999 must not be stored: PerCharacterMap takes a 999 in the file as "leave the value as it
    // is", so it would not come back from a save.
    if (!record || game == kResidentGame) return false;
    record->m_mapPartGame[m_nActivePart] = game;
    return true;
}

int TSaveLocation::GetObjectSecondState(int n) const {
    const GameStateRecord* record = FindObjectEntry(n);
    return record ? SaveLocationPartEntry(record->m_mapPartValue, m_nActivePart) : -1;
}

bool TSaveLocation::SetObjectSecondState(int n, int value) {
    GameStateRecord* record = FindObjectEntry(n);
    if (!record) return false;
    // Unlike SetCurrentGame, this reports success for 999, so true does not prove that the value
    // was stored.
    if (value == 999) return true;
    // Only the two player characters have entries; another active part would break that.
    auto it = record->m_mapPartValue.find(m_nActivePart);
    if (it != record->m_mapPartValue.end()) it->second = value;
    return true;
}

int TSaveLocation::GetGameChoice(int id) const {
    ProfileQueries& profiles = GetProfileQueries();
    SaveLocationOwner* profile = profiles.CurrentProfile();
    // Comes before the record lookup, so without a profile even a stored choice is passed over.
    if (!profile) return 1;
    if (const GameStateRecord* record = FindObjectEntry(GetPlayerHost().currentSubLocationId())) {
        auto it = record->m_mapVariantChoice.find(id);
        if (it != record->m_mapVariantChoice.end()) return it->second;
    }
    // Difficulty 0 gives 0; 1, 2 and 3 all give 1.
    return profiles.Difficulty(*profile) != 0 ? 1 : 0;
}

bool TSaveLocation::GetObjectString(int n, int key, std::string& out) const {
    const GameStateRecord* record = FindObjectEntry(n);
    if (!record) {
        out.clear();
        return false;
    }
    return SaveLocationTextEntry(record->m_mapTexts1, key, out);
}

bool TSaveLocation::GetObjectString2(int n, int key, std::string& out) const {
    const GameStateRecord* record = FindObjectEntry(n);
    if (!record) {
        out.clear();
        return false;
    }
    return SaveLocationTextEntry(record->m_mapTexts2, key, out);
}

LocationState& TSaveLocation::GetLocationState(int n) {
    auto [it, made] = m_mapLocations.try_emplace(n);
    // Only a new entry gets its number; an existing state is returned untouched.
    if (made) it->second.number = n;
    return it->second;
}

std::map<std::string, std::string>* TSaveLocation::FindGameValues(const std::string& level, int game) {
    auto levelIt = m_mapGameValues.find(level);
    if (levelIt == m_mapGameValues.end()) return nullptr;
    auto gameIt = levelIt->second.find(game);
    return gameIt == levelIt->second.end() ? nullptr : &gameIt->second;
}

bool TSaveLocation::HasShownPrompt(const std::string& name) const { return m_setShownPrompts.count(name) != 0; }

void TSaveLocation::AddShownPrompt(const std::string& name) { m_setShownPrompts.insert(name); }

CPropertyGuiControl& TSaveLocation::GuiStateEntry(const std::string& controlName) {
    auto it = m_mapGuiStates.find(controlName);
    if (it == m_mapGuiStates.end()) {
        CPropertyGuiControl entry;
        entry.name = controlName;
        it = m_mapGuiStates.emplace(controlName, std::move(entry)).first;
    }
    return it->second;
}
