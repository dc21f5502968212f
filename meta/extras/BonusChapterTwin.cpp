// The bonus chapter's twin profile: made once, the first time the main menu is shown after a chapter
// item was opened, as a copy of the main profile prepared for the chapter, with the same prepared
// state written as the restart record "data.record" in the twin's folder.
#include <algorithm>

#include "data/GameParamsGlobal.h"
#include "engine/files/GameLog.h"
#include "engine/text/Utf8.h"
#include "meta/extras/ExtrasManager.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/SaveGameFile.h"
#include "player/SmallRecords.h"

namespace {
// A save refused in replay mode or while saving is off is no failure.
bool TwinSavesAllowed() { return !ReplayMode && SavingEnabled; }

// The chapter's location: "location" of the first open chapter item; empty when there is none.
std::string TwinChapterLocation(ExtrasManager& extras) {
    const ExtraGroup* chapter = extras.GetGroup(ET_EXTRA_GAMEPLAY, false);
    if (!chapter) return {};
    for (const ExtraElement& element : chapter->elements)
        if (element.enabled) return element.GetParam("location").value_or("");
    return {};
}

// The copied state begins the chapter: the story's progress, the objects, items and counters are
// reset, the notepad's first pages are taken out and the listed interface states return to new.
void PrepareTwinState(TSaveLocation& state, const std::string& location) {
    const std::vector<int>& firstPages = GameParams().pages_notebook_first;
    for (auto& [player, ids] : state.m_mapIdLists)
        std::erase_if(ids, [&firstPages](int id) { return std::find(firstPages.begin(), firstPages.end(), id) != firstPages.end(); });
    state.m_srLevel = location;
    state.m_nGame = 0;
    state.m_nSpareValue = 0;
    state.m_bGameFinished = false;
    state.m_mapGames.clear();
    for (auto& [player, locationState] : state.m_mapLocations) locationState.items.clear();
    state.m_setCompletedSubLocations.clear();
    state.m_setStartedGames.clear();
    state.m_mapPlayedPhases.clear();
    state.m_mapNeedActivate.clear();
    state.m_mapNeedIterate.clear();
    state.m_mapNeedAccept.clear();
    state.m_setFinalStateObjects.clear();
    state.m_mapCounters.clear();
    for (const std::string& name : GameParams().save_gui_objects) {
        state.m_mapGuiStates.erase(name);
        state.GuiStateEntry(name);
        auto point = state.m_mapNamedPoints.find(name);
        if (point != state.m_mapNamedPoints.end()) NamedPointInit(point->second);
    }
}
}  // namespace

void RecordMainGameEnd() {
    ExtrasManager& extras = GetExtrasManager();
    ProfileManager& profiles = GetProfileManager();
    Profile* main = extras.IsLoaded() ? profiles.GetCurrentProfile() : nullptr;
    if (!main || IsExtraProfileName(main->m_wsName)) return;
    const std::string location = TwinChapterLocation(extras);
    if (location.empty() || profiles.FindExtraProfile(main->m_wsName)) return;
    if (!main->SaveOrLoadGame(false) && TwinSavesAllowed())
        LogGame("Profile %s: not saved before its bonus chapter was made", ToNarrow(main->m_wsName).c_str());
    const std::wstring twinName = main->m_wsName + L".extra";
    profiles.AddProfile(twinName, "Recruit");
    Profile* twin = profiles.FindProfile(twinName);
    if (!twin) return;
    TSaveLocation& state = twin->GetActiveSaveLocation();
    state.Assign(main->GetActiveSaveLocation());
    twin->m_Options = main->m_Options;
    PrepareTwinState(state, location);
    if (!twin->SaveOrLoadGame(false) && TwinSavesAllowed()) LogGame("Profile %s: the bonus chapter's game was not saved", ToNarrow(twinName).c_str());
    const std::string record = profiles.GetProfileFolder(twinName) + "data.record";
    SaveFileStatus status = SaveFileStatus::kFailed;
    if (!SaveLoadTSaveLocation(record, state, false, status) && TwinSavesAllowed())
        LogGame("Restart record %s: not written; an earlier record stays as it was", record.c_str());
}
