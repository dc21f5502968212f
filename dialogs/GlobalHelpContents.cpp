// The notepad's contents: its four readers, the found states the saved game gives them, and the
// look-ups, selections and found flags other parts of the game use (see GlobalHelpDialog.h).
#include <algorithm>

#include "data/GameParamsGlobal.h"
#include "dialogs/GlobalHelpDialog.h"
#include "dialogs/NotepadFiles.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/resources/ResourceManager.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/SaveLocation.h"
#include "world/StaticTextLayout.h"

namespace {

// Null without a current profile; the callers then leave the contents as they are.
TSaveLocation* ContentsSave() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    return profile ? &profile->GetActiveSaveLocation() : nullptr;
}

// A resource set from a script named by a notepad file; none for a name outside the game folder.
std::unique_ptr<ResourceManager> NotepadResources(const std::string& script) {
    if (script.empty() || !AdmitDataPath(script, "Notepad resources script")) return nullptr;
    return std::make_unique<ResourceManager>(script.c_str());
}

// A missing set or an empty name gives no sprite, so the loops that fill the lists need no checks
// of their own.
Sprite* NotepadSprite(ResourceManager* resources, const std::string& name) {
    return resources && !name.empty() ? resources->GetSprite(name.c_str()) : nullptr;
}

// Reads and parses one notepad file; false with one log line naming the file and the reason.
template <class Parse>
bool ReadNotepadData(const std::string& path, const char* what, Parse parse) {
    std::string bytes;
    if (!ReadNotepadFile(path, what, &bytes)) return false;
    std::string reason;
    // parse fills the caller's record object through its capture; the return value says whether
    // that object may be used.
    if (parse(bytes, &reason)) return true;
    LogGame("%s %s is not used: %s", what, path.c_str(), reason.c_str());
    return false;
}

void FillEntries(const NotepadEntriesFile& file, ResourceManager* resources, std::vector<NotepadEntry>& entries) {
    for (const NotepadEntryRecord& record : file.entries) {
        // Entries are appended, so the caller empties the list first. The found state isn't read
        // from the file; RecomputeFound derives it from the save.
        NotepadEntry& entry = entries.emplace_back();
        entry.name = record.name;
        entry.blockedSprite = NotepadSprite(resources, record.spriteBlock);
        entry.activeSprite = NotepadSprite(resources, record.spriteActive);
        entry.title = record.title;
        entry.text = record.text;
        entry.placeholder = record.placeholder;
    }
}

void RecomputeFound(std::vector<NotepadEntry>& entries, TSaveLocation& save) {
    // An entry is found when the save's counter under its name is not 0, so renaming an entry in
    // the file loses its found state.
    for (NotepadEntry& entry : entries) entry.found = save.GetCounter(entry.name, true) != 0;
}

int IndexOfEntry(const std::vector<NotepadEntry>& entries, const std::string& name) {
    // The first of several entries with the same name wins.
    auto it = std::find_if(entries.begin(), entries.end(), [&](const NotepadEntry& e) { return e.name == name; });
    return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
}

}  // namespace

bool CGlobalHelpDialog::LoadPages(const std::string& path) {
    if (path.empty()) return false;
    // An empty path keeps the old pages, but from here on they are gone: a file that fails to read
    // or parse leaves the notepad without pages, which LoadParams answers by starting in the
    // dossiers.
    pages.clear();
    NotepadPagesFile file;
    if (!ReadNotepadData(path, "Notepad pages file",
                         [&](const std::string& bytes, std::string* reason) { return ParseNotepadPages(bytes, file, reason); }))
        return false;
    // The objects keep the set that resolved their sprites; the pages get a new one.
    pagesResources.reset();
    pageFonts.clear();
    if (file.resources) pagesResources = NotepadResources(*file.resources);
    // A file without a mark keeps the present button name.
    if (file.buttonMark) notesButtonName = *file.buttonMark;
    ResourceFontSource fonts(pagesResources.get(), pageFonts);
    for (const NotepadPageRecord& record : file.pages) {
        NotepadPage& page = pages.emplace_back();
        // Without a resources entry in the file the set is null and the pages get no sprites. A
        // static text is taken just from a record that also names a sprite.
        if (record.sprite) {
            page.sprite = NotepadSprite(pagesResources.get(), *record.sprite);
            if (record.staticText) page.staticText = *LayOutStaticText(*record.staticText, &fonts);
        }
        page.title = record.title;
        page.text = record.text;
    }
    return true;
}

// The dossier and mechanism lists read alike: a file that cannot be used leaves the list and its set
// as they were; otherwise both are replaced (a second read never doubles the mechanisms either).
bool CGlobalHelpDialog::LoadEntryList(const std::string& path, NotepadEntryKind kind, std::vector<NotepadEntry>& list,
                                      std::unique_ptr<ResourceManager>& resources, std::string& buttonName) {
    const char* what = kind == NotepadEntryKind::Dossier ? "Notepad dossier file" : "Notepad mechanism file";
    NotepadEntriesFile file;
    if (!ReadNotepadData(path, what, [&](const std::string& bytes, std::string* reason) {
            return ParseNotepadEntries(bytes, kind, file, reason);
        }))
        return false;
    // Nothing is touched until the file has parsed. The entries go before their set because they
    // hold pointers to its sprites.
    list.clear();
    resources.reset();
    if (file.resources) resources = NotepadResources(*file.resources);
    if (file.buttonMark) buttonName = *file.buttonMark;
    FillEntries(file, resources.get(), list);
    return true;
}

bool CGlobalHelpDialog::LoadDossiers(const std::string& path) {
    return LoadEntryList(path, NotepadEntryKind::Dossier, dossiers, dossierResources, dossierButtonName);
}

bool CGlobalHelpDialog::LoadMechanisms(const std::string& path) {
    return LoadEntryList(path, NotepadEntryKind::Mechanism, mechanisms, mechanismResources, mechanismButtonName);
}

bool CGlobalHelpDialog::LoadObjects(const std::string& path) {
    if (path.empty()) return false;
    // As with the pages, a failed read leaves an empty list.
    objects.clear();
    NotepadObjectsFile file;
    if (!ReadNotepadData(path, "Notepad object file",
                         [&](const std::string& bytes, std::string* reason) { return ParseNotepadObjects(bytes, file, reason); }))
        return false;
    objectsResources.reset();
    // An existing pages set is used in place of the script this file names; that script is loaded
    // just when there is none.
    if (!pagesResources) pagesResources = NotepadResources(file.resources);
    if (!pagesResources) return false;
    // Shared ownership: LoadPages may drop its own pointer later and the sprites of the objects
    // stay valid.
    objectsResources = pagesResources;
    ResourceManager* resources = objectsResources.get();
    for (const std::vector<NotepadSubobjectRecord>& records : file.objects) {
        NotepadObject object;
        for (const NotepadSubobjectRecord& record : records) {
            NotepadSubobject& part = object.parts.emplace_back();
            part.name = record.name;
            part.visibleSprite = NotepadSprite(resources, record.spriteVisible);
            part.invisibleSprite = NotepadSprite(resources, record.spriteInvisible);
            part.x = record.x;
            part.y = record.y;
        }
        objects.push_back(std::move(object));
    }
    return true;
}

void CGlobalHelpDialog::RefreshDossiers() {
    TSaveLocation* save = ContentsSave();
    if (!save) return;
    RecomputeFound(dossiers, *save);
    const auto found = std::count_if(dossiers.begin(), dossiers.end(), [](const NotepadEntry& e) { return e.found; });
    // Placeholders stay until two entries are found, then leave the list until the file is read
    // again. With currentDossier 3 and two placeholders removed the index becomes 1.
    if (found < 2) return;
    const size_t before = dossiers.size();
    dossiers.erase(std::remove_if(dossiers.begin(), dossiers.end(), [](const NotepadEntry& e) { return e.placeholder; }),
                   dossiers.end());
    // The index drops by one for every entry taken out, wherever it stood.
    currentDossier -= static_cast<int>(before - dossiers.size());
    // An index that left the list would show no dossier and turn no page: below the first entry it
    // becomes the first one (none for an empty list), beyond the last the last one.
    if (currentDossier < 0) currentDossier = dossiers.empty() ? -1 : 0;
    if (currentDossier >= static_cast<int>(dossiers.size())) currentDossier = static_cast<int>(dossiers.size()) - 1;
}

void CGlobalHelpDialog::RefreshMechanisms() {
    // Without a save the found states stay as last computed.
    if (TSaveLocation* save = ContentsSave()) RecomputeFound(mechanisms, *save);
}

bool CGlobalHelpDialog::HasDossier(const std::string& entryName) const { return IndexOfEntry(dossiers, entryName) != -1; }

bool CGlobalHelpDialog::HasMechanism(const std::string& entryName) const {
    return IndexOfEntry(mechanisms, entryName) != -1;
}

void CGlobalHelpDialog::SelectDossier(const std::string& entryName) {
    // An unknown name keeps the present choice. Just the index changes; the picture and texts need
    // UpdatePicture and UpdateTexts afterwards.
    if (const int index = IndexOfEntry(dossiers, entryName); index != -1) currentDossier = index;
}

void CGlobalHelpDialog::SelectMechanism(const std::string& entryName) {
    if (const int index = IndexOfEntry(mechanisms, entryName); index != -1) currentMechanism = index;
}

void CGlobalHelpDialog::SaveObjectFlags() {
    TSaveLocation* save = ContentsSave();
    if (!save) return;
    std::string flags;
    // One character per part, in the order of the file: objects of two and one parts with just the
    // last one found give "001". The string holds no names, so reordering the object file would
    // shift saved flags to other parts.
    for (const NotepadObject& object : objects)
        for (const NotepadSubobject& part : object.parts) flags += part.found ? '1' : '0';
    save->m_srNotepadObjectFlags = flags;
}

void CGlobalHelpDialog::RestoreObjectFlags() {
    TSaveLocation* save = ContentsSave();
    if (!save) return;
    const std::string& flags = save->m_srNotepadObjectFlags;
    size_t at = 0;
    for (NotepadObject& object : objects)
        for (NotepadSubobject& part : object.parts) {
            // A shorter string leaves the remaining parts as they were; surplus characters are
            // ignored.
            if (at >= flags.size()) return;
            part.found = flags[at++] == '1';
        }
}

void CGlobalHelpDialog::SetSubobjectFound(const std::string& partName) {
    if (partName.empty()) return;
    // Marks the first part of that name and saves at once; an unknown name changes nothing.
    for (NotepadObject& object : objects)
        for (NotepadSubobject& part : object.parts)
            if (part.name == partName) {
                part.found = true;
                SaveObjectFlags();
                return;
            }
}

void CGlobalHelpDialog::TakeOutFirstPages(TSaveLocation& save) {
    const std::vector<int>& first = GameParams().pages_notebook_first;
    for (int part : {0, 1}) {
        std::vector<int>& ids = save.m_mapIdLists[part];
        // The first pages are kept while the list holds no more entries than they do. With first
        // {0, 1} the list {0, 1} stays and {0, 1, 7} becomes {7}, which a later run leaves as it
        // is.
        if (ids.size() <= first.size()) continue;
        for (int number : first)
            if (auto it = std::find(ids.begin(), ids.end(), number); it != ids.end()) ids.erase(it);
    }
}

const NotepadPage* CGlobalHelpDialog::NotesPageAt(int k) {
    TSaveLocation* save = ContentsSave();
    if (!save) return nullptr;
    // Two look-ups: k is a place in the save's list of page numbers, and the number there is the
    // index into pages. With the list {4, 7}, k 1 gives pages[7]. Both are checked, since the save
    // and the pages file may not match. The pointer holds until pages is cleared or refilled.
    const std::vector<int>& ids = save->GetCurrentIdList();
    if (k < 0 || k >= static_cast<int>(ids.size())) return nullptr;
    const int number = ids[static_cast<size_t>(k)];
    if (number < 0 || number >= static_cast<int>(pages.size())) return nullptr;
    return &pages[static_cast<size_t>(number)];
}
