// Small services of the control centre for the game screen and the location logic: the notepad
// indicator's entry points, the global-object search list, the looping sounds of the saved game,
// the merge of named counters and the release of the shared sprites.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/MediaServices.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/platform/PathResolver.h"
#include "engine/text/Utf8.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GuiLookup.h"
#include "game/BaseGame.h"
#include "gui/CheckBox.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/SharedSprites.h"
#include "xml/XmlFiles.h"

namespace {

// Gathers small services that mostly work on the active save, which ExtrasSaveLocation reaches and
// which is null without a current profile. The notepad handlers start one of the indicator's
// numbered entries, picked by its flag and by which animations it has. The search list is rebuilt
// from XML and then receives its found counts from the save, matched by position. Looping sounds
// are kept in the save by name, so starting and stopping one have to use the same name.
TSaveLocation* ExtrasSaveLocation() {
    SaveLocationOwner* owner = GetProfileQueries().CurrentProfile();
    return owner ? &owner->GetActiveSaveLocation() : nullptr;
}

// A font file the search list names lies inside the game folder and can be read.
bool ExtrasFontReadable(const std::string& file) {
    // The path check comes before the open, so a refused path is never opened. The file is opened
    // only to learn that it can be read.
    if (file.empty() || !AdmitDataPath(file, "global-object font")) return false;
    std::FILE* f = platform::OpenFile(file, "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

}  // namespace

void CGameControlCenter::ToggleNotepadIndicator() { m_NotepadIndicator.Start(m_NotepadIndicator.flag ? 1 : 2); }

void CGameControlCenter::ResetNotepadIndicator() { m_NotepadIndicator.Reset(); }

void CGameControlCenter::UpdateNotepadIndicator(float dt) { m_NotepadIndicator.Update(dt); }

// Entry 4, the one started when the help dialog closes, is stopped first so that it does not run
// alongside entry 3. Entry 3 starts only with the flag clear and its animation present.
void CGameControlCenter::OnNotepadOpening() {
    NotepadIndicator& indicator = m_NotepadIndicator;
    indicator.StopEntry(4);
    if (!indicator.flag && indicator.HasAnimation(3)) indicator.Start(3);
}

// The counterpart of OnNotepadOpening: it stops entry 3 and starts entry 4.
void CGameControlCenter::OnHelpDialogClosed() {
    NotepadIndicator& indicator = m_NotepadIndicator;
    indicator.StopEntry(3);
    if (indicator.HasAnimation(4)) {
        indicator.Start(4);
        return;
    }
    // Without an animation for entry 4 the end state is set directly: flag cleared, button
    // checked, enabled and visible.
    indicator.flag = false;
    if (CBaseGui* button = indicator.button) {
        if (auto* box = dynamic_cast<CCheckBox*>(button); box && !box->GetCheck()) box->SetCheck(true);
        button->SetEnable(true);
        button->SetVisible(true);
    }
}

void CGameControlCenter::PlayDossierIndicator() {
    CBaseGui* button = FindGuiObject("NotepadBtn");
    if (!button || !button->IsVisible()) return;
    // Entry 5 goes with a set flag and 6 with a clear one; a missing or hidden button starts
    // neither.
    m_NotepadIndicator.Start(m_NotepadIndicator.flag ? 5 : 6);
}

void CGameControlCenter::LoadGlobalObjectFindList(const char* path) {
    if (!path) return;
    // A null path keeps the old list, but from here on it is gone, so a missing file or a wrong
    // root leaves the list empty.
    m_GlobalObjectFind.clear();
    pugi::xml_document doc;
    // An optional list: a game without the file has no global objects to search.
    if (!LoadOptionalXmlDocument(doc, path)) return;
    pugi::xml_node root = doc.child("Global_Objects");
    if (!root) {
        LogGame("%s: no \"Global_Objects\" root", path);
        return;
    }
    for (pugi::xml_node object : root.children("Object")) {
        GlobalObjectFindEntry entry;
        entry.object = object.child("name").text().as_string();
        entry.text = object.child("name_render").text().as_string();
        entry.font = object.child("font").text().as_string();
        // A missing element reads as empty text in pugixml, and strtof turns that into 0.
        entry.x = std::strtof(object.child("pos_x").text().as_string(), nullptr);
        entry.y = std::strtof(object.child("pos_y").text().as_string(), nullptr);
        // An entry needs an object name, a text that converts to something and a readable font.
        // Skipped entries take no index, so the saved counts below pair with the kept ones only.
        if (entry.object.empty() || ToWide(entry.text).empty() || !ExtrasFontReadable(entry.font)) continue;
        m_GlobalObjectFind.push_back(std::move(entry));
    }
    const TSaveLocation* save = ExtrasSaveLocation();
    if (!save) return;
    // Each count ends with "|"; what follows the last "|" is not a count.
    const std::string& counts = save->m_srControlCentreNumbers;
    size_t start = 0, index = 0;
    // With three entries, "2|0|5" gives 2 to the first and 0 to the second; the 5 has no bar after
    // it and is ignored. Surplus counts are dropped, and entries beyond the last count are left as
    // they were.
    for (size_t bar = counts.find('|'); bar != std::string::npos && index < m_GlobalObjectFind.size();
         bar = counts.find('|', start)) {
        m_GlobalObjectFind[index++].found = CBaseGame::ParamNumber(counts.substr(start, bar - start));
        start = bar + 1;
    }
}

void CGameControlCenter::StartProfileSound(const std::string& name) {
    TSaveLocation* save = ExtrasSaveLocation();
    // A name already in the map is not started again, so one name never holds two channels.
    if (name.empty() || !save || save->m_mapProfileSounds.count(name)) return;
    ISoundService* sounds = GetMediaServices().sound;
    if (!sounds) return;
    save->m_mapProfileSounds[name] = sounds->Play(name, true, "music.c_str()");
}

void CGameControlCenter::StopProfileSound(const std::string& name) {
    TSaveLocation* save = ExtrasSaveLocation();
    if (name.empty() || !save) return;
    auto found = save->m_mapProfileSounds.find(name);
    if (found == save->m_mapProfileSounds.end()) return;
    // The handle is copied out first, because erasing the entry destroys the stored one. The entry
    // goes even when there is no sound service to stop the channel.
    SoundChannelHandle channel = found->second;
    save->m_mapProfileSounds.erase(found);
    if (ISoundService* sounds = GetMediaServices().sound; sounds && channel) sounds->Stop(channel.get());
}

void CGameControlCenter::MergeNamedCounters(const std::map<std::string, int>& counters) {
    TSaveLocation* save = ExtrasSaveLocation();
    if (!save) return;
    for (const auto& [name, value] : counters) {
        // A new name takes the given value, while a known one rises by 1 whatever value comes in:
        // with a = 3 stored, merging a = 5 and b = 2 gives a = 4 and b = 2.
        auto [entry, added] = save->m_mapNamedValues.emplace(name, value);
        if (!added) ++entry->second;
    }
}

void CGameControlCenter::ReleaseCachedSprites() { ReleaseEverySharedSprite(); }
